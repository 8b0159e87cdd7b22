// The root map window: the drawing area, and the actions that fit it and choose its scale.
#pragma once

#include "engine/rootreport.h"

#include <QMainWindow>

class QAction;
class RootMapWidget;

// A top-level window of its own, child of the main window, which hands it every new report.
class RootMapWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit RootMapWindow(QWidget *parent = nullptr);

    // Shows these roots, fitted and in the scale chosen for them by default.
    void setReport(const polyroots::RootReport &report);
    RootMapWidget *mapWidget() const { return map; }

signals:
    // A mark was clicked: the root's index in the report's list.
    void rootClicked(int listIndex);

private:
    void showScale();

    RootMapWidget *map;
    QAction *fitAction;
    QAction *linearAction;
    QAction *logarithmicAction;
};
