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

// Pixels from a mark's centre to the edge of the round mark and to the ends of the cross's strokes
// along each axis. The diamond reaches one pixel further, and the highlight ring adds four so that
// it clears every shape.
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

// The patch behind a label: the baseline is raised by the ascent to reach the top of the text,
// with 2 pixels spare at the sides and 1 above and below. Painting and tickLabels share it, so the
// reported box is the area really painted.
QRectF labelBox(QPointF baselineLeft, const QString &text, const QFontMetricsF &metrics)
{
    return QRectF(baselineLeft.x() - 2, baselineLeft.y() - metrics.ascent() - 1,
        metrics.horizontalAdvance(text) + 4, metrics.height() + 2);
}

// Text on a patch of the background, so that grid lines and discs under it do not blur it.
void drawLabel(QPainter &painter, QPointF baselineLeft, const QString &text, const MapColours &c)
{
    const QFontMetricsF metrics(painter.font());
    painter.fillRect(labelBox(baselineLeft, text, metrics), withAlpha(c.background, 210));
    painter.setPen(c.text);
    painter.drawText(baselineLeft, text);
}

// 10ⁿ with the exponent in superscript digits; 1 for n = 0.
QString powerOfTenText(double exponent)
{
    // The exponent arrives as a double, a ring's ρ plus floorDecade, so it is rounded before its
    // digits are taken; −12 gives 10⁻¹².
    const long long n = std::llround(exponent);
    if (n == 0)
        return QStringLiteral("1");
    static const QChar superscripts[]
        = {0x2070, 0x00b9, 0x00b2, 0x00b3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    QString text = QStringLiteral("10");
    if (n < 0)
        text += QChar(0x207b);
    // The sign was written above, and llabs drops it here: a minus character has digitValue −1 and
    // would index before the table.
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

// Draws the lines first and the labels after them, so that each label's patch interrupts the lines
// instead of being crossed by them. drawLabel changes the pen, which is why no grid line may
// follow a label without setting it again.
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
        // A vertical line needs only the column, so the 0 given for the other coordinate has no
        // effect; the rows below work the same way.
        for (const double v : x.values) {
            const double column = toPixel(view, {v, 0}).x;
            painter.drawLine(QPointF(column, 0), QPointF(column, h));
        }
        for (const double v : y.values) {
            const double row = toPixel(view, {0, v}).y;
            painter.drawLine(QPointF(0, row), QPointF(w, row));
        }
        // tickLabels works out its own ticks from the same rectangle, scale and 80-pixel spacing
        // as above. These must stay equal in both places, or labels would stand where no line is
        // drawn.
        for (const TickLabel &label : tickLabels(view, painter.font()))
            drawLabel(painter, label.baseline, label.text, c);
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
        // Rings of enormous radius are left out: in a picture of 800 × 600 the diagonal is 1000,
        // so a ring of 50000 pixels or more is not drawn.
        if (r < 50 * diagonal)
            painter.drawEllipse(qPoint(origin), r, r);
    }
    // Far to the left of any real column, so that the first ring in sight passes the spacing test.
    double lastLabel = -1e300;
    for (const double rho : radii) {
        const double column = origin.x + rho * view.pixelsPerUnit;
        // A skipped ring leaves lastLabel as it is, so distance is measured from the last label
        // written. With rings 20 pixels apart every third one is labelled, as 60 is the first
        // multiple that reaches 44.
        if (column - lastLabel < 44 || column < 0 || column > w)
            continue;
        // ρ counts decades from the floor, so adding floorDecade gives back the modulus: with a
        // floor of −3, the ring at ρ = 2 reads 10⁻¹.
        const QString text = powerOfTenText(rho + view.mapping.floorDecade);
        drawLabel(painter, QPointF(column + 2, origin.y - 4), text, c);
        lastLabel = column;
    }
}

// Works from the pixel of the plane's origin, which stands for z = 0 in both mappings. Each axis
// is drawn only while its own column or row is inside the picture, so one can be seen without the
// other.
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
        // The other shapes leave no boundary to draw: the circle is too small, out of sight, or so
        // large that the picture lies wholly inside it.
        if (circle.shape == DiscShape::outline)
            painter.drawPolygon(polygonOf(circle.outline));
        return;
    }
    // The modulus 1 has logarithm 0, so its ring stands at ρ = −floorDecade, for example at 3 for
    // a floor of −3.
    const double rho = logRadius(view.mapping, 1.0);
    const double r = rho * view.pixelsPerUnit;
    // With a floor of 0 or more, ρ is held at 0 and the unit circle falls into the centre point,
    // so there is no ring to dash.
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
        // An infinite or NaN radius comes back as the shape none and paints nothing, so roots
        // without a proven disc need no test here.
        const DiscPicture disc = discPicture(view, root.value, root.radius);
        // The boundary is out of sight in this case, so the fill alone shows that the picture lies
        // within the disc. The fill is translucent, and overlapping discs therefore darken each
        // other.
        if (disc.shape == DiscShape::covers)
            painter.fillRect(QRectF(0, 0, view.width, view.height), c.discFill);
        else if (disc.shape == DiscShape::outline)
            painter.drawPolygon(polygonOf(disc.outline));
    }
}

// The count beside a mark, once for all the listed entries drawn at one place.
void drawCounts(
    QPainter &painter, const MapView &view, const std::vector<MapRoot> &roots, const MapColours &c)
{
    // The text begins 7 pixels right of the mark and 6 above it, so a mark slightly outside the
    // picture can still have its count partly in sight. The 20-pixel allowance keeps such counts,
    // and the clip cuts off the rest.
    for (const MarkCount &count : markCounts(roots, view)) {
        const PixelPoint p = count.at;
        if (p.x >= -20 && p.x <= view.width + 20 && p.y >= -20 && p.y <= view.height + 20)
            drawLabel(painter, QPointF(p.x + 7, p.y - 6), QString::number(count.count), c);
    }
}

enum class Sample { mark, disc, unitCircle, rootCount, valueCount };

// One legend item. The kind selects the mark drawn for the samples mark, rootCount and valueCount;
// for disc and unitCircle it is only a filler that drawLegend does not read.
struct LegendEntry
{
    Sample sample;
    MarkKind kind;
    QString text;
};

// What the legend explains: the kinds of mark present, discs, counts where there are any, and
// the unit circle.
std::vector<LegendEntry> legendEntries(const std::vector<MapRoot> &roots)
{
    // Indexed by the numeric value of MarkKind: 0 searchRoot, 1 addedRoot, 2 falseValue.
    // Reordering or extending that enum means changing this array and the tests on it below.
    bool present[3] = {false, false, false};
    bool cluster = false;
    for (const MapRoot &root : roots) {
        present[static_cast<int>(root.kind)] = true;
        cluster = cluster || (root.multiplicity > 1 && root.kind != MarkKind::falseValue);
    }
    // Coincident false values are found by their values here, as no view is at hand; the map
    // draws the count wherever their marks meet.
    bool coincident = false;
    // Compares pairs for exactly equal coordinates and stops at the first match. Since the result
    // does not depend on a view, zooming and panning never change the legend, nor the height
    // mapLayout reserves for it.
    for (std::size_t i = 0; i < roots.size() && !coincident; ++i) {
        for (std::size_t j = i + 1; j < roots.size() && !coincident; ++j) {
            coincident = roots[i].kind == MarkKind::falseValue
                && roots[j].kind == MarkKind::falseValue && roots[i].value.re == roots[j].value.re
                && roots[i].value.im == roots[j].value.im;
        }
    }
    std::vector<LegendEntry> entries;
    // An empty report still explains the ordinary mark. The disc and the unit circle are added
    // unconditionally further down, so the list is never empty.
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
        entries.push_back({Sample::rootCount, MarkKind::searchRoot,
            QCoreApplication::translate("RootMap", "n roots in one disc")});
    if (coincident)
        entries.push_back({Sample::valueCount, MarkKind::falseValue,
            QCoreApplication::translate("RootMap", "n values at one place")});
    entries.push_back({Sample::unitCircle, MarkKind::searchRoot,
        QCoreApplication::translate("RootMap", "unit circle")});
    return entries;
}

constexpr double legendSample = 30; // the sample's width before an entry's text
constexpr double legendGap = 18; // between two entries of a row
constexpr int legendPadding = 6;

double entryWidth(const LegendEntry &entry, const QFontMetricsF &metrics)
{
    return legendSample + metrics.horizontalAdvance(entry.text);
}

// The entries in rows that fit the width, first entry of each row.
std::vector<std::size_t> legendRows(
    const std::vector<LegendEntry> &entries, double width, const QFontMetricsF &metrics)
{
    std::vector<std::size_t> starts;
    double x = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double w = entryWidth(entries[i], metrics);
        // The first entry opens a row even when it is wider than the space, and so does any later
        // one that does not fit. With a width of 300 and entries of 120, 130 and 100, the second
        // ends at 120 + 18 + 130 = 268, the third would end at 386, and the starts are 0 and 2.
        if (starts.empty() || x + legendGap + w > width) {
            starts.push_back(i);
            x = w;
        } else {
            x += legendGap + w;
        }
    }
    return starts;
}

QString scaleText(const MapView &view)
{
    if (view.mapping.scale == RadialScale::linear)
        return QCoreApplication::translate("RootMap", "Linear scale, Im \u2191, Re \u2192");
    const QString text = QCoreApplication::translate(
        "RootMap", "Logarithmic scale: rings at |z| = 10\u207f, angle kept, centre |z| \u2264 %1");
    // The floor is named because every modulus up to it is drawn at the centre, where distances no
    // longer tell roots apart.
    return text.arg(powerOfTenText(view.mapping.floorDecade));
}

// The band under the data: the entries row by row, then the scale in use.
void drawLegend(QPainter &painter, const QRectF &band, const MapView &view,
    const std::vector<MapRoot> &roots, const MapColours &c)
{
    const QFontMetricsF metrics(painter.font());
    // This line height and legendPadding also enter mapLayout's height for the band. Changing the
    // spacing in one place only would make the text overrun the band or leave a gap.
    const double line = metrics.height() + 3;
    painter.fillRect(band, c.background);
    painter.setPen(QPen(c.axis, 1));
    painter.drawLine(band.topLeft(), band.topRight());
    const std::vector<LegendEntry> entries = legendEntries(roots);
    const std::vector<std::size_t> starts
        = legendRows(entries, band.width() - 2 * legendPadding, metrics);
    double y = band.top() + legendPadding;
    for (std::size_t row = 0; row < starts.size(); ++row) {
        // A row ends where the next one starts; the last row runs to the end of the entries.
        const std::size_t end = row + 1 < starts.size() ? starts[row + 1] : entries.size();
        double x = band.left() + legendPadding;
        for (std::size_t i = starts[row]; i < end; ++i) {
            const LegendEntry &e = entries[i];
            const QPointF at(x + 10, y + line / 2);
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
                // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
                // o'clock. This is the top of a circle of radius 8, from 30° to 150°; its box is
                // shifted down so that the visible piece sits near the middle of the line.
                painter.drawArc(QRectF(at.x() - 8, at.y() - 3, 16, 16), 30 * 16, 120 * 16);
                break;
            case Sample::rootCount:
            case Sample::valueCount:
                // A small mark with the letter n where the map writes the count.
                drawMark(painter, at + QPointF(-4, 2), e.kind, true, c);
                painter.setPen(c.text);
                // The letter takes the place of the number, and the mark was moved 4 pixels left
                // to make room for it within the sample's width.
                painter.drawText(
                    QPointF(at.x() + 2, y + metrics.ascent() - 1), QStringLiteral("n"));
                break;
            }
            painter.setPen(c.text);
            painter.drawText(QPointF(x + legendSample, y + metrics.ascent() + 1), e.text);
            x += entryWidth(e, metrics) + legendGap;
        }
        y += line;
    }
    painter.setPen(c.text);
    // The scale text plays no part in mapLayout's width test, so it can be longer than the band
    // and is then shortened with an ellipsis.
    painter.drawText(QRectF(band.left() + legendPadding, y + 1, band.width() - 2 * legendPadding,
                         metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        metrics.elidedText(scaleText(view), Qt::ElideRight, band.width() - 2 * legendPadding));
}

} // namespace

// Derives the colours from the palette, so that the map follows light and dark themes. Grid, axes
// and discs are the text or highlight colour at reduced opacity, which keeps what lies beneath
// them visible.
MapColours mapColours(const QPalette &palette)
{
    MapColours c;
    c.background = palette.color(QPalette::Base);
    c.text = palette.color(QPalette::Text);
    // Lightness runs from 0 to 255, so 128 is the middle; a white base gives the deep red, a black
    // one the pale red.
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

// Draws one mark, for the map and the legend alike. It leaves its pen and brush set on the
// painter, so callers must set their own before drawing anything else. Only the added root looks
// at confirmed.
void drawMark(QPainter &painter, QPointF at, MarkKind kind, bool confirmed, const MapColours &c)
{
    const double r = markRadius;
    switch (kind) {
    case MarkKind::searchRoot:
        // A rim in the background colour keeps marks that touch or overlap distinguishable.
        painter.setPen(QPen(c.background, 1));
        painter.setBrush(c.searchMark);
        painter.drawEllipse(at, r, r);
        break;
    case MarkKind::addedRoot: {
        QPolygonF diamond;
        diamond << QPointF(at.x(), at.y() - r - 1) << QPointF(at.x() + r + 1, at.y())
                << QPointF(at.x(), at.y() + r + 1) << QPointF(at.x() - r - 1, at.y());
        // A confirmed diamond is filled with a background rim. An unconfirmed one is hollow, so
        // its outline has to carry the mark's own colour and is a little thicker.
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

// Paints from back to front: legend, background, grid, axes, discs, marks, highlight ring, counts.
// Of the view passed in, the centre, scale and mapping are kept, while its size is replaced by
// that of the data area left by the layout.
void paintRootMap(QPainter &painter, const QRect &target, const MapView &shown,
    const std::vector<MapRoot> &roots, const QPalette &palette, int highlighted)
{
    const MapLayout layout = mapLayout(target.size(), roots, painter.font());
    const MapView view = resizedView(shown, layout.data.width(), layout.data.height());
    const MapColours c = mapColours(palette);
    // Paired with the restore at the end, so the clip, translation, pen, brush and antialiasing
    // set here do not leak to the caller.
    painter.save();
    // The clip is given in the caller's coordinates and so must come before the translation;
    // afterwards the target's offset would be applied twice. From the translation on, everything
    // is measured from the target's top left corner.
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    if (!layout.legend.isEmpty())
        drawLegend(painter, layout.legend, view, roots, c);
    // The data has its own part of the picture: no legend or note covers a mark.
    painter.setClipRect(layout.data);
    painter.fillRect(QRectF(0, 0, view.width, view.height), c.background);

    drawGridAndTicks(painter, view, c);
    drawAxesAndUnitCircle(painter, view, c);
    drawDiscs(painter, view, roots, c);
    // False values first, so that a true root at the same place stays on top.
    for (const MarkKind kind : {MarkKind::falseValue, MarkKind::addedRoot, MarkKind::searchRoot}) {
        // Each pass walks all the roots but draws one kind. Within a kind, later entries of the
        // list cover earlier ones. The 10-pixel allowance keeps marks whose centre is just outside
        // but whose edge reaches into the picture.
        for (const MapRoot &root : roots) {
            const PixelPoint p = pixelOf(view, root.value);
            if (root.kind == kind && p.x >= -10 && p.x <= view.width + 10 && p.y >= -10
                && p.y <= view.height + 10)
                drawMark(painter, qPoint(p), root.kind, root.confirmed, c);
        }
    }
    // The index refers to the same list as the marks; a negative or too large one simply draws no
    // ring.
    if (highlighted >= 0 && highlighted < static_cast<int>(roots.size())) {
        const PixelPoint p = pixelOf(view, roots[static_cast<std::size_t>(highlighted)].value);
        painter.setPen(QPen(c.highlight, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(qPoint(p), markRadius + 4, markRadius + 4);
    }
    // Last, so that neither a neighbouring mark nor the highlight ring hides a number.
    drawCounts(painter, view, roots, c);
    painter.restore();
}

// The texts of the same entries the legend draws, in the same order, without the line that names
// the scale. They are returned even when the layout has no room for the legend.
std::vector<QString> legendTexts(const std::vector<MapRoot> &roots)
{
    std::vector<QString> texts;
    for (const LegendEntry &entry : legendEntries(roots))
        texts.push_back(entry.text);
    return texts;
}

// Splits a picture into data above and legend below. The result depends only on the size, the
// roots and the font, so a caller that fits a view beforehand and paintRootMap get the same data
// area.
MapLayout mapLayout(const QSize &size, const std::vector<MapRoot> &roots, const QFont &font)
{
    MapLayout layout;
    layout.data = QRect(QPoint(0, 0), size);
    const QFontMetricsF metrics(font);
    const std::vector<LegendEntry> entries = legendEntries(roots);
    const double rows = static_cast<double>(
        legendRows(entries, size.width() - 2 * legendPadding, metrics).size());
    // One line more than the rows, for the scale text. With a text height of 15 and two rows this
    // is 3 × 18 + 12 = 66 pixels.
    const int height
        = static_cast<int>(std::ceil((rows + 1) * (metrics.height() + 3) + 2 * legendPadding));
    // Shown while the data keeps most of the picture and each entry fits a row.
    double widest = 0;
    for (const LegendEntry &e : entries)
        widest = std::max(widest, entryWidth(e, metrics));
    // If one condition fails, the legend stays an empty rectangle and the data keeps the whole
    // picture. A picture 600 high allows a legend of at most 200.
    if (size.width() >= minLegendWidth && widest <= size.width() - 2 * legendPadding
        && size.height() - height >= minDataHeight && height <= size.height() / 3) {
        layout.data.setHeight(size.height() - height);
        layout.legend = QRect(0, size.height() - height, size.width(), height);
    }
    return layout;
}

// Places the labels of the linear axes and leaves out those that would be cut off or collide. The
// left side is done first, because the bottom row must know how wide that column became. The
// logarithmic view gets none, its rings being labelled where they are drawn.
std::vector<TickLabel> tickLabels(const MapView &view, const QFont &font)
{
    std::vector<TickLabel> labels;
    if (view.mapping.scale != RadialScale::linear)
        return labels;
    const QFontMetricsF metrics(font);
    const PlaneRect rect = visibleRect(view);
    const double h = view.height, w = view.width;
    const Ticks x = linearTicks(rect.left, rect.right, view.pixelsPerUnit, 80);
    const Ticks y = linearTicks(rect.bottom, rect.top, view.pixelsPerUnit, 80);
    // The imaginary axis's values along the left side, the real axis's along the bottom, each
    // kept clear of the corner where the two rows of labels meet.
    double leftStrip = 0;
    for (const double v : y.values) {
        const QString text
            = QString::fromStdString(tickText(v, y)) + (v == 0 ? QString() : QStringLiteral("i"));
        const double row = toPixel(view, {0, v}).y;
        // Drops labels that would enter the bottom strip or pass the top edge. With a height of
        // 600 and a text height of 15, the strip is 23 and rows below 600 − 23 − 7.5 = 569.5 are
        // skipped.
        if (row > h - bottomStrip(font) - metrics.height() / 2 || row < metrics.height() / 2)
            continue;
        // fitMap recognises the labels of the left side by this exact baseline position of 5, so
        // the two numbers must change together.
        const QPointF baseline(5, row + metrics.ascent() / 2 - 1);
        labels.push_back({text, labelBox(baseline, text, metrics), baseline});
        // Only labels that were kept widen the strip: the 5 pixels before the text and 4 after it.
        leftStrip = std::max(leftStrip, 9 + metrics.horizontalAdvance(text));
    }
    for (const double v : x.values) {
        const QString text = QString::fromStdString(tickText(v, x));
        const double width = metrics.horizontalAdvance(text);
        // Centred under its grid line, so a tick near either side can be in sight while its label
        // does not fit.
        const double left = toPixel(view, {v, 0}).x - width / 2;
        if (left < leftStrip || left + width > w - 2)
            continue;
        const QPointF baseline(left, h - 5 - metrics.descent());
        labels.push_back({text, labelBox(baseline, text, metrics), baseline});
    }
    return labels;
}

// The height of the bottom label row with its spacing. tickLabels keeps the left column out of it
// and fitMap keeps the roots above it, so both must use this one value.
double bottomStrip(const QFont &font)
{
    return QFontMetricsF(font).height() + 8;
}

// Fits the roots clear of the labels. This is circular in the linear scale: the margin depends on
// label widths, these on the ticks, and the ticks on the view fitted with that margin. It is
// therefore solved by a few repeated fits.
MapView fitMap(
    const std::vector<MapRoot> &roots, RadialScale scale, const QSize &data, const QFont &font)
{
    // A mark's own size and a little more from every side; from the left and the bottom also
    // the strips of tick labels, whose width follows from the ticks of the view.
    constexpr double markRoom = 24;
    FitMargins margins {markRoom, markRoom, markRoom, markRoom};
    if (scale == RadialScale::linear) {
        margins.bottom += bottomStrip(font);
        // A first guess of 24 + 40 = 64, enough for labels whose strip is at most 40 wide.
        margins.left += 40;
        const QFontMetricsF metrics(font);
        for (int pass = 0; pass < 3; ++pass) {
            const MapView view = fittedView(roots, scale, data.width(), data.height(), margins);
            double strip = 0;
            for (const TickLabel &label : tickLabels(view, font)) {
                if (label.baseline.x() == 5)
                    strip = std::max(strip, 9 + metrics.horizontalAdvance(label.text));
            }
            // A margin that already holds the labels is accepted, even if it is wider than needed.
            // A strip of 55 needs 79, more than 64, so the next pass fits with 79. The margin only
            // grows, so the passes cannot swing back and forth.
            if (strip + markRoom <= margins.left)
                return view;
            margins.left = strip + markRoom;
        }
    } else {
        // Ring labels lie along the real axis inside the plane and need no strip, so the default
        // padding on each side is used.
        margins = FitMargins {};
    }
    return fittedView(roots, scale, data.width(), data.height(), margins);
}

// Judges each scale by its own fitted view in the data area and counts the pairs of marks drawn on
// top of each other. With none in the linear view the logarithmic one cannot do better and is not
// computed. A tie stays linear: 3 against 3 is linear, 3 against 1 logarithmic.
RadialScale defaultMapScale(const std::vector<MapRoot> &roots, const QSize &data, const QFont &font)
{
    const int linear = stackedPairs(roots, fitMap(roots, RadialScale::linear, data, font));
    if (linear == 0)
        return RadialScale::linear;
    const int logarithmic
        = stackedPairs(roots, fitMap(roots, RadialScale::logarithmic, data, font));
    return logarithmic < linear ? RadialScale::logarithmic : RadialScale::linear;
}

// Renders a report in one call, with the default scale, everything in sight and no highlight. The
// painter's font must be set beforehand, since it decides the legend's height, the margins and so
// the fit.
void renderRootMap(
    QPainter &painter, const QRect &target, const RootReport &report, const QPalette &palette)
{
    const std::vector<MapRoot> roots = mapRoots(report);
    // The fit has to use the data area and not the whole target, or the resizing in paintRootMap
    // would keep the scale and push the outer roots out of sight behind the legend.
    const QSize data = mapLayout(target.size(), roots, painter.font()).data.size();
    const RadialScale scale = defaultMapScale(roots, data, painter.font());
    paintRootMap(painter, target, fitMap(roots, scale, data, painter.font()), roots, palette);
}

} // namespace polyroots::rootmap
