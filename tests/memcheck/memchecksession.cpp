// A scripted session for the leak check: the entry's steps, then what a user does in a sitting
// (two dialogs, degree changes, submits, plots opened and closed, the root table and the graph,
// both options toggled, the About box), then quit. Run under valgrind memcheck, or under
// LeakSanitizer in a sanitized build.
#include "app/mainwindow.h"
#include "dialog/dialogwindow.h"
#include "plot/myplot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Generous: under valgrind every step runs some fifty times slower.
constexpr int stepTimeout = 60000;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "memcheck session: %s\n", what);
        std::exit(1);
    }
}

void waitFor(const std::function<bool()> &condition, const char *what)
{
    require(QTest::qWaitFor(condition, stepTimeout), what);
}

QList<DialogWindow *> openDialogs()
{
    QList<DialogWindow *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<DialogWindow *>(widget); dialog && dialog->isVisible())
            dialogs.append(dialog);
    return dialogs;
}

QList<MyPlot *> openPlots(MainWindow &window)
{
    QList<MyPlot *> plots;
    for (MyPlot *plot : window.findChildren<MyPlot *>())
        if (plot->isVisible())
            plots.append(plot);
    return plots;
}

// Selects the box's text and types the new value, as a user does.
void typeInto(QAbstractSpinBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void setDegree(DialogWindow *dialog, int degree)
{
    auto *degreeBox = dialog->findChild<QSpinBox *>();
    require(degreeBox != nullptr, "dialog without degree box");
    typeInto(degreeBox, QString::number(degree));
    require(dialog->findChildren<QDoubleSpinBox *>().size() == degree + 1,
        "coefficient boxes do not follow the degree");
}

void typeCoefficients(DialogWindow *dialog, const QStringList &values)
{
    const QList<QDoubleSpinBox *> boxes = dialog->findChildren<QDoubleSpinBox *>();
    for (int i = 0; i < values.size() && i < boxes.size(); ++i)
        typeInto(boxes[i], values[i]);
}

void submit(MainWindow &window, DialogWindow *dialog)
{
    const int plotsBefore = openPlots(window).size();
    const QPointer<DialogWindow> guard(dialog);
    auto *button = dialog->findChild<QPushButton *>();
    require(button != nullptr, "dialog without button");
    QTest::mouseClick(button, Qt::LeftButton);
    waitFor([&] { return guard.isNull(); }, "dialog not deleted after submit");
    require(openPlots(window).size() == plotsBefore + 1, "submit opened no plot");
}

// The main window holds exactly these coefficients, highest power first, as typed: "-1e10" is
// −10¹⁰, not the −110 a box that dropped the "e" would have made of it.
void requireCoefficients(
    const MainWindow &window, const std::vector<double> &expected, const char *what)
{
    bool same = window.coefficientCount == static_cast<int>(expected.size());
    for (std::size_t i = 0; same && i < expected.size(); ++i)
        same = window.coefficients[i].re == expected[i] && window.coefficients[i].im == 0.0;
    require(same, what);
}

void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Opens the About box and dismisses it by its button once it is up.
void showAboutAndDismiss(MainWindow &window)
{
    bool dismissed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            poll.stop();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            dismissed = true;
        }
    });
    poll.start(50);
    QMenu *help = nullptr;
    for (QAction *menu : window.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Help"))
            help = menu->menu();
    }
    require(help != nullptr, "no Help menu");
    const QList<QAction *> items = help->actions();
    require(!items.isEmpty(), "no About action");
    items.first()->trigger(); // returns when the modal box is closed
    require(dismissed, "About box did not come up");
}

void runSession(MainWindow &window)
{
    auto *newPolyButton = window.findChild<QPushButton *>("newPolyButton");
    auto *polishBox = window.findChild<QCheckBox *>("polishBox");
    auto *reverseBox = window.findChild<QCheckBox *>("reverseBox");
    require(newPolyButton && polishBox && reverseBox, "main window form incomplete");
    require(QTest::qWaitForWindowExposed(&window, stepTimeout), "main window never shown");

    QTest::mouseClick(newPolyButton, Qt::LeftButton);
    QTest::mouseClick(newPolyButton, Qt::LeftButton);
    waitFor([] { return openDialogs().size() == 2; }, "two dialogs did not open");
    DialogWindow *first = openDialogs().at(0);
    DialogWindow *second = openDialogs().at(1);

    // Degree up and down again rebuilds the boxes twice; (x - 1)(x + 2)(x - 3).
    setDegree(first, 5);
    setDegree(first, 3);
    typeCoefficients(first, {"1", "-2", "-5", "6"});
    submit(window, first);
    requireCoefficients(window, {1, -2, -5, 6}, "first submit not applied as typed");

    // The root table and the graph, opened from the View menu, follow what comes next.
    for (const char *name : {"rootTableAction", "graphAction"}) {
        auto *action = window.findChild<QAction *>(QLatin1String(name));
        require(action != nullptr, "no View menu entry for the root table or the graph");
        action->trigger();
    }
    require(window.findChild<QMainWindow *>(QStringLiteral("rootTableWindow"))
            && window.findChild<QMainWindow *>(QStringLiteral("graphWindow")),
        "root table or graph did not open");

    clickBox(reverseBox);
    clickBox(polishBox);
    clickBox(polishBox);
    require(window.reverse && window.polish, "options did not follow their boxes");

    // The largest degree, submitted with reverse deflation on, which the submit switches off.
    setDegree(second, 22);
    typeCoefficients(second, {"2.5", "0", "-1e10", "3.25"});
    submit(window, second);
    require(!window.reverse, "the submit left reverse deflation on");
    std::vector<double> second22(23, 0.0);
    second22[0] = 2.5;
    second22[2] = -1e10;
    second22[3] = 3.25;
    requireCoefficients(window, second22, "second submit not applied as typed");

    // A dialog closed without submitting, after a change of degree.
    QTest::mouseClick(newPolyButton, Qt::LeftButton);
    waitFor([] { return openDialogs().size() == 1; }, "third dialog did not open");
    DialogWindow *third = openDialogs().at(0);
    const QPointer<DialogWindow> thirdGuard(third);
    setDegree(third, 1);
    third->close();
    waitFor([&] { return thirdGuard.isNull(); }, "closed dialog not deleted");

    // Close one plot; the other stays open and dies with the main window.
    const QList<MyPlot *> plots = openPlots(window);
    require(plots.size() == 2, "two plots expected");
    const QPointer<MyPlot> plotGuard(plots.first());
    plots.first()->close();
    waitFor([&] { return plotGuard.isNull(); }, "closed plot not deleted");

    showAboutAndDismiss(window);
    showAboutAndDismiss(window);
}

} // namespace

// The entry's steps. The session runs before the event loop, as a QtTest function does, so that
// waiting for a deferred deletion works; the loop then ends by the toolkit's rule when the main
// window, the last window without a parent, is closed.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    runSession(window);
    QTimer::singleShot(0, &window, &QWidget::close);
    return QApplication::exec();
}
