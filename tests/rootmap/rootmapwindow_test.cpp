// The root map window as a user gets it from the main window: opened from the View menu and the
// list's heading, following each new polynomial, its marks read back from the picture, the
// tooltip of a hovered mark, a click selecting the root in the list, wheel zoom, drag pan, Fit,
// and the picture drawn elsewhere through renderRootMap().
// Mouse events go through the platform layer, so that a drag carries its held button.
#define QTEST_QPA_MOUSE_HANDLING

#include "app/mainwindow.h"
#include "app/resulttext.h"
#include "rootmap/rootmapgeometry.h"
#include "rootmap/rootmappainter.h"
#include "rootmap/rootmapwidget.h"
#include "rootmap/rootmapwindow.h"
#include "tests/support/windowpolynomial.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace polyroots::rootmap;
using polyroots::testing::definePolynomial;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// x¹² + 60000x¹⁰ − 10⁹: two search roots at ±244.95i, ten false values, ten added roots.
const std::vector<double> falseRootsCase {1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9};

RootMapWindow *openMap(MainWindow &window)
{
    window.findChild<QAction *>(QStringLiteral("rootMapAction"))->trigger();
    auto *map = window.findChild<RootMapWindow *>();
    if (map && QTest::qWaitForWindowExposed(map))
        return map;
    return nullptr;
}

QPoint pixelAt(const RootMapWidget &widget, polyroots::Complex z)
{
    const PixelPoint p = pixelOf(widget.mapView(), z);
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

int countOf(const std::vector<MapRoot> &roots, MarkKind kind)
{
    int n = 0;
    for (const MapRoot &r : roots)
        n += r.kind == kind ? 1 : 0;
    return n;
}

QColor markColour(const MapColours &colours, MarkKind kind)
{
    switch (kind) {
    case MarkKind::searchRoot:
        return colours.searchMark;
    case MarkKind::addedRoot:
        return colours.addedMark;
    case MarkKind::falseValue:
        break;
    }
    return colours.falseMark;
}

// How far a colour is from another, channel by channel.
int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
        + std::abs(qBlue(a) - qBlue(b));
}

// Whether a pixel within 2 of p has the colour, give or take antialiasing.
bool colourNear(const QImage &image, QPoint p, QColor colour)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && colourDistance(image.pixel(q), colour.rgb()) < 40)
                return true;
        }
    }
    return false;
}

} // namespace

class RootMapWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void opensFromTheMenuAndTheHeadingAndFollowsThePolynomial();
    void drawsEachKindInItsOwnMark();
    void hoverShowsTheRootAndClickSelectsItInTheList();
    void aPairListedTwiceShowsBothNearestValues();
    void wheelZoomsAboutTheCursorDragPansAndFitShowsAllAgain();
    void choosesTheLogScaleWhereLinearStacksRoots();
    void rendersAReportIntoAnyPainter();
    void legendExplainsCountsWithoutANumber();
    void coincidentFalseValuesAreCounted();
    void fitKeepsMarksClearOfEdgesAndLabels_data();
    void fitKeepsMarksClearOfEdgesAndLabels();
    void legendNeverCoversTheData();
};

void RootMapWindowTest::opensFromTheMenuAndTheHeadingAndFollowsThePolynomial()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *action = window.findChild<QAction *>(QStringLiteral("rootMapAction"));
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    auto *viewMenu = window.findChild<QMenu *>(QStringLiteral("viewMenu"));
    QVERIFY(viewMenu);
    QCOMPARE(viewMenu->title(), QStringLiteral("&View"));
    QVERIFY(viewMenu->actions().contains(action));
    QVERIFY(window.menuBar()->actions().contains(viewMenu->menuAction()));
    auto *button = window.findChild<QToolButton *>(QStringLiteral("rootMapButton"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<RootMapWindow> map = window.findChild<RootMapWindow *>();
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QVERIFY(map->isWindow());
    QCOMPARE(map->windowTitle(), QStringLiteral("Root Map"));
    // x² − 1 at start.
    QCOMPARE(map->mapWidget()->mapRoots().size(), std::size_t(2));

    // One window: the action raises the one open.
    action->trigger();
    QCOMPARE(window.findChildren<RootMapWindow *>().size(), 1);

    definePolynomial(window, falseRootsCase);
    const std::vector<MapRoot> &roots = map->mapWidget()->mapRoots();
    QCOMPARE(roots.size(), window.report.roots.size());
    QCOMPARE(countOf(roots, MarkKind::searchRoot), 2);
    QCOMPARE(countOf(roots, MarkKind::falseValue), 10);
    QCOMPARE(countOf(roots, MarkKind::addedRoot), 10);

    // Toggling an option recomputes; the map shows the new report.
    auto *polish = window.findChild<QCheckBox *>(QStringLiteral("polishBox"));
    polish->setChecked(false);
    QCOMPARE(map->mapWidget()->mapRoots().size(), window.report.roots.size());
    for (std::size_t i = 0; i < window.report.roots.size(); ++i) {
        QCOMPARE(map->mapWidget()->mapRoots()[i].value.re, window.report.roots[i].value.re);
        QCOMPARE(map->mapWidget()->mapRoots()[i].value.im, window.report.roots[i].value.im);
    }

    map->close();
    QTRY_VERIFY(map.isNull());
    // Reopened after closing, on the present roots.
    RootMapWindow *again = openMap(window);
    QVERIFY(again);
    QCOMPARE(again->mapWidget()->mapRoots().size(), window.report.roots.size());
}

void RootMapWindowTest::drawsEachKindInItsOwnMark()
{
    MainWindow window;
    definePolynomial(window, falseRootsCase);
    RootMapWindow *map = openMap(window);
    QVERIFY(map);
    RootMapWidget *widget = map->mapWidget();
    const QImage image = widget->grab().toImage();
    const MapColours colours = mapColours(widget->palette());
    for (const MapRoot &root : widget->mapRoots()) {
        const QPoint at = pixelAt(*widget, root.value);
        QVERIFY(widget->rect().contains(at));
        // Each mark in its kind's colour at its centre; a false value's cross is open between its
        // arms, where a filled mark would not be.
        switch (root.kind) {
        case MarkKind::searchRoot:
            QVERIFY(colourNear(image, at, colours.searchMark));
            break;
        case MarkKind::addedRoot:
            QVERIFY(colourNear(image, at, colours.addedMark));
            break;
        case MarkKind::falseValue:
            QVERIFY(colourNear(image, at, colours.falseMark));
            // Off the axes, which would cross the gap.
            if (root.value.re != 0 && root.value.im != 0)
                QVERIFY(
                    colourDistance(image.pixel(at + QPoint(0, -4)), colours.background.rgb()) < 60);
            break;
        }
    }
}

void RootMapWindowTest::hoverShowsTheRootAndClickSelectsItInTheList()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    definePolynomial(window, falseRootsCase);
    RootMapWindow *map = openMap(window);
    QVERIFY(map);
    RootMapWidget *widget = map->mapWidget();
    auto *list = window.findChild<QLabel *>(QStringLiteral("solutionsLabel"));

    // One root of each kind: its tooltip, and after a click its text selected in the list.
    for (const int index : {1, 4, 15}) {
        const polyroots::ListedRoot &root = window.report.roots[static_cast<std::size_t>(index)];
        const QPoint at = pixelAt(*widget, root.value);
        QTest::mouseMove(widget, at + QPoint(2, 1));
        QTRY_VERIFY(QToolTip::isVisible());
        const QString tip = QToolTip::text();
        QVERIFY2(tip.contains(QString::fromStdString(exactText(std::fabs(root.value.im)))),
            qPrintable(tip));
        // The proven nearest double too, where it differs from the mark's value.
        if (root.nearest
            && (root.nearest->re != root.value.re || root.nearest->im != root.value.im))
            QVERIFY2(tip.contains(QStringLiteral("nearest double")), qPrintable(tip));
        // A false value has no multiplicity of its own; its radius bounds the nearest root.
        if (root.confirmed) {
            QVERIFY2(tip.contains(QStringLiteral("multiplicity %1").arg(root.multiplicity)),
                qPrintable(tip));
            // Its three digits rounded up: the radius shown still holds.
            const QRegularExpressionMatch shown
                = QRegularExpression(QStringLiteral("radius ([^,]+),")).match(tip);
            QVERIFY2(shown.hasMatch(), qPrintable(tip));
            if (std::isfinite(root.radius))
                QVERIFY2(shown.captured(1).toDouble() >= root.radius, qPrintable(tip));
        } else {
            QVERIFY2(!tip.contains(QStringLiteral("multiplicity")), qPrintable(tip));
            QVERIFY2(tip.contains(QStringLiteral("nearest root")), qPrintable(tip));
        }
        QVERIFY2(
            tip.contains(root.stage == polyroots::RootStage::search ? QStringLiteral("search")
                                                                    : QStringLiteral("completion")),
            qPrintable(tip));

        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QCOMPARE(list->selectedText(), polyroots::resulttext::complexText(root.value));
    }
    // The first of two roots listed with one value is the first one's line; the list's other
    // lines stay unselected.
    QTest::mouseMove(widget, QPoint(2, 2));
    QTRY_VERIFY(!QToolTip::isVisible());
}

// x⁸ − 1953.125(x − 0.032)²: two roots 2.4e-8 apart that the search lists as one value twice,
// one mark; they round to different doubles, and its tooltip gives both.
void RootMapWindowTest::aPairListedTwiceShowsBothNearestValues()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    definePolynomial(window, {1, 0, 0, 0, 0, 0, -1953.125, 125, -2});
    RootMapWindow *map = openMap(window);
    QVERIFY(map);
    RootMapWidget *widget = map->mapWidget();
    const polyroots::ListedRoot &first = window.report.roots.at(0);
    const polyroots::ListedRoot &second = window.report.roots.at(1);
    QVERIFY(first.nearest && second.nearest);
    QVERIFY(first.nearest->re != second.nearest->re);
    QTest::mouseMove(widget, pixelAt(*widget, first.value) + QPoint(2, 1));
    QTRY_VERIFY(QToolTip::isVisible());
    const QString tip = QToolTip::text();
    for (const polyroots::ListedRoot *root : {&first, &second})
        QVERIFY2(
            tip.contains(QString::fromStdString(exactText(root->nearest->re))), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("nearest doubles")), qPrintable(tip));
}

void RootMapWindowTest::wheelZoomsAboutTheCursorDragPansAndFitShowsAllAgain()
{
    MainWindow window;
    definePolynomial(window, {1, 0, 0, 0, 0, -1}); // x⁵ − 1
    RootMapWindow *map = openMap(window);
    QVERIFY(map);
    RootMapWidget *widget = map->mapWidget();
    const MapView fitted = widget->mapView();

    const QPoint cursor(widget->width() / 3, widget->height() / 4);
    const PlanePoint under = toPlane(fitted, {double(cursor.x()), double(cursor.y())});
    QWheelEvent wheel(cursor, widget->mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    QVERIFY(wheel.isAccepted());
    const MapView zoomed = widget->mapView();
    QVERIFY(zoomed.pixelsPerUnit > fitted.pixelsPerUnit * 1.1);
    const PlanePoint still = toPlane(zoomed, {double(cursor.x()), double(cursor.y())});
    QVERIFY(std::fabs(still.x - under.x) < 1e-9 && std::fabs(still.y - under.y) < 1e-9);

    // A drag of (60, -40) pixels moves the picture by as much.
    const QPoint from = widget->rect().center();
    const PixelPoint originBefore = toPixel(zoomed, {0, 0});
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, from + QPoint(30, -20));
    QTest::mouseMove(widget, from + QPoint(60, -40));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, from + QPoint(60, -40));
    const PixelPoint originAfter = toPixel(widget->mapView(), {0, 0});
    QCOMPARE(originAfter.x - originBefore.x, 60.0);
    QCOMPARE(originAfter.y - originBefore.y, -40.0);

    // The picture shows it: the marks in sight are drawn where they moved to.
    const QImage moved = widget->grab().toImage();
    const MapColours colours = mapColours(widget->palette());
    int shown = 0;
    for (const MapRoot &root : widget->mapRoots()) {
        const QPoint at = pixelAt(*widget, root.value);
        if (!widget->rect().adjusted(10, 10, -10, -10).contains(at))
            continue;
        QVERIFY(colourNear(moved, at, markColour(colours, root.kind)));
        ++shown;
    }
    QVERIFY(shown > 0);

    map->findChild<QAction *>(QStringLiteral("fitAction"))->trigger();
    const MapView refitted = widget->mapView();
    QCOMPARE(refitted.pixelsPerUnit, fitted.pixelsPerUnit);
    QCOMPARE(refitted.centerX, fitted.centerX);
    QCOMPARE(refitted.centerY, fitted.centerY);
}

void RootMapWindowTest::choosesTheLogScaleWhereLinearStacksRoots()
{
    MainWindow window;
    // x(x² − 10⁻⁸)(x − 10⁵): 0 and ±10⁻⁴ beside 10⁵.
    definePolynomial(window, {1, -1e5, -1e-8, 1e-3, 0});
    RootMapWindow *map = openMap(window);
    QVERIFY(map);
    RootMapWidget *widget = map->mapWidget();
    QCOMPARE(widget->scale(), RadialScale::logarithmic);
    QVERIFY(map->findChild<QAction *>(QStringLiteral("logarithmicScaleAction"))->isChecked());
    QCOMPARE(stackedPairs(widget->mapRoots(), widget->mapView()), 0);

    // The user may still ask for the linear view, where they stack.
    map->findChild<QAction *>(QStringLiteral("linearScaleAction"))->trigger();
    QCOMPARE(widget->scale(), RadialScale::linear);
    QVERIFY(stackedPairs(widget->mapRoots(), widget->mapView()) > 0);

    // x²¹ − 1 keeps the linear scale.
    definePolynomial(window, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1});
    QCOMPARE(widget->scale(), RadialScale::linear);
    QVERIFY(map->findChild<QAction *>(QStringLiteral("linearScaleAction"))->isChecked());
}

void RootMapWindowTest::rendersAReportIntoAnyPainter()
{
    MainWindow window;
    definePolynomial(window, falseRootsCase);
    for (const bool dark : {false, true}) {
        QPalette palette;
        if (dark) {
            palette.setColor(QPalette::Base, QColor(30, 30, 30));
            palette.setColor(QPalette::Text, QColor(230, 230, 230));
            palette.setColor(QPalette::Highlight, QColor(80, 160, 255));
        }
        QImage image(500, 400, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        renderRootMap(painter, QRect(0, 0, 500, 400), window.report, palette);
        painter.end();
        const MapColours colours = mapColours(palette);
        QCOMPARE(image.pixel(250, 395) == QColor(Qt::magenta).rgb(), false);
        const std::vector<MapRoot> roots = mapRoots(window.report);
        const QSize data = mapLayout(QSize(500, 400), roots, QFont()).data.size();
        const MapView view = fitMap(roots, defaultMapScale(roots, data, QFont()), data, QFont());
        for (const MapRoot &root : roots) {
            const PixelPoint p = pixelOf(view, root.value);
            const QPoint at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
            const QColor expected = markColour(colours, root.kind);
            QVERIFY2(colourNear(image, at, expected),
                qPrintable(QStringLiteral("root %1, %2 style").arg(root.listIndex).arg(dark)));
            // Every mark stands out from the background it is drawn on.
            QVERIFY(colourDistance(expected.rgb(), colours.background.rgb()) > 150);
        }
    }
}

// x²: the map writes 2 beside the double root at 0; the legend explains that number with a
// letter, never with a count of its own that could be read as this polynomial's.
void RootMapWindowTest::legendExplainsCountsWithoutANumber()
{
    MainWindow window;
    definePolynomial(window, {1, 0, 0});
    RootMapWindow *map = openMap(window);
    QVERIFY(map);
    RootMapWidget *widget = map->mapWidget();
    const std::vector<MarkCount> counts = markCounts(widget->mapRoots(), widget->mapView());
    QCOMPARE(counts.size(), std::size_t(1));
    QCOMPARE(counts[0].count, 2);
    const std::vector<QString> texts = legendTexts(widget->mapRoots());
    QVERIFY(std::find(texts.begin(), texts.end(), QStringLiteral("n roots in one disc"))
        != texts.end());
    for (const QString &text : texts)
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[0-9]"))), qPrintable(text));
}

// Two false values at one place are one cross with the count 2, and the tooltip says so instead
// of a multiplicity they do not have.
void RootMapWindowTest::coincidentFalseValuesAreCounted()
{
    polyroots::RootReport report;
    report.roots.push_back({{-1.5, 0.5}, polyroots::RootStage::search, false, 0.25, 1});
    report.roots.push_back({{-1.5, 0.5}, polyroots::RootStage::search, false, 0.25, 1});
    report.roots.push_back({{2, 0}, polyroots::RootStage::search, true, 1e-16, 1});
    RootMapWindow map;
    map.setReport(report);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    RootMapWidget *widget = map.mapWidget();
    const std::vector<MarkCount> counts = markCounts(widget->mapRoots(), widget->mapView());
    QCOMPARE(counts.size(), std::size_t(1));
    QCOMPARE(counts[0].count, 2);
    QVERIFY(counts[0].falseValues);
    for (const int index : {0, 1}) {
        const QString tip = widget->rootToolTip(index);
        QVERIFY2(!tip.contains(QStringLiteral("multiplicity")), qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("one of 2")), qPrintable(tip));
    }
    QVERIFY(!widget->rootToolTip(2).contains(QStringLiteral("one of")));
    const std::vector<QString> texts = legendTexts(widget->mapRoots());
    QVERIFY(std::find(texts.begin(), texts.end(), QStringLiteral("n values at one place"))
        != texts.end());
    // The count is drawn beside the cross.
    const QImage image = widget->grab().toImage();
    const QPoint at = pixelAt(*widget, {-1.5, 0.5});
    const MapColours colours = mapColours(widget->palette());
    bool text = false;
    for (int dx = 7; dx < 16; ++dx) {
        for (int dy = -16; dy < -4; ++dy)
            text
                = text || colourDistance(image.pixel(at + QPoint(dx, dy)), colours.text.rgb()) < 90;
    }
    QVERIFY(text);
}

void RootMapWindowTest::fitKeepsMarksClearOfEdgesAndLabels_data()
{
    QTest::addColumn<std::vector<double>>("coefficients");
    QTest::addColumn<QStringList>("labels"); // among the tick labels drawn
    QTest::newRow("(x-1)^3(x+2)") << std::vector<double> {1, -1, -3, 5, -2}
                                  << QStringList {"-2", "1"};
    // Roots 50 and 100: one notation on the axis, no "1e2".
    QTest::newRow("(x-50)(x-100)")
        << std::vector<double> {1, -150, 5000} << QStringList {"50", "100"};
    QTest::newRow("x^5 - 1") << std::vector<double> {1, 0, 0, 0, 0, -1} << QStringList {"1"};
}

// Fitted, every mark stands clear of the data's edges and of every tick label, and labels do
// not overlap.
void RootMapWindowTest::fitKeepsMarksClearOfEdgesAndLabels()
{
    QFETCH(std::vector<double>, coefficients);
    QFETCH(QStringList, labels);
    MainWindow window;
    definePolynomial(window, coefficients);
    RootMapWindow *map = openMap(window);
    QVERIFY(map);
    RootMapWidget *widget = map->mapWidget();
    const MapView view = widget->mapView();
    QCOMPARE(widget->scale(), RadialScale::linear);
    const std::vector<TickLabel> drawn = tickLabels(view, widget->font());
    QStringList texts;
    for (const TickLabel &label : drawn)
        texts << label.text;
    for (const QString &label : labels)
        QVERIFY2(texts.contains(label), qPrintable(texts.join(", ")));
    for (const QString &text : texts)
        QVERIFY2(!text.contains('e'), qPrintable(text));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            QVERIFY2(!drawn[i].box.intersects(drawn[j].box),
                qPrintable(drawn[i].text + " and " + drawn[j].text));
    }
    for (const MapRoot &root : widget->mapRoots()) {
        const PixelPoint p = pixelOf(view, root.value);
        const QRectF mark(p.x - 8, p.y - 8, 16, 16);
        QVERIFY2(QRectF(12, 12, view.width - 24, view.height - 24).contains(mark),
            qPrintable(
                QString("%1, %2 in %3 x %4").arg(p.x).arg(p.y).arg(view.width).arg(view.height)));
        for (const TickLabel &label : drawn)
            QVERIFY2(!label.box.intersects(mark), qPrintable(label.text));
    }
}

// The legend has a band of its own under the data, and none where the map is small.
void RootMapWindowTest::legendNeverCoversTheData()
{
    MainWindow window;
    definePolynomial(window, falseRootsCase);
    RootMapWindow *map = openMap(window);
    QVERIFY(map);
    RootMapWidget *widget = map->mapWidget();
    const MapLayout layout = mapLayout(widget->size(), widget->mapRoots(), widget->font());
    QVERIFY(!layout.legend.isEmpty());
    QVERIFY(!layout.legend.intersects(layout.data));
    QCOMPARE(widget->mapView().height, layout.data.height());
    for (const MapRoot &root : widget->mapRoots()) {
        const PixelPoint p = pixelOf(widget->mapView(), root.value);
        QVERIFY(layout.data.contains(QPoint(int(p.x), int(p.y))));
    }

    // Dragged down until marks would fall into the band: none is drawn there.
    const QPoint from = layout.data.center();
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, from + QPoint(0, 30));
    QTest::mouseMove(widget, from + QPoint(0, layout.data.height() / 2));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, from + QPoint(0, layout.data.height() / 2));
    const QImage image = widget->grab().toImage();
    const MapColours colours = mapColours(widget->palette());
    for (const MapRoot &root : widget->mapRoots()) {
        const QPoint at = pixelAt(*widget, root.value);
        if (layout.legend.adjusted(0, 12, 0, 0).contains(at) && root.kind == MarkKind::falseValue)
            QVERIFY(!colourNear(image, at, colours.falseMark));
    }

    map->resize(300, 260);
    QTRY_COMPARE(widget->width() < minLegendWidth, true);
    QVERIFY(mapLayout(widget->size(), widget->mapRoots(), widget->font()).legend.isEmpty());
}

QTEST_MAIN(RootMapWindowTest)
#include "rootmapwindow_test.moc"
