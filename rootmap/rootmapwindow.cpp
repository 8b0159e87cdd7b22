// The root map window: the drawing area, and the actions that fit it and choose its scale.
#include "rootmap/rootmapwindow.h"

#include "rootmap/rootmapwidget.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QToolBar>

using polyroots::rootmap::RadialScale;

// Builds a window around one drawing widget and keeps two checkable scale actions in step with it.
// The actions ask the widget to change its scale; when the scale does change, the widget's
// scaleChanged signal leads back to showScale(), which reads the scale from the widget, so the
// window keeps no copy of it. Clicks on marks pass straight through, signal to signal.
RootMapWindow::RootMapWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("rootMapWindow"));
    setWindowTitle(tr("Root Map"));

    map = new RootMapWidget(this);
    auto *toolBar = new QToolBar(tr("Root Map"), this);
    toolBar->setObjectName(QStringLiteral("rootMapToolBar"));
    toolBar->setMovable(false);
    fitAction = new QAction(tr("&Fit"), this);
    fitAction->setObjectName(QStringLiteral("fitAction"));
    fitAction->setToolTip(tr("Show every root again"));
    fitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    auto *scales = new QActionGroup(this);
    // Having the group as parent puts the action in it; the group is exclusive by default, so
    // checking one scale unchecks the other.
    linearAction = new QAction(tr("&Linear"), scales);
    linearAction->setObjectName(QStringLiteral("linearScaleAction"));
    linearAction->setCheckable(true);
    linearAction->setToolTip(tr("Linear scale on both axes"));
    logarithmicAction = new QAction(tr("L&ogarithmic"), scales);
    logarithmicAction->setObjectName(QStringLiteral("logarithmicScaleAction"));
    logarithmicAction->setCheckable(true);
    logarithmicAction->setToolTip(
        tr("Logarithmic radial scale: log |z| outward, angle kept, for moduli spanning decades"));
    toolBar->addAction(fitAction);
    toolBar->addSeparator();
    toolBar->addAction(linearAction);
    toolBar->addAction(logarithmicAction);

    connect(fitAction, &QAction::triggered, map, &RootMapWidget::fit);
    // Bound to triggered, not toggled: setChecked() in showScale() emits no triggered, so the
    // round trip ends there.
    connect(
        linearAction, &QAction::triggered, this, [this] { map->setScale(RadialScale::linear); });
    connect(logarithmicAction, &QAction::triggered, this,
        [this] { map->setScale(RadialScale::logarithmic); });
    connect(map, &RootMapWidget::scaleChanged, this, &RootMapWindow::showScale);
    connect(map, &RootMapWidget::rootClicked, this, &RootMapWindow::rootClicked);

    addToolBar(Qt::TopToolBarArea, toolBar);
    setCentralWidget(map);
    // The widget chose its first scale in its own constructor, before the connections existed, so
    // the checks are set by hand once.
    showScale();
    resize(660, 600);
}

void RootMapWindow::setReport(const polyroots::RootReport &report)
{
    map->setReport(report);
    showScale();
}

void RootMapWindow::showScale()
{
    const bool linear = map->scale() == RadialScale::linear;
    linearAction->setChecked(linear);
    logarithmicAction->setChecked(!linear);
}
