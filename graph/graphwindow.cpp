// The graph window.
#include "graph/graphwindow.h"

#include "app/pictureexport.h"
#include "app/resulttext.h"
#include "graph/graphgeometry.h"
#include "graph/graphpainter.h"
#include "graph/graphwidget.h"

#include <QAction>
#include <QActionGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

using polyroots::Complex;
using namespace polyroots::graph;
namespace pictureexport = polyroots::pictureexport;

namespace {

// Builds the window around a GraphWidget and writes the numbers shown beside the curve.
// setPolynomial stores the solved polynomial for the texts and hands the same one to the widget
// with the report. Cursor signals lead to readoutAt, edits of the field to evaluate and
// evaluationOf. The widget holds the scale: the toolbar actions ask it to change, and showScale
// copies its answer back to the check marks. Export paints the widget's picture once more through
// paintGraph.
QString qText(const std::string &s)
{
    return QString::fromStdString(s);
}

// "v ± e", the error rounded up to two digits.
QString withBound(const ShownValue &shown)
{
    // The bound is taken from the same ShownValue as the text, since shortening the digits moves
    // the number and the bound must cover the one displayed.
    return qText(shown.text) + QStringLiteral(" \u00b1 ")
        + polyroots::resulttext::radiusText(shown.error);
}

} // namespace

GraphWindow::GraphWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("graphWindow"));
    setWindowTitle(tr("Graph"));

    graph = new GraphWidget(this);
    graph->setAccessibleName(tr("Graph of the polynomial over real x"));

    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("graphFileMenu"));
    auto *exportAction = new QAction(tr("&Export Graph\u2026"), this);
    exportAction->setObjectName(QStringLiteral("exportGraphAction"));
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportAction->setStatusTip(tr("Save the graph as shown, as a PNG or SVG picture"));
    fileMenu->addAction(exportAction);
    auto *closeAction = new QAction(tr("&Close"), this);
    closeAction->setShortcut(QKeySequence::Close);
    fileMenu->addAction(closeAction);
    connect(exportAction, &QAction::triggered, this, &GraphWindow::exportGraph);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    auto *toolBar = new QToolBar(tr("Graph"), this);
    toolBar->setObjectName(QStringLiteral("graphToolBar"));
    toolBar->setMovable(false);
    fitAction = new QAction(tr("&Fit"), this);
    fitAction->setObjectName(QStringLiteral("graphFitAction"));
    fitAction->setToolTip(tr("Show every real root again"));
    fitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // An action group is exclusive by default, so checking one scale unchecks the other.
    auto *scales = new QActionGroup(this);
    linearAction = new QAction(tr("&Linear"), scales);
    linearAction->setObjectName(QStringLiteral("linearYAction"));
    linearAction->setCheckable(true);
    linearAction->setToolTip(tr("Linear y scale"));
    symlogAction = new QAction(tr("&Symmetric Log"), scales);
    symlogAction->setObjectName(QStringLiteral("symlogYAction"));
    symlogAction->setCheckable(true);
    symlogAction->setToolTip(tr("Symmetric logarithmic y scale: linear near 0, a decade a step "
                                "beyond, for values spanning many decades"));
    toolBar->addAction(fitAction);
    toolBar->addSeparator();
    toolBar->addAction(linearAction);
    toolBar->addAction(symlogAction);
    addToolBar(Qt::TopToolBarArea, toolBar);
    connect(fitAction, &QAction::triggered, graph, &GraphWidget::fit);
    // Connected to triggered, not toggled: setChecked in showScale does not emit triggered, so
    // updating the check marks cannot start another fit.
    connect(linearAction, &QAction::triggered, this, [this] { graph->setScale(YScale::linear); });
    connect(symlogAction, &QAction::triggered, this, [this] { graph->setScale(YScale::symlog); });
    connect(graph, &GraphWidget::scaleChanged, this, &GraphWindow::showScale);

    // Below the graph: the evaluation at a typed point.
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(graph, 1);
    auto *evaluationRow = new QHBoxLayout;
    evaluationRow->setContentsMargins(8, 0, 8, 0);
    auto *evaluateLabel = new QLabel(tr("E&valuate at:"), central);
    evaluateEdit = new QLineEdit(central);
    evaluateEdit->setObjectName(QStringLiteral("evaluateEdit"));
    evaluateEdit->setAccessibleName(tr("Evaluate at"));
    evaluateEdit->setPlaceholderText(tr("a real or complex a: 2, -0.5 +0.866i, 2i"));
    evaluateEdit->setMaximumWidth(260);
    evaluateLabel->setBuddy(evaluateEdit);
    evaluationLabel = new QLabel(central);
    evaluationLabel->setObjectName(QStringLiteral("evaluationLabel"));
    evaluationLabel->setAccessibleName(tr("Value at the point"));
    evaluationLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    evaluationRow->addWidget(evaluateLabel);
    evaluationRow->addWidget(evaluateEdit);
    evaluationRow->addWidget(evaluationLabel, 1);
    layout->addLayout(evaluationRow);
    setCentralWidget(central);
    // textChanged also fires for text set by code, so the label follows the field however it
    // changes.
    connect(evaluateEdit, &QLineEdit::textChanged, this, &GraphWindow::evaluate);

    readoutLabel = new QLabel(statusBar());
    readoutLabel->setObjectName(QStringLiteral("readoutLabel"));
    readoutLabel->setAccessibleName(tr("Values at the cursor"));
    statusBar()->addWidget(readoutLabel, 1);
    connect(graph, &GraphWidget::cursorMoved, this,
        [this](double x) { readoutLabel->setText(readoutAt(x)); });
    // Away from the plot the read-out's place says how to move around.
    moveHint = tr("Wheel: zoom about the cursor. Drag: pan. Right drag or Shift+drag: zoom to a "
                  "box. Fit: every real root again.");
    readoutLabel->setText(moveHint);
    connect(
        graph, &GraphWidget::cursorLeft, readoutLabel, [this] { readoutLabel->setText(moveHint); });

    // Neither scale action is checked yet, and the widget reports its scale only when it fits, so
    // the first state is fetched here.
    showScale();
    resize(860, 620);
}

void GraphWindow::setPolynomial(
    int count, const Complex *coefficients, const polyroots::RootReport &report)
{
    polynomial = solvedPolynomial(count, coefficients);
    graph->setPolynomial(polynomial, report);
    // The read-out was of the old polynomial; the next move of the cursor writes the new one's.
    readoutLabel->setText(moveHint);
    // The typed point stays in the field, so its value is worked out again. This has to follow the
    // assignment to polynomial, or the label would show the old polynomial's value.
    evaluate();
}

void GraphWindow::showScale()
{
    const bool linear = graph->scale() == YScale::linear;
    linearAction->setChecked(linear);
    symlogAction->setChecked(!linear);
}

QString GraphWindow::readoutAt(double x) const
{
    const GraphView &view = graph->graphPicture().view;
    // The width of one pixel in units of x: the cursor cannot tell finer steps apart.
    const double pixel = (view.xMax - view.xMin) / view.width;
    // At x = 0 the size becomes one pixel, which keeps the logarithm below from being taken of 0
    // and gives one digit.
    const double size = std::max(std::fabs(x), pixel);
    // Enough digits to reach below a pixel. With a pixel of 0.02 and x = 3.14159 the ratio is
    // about 157, its logarithm 2.2, rounded up 3, plus one makes 4. The upper limit is 17 because
    // that many digits identify any double.
    const int digits
        = static_cast<int>(std::clamp(std::ceil(std::log10(size / pixel)) + 1.0, 1.0, 17.0));
    const std::string xText = tickText(x, digits);
    double shownX = x;
    // Reads the shortened text back, so that p and p′ are evaluated at the very number displayed
    // and their bounds hold for it. If nothing can be read, from_chars leaves shownX at x.
    std::from_chars(xText.data(), xText.data() + xText.size(), shownX);
    const auto part = [](const Evaluation &e) {
        // Without a valid bound e.error must not be shown as one, so the value appears with few
        // digits and says so.
        if (!e.valid)
            return tr("%1 (no proven bound)").arg(qText(tickText(e.value.re, 3)));
        return withBound(shownValue(e.value.re, e.error, 12));
    };
    return tr("x = %1    p(x) = %2    p\u2032(x) = %3")
        .arg(qText(xText), part(polyroots::graph::evaluate(polynomial, {shownX, 0.0})),
            part(evaluateDerivative(polynomial, {shownX, 0.0})));
}

QString GraphWindow::evaluationOf(const QString &text) const
{
    // An empty field clears the label instead of complaining before anything is typed.
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<Complex> a = readPoint(text.toStdString());
    if (!a)
        return tr("Not a point: write a as 2, -0.5 +0.866i or 2i");
    // The full name is needed: inside this class plain evaluate finds the member function, which
    // hides the one in the namespace.
    const Evaluation e = polyroots::graph::evaluate(polynomial, *a);
    if (!e.valid)
        return tr("p(a) \u2248 %1: no proven bound, the evaluation leaves the range of doubles")
            .arg(qText(tickText(e.value.re, 3))
                + (a->im == 0.0 ? QString()
                                : QStringLiteral(" %1i").arg(qText(tickText(e.value.im, 3)))));
    // 17 digits of each part; the bound covers their distance from the exact value too.
    const ShownValue re = shownValue(e.value.re, 0.0, 17);
    const ShownValue im = shownValue(e.value.im, 0.0, 17);
    // The evaluation's error and the rounding of each shown part add up to a bound on the distance
    // from the exact value. These sums and the product may themselves round down, by at most half
    // an epsilon each, which the last factor outweighs. For a real a the imaginary part is neither
    // shown nor counted.
    const double error = (e.error + re.error + (a->im == 0.0 ? 0.0 : im.error))
        * (1.0 + 4.0 * std::numeric_limits<double>::epsilon());
    QString value = qText(re.text);
    // Decided by a, not by the value, so a complex a gets an imaginary part even where it comes
    // out as 0. A negative part brings its own sign: "3 -2i", but "3 +2i".
    if (a->im != 0.0)
        value += (im.text.front() == '-' ? QStringLiteral(" ") : QStringLiteral(" +"))
            + qText(im.text) + QLatin1Char('i');
    return tr("p(a) = %1  \u00b1 %2 (proven)").arg(value, polyroots::resulttext::radiusText(error));
}

void GraphWindow::evaluate()
{
    evaluationLabel->setText(evaluationOf(evaluateEdit->text()));
}

QString GraphWindow::exportPicture(const QString &path) const
{
    const pictureexport::PictureFormat format
        = pictureexport::formatOf(path, pictureexport::PictureFormat::png);
    // The view was taken for the plot area of this size, so the export must paint into a rectangle
    // of the same size for curve, marks and axes to fit it.
    const QSize size = graph->size();
    const GraphPicture picture = [this] {
        // A copy, so dropping the ring, which only reflects where the cursor is, leaves the
        // picture on screen as it was.
        GraphPicture p = graph->graphPicture();
        p.highlighted = -1;
        return p;
    }();
    // The function refers to local variables, so it may be called only while this call is running.
    return pictureexport::writePicture(path, format, size, tr("Graph"), [&](QPainter &painter) {
        paintGraph(painter, QRect(QPoint(0, 0), size), picture, palette());
    });
}

void GraphWindow::exportGraph()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(this, tr("Export Graph"), tr("graph.png"),
        tr("PNG image (*.png);;SVG image (*.svg)"), &filter);
    if (path.isEmpty())
        return;
    QString target = path;
    // A name with neither ending gets the one of the chosen filter, found by the "svg" in its
    // pattern. With the SVG filter "graph" becomes "graph.svg"; with the PNG filter "plot.v2"
    // becomes "plot.v2.png".
    if (!target.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)
        && !target.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        target += filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                         : QStringLiteral(".png");
    // An empty text means success, so only a failure opens a message.
    const QString failure = exportPicture(target);
    if (!failure.isEmpty())
        QMessageBox::warning(this, tr("Export Graph"),
            tr("The graph was not exported.") + QLatin1Char('\n') + failure);
}
