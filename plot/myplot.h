// The plot window: the graph of the main window's polynomial over the range of its roots.
#pragma once

#include "plot/plotgeometry.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointF>
#include <QSize>

#include <vector>

class MainWindow;
class QLabel;
class QPainter;
class QResizeEvent;
class QVBoxLayout;

// A top-level window of its own, child of the main window and deleted on close. It reads the main
// window's coefficient count, solver and root report once, in the constructor, and never again: a
// later change there leaves an open plot as it is.
class MyPlot : public QMainWindow
{
    Q_OBJECT
public:
    // Computes every figure of the plot and leaves the window hidden; the caller shows it.
    explicit MyPlot(MainWindow *parent);
    ~MyPlot() override;

    // Everything the window draws, from plot::plotFigures().
    const polyroots::plot::PlotFigures &figures() const { return plotted; }
    // The plotted ranges, tick interval and axis side, and the curve's 81 pixel positions.
    const polyroots::plot::PlotGeometry &plotGeometry() const { return plotted.geometry; }
    const std::vector<QPointF> &curve() const { return samples; }
    // Columns of the rings that mark the listed real roots on the x axis.
    const std::vector<double> &rootMarkers() const { return plotted.rootMarkerColumns; }

    // The picture the shown window holds, as an export writes it: the central widget's size, and
    // its background, the plot at the pixmap's place and the tick interval's text, drawn as shapes
    // and text rather than as the pixmap's pixels.
    QSize pictureSize() const;
    void paintPicture(QPainter &painter) const;

protected:
    // Redraws the same picture whatever the new size.
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawPlot();

    polyroots::plot::PlotFigures plotted;
    std::vector<QPointF> samples; // plotted.samples, as the painter takes them
    QPixmap pixmap;
    QVBoxLayout *layout;
    QWidget *plotContainer;
    QLabel *plotLabel;
    QLabel *tickLabel;
};
