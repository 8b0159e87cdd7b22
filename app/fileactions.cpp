// The File menu of the main window, and the polynomial named on the command line.
#include "app/fileactions.h"

#include "app/fileio.h"
#include "app/mainwindow.h"
#include "app/pictureexport.h"
#include "app/polynomialfile.h"
#include "app/rootexport.h"
#include "plot/myplot.h"
#include "polynomialtext/typedtext.h"
#include "rootmap/rootmappainter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <memory>
#include <sys/stat.h>

using polyroots::pictureexport::PictureFormat;

namespace {

const QString recentFilesKey = QStringLiteral("recentFiles");
const QString lastFolderKey = QStringLiteral("lastFolder");

// The suffix a name filter such as "CSV (*.csv)" stands for, without its dot.
QString suffixOf(const QString &filter)
{
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

FileActions::FileActions(MainWindow *window)
    : QObject(window)
    , window(window)
{
    setObjectName(QStringLiteral("fileActions"));
    auto *fileMenu = new QMenu(tr("&File"), window);
    fileMenu->setObjectName(QStringLiteral("fileMenu"));

    const auto addAction = [&](const QString &text, const char *name, const QKeySequence &keys) {
        auto *action = new QAction(text, window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        fileMenu->addAction(action);
        return action;
    };
    QAction *openAction = addAction(
        tr("&Open Polynomial…"), "openPolynomialAction", QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *saveAction = addAction(
        tr("&Save Polynomial…"), "savePolynomialAction", QKeySequence(Qt::CTRL | Qt::Key_S));
    recentMenu = fileMenu->addMenu(tr("&Recent Polynomials"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    clearRecentAction = new QAction(tr("&Clear Recent Polynomials"), window);
    clearRecentAction->setObjectName(QStringLiteral("clearRecentAction"));
    fileMenu->addSeparator();
    QAction *exportRootsAction
        = addAction(tr("Export &Roots…"), "exportRootsAction", QKeySequence());
    QAction *exportPlotAction = addAction(tr("Export &Plot…"), "exportPlotAction", QKeySequence());
    QAction *exportRootMapAction
        = addAction(tr("Export Root &Map…"), "exportRootMapAction", QKeySequence());
    fileMenu->addSeparator();
    QAction *quitAction = addAction(tr("&Quit"), "quitAction", QKeySequence(Qt::CTRL | Qt::Key_Q));
    // From every window of the program: the root map, the plot windows and the dialogs too.
    quitAction->setShortcutContext(Qt::ApplicationShortcut);

    // First in the menu bar, before whatever menus the window already has.
    QMenuBar *menuBar = window->menuBar();
    const QList<QAction *> menus = menuBar->actions();
    menuBar->insertMenu(menus.isEmpty() ? nullptr : menus.first(), fileMenu);

    connect(openAction, &QAction::triggered, this, &FileActions::openPolynomial);
    connect(saveAction, &QAction::triggered, this, &FileActions::savePolynomial);
    connect(exportRootsAction, &QAction::triggered, this, &FileActions::exportRoots);
    connect(exportPlotAction, &QAction::triggered, this, &FileActions::exportPlot);
    connect(exportRootMapAction, &QAction::triggered, this, &FileActions::exportRootMap);
    connect(clearRecentAction, &QAction::triggered, this, &FileActions::clearRecentFiles);
    connect(quitAction, &QAction::triggered, this, &FileActions::quit);
    rebuildRecentMenu();
}

bool FileActions::openFile(const QString &path)
{
    const QString title = tr("Open Polynomial");
    const QString what
        = tr("The polynomial could not be opened from %1.").arg(QDir::toNativeSeparators(path));
    QByteArray content;
    const QString readFailure
        = polyroots::fileio::readSmallFile(path, polyroots::maxPolynomialFileSize, content);
    if (!readFailure.isEmpty()) {
        tellFailure(title, what, readFailure);
        return false;
    }
    const polyroots::PolynomialFile file
        = polyroots::readPolynomialFile(std::string_view(content.constData(), content.size()));
    if (!file.ok()) {
        tellFailure(title, what, QString::fromStdString(file.message));
        return false;
    }
    install(file.coefficients);
    window->setFileName(path);
    addRecentFile(path);
    return true;
}

bool FileActions::openArgument(const QString &argument)
{
    // Any name in the file system, a link that leads nowhere or a FIFO too, is opened as a file,
    // so that the message says what it is.
    struct stat status = {};
    if (!argument.isEmpty() && ::lstat(QFile::encodeName(argument).constData(), &status) == 0)
        return openFile(argument);
    // As the dialog's text line reads it, with "The text lists roots" unchecked.
    const polyroots::ParsedPolynomial parsed
        = polyroots::readTypedText(argument.toStdString(), {}).parsed;
    if (!parsed.ok()) {
        // The argument may be long: the message quotes its start only.
        const QString shown
            = argument.size() > 60 ? argument.left(57) + QStringLiteral("…") : argument;
        tellFailure(tr("Command Line"),
            tr("\"%1\" is neither a file nor a polynomial; x² − 1 is shown instead.").arg(shown),
            QString::fromStdString(parsed.message));
        return false;
    }
    install(parsed.coefficients);
    return true;
}

bool FileActions::saveFile(const QString &path)
{
    const QString failure = polyroots::fileio::writeFileSafely(
        path, QByteArray::fromStdString(polyroots::polynomialFileText(windowCoefficients())));
    if (!failure.isEmpty()) {
        tellFailure(tr("Save Polynomial"), tr("The polynomial was not saved."), failure);
        return false;
    }
    window->setFileName(path);
    addRecentFile(path);
    return true;
}

QStringList FileActions::recentFiles() const
{
    return QSettings().value(recentFilesKey).toStringList();
}

void FileActions::openPolynomial()
{
    const QString path = chooseFile(false, tr("Open Polynomial"),
        {tr("Polynomials (*.poly)"), tr("Text files (*.txt)"), tr("All files (*)")}, QString());
    if (!path.isEmpty())
        openFile(path);
}

void FileActions::savePolynomial()
{
    const QString path = chooseFile(
        true, tr("Save Polynomial"), {tr("Polynomials (*.poly)")}, tr("polynomial.poly"));
    if (!path.isEmpty())
        saveFile(path);
}

void FileActions::exportRoots()
{
    int filter = 0;
    const QString path = chooseFile(true, tr("Export Roots"),
        {tr("CSV (*.csv)"), tr("JSON (*.json)")}, tr("roots.csv"), &filter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool json
        = suffix == QLatin1String("json") || (suffix != QLatin1String("csv") && filter == 1);
    const std::vector<double> coefficients = windowCoefficients();
    const std::string text = json ? polyroots::rootsJson(coefficients, window->report)
                                  : polyroots::rootsCsv(coefficients, window->report);
    const QString failure
        = polyroots::fileio::writeFileSafely(path, QByteArray::fromStdString(text));
    if (!failure.isEmpty())
        tellFailure(tr("Export Roots"), tr("The roots were not exported."), failure);
}

void FileActions::exportPlot()
{
    int filter = 0;
    const QString path = chooseFile(true, tr("Export Plot"),
        {tr("PNG image (*.png)"), tr("SVG image (*.svg)")}, tr("plot.png"), &filter);
    if (path.isEmpty())
        return;
    const PictureFormat format = polyroots::pictureexport::formatOf(
        path, filter == 1 ? PictureFormat::svg : PictureFormat::png);
    // The plot window of the current polynomial, never shown: the picture is the one its window
    // would show, the graph and its tick interval, whatever plot windows are open.
    const std::unique_ptr<MyPlot> plot = std::make_unique<MyPlot>(window);
    // Shown, but not on the screen, it draws its pixmap on the first resize, and the layout's
    // minimum then grows with the pixmap, the window with it, as on the screen.
    plot->setAttribute(Qt::WA_DontShowOnScreen);
    plot->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString failure = polyroots::pictureexport::writePicture(
        path, format, plot->pictureSize(), tr("Plot Of Polynomial"), [&](QPainter &painter) {
            // A PNG holds the window's own pixels, an SVG its figures drawn as shapes and text.
            if (format == PictureFormat::png)
                plot->centralWidget()->render(&painter, QPoint(), QRegion(),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
            else
                plot->paintPicture(painter);
        });
    if (!failure.isEmpty())
        tellFailure(tr("Export Plot"), tr("The plot was not exported."), failure);
}

void FileActions::exportRootMap()
{
    int filter = 0;
    const QString path = chooseFile(true, tr("Export Root Map"),
        {tr("PNG image (*.png)"), tr("SVG image (*.svg)")}, tr("rootmap.png"), &filter);
    if (path.isEmpty())
        return;
    const PictureFormat format = polyroots::pictureexport::formatOf(
        path, filter == 1 ? PictureFormat::svg : PictureFormat::png);
    // The map a freshly opened root map window of this size shows: every root, fitted, in the
    // scale chosen for them.
    const QSize size(rootMapExportSide, rootMapExportSide);
    const QString failure = polyroots::pictureexport::writePicture(
        path, format, size, tr("Root Map"), [&](QPainter &painter) {
            polyroots::rootmap::renderRootMap(
                painter, QRect(QPoint(0, 0), size), window->report, window->palette());
        });
    if (!failure.isEmpty())
        tellFailure(tr("Export Root Map"), tr("The root map was not exported."), failure);
}

void FileActions::clearRecentFiles()
{
    QSettings().remove(recentFilesKey);
    rebuildRecentMenu();
}

void FileActions::quit()
{
    // Every window, the definition dialogs too: the event loop ends when the last one closes.
    QApplication::closeAllWindows();
}

std::vector<double> FileActions::windowCoefficients() const
{
    // Every imaginary part is 0.
    std::vector<double> coefficients;
    for (int i = 0; i < window->coefficientCount; ++i)
        coefficients.push_back(window->coefficients[i].re);
    return coefficients;
}

void FileActions::install(const std::vector<double> &coefficients)
{
    // As the definition dialog hands a polynomial over.
    window->coefficientCount = static_cast<int>(coefficients.size());
    window->coefficients = std::make_unique<polyroots::Complex[]>(coefficients.size());
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        window->coefficients[i] = {coefficients[i], 0.0};
    window->setFileName(QString()); // until the caller names the file it came from
    window->uncheckReverseBox();
    window->recompute();
}

void FileActions::addRecentFile(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > maxRecentFiles)
        files.removeLast();
    QSettings settings;
    settings.setValue(recentFilesKey, files);
    settings.setValue(lastFolderKey, QFileInfo(absolute).absolutePath());
    rebuildRecentMenu();
}

void FileActions::rebuildRecentMenu()
{
    // The entries' actions are the menu's children and go with clear().
    recentMenu->removeAction(clearRecentAction);
    recentMenu->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        QAction *entry = recentMenu->addAction(
            tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace('&', "&&")));
        entry->setObjectName(QStringLiteral("recentFileAction%1").arg(i));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] {
            // A file gone since is dropped from the list, after its message.
            if (!openFile(path) && !QFileInfo::exists(path)) {
                QStringList remaining = recentFiles();
                remaining.removeAll(path);
                QSettings().setValue(recentFilesKey, remaining);
                rebuildRecentMenu();
            }
        });
    }
    if (!files.isEmpty())
        recentMenu->addSeparator();
    recentMenu->addAction(clearRecentAction);
    clearRecentAction->setEnabled(!files.isEmpty());
}

QString FileActions::chooseFile(bool save, const QString &title, const QStringList &filters,
    const QString &defaultName, int *chosenFilter)
{
    QSettings settings;
    QString folder = settings.value(lastFolderKey).toString();
    // A folder gone since, or a Documents folder never made, would open the dialog in its parent
    // with the folder's name as the file's.
    for (const QString &candidate :
        {folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QDir::homePath()}) {
        folder = candidate;
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            break;
    }
    QFileDialog dialog(window, title, folder);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(suffixOf(filters.first()));
        dialog.selectFile(defaultName);
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (chosenFilter)
        *chosenFilter = std::max(0, filters.indexOf(dialog.selectedNameFilter()));
    const QString path = dialog.selectedFiles().first();
    settings.setValue(lastFolderKey, QFileInfo(path).absolutePath());
    return path;
}

void FileActions::tellFailure(const QString &title, const QString &what, const QString &reason)
{
    QMessageBox::warning(window, title, what + QStringLiteral("\n\n") + reason);
}
