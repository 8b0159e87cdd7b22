// The main window driven offscreen: start-up state, form, options, resizing, status bar, copying
// the results, About.
#include "app/mainwindow.h"

#include "app/resulttext.h"
#include "dialog/polynomialparser.h"
#include "engine/polynomialsolver.h"
#include "tests/support/bits.h"
#include "tests/support/windowpolynomial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <utility>
#include <vector>

using polyroots::Complex;
using polyroots::PolynomialSolver;
using polyroots::testing::definePolynomial;
using polyroots::testing::installPolynomial;
using polyroots::testing::sameBits;
using namespace polyroots::resulttext;

namespace {

// Roots -1, 2 - sqrt 3 and 2 + sqrt 3: the reverse pass delivers them in another order.
const std::vector<double> reverseSensitive = {1, -3, -3, 1};
// Polishing moves the last digit of the small root.
const std::vector<double> polishSensitive = {1, -3, -2, 1};
// (x + 1) x (x - 1) ... (x - 9): the search finds only some of the eleven roots.
const std::vector<double> searchComesUpShort
    = {1, -44, 825, -8580, 53823, -206052, 454355, -449020, -146124, 663696, -362880, 0};

// The root list the engine gives on its own for these coefficients and options.
QString engineSolutions(const std::vector<double> &coefficients, bool polish, bool reverse)
{
    std::vector<Complex> complexCoefficients;
    for (const double c : coefficients)
        complexCoefficients.push_back({c, 0.0});
    const int degree = int(coefficients.size()) - 1;
    PolynomialSolver solver(degree, complexCoefficients.data());
    std::vector<Complex> roots(degree, Complex {0.0, 0.0});
    int rootCount = 0;
    solver.solve(polish, reverse, rootCount, roots.data());
    return solutionsText(rootCount, roots.data());
}

template<typename T>
T *child(const MainWindow &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s in the main window", name);
    return widget;
}

QLabel *solutionsLabel(const MainWindow &window)
{
    return child<QLabel>(window, "solutionsLabel");
}

// The menu bar's entry of that title, e.g. "&Help".
QAction *menuEntry(const MainWindow &window, const QString &title)
{
    for (QAction *entry : window.menuBar()->actions()) {
        if (entry->text() == title && entry->menu())
            return entry;
    }
    qFatal("no menu %s", qPrintable(title));
}

// Clicks the indicator, which sits at the left end of the box in every style.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

QStringList capturedWarnings;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        capturedWarnings << message;
}

struct AboutBoxSeen
{
    bool seen = false;
    QString title;
    QString text;
    const QWidget *parent = nullptr;
    QMessageBox::StandardButtons buttons;
};

// Records the modal box once it is up and dismisses it, from the box's own event loop.
void dismissAboutBoxWhenShown(QObject *context, AboutBoxSeen &seen)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, &seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.parent = box->parentWidget();
        seen.buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    poll->start(10);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void startUpState();
    void formTree();
    void togglingRecomputesWithTheNewFlag_data();
    void togglingRecomputesWithTheNewFlag();
    void uncheckReverseBoxWhenChecked();
    void uncheckReverseBoxWhenUnchecked();
    void resizePlacesTheLayoutWidget_data();
    void resizePlacesTheLayoutWidget();
    void statusBarTellsOfMissingRoots();
    void copyingTheResults();
    void aboutBoxShowsTheNotice();
};

void MainWindowTest::startUpState()
{
    const MainWindow window;
    QCOMPARE(window.windowTitle(), QString("Roots Of Polynomial"));
    QCOMPARE(window.size(), QSize(800, 610));
    QCOMPARE(child<QLabel>(window, "polynomialLabel")->text(),
        QString("1 x<sup>2</sup> &nbsp; + &nbsp; 0 x &nbsp; + &nbsp; (-1) &nbsp; = &nbsp; 0"));
    QCOMPARE(solutionsLabel(window)->text(), QString("-1<br>1<br>"));
    QCOMPARE(window.coefficientCount, 3);
    QCOMPARE(window.rootCount, 2);
    QVERIFY(child<QCheckBox>(window, "polishBox")->isChecked());
    QVERIFY(!child<QCheckBox>(window, "reverseBox")->isChecked());
    QVERIFY(window.polish);
    QVERIFY(!window.reverse);
}

void MainWindowTest::formTree()
{
    // An on_ slot that matches no widget and signal is only reported as a warning.
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    const MainWindow window;
    qInstallMessageHandler(previous);
    QCOMPARE(capturedWarnings.filter("connectSlotsByName"), QStringList());
    QCOMPARE(window.objectName(), QString("MainWindow"));

    auto *central = child<QWidget>(window, "centralWidget");
    QCOMPARE(window.centralWidget(), central);
    auto *layoutWidget = child<QWidget>(window, "verticalLayoutWidget");
    QCOMPARE(layoutWidget->parentWidget(), central);
    // Before the first show no resize event has placed the layout widget yet.
    QCOMPARE(layoutWidget->geometry(), QRect(-1, -1, 801, 541));
    QCOMPARE(window.menuBar()->geometry(), QRect(0, 0, 800, 30));
    const QWidget *const expandingWidgets[] = {&window, central};
    for (const QWidget *expanding : expandingWidgets) {
        const QSizePolicy policy = expanding->sizePolicy();
        QVERIFY2(policy.horizontalPolicy() == QSizePolicy::Expanding
                && policy.verticalPolicy() == QSizePolicy::Expanding,
            qPrintable(expanding->objectName()));
    }
    QCOMPARE(window.menuBar(), child<QMenuBar>(window, "menuBar"));
    QCOMPARE(window.statusBar(), child<QStatusBar>(window, "statusBar"));
    QCOMPARE(window.toolBarArea(child<QToolBar>(window, "mainToolBar")), Qt::TopToolBarArea);

    // Creation order shows in the children of the layout widget.
    QStringList created;
    for (const QObject *object : layoutWidget->children())
        created << object->objectName();
    QCOMPARE(created,
        QStringList({"verticalLayout", "label1", "polynomialLabel", "label2", "solutionsScrollArea",
            "reverseBox", "newPolyButton", "polishBox"}));
    // The list scrolls rather than being cut off.
    QCOMPARE(child<QScrollArea>(window, "solutionsScrollArea")->widget(),
        static_cast<QWidget *>(child<QLabel>(window, "solutionsLabel")));

    auto *vertical = child<QVBoxLayout>(window, "verticalLayout");
    QCOMPARE(layoutWidget->layout(), vertical);
    QCOMPARE(vertical->spacing(), 6);
    QCOMPARE(vertical->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(vertical->sizeConstraint(), QLayout::SetNoConstraint);
    QStringList placed;
    for (int i = 0; i < vertical->count(); ++i) {
        QLayoutItem *item = vertical->itemAt(i);
        placed << (item->widget() ? item->widget()->objectName() : item->layout()->objectName());
    }
    QCOMPARE(placed,
        QStringList(
            {"label1", "polynomialLabel", "label2", "solutionsScrollArea", "horizontalLayout"}));

    auto *horizontal = child<QHBoxLayout>(window, "horizontalLayout");
    QCOMPARE(horizontal->spacing(), 6);
    QCOMPARE(horizontal->contentsMargins().left(), 5);
    QCOMPARE(horizontal->contentsMargins().right(), 5);
    QStringList row;
    for (int i = 0; i < horizontal->count(); ++i)
        row << horizontal->itemAt(i)->widget()->objectName();
    QCOMPARE(row, QStringList({"reverseBox", "newPolyButton", "polishBox"}));
    QCOMPARE(child<QCheckBox>(window, "reverseBox")->text(), QString("Reverse Deflation"));
    QCOMPARE(child<QPushButton>(window, "newPolyButton")->text(), QString("Define New Polynomial"));
    QCOMPARE(child<QCheckBox>(window, "polishBox")->text(), QString("Polish Roots"));

    struct LabelSettings
    {
        const char *name;
        const char *text; // nullptr: replaced by the constructor
        int margin;
        int indent;
        Qt::TextFormat format;
        bool wordWrap;
        QSizePolicy::Policy vertical;
    };
    const LabelSettings labels[] = {
        {"label1", "Polynomial:", 5, 5, Qt::AutoText, false, QSizePolicy::Preferred},
        {"polynomialLabel", nullptr, 5, 5, Qt::RichText, true, QSizePolicy::MinimumExpanding},
        {"label2", "Real and Complex Roots:", 5, 5, Qt::AutoText, false, QSizePolicy::Preferred},
        {"solutionsLabel", nullptr, 0, -1, Qt::AutoText, false, QSizePolicy::MinimumExpanding},
    };
    for (const LabelSettings &expected : labels) {
        const QLabel *label = child<QLabel>(window, expected.name);
        const QByteArray what = expected.name;
        if (expected.text)
            QVERIFY2(label->text() == QString(expected.text), what);
        QVERIFY2(label->margin() == expected.margin, what);
        QVERIFY2(label->indent() == expected.indent, what);
        QVERIFY2(label->textFormat() == expected.format, what);
        QVERIFY2(label->wordWrap() == expected.wordWrap, what);
        QVERIFY2(label->sizePolicy().verticalPolicy() == expected.vertical, what);
        const bool expanding = expected.vertical == QSizePolicy::MinimumExpanding;
        QVERIFY2(label->sizePolicy().horizontalPolicy()
                == (expanding ? QSizePolicy::Expanding : QSizePolicy::Preferred),
            what);
        if (expanding)
            QVERIFY2(label->alignment() == Qt::AlignCenter, what);
    }

    // The results can be selected with the mouse.
    QCOMPARE(child<QLabel>(window, "polynomialLabel")->textInteractionFlags(),
        Qt::TextSelectableByMouse);
    QCOMPARE(solutionsLabel(window)->textInteractionFlags(), Qt::TextSelectableByMouse);

    // File and View have tests of their own; Edit and Help are looked into here.
    QStringList titles;
    for (const QAction *menu : window.menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Help"}));
    QList<QAction *> menus = window.menuBar()->actions();
    menus = {menus[1], menus[3]};
    QCOMPARE(menus[0]->text(), QString("&Edit"));
    QCOMPARE(menus[0]->menu(), child<QMenu>(window, "editMenu"));
    const QList<QAction *> edits = menus[0]->menu()->actions();
    QCOMPARE(edits.size(), 2);
    QCOMPARE(edits[0], child<QAction>(window, "copyRootsAction"));
    QCOMPARE(edits[0]->text(), QString("Copy &Roots"));
    QCOMPARE(edits[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(edits[1], child<QAction>(window, "copyPolynomialAction"));
    QCOMPARE(edits[1]->text(), QString("Copy &Polynomial"));
    QCOMPARE(menus[1]->text(), QString("&Help"));
    QCOMPARE(menus[1]->menu()->actions().size(), 1);
    QCOMPARE(menus[1]->menu()->actions()[0]->text(), QString("&About"));
}

void MainWindowTest::togglingRecomputesWithTheNewFlag_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<std::vector<double>>("coefficients");
    QTest::newRow("Polish Roots") << "polishBox" << polishSensitive;
    QTest::newRow("Reverse Deflation") << "reverseBox" << reverseSensitive;
}

void MainWindowTest::togglingRecomputesWithTheNewFlag()
{
    QFETCH(QString, boxName);
    QFETCH(std::vector<double>, coefficients);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    definePolynomial(window, coefficients);

    const bool isPolish = boxName == "polishBox";
    auto *box = child<QCheckBox>(window, qPrintable(boxName));
    const auto flag = [&] { return isPolish ? window.polish : window.reverse; };
    const auto solutions = [&](bool on) {
        return isPolish ? engineSolutions(coefficients, on, false)
                        : engineSolutions(coefficients, true, on);
    };
    QVERIFY2(solutions(true) != solutions(false), "the polynomial does not show the flag");

    const bool initially = box->isChecked();
    QCOMPARE(flag(), initially);
    QCOMPARE(solutionsLabel(window)->text(), solutions(initially));

    clickBox(box);
    QCOMPARE(box->isChecked(), !initially);
    QCOMPARE(flag(), !initially);
    QCOMPARE(solutionsLabel(window)->text(), solutions(!initially));

    clickBox(box);
    QCOMPARE(flag(), initially);
    QCOMPARE(solutionsLabel(window)->text(), solutions(initially));

    // A partly checked box counts as off.
    box->setChecked(true);
    QVERIFY(flag());
    box->setCheckState(Qt::PartiallyChecked);
    QVERIFY(!flag());
    QCOMPARE(solutionsLabel(window)->text(), solutions(false));
}

void MainWindowTest::uncheckReverseBoxWhenChecked()
{
    MainWindow window;
    auto *box = child<QCheckBox>(window, "reverseBox");
    box->setChecked(true);
    QVERIFY(window.reverse);
    installPolynomial(window, reverseSensitive);

    // Connected after the window's own slot, so this runs right after its nested recompute;
    // the sentinel then shows whether anything recomputed afterwards.
    int emissions = 0;
    QString listDuringSignal;
    QObject context;
    connect(box, &QCheckBox::stateChanged, &context, [&] {
        ++emissions;
        listDuringSignal = solutionsLabel(window)->text();
        solutionsLabel(window)->setText("sentinel");
    });

    window.uncheckReverseBox();
    QCOMPARE(emissions, 1);
    QVERIFY(!box->isChecked());
    QVERIFY(!window.reverse);
    QCOMPARE(listDuringSignal, engineSolutions(reverseSensitive, true, false));
    QCOMPARE(solutionsLabel(window)->text(), QString("sentinel"));
    QCOMPARE(child<QLabel>(window, "polynomialLabel")->text(),
        polynomialText(window.coefficientCount, window.coefficients.get()));
}

void MainWindowTest::uncheckReverseBoxWhenUnchecked()
{
    MainWindow window;
    auto *box = child<QCheckBox>(window, "reverseBox");
    installPolynomial(window, reverseSensitive);
    child<QLabel>(window, "polynomialLabel")->setText("sentinel");
    solutionsLabel(window)->setText("sentinel");
    QSignalSpy stateChanges(box, &QCheckBox::stateChanged);

    window.uncheckReverseBox();
    QCOMPARE(stateChanges.count(), 0);
    QVERIFY(!window.reverse);
    QCOMPARE(child<QLabel>(window, "polynomialLabel")->text(), QString("sentinel"));
    QCOMPARE(solutionsLabel(window)->text(), QString("sentinel"));
    QCOMPARE(window.rootCount, 2);
}

void MainWindowTest::resizePlacesTheLayoutWidget_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("initial 800 x 610") << QSize(800, 610) << QRect(5, 45, 786, 485);
    QTest::newRow("640 x 480") << QSize(640, 480) << QRect(5, 45, 626, 355);
}

void MainWindowTest::resizePlacesTheLayoutWidget()
{
    QFETCH(QSize, size);
    QFETCH(QRect, expected);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(size);
    auto *layoutWidget = child<QWidget>(window, "verticalLayoutWidget");
    QTRY_COMPARE(window.size(), size);
    QCOMPARE(layoutWidget->geometry(), expected);
}

void MainWindowTest::statusBarTellsOfMissingRoots()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *outcome = child<QLabel>(window, "searchOutcomeLabel");
    QCOMPARE(outcome->parentWidget(), window.statusBar());
    QCOMPARE(outcome->text(), QString());

    definePolynomial(window, searchComesUpShort);
    QVERIFY2(window.rootCount < 11, "the search found every root; pick another polynomial");
    const QString message
        = QString("The search found %1 of 11 roots; completion found the other %2.")
              .arg(window.rootCount)
              .arg(11 - window.rootCount);
    QCOMPARE(outcome->text(), message);
    QVERIFY(outcome->isVisible());
    // The search's roots first, exactly as before, then the heading and the added ones.
    const QString list = solutionsLabel(window)->text();
    QVERIFY(list.startsWith(solutionsText(window.rootCount, window.roots.get())));
    QVERIFY(list.contains("Found by completion (not by the search):"));
    QCOMPARE(list.count("<br>"), 11 + 2);

    // Hovering a menu entry sends its (empty) status tip to the status bar; the note must
    // survive it and stay until the next computation.
    QMenuBar *menuBar = window.menuBar();
    QAction *help = menuEntry(window, "&Help");
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(help).center());
    QMenu *menu = help->menu();
    QTRY_VERIFY(menu->isVisible());
    menu->setActiveAction(menu->actions()[0]);
    menu->hide();
    QCOMPARE(outcome->text(), message);
    QVERIFY(outcome->isVisible());

    definePolynomial(window, reverseSensitive);
    QCOMPARE(window.rootCount, 3);
    QCOMPARE(outcome->text(), QString());
}

// Ctrl+C copies the roots unless a result label has a selection, which it then copies; the
// menu's entries copy the roots and the polynomial whatever is selected.
void MainWindowTest::copyingTheResults()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A list with completion's roots after the search's.
    definePolynomial(window, searchComesUpShort);
    QVERIFY2(window.report.searchCount > 0 && window.report.addedCount > 0,
        "not both stages listed roots; pick another polynomial");
    const QString rootsText = copiedRootsText(window.report);
    QCOMPARE(rootsText.count('\n'), 11);
    QCOMPARE(rootsText.count("# completion"), window.report.addedCount);

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("sentinel");
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), rootsText);

    // The start of each label's first line: the leading term, the first root.
    const QString firstRoot = complexText(window.report.roots[0].value);
    const std::pair<const char *, QString> selections[]
        = {{"polynomialLabel", QString("1 x")}, {"solutionsLabel", firstRoot}};
    auto *copyRoots = child<QAction>(window, "copyRootsAction");
    for (const auto &[name, selected] : selections) {
        auto *label = child<QLabel>(window, name);
        label->setFocus();
        label->setSelection(0, selected.size());
        QVERIFY2(label->hasSelectedText(), name);
        clipboard->setText("sentinel");
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), selected);

        clipboard->setText("sentinel");
        copyRoots->trigger();
        QCOMPARE(clipboard->text(), rootsText);

        // A focused label without a selection leaves Ctrl+C to the window.
        label->setSelection(0, 0);
        clipboard->setText("sentinel");
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), rootsText);
    }

    // Coefficients without a short decimal form read back through the dialog's reader.
    const std::vector<double> coefficients = {0.1, 1.0 / 3, -2.0 / 7, 1e10};
    definePolynomial(window, coefficients);
    clipboard->setText("sentinel");
    child<QAction>(window, "copyPolynomialAction")->trigger();
    const polyroots::ParsedPolynomial parsed
        = polyroots::parsePolynomial(clipboard->text().toStdString());
    QVERIFY2(parsed.ok(), parsed.message.c_str());
    QCOMPARE(parsed.coefficients.size(), coefficients.size());
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        QVERIFY(sameBits(parsed.coefficients[i], coefficients[i]));
}

void MainWindowTest::aboutBoxShowsTheNotice()
{
    QFile notice(":/res/LicenseNotification.txt");
    QVERIFY(notice.open(QIODevice::ReadOnly));
    const QByteArray raw = notice.readAll();
    QVERIFY2(raw.contains("\r\n"), "the compiled-in notice lost its CR LF line ends");
    const QString expected = QString::fromUtf8(raw).replace("\r\n", "\n");
    QCOMPARE(expected.count("<p>"), 3);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction *about = menuEntry(window, "&Help")->menu()->actions()[0];

    for (int opening = 1; opening <= 2; ++opening) {
        AboutBoxSeen seen;
        dismissAboutBoxWhenShown(this, seen);
        about->trigger();
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, QString("Info"));
        QCOMPARE(seen.parent, &window);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!seen.text.contains('\r'));
        QCOMPARE(seen.text, expected);
    }
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
