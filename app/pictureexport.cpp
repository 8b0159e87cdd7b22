// Pictures written to files as PNG or SVG.
#include "app/pictureexport.h"

#include "app/fileio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSvgGenerator>

namespace polyroots::pictureexport {

PictureFormat formatOf(const QString &path, PictureFormat fallback)
{
    // Only the part after the last dot counts: "plot.svg.PNG" gives "png", while a name without a
    // dot gives an empty suffix and ends at the fallback.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::svg;
    return fallback;
}

QString writePicture(const QString &path, PictureFormat format, QSize size, const QString &title,
    const std::function<void(QPainter &)> &paint)
{
    return fileio::writeFileSafely(path, [&](QIODevice &device) {
        if (format == PictureFormat::png) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised pixels, so without this fill whatever `paint`
            // leaves uncovered would be garbage instead of transparent.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paint(painter);
            // Painting has to finish before save() reads the image.
            painter.end();
            return image.save(&device, "PNG");
        }
        QSvgGenerator generator;
        // Device, size and view box must be set before begin(), since QSvgGenerator refuses to
        // change them while it is painted on.
        generator.setOutputDevice(&device);
        // At the 96 pixels an inch of CSS, a viewer shows the picture at its size in pixels.
        generator.setResolution(96);
        generator.setSize(size);
        // One painter unit equals one pixel, as in the PNG branch, so `paint` can use the same
        // coordinates for both formats.
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(title);
        generator.setDescription(
            QCoreApplication::translate("polyroots::pictureexport", "Drawn by polyroots"));
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        paint(painter);
        // Ending the painter makes the generator write out the document, so this has to happen
        // while `device` is still in use.
        return painter.end();
    });
}

} // namespace polyroots::pictureexport
