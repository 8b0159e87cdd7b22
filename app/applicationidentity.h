// Who the running program is to the desktop: its names, version, desktop entry and icon.
#pragma once

namespace polyroots {

// The names and the version alone, which need no display: enough for --help and --version.
void describeApplication();

// On the QApplication, before any window shows: the organisation and application names (under
// which QSettings keeps the recent files, and the X11 window class that the desktop entry's
// StartupWMClass names), the version, the desktop entry's id, through which the desktop ties the
// windows to the entry, and the window icon from the resources.
void setApplicationIdentity();

} // namespace polyroots
