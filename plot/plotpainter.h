// Painting a plot with QPainter: the picture of the plot window's pixmap, and the one door for
// drawing a plot anywhere else (an exported SVG, a test's image).
#pragma once

#include "plot/plotgeometry.h"

class QPainter;

namespace polyroots::plot {

// Draws the figures into the plotSize × plotSize square at the painter's origin, clipped to it
// (in an SVG, which holds no clip, the curve cut to it by its geometry): the gray
// background, the axes, the value text, the tick dots, the curve, the root rings and
// their counts, in this order, as shapes and text. Nothing but the gray when the figures are not
// plottable. The painter's state is left as it was; its font, at the call, is the one the texts
// take with their sizes set.
void renderPlot(QPainter &painter, const PlotFigures &figures);

} // namespace polyroots::plot
