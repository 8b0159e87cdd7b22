// The plot window: the graph of the main window's polynomial over the range of its roots.
#pragma once

#include "plot/plotgeometry.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointF>

#include <vector>

class MainWindow;
class QLabel;
class QResizeEvent;
class QVBoxLayout;

// A top-level window of its own, child of the main window and deleted on close. It reads the main
// window's coefficient count, roots and solver once, in the constructor, and never again: a later
// change there leaves an open plot as it is.
class MyPlot : public QMainWindow
{
    Q_OBJECT
public:
    // Computes ranges, tick interval and samples and leaves the window hidden; the caller shows it.
    explicit MyPlot(MainWindow *parent);
    ~MyPlot() override;

    // The plotted figures (ranges, tick interval, axis side) and the curve's 81 pixel positions.
    const PlotGeometry &plotGeometry() const { return figures; }
    const std::vector<QPointF> &curve() const { return samples; }
    // Columns of the rings that mark the listed real roots on the x axis.
    const std::vector<double> &rootMarkers() const { return markerColumns; }

protected:
    // Redraws the same picture whatever the new size.
    void resizeEvent(QResizeEvent *event) override;

private:
    void computeRanges();
    void drawPlot();

    PlotGeometry figures; // xMin … yRange, tickInterval, axisSide
    const MainWindow *mainWindow; // not owned; the parent, read only during construction
    std::vector<QPointF> samples;
    std::vector<double> markerColumns;
    bool plottable = true; // false: the figures are not all finite and only the gray is drawn
    QPixmap pixmap;
    QVBoxLayout *layout;
    QWidget *plotContainer;
    QLabel *plotLabel;
    QLabel *tickLabel;
};
