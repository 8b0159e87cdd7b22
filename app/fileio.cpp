// Reading and writing the program's files through Qt.
#include "app/fileio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QSaveFile>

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

} // namespace

QString readSmallFile(const QString &path, qint64 maxSize, QByteArray &content)
{
    content.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return tr("%1 does not exist.").arg(shownPath(path));
    if (info.isDir())
        return tr("%1 is a folder, not a file.").arg(shownPath(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("%1 cannot be read: %2").arg(shownPath(path), file.errorString());
    // The size of a regular file is known before reading; a device or pipe reports 0 and is read
    // up to one byte beyond the limit.
    const qint64 size = file.size();
    const QLocale locale;
    if (size > maxSize) {
        return tr("%1 is %2, more than the %3 a polynomial file may have.")
            .arg(
                shownPath(path), locale.formattedDataSize(size), locale.formattedDataSize(maxSize));
    }
    QByteArray read = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return tr("%1 cannot be read: %2").arg(shownPath(path), file.errorString());
    if (read.size() > maxSize) {
        return tr("%1 holds more than the %2 a polynomial file may have.")
            .arg(shownPath(path), locale.formattedDataSize(maxSize));
    }
    content = std::move(read);
    return {};
}

QString writeFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return tr("%1 cannot be written: %2").arg(shownPath(path), file.errorString());
    if (!write(file) || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError
            ? file.errorString()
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
