// Painting the graph with QPainter.
#include "graph/graphpainter.h"

#include "roottable/roottablerows.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace polyroots::graph {

namespace {

// Free functions have no class to take a translation context from, so it is named here; it must
// match the context in the translation files.
QString tr(const char *text)
{
    return QCoreApplication::translate("GraphPainter", text);
}

QString qText(const std::string &s)
{
    return QString::fromStdString(s);
}

// Tick labels: x ones at least this far apart in pixels, y ones at least this high.
constexpr double xTickSpacing = 90.0;
constexpr double yTickSpacing = 40.0;

} // namespace

std::vector<RootMark> rootMarks(const RootReport &report)
{
    std::vector<RootMark> marks;
    // Goes by table rows rather than listed roots, so a row with a multiplicity gives one mark.
    // front() needs each such row to have at least one entry.
    for (const roottable::TableRow &row : roottable::tableRows(report)) {
        if (roottable::passes(row, roottable::RootFilter::realOnly))
            marks.push_back({row.value.re, row.confirmed, row.multiplicity, row.entries.front()});
    }
    return marks;
}

QRect plotArea(const QRect &target)
{
    // adjusted() adds its arguments to the edges, so the right and bottom margins are negated to
    // move those edges inwards.
    return target.adjusted(leftMargin, topMargin, -rightMargin, -bottomMargin);
}

QString scaleCaption(const YMapping &mapping)
{
    if (mapping.scale == YScale::linear)
        return tr("y: linear");
    // One digit is enough because mappingFor() makes the threshold a power of ten.
    return tr("y: symmetric log, linear within \u00b1%1")
        .arg(qText(tickText(mapping.threshold, 1)));
}

void paintGraph(
    QPainter &painter, const QRect &target, const GraphPicture &picture, const QPalette &palette)
{
    const QRect area = plotArea(target);
    // The stored view keeps its ranges but takes the size of the plot area, so every column and
    // row below fits the target whatever size the view had.
    const GraphView view = resizedView(picture.view, area.width(), area.height());
    const QColor background = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const bool dark = background.lightness() < 128;
    // The grid and the axes are the text colour made partly transparent, so they follow light and
    // dark palettes without colours of their own.
    QColor grid = text;
    grid.setAlpha(40);
    QColor axis = text;
    axis.setAlpha(160);
    const QColor curve = dark ? QColor(0x6f, 0xa8, 0xff) : QColor(0x00, 0x3f, 0xbf);
    const QColor confirmedMark = dark ? QColor(0xff, 0x80, 0x80) : QColor(0xc0, 0x00, 0x00);

    // Paired with the restore() at the end, which gives the caller back its pen, brush, clipping
    // and render hints.
    painter.save();
    painter.fillRect(target, palette.color(QPalette::Window));
    painter.fillRect(area, background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetrics metrics(painter.font());
    // Columns and rows count from the plot area's corner; these two shift them to the painter's
    // coordinates.
    const auto px = [&](double column) { return area.left() + column; };
    const auto py = [&](double row) { return area.top() + row; };

    // Grid and tick labels.
    const Ticks xs
        = linearTicks(view.xMin, view.xMax, view.width / (view.xMax - view.xMin), xTickSpacing);
    const Ticks ys = yTicks(view, yTickSpacing);
    painter.setPen(QPen(grid, 1));
    for (const double x : xs.values) {
        const double c = px(columnOf(view, x));
        painter.drawLine(QPointF(c, area.top()), QPointF(c, area.bottom()));
    }
    for (const double y : ys.values) {
        const double r = py(rowOf(view, y));
        painter.drawLine(QPointF(area.left(), r), QPointF(area.right(), r));
    }
    // The labels lie outside the plot area, so they have to be drawn before the clip is set.
    painter.setPen(text);
    for (const double x : xs.values) {
        const QString label = qText(tickLabel(x, xs));
        const double c = px(columnOf(view, x));
        painter.drawText(QRectF(c - 60, area.bottom() + 4, 120, metrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, label);
    }
    for (const double y : ys.values) {
        const QString label = qText(tickLabel(y, ys));
        const double r = py(rowOf(view, y));
        painter.drawText(
            QRectF(target.left() + 2, r - metrics.height() / 2.0, leftMargin - 8, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.drawText(QRectF(area.left(), target.top() + 4, area.width(), metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, scaleCaption(view.mapping));
    // The axis's name in the margin at its right end, level with its tick labels.
    painter.drawText(QRectF(area.right() + 3, area.bottom() + 4, rightMargin, metrics.height()),
        Qt::AlignLeft | Qt::AlignTop, tr("x"));

    // Holds the curve, whose rows may lie up to a million pixels away, and the marks near the edge
    // inside the plot area.
    painter.setClipRect(area);
    // The axes where they are in sight.
    painter.setPen(QPen(axis, 1));
    // Worked out even when the axis is out of sight, because the root marks below are placed on
    // the same row.
    const double axisRow = rowOf(view, 0.0);
    if (axisRow >= 0 && axisRow <= view.height)
        painter.drawLine(QPointF(area.left(), py(axisRow)), QPointF(area.right(), py(axisRow)));
    const double axisColumn = columnOf(view, 0.0);
    if (axisColumn >= 0 && axisColumn <= view.width)
        painter.drawLine(
            QPointF(px(axisColumn), area.top()), QPointF(px(axisColumn), area.bottom()));

    // The curve.
    painter.setPen(QPen(curve, 1.6));
    // Each run is a line of its own, so a gap stays open where the curve has no finite value.
    for (const auto &run : curveRuns(picture.coefficients, view)) {
        QPolygonF line;
        line.reserve(static_cast<int>(run.size()));
        for (const CurvePoint &p : run)
            line << QPointF(px(p.column), py(p.row));
        painter.drawPolyline(line);
    }

    // The real roots on the x axis: filled when confirmed, hollow otherwise, the count of a
    // multiple root beside it.
    for (std::size_t i = 0; i < picture.marks.size(); ++i) {
        const RootMark &mark = picture.marks[i];
        const QPointF at(px(columnOf(view, mark.x)), py(axisRow));
        // The 6 pixels to spare keep a mark whose centre is just outside, since part of its circle
        // still shows. A mark skipped here gets neither its count nor the highlight ring.
        if (!area.adjusted(-6, -6, 6, 6).contains(at.toPoint()))
            continue;
        painter.setPen(QPen(confirmedMark, 1.6));
        // Hollow marks are filled with the background rather than left open, so the curve and axis
        // do not show through.
        painter.setBrush(mark.confirmed ? QBrush(confirmedMark) : QBrush(background));
        painter.drawEllipse(at, 4.5, 4.5);
        if (mark.multiplicity > 1) {
            painter.setPen(text);
            painter.drawText(at + QPointF(6, -6), QString::number(mark.multiplicity));
        }
        // An index into picture.marks; a negative one matches nothing, so no mark is ringed.
        if (static_cast<int>(i) == picture.highlighted) {
            // Without this the ring would be filled and cover the mark it surrounds.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
            painter.drawEllipse(at, 8.0, 8.0);
        }
    }
    // The frame runs along the edge of the clip, so the clip is lifted first.
    painter.setClipping(false);
    // The brush of the last mark is still set and would fill the whole rectangle, hiding the
    // graph.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(axis, 1));
    // Half a pixel inwards, the one-pixel line falls on whole pixels instead of being smeared over
    // two by antialiasing.
    painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace polyroots::graph
