// Painting a root map with QPainter.
#include "rootmap/rootmappainter.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace polyroots::rootmap {

namespace {

constexpr double markRadius = 4.5;

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

QPointF qPoint(PixelPoint p)
{
    return {p.x, p.y};
}

// Text on a patch of the background, so that grid lines and discs under it do not blur it.
void drawLabel(QPainter &painter, QPointF baselineLeft, const QString &text, const MapColours &c)
{
    const QFontMetricsF metrics(painter.font());
    const QRectF box(baselineLeft.x() - 2, baselineLeft.y() - metrics.ascent() - 1,
        metrics.horizontalAdvance(text) + 4, metrics.height() + 2);
    painter.fillRect(box, withAlpha(c.background, 210));
    painter.setPen(c.text);
    painter.drawText(baselineLeft, text);
}

// 10ⁿ with the exponent in superscript digits; 1 for n = 0.
QString powerOfTenText(double exponent)
{
    const long long n = std::llround(exponent);
    if (n == 0)
        return QStringLiteral("1");
    static const QChar superscripts[]
        = {0x2070, 0x00b9, 0x00b2, 0x00b3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    QString text = QStringLiteral("10");
    if (n < 0)
        text += QChar(0x207b);
    for (const QChar digit : QString::number(std::llabs(n)))
        text += superscripts[digit.digitValue()];
    return text;
}

QPolygonF polygonOf(const std::vector<PixelPoint> &points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const PixelPoint &p : points)
        polygon << qPoint(p);
    return polygon;
}

void drawGridAndTicks(QPainter &painter, const MapView &view, const MapColours &c)
{
    const PlaneRect rect = visibleRect(view);
    const double w = view.width, h = view.height;
    const QFontMetricsF metrics(painter.font());
    if (view.mapping.scale == RadialScale::linear) {
        // One step for both axes: the scales are equal, so are the tick spacings.
        const Ticks x = linearTicks(rect.left, rect.right, view.pixelsPerUnit, 80);
        const Ticks y = linearTicks(rect.bottom, rect.top, view.pixelsPerUnit, 80);
        painter.setPen(QPen(c.grid, 1));
        for (const double v : x.values) {
            const double column = toPixel(view, {v, 0}).x;
            painter.drawLine(QPointF(column, 0), QPointF(column, h));
        }
        for (const double v : y.values) {
            const double row = toPixel(view, {0, v}).y;
            painter.drawLine(QPointF(0, row), QPointF(w, row));
        }
        // The real axis's values along the bottom, the imaginary axis's along the left side,
        // each kept clear of the corner where the two rows of labels meet.
        double leftStrip = 0;
        for (const double v : y.values) {
            const QString text = QString::fromStdString(tickText(v, y.precision))
                + (v == 0 ? QString() : QStringLiteral("i"));
            const double row = toPixel(view, {0, v}).y;
            // Clear of the scale's two lines and the real axis's labels at the bottom.
            if (row > h - 4.5 * metrics.height())
                continue;
            drawLabel(painter, QPointF(5, row + metrics.ascent() / 2 - 1), text, c);
            leftStrip = std::max(leftStrip, 9 + metrics.horizontalAdvance(text));
        }
        for (const double v : x.values) {
            const QString text = QString::fromStdString(tickText(v, x.precision));
            const double width = metrics.horizontalAdvance(text);
            const double left = toPixel(view, {v, 0}).x - width / 2;
            if (left < leftStrip || left + width > w - 2)
                continue;
            drawLabel(painter, QPointF(left, h - 5), text, c);
        }
        return;
    }
    // Logarithmic: a circle per decade (or per few), labelled by its modulus along the positive
    // real axis wherever labels keep apart.
    const PixelPoint origin = toPixel(view, {0, 0});
    const std::vector<double> radii = decadeRadii(view);
    const double diagonal = std::hypot(w, h);
    painter.setPen(QPen(c.grid, 1));
    painter.setBrush(Qt::NoBrush);
    for (const double rho : radii) {
        const double r = rho * view.pixelsPerUnit;
        if (r < 50 * diagonal)
            painter.drawEllipse(qPoint(origin), r, r);
    }
    double lastLabel = -1e300;
    for (const double rho : radii) {
        const double column = origin.x + rho * view.pixelsPerUnit;
        if (column - lastLabel < 44 || column < 0 || column > w)
            continue;
        const QString text = powerOfTenText(rho + view.mapping.floorDecade);
        drawLabel(painter, QPointF(column + 2, origin.y - 4), text, c);
        lastLabel = column;
    }
}

void drawAxesAndUnitCircle(QPainter &painter, const MapView &view, const MapColours &c)
{
    const PixelPoint origin = toPixel(view, {0, 0});
    const double w = view.width, h = view.height;
    painter.setPen(QPen(c.axis, 1));
    if (origin.x >= 0 && origin.x <= w)
        painter.drawLine(QPointF(origin.x, 0), QPointF(origin.x, h));
    if (origin.y >= 0 && origin.y <= h)
        painter.drawLine(QPointF(0, origin.y), QPointF(w, origin.y));

    QPen dashed(c.unitCircle, 1, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    if (view.mapping.scale == RadialScale::linear) {
        const DiscPicture circle = discPicture(view, {0, 0}, 1.0);
        if (circle.shape == DiscShape::outline)
            painter.drawPolygon(polygonOf(circle.outline));
        return;
    }
    const double rho = logRadius(view.mapping, 1.0);
    const double r = rho * view.pixelsPerUnit;
    if (rho >= 1 && r < 50 * std::hypot(w, h))
        painter.drawEllipse(qPoint(origin), r, r);
}

void drawDiscs(
    QPainter &painter, const MapView &view, const std::vector<MapRoot> &roots, const MapColours &c)
{
    painter.setPen(QPen(c.disc, 1));
    painter.setBrush(c.discFill);
    for (const MapRoot &root : roots) {
        // A false value's radius bounds where the nearest roots may be, not a root's place.
        if (root.kind == MarkKind::falseValue)
            continue;
        const DiscPicture disc = discPicture(view, root.value, root.radius);
        if (disc.shape == DiscShape::covers)
            painter.fillRect(QRectF(0, 0, view.width, view.height), c.discFill);
        else if (disc.shape == DiscShape::outline)
            painter.drawPolygon(polygonOf(disc.outline));
    }
}

// The count of a cluster beside its mark, once for all the listed roots drawn at one place.
void drawCounts(
    QPainter &painter, const MapView &view, const std::vector<MapRoot> &roots, const MapColours &c)
{
    std::set<std::pair<long long, long long>> written;
    for (const MapRoot &root : roots) {
        if (root.multiplicity < 2 || root.kind == MarkKind::falseValue)
            continue;
        const PixelPoint p = pixelOf(view, root.value);
        if (!(p.x >= -20 && p.x <= view.width + 20 && p.y >= -20 && p.y <= view.height + 20))
            continue;
        if (!written.insert({std::llround(p.x), std::llround(p.y)}).second)
            continue;
        drawLabel(painter, QPointF(p.x + 7, p.y - 6), QString::number(root.multiplicity), c);
    }
}

void drawLegend(
    QPainter &painter, const MapView &view, const std::vector<MapRoot> &roots, const MapColours &c)
{
    bool present[3] = {false, false, false};
    bool cluster = false;
    for (const MapRoot &root : roots) {
        present[static_cast<int>(root.kind)] = true;
        cluster = cluster || (root.multiplicity > 1 && root.kind != MarkKind::falseValue);
    }
    enum class Sample { mark, disc, unitCircle, count };
    struct Entry
    {
        Sample sample;
        MarkKind kind;
        QString text;
    };
    std::vector<Entry> entries;
    if (present[0] || roots.empty())
        entries.push_back({Sample::mark, MarkKind::searchRoot,
            QCoreApplication::translate("RootMap", "root found by the search")});
    if (present[1])
        entries.push_back({Sample::mark, MarkKind::addedRoot,
            QCoreApplication::translate("RootMap", "root added by completion")});
    if (present[2]) {
        entries.push_back({Sample::mark, MarkKind::falseValue,
            QCoreApplication::translate("RootMap", "search value that is not a root")});
    }
    entries.push_back({Sample::disc, MarkKind::searchRoot,
        QCoreApplication::translate("RootMap", "proven disc, to scale")});
    if (cluster)
        entries.push_back({Sample::count, MarkKind::searchRoot,
            QCoreApplication::translate("RootMap", "roots in the disc")});
    entries.push_back({Sample::unitCircle, MarkKind::searchRoot,
        QCoreApplication::translate("RootMap", "unit circle")});

    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height() + 3;
    double width = 0;
    for (const Entry &e : entries)
        width = std::max(width, metrics.horizontalAdvance(e.text));
    const double boxWidth = width + 36;
    const double boxHeight = line * static_cast<double>(entries.size()) + 8;
    const QRectF box(view.width - boxWidth - 8, 8, boxWidth, boxHeight);
    painter.setPen(QPen(c.axis, 1));
    painter.setBrush(withAlpha(c.background, 230));
    painter.drawRect(box);
    double y = box.top() + 4;
    for (const Entry &e : entries) {
        const QPointF at(box.left() + 15, y + line / 2);
        switch (e.sample) {
        case Sample::mark:
            drawMark(painter, at, e.kind, true, c);
            break;
        case Sample::disc:
            painter.setPen(QPen(c.disc, 1));
            painter.setBrush(c.discFill);
            painter.drawEllipse(at, 7, 7);
            break;
        case Sample::unitCircle:
            painter.setPen(QPen(c.unitCircle, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawArc(QRectF(at.x() - 8, at.y() - 3, 16, 16), 30 * 16, 120 * 16);
            break;
        case Sample::count:
            painter.setPen(c.text);
            painter.drawText(QPointF(at.x() - 7, y + metrics.ascent() + 1), QStringLiteral("11"));
            break;
        }
        painter.setPen(c.text);
        painter.drawText(QPointF(box.left() + 30, y + metrics.ascent() + 1), e.text);
        y += line;
    }
}

// At the bottom left, the legend having the top right.
void drawScaleAndAxisNames(QPainter &painter, const MapView &view, const MapColours &c)
{
    const QFontMetricsF metrics(painter.font());
    QString scale = QCoreApplication::translate("RootMap", "Linear scale");
    QString axes = QCoreApplication::translate("RootMap", "Im \u2191, Re \u2192");
    if (view.mapping.scale != RadialScale::linear) {
        scale = QCoreApplication::translate(
            "RootMap", "Logarithmic scale: log\u2081\u2080|z| outward, angle kept");
        axes = QCoreApplication::translate(
            "RootMap", "Im \u2191, Re \u2192, rings at |z| = 10\u207f, centre |z| \u2264 %1")
                   .arg(powerOfTenText(view.mapping.floorDecade));
    }
    // Above the real axis's labels of a linear view; the legend has the top right.
    const double last = view.height - 8 - metrics.descent()
        - (view.mapping.scale == RadialScale::linear ? metrics.height() + 2 : 0);
    drawLabel(painter, QPointF(8, last - metrics.height() - 2), scale, c);
    drawLabel(painter, QPointF(8, last), axes, c);
}

} // namespace

MapColours mapColours(const QPalette &palette)
{
    MapColours c;
    c.background = palette.color(QPalette::Base);
    c.text = palette.color(QPalette::Text);
    const bool dark = c.background.lightness() < 128;
    c.grid = withAlpha(c.text, 28);
    c.axis = withAlpha(c.text, 120);
    c.unitCircle = withAlpha(c.text, 90);
    c.searchMark = palette.color(QPalette::Highlight);
    c.addedMark = c.text;
    // No palette role is red; this one is chosen by the background's lightness so that it reads.
    c.falseMark = dark ? QColor(255, 120, 120) : QColor(200, 0, 0);
    c.disc = withAlpha(palette.color(QPalette::Highlight), 170);
    c.discFill = withAlpha(palette.color(QPalette::Highlight), 45);
    c.highlight = c.text;
    return c;
}

void drawMark(QPainter &painter, QPointF at, MarkKind kind, bool confirmed, const MapColours &c)
{
    const double r = markRadius;
    switch (kind) {
    case MarkKind::searchRoot:
        painter.setPen(QPen(c.background, 1));
        painter.setBrush(c.searchMark);
        painter.drawEllipse(at, r, r);
        break;
    case MarkKind::addedRoot: {
        QPolygonF diamond;
        diamond << QPointF(at.x(), at.y() - r - 1) << QPointF(at.x() + r + 1, at.y())
                << QPointF(at.x(), at.y() + r + 1) << QPointF(at.x() - r - 1, at.y());
        painter.setPen(QPen(confirmed ? c.background : c.addedMark, confirmed ? 1 : 1.5));
        painter.setBrush(confirmed ? QBrush(c.addedMark) : QBrush(Qt::NoBrush));
        painter.drawPolygon(diamond);
        break;
    }
    case MarkKind::falseValue:
        painter.setPen(QPen(c.falseMark, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        painter.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
        break;
    }
}

void paintRootMap(QPainter &painter, const QRect &target, const MapView &shown,
    const std::vector<MapRoot> &roots, const QPalette &palette, int highlighted)
{
    const MapView view = resizedView(shown, target.width(), target.height());
    const MapColours c = mapColours(palette);
    painter.save();
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, view.width, view.height), c.background);

    drawGridAndTicks(painter, view, c);
    drawAxesAndUnitCircle(painter, view, c);
    // The texts before the marks: a root under the legend still shows.
    drawLegend(painter, view, roots, c);
    drawScaleAndAxisNames(painter, view, c);
    drawDiscs(painter, view, roots, c);
    // False values first, so that a true root at the same place stays on top.
    for (const MarkKind kind : {MarkKind::falseValue, MarkKind::addedRoot, MarkKind::searchRoot}) {
        for (const MapRoot &root : roots) {
            const PixelPoint p = pixelOf(view, root.value);
            if (root.kind == kind && p.x >= -10 && p.x <= view.width + 10 && p.y >= -10
                && p.y <= view.height + 10)
                drawMark(painter, qPoint(p), root.kind, root.confirmed, c);
        }
    }
    if (highlighted >= 0 && highlighted < static_cast<int>(roots.size())) {
        const PixelPoint p = pixelOf(view, roots[static_cast<std::size_t>(highlighted)].value);
        painter.setPen(QPen(c.highlight, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(qPoint(p), markRadius + 4, markRadius + 4);
    }
    drawCounts(painter, view, roots, c);
    painter.restore();
}

void renderRootMap(
    QPainter &painter, const QRect &target, const RootReport &report, const QPalette &palette)
{
    const std::vector<MapRoot> roots = mapRoots(report);
    const RadialScale scale = defaultScale(roots, target.width(), target.height());
    paintRootMap(
        painter, target, fittedView(roots, scale, target.width(), target.height()), roots, palette);
}

} // namespace polyroots::rootmap
