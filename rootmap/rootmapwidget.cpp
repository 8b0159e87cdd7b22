// The root map's drawing area: the listed roots in the complex plane, with hover, click, wheel
// zoom and drag pan.
#include "rootmap/rootmapwidget.h"

#include "rootmap/rootmappainter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

using namespace polyroots::rootmap;

namespace {

// Within this many pixels of a mark, the cursor is on it.
constexpr double pickDistance = 7.0;
// A press that moves less than this is a click, not a drag.
constexpr int dragThreshold = 3;

QString stageText(const MapRoot &root)
{
    switch (root.kind) {
    case MarkKind::searchRoot:
        return RootMapWidget::tr("found by the search, confirmed");
    case MarkKind::addedRoot:
        return root.confirmed ? RootMapWidget::tr("added by completion, confirmed")
                              : RootMapWidget::tr("added by completion, not confirmed");
    case MarkKind::falseValue:
        break;
    }
    return RootMapWidget::tr("listed by the search, not a root");
}

} // namespace

RootMapWidget::RootMapWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rootMapWidget"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(240, 200);
    view = fittedView(roots, RadialScale::linear, width(), height());
}

void RootMapWidget::setReport(const polyroots::RootReport &report)
{
    roots = polyroots::rootmap::mapRoots(report);
    hovered = -1;
    selected = -1;
    refit(defaultScale(roots, width(), height()));
}

void RootMapWidget::setScale(RadialScale scale)
{
    refit(scale);
}

void RootMapWidget::fit()
{
    refit(view.mapping.scale);
}

void RootMapWidget::refit(RadialScale scale)
{
    const RadialScale before = view.mapping.scale;
    view = fittedView(roots, scale, width(), height());
    moved = false;
    update();
    if (scale != before)
        emit scaleChanged(scale);
}

void RootMapWidget::drawMap(QPainter &painter, const QRect &target) const
{
    paintRootMap(painter, target, view, roots, palette(), -1);
}

QString RootMapWidget::rootToolTip(int index) const
{
    const MapRoot &root = roots.at(static_cast<std::size_t>(index));
    // The proven nearest double where there is one: the value as close as doubles can give it.
    const polyroots::Complex shown = root.nearest ? *root.nearest : root.value;
    const QString value = QString::fromStdString(exactText(shown.re))
        + (std::signbit(shown.im) ? QStringLiteral(" \u2212 ") : QStringLiteral(" + "))
        + QString::fromStdString(exactText(std::fabs(shown.im))) + QStringLiteral("i");
    const QString radius = std::isfinite(root.radius) ? QString::number(root.radius, 'g', 3)
                                                      : QStringLiteral("\u221e");
    return tr("%1\nradius %2, multiplicity %3\n%4")
        .arg(value, radius)
        .arg(root.multiplicity)
        .arg(stageText(root));
}

QSize RootMapWidget::sizeHint() const
{
    return {640, 560};
}

void RootMapWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRootMap(painter, rect(), view, roots, palette(), hovered >= 0 ? hovered : selected);
}

void RootMapWidget::resizeEvent(QResizeEvent *event)
{
    // Until the user moves it, the map keeps showing every root; afterwards it keeps its centre
    // and scale.
    if (moved)
        view = resizedView(view, width(), height());
    else
        view = fittedView(roots, view.mapping.scale, width(), height());
    QWidget::resizeEvent(event);
}

void RootMapWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed = true;
    dragging = false;
    pressPosition = lastPosition = event->pos();
}

void RootMapWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed && (event->buttons() & Qt::LeftButton)) {
        if ((event->pos() - pressPosition).manhattanLength() >= dragThreshold)
            dragging = true;
        if (dragging) {
            const QPoint delta = event->pos() - lastPosition;
            view = pannedView(view, delta.x(), delta.y());
            moved = true;
            lastPosition = event->pos();
            QToolTip::hideText();
            update();
            return;
        }
    }
    hover(event->pos());
}

void RootMapWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed = false;
    if (dragging) {
        dragging = false;
        return;
    }
    const int index
        = markAt(roots, view, {double(event->pos().x()), double(event->pos().y())}, pickDistance);
    if (index < 0)
        return;
    selected = index;
    update();
    emit rootClicked(roots[static_cast<std::size_t>(index)].listIndex);
}

void RootMapWidget::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        event->ignore();
        return;
    }
    const QPointF at = event->position();
    view = zoomedView(view, {at.x(), at.y()}, std::pow(1.25, steps));
    moved = true;
    update();
    event->accept();
}

void RootMapWidget::leaveEvent(QEvent *event)
{
    if (hovered >= 0) {
        hovered = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void RootMapWidget::hover(const QPoint &position)
{
    const int index
        = markAt(roots, view, {double(position.x()), double(position.y())}, pickDistance);
    if (index != hovered) {
        hovered = index;
        update();
    }
    if (index >= 0)
        QToolTip::showText(mapToGlobal(position), rootToolTip(index), this);
    else
        QToolTip::hideText();
}
