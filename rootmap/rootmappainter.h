// Painting a root map with QPainter: the picture the root map window shows, and the one door for
// drawing a report's map anywhere else (an exported file, a test's image).
#pragma once

#include "engine/rootreport.h"
#include "rootmap/rootmapgeometry.h"

#include <QColor>
#include <QPalette>
#include <QPointF>

#include <vector>

class QPainter;
class QRect;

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

// Draws the roots as `view` shows them into `target`, whose size the view is taken at: grid and
// ticks, axes, the unit circle, the decade circles of a logarithmic view, the proven discs, the
// marks with the counts of clusters, the legend and the scale in use. `highlighted` (an index
// into roots, or −1) is ringed.
void paintRootMap(QPainter &painter, const QRect &target, const MapView &view,
    const std::vector<MapRoot> &roots, const QPalette &palette, int highlighted = -1);

// The map of every listed root of the report, fitted to `target` in the scale the window would
// choose by default. For exports: the same picture as a freshly opened window of that size.
void renderRootMap(
    QPainter &painter, const QRect &target, const RootReport &report, const QPalette &palette);

} // namespace polyroots::rootmap
