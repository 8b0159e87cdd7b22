// Painting a plot with QPainter.
#include "plot/plotpainter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QString>

#include <algorithm>
#include <vector>

namespace polyroots::plot {

namespace {

// Whether a truncated pixel position lies near enough to the pixmap to be drawn. Anything further
// out would show nothing, and far out it would not fit an int: such positions are skipped.
bool nearPixmap(double position)
{
    return position >= -plotSize && position <= 2 * plotSize;
}

// A ring around the tick dot's place rather than a disc, so that a dot under it stays visible, in
// a colour of its own against the white axis and dots, the gray and the blue curve.
const QColor rootMarkerColor(Qt::red);
constexpr double rootMarkerRadius = 6;
constexpr int rootMarkerPenWidth = 2;

} // namespace

void renderPlot(QPainter &painter, const PlotFigures &figures)
{
    painter.save();
    // The pixmap's own edge on the window; elsewhere it keeps the curve's far ends off the rest.
    const QRect square(0, 0, plotSize, plotSize);
    painter.setClipRect(square);
    painter.fillRect(square, Qt::gray);
    if (!figures.plottable) {
        painter.restore();
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);

    const TickLayout &ticks = figures.ticks;
    const QPen axisPen(QBrush(Qt::white), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(axisPen);
    // Off the pixmap whenever the range lies on one side of 0.
    if (nearPixmap(ticks.yAxisColumn)) {
        const int column = static_cast<int>(ticks.yAxisColumn);
        painter.drawLine(column, 0, column, plotSize);
    }
    const bool rowDrawn = nearPixmap(ticks.xAxisRow);
    const int row = rowDrawn ? static_cast<int>(ticks.xAxisRow) : 0;
    if (rowDrawn)
        painter.drawLine(0, row, plotSize, row);

    const QPen dotPen(QBrush(Qt::white), 6, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter.setPen(dotPen);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);

    // The value stands on the x axis and starts 12 pixels left of its dot, which covers it partly;
    // it moves only where it would be cut off or hidden under a ring.
    if (ticks.hasValue && nearPixmap(ticks.valueColumn) && nearPixmap(ticks.xAxisRowValue)) {
        const QString value = QString::number(ticks.value, 'g', 3);
        const QFontMetricsF metrics(font);
        const TextPlace place = valueTextPlace(ticks, figures.rootRings,
            metrics.horizontalAdvance(value), metrics.ascent(), metrics.descent());
        painter.drawText(QPointF(place.left, place.baseline), value);
    }
    if (rowDrawn) {
        for (const double column : figures.dotColumns) {
            if (nearPixmap(column))
                painter.drawPoint(static_cast<int>(column), row);
        }
    }

    const QPen curvePen(QBrush(Qt::blue), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(curvePen);
    // Qt's SVG engine writes no clip path: there the curve is cut to the square by its geometry,
    // so that the file holds no coordinate far beyond the picture. Elsewhere the clip cuts it,
    // and the pixels stay exactly those of the whole line.
    const int count = static_cast<int>(figures.samples.size());
    const bool cut = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::SVG;
    const std::vector<std::vector<PlotPoint>> parts = cut
        ? curveParts(figures.samples.data(), count, 0, plotSize)
        : std::vector<std::vector<PlotPoint>> {{figures.samples.begin(), figures.samples.end()}};
    for (const std::vector<PlotPoint> &part : parts) {
        std::vector<QPointF> curve;
        curve.reserve(part.size());
        for (const PlotPoint &point : part)
            curve.emplace_back(point.x, point.y);
        painter.drawPolyline(curve.data(), static_cast<int>(curve.size()));
    }

    // Over the curve, so that a steep curve does not hide where it crosses the axis.
    if (rowDrawn) {
        painter.setPen(QPen(QBrush(rootMarkerColor), rootMarkerPenWidth));
        painter.setBrush(Qt::NoBrush);
        for (const RootRing &ring : figures.rootRings) {
            if (nearPixmap(ring.column))
                painter.drawEllipse(QPointF(ring.column, row), rootMarkerRadius, rootMarkerRadius);
        }
        // How many roots a ring stands for where it is more than one, centred above it in black,
        // which reads on the gray and is neither the white of the axes nor the rings' red.
        QFont countFont = painter.font();
        countFont.setPointSize(9);
        painter.setFont(countFont);
        const QFontMetricsF countMetrics(countFont);
        painter.setPen(Qt::black);
        for (const RootRing &ring : figures.rootRings) {
            if (ring.rootCount < 2 || !nearPixmap(ring.column))
                continue;
            const QString count = QString::number(ring.rootCount);
            const double width = countMetrics.horizontalAdvance(count);
            double left = ring.column - width / 2;
            left = std::max(0.0, std::min(left, plotSize - width));
            double baseline = row - rootMarkerRadius - 3;
            if (baseline - countMetrics.ascent() < 0)
                baseline = row + rootMarkerRadius + 3 + countMetrics.ascent();
            painter.drawText(QPointF(left, baseline), count);
        }
    }
    painter.restore();
}

} // namespace polyroots::plot
