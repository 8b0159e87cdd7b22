// The root table's model: the rows of tableRows() for one report, filtered and sorted, with the
// texts of every cell.
#pragma once

#include "engine/rootreport.h"
#include "roottable/roottablerows.h"

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>

#include <vector>

class RootTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RootTableModel(QObject *parent = nullptr);

    // New rows, in the present filter and sort.
    void setReport(const polyroots::RootReport &report);
    void setFilter(polyroots::roottable::RootFilter filter);
    polyroots::roottable::RootFilter filter() const { return shownFilter; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The shown row at this position.
    const polyroots::roottable::TableRow &rowAt(int row) const;
    // The shown position of the row holding report entry listIndex; −1 when it is filtered out.
    int rowOfEntry(int listIndex) const;
    // The text of a cell as shown.
    QString cellText(int row, polyroots::roottable::Column column) const;
    // The header and the given shown rows, tab-separated, a line each.
    QString tabSeparatedText(const std::vector<int> &shownRows) const;

private:
    void order();

    std::vector<polyroots::roottable::TableRow> rows;
    std::vector<int> shown; // indices into rows
    polyroots::roottable::RootFilter shownFilter = polyroots::roottable::RootFilter::all;
    polyroots::roottable::Column sortColumn
        = polyroots::roottable::Column::count; // the list's order
    bool ascending = true;
};
