// Pictures written to files: PNG through QImage, SVG through QSvgGenerator, both through
// QSaveFile.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace polyroots::pictureexport {

enum class PictureFormat { png, svg };

// The format a file name asks for by its suffix (".png" or ".svg", in any case); `fallback` for
// any other name.
PictureFormat formatOf(const QString &path, PictureFormat fallback);

// Paints a picture of the given size with `paint` and writes it to `path` in that format, leaving
// any old file untouched when it fails. Returns an empty text on success, else the reason for the
// user.
QString writePicture(const QString &path, PictureFormat format, QSize size, const QString &title,
    const std::function<void(QPainter &)> &paint);

} // namespace polyroots::pictureexport
