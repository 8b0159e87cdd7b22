// The graph's drawing area: the curve with wheel zoom about the cursor, drag pan, a rubber band
// zoom to a box (right button, or Shift with the left), and the root marks' tooltips.
#pragma once

#include "engine/rootreport.h"
#include "graph/graphgeometry.h"
#include "graph/graphpainter.h"

#include <QPoint>
#include <QWidget>

#include <optional>
#include <vector>

class QRubberBand;

class GraphWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GraphWidget(QWidget *parent = nullptr);

    // A new polynomial (the solved one, highest power first) and its report: fitted again, in the
    // scale chosen for it by default.
    void setPolynomial(
        const std::vector<double> &coefficients, const polyroots::RootReport &report);
    // Fitted again in the given scale.
    void setScale(polyroots::graph::YScale scale);
    polyroots::graph::YScale scale() const { return picture.view.mapping.scale; }
    // Shows every real root again, in the present scale.
    void fit();

    // The present view, at the plot area's size, and everything drawn.
    const polyroots::graph::GraphPicture &graphPicture() const { return picture; }
    // The plot area within this widget.
    QRect area() const;
    // The pixel of the widget where a point of the plane is drawn.
    QPointF pixelOf(double x, double y) const;
    // The tooltip of the mark at this index of graphPicture().marks.
    QString markToolTip(int index) const;
    // The mark nearest to a pixel within a few pixels, or −1.
    int markAt(const QPoint &position) const;

    QSize sizeHint() const override;

signals:
    // The cursor is over the plot area at this x; left: it is not.
    void cursorMoved(double x);
    void cursorLeft();
    void scaleChanged(polyroots::graph::YScale scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void refit(std::optional<polyroots::graph::YScale> scale);
    void setView(const polyroots::graph::GraphView &view);

    polyroots::graph::GraphPicture picture;
    polyroots::RootReport report;
    enum class Drag { none, pan, box } drag = Drag::none;
    bool moved = false; // zoomed or panned since the last fit; a resize refits otherwise
    QPoint pressPosition;
    QPoint lastPosition;
    QRubberBand *band = nullptr;
};
