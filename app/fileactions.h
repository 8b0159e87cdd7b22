// The File menu of the main window: opening and saving polynomials, exporting the roots, the plot
// and the root map, the recent polynomial files, Quit; and the polynomial named on the command
// line.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class MainWindow;
class QAction;
class QMenu;

// Owned by the main window as its child. Writes a polynomial it reads into the window's fields
// as the definition dialog does, then clears "Reverse Deflation" and recomputes. Every failure is
// told in a message box over the window; nothing the window holds changes on a failed open, and
// a failed save or export leaves any old file as it was.
//
// The recent list holds the files last opened or saved, newest first, in QSettings under
// "recentFiles"; the folder of the last file chosen is kept under "lastFolder".
class FileActions : public QObject
{
    Q_OBJECT
public:
    // Builds the "&File" menu and puts it first in the window's menu bar.
    explicit FileActions(MainWindow *window);

    // Reads a polynomial file and installs its polynomial. Returns whether it did; on failure
    // the window keeps its polynomial and a message says why.
    bool openFile(const QString &path);
    // What the command line names: an existing file is opened, any other text is read as the
    // text line reads a polynomial. Returns whether a polynomial was installed.
    bool openArgument(const QString &argument);
    // Writes the window's polynomial as a polynomial file. Returns whether it did.
    bool saveFile(const QString &path);

    // At most this many files in the recent list.
    static constexpr int maxRecentFiles = 8;
    // The side in pixels of an exported root map, square as the map's equal scales suit.
    static constexpr int rootMapExportSide = 800;
    QStringList recentFiles() const;

private slots:
    void openPolynomial();
    void savePolynomial();
    void exportRoots();
    void exportPlot();
    void exportRootMap();
    void clearRecentFiles();
    void quit();

private:
    // The window's polynomial, highest power first.
    std::vector<double> windowCoefficients() const;
    void install(const std::vector<double> &coefficients);
    void addRecentFile(const QString &path);
    void rebuildRecentMenu();
    // A file name from a file dialog, or an empty text when the user cancelled. `filters` are
    // name filters such as "CSV (*.csv)"; a name typed without a suffix gets the chosen filter's.
    // A save starts with `defaultName`; `chosenFilter` receives the index of the filter chosen.
    QString chooseFile(bool save, const QString &title, const QStringList &filters,
        const QString &defaultName, int *chosenFilter = nullptr);
    void tellFailure(const QString &title, const QString &what, const QString &reason);

    MainWindow *window; // the parent
    QMenu *recentMenu = nullptr;
    QAction *clearRecentAction = nullptr;
};
