// The plot drawn through renderPlot(): on the window's pixmap every pixel as the window drew it
// before the drawing left the window, and in an SVG as shapes and text, not as a picture.
#include "app/mainwindow.h"
#include "plot/myplot.h"
#include "plot/plotgeometry.h"
#include "plot/plotpainter.h"
#include "tests/support/windowpolynomial.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

// Checks the plot drawing on two kinds of target. On raster targets, literalPicture() draws a
// plot's figures by direct QPainter calls, and the window's pixmap and the output of renderPlot()
// must match it. For SVG, svgOf() records a painting as bytes and shapesOf() reduces them to
// counts, curves and texts that can be compared. The tests first define a polynomial on a
// MainWindow and then build a MyPlot on that window, whose figures() feed both sides. The metatype
// declaration lets coefficient lists travel through QtTest's data columns.
Q_DECLARE_METATYPE(std::vector<double>)

using namespace polyroots::plot;

namespace {

// Accepts positions up to one plot size outside either edge, limits included. The bound keeps the
// later casts to int within range, since converting a double that does not fit is undefined; a NaN
// fails both comparisons and is rejected too.
bool nearPixmap(double position)
{
    return position >= -plotSize && position <= 2 * plotSize;
}

// The window's drawing as it stood in its resize handler, into a pixmap of its own, kept
// literally as the reference for every pixel.
QImage literalPicture(const PlotFigures &plotted)
{
    QPixmap pixmap(plotSize, plotSize);
    std::vector<QPointF> samples;
    for (const PlotPoint &point : plotted.samples)
        samples.emplace_back(point.x, point.y);
    // The fill comes before the plottable check, so figures that cannot be plotted still give a
    // defined picture: a plain gray square.
    pixmap.fill(Qt::gray);
    if (!plotted.plottable)
        return pixmap.toImage();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const TickLayout &ticks = plotted.ticks;
    const QPen axisPen(QBrush(Qt::white), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(axisPen);
    if (nearPixmap(ticks.yAxisColumn)) {
        // The cast truncates toward zero: 10.7 becomes column 10, and -0.5 becomes column 0, which
        // is still visible.
        const int column = static_cast<int>(ticks.yAxisColumn);
        painter.drawLine(column, 0, column, plotSize);
    }
    const bool rowDrawn = nearPixmap(ticks.xAxisRow);
    // The 0 is a mere filler: the axis, the dots and the rings are all drawn under rowDrawn, so
    // nothing lands on row 0 by mistake.
    const int row = rowDrawn ? static_cast<int>(ticks.xAxisRow) : 0;
    if (rowDrawn)
        painter.drawLine(0, row, plotSize, row);

    const QPen dotPen(QBrush(Qt::white), 6, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter.setPen(dotPen);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    if (ticks.hasValue && nearPixmap(ticks.valueColumn) && nearPixmap(ticks.xAxisRowValue)) {
        // Three significant digits, so 1234 would read 1.23e+03. The metrics below must come from
        // the same font as the painter's, or the place computed would not fit the text drawn.
        const QString value = QString::number(ticks.value, 'g', 3);
        const QFontMetricsF metrics(font);
        const TextPlace place = valueTextPlace(ticks, plotted.rootRings,
            metrics.horizontalAdvance(value), metrics.ascent(), metrics.descent());
        painter.drawText(QPointF(place.left, place.baseline), value);
    }
    if (rowDrawn) {
        // A point drawn with the round-capped pen of width 6 is a filled dot 6 pixels across. The
        // dots precede the curve, which therefore runs over them.
        for (const double column : plotted.dotColumns) {
            if (nearPixmap(column))
                painter.drawPoint(static_cast<int>(column), row);
        }
    }

    const QPen curvePen(QBrush(Qt::blue), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(curvePen);
    painter.drawPolyline(samples.data(), static_cast<int>(samples.size()));

    if (rowDrawn) {
        // Rings come after the curve and have no brush, so the curve stays visible inside them.
        // Their centre keeps the fractional column, whereas the dots' columns are truncated.
        painter.setPen(QPen(QBrush(QColor(Qt::red)), 2));
        painter.setBrush(Qt::NoBrush);
        for (const RootRing &ring : plotted.rootRings) {
            if (nearPixmap(ring.column))
                painter.drawEllipse(QPointF(ring.column, row), 6.0, 6.0);
        }
        QFont countFont = painter.font();
        countFont.setPointSize(9);
        painter.setFont(countFont);
        const QFontMetricsF countMetrics(countFont);
        painter.setPen(Qt::black);
        for (const RootRing &ring : plotted.rootRings) {
            if (ring.rootCount < 2 || !nearPixmap(ring.column))
                continue;
            const QString count = QString::number(ring.rootCount);
            const double width = countMetrics.horizontalAdvance(count);
            double left = ring.column - width / 2;
            // Keeps the centred count within the square's sides: a count 8 wide at column 2 would
            // start at -2 and is moved to 0.
            left = std::max(0.0, std::min(left, plotSize - width));
            // The text sits 3 pixels above the ring of radius 6, or below it if its top would
            // leave the square. With row 5 and ascent 10, the baseline -4 puts the top at -14, so
            // it becomes 5 + 6 + 3 + 10 = 24, and the text's top at 14 is 3 below the ring's lower
            // edge at 11.
            double baseline = row - 6.0 - 3;
            if (baseline - countMetrics.ascent() < 0)
                baseline = row + 6.0 + 3 + countMetrics.ascent();
            painter.drawText(QPointF(left, baseline), count);
        }
    }
    painter.end();
    return pixmap.toImage();
}

// Brings images to one format without alpha, so that comparing them with == depends on size and
// colours and not on how each source stores its pixels.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray svgOf(const QSize &size, const std::function<void(QPainter &)> &paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // A view box equal to the size makes one SVG unit one pixel, so written coordinates can be
    // compared with the figures' own.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter(&generator);
    paint(painter);
    // The generator completes the document when painting ends, so the buffer must not be read
    // earlier.
    painter.end();
    return buffer.data();
}

// What an SVG holds, element by element: the strokes' colours come from the enclosing group.
struct SvgShapes
{
    int images = 0;
    std::vector<std::vector<QPointF>> blueCurves; // the polylines' points, as written
    int redCircles = 0;
    int whiteDots = 0;
    // Also takes a parse error's message, so an exact comparison of this list fails on a malformed
    // SVG.
    QStringList texts;
};

SvgShapes shapesOf(const QByteArray &svg)
{
    SvgShapes shapes;
    QXmlStreamReader reader(svg);
    // Two stacks follow the nested groups, one entry per open group. The first, null entry stands
    // for the level outside all groups, so last() is valid there as well.
    QStringList strokes {QString()};
    QStringList fills {QString()};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("g")) {
            strokes.removeLast();
            fills.removeLast();
        }
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        const QStringRef name = reader.name();
        if (name == QLatin1String("g")) {
            // A group that does not name a stroke or fill repeats its parent's, so each start
            // pushes exactly one entry to each stack and each end can pop one.
            strokes << (a.hasAttribute("stroke") ? a.value("stroke").toString() : strokes.last());
            fills << (a.hasAttribute("fill") ? a.value("fill").toString() : fills.last());
        } else if (name == QLatin1String("image")) {
            ++shapes.images;
        } else if (name == QLatin1String("polyline") && strokes.last() == "#0000ff") {
            std::vector<QPointF> curve;
            // Points are written as "x,y" pairs parted by spaces: "10,20 30,5 " gives (10, 20) and
            // (30, 5), the empty part after the trailing space being skipped.
            for (const QString &pair :
                a.value("points").toString().split(' ', Qt::SkipEmptyParts)) {
                const QStringList xy = pair.split(',');
                curve.emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
            }
            shapes.blueCurves.push_back(curve);
        } else if (name == QLatin1String("circle")) {
            if (strokes.last() == "#ff0000" && fills.last() == "none")
                ++shapes.redCircles;
            if (fills.last() == "#ffffff")
                ++shapes.whiteDots;
        } else if (name == QLatin1String("text")) {
            // This reads on to the text element's own end tag, which is not a group's, so the
            // stacks stay balanced.
            shapes.texts << reader.readElementText();
        }
    }
    if (reader.hasError())
        shapes.texts << QStringLiteral("parse error: ") + reader.errorString();
    return shapes;
}

} // namespace

class PlotPainterTest : public QObject
{
    Q_OBJECT
private slots:
    void drawsTheWindowsPixmapAsBefore_data();
    void drawsTheWindowsPixmapAsBefore();
    void writesShapesAndTextIntoAnSvg();
    void paintsTheWindowsPicture();
};

void PlotPainterTest::drawsTheWindowsPixmapAsBefore_data()
{
    QTest::addColumn<std::vector<double>>("coefficients");
    QTest::newRow("x^2-1") << std::vector<double> {1, 0, -1};
    QTest::newRow("x-5, the value text at its dot") << std::vector<double> {1, -5};
    QTest::newRow("(x+2)(x+3), left of 0") << std::vector<double> {1, 5, 6};
    QTest::newRow("(x-1)^3, one ring for 3") << std::vector<double> {1, -3, 3, -1};
    QTest::newRow("x^3-2x^2-5x+6") << std::vector<double> {1, -2, -5, 6};
    QTest::newRow("x^3-1e-8x, a counted ring") << std::vector<double> {1, 0, -1e-8, 0};
    QTest::newRow("x+1e10, the value text moved") << std::vector<double> {1, 1e10};
    // Coefficients run from the highest power down, so -1e10 belongs to x^20. The roots are a
    // twentyfold 0 and, from x^2 = 1e10 / 0.01 = 1e12, ±1e6.
    QTest::newRow("0.01x^22-1e10x^20, edge rings") << std::vector<double> {
        0.01, 0, -1e10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("x-1e300, not plottable") << std::vector<double> {1, -1e300};
}

// The window's pixmap, and renderPlot() onto an image of any format, are the literal drawing's.
void PlotPainterTest::drawsTheWindowsPixmapAsBefore()
{
    QFETCH(std::vector<double>, coefficients);
    MainWindow window;
    polyroots::testing::definePolynomial(window, coefficients);
    MyPlot plot(&window);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QImage expected = rgb(literalPicture(plot.figures()));

    const auto *label = plot.findChild<QLabel *>(QStringLiteral("plotLabel"));
    QVERIFY(rgb(label->pixmap(Qt::ReturnByValue).toImage()) == expected);

    QImage image(plotSize, plotSize, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent proves that renderPlot() paints the background itself: a pixel left
    // untouched would turn black in rgb() and differ from the gray.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderPlot(painter, plot.figures());
    painter.end();
    QVERIFY(rgb(image) == expected);
}

// x³ − 2x² − 5x + 6 = (x − 1)(x + 2)(x − 3): the curve, three rings, the dots, the axes, and no
// embedded picture.
void PlotPainterTest::writesShapesAndTextIntoAnSvg()
{
    MainWindow window;
    polyroots::testing::definePolynomial(window, {1, -2, -5, 6});
    MyPlot plot(&window);
    const QByteArray svg = svgOf(
        QSize(plotSize, plotSize), [&](QPainter &painter) { renderPlot(painter, plot.figures()); });
    const SvgShapes shapes = shapesOf(svg);
    QCOMPARE(shapes.images, 0);
    // An SVG holds no clip: the curve is cut to the square, every sample in it kept, and no
    // coordinate of the far ends (here beyond the pixmap's top) written.
    QVERIFY(!shapes.blueCurves.empty());
    // Looks through all blue polylines, since cutting the curve to the square may leave several
    // pieces. The tolerance allows for coordinates rounded when written as decimal text.
    const auto written = [&](const PlotPoint &sample) {
        for (const auto &curve : shapes.blueCurves) {
            for (const QPointF &point : curve) {
                if (std::abs(point.x() - sample.x) < 1e-3 && std::abs(point.y() - sample.y) < 1e-3)
                    return true;
            }
        }
        return false;
    };
    int outside = 0;
    for (const PlotPoint &sample : plot.figures().samples) {
        const bool inSquare
            = sample.x >= 0 && sample.x <= plotSize && sample.y >= 0 && sample.y <= plotSize;
        outside += inSquare ? 0 : 1;
        QVERIFY(!inSquare || written(sample));
    }
    // Without a sample outside the square, the bounds checked below would hold even for a curve
    // that was not cut.
    QVERIFY(outside > 0);
    for (const auto &curve : shapes.blueCurves) {
        for (const QPointF &point : curve) {
            QVERIFY2(point.x() >= -1e-3 && point.x() <= plotSize + 1e-3 && point.y() >= -1e-3
                    && point.y() <= plotSize + 1e-3,
                qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
        }
    }
    QCOMPARE(shapes.redCircles, 3);
    QCOMPARE(shapes.whiteDots, static_cast<int>(plot.figures().dotColumns.size()));

    // x − 5: the value written at the first dot, as text.
    polyroots::testing::definePolynomial(window, {1, -5});
    MyPlot right(&window);
    const SvgShapes value = shapesOf(svgOf(QSize(plotSize, plotSize),
        [&](QPainter &painter) { renderPlot(painter, right.figures()); }));
    // Comparing the whole list also rules out a ring's count, which a simple root does not get,
    // and a parse error.
    QCOMPARE(value.texts, QStringList {QStringLiteral("4")});
}

// The window's picture as the SVG export paints it: on an image the shown central widget's
// pixels, and in an SVG the tick interval as text beside the plot's shapes.
void PlotPainterTest::paintsTheWindowsPicture()
{
    MainWindow window;
    polyroots::testing::definePolynomial(window, {1, -2, -5, 6});
    MyPlot plot(&window);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QCOMPARE(plot.pictureSize(), plot.centralWidget()->size());

    QImage image(plot.pictureSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    plot.paintPicture(painter);
    painter.end();
    // Drawn at the square's place on the larger image, the curve's antialiased pixels may differ
    // by a unit or two from the pixmap's; everything else is the same.
    const QImage drawn = rgb(image);
    const QImage shown = rgb(plot.centralWidget()->grab().toImage());
    // Equal sizes must be established first, as the loop reads both images at the same
    // coordinates.
    QCOMPARE(drawn.size(), shown.size());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = shown.pixel(x, y);
            // The largest difference of the three channels counts: (0, 0, 255) against (1, 0, 253)
            // gives 2 and still passes.
            const int difference = std::max({std::abs(qRed(a) - qRed(b)),
                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            QVERIFY2(difference <= 2, qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }

    const SvgShapes shapes = shapesOf(
        svgOf(plot.pictureSize(), [&](QPainter &painter) { plot.paintPicture(painter); }));
    // The plot drawn alone is the reference for the curve's points. shapesOf() ignores transforms,
    // so the points match exactly only if the square's offset in the picture is not added to the
    // coordinates themselves.
    const SvgShapes square = shapesOf(svgOf(QSize(plotSize, plotSize),
        [&](QPainter &painter) { renderPlot(painter, plot.figures()); }));
    QCOMPARE(shapes.images, 0);
    QCOMPARE(shapes.blueCurves, square.blueCurves);
    QCOMPARE(shapes.redCircles, 3);
    QVERIFY2(shapes.texts.contains(QStringLiteral("X-Tick-Interval: 1")),
        qPrintable(shapes.texts.join(" | ")));
}

// Widgets and pixmaps need the application object that this main function creates. The moc output
// is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PlotPainterTest)
#include "plotpainter_test.moc"
