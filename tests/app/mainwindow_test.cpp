// The main window driven offscreen: start-up state, form, options, resizing, status bar, copying
// the results, About, its names for screen readers and the program's identity on the desktop.
#include "app/mainwindow.h"

#include "app/applicationidentity.h"
#include "app/fileactions.h"
#include "app/resulttext.h"
#include "dialog/dialogwindow.h"
#include "engine/polynomialsolver.h"
#include "plot/myplot.h"
#include "polynomialtext/polynomialreader.h"
#include "rootmap/rootmapwindow.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/bits.h"
#include "tests/support/windowpolynomial.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using polyroots::Complex;
using polyroots::PolynomialSolver;
using polyroots::testing::accessibleName;
using polyroots::testing::definePolynomial;
using polyroots::testing::installPolynomial;
using polyroots::testing::sameBits;
using polyroots::testing::unnamedFocusWidgets;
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
    return rootLinesText(rootCount, roots.data());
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

// x^22 - 1 and x^12 + 60000x^10 - 10^9: 22 and 12 roots, the second with false search roots and
// completion's heading.
std::vector<double> rootsOfUnity22()
{
    std::vector<double> coefficients(23, 0.0);
    coefficients.front() = 1;
    coefficients.back() = -1;
    return coefficients;
}

std::vector<double> falseRootsCase()
{
    std::vector<double> coefficients(13, 0.0);
    coefficients[0] = 1;
    coefficients[2] = 60000;
    coefficients[12] = -1e9;
    return coefficients;
}

// The visible text of a rich text, non-breaking spaces read as spaces.
QString plainText(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

// What double clicks anywhere on the label's one centred line select, where a selection holds a
// digit, each with a point that selected it. The clicks lie further apart than the drag distance,
// so that none is taken for the third click of a triple click.
QMap<QString, QPoint> numbersSelectedByDoubleClicks(QLabel *label, const QString &plain)
{
    QMap<QString, QPoint> selections;
    const QPoint centre = label->rect().center();
    const int halfWidth = label->fontMetrics().horizontalAdvance(plain) / 2 + 8;
    const int halfHeight = label->fontMetrics().height() / 2 - 1;
    const int stride = QApplication::startDragDistance() + 2;
    for (int dy = -halfHeight; dy <= halfHeight; dy += 3) {
        for (int offset = 0; offset < stride; offset += 2) {
            for (int dx = -halfWidth + offset; dx <= halfWidth; dx += stride) {
                label->setSelection(0, 0);
                QTest::mouseDClick(label, Qt::LeftButton, {}, centre + QPoint(dx, dy));
                const QString selected = label->selectedText();
                if (std::any_of(
                        selected.cbegin(), selected.cend(), [](QChar c) { return c.isDigit(); }))
                    selections.insert(selected, centre + QPoint(dx, dy));
            }
        }
    }
    return selections;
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
    void addedRootsTakeThePalettesColours();
    void copyingTheResults();
    void newListShownFromItsTop();
    void scrollBarThumbShowsWhereTheListIs();
    void doubleClickSelectsWholeNumbers();
    void listTakesTheSpareHeight();
    void equationWrapsOnlyBeforeASign();
    void aboutBoxShowsTheNotice();
    void struckValuesKeepTheirMinusSigns();
    void titleNamesTheFileAndNoToolBarShows();
    void ctrlQQuitsFromEveryWindow_data();
    void ctrlQQuitsFromEveryWindow();
    void widgetsHaveAccessibleNames();
    void identityOnTheDesktop();
};

void MainWindowTest::startUpState()
{
    const MainWindow window;
    QCOMPARE(window.windowTitle(), QString("Roots Of Polynomial"));
    QCOMPARE(window.size(), QSize(800, 610));
    // The equation's text, with the spaces inside its terms non-breaking.
    QCOMPARE(child<QLabel>(window, "polynomialLabel")->text(),
        QString("1&nbsp;x<sup>2</sup>&nbsp;&nbsp; +&nbsp;&nbsp;&nbsp;0&nbsp;x&nbsp;&nbsp; "
                "+&nbsp;&nbsp;&nbsp;(-1)&nbsp;&nbsp; =&nbsp;&nbsp;&nbsp;0"));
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
    const QList<QAction *> menus = window.menuBar()->actions();
    for (const QAction *menu : menus)
        titles << menu->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Help"}));
    QAction *edit = menuEntry(window, "&Edit");
    QCOMPARE(edit->menu(), child<QMenu>(window, "editMenu"));
    const QList<QAction *> edits = edit->menu()->actions();
    QCOMPARE(edits.size(), 2);
    QCOMPARE(edits[0], child<QAction>(window, "copyRootsAction"));
    QCOMPARE(edits[0]->text(), QString("Copy &Roots"));
    QCOMPARE(edits[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(edits[1], child<QAction>(window, "copyPolynomialAction"));
    QCOMPARE(edits[1]->text(), QString("Copy &Polynomial"));
    QCOMPARE(menus.last(), menuEntry(window, "&Help"));
    QCOMPARE(menus.last()->menu()->actions().size(), 1);
    QCOMPARE(menus.last()->menu()->actions()[0]->text(), QString("&About"));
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
    QCOMPARE(child<QLabel>(window, "polynomialLabel")->text(), window.polynomialText());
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
    QVERIFY(list.startsWith(rootLinesText(window.rootCount, window.roots.get())));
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

// With a dark style the added roots are drawn in the grey the window's palette gives, not in the
// light style's #606060, which would barely read on it.
void MainWindowTest::addedRootsTakeThePalettesColours()
{
    MainWindow window;
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    window.setPalette(dark);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    definePolynomial(window, searchComesUpShort);
    const QString list = solutionsLabel(window)->text();
    const QString grey = reportColours(solutionsLabel(window)->palette()).added.name();
    QVERIFY(grey != "#606060");
    QVERIFY(window.rootCount < 11);
    QCOMPARE(list.count("color:" + grey), 11 - window.rootCount);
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

void MainWindowTest::newListShownFromItsTop()
{
    MainWindow window;
    window.resize(800, 400); // small enough for the list of x^22 - 1 to scroll
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar *scrollBar = child<QScrollArea>(window, "solutionsScrollArea")->verticalScrollBar();
    definePolynomial(window, rootsOfUnity22());
    QTRY_VERIFY(scrollBar->maximum() > 0);
    scrollBar->setValue(scrollBar->maximum());

    definePolynomial(window, falseRootsCase());
    QTRY_VERIFY(scrollBar->maximum() > 0);
    QCOMPARE(scrollBar->value(), 0);
}

// x^21 - 1 fills a little more than the list's height: its thumb is drawn at the top while the
// list shows its top, and at the bottom once scrolled there, in the colour that marks it.
void MainWindowTest::scrollBarThumbShowsWhereTheListIs()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::vector<double> coefficients(22, 0.0);
    coefficients.front() = 1;
    coefficients.back() = -1;
    definePolynomial(window, coefficients);
    QScrollBar *scrollBar = child<QScrollArea>(window, "solutionsScrollArea")->verticalScrollBar();
    QTRY_VERIFY(scrollBar->maximum() > 0);
    QCOMPARE(scrollBar->value(), 0);

    // The rows of the middle column drawn in the thumb's colour: first and last.
    const QColor thumb = scrollBar->palette().color(QPalette::Mid);
    const auto thumbRows = [&] {
        const QImage image = scrollBar->grab().toImage();
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(image.width() / 2, y);
            if (std::abs(pixel.red() - thumb.red()) + std::abs(pixel.green() - thumb.green())
                    + std::abs(pixel.blue() - thumb.blue())
                <= 3) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        return std::make_pair(first, last);
    };
    const int arrow = scrollBar->width(); // the arrow buttons are about square
    const auto atTop = thumbRows();
    QVERIFY2(
        atTop.first >= 0 && atTop.first <= arrow + 4, qPrintable(QString::number(atTop.first)));
    QVERIFY2(atTop.second < scrollBar->height() - arrow - 8,
        qPrintable(QString("%1 of %2").arg(atTop.second).arg(scrollBar->height())));
    scrollBar->setValue(scrollBar->maximum());
    const auto atBottom = thumbRows();
    QVERIFY2(atBottom.first > atTop.first + 8, qPrintable(QString::number(atBottom.first)));
    QVERIFY(atBottom.second >= scrollBar->height() - arrow - 4);
}

// The label selects words, which would end at the minus sign and inside the exponent; a double
// click on a number selects all of it, and Ctrl+C copies that.
void MainWindowTest::doubleClickSelectsWholeNumbers()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // -2x + (-2e-05): the one root is -1e-05.
    definePolynomial(window, {-2, -2e-05});
    auto *equation = child<QLabel>(window, "polynomialLabel");
    auto *list = solutionsLabel(window);
    QCOMPARE(plainText(list->text()), QString("-1e-05\n"));
    QCOMPARE(numbersSelectedByDoubleClicks(equation, plainText(equation->text())).keys(),
        QStringList({"-2", "-2e-05", "0"}));
    const QMap<QString, QPoint> roots = numbersSelectedByDoubleClicks(list, QString("-1e-05"));
    QCOMPARE(roots.keys(), QStringList({"-1e-05"}));

    QTest::mouseDClick(list, Qt::LeftButton, {}, roots.first());
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("sentinel");
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QString("-1e-05"));
}

void MainWindowTest::listTakesTheSpareHeight()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(800, 610));
    definePolynomial(window, rootsOfUnity22());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // The equation keeps the height its lines need, the list has the rest.
    auto *equation = child<QLabel>(window, "polynomialLabel");
    const int needed = equation->heightForWidth(equation->width());
    QVERIFY2(equation->height() <= needed + 6,
        qPrintable(QString("%1 px for an equation of %2 px").arg(equation->height()).arg(needed)));
    const int viewport = child<QScrollArea>(window, "solutionsScrollArea")->viewport()->height();
    const int lines = viewport / solutionsLabel(window)->fontMetrics().lineSpacing();
    QVERIFY2(lines > 12, qPrintable(QString("%1 root lines visible").arg(lines)));
}

// Wrapped at any width, every line of the equation but the first starts with a sign, and the text
// reads as the plain equation.
void MainWindowTest::equationWrapsOnlyBeforeASign()
{
    MainWindow window;
    definePolynomial(window, falseRootsCase());
    auto *equation = child<QLabel>(window, "polynomialLabel");
    QCOMPARE(plainText(equation->text()),
        plainText(polynomialText(window.coefficientCount, window.coefficients.get())));

    // Laid out as the label lays out its text when word wrap is on.
    QTextDocument document;
    document.setDefaultFont(equation->font());
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrapping);
    document.setHtml(equation->text());
    int wrapped = 0;
    for (int width = 80; width <= 800; width += 9) {
        document.setTextWidth(width);
        document.documentLayout()->documentSize();
        const QTextBlock block = document.firstBlock();
        const QTextLayout *layout = block.layout();
        for (int i = 1; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString text = block.text().mid(line.textStart(), line.textLength());
            QVERIFY2(text.startsWith('+') || text.startsWith('='),
                qPrintable(QString("width %1, line %2: %3").arg(width).arg(i).arg(text)));
            ++wrapped;
        }
    }
    QVERIFY(wrapped > 0);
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
        QCOMPARE(seen.title, QString("About polyroots"));
        QCOMPARE(seen.parent, &window);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!seen.text.contains('\r'));
        // The name and version the project declares, then the notice.
        QCOMPARE(
            seen.text, QStringLiteral("<p><b>polyroots " POLYROOTS_VERSION "</b></p>") + expected);
    }
}

// The title names the file opened or saved, and no longer once the polynomial comes from
// elsewhere; the form's tool bar, which holds nothing, is not shown.
void MainWindowTest::titleNamesTheFileAndNoToolBarShows()
{
    QTemporaryDir settings;
    QTemporaryDir files;
    QVERIFY(settings.isValid() && files.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!child<QToolBar>(window, "mainToolBar")->isVisible());
    QVERIFY(!child<QToolBar>(window, "mainToolBar")->toggleViewAction()->isVisible());

    const QString title = QStringLiteral("Roots Of Polynomial");
    const QString saved = files.filePath(QStringLiteral("cubic.poly"));
    definePolynomial(window, {1, -2, -5, 6});
    QVERIFY(window.fileActions()->saveFile(saved));
    QCOMPARE(window.windowTitle(), QStringLiteral("cubic.poly \u2014 ") + title);
    QVERIFY(window.fileActions()->openArgument(QStringLiteral("x^2 - 4")));
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.fileActions()->openFile(saved));
    QCOMPARE(window.windowTitle(), QStringLiteral("cubic.poly \u2014 ") + title);

    // A polynomial created in the dialog is of no file.
    auto *dialog = new DialogWindow(&window);
    dialog->show();
    QTest::mouseClick(
        dialog->findChild<QPushButton *>(QStringLiteral("createButton")), Qt::LeftButton);
    QCOMPARE(window.windowTitle(), title);
}

void MainWindowTest::ctrlQQuitsFromEveryWindow_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("root map") << QStringLiteral("rootMap");
    QTest::newRow("plot window") << QStringLiteral("plot");
}

// Quit's shortcut closes every window, whichever of them has the keyboard.
void MainWindowTest::ctrlQQuitsFromEveryWindow()
{
    QFETCH(QString, from);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    child<QAction>(window, "rootMapAction")->trigger();
    // Either may delete itself once closed.
    QPointer<RootMapWindow> rootMap = window.findChild<RootMapWindow *>();
    QVERIFY(rootMap && QTest::qWaitForWindowExposed(rootMap));
    QPointer<MyPlot> plot = new MyPlot(&window);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot));

    QWidget *target = from == QStringLiteral("main") ? static_cast<QWidget *>(&window)
        : from == QStringLiteral("plot")             ? static_cast<QWidget *>(plot.data())
                                                     : static_cast<QWidget *>(rootMap.data());
    target->activateWindow();
    QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!plot || !plot->isVisible());
    QVERIFY(!rootMap || !rootMap->isVisible());
}

// The strike line lies at a minus sign's height: in a struck value every minus is clear of it,
// with a gap to the digits, while every digit is struck and the text reads as the value.
void MainWindowTest::struckValuesKeepTheirMinusSigns()
{
    using polyroots::RootStage;
    for (const Complex value : {Complex {-4, 0}, Complex {-2.5e-7, -1.25}, Complex {0.5, -3}}) {
        polyroots::RootReport report;
        report.roots.push_back({value, RootStage::search, false, 0.5, 1});
        QTextDocument document;
        document.setHtml(reportText(report));
        const QTextBlock line = document.firstBlock();
        const QString shown = complexText(value);
        QVERIFY2(line.text().startsWith(shown), qPrintable(line.text()));
        QVERIFY(shown.contains('-'));
        for (int i = 0; i < shown.size(); ++i) {
            // The format of the character before the cursor.
            QTextCursor cursor(&document);
            cursor.setPosition(line.position() + i + 1);
            const QTextCharFormat format = cursor.charFormat();
            const QString where = shown + QStringLiteral(" at ") + QString::number(i);
            if (shown.at(i).isDigit())
                QVERIFY2(format.fontStrikeOut(), qPrintable(where));
            if (shown.at(i) == '-') {
                QVERIFY2(!format.fontStrikeOut(), qPrintable(where));
                QVERIFY2(format.fontLetterSpacing() > 0, qPrintable(where));
            }
        }
    }
}

void MainWindowTest::widgetsHaveAccessibleNames()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The labels whose text changes with every polynomial are named by what they hold, not by it.
    const QMap<QString, QString> expected {{"polynomialLabel", "Polynomial"},
        {"solutionsScrollArea", "Real and complex roots"}, {"solutionsLabel", "Root list"},
        {"reverseBox", "Reverse deflation"}, {"newPolyButton", "Define a new polynomial"},
        {"polishBox", "Polish roots"}, {"rootMapButton", "Root map"},
        {"searchOutcomeLabel", "What the search found"}, {"statusBar", "Status bar"}};
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
        QCOMPARE(accessibleName(child<QWidget>(window, qPrintable(entry.key()))), entry.value());
    definePolynomial(window, searchComesUpShort);
    QCOMPARE(accessibleName(child<QWidget>(window, "polynomialLabel")), QString("Polynomial"));
    QCOMPARE(unnamedFocusWidgets(window), QStringList());
}

void MainWindowTest::identityOnTheDesktop()
{
    polyroots::setApplicationIdentity();
    // The desktop entry's id, and its StartupWMClass, the X11 class the toolkit takes from here.
    QCOMPARE(QGuiApplication::desktopFileName(), QString("io.github.polyroots.Polyroots"));
    QCOMPARE(QCoreApplication::applicationName(), QString("polyroots"));
    QCOMPARE(QCoreApplication::applicationVersion(), QString(POLYROOTS_VERSION));
    // The icon is drawn from the compiled-in picture, at any size a desktop asks for.
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {16, 48, 256}) {
        const QImage picture = icon.pixmap(size, size).toImage();
        QCOMPARE(picture.size(), QSize(size, size));
        QVERIFY(picture.pixelColor(size / 2, size / 2).alpha() > 0);
    }
    MainWindow window;
    QCOMPARE(window.windowIcon().cacheKey(), icon.cacheKey());
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
