// The plot window as a user gets it: built from the main window's polynomial, its texts, and the
// picture read back from the label's pixmap, root markers included.
#include "app/mainwindow.h"
#include "plot/myplot.h"
#include "plot/plotgeometry.h"
#include "tests/support/bits.h"
#include "tests/support/windowpolynomial.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<int>)

using namespace polyroots::plot;

namespace {

// QCOMPARE on doubles is fuzzy; the figures must match to the bit.
using polyroots::testing::definePolynomial;
using polyroots::testing::sameBits;

QImage picture(const MyPlot &plot)
{
    const auto *label = plot.findChild<QLabel *>(QStringLiteral("plotLabel"));
    return label ? label->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

// White axes, dots and text, blended or not, against the gray background and the blue curve.
bool isLight(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// How much of a pixel a white line covers, from the gray background's 160 to white's 255.
double whiteCoverage(QRgb pixel)
{
    return (qGreen(pixel) - 160) / 95.0;
}

bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 30;
}

// The root markers' red, where a ring covers the pixel mostly, over any background.
bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// Whether (x, y) lies on the pixmap.
bool inside(double x, double y)
{
    return x >= 0 && x < plotSize && y >= 0 && y < plotSize;
}

// A pixel counts as within the drawing of a tick dot of radius 3 centred on (column, row).
bool nearDot(int x, int y, const std::vector<int> &dotColumns, int row)
{
    for (const int column : dotColumns) {
        if (std::abs(x - column) <= 3 && std::abs(y - row) <= 3)
            return true;
    }
    return false;
}

} // namespace

class MyPlotTest : public QObject
{
    Q_OBJECT
private slots:
    void buildsAHiddenWindowOfItsOwn();
    void drawsTheFiguresItComputed_data();
    void drawsTheFiguresItComputed();
    void saysWhenItCannotPlot_data();
    void saysWhenItCannotPlot();
    void ringsTheListedRealRoots_data();
    void ringsTheListedRealRoots();
    void keepsItsPictureWhenResizedOrTheMainWindowChanges();
    void closingDeletesIt();
};

void MyPlotTest::buildsAHiddenWindowOfItsOwn()
{
    MainWindow window;
    QPointer<MyPlot> plot = new MyPlot(&window);
    QCOMPARE(plot->parent(), &window);
    QVERIFY(plot->isWindow());
    QVERIFY(!plot->isVisible());
    QVERIFY(plot->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(plot->windowTitle(), QStringLiteral("Plot Of Polynomial"));
    QCOMPARE(plot->size(), QSize(420, 420));
    QCOMPARE(plot->curve().size(), static_cast<std::size_t>(sampleCount));
    const auto *tickLabel = plot->findChild<QLabel *>(QStringLiteral("tickLabel"));
    QVERIFY(tickLabel);
    QCOMPARE(tickLabel->textFormat(), Qt::PlainText);
    QCOMPARE(tickLabel->margin(), 5);
}

void MyPlotTest::drawsTheFiguresItComputed_data()
{
    QTest::addColumn<std::vector<double>>("coefficients");
    QTest::addColumn<QString>("tickText");
    QTest::addColumn<QString>("valueText"); // empty: none is written
    // Whether the value text stands where the tick layout puts it, on the axis 12 pixels left of
    // its dot; false where it would be cut off there or hidden under a ring.
    QTest::addColumn<bool>("expectedOnTheAxis");

    QTest::newRow("x^2-1") << std::vector<double> {1, 0, -1} << "X-Tick-Interval: 0.5"
                           << "" << false;
    QTest::newRow("x^2+1") << std::vector<double> {1, 0, 1} << "X-Tick-Interval: 0.5"
                           << "" << false;
    QTest::newRow("x-5") << std::vector<double> {1, -5} << "X-Tick-Interval: 0.5"
                         << "4" << true;
    QTest::newRow("(x+2)(x+3)") << std::vector<double> {1, 5, 6} << "X-Tick-Interval: 0.25"
                                << "-2" << false;
    QTest::newRow("(x-1)^3") << std::vector<double> {1, -3, 3, -1} << "X-Tick-Interval: 0.5"
                             << "" << false;
    QTest::newRow("(x-1)(x-1.01)") << std::vector<double> {1, -2.01, 1.01} << "X-Tick-Interval: 0.5"
                                   << "" << false;
    // The search finds neither root, (-3 ± √137)/8; the range spans completion's two.
    QTest::newRow("4x^2+3x-8 (no root found by the search)")
        << std::vector<double> {4, 3, -8} << "X-Tick-Interval: 0.5"
        << "" << false;
    QTest::newRow("x^2-1e6") << std::vector<double> {1, 0, -1e6} << "X-Tick-Interval: 5e+02"
                             << "" << false;
    // Dot indices near −2·10¹⁰ and a y axis 1.6·10¹² columns away: no 32-bit overflow.
    QTest::newRow("x+1e10") << std::vector<double> {1, 1e10} << "X-Tick-Interval: 0.5"
                            << "-1e+10" << false;
}

void MyPlotTest::drawsTheFiguresItComputed()
{
    QFETCH(std::vector<double>, coefficients);
    QFETCH(QString, tickText);
    QFETCH(QString, valueText);
    QFETCH(bool, expectedOnTheAxis);

    MainWindow window;
    definePolynomial(window, coefficients);
    MyPlot plot(&window);

    // The window computes from the main window's roots and solver: the search's own where they
    // are confirmed and complete, otherwise the confirmed ones of both stages.
    const std::vector<polyroots::Complex> spanned = rangeRoots(window.report);
    const int spannedCount = static_cast<int>(spanned.size());
    if (window.report.addedCount == 0 && window.report.searchConfirmed == window.rootCount) {
        QCOMPARE(spannedCount, window.rootCount);
        QVERIFY(std::memcmp(
                    spanned.data(), window.roots.get(), spannedCount * sizeof(polyroots::Complex))
            == 0);
    }
    const PlotFigures figures
        = plotFigures(*window.solver, window.coefficientCount, spanned, window.report);
    const PlotGeometry &expected = figures.geometry;
    const PlotGeometry &g = plot.plotGeometry();
    QVERIFY(sameBits(g.xMin, expected.xMin));
    QVERIFY(sameBits(g.xMax, expected.xMax));
    QVERIFY(sameBits(g.yMin, expected.yMin));
    QVERIFY(sameBits(g.yMax, expected.yMax));
    QVERIFY(sameBits(g.xRange, expected.xRange));
    QVERIFY(sameBits(g.yRange, expected.yRange));
    QVERIFY(sameBits(g.tickInterval, expected.tickInterval));
    QCOMPARE(g.axisSide, expected.axisSide);
    // Every confirmed real root, whichever stage found it, lies in the picture.
    for (const polyroots::ListedRoot &root : window.report.roots) {
        if (root.confirmed && root.value.im == 0.0)
            QVERIFY(g.xMin <= root.value.re && root.value.re <= g.xMax);
    }
    for (int i = 0; i < sampleCount; ++i) {
        const PlotPoint point = figures.samples[i];
        QVERIFY2(sameBits(plot.curve()[i].x(), point.x) && sameBits(plot.curve()[i].y(), point.y),
            qPrintable(QStringLiteral("sample %1").arg(i)));
    }
    QCOMPARE(plot.figures().dotColumns, figures.dotColumns);
    QCOMPARE(plot.rootMarkers(), figures.rootMarkerColumns);
    QCOMPARE(plot.findChild<QLabel *>(QStringLiteral("tickLabel"))->text(), tickText);

    const TickLayout ticks = tickLayout(g);
    QCOMPARE(ticks.hasValue, !valueText.isEmpty());
    if (ticks.hasValue)
        QCOMPARE(QString::number(ticks.value, 'g', 3), valueText);

    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QImage image = picture(plot);
    QCOMPARE(image.size(), QSize(plotSize, plotSize));

    // The x axis: a 1-pixel line on the whole-pixel row R, antialiased over rows R − 1 and R.
    const int row = static_cast<int>(ticks.xAxisRow);
    QVERIFY(row >= 1 && row < plotSize);
    std::vector<int> dotColumns;
    for (std::int64_t i = ticks.firstIndex; i <= ticks.lastIndex; ++i)
        dotColumns.push_back(static_cast<int>(dotColumn(g, i)));
    QVERIFY(dotColumns.size() >= 4 && dotColumns.size() <= 11);

    const bool yAxisShown = ticks.yAxisColumn >= 0 && ticks.yAxisColumn <= plotSize;
    const int yAxis = yAxisShown ? static_cast<int>(ticks.yAxisColumn) : -100;
    QCOMPARE(yAxisShown, g.axisSide == 0);
    // The value text starts 12 pixels left of its dot and stands on the x axis, unless it would
    // be cut off there or lie under a ring: then it keeps clear of both.
    QFont font = QApplication::font();
    font.setPointSize(14);
    const QFontMetricsF metrics(font);
    const QString value = QString::number(ticks.value, 'g', 3);
    const double textWidth = metrics.horizontalAdvance(value);
    const TextPlace place = valueTextPlace(
        ticks, plot.figures().rootRings, textWidth, metrics.ascent(), metrics.descent());
    const int textLeft = static_cast<int>(std::floor(place.left));
    const int baseline = static_cast<int>(std::lround(place.baseline));
    const auto inText = [&](int x, int y) {
        return ticks.hasValue && x >= textLeft && x < textLeft + 90 && y >= baseline - 18
            && y <= baseline + 4;
    };
    if (ticks.hasValue) {
        QVERIFY(place.left >= 0 && place.left + textWidth <= plotSize);
        QVERIFY(place.baseline - metrics.ascent() >= 0
            && place.baseline + metrics.descent() <= plotSize);
        const bool onTheAxis = place.baseline == ticks.xAxisRowValue;
        QCOMPARE(onTheAxis && place.left == ticks.valueColumn - 12, expectedOnTheAxis);
        for (const RootRing &ring : plot.figures().rootRings) {
            QVERIFY2(place.left + textWidth <= ring.column - ringReach
                    || place.left >= ring.column + ringReach
                    || place.baseline + metrics.descent() <= ticks.xAxisRow - ringReach
                    || place.baseline - metrics.ascent() >= ticks.xAxisRow + ringReach,
                qPrintable(QStringLiteral("text over the ring at %1").arg(ring.column)));
        }
    }

    // Along a row clear of the x axis, only the y axis is light, one pixel wide in all.
    const int clearRow = row + 40 < plotSize ? row + 40 : row - 40;
    double yAxisWidth = 0;
    for (int x = 0; x < plotSize; ++x) {
        const bool onYAxis = x == yAxis - 1 || x == yAxis;
        QVERIFY2(isLight(image.pixel(x, clearRow)) == onYAxis,
            qPrintable(QStringLiteral("column %1 of row %2").arg(x).arg(clearRow)));
        if (onYAxis)
            yAxisWidth += whiteCoverage(image.pixel(x, clearRow));
    }
    if (yAxisShown && yAxis > 0 && yAxis < plotSize)
        QVERIFY2(std::abs(yAxisWidth - 1) < 0.2, qPrintable(QString::number(yAxisWidth)));

    // Down a column clear of dots, text and curve, only the x axis is light.
    int clearColumn = -1;
    for (int x = 4; x < plotSize - 4 && clearColumn < 0; ++x) {
        const int i = qBound(1, (x + 2) / 5, sampleCount - 2);
        bool clear
            = !nearDot(x, row, dotColumns, row) && std::abs(x - yAxis) > 2 && !inText(x, baseline);
        for (int j = i - 1; j <= i + 1; ++j)
            clear = clear && std::abs(plot.curve()[j].y() - row) > 12;
        if (clear)
            clearColumn = x;
    }
    QVERIFY(clearColumn >= 0);
    double xAxisWidth = 0;
    for (int y = 0; y < plotSize; ++y) {
        const bool onXAxis = y == row - 1 || y == row;
        QVERIFY2(isLight(image.pixel(clearColumn, y)) == onXAxis,
            qPrintable(QStringLiteral("row %1 of column %2").arg(y).arg(clearColumn)));
        if (onXAxis)
            xAxisWidth += whiteCoverage(image.pixel(clearColumn, y));
    }
    QVERIFY2(std::abs(xAxisWidth - 1) < 0.2, qPrintable(QString::number(xAxisWidth)));
    QCOMPARE(image.pixel(clearColumn, clearRow), QColor(Qt::gray).rgb());

    // Each dot is a white disc 6 pixels across; just above the axis line nothing else is light
    // but the y axis and the value text.
    for (const int column : dotColumns) {
        if (column < 2 || column > plotSize - 2)
            continue;
        bool white = false;
        for (int x = column - 2; x <= column + 1; ++x)
            white = white || image.pixel(x, row - 2) == qRgb(255, 255, 255);
        QVERIFY2(white, qPrintable(QStringLiteral("dot at column %1").arg(column)));
    }
    for (int y = row - 14; y <= row - 2; ++y) {
        for (int x = 0; x < plotSize; ++x) {
            if (y < 0 || !isLight(image.pixel(x, y)))
                continue;
            QVERIFY2(
                nearDot(x, y, dotColumns, row) || std::abs(x - yAxis + 0.5) <= 1 || inText(x, y),
                qPrintable(QStringLiteral("stray light pixel (%1, %2)").arg(x).arg(y)));
        }
    }
    if (ticks.hasValue) {
        // Its first and its last glyph are drawn, which the dot covers at most partly; at 14
        // points its digits stand well over 10 pixels tall.
        for (const int from : {textLeft, static_cast<int>(place.left + textWidth) - 7}) {
            bool glyph = false;
            for (int y = baseline - 14; y <= baseline - 3; ++y) {
                for (int x = from; x <= from + 7; ++x)
                    glyph = glyph || (inside(x, y) && isLight(image.pixel(x, y)));
            }
            QVERIFY2(glyph, qPrintable(QStringLiteral("glyph from column %1").arg(from)));
        }
        int top = baseline, bottom = 0;
        for (int y = baseline - 30; y <= baseline + 8; ++y) {
            for (int x = textLeft; x < textLeft + 90; ++x) {
                if (inside(x, y) && std::abs(y - row + 0.5) > 1 && !nearDot(x, y, dotColumns, row)
                    && isLight(image.pixel(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        QVERIFY2(bottom - top >= 10, qPrintable(QStringLiteral("%1 to %2").arg(top).arg(bottom)));
    }

    // The curve passes within a pixel of every sample that lies on the pixmap.
    for (const QPointF &sample : plot.curve()) {
        if (!inside(sample.x() - 1, sample.y() - 1) || !inside(sample.x() + 1, sample.y() + 1))
            continue;
        bool blue = false;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx)
                blue = blue || isBluish(image.pixel(int(sample.x()) + dx, int(sample.y()) + dy));
        }
        QVERIFY2(
            blue, qPrintable(QStringLiteral("sample (%1, %2)").arg(sample.x()).arg(sample.y())));
    }
}

void MyPlotTest::saysWhenItCannotPlot_data()
{
    QTest::addColumn<std::vector<double>>("coefficients");
    // The root 1e300: margins of 1.25 round away, and the x range is 0.
    QTest::newRow("x-1e300") << std::vector<double> {1, -1e300};
    // The roots 0 and 1e300: the squares at the sweep's points overflow.
    QTest::newRow("x^2-1e300x") << std::vector<double> {1, -1e300, 0};
}

// Beyond what the plot's arithmetic holds: the tick label says so, and the pixmap stays gray,
// with no position that is not a number handed to the painter.
void MyPlotTest::saysWhenItCannotPlot()
{
    QFETCH(std::vector<double>, coefficients);
    MainWindow window;
    definePolynomial(window, coefficients);
    QVERIFY(window.rootCount >= 1);
    MyPlot plot(&window);
    QCOMPARE(plot.findChild<QLabel *>(QStringLiteral("tickLabel"))->text(),
        QStringLiteral("Cannot be plotted: range or values beyond double precision"));

    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QImage image = picture(plot);
    QCOMPARE(image.size(), QSize(plotSize, plotSize));
    for (int y = 0; y < plotSize; ++y) {
        for (int x = 0; x < plotSize; ++x)
            QVERIFY2(image.pixel(x, y) == QColor(Qt::gray).rgb(),
                qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
    }
}

void MyPlotTest::ringsTheListedRealRoots_data()
{
    QTest::addColumn<std::vector<double>>("coefficients");
    QTest::addColumn<std::vector<int>>("columns"); // of the rings' centres, from the roots
    // How many roots each ring stands for: a count is written above those of more than one.
    QTest::addColumn<std::vector<int>>("counts");

    // x range -2.625 to 3.625, 64 pixels a unit.
    QTest::newRow("(x-1)(x+2)(x-3)")
        << std::vector<double> {1, -2, -5, 6} << std::vector<int> {232, 40, 360}
        << std::vector<int> {1, 1, 1};
    // Rings around the tick dots at -1 and 1, which stay white inside them.
    QTest::newRow("x^2-1") << std::vector<double> {1, 0, -1} << std::vector<int> {66, 333}
                           << std::vector<int> {1, 1};
    QTest::newRow("(x-1)^3, once, for 3 roots")
        << std::vector<double> {1, -3, 3, -1} << std::vector<int> {200} << std::vector<int> {3};
    QTest::newRow("x^2+1, no real root")
        << std::vector<double> {1, 0, 1} << std::vector<int> {} << std::vector<int> {};
    // The search finds -1 alone, completion 0 to 9; x range -1.25 to 9.25.
    QTest::newRow("(x+1)x(x-1)...(x-9)") << std::vector<double> {1, -44, 825, -8580, 53823, -206052,
        454355, -449020, -146124, 663696, -362880,
        0} << std::vector<int> {9, 47, 85, 123, 161, 200, 238, 276, 314, 352, 390}
                                         << std::vector<int>(11, 1);
    // −10⁻⁴, 0 and 10⁻⁴ on columns 199, 200 and 200 of a range 2.5 wide: one ring, for 3.
    QTest::newRow("x^3-1e-8x") << std::vector<double> {1, 0, -1e-8, 0} << std::vector<int> {199}
                               << std::vector<int> {3};
    // ±10⁶ on the pixmap's first and last columns, 0 twenty times: the edge rings whole.
    QTest::newRow("0.01x^22-1e10x^20")
        << std::vector<double> {0.01, 0, -1e10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0, 0}
        << std::vector<int> {7, 200, 393} << std::vector<int> {1, 20, 1};
}

// Each listed real root has a red ring of radius 6 centred on its column on the x axis (moved
// inward to lie whole at the pixmap's edge), roots a pixel apart share one with their count above
// it, and no red is anywhere else.
void MyPlotTest::ringsTheListedRealRoots()
{
    QFETCH(std::vector<double>, coefficients);
    QFETCH(std::vector<int>, columns);
    QFETCH(std::vector<int>, counts);
    MainWindow window;
    definePolynomial(window, coefficients);
    MyPlot plot(&window);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QImage image = picture(plot);
    const int row = static_cast<int>(tickLayout(plot.plotGeometry()).xAxisRow);

    for (const int c : columns) {
        const QString where = QStringLiteral("ring at column %1").arg(c);
        // Pixels 5.5 from the centre, the middle of the ring's 2-pixel line, in four directions.
        for (const QPoint p :
            {QPoint(c, row - 6), QPoint(c, row + 5), QPoint(c - 6, row), QPoint(c + 5, row)}) {
            QVERIFY2(isReddish(image.pixel(p)),
                qPrintable(where + QStringLiteral(", pixel (%1, %2)").arg(p.x()).arg(p.y())));
        }
        // Hollow: what lies under its middle still shows.
        QVERIFY2(!isReddish(image.pixel(c, row - 2)), qPrintable(where));
    }
    QCOMPARE(plot.figures().rootRings.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto ring
            = std::find_if(plot.figures().rootRings.begin(), plot.figures().rootRings.end(),
                [&](const RootRing &r) { return static_cast<int>(r.column) == columns[i]; });
        QVERIFY2(ring != plot.figures().rootRings.end(), qPrintable(QString::number(columns[i])));
        QCOMPARE(ring->rootCount, counts[i]);
        // The count's black digits above the ring, only where it stands for more than one root.
        bool dark = false;
        for (int y = row - 22; y <= row - 8; ++y) {
            for (int x = columns[i] - 10; x <= columns[i] + 10; ++x) {
                dark = dark
                    || (inside(x, y) && qRed(image.pixel(x, y)) < 80
                        && qGreen(image.pixel(x, y)) < 80 && qBlue(image.pixel(x, y)) < 80);
            }
        }
        QVERIFY2(dark == (counts[i] > 1), qPrintable(QStringLiteral("ring %1").arg(columns[i])));
    }
    for (int y = 0; y < plotSize; ++y) {
        for (int x = 0; x < plotSize; ++x) {
            if (!isReddish(image.pixel(x, y)))
                continue;
            bool near = false;
            for (const int c : columns)
                near = near || (std::abs(x - c) <= 8 && std::abs(y - row) <= 8);
            QVERIFY2(near, qPrintable(QStringLiteral("stray red pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void MyPlotTest::keepsItsPictureWhenResizedOrTheMainWindowChanges()
{
    MainWindow window;
    definePolynomial(window, {1, 0, -1});
    MyPlot plot(&window);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QImage first = picture(plot);
    const PlotGeometry before = plot.plotGeometry();

    // A new polynomial replaces the solver the plot was built from; the plot keeps its own.
    definePolynomial(window, {1, -3, 0, 2});
    plot.resize(640, 500);
    QTRY_COMPARE(plot.size(), QSize(640, 500));
    QCOMPARE(picture(plot), first);
    QVERIFY(sameBits(plot.plotGeometry().xMin, before.xMin));
    QVERIFY(sameBits(plot.plotGeometry().yMax, before.yMax));

    plot.resize(500, 700);
    QTRY_COMPARE(plot.size(), QSize(500, 700));
    QCOMPARE(picture(plot), first);
}

void MyPlotTest::closingDeletesIt()
{
    MainWindow window;
    QPointer<MyPlot> plot = new MyPlot(&window);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    plot->close();
    QTRY_VERIFY(plot.isNull());

    // One still open dies with the main window.
    auto owner = std::make_unique<MainWindow>();
    plot = new MyPlot(owner.get());
    owner.reset();
    QVERIFY(plot.isNull());
}

QTEST_MAIN(MyPlotTest)
#include "myplot_test.moc"
