// Who the running program is to the desktop.
#include "app/applicationidentity.h"

#include <QApplication>
#include <QIcon>

namespace polyroots {

void describeApplication()
{
    // Where QSettings keeps the recent files; the name is also the X11 window class.
    QCoreApplication::setOrganizationName(QStringLiteral("polyroots"));
    QCoreApplication::setApplicationName(QStringLiteral("polyroots"));
    QCoreApplication::setApplicationVersion(QStringLiteral(POLYROOTS_VERSION));
}

void setApplicationIdentity()
{
    describeApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral(POLYROOTS_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/" POLYROOTS_APP_ID ".svg")));
}

} // namespace polyroots
