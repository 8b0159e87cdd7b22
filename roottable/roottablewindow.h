// The root table window: one row per distinct root of the main window's report, with a filter
// for real and non-real roots, sorting by any column and copying rows as tab-separated text.
#pragma once

#include "engine/rootreport.h"

#include <QMainWindow>

class QComboBox;
class QTableView;
class RootTableModel;

// A top-level window of its own, child of the main window, which hands it every new report.
class RootTableWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit RootTableWindow(QWidget *parent = nullptr);

    // Shows these roots in the present filter and sort; the selection is cleared.
    void setReport(const polyroots::RootReport &report);
    // Selects the row that holds report entry listIndex, when it is shown, without a signal.
    void selectEntry(int listIndex);
    // The selected rows, or with none selected nothing, as the clipboard gets them.
    QString selectedText() const;

    RootTableModel *tableModel() const { return model; }
    QTableView *tableView() const { return view; }

signals:
    // The user chose a row: its first entry's index in the report's list.
    void rootSelected(int listIndex);

private:
    void copySelection();
    void currentRowChanged(int row);

    RootTableModel *model;
    QTableView *view;
    QComboBox *filterBox;
    bool selecting = false; // while selectEntry() moves the selection
};
