// The root map's drawing area: the listed roots in the complex plane, with hover, click, wheel
// zoom and drag pan.
#include "rootmap/rootmapwidget.h"

#include "cli/record.h"
#include "rootmap/rootmappainter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStringList>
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
    view = fitMap(roots, RadialScale::linear, dataSize(), font());
}

QSize RootMapWidget::dataSize() const
{
    return mapLayout(size(), roots, font()).data.size();
}

void RootMapWidget::setReport(const polyroots::RootReport &report)
{
    roots = polyroots::rootmap::mapRoots(report);
    hovered = -1;
    selected = -1;
    refit(defaultMapScale(roots, dataSize(), font()));
}

void RootMapWidget::selectRoot(int listIndex)
{
    selected = -1;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].listIndex == listIndex) {
            selected = static_cast<int>(i);
            break;
        }
    }
    update();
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
    view = fitMap(roots, scale, dataSize(), font());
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
    const auto complexText = [](polyroots::Complex z) {
        return QString::fromStdString(exactText(z.re))
            + (std::signbit(z.im) ? QStringLiteral(" \u2212 ") : QStringLiteral(" + "))
            + QString::fromStdString(exactText(std::fabs(z.im))) + QStringLiteral("i");
    };
    QString value = complexText(root.value);
    // The proven nearest double, where it differs from the mark's value: as close as doubles can
    // give the root. Entries of one disc whose roots round apart (a close pair listed twice) are
    // drawn as one mark: each of their values is given.
    QStringList nearest;
    bool differs = false;
    for (const MapRoot &other : roots) {
        if (!other.nearest || other.radius != root.radius || other.value.re != root.value.re
            || other.value.im != root.value.im || other.kind != root.kind)
            continue;
        const QString text = complexText(*other.nearest);
        if (!nearest.contains(text))
            nearest << text;
        differs
            = differs || other.nearest->re != root.value.re || other.nearest->im != root.value.im;
    }
    if (differs)
        value += QLatin1Char('\n')
            + (nearest.size() == 1
                    ? tr("nearest double %1").arg(nearest.front())
                    : tr("nearest doubles %1").arg(nearest.join(QStringLiteral("; "))));
    // Three digits rounded up, so that the tooltip never claims less than was proven.
    const QString radius = std::isfinite(root.radius)
        ? QString::fromStdString(polyroots::cli::radiusText(root.radius, 3))
        : QStringLiteral("\u221e");
    if (root.kind == MarkKind::falseValue) {
        // Its radius bounds the distance to the nearest roots; a multiplicity is not its own.
        QString text = value + QLatin1Char('\n')
            + (polyroots::confirmsRoot(root.radius, root.value)
                    ? tr("a root listed more often than its multiplicity %1").arg(root.multiplicity)
                    : tr("the nearest root may be %1 away").arg(radius));
        const int here = coincidentFalseValues(roots, view, index);
        if (here > 1)
            text += QLatin1Char('\n') + tr("one of %1 such values drawn here").arg(here);
        return text + QLatin1Char('\n') + stageText(root);
    }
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
    const QSize data = dataSize();
    if (moved)
        view = resizedView(view, data.width(), data.height());
    else
        view = fitMap(roots, view.mapping.scale, data, font());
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
    const int index = event->pos().y() < view.height
        ? markAt(roots, view, {double(event->pos().x()), double(event->pos().y())}, pickDistance)
        : -1;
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
    // Marks are drawn in the data part only, not over the legend under it.
    const int index = position.y() < view.height
        ? markAt(roots, view, {double(position.x()), double(position.y())}, pickDistance)
        : -1;
    if (index != hovered) {
        hovered = index;
        update();
    }
    if (index >= 0)
        QToolTip::showText(mapToGlobal(position), rootToolTip(index), this);
    else
        QToolTip::hideText();
}
