// The main window: the current polynomial, its roots, the two options, copying the results and
// the About box.
#pragma once

#include "engine/complex.h"
#include "engine/polynomialsolver.h"
#include "engine/rootreport.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

class FileActions;
class GraphWindow;
class PrintActions;
class QLabel;
class QResizeEvent;
class RootMapWindow;
class RootTableWindow;
struct MainWindowForm;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    // Frees coefficients, solver, roots, form and licence text in that order before the base
    // deletes the child widgets.
    ~MainWindow() override;

    // Rebuilds solver and root array from the current coefficients and options, solves, and
    // rewrites both result labels and the status bar.
    void recompute();
    // Clears "Reverse Deflation" when it is set; the box's signal then recomputes at once.
    void uncheckReverseBox();
    // The rich texts of the current polynomial, wrapped only before a sign, and of its root list.
    QString polynomialText() const;
    QString solutionsText() const;
    // The file whose polynomial is shown, named in the title bar; an empty path for a
    // polynomial of no file.
    void setFileName(const QString &path);
    // The File menu's actions, which also open what the command line names.
    FileActions *fileActions() const { return files; }

    // The current polynomial, options and result: written by the definition dialog, read by the
    // plot window and the tests.
    int coefficientCount = 3; // degree + 1
    std::unique_ptr<polyroots::Complex[]> coefficients; // highest power first, imaginary parts 0
    std::unique_ptr<polyroots::PolynomialSolver> solver; // built from the present coefficients
    int rootCount = 0; // valid entries of roots
    std::unique_ptr<polyroots::Complex[]> roots; // room for coefficientCount - 1 entries
    bool polish = true; // mirrors polishBox
    bool reverse = false; // mirrors reverseBox
    // The search's roots certified on the polynomial, and the roots completion added.
    polyroots::RootReport report;

protected:
    // Keeps verticalLayoutWidget filling the window below the tool bar.
    void resizeEvent(QResizeEvent *event) override;
    // Leaves Ctrl+C to a result label that has a selection, which then copies it; without one
    // the shortcut copies the roots. A double click in a result label selects a whole number,
    // its sign and exponent included.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_polishBox_stateChanged(int arg1);
    void on_reverseBox_stateChanged(int arg1);
    void on_newPolyButton_clicked();
    void showAbout();

private:
    // Certifies and completes the search's roots, then writes the list, its tooltip and the
    // status bar.
    void showRoots();
    // Put the plain texts of the roots and of the polynomial on the clipboard.
    void copyRoots();
    void copyPolynomial();

    // The View menu's Root Map and the button beside the options that opens it too.
    void createViewMenu();
    // Opens the root map window, or raises the one open; it follows every new report.
    void showRootMap();
    void updateRootMap();
    // Selects the text of report.roots[index] in the list, ready to be copied.
    void selectListedRoot(int index);
    // The View menu's Root Table and Graph: each opens its window or raises the one open, which
    // follows every new polynomial and report. A row chosen in the table selects its root in the
    // list and on the root map; a root clicked on the map selects its row.
    void showRootTable();
    void showGraph();
    void updateRootTableAndGraph();
    void selectRootEverywhere(int index);

    void showTitle();

    std::unique_ptr<MainWindowForm> form;
    QString licenseText;
    QString fileName; // of the file shown, without its folder; empty for none
    // In statusBar, owned by it. A label rather than a status message, which the empty status
    // tip of a hovered menu entry would wipe out before the next computation.
    QLabel *searchOutcomeLabel = nullptr;
    bool selectingWord = false; // while a result label handles a double click
    // Deleted with this window, or when the user closes it.
    QPointer<RootMapWindow> rootMapWindow;
    QPointer<RootTableWindow> rootTableWindow;
    QPointer<GraphWindow> graphWindow;
    PrintActions *printActions = nullptr; // a child of this window

    // Builds the File menu, first in the menu bar.
    void createFileMenu();
    FileActions *files = nullptr; // a child of this window
};
