// Reading and writing the program's files through Qt.
#include "app/fileio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace polyroots::fileio {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("polyroots::fileio", text);
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a name that is not a regular file stands for, with its article; empty for a regular file.
QString kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return tr("a folder");
    if (S_ISFIFO(mode))
        return tr("a named pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("a device");
    if (S_ISSOCK(mode))
        return tr("a socket");
    return tr("no regular file");
}

QString sizeMessage(const QString &shown, qint64 size, qint64 maxSize)
{
    return tr("%1 holds %2 bytes, more than the %3 bytes a polynomial file may have.")
        .arg(shown)
        .arg(size)
        .arg(maxSize);
}

} // namespace

QString readSmallFile(const QString &path, qint64 maxSize, QByteArray &content)
{
    content.clear();
    const QString shown = shownPath(path);
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0) {
        const int error = errno;
        struct stat link = {};
        if (error == ELOOP)
            return tr("%1 is a loop of symbolic links: following them never reaches a file.")
                .arg(shown);
        if (error == ENOENT && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return tr("%1 is a symbolic link to a file that does not exist.").arg(shown);
        if (error == ENOENT)
            return tr("%1 does not exist.").arg(shown);
        return tr("%1 cannot be read: %2").arg(shown, systemError(error));
    }
    // Anything but a regular file is refused before it is opened: opening a FIFO waits for a
    // writer, reading a device may never end.
    if (const QString kind = kindOf(status.st_mode); !kind.isEmpty())
        return tr("%1 is %2, not a file: only a regular file can hold a polynomial.")
            .arg(shown, kind);
    if (status.st_size > maxSize)
        return sizeMessage(shown, status.st_size, maxSize);
    // Opened without waiting, and checked again, in case the name now stands for something
    // else than the file just looked at.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return tr("%1 cannot be read: %2").arg(shown, systemError(errno));
    QFile file;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return tr("%1 changed while it was opened; it was not read.").arg(shown);
    }
    QByteArray read = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return tr("%1 cannot be read: %2").arg(shown, file.errorString());
    // A file that grew since it was looked at.
    if (read.size() > maxSize)
        return tr("%1 holds more than the %2 bytes a polynomial file may have.")
            .arg(shown)
            .arg(maxSize);
    content = std::move(read);
    return {};
}

QString writeFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return tr("%1 cannot be written: %2").arg(shownPath(path), file.errorString());
    // write() fills Qt's buffer only, and commit() does not report a failed flush of it: the
    // bytes are flushed and synced here, where a full disk shows, before anything is replaced.
    // Qt's text for a write cut short, by a file size limit say, is "Unknown error": the cause
    // is taken from errno right after the call that failed.
    errno = 0;
    const bool produced = write(file);
    int systemCause = file.error() != QFileDevice::NoError ? errno : 0;
    bool written = produced && file.error() == QFileDevice::NoError;
    if (written) {
        errno = 0;
        written = file.flush();
        systemCause = written ? 0 : errno;
    }
    if (written && ::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        written = false;
        systemCause = errno;
    }
    if (!written) {
        const QString reason = systemCause != 0    ? systemError(systemCause)
            : file.error() != QFileDevice::NoError ? file.errorString()
                                                   : tr("the data could not be produced");
        file.cancelWriting();
        return tr("%1 cannot be written: %2").arg(shownPath(path), reason);
    }
    if (!file.commit())
        return tr("%1 cannot be written: %2").arg(shownPath(path), file.errorString());
    return {};
}

QString writeFileSafely(const QString &path, const QByteArray &content)
{
    return writeFileSafely(
        path, [&content](QIODevice &device) { return device.write(content) == content.size(); });
}

} // namespace polyroots::fileio
