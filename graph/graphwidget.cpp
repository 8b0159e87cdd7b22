// The graph's drawing area.
#include "graph/graphwidget.h"

#include "roottable/roottablerows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

using namespace polyroots::graph;

namespace {

// How near the cursor a mark must be, in pixels, for its tooltip.
constexpr double pickDistance = 7.0;
// A press moves this far before it counts as a drag.
constexpr int dragThreshold = 3;

} // namespace

// Keeps one picture (view, coefficients, root marks, highlighted mark) that input changes and
// paintEvent draws. New coefficients, a scale choice and a fit go through refit, which computes a
// view for the whole report and clears `moved`; wheel, pan and box go through setView, which sets
// it. resizeEvent reads that flag to choose between keeping the user's view and fitting again. The
// view functions count pixels from the plot area's corner, so the handlers subtract the corner of
// area() from widget positions first.
GraphWidget::GraphWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("graphWidget"));
    // Without tracking Qt sends moves only while a button is down, and the read-out, the ring and
    // the tooltips all need plain hovering.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintGraph has to cover the whole
    // rectangle it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 240);
    setToolTip(QString());
    band = new QRubberBand(QRubberBand::Rectangle, this);
}

QSize GraphWidget::sizeHint() const
{
    return {820, 520};
}

QRect GraphWidget::area() const
{
    return plotArea(rect());
}

void GraphWidget::setPolynomial(
    const std::vector<double> &coefficients, const polyroots::RootReport &newReport)
{
    picture.coefficients = coefficients;
    report = newReport;
    picture.marks = rootMarks(report);
    // The old index may lie beyond the new marks. Coefficients, report and marks are all replaced
    // before refit, which reads the first two.
    picture.highlighted = -1;
    refit(std::nullopt);
}

void GraphWidget::setScale(YScale newScale)
{
    refit(newScale);
}

void GraphWidget::fit()
{
    refit(scale());
}

void GraphWidget::refit(std::optional<YScale> newScale)
{
    const QRect a = area();
    picture.view = fittedView(picture.coefficients, report, a.width(), a.height(), newScale);
    moved = false;
    update();
    // Emitted after the view is replaced, because a receiver may ask scale() for the new value,
    // and emitted even when the scale stays the same.
    emit scaleChanged(scale());
}

void GraphWidget::setView(const GraphView &view)
{
    picture.view = view;
    moved = true;
    update();
}

QPointF GraphWidget::pixelOf(double x, double y) const
{
    const QRect a = area();
    return {a.left() + columnOf(picture.view, x), a.top() + rowOf(picture.view, y)};
}

int GraphWidget::markAt(const QPoint &position) const
{
    int found = -1;
    double best = pickDistance;
    for (std::size_t i = 0; i < picture.marks.size(); ++i) {
        const QPointF at = pixelOf(picture.marks[i].x, 0.0);
        const double d = std::hypot(at.x() - position.x(), at.y() - position.y());
        // Starting from pickDistance, a mark exactly 7 pixels away still counts, and of equally
        // near marks the later one wins: distances 6, 4, 4 give index 2.
        if (d <= best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

QString GraphWidget::markToolTip(int index) const
{
    // The index is not checked, so −1 from markAt must be kept out. The entry is valid only while
    // marks and report come from the same setPolynomial call.
    const RootMark &mark = picture.marks[static_cast<std::size_t>(index)];
    const polyroots::ListedRoot &root = report.roots[static_cast<std::size_t>(mark.entry)];
    const QString value = QString::fromStdString(polyroots::roottable::exactText(mark.x));
    const QString radius = QString::fromStdString(polyroots::roottable::exactText(root.radius));
    if (root.stage == polyroots::RootStage::search && !root.confirmed)
        return tr("%1\nnot a root: the nearest root may be %2 away").arg(value, radius);
    const QString stage
        = root.stage == polyroots::RootStage::search ? tr("search") : tr("completion");
    // The last three texts go in with one call, so a percent sign inside one of them is not taken
    // for a place marker.
    return tr("%1\nmultiplicity %2, radius %3\n%4, %5")
        .arg(value)
        .arg(mark.multiplicity)
        .arg(radius, stage, root.confirmed ? tr("confirmed") : tr("not confirmed"));
}

void GraphWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGraph(painter, rect(), picture, palette());
}

void GraphWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect a = area();
    if (moved)
        picture.view = resizedView(picture.view, a.width(), a.height());
    else
        refit(scale());
}

void GraphWidget::mousePressEvent(QMouseEvent *event)
{
    const bool boxing = event->button() == Qt::RightButton
        || (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
    if (!boxing && event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    drag = boxing ? Drag::box : Drag::pan;
    pressPosition = lastPosition = event->pos();
    if (drag == Drag::box) {
        // Starts empty at the press, so that show() does not flash the box of the previous drag.
        band->setGeometry(QRect(pressPosition, QSize()));
        band->show();
    }
}

void GraphWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->pos();
    if (drag == Drag::pan) {
        const QPoint delta = position - lastPosition;
        // The threshold is measured from the press, the pan from the last applied position. Below
        // the threshold lastPosition stays put, so no distance is lost: a press at 100 ignores
        // 102, then pans by 4 at 104.
        if ((position - pressPosition).manhattanLength() >= dragThreshold && !delta.isNull()) {
            setView(pannedView(picture.view, delta.x(), delta.y()));
            lastPosition = position;
        }
    } else if (drag == Drag::box) {
        band->setGeometry(QRect(pressPosition, position).normalized());
    }
    const QRect a = area();
    // Comes after the pan, so the reported x belongs to the view as it is now.
    if (a.contains(position))
        emit cursorMoved(xAt(picture.view, position.x() - a.left()));
    else
        emit cursorLeft();
    // No mark is picked during a drag, which also takes away the ring and the tooltip.
    const int mark = drag == Drag::none ? markAt(position) : -1;
    if (mark != picture.highlighted) {
        picture.highlighted = mark;
        update();
    }
    if (mark >= 0)
        QToolTip::showText(event->globalPos(), markToolTip(mark), this);
    else
        QToolTip::hideText();
}

void GraphWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (drag == Drag::box) {
        band->hide();
        const QRect a = area();
        const QRect box = QRect(pressPosition, event->pos()).normalized();
        setView(boxedView(picture.view, box.left() - a.left(), box.top() - a.top(),
            box.right() - a.left(), box.bottom() - a.top()));
    }
    drag = Drag::none;
}

void GraphWidget::wheelEvent(QWheelEvent *event)
{
    // Qt reports 120 for one notch of a usual wheel. Two notches zoom by 1.25² = 1.5625, one notch
    // back by 0.8, and finer devices give fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        event->ignore();
        return;
    }
    const QRect a = area();
    const QPointF p = event->position();
    setView(zoomedView(picture.view, p.x() - a.left(), p.y() - a.top(), std::pow(1.25, steps)));
    event->accept();
}

void GraphWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit cursorLeft();
    // No move arrives once the cursor is outside, so the ring has to be cleared here.
    if (picture.highlighted >= 0) {
        picture.highlighted = -1;
        update();
    }
}
