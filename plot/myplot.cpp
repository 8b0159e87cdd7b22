// The plot window: the graph of the main window's polynomial over the range of its roots.
#include "plot/myplot.h"

#include "app/mainwindow.h"
#include "plot/plotpainter.h"

#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QString>
#include <QStyle>
#include <QVBoxLayout>

using namespace polyroots::plot;

MyPlot::MyPlot(MainWindow *parent)
    : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);

    plotContainer = new QWidget(this);
    plotContainer->setObjectName(QStringLiteral("plotContainer"));
    layout = new QVBoxLayout(plotContainer);
    plotLabel = new QLabel(this);
    plotLabel->setObjectName(QStringLiteral("plotLabel"));
    tickLabel = new QLabel(tr("Initializing..."), this);
    tickLabel->setObjectName(QStringLiteral("tickLabel"));
    tickLabel->setTextFormat(Qt::PlainText);
    pixmap = QPixmap(plotSize, plotSize);

    // Nearly all spare height goes to the plot label.
    layout->addWidget(plotLabel, 132);
    layout->addWidget(tickLabel, 1);
    tickLabel->setMargin(5);
    setCentralWidget(plotContainer);
    setWindowTitle(tr("Plot Of Polynomial"));

    // The main window's solver and report are read here for the last time: it may replace them
    // at any moment.
    plotted = plotFigures(*parent->solver, parent->coefficientCount, parent->report);
    for (const PlotPoint &point : plotted.samples)
        samples.emplace_back(point.x, point.y);
    tickLabel->setText(plotted.plottable
            ? tr("X-Tick-Interval: ") + QString::number(plotted.geometry.tickInterval, 'g', 2)
            : tr("Cannot be plotted: range or values beyond double precision"));
    resize(420, 420);
}

MyPlot::~MyPlot() = default;

void MyPlot::resizeEvent(QResizeEvent *event)
{
    drawPlot();
    plotLabel->setPixmap(pixmap);
    plotLabel->setAlignment(Qt::AlignCenter);
    QWidget::resizeEvent(event);
}

void MyPlot::drawPlot()
{
    QPainter painter(&pixmap);
    renderPlot(painter, plotted);
}

QSize MyPlot::pictureSize() const
{
    return plotContainer->size();
}

void MyPlot::paintPicture(QPainter &painter) const
{
    const QRect whole(QPoint(0, 0), plotContainer->size());
    // Where the label shows the pixmap: centred in its contents, as QLabel places it.
    const int margin = plotLabel->margin();
    const QRect contents = plotLabel->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::LayoutDirection direction = plotLabel->layoutDirection();
    const QRect square
        = QStyle::alignedRect(direction, QStyle::visualAlignment(direction, plotLabel->alignment()),
            QSize(plotSize, plotSize), contents)
              .translated(plotLabel->mapTo(plotContainer, QPoint(0, 0)));

    painter.save();
    const QBrush background = plotContainer->palette().window();
    painter.fillRect(whole, background);
    painter.translate(square.topLeft());
    renderPlot(painter, plotted);
    painter.restore();
    // Covers what lies outside the square on a device that ignores the plot's clip, as
    // QSvgGenerator does: the curve's far ends.
    painter.fillRect(QRect(whole.topLeft(), QPoint(whole.right(), square.top() - 1)), background);
    painter.fillRect(
        QRect(QPoint(whole.left(), square.bottom() + 1), whole.bottomRight()), background);
    painter.fillRect(
        QRect(QPoint(whole.left(), square.top()), square.bottomLeft() - QPoint(1, 0)), background);
    painter.fillRect(
        QRect(square.topRight() + QPoint(1, 0), QPoint(whole.right(), square.bottom())),
        background);
    tickLabel->render(
        &painter, tickLabel->mapTo(plotContainer, QPoint(0, 0)), QRegion(), QWidget::DrawChildren);
}
