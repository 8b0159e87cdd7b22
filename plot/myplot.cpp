// The plot window: the graph of the main window's polynomial over the range of its roots.
#include "plot/myplot.h"

#include "app/mainwindow.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QString>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Whether a truncated pixel position lies near enough to the pixmap to be drawn. Anything further
// out would show nothing, and far out it would not fit an int: such positions are skipped.
bool nearPixmap(double position)
{
    return position >= -plotSize && position <= 2 * plotSize;
}

// A ring around the tick dot's place rather than a disc, so that a dot under it stays visible, in
// a colour of its own against the white axis and dots, the gray and the blue curve.
const QColor rootMarkerColor(Qt::red);
constexpr double rootMarkerRadius = 6;
constexpr int rootMarkerPenWidth = 2;

} // namespace

MyPlot::MyPlot(MainWindow *parent)
    : QMainWindow(parent)
    , mainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);

    plotContainer = new QWidget(this);
    plotContainer->setObjectName(QStringLiteral("plotContainer"));
    layout = new QVBoxLayout(plotContainer);
    plotLabel = new QLabel(this);
    plotLabel->setObjectName(QStringLiteral("plotLabel"));
    tickLabel = new QLabel(QStringLiteral("Initializing..."), this);
    tickLabel->setObjectName(QStringLiteral("tickLabel"));
    tickLabel->setTextFormat(Qt::PlainText);
    pixmap = QPixmap(plotSize, plotSize);

    // Nearly all spare height goes to the plot label.
    layout->addWidget(plotLabel, 132);
    layout->addWidget(tickLabel, 1);
    tickLabel->setMargin(5);
    setCentralWidget(plotContainer);
    setWindowTitle(QStringLiteral("Plot Of Polynomial"));

    computeRanges();

    figures.tickInterval = tickIntervalFor(figures.xRange);
    tickLabel->setText(
        QStringLiteral("X-Tick-Interval: ") + QString::number(figures.tickInterval, 'g', 2));

    samples.assign(sampleCount, QPointF());
    resize(420, 420);

    // The solver is read here for the last time: the main window may replace it at any moment.
    PlotPoint points[sampleCount];
    for (int i = 0; i < sampleCount; ++i) {
        points[i] = samplePoint(figures, *mainWindow->solver, i);
        samples[i] = QPointF(points[i].x, points[i].y);
    }
    plottable = isPlottable(figures, points);
    markerColumns = rootMarkerColumns(figures, mainWindow->report);
    if (!plottable)
        tickLabel->setText(
            QStringLiteral("Cannot be plotted: range or values beyond double precision"));
}

MyPlot::~MyPlot() = default;

void MyPlot::computeRanges()
{
    std::vector<polyroots::Complex> roots = rangeRoots(mainWindow->report);
    const int count = static_cast<int>(roots.size());
    roots.push_back(
        {0.0, 0.0}); // entry 0 is read even when there is none, 0 as in the main window's array
    ::computeRanges(
        figures, *mainWindow->solver, mainWindow->coefficientCount, count, roots.data());
}

void MyPlot::resizeEvent(QResizeEvent *event)
{
    drawPlot();
    plotLabel->setPixmap(pixmap);
    plotLabel->setAlignment(Qt::AlignCenter);
    QWidget::resizeEvent(event);
}

void MyPlot::drawPlot()
{
    pixmap.fill(Qt::gray);
    if (!plottable)
        return;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const TickLayout ticks = tickLayout(figures);
    const QPen axisPen(QBrush(Qt::white), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(axisPen);
    // Off the pixmap whenever the range lies on one side of 0.
    if (nearPixmap(ticks.yAxisColumn)) {
        const int column = static_cast<int>(ticks.yAxisColumn);
        painter.drawLine(column, 0, column, plotSize);
    }
    const bool rowDrawn = nearPixmap(ticks.xAxisRow);
    const int row = rowDrawn ? static_cast<int>(ticks.xAxisRow) : 0;
    if (rowDrawn)
        painter.drawLine(0, row, plotSize, row);

    const QPen dotPen(QBrush(Qt::white), 6, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter.setPen(dotPen);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);

    // The value stands on the x axis and starts 12 pixels left of its dot, which covers it partly.
    if (ticks.hasValue && nearPixmap(ticks.valueColumn) && nearPixmap(ticks.xAxisRowValue)) {
        painter.drawText(QPointF(ticks.valueColumn - 12, ticks.xAxisRowValue),
            QString::number(ticks.value, 'g', 3));
    }
    if (ticks.hasDots && rowDrawn) {
        for (std::int64_t i = ticks.firstIndex; i <= ticks.lastIndex; ++i) {
            const double column = dotColumn(figures, i);
            if (nearPixmap(column))
                painter.drawPoint(static_cast<int>(column), row);
        }
    }

    const QPen curvePen(QBrush(Qt::blue), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(curvePen);
    painter.drawPolyline(samples.data(), static_cast<int>(samples.size()));

    // Over the curve, so that a steep curve does not hide where it crosses the axis.
    if (rowDrawn) {
        painter.setPen(QPen(QBrush(rootMarkerColor), rootMarkerPenWidth));
        painter.setBrush(Qt::NoBrush);
        for (const double column : markerColumns) {
            if (nearPixmap(column))
                painter.drawEllipse(QPointF(column, row), rootMarkerRadius, rootMarkerRadius);
        }
    }
    painter.end();
}
