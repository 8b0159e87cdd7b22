// The graph window as a user gets it from the main window: Ctrl+G, following each polynomial, the
// scale it picks and says, wheel zoom about the cursor, drag pan, rubber band, Fit, the read-out,
// the root marks with their tooltips, the evaluation at a typed point and the export; the plot
// window beside it left as it is.
// Mouse events go through the platform layer, so that a drag carries its held button.
#define QTEST_QPA_MOUSE_HANDLING

#include "app/mainwindow.h"
#include "graph/graphgeometry.h"
#include "graph/graphpainter.h"
#include "graph/graphwidget.h"
#include "graph/graphwindow.h"
#include "tests/support/windowpolynomial.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace polyroots::graph;
using polyroots::testing::definePolynomial;

namespace {

// Works the graph window through a main window: the test slots set a polynomial with
// definePolynomial, send actions, keys or mouse events, and read the outcome from the widget's
// graphPicture(), the labels or the exported files. openGraph triggers the main window's action,
// looks the graph up by object name and waits until it is exposed, giving null when a step fails,
// so callers check the pointer first. Each slot has its own MainWindow, so no zoom or scale choice
// carries over to the next.
GraphWindow *openGraph(MainWindow &window)
{
    auto *action = window.findChild<QAction *>(QStringLiteral("graphAction"));
    if (!action)
        return nullptr;
    action->trigger();
    auto *graph = window.findChild<GraphWindow *>(QStringLiteral("graphWindow"));
    if (graph && QTest::qWaitForWindowExposed(graph))
        return graph;
    return nullptr;
}

// Degree 22 with the two terms 0.01x²² − 10¹⁰x²⁰: the real roots are 0, twenty times over, and
// ±10⁶, where x² = 10¹⁰ / 0.01 = 10¹². Each term is 10¹³⁰ in size at the outer roots, far too wide
// a span for a linear axis to show its small values.
std::vector<double> wideCase()
{
    std::vector<double> c(23, 0.0);
    c[0] = 0.01;
    c[2] = -1e10;
    return c;
}

// Sends a wheel turn with an angle but an empty pixel delta, as a plain mouse does; 120 is one
// notch, in eighths of a degree. sendEvent returns after the widget has handled the event, so the
// view can be read at once.
void wheel(QWidget *widget, QPoint at, int delta)
{
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

// The plane point under a widget pixel.
QPointF pointAt(const GraphWidget &widget, QPoint p)
{
    // The view counts columns and rows from the top left of the drawing area, not of the widget,
    // so the area's offset comes off first.
    const QRect a = widget.area();
    const GraphView &v = widget.graphPicture().view;
    return {xAt(v, p.x() - a.left()), yAt(v, p.y() - a.top())};
}

} // namespace

// Qt Test runs each private slot as one test, in the order declared here.
class GraphWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void ctrlGOpensItAndItFollowsThePolynomial();
    void picksAndSaysItsScale();
    void wheelZoomsAboutTheCursorDragPansBoxZoomsAndFitShowsAllAgain();
    void readOutAndRootMarks();
    void evaluatesAtATypedPoint();
    void exportsPngAndSvg();
};

void GraphWindowTest::ctrlGOpensItAndItFollowsThePolynomial()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *action = window.findChild<QAction *>(QStringLiteral("graphAction"));
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    // A QPointer turns null when its window is deleted, which lets the end of this test see the
    // deletion without touching a dangling pointer.
    QPointer<GraphWindow> graph = window.findChild<GraphWindow *>(QStringLiteral("graphWindow"));
    QVERIFY(graph);
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QCOMPARE(graph->windowTitle(), QStringLiteral("Graph"));
    // x² − 1 at start: its two roots marked.
    QCOMPARE(graph->graphWidget()->graphPicture().marks.size(), std::size_t(2));
    // x³ − 2x² − 5x + 6 = (x − 1)(x + 2)(x − 3), hence three marks. The graph is already open, so
    // this checks that it is updated in place.
    definePolynomial(window, {1, -2, -5, 6});
    QCOMPARE(graph->graphWidget()->graphPicture().marks.size(), std::size_t(3));
    QCOMPARE(
        graph->graphWidget()->graphPicture().coefficients, (std::vector<double> {1, -2, -5, 6}));
    // Triggering the action while the graph is open must reuse that window rather than add a
    // second.
    action->trigger();
    QCOMPARE(window.findChildren<GraphWindow *>().size(), 1);
    graph->close();
    // The deletion may wait for the event loop, so the check is retried while events are
    // processed. Only then does opening again prove that a new window can be made.
    QTRY_VERIFY(graph.isNull());
    QVERIFY(openGraph(window));
}

void GraphWindowTest::picksAndSaysItsScale()
{
    MainWindow window;
    GraphWindow *graph = openGraph(window);
    QVERIFY(graph);
    auto *linear = graph->findChild<QAction *>(QStringLiteral("linearYAction"));
    auto *symlog = graph->findChild<QAction *>(QStringLiteral("symlogYAction"));
    QVERIFY(linear && symlog);
    QVERIFY(linear->isChecked());
    // The values near the roots now span many decades, so the switch to the symmetric logarithm
    // must come without a click.
    definePolynomial(window, wideCase());
    QVERIFY(symlog->isChecked());
    GraphWidget *widget = graph->graphWidget();
    QCOMPARE(widget->scale(), YScale::symlog);
    const QString caption = scaleCaption(widget->graphPicture().view.mapping);
    QVERIFY(caption.startsWith(QStringLiteral("y: symmetric log")));
    // A choice by hand overrides the picked scale for the same polynomial, and the caption must
    // change with it.
    linear->trigger();
    QCOMPARE(widget->scale(), YScale::linear);
    QCOMPARE(scaleCaption(widget->graphPicture().view.mapping), QStringLiteral("y: linear"));
    definePolynomial(window, {1, -2, -5, 6});
    QVERIFY(linear->isChecked());
}

void GraphWindowTest::wheelZoomsAboutTheCursorDragPansBoxZoomsAndFitShowsAllAgain()
{
    MainWindow window;
    definePolynomial(window, {1, -2, -5, 6});
    GraphWindow *graph = openGraph(window);
    QVERIFY(graph);
    GraphWidget *widget = graph->graphWidget();
    const GraphView fitted = widget->graphPicture().view;
    // A point off the centre, 60 pixels right and 40 up: a zoom about the middle of the picture
    // would shift the plane point under it and fail the checks below.
    const QPoint at = widget->area().center() + QPoint(60, -40);
    const QPointF before = pointAt(*widget, at);
    wheel(widget, at, 120);
    const GraphView zoomed = widget->graphPicture().view;
    QVERIFY(zoomed.xMax - zoomed.xMin < fitted.xMax - fitted.xMin);
    const QPointF after = pointAt(*widget, at);
    QVERIFY(std::fabs(after.x() - before.x()) < 1e-9);
    QVERIFY(std::fabs(after.y() - before.y()) < 1e-9);

    // A drag of 50 pixels to the right shows what lay 50 pixels to the left.
    const QPoint start = widget->area().center();
    // Taken before the press, because the drag changes the view that pointAt reads. Afterwards the
    // same x must lie 50 pixels further right.
    const QPointF under = pointAt(*widget, start);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(widget, start + QPoint(25, 0));
    QTest::mouseMove(widget, start + QPoint(50, 0));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, start + QPoint(50, 0));
    QVERIFY(std::fabs(pointAt(*widget, start + QPoint(50, 0)).x() - under.x()) < 1e-9);

    // A box drawn with the right button fills the picture.
    const QPoint corner = widget->area().topLeft() + QPoint(100, 80);
    // Both corners are converted to plane points while the old view still holds; after the release
    // the same pixels stand for other points.
    const QPointF boxStart = pointAt(*widget, corner);
    const QPointF boxEnd = pointAt(*widget, corner + QPoint(200, 150));
    QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, corner);
    QTest::mouseMove(widget, corner + QPoint(100, 70));
    QTest::mouseMove(widget, corner + QPoint(200, 150));
    QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, corner + QPoint(200, 150));
    const GraphView boxed = widget->graphPicture().view;
    QVERIFY(std::fabs(boxed.xMin - boxStart.x()) < 1e-9);
    QVERIFY(std::fabs(boxed.xMax - boxEnd.x()) < 1e-9);

    // Fit has to undo the zoom, the pan and the box together, so the x range is compared with the
    // one saved before any of them.
    graph->findChild<QAction *>(QStringLiteral("graphFitAction"))->trigger();
    const GraphView again = widget->graphPicture().view;
    QCOMPARE(again.xMin, fitted.xMin);
    QCOMPARE(again.xMax, fitted.xMax);
    for (const RootMark &mark : widget->graphPicture().marks)
        QVERIFY(widget->area().contains(widget->pixelOf(mark.x, 0.0).toPoint()));
}

void GraphWindowTest::readOutAndRootMarks()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // (x − 1)³(x + 2): two marks, the triple root's with its count.
    definePolynomial(window, {1, -1, -3, 5, -2});
    GraphWindow *graph = openGraph(window);
    QVERIFY(graph);
    GraphWidget *widget = graph->graphWidget();
    const std::vector<RootMark> &marks = widget->graphPicture().marks;
    QCOMPARE(marks.size(), std::size_t(2));
    for (const RootMark &mark : marks) {
        QVERIFY(mark.confirmed);
        // The exact comparison with 1.0 also demands that the triple root's mark sits precisely at
        // 1: a mark slightly off would be expected to have multiplicity 1 and a tooltip starting
        // with -2, and would fail.
        QCOMPARE(mark.multiplicity, mark.x == 1.0 ? 3 : 1);
        // Goes from the mark to its pixel and back to an index, which is negative when no mark is
        // hit.
        const int found = widget->markAt(widget->pixelOf(mark.x, 0.0).toPoint());
        QVERIFY(found >= 0);
        const QString tip = widget->markToolTip(found);
        QVERIFY(tip.startsWith(mark.x == 1.0 ? QStringLiteral("1\n") : QStringLiteral("-2\n")));
        QVERIFY(tip.contains(QStringLiteral("confirmed")));
    }
    // A confirmed mark is filled with its colour at its centre.
    const QImage image = widget->grab().toImage();
    const QPoint centre = widget->pixelOf(-2.0, 0.0).toPoint();
    const QColor filled = image.pixelColor(centre);
    // High red with low green tells the fill from a white background, whose green would be high as
    // well.
    QVERIFY(filled.red() > 150 && filled.green() < 90);

    // The read-out at the cursor: at x = 0, p = −2 and p′ = 5 exactly.
    const QPoint zero = widget->pixelOf(0.0, 0.0).toPoint();
    // Rounding to a whole pixel can move the cursor slightly off x = 0, so the expected text is
    // built from the x of that pixel and not from 0.
    const double x = xAt(widget->graphPicture().view, zero.x() - widget->area().left());
    const QString readout = graph->readoutAt(x);
    QVERIFY(readout.startsWith(QStringLiteral("x = ")));
    QTest::mouseMove(widget, zero);
    auto *label = graph->findChild<QLabel *>(QStringLiteral("readoutLabel"));
    QVERIFY(label);
    // The mouse move travels through the platform layer, so the label may change only once events
    // have been processed.
    QTRY_COMPARE(label->text(), readout);
    const QString atZero = graph->readoutAt(0.0);
    QVERIFY(atZero.startsWith(QStringLiteral("x = 0    p(x) = -2 \u00b1 ")));
    QVERIFY(atZero.contains(QStringLiteral("    p\u2032(x) = 5 \u00b1 ")));
}

void GraphWindowTest::evaluatesAtATypedPoint()
{
    MainWindow window;
    definePolynomial(window, {1, -2, -5, 6});
    GraphWindow *graph = openGraph(window);
    QVERIFY(graph);
    auto *edit = graph->findChild<QLineEdit *>(QStringLiteral("evaluateEdit"));
    auto *result = graph->findChild<QLabel *>(QStringLiteral("evaluationLabel"));
    QVERIFY(edit && result);
    // p(2) = −4, p(i) = 8 − 6i, p(0.1) = 5.482...: 17 digits and a bound.
    edit->setText(QStringLiteral("2"));
    // 8 − 8 − 10 + 6 = −4. For i below, i³ = −i and −2i² = 2, so −i + 2 − 5i + 6 = 8 − 6i.
    QVERIFY(result->text().startsWith(QStringLiteral("p(a) = -4  \u00b1 ")));
    edit->setText(QStringLiteral("i"));
    QVERIFY(result->text().startsWith(QStringLiteral("p(a) = 8 -6i  \u00b1 ")));
    edit->setText(QStringLiteral("0.1"));
    // 0.001 − 0.02 − 0.5 + 6 at the double 0.1: 5.481 within a few ulps.
    const QString text = result->text();
    QVERIFY(text.startsWith(QStringLiteral("p(a) = 5.48")));
    // Skips the 7 characters of "p(a) = " and stops at the double space before the ± sign. Without
    // point and minus, 17 digits must remain: one before the point and 16 after it.
    QString digits = text.mid(7, text.indexOf(QStringLiteral("  ")) - 7);
    QCOMPARE(digits.remove(QLatin1Char('.')).remove(QLatin1Char('-')).size(), 17);
    QVERIFY(text.endsWith(QStringLiteral("(proven)")));
    edit->setText(QStringLiteral("two"));
    QVERIFY(result->text().startsWith(QStringLiteral("Not a point")));
    // It follows the polynomial.
    edit->setText(QStringLiteral("2"));
    // The typed text stays at 2 while the polynomial changes, so the label must be worked out
    // anew: 2² − 1 = 3.
    definePolynomial(window, {1, 0, -1});
    QVERIFY(result->text().startsWith(QStringLiteral("p(a) = 3  \u00b1 ")));
}

void GraphWindowTest::exportsPngAndSvg()
{
    MainWindow window;
    definePolynomial(window, wideCase());
    GraphWindow *graph = openGraph(window);
    QVERIFY(graph);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("graph.png"));
    const QString svg = dir.filePath(QStringLiteral("graph.svg"));
    // exportPicture returns an empty string on success and a message otherwise; the file name's
    // ending is the only difference between the two calls.
    QCOMPARE(graph->exportPicture(png), QString());
    QCOMPARE(graph->exportPicture(svg), QString());
    const QImage image(png);
    QCOMPARE(image.size(), graph->graphWidget()->size());
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.contains("<svg"));
    // The caption and the tick labels are text.
    QVERIFY(content.contains("symmetric log"));
    // The label of a power of ten that the y axis reaches near the roots ±10⁶, found as plain
    // characters only if the labels are not drawn as outlines.
    QVERIFY(content.contains("1e130"));
    // The folder does not exist, so the file cannot be written, and the failure must come back as
    // a message.
    QVERIFY(
        graph->exportPicture(dir.filePath(QStringLiteral("no/such/folder/graph.png"))).size() > 0);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(GraphWindowTest)
#include "graphwindow_test.moc"
