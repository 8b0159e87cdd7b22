// The root map's drawing area: the listed roots in the complex plane, with hover, click, wheel
// zoom and drag pan.
#pragma once

#include "engine/rootreport.h"
#include "rootmap/rootmapgeometry.h"

#include <QPoint>
#include <QWidget>

#include <vector>

class QMouseEvent;
class QPainter;
class QPaintEvent;
class QRect;
class QResizeEvent;
class QWheelEvent;

class RootMapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RootMapWidget(QWidget *parent = nullptr);

    // A new list of roots: fitted again, in the scale chosen for it by default.
    void setReport(const polyroots::RootReport &report);
    // Fitted again in the given scale.
    void setScale(polyroots::rootmap::RadialScale scale);
    polyroots::rootmap::RadialScale scale() const { return view.mapping.scale; }
    // Shows every root again, in the present scale.
    void fit();

    // The present view, as the data part of this widget shows it (the legend has the band
    // under it), and the roots it draws.
    const polyroots::rootmap::MapView &mapView() const { return view; }
    const std::vector<polyroots::rootmap::MapRoot> &mapRoots() const { return roots; }
    // Rings the mark of report entry listIndex, as a click on it would, without a signal; none for
    // an index it does not show.
    void selectRoot(int listIndex);
    // The report entry whose mark is selected, or −1.
    int selectedRoot() const
    {
        return selected >= 0 ? roots[static_cast<std::size_t>(selected)].listIndex : -1;
    }
    // Draws the present view into `target` of any painter, at the target's size.
    void drawMap(QPainter &painter, const QRect &target) const;
    // The tooltip of the root at this index of mapRoots().
    QString rootToolTip(int index) const;

    QSize sizeHint() const override;

signals:
    // A mark was clicked: the root's index in the report's list.
    void rootClicked(int listIndex);
    // The scale changed: by a new report or by setScale().
    void scaleChanged(polyroots::rootmap::RadialScale scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void refit(polyroots::rootmap::RadialScale scale);
    // The size of the part the data is drawn in, at the top left, the legend under it.
    QSize dataSize() const;
    void hover(const QPoint &position);

    std::vector<polyroots::rootmap::MapRoot> roots;
    polyroots::rootmap::MapView view;
    // Whether the user zoomed or panned since the last fit; a resize refits otherwise.
    bool moved = false;
    int hovered = -1;
    int selected = -1;
    bool pressed = false;
    bool dragging = false;
    QPoint pressPosition;
    QPoint lastPosition;
};
