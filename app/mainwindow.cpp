// The main window: the current polynomial, its roots, the two options, copying the results and
// the About box.
#include "app/mainwindow.h"

#include "app/fileactions.h"
#include "app/mainwindowform.h"
#include "app/printactions.h"
#include "app/resulttext.h"
#include "dialog/dialogwindow.h"
#include "graph/graphwindow.h"
#include "rootmap/rootmapwidget.h"
#include "rootmap/rootmapwindow.h"
#include "roottable/roottablewindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIODevice>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>

using polyroots::Complex;
using polyroots::PolynomialSolver;
namespace resulttext = polyroots::resulttext;

namespace {

// A character of a number as the result texts write it: "-1", "2.5e-07", "1e+12".
bool isNumberCharacter(QChar c)
{
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('+')
        || c == QLatin1Char('-');
}

// Widens the label's selection, when it lies within a number, to that whole number: the label
// selects words, and a word ends at a minus sign or inside an exponent.
void selectWholeNumber(QLabel *label)
{
    const int start = label->selectionStart();
    const QString selected = label->selectedText();
    if (start < 0 || selected.isEmpty()
        || !std::all_of(selected.cbegin(), selected.cend(), isNumberCharacter))
        return;
    // The label's own document is built from its text in the same way, so positions agree.
    QTextDocument document;
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        document.setHtml(label->text());
    else
        document.setPlainText(label->text());
    int from = start;
    int to = start + selected.size();
    while (from > 0 && isNumberCharacter(document.characterAt(from - 1)))
        --from;
    while (to < document.characterCount() && isNumberCharacter(document.characterAt(to)))
        ++to;
    label->setSelection(from, to - from);
}

// The list's scroll bar as the style draws it, its thumb then filled in a colour of its own: in
// some styles the thumb is lighter than its groove, and a long list shown from its top then reads
// as scrolled to its bottom, the groove's last piece taken for the thumb.
class ListScrollBarStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
        QPainter *painter, const QWidget *widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar || bar->minimum == bar->maximum)
            return;
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        if (thumb.isEmpty())
            return;
        const bool pressed
            = (bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.color(pressed ? QPalette::Dark : QPalette::Mid));
        painter->drawRoundedRect(QRectF(thumb).adjusted(2, 1, -2, -1), 3, 3);
        painter->restore();
    }
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    form = std::make_unique<MainWindowForm>();
    form->setupForm(this);
    createFileMenu();
    printActions = new PrintActions(this);

    QMenu *editMenu = form->menuBar->addMenu(tr("&Edit"));
    editMenu->setObjectName(QStringLiteral("editMenu"));
    auto *copyRootsAction = new QAction(tr("Copy &Roots"), this);
    copyRootsAction->setObjectName(QStringLiteral("copyRootsAction"));
    copyRootsAction->setShortcut(QKeySequence::Copy);
    editMenu->addAction(copyRootsAction);
    auto *copyPolynomialAction = new QAction(tr("Copy &Polynomial"), this);
    copyPolynomialAction->setObjectName(QStringLiteral("copyPolynomialAction"));
    editMenu->addAction(copyPolynomialAction);
    connect(copyRootsAction, &QAction::triggered, this, &MainWindow::copyRoots);
    connect(copyPolynomialAction, &QAction::triggered, this, &MainWindow::copyPolynomial);
    form->polynomialLabel->installEventFilter(this);
    form->solutionsLabel->installEventFilter(this);
    // Based on the application's style; owned by the list, as the scroll bar does not own it.
    auto *scrollStyle
        = new ListScrollBarStyle(QStyleFactory::create(QApplication::style()->objectName()));
    scrollStyle->setParent(form->solutionsScrollArea);
    form->solutionsScrollArea->verticalScrollBar()->setStyle(scrollStyle);

    createViewMenu();

    QMenu *helpMenu = form->menuBar->addMenu(tr("&Help"));
    auto *aboutAction = new QAction(tr("&About"), this);
    helpMenu->addAction(aboutAction);

    // Text mode turns the notice's CR LF line ends into plain line feeds. A notice that cannot
    // be read leaves the text empty.
    QFile licenseFile(QStringLiteral(":/res/LicenseNotification.txt"));
    licenseFile.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream licenseStream(&licenseFile);
    licenseText = licenseStream.readAll();
    licenseFile.close();

    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    // Before the first recompute(), which writes it.
    searchOutcomeLabel = new QLabel(form->statusBar);
    searchOutcomeLabel->setObjectName(QStringLiteral("searchOutcomeLabel"));
    searchOutcomeLabel->setAccessibleName(tr("What the search found"));
    form->statusBar->addWidget(searchOutcomeLabel);

    // x² − 1, solved with the options' defaults.
    coefficientCount = 3;
    coefficients = std::make_unique<Complex[]>(coefficientCount);
    coefficients[0] = {1.0, 0.0};
    coefficients[1] = {0.0, 0.0};
    coefficients[2] = {-1.0, 0.0};
    polish = true;
    reverse = false;
    recompute();
}

MainWindow::~MainWindow()
{
    coefficients.reset();
    solver.reset();
    roots.reset();
    form.reset();
    licenseText = QString();
}

void MainWindow::recompute()
{
    solver.reset();
    roots.reset();
    roots = std::make_unique<Complex[]>(coefficientCount - 1);
    solver = std::make_unique<PolynomialSolver>(coefficientCount - 1, coefficients.get());
    solver->solve(polish, reverse, rootCount, roots.get());
    form->polynomialLabel->setText(polynomialText());
    showRoots();
}

void MainWindow::uncheckReverseBox()
{
    // The box's stateChanged recomputes before setChecked returns.
    if (reverse)
        form->reverseBox->setChecked(false);
}

QString MainWindow::polynomialText() const
{
    // Word wrap may break the line only before a sign: each coefficient stays joined to its
    // power of x, each sign to the term after it. Spaces become non-breaking ones but the one
    // before each sign, which look the same and copy as spaces.
    return resulttext::polynomialText(coefficientCount, coefficients.get())
        .replace(QStringLiteral(" x"), QStringLiteral("&nbsp;x"))
        .replace(
            QStringLiteral(" &nbsp; + &nbsp; "), QStringLiteral("&nbsp;&nbsp; +&nbsp;&nbsp;&nbsp;"))
        .replace(QStringLiteral(" &nbsp; = &nbsp; "),
            QStringLiteral("&nbsp;&nbsp; =&nbsp;&nbsp;&nbsp;"));
}

QString MainWindow::solutionsText() const
{
    return resulttext::reportText(
        report, resulttext::reportColours(form->solutionsLabel->palette()));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    form->verticalLayoutWidget->setGeometry(5, 45, width() - 14, height() - 125);
    QWidget::resizeEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window's shortcut would take Ctrl+C before the label sees it: accepting the override
    // hands the key press to the label, which copies its selection. Only the two result labels
    // are watched.
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && event->type() == QEvent::MouseButtonDblClick && !selectingWord) {
        // The label selects the word under the mouse first; the number around it follows.
        selectingWord = true;
        QCoreApplication::sendEvent(label, event);
        selectingWord = false;
        selectWholeNumber(label);
        // The label gave the primary selection the word it chose; it holds what is shown
        // selected instead.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && label->hasSelectedText())
            clipboard->setText(label->selectedText(), QClipboard::Selection);
        return true;
    }
    if (label && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)
        && label->hasSelectedText()) {
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::on_polishBox_stateChanged(int arg1)
{
    polish = arg1 == Qt::Checked;
    recompute();
}

void MainWindow::on_reverseBox_stateChanged(int arg1)
{
    reverse = arg1 == Qt::Checked;
    recompute();
}

void MainWindow::on_newPolyButton_clicked()
{
    // A window of its own, without parent, that deletes itself when closed.
    auto *dialog = new DialogWindow(this);
    dialog->show();
}

void MainWindow::showAbout()
{
    const QString heading = QStringLiteral("<p><b>%1</b></p>")
                                .arg(tr("polyroots %1").arg(QStringLiteral(POLYROOTS_VERSION)));
    QMessageBox::information(
        this, tr("About polyroots"), heading + licenseText, QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWindow::setFileName(const QString &path)
{
    fileName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    showTitle();
}

void MainWindow::showTitle()
{
    const QString title = QCoreApplication::translate("MainWindow", "Roots Of Polynomial");
    setWindowTitle(fileName.isEmpty() ? title : tr("%1 \u2014 %2").arg(fileName, title));
}

void MainWindow::showRoots()
{
    report = polyroots::completeRoots(
        coefficientCount - 1, coefficients.get(), rootCount, roots.get());
    form->solutionsLabel->setText(solutionsText());
    // A new list is shown from its top, wherever the previous one had been scrolled to.
    form->solutionsScrollArea->verticalScrollBar()->setValue(0);
    form->solutionsScrollArea->horizontalScrollBar()->setValue(0);
    form->solutionsLabel->setToolTip(resulttext::certificateText(report));
    searchOutcomeLabel->setText(resulttext::outcomeText(report, coefficientCount - 1));
    updateRootMap();
    updateRootTableAndGraph();
}

void MainWindow::copyRoots()
{
    QGuiApplication::clipboard()->setText(resulttext::copiedRootsText(report));
}

void MainWindow::copyPolynomial()
{
    QGuiApplication::clipboard()->setText(
        resulttext::copiedPolynomialText(coefficientCount, coefficients.get()));
}

void MainWindow::createFileMenu()
{
    files = new FileActions(this);
}

void MainWindow::createViewMenu()
{
    QMenu *viewMenu = form->menuBar->addMenu(tr("&View"));
    viewMenu->setObjectName(QStringLiteral("viewMenu"));
    auto *rootMapAction = new QAction(tr("Root &Map"), this);
    rootMapAction->setObjectName(QStringLiteral("rootMapAction"));
    rootMapAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    rootMapAction->setStatusTip(tr("Every listed root in the complex plane, with its proven disc"));
    viewMenu->addAction(rootMapAction);
    connect(rootMapAction, &QAction::triggered, this, &MainWindow::showRootMap);
    auto *rootTableAction = new QAction(tr("Root &Table"), this);
    rootTableAction->setObjectName(QStringLiteral("rootTableAction"));
    rootTableAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    rootTableAction->setStatusTip(
        tr("One row per distinct root: value, modulus, argument, multiplicity, proven radius"));
    viewMenu->addAction(rootTableAction);
    connect(rootTableAction, &QAction::triggered, this, &MainWindow::showRootTable);
    auto *graphAction = new QAction(tr("&Graph"), this);
    graphAction->setObjectName(QStringLiteral("graphAction"));
    graphAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    graphAction->setStatusTip(tr("The polynomial over real x, with numbered axes, zoom and pan"));
    viewMenu->addAction(graphAction);
    connect(graphAction, &QAction::triggered, this, &MainWindow::showGraph);

    // At the right end of the list's heading, inside it: no row of the form moves.
    auto *rootMapButton = new QToolButton(form->label2);
    rootMapButton->setObjectName(QStringLiteral("rootMapButton"));
    rootMapButton->setDefaultAction(rootMapAction);
    rootMapButton->setText(tr("Root Map\u2026"));
    rootMapButton->setToolTip(tr("Show the roots in the complex plane (Ctrl+M)"));
    rootMapButton->setAccessibleName(tr("Root map"));
    auto *headingLayout = new QHBoxLayout(form->label2);
    headingLayout->setContentsMargins(0, 0, 5, 0);
    headingLayout->setSizeConstraint(QLayout::SetNoConstraint);
    headingLayout->addStretch(1);
    headingLayout->addWidget(rootMapButton);
}

void MainWindow::showRootMap()
{
    if (!rootMapWindow) {
        rootMapWindow = new RootMapWindow(this);
        rootMapWindow->setAttribute(Qt::WA_DeleteOnClose);
        rootMapWindow->setReport(report);
        connect(rootMapWindow, &RootMapWindow::rootClicked, this, &MainWindow::selectListedRoot);
        connect(rootMapWindow, &RootMapWindow::rootClicked, this, [this](int index) {
            if (rootTableWindow)
                rootTableWindow->selectEntry(index);
        });
    }
    rootMapWindow->show();
    rootMapWindow->raise();
    rootMapWindow->activateWindow();
}

void MainWindow::updateRootMap()
{
    if (rootMapWindow)
        rootMapWindow->setReport(report);
}

void MainWindow::selectListedRoot(int index)
{
    if (index < 0 || index >= static_cast<int>(report.roots.size()))
        return;
    // The label's own document holds the list as plain text at the positions setSelection()
    // takes. A root's line starts with its value; equal values are told apart by their order.
    QTextDocument document;
    document.setHtml(form->solutionsLabel->text());
    const QString plain = document.toPlainText();
    const auto valueOf = [this](int i) {
        return resulttext::complexText(report.roots[static_cast<std::size_t>(i)].value);
    };
    const QString wanted = valueOf(index);
    int earlier = 0;
    for (int i = 0; i < index; ++i)
        earlier += valueOf(i) == wanted ? 1 : 0;
    int found = -1;
    for (int from = 0; (found = plain.indexOf(wanted, from)) >= 0; from = found + 1) {
        const bool lineStart = found == 0 || plain.at(found - 1) == QLatin1Char('\n');
        const bool wholeValue
            = found + wanted.size() == plain.size() || plain.at(found + wanted.size()).isSpace();
        if (lineStart && wholeValue && earlier-- == 0)
            break;
    }
    if (found < 0)
        return;
    form->solutionsLabel->setSelection(found, wanted.size());
    form->solutionsLabel->setFocus(Qt::OtherFocusReason);
    // Scrolled to about the line's height in the list.
    const int lines = plain.count(QLatin1Char('\n')) + 1;
    const int line = plain.left(found).count(QLatin1Char('\n'));
    form->solutionsScrollArea->ensureVisible(form->solutionsLabel->width() / 2,
        form->solutionsLabel->height() * (2 * line + 1) / (2 * lines), 0,
        form->solutionsLabel->height() / lines + 20);
}

void MainWindow::showRootTable()
{
    if (!rootTableWindow) {
        rootTableWindow = new RootTableWindow(this);
        rootTableWindow->setAttribute(Qt::WA_DeleteOnClose);
        rootTableWindow->setReport(report);
        connect(rootTableWindow, &RootTableWindow::rootSelected, this,
            &MainWindow::selectRootEverywhere);
    }
    rootTableWindow->show();
    rootTableWindow->raise();
    rootTableWindow->activateWindow();
}

void MainWindow::showGraph()
{
    if (!graphWindow) {
        graphWindow = new GraphWindow(this);
        graphWindow->setAttribute(Qt::WA_DeleteOnClose);
        graphWindow->setPolynomial(coefficientCount, coefficients.get(), report);
    }
    graphWindow->show();
    graphWindow->raise();
    graphWindow->activateWindow();
}

void MainWindow::updateRootTableAndGraph()
{
    if (rootTableWindow)
        rootTableWindow->setReport(report);
    if (graphWindow)
        graphWindow->setPolynomial(coefficientCount, coefficients.get(), report);
}

void MainWindow::selectRootEverywhere(int index)
{
    selectListedRoot(index);
    if (rootMapWindow)
        rootMapWindow->mapWidget()->selectRoot(index);
}
