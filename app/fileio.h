// Reading and writing the program's files through Qt: a size check before anything is read, and
// every write through QSaveFile, so that a failed one leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace polyroots::fileio {

// Reads the whole file into `content` when it is a regular file of at most maxSize bytes. Returns
// an empty text on success, otherwise the reason for the user ("… holds 65537 bytes, more than the
// 65536 bytes …", "… is a named pipe (FIFO), not a file …", "… is a loop of symbolic links …",
// "… cannot be read: Permission denied"), and leaves `content` empty. Nothing but a regular file
// is ever opened, so that a FIFO or a device cannot make it wait.
QString readSmallFile(const QString &path, qint64 maxSize, QByteArray &content);

// Writes the file through QSaveFile: `write` fills the device and returns false when it failed.
// The new content replaces the old file only once it is written whole, flushed and synced; on any
// failure the old file, if any, is left byte for byte as it was, no new or partial file is left
// behind, and the reason for the user is returned ("… cannot be written: No space left on
// device"), else an empty text.
QString writeFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write);

// writeFileSafely() with the given bytes.
QString writeFileSafely(const QString &path, const QByteArray &content);

} // namespace polyroots::fileio
