// The root table's model.
#include "roottable/roottablemodel.h"

#include "app/resulttext.h"

#include <QStringList>

#include <algorithm>
#include <limits>

using polyroots::Complex;
using polyroots::roottable::Column;
using polyroots::roottable::RootFilter;
using polyroots::roottable::RowStage;
using polyroots::roottable::TableRow;

// Serves a report's roots to Qt's item views as cells of text. The rows made from the report stay
// in the report's order, and a second list of indices says which are shown and in what order; a
// new report, filter or sort rebuilds that list through order(). Row numbers passed in by callers
// are positions in the index list, and rowAt() leads from them to the row itself. Display and
// tab-separated export share cellText(), so both give the same text.
RootTableModel::RootTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

// Both lists must be replaced inside one reset: the old indices in shown may point past the end of
// the new rows.
void RootTableModel::setReport(const polyroots::RootReport &report)
{
    beginResetModel();
    rows = polyroots::roottable::tableRows(report);
    order();
    endResetModel();
}

// A filter can change the number of rows, so this is a full reset, where sort() only announces a
// new layout.
void RootTableModel::setFilter(RootFilter filter)
{
    beginResetModel();
    shownFilter = filter;
    order();
    endResetModel();
}

void RootTableModel::order()
{
    // Until a column is sorted, sortColumn is Column::count, whose keys are all empty, so the rows
    // stay in the report's order.
    shown = polyroots::roottable::sortedRows(rows, shownFilter, sortColumn, ascending);
}

int RootTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows below its cells, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(shown.size());
}

int RootTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Column::count);
}

// The position must be from 0 to rowCount() − 1. The reference points into rows and lasts until
// the next setReport().
const TableRow &RootTableModel::rowAt(int row) const
{
    return rows[static_cast<std::size_t>(shown[static_cast<std::size_t>(row)])];
}

// One row can stand for several report entries, so each shown row's entries are searched, not just
// the first.
int RootTableModel::rowOfEntry(int listIndex) const
{
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TableRow &row = rows[static_cast<std::size_t>(shown[i])];
        if (std::find(row.entries.begin(), row.entries.end(), listIndex) != row.entries.end())
            return static_cast<int>(i);
    }
    return -1;
}

QString RootTableModel::cellText(int row, Column column) const
{
    const TableRow &r = rowAt(row);
    const auto text = [](const std::string &s) { return QString::fromStdString(s); };
    switch (column) {
    case Column::value:
        return text(polyroots::roottable::complexText(r.value));
    case Column::nearest: {
        // Merged entries may have different nearest doubles; the cell lists each of them, while
        // sorting goes by the first entry's alone.
        QStringList values;
        for (const Complex &z : r.nearestValues)
            values << text(polyroots::roottable::complexText(z));
        return values.join(QStringLiteral("; "));
    }
    case Column::modulus:
        return text(polyroots::roottable::derivedText(r.modulus));
    case Column::argument:
        return text(polyroots::roottable::derivedText(r.argumentDegrees));
    case Column::multiplicity:
        // Multiplicity 0 marks a row that is not a root, and its cell stays blank.
        return r.multiplicity > 0 ? QString::number(r.multiplicity) : QString();
    case Column::radius:
        return polyroots::resulttext::radiusText(r.radius);
    case Column::stage:
        switch (r.stage) {
        case RowStage::search:
            return tr("search");
        case RowStage::completion:
            return tr("completion");
        case RowStage::notARoot:
            return tr("not a root");
        }
        break;
    case Column::confirmed:
        return r.confirmed ? tr("yes") : tr("no");
    case Column::count:
        break;
    }
    return QString();
}

QVariant RootTableModel::data(const QModelIndex &index, int role) const
{
    // Keeps rowAt() and the cast to Column below within range.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const auto column = static_cast<Column>(index.column());
    if (role == Qt::DisplayRole)
        return cellText(index.row(), column);
    if (role == Qt::TextAlignmentRole) {
        const bool number = column != Column::stage && column != Column::confirmed;
        return static_cast<int>((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role == Qt::ToolTipRole && column == Column::radius) {
        const TableRow &r = rowAt(index.row());
        // Written as a negation so that a NaN radius, like an infinite one, counts as nothing
        // proven.
        if (!(r.radius < std::numeric_limits<double>::infinity()))
            return tr("Nothing is proven about this value");
        if (r.stage == RowStage::notARoot)
            return tr("Not a root: the nearest root may be %1 away")
                .arg(polyroots::resulttext::radiusText(r.radius));
        return tr("Exactly %1 within %2 of the value, proven")
            .arg(r.multiplicity == 1 ? tr("1 root") : tr("%1 roots").arg(r.multiplicity))
            .arg(QString::fromStdString(polyroots::roottable::exactText(r.radius)));
    }
    return QVariant();
}

QVariant RootTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header is left to the base class, which numbers the rows from 1.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (static_cast<Column>(section)) {
    case Column::value:
        return tr("value");
    case Column::nearest:
        return tr("nearest value");
    case Column::modulus:
        return tr("|z|");
    case Column::argument:
        return tr("argument (\u00b0)");
    case Column::multiplicity:
        return tr("multiplicity");
    case Column::radius:
        return tr("radius");
    case Column::stage:
        return tr("stage");
    case Column::confirmed:
        return tr("confirmed");
    case Column::count:
        break;
    }
    return QVariant();
}

void RootTableModel::sort(int column, Qt::SortOrder sortOrder)
{
    // A column outside the table, such as −1, leaves the present order alone.
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged();
    // Column and direction are kept, so a later report or filter comes up in the same order.
    sortColumn = static_cast<Column>(column);
    ascending = sortOrder == Qt::AscendingOrder;
    order();
    emit layoutChanged();
}

// Lines follow the order of shownRows, whose entries must be valid positions for rowAt().
QString RootTableModel::tabSeparatedText(const std::vector<int> &shownRows) const
{
    std::vector<std::string> header;
    for (int c = 0; c < columnCount(); ++c)
        header.push_back(headerData(c, Qt::Horizontal).toString().toStdString());
    std::vector<std::vector<std::string>> lines;
    for (const int row : shownRows) {
        std::vector<std::string> cells;
        for (int c = 0; c < columnCount(); ++c)
            cells.push_back(cellText(row, static_cast<Column>(c)).toStdString());
        lines.push_back(std::move(cells));
    }
    return QString::fromStdString(polyroots::roottable::tabSeparated(header, lines));
}
