// Painting a root map with QPainter: the picture the root map window shows, and the one door for
// drawing a report's map anywhere else (an exported file, a test's image).
#pragma once

#include "engine/rootreport.h"
#include "rootmap/rootmapgeometry.h"

#include <QColor>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class QFont;
class QPainter;

namespace polyroots::rootmap {

// Colours taken from a palette, so that a light and a dark style both read; the marks' shapes
// tell the kinds apart without them.
struct MapColours
{
    QColor background;
    QColor text;
    QColor grid;
    QColor axis;
    QColor unitCircle;
    QColor searchMark;
    QColor addedMark;
    QColor falseMark;
    QColor disc;
    QColor discFill;
    QColor highlight; // the ring around a hovered or selected mark
};

MapColours mapColours(const QPalette &palette);

// One mark of the given kind centred on a point; an added root that is not confirmed is hollow.
void drawMark(QPainter &painter, QPointF at, MarkKind kind, bool confirmed, const MapColours &c);

// Draws the roots as `view` shows them into `target`: grid and ticks, axes, the unit circle, the
// decade circles of a logarithmic view, the proven discs, the marks with their counts, and where
// mapLayout() has room for it the legend with the scale in use. `view` is taken at the size of the
// layout's data part. `highlighted` (an index into roots, or −1) is ringed.
void paintRootMap(QPainter &painter, const QRect &target, const MapView &view,
    const std::vector<MapRoot> &roots, const QPalette &palette, int highlighted = -1);

// Where a picture of this size puts the map's data and its legend. The legend, with the scale in
// use, takes a band along the bottom, outside the data, so that it never covers a mark; a
// picture too small to spare the band shows no legend (`legend` empty) and gives the data all.
// The data's part starts at the picture's top left, so its pixels are the picture's.
struct MapLayout
{
    QRect data;
    QRect legend;
};
inline constexpr int minLegendWidth = 320;
inline constexpr int minDataHeight = 200;
MapLayout mapLayout(const QSize &size, const std::vector<MapRoot> &roots, const QFont &font);

// The legend's entries for these roots, in order.
std::vector<QString> legendTexts(const std::vector<MapRoot> &roots);

// A tick label of a linear view as drawn: its text, its box and its baseline's left end.
struct TickLabel
{
    QString text;
    QRectF box;
    QPointF baseline;
};
// The labels of the imaginary axis along the left side and of the real axis along the bottom;
// none in a logarithmic view, whose rings carry their moduli.
std::vector<TickLabel> tickLabels(const MapView &view, const QFont &font);
// The height of the bottom row of tick labels.
double bottomStrip(const QFont &font);

// The view of a data part of that size that shows every root, each mark clear of the picture's
// edges and of the tick labels (fitted with margins that hold them), and the scale chosen for
// the roots by default in such a view.
MapView fitMap(
    const std::vector<MapRoot> &roots, RadialScale scale, const QSize &data, const QFont &font);
RadialScale defaultMapScale(
    const std::vector<MapRoot> &roots, const QSize &data, const QFont &font);

// The map of every listed root of the report, fitted to `target` in the scale the window would
// choose by default. For exports: the same picture as a freshly opened window of that size.
void renderRootMap(
    QPainter &painter, const QRect &target, const RootReport &report, const QPalette &palette);

} // namespace polyroots::rootmap
