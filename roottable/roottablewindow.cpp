// The root table window.
#include "roottable/roottablewindow.h"

#include "roottable/roottablemodel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

using polyroots::roottable::RootFilter;

// The view, the filter and the copy action work on one model, which this window owns. Actions flow
// from widget to model; a row chosen in the view leaves as rootSelected().
RootTableWindow::RootTableWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("rootTableWindow"));
    setWindowTitle(tr("Root Table"));

    model = new RootTableModel(this);
    view = new QTableView(this);
    view->setObjectName(QStringLiteral("rootTableView"));
    view->setModel(model);
    view->setAccessibleName(tr("Roots, one row per distinct root"));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No sort indicator until the user picks a column: the rows start in the list's order.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's present indicator. With the indicator still
    // at its default, the rows would start sorted by a column.
    view->setSortingEnabled(true);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->setWordWrap(false);
    view->setAlternatingRowColors(true);

    auto *toolBar = new QToolBar(tr("Root Table"), this);
    toolBar->setObjectName(QStringLiteral("rootTableToolBar"));
    toolBar->setMovable(false);
    auto *filterLabel = new QLabel(tr("Show: "), toolBar);
    filterBox = new QComboBox(toolBar);
    filterBox->setObjectName(QStringLiteral("rootFilterBox"));
    filterBox->setAccessibleName(tr("Roots shown"));
    filterBox->addItem(tr("All roots"), static_cast<int>(RootFilter::all));
    filterBox->addItem(tr("Real roots only"), static_cast<int>(RootFilter::realOnly));
    filterBox->addItem(tr("Non-real roots only"), static_cast<int>(RootFilter::nonRealOnly));
    filterLabel->setBuddy(filterBox);
    toolBar->addWidget(filterLabel);
    toolBar->addWidget(filterBox);
    addToolBar(Qt::TopToolBarArea, toolBar);
    // Connected after the items are added, since the first addItem() makes entry 0 current and
    // would already call the model. The filter comes from the item's data, so the entries can be
    // reordered freely.
    connect(filterBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        model->setFilter(static_cast<RootFilter>(filterBox->itemData(i).toInt()));
    });

    auto *copyAction = new QAction(tr("&Copy Rows"), this);
    copyAction->setObjectName(QStringLiteral("copyRowsAction"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WindowShortcut);
    addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, &RootTableWindow::copySelection);
    // The selection model exists only once setModel() has run, and a later setModel() would bring
    // a new one without this connection.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &current) { currentRowChanged(current.row()); });

    // A label rather than a status message, which a hovered entry's empty status tip would wipe.
    auto *note = new QLabel(tr("Every radius is proven: within it of the value lie exactly as "
                               "many roots as the multiplicity says."),
        statusBar());
    statusBar()->addWidget(note, 1);
    setCentralWidget(view);
    // Wide enough for every column of a complex root with 17 digits in each part.
    resize(1280, 420);
}

void RootTableWindow::setReport(const polyroots::RootReport &report)
{
    model->setReport(report);
    // The widths are taken from the cells, so the model must hold the new report first.
    view->resizeColumnsToContents();
}

void RootTableWindow::selectEntry(int listIndex)
{
    const int row = model->rowOfEntry(listIndex);
    // setCurrentIndex() calls currentRowChanged() before it returns, so a flag set around it is
    // enough to keep rootSelected() from being emitted.
    selecting = true;
    if (row < 0) {
        view->clearSelection();
    } else {
        // The index names only column 0; the Rows flag widens the selection to the whole row.
        view->selectionModel()->setCurrentIndex(
            model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(model->index(row, 0));
    }
    selecting = false;
}

QString RootTableWindow::selectedText() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty())
        return QString();
    // selectedRows() gives no promise of table order. Rows picked as 4, then 1, are copied as 1,
    // 4, the order on screen.
    std::sort(rows.begin(), rows.end());
    return model->tabSeparatedText(rows);
}

void RootTableWindow::copySelection()
{
    const QString text = selectedText();
    // With nothing selected, the clipboard keeps what it holds.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void RootTableWindow::currentRowChanged(int row)
{
    // The row is -1 when the current index becomes invalid, which rowAt() must not be given.
    if (selecting || row < 0 || row >= model->rowCount())
        return;
    // A row that merges list entries 2 and 3 reports 2.
    emit rootSelected(model->rowAt(row).entries.front());
}
