// Painting the graph with QPainter: the picture the graph window shows, and the one door for
// drawing it anywhere else (an exported file, a printed page, a test's image).
#pragma once

#include "engine/rootreport.h"
#include "graph/graphgeometry.h"

#include <QPalette>
#include <QRect>

#include <vector>

class QPainter;

namespace polyroots::graph {

// A real root's mark on the x axis: one row of the root table.
struct RootMark
{
    double x;
    bool confirmed;
    int multiplicity; // 0 for a value that is not a root
    int entry; // its first entry in the report's list
};

// The real rows of the report's root table, in list order.
std::vector<RootMark> rootMarks(const RootReport &report);

// Pixels around the plot area for the tick labels and the scale's caption.
inline constexpr int leftMargin = 78;
inline constexpr int rightMargin = 16;
inline constexpr int topMargin = 26;
inline constexpr int bottomMargin = 34;

// The plot area of a picture drawn into `target`.
QRect plotArea(const QRect &target);

// Everything one picture shows. The view is taken at the plot area's size.
struct GraphPicture
{
    GraphView view;
    std::vector<double> coefficients;
    std::vector<RootMark> marks;
    int highlighted = -1; // an index into marks, ringed
};

// Draws the picture into `target`: grid, axes, tick labels, the curve, the root marks and the
// caption that names the y scale.
void paintGraph(
    QPainter &painter, const QRect &target, const GraphPicture &picture, const QPalette &palette);

// The caption: "y: linear" or "y: symmetric log, linear within ±1e-5".
QString scaleCaption(const YMapping &mapping);

} // namespace polyroots::graph
