// The root table window as a user gets it from the main window: Ctrl+T, one row per distinct root,
// Ctrl+A and Ctrl+C copying the whole table with its header, the filter, sorting by a header
// click, following each new polynomial and option, and a chosen row selecting its root in the list
// and on the root map.
#include "app/mainwindow.h"
#include "rootmap/rootmapwidget.h"
#include "rootmap/rootmapwindow.h"
#include "roottable/roottablemodel.h"
#include "roottable/roottablewindow.h"
#include "tests/support/windowpolynomial.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QtTest>

#include <vector>

using polyroots::roottable::Column;
using polyroots::testing::definePolynomial;

namespace {

// Goes through the action by its object name, not the shortcut, so the main window need not be
// shown first. Returns nullptr when the action or the window is missing, or when the window is not
// exposed before the wait times out. QVERIFY returns from the function without a value, so it
// cannot be used here; each caller checks the pointer itself.
RootTableWindow *openTable(MainWindow &window)
{
    auto *action = window.findChild<QAction *>(QStringLiteral("rootTableAction"));
    if (!action)
        return nullptr;
    action->trigger();
    auto *table = window.findChild<RootTableWindow *>(QStringLiteral("rootTableWindow"));
    if (table && QTest::qWaitForWindowExposed(table))
        return table;
    return nullptr;
}

// Empty parts are kept, so an empty cell still counts and the later ones keep their column index.
QStringList cellsOf(const QString &line)
{
    return line.split(QLatin1Char('\t'));
}

} // namespace

// Qt Test runs each private slot as a test of its own, in the order declared. Each slot builds its
// own MainWindow, so no polynomial, filter or sort order passes from one to the next.
class RootTableWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void ctrlTOpensItAndCtrlACtrlCCopiesTheWholeTable();
    void mergesAMultipleRootIntoOneRow();
    void filtersAndSorts();
    void followsThePolynomialAndItsOptions();
    void aChosenRowSelectsTheRootInTheListAndOnTheMap();
};

void RootTableWindowTest::ctrlTOpensItAndCtrlACtrlCCopiesTheWholeTable()
{
    MainWindow window;
    // The shortcut is sent as a real key press below, so the window has to be on screen first.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    definePolynomial(window, {1, -2, -5, 6});
    auto *action = window.findChild<QAction *>(QStringLiteral("rootTableAction"));
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    // A QPointer turns null when its object is destroyed, which lets the end of the test see that
    // closing the window deleted it.
    QPointer<RootTableWindow> table
        = window.findChild<RootTableWindow *>(QStringLiteral("rootTableWindow"));
    QVERIFY(table);
    QVERIFY(QTest::qWaitForWindowExposed(table));
    QCOMPARE(table->windowTitle(), QStringLiteral("Root Table"));
    auto *view = table->findChild<QTableView *>(QStringLiteral("rootTableView"));
    QVERIFY(view);
    QCOMPARE(view->model()->rowCount(), 3);

    // With the clipboard emptied first, the text read back can only come from this copy.
    QGuiApplication::clipboard()->clear();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The text ends with a newline; skipping empty parts drops the piece after it, leaving the
    // header and three rows.
    const QStringList lines
        = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0],
        QStringLiteral("value\tnearest value\t|z|\targument (\u00b0)\tmultiplicity\tradius\tstage\t"
                       "confirmed"));
    // In the list's order, each root exact with its modulus and argument.
    QStringList values;
    for (int i = 1; i < 4; ++i) {
        const QStringList cells = cellsOf(lines[i]);
        QCOMPARE(cells.size(), 8);
        values << cells[0];
        // The roots are real, so the modulus is the value's text without its sign, and the
        // argument is 180 for a negative root and 0 for a positive one: -2 gives "2" and "180".
        QCOMPARE(cells[2], cells[0].startsWith(QLatin1Char('-')) ? cells[0].mid(1) : cells[0]);
        QCOMPARE(cells[3],
            cells[0].startsWith(QLatin1Char('-')) ? QStringLiteral("180") : QStringLiteral("0"));
        QCOMPARE(cells[4], QStringLiteral("1"));
        QCOMPARE(cells[6], QStringLiteral("search"));
        QCOMPARE(cells[7], QStringLiteral("yes"));
    }
    // Sorting the texts frees the check from the order in which the roots were found; "-" sorts
    // before the digits.
    values.sort();
    QCOMPARE(
        values, (QStringList {QStringLiteral("-2"), QStringLiteral("1"), QStringLiteral("3")}));

    // Ctrl+C copies the selected rows alone.
    view->clearSelection();
    view->selectRow(1);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QStringList one
        = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(one.size(), 2);
    QCOMPARE(one[1], lines[2]);

    // One window: the action raises the one open.
    action->trigger();
    QCOMPARE(window.findChildren<RootTableWindow *>().size(), 1);
    table->close();
    // The deletion may wait for the event loop, so the check is retried while events run. After
    // it, the action has to make a new window.
    QTRY_VERIFY(table.isNull());
    QVERIFY(openTable(window));
}

void RootTableWindowTest::mergesAMultipleRootIntoOneRow()
{
    MainWindow window;
    // (x − 1)³(x + 2) = x⁴ − x³ − 3x² + 5x − 2.
    definePolynomial(window, {1, -1, -3, 5, -2});
    RootTableWindow *table = openTable(window);
    QVERIFY(table);
    RootTableModel *model = table->tableModel();
    QCOMPARE(model->rowCount(), 2);
    // The report still lists four entries; only the table merges them, into two rows.
    QCOMPARE(window.report.roots.size(), std::size_t(4));
    std::vector<std::pair<QString, QString>> rows;
    for (int r = 0; r < 2; ++r)
        rows.push_back(
            {model->cellText(r, Column::value), model->cellText(r, Column::multiplicity)});
    // Pairs sort by the value's text first, so "-2" comes before "1" whatever the row order.
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows[0].first, QStringLiteral("-2"));
    QCOMPARE(rows[0].second, QStringLiteral("1"));
    QCOMPARE(rows[1].first, QStringLiteral("1"));
    QCOMPARE(rows[1].second, QStringLiteral("3"));

    // 0.01x²² − 10¹⁰x²⁰: the twenty zeros in one row.
    std::vector<double> wide(23, 0.0);
    wide[0] = 0.01;
    wide[2] = -1e10;
    definePolynomial(window, wide);
    QCOMPARE(model->rowCount(), 3);
    // The model fetched before the second polynomial is still the one in use. Row order is not
    // assumed: the row is looked up through the report's entry 0, one of the zeros. The other two
    // rows are the roots 1e6 and -1e6, so 20 + 1 + 1 gives the degree, 22.
    QCOMPARE(model->cellText(model->rowOfEntry(0), Column::multiplicity), QStringLiteral("20"));
}

void RootTableWindowTest::filtersAndSorts()
{
    MainWindow window;
    std::vector<double> unity(22, 0.0);
    // Coefficients run from the highest power down: index 0 belongs to x²¹ and index 21 is the
    // constant.
    unity[0] = 1;
    unity[21] = -1;
    definePolynomial(window, unity);
    RootTableWindow *table = openTable(window);
    QVERIFY(table);
    auto *filter = table->findChild<QComboBox *>(QStringLiteral("rootFilterBox"));
    QVERIFY(filter);
    QTableView *view = table->tableView();
    QCOMPARE(view->model()->rowCount(), 21);
    // The box's index 1 keeps real roots, 2 the non-real ones and 0 all: 1 + 20 = 21.
    filter->setCurrentIndex(1);
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(table->tableModel()->cellText(0, Column::value), QStringLiteral("1"));
    filter->setCurrentIndex(2);
    QCOMPARE(view->model()->rowCount(), 20);
    filter->setCurrentIndex(0);

    // A click on the argument's header sorts by it, ascending, then descending.
    const int argument = static_cast<int>(Column::argument);
    QHeaderView *header = view->horizontalHeader();
    // Clicks the middle of the section, in viewport coordinates, because a press near its edge
    // could take hold of the resize handle.
    const auto clickHeader = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(argument) + header->sectionSize(argument) / 2,
                header->height() / 2));
    };
    clickHeader();
    std::vector<double> angles;
    for (int r = 0; r < 21; ++r)
        angles.push_back(table->tableModel()->rowAt(r).argumentDegrees);
    // Either direction is accepted for the first click, and the second has to reverse it. The 21
    // arguments lie about 17.14 degrees apart, so the first and last differ and tell the
    // direction.
    QVERIFY(std::is_sorted(angles.begin(), angles.end())
        || std::is_sorted(angles.rbegin(), angles.rend()));
    const bool ascending = angles.front() < angles.back();
    clickHeader();
    QCOMPARE(
        table->tableModel()->rowAt(0).argumentDegrees, ascending ? angles.back() : angles.front());
}

void RootTableWindowTest::followsThePolynomialAndItsOptions()
{
    MainWindow window;
    // The table is opened before the new polynomial is defined, so the counts below depend on its
    // following the change.
    RootTableWindow *table = openTable(window);
    QVERIFY(table);
    // x² − 1 at start.
    QCOMPARE(table->tableModel()->rowCount(), 2);
    std::vector<double> falseRoots(13, 0.0);
    falseRoots[0] = 1;
    falseRoots[2] = 60000;
    falseRoots[12] = -1e9;
    definePolynomial(window, falseRoots);
    int notRoots = 0;
    for (int r = 0; r < table->tableModel()->rowCount(); ++r)
        notRoots += table->tableModel()->cellText(r, Column::stage) == QStringLiteral("not a root");
    QCOMPARE(notRoots, 10);
    // Ten false values and one row for each of the twelve roots.
    QCOMPARE(table->tableModel()->rowCount(), 22);
    window.findChild<QCheckBox *>(QStringLiteral("polishBox"))->setChecked(false);
    int entries = 0;
    for (int r = 0; r < table->tableModel()->rowCount(); ++r)
        entries += static_cast<int>(table->tableModel()->rowAt(r).entries.size());
    // Rows may merge entries, so the entries are summed instead of the rows; the sum must match
    // the report as it stands after the option changed.
    QCOMPARE(entries, static_cast<int>(window.report.roots.size()));
}

void RootTableWindowTest::aChosenRowSelectsTheRootInTheListAndOnTheMap()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    definePolynomial(window, {1, -2, -5, 6});
    window.findChild<QAction *>(QStringLiteral("rootMapAction"))->trigger();
    auto *map = window.findChild<RootMapWindow *>();
    QVERIFY(map);
    RootTableWindow *table = openTable(window);
    QVERIFY(table);
    auto *list = window.findChild<QLabel *>(QStringLiteral("solutionsLabel"));
    QVERIFY(list);
    for (int r = 0; r < 3; ++r) {
        table->tableView()->selectRow(r);
        // The three roots are simple, so each row has a single entry, and its index is what the
        // map uses for its selection.
        const int entry = table->tableModel()->rowAt(r).entries.front();
        QCOMPARE(list->selectedText(), table->tableModel()->cellText(r, Column::value));
        QCOMPARE(map->mapWidget()->selectedRoot(), entry);
    }
    // A root clicked on the map selects its row.
    QSignalSpy chosen(table, &RootTableWindow::rootSelected);
    // Emitting the signal stands in for a mouse click on entry 0.
    emit map->rootClicked(0);
    QCOMPARE(table->tableView()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->tableModel()
                 ->rowAt(table->tableView()->selectionModel()->selectedRows()[0].row())
                 .entries.front(),
        0);
    // A selection that came from the map must not be announced again, or the two windows would
    // answer each other.
    QCOMPARE(chosen.count(), 0);
}

// Creates the QApplication that widgets need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(RootTableWindowTest)
#include "roottablewindow_test.moc"
