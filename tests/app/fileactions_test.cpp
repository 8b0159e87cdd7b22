// The main window's File menu driven offscreen through its shortcuts, its file dialogs and its
// message boxes: saving and opening polynomials, the recent list, exporting roots and the plot,
// the failures told in messages with nothing lost, the command line's argument, Quit.
#include "app/fileactions.h"

#include "app/fileio.h"
#include "app/mainwindow.h"
#include "app/polynomialfile.h"
#include "dialog/dialogwindow.h"
#include "tests/support/bits.h"
#include "tests/support/windowpolynomial.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

using polyroots::testing::definePolynomial;
using polyroots::testing::sameBits;

namespace {

using Step = std::function<void(QWidget *)>;

// Handles the modal windows in the order they come up, each by the next step, from within the
// window's own event loop; a blocking exec() in the code under test returns once its step ran.
class ModalScript : public QObject
{
public:
    // The script must exist before the call that opens the window: that call blocks in its own
    // event loop, and only this timer, firing every 10 ms in that loop, can get it to return. The
    // timer stops when the script goes out of scope.
    explicit ModalScript(std::vector<Step> steps)
        : steps(std::move(steps))
    {
        connect(&poll, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A window can still be the active modal one at the next tick, while it closes. The
            // property marks it as served, so that it does not use up the step meant for the next
            // window. Once the steps run out, a further window gets no answer from here.
            if (!modal || modal->property("handledByTest").toBool() || next >= this->steps.size())
                return;
            modal->setProperty("handledByTest", true);
            // Inside the constructor the plain name would mean the parameter, which has been moved
            // from; this-> reaches the member. The index moves on before the step runs.
            this->steps[next++](modal);
        });
        poll.start(10);
    }
    // True once the last step has begun. Checked after the blocking call returns, it proves that
    // as many windows came up as there were steps.
    bool done() const { return next == steps.size(); }

private:
    std::vector<Step> steps;
    std::size_t next = 0;
    QTimer poll;
};

// Types the path into a file dialog's name field and presses Enter, as a user does.
Step typePath(const QString &path)
{
    // The path is captured by value, because the step runs later, from the timer, when a temporary
    // passed to typePath() is long gone.
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *name
            = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        // The name field is found by the object name it has in Qt's own dialog; another kind of
        // window has no such child. Closing that window lets the blocked call return, so that the
        // test fails at a later check instead of hanging.
        if (!name) {
            qWarning("not a file dialog: %s", modal->metaObject()->className());
            modal->close();
            return;
        }
        name->setFocus();
        QTest::keyClicks(name, path);
        // The completer's list would take Enter for itself.
        if (name->completer() && name->completer()->popup())
            name->completer()->popup()->hide();
        QTest::keyClick(name, Qt::Key_Return);
    };
}

Step cancelDialog()
{
    // Escape rejects a dialog, so its exec() returns as if the user had pressed Cancel.
    return [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); };
}

// Keeps the text of a message box and dismisses it.
Step readMessage(QString &text)
{
    // The text is captured by reference and written when the box comes up, so the caller's string
    // must outlive the script; the tests declare it first for that reason.
    return [&text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            // The class name goes into the text, so the caller's check of the message fails and
            // prints which window came up instead.
            text = QStringLiteral("not a message box: ") + modal->metaObject()->className();
            modal->close();
            return;
        }
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file. Comparing with a
    // text that is not empty therefore also proves that the file exists.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // In a helper, a failed QVERIFY returns from the helper only: the test is marked as failed,
    // but its function runs on. The file is closed, and its buffer flushed, when it goes out of
    // scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

std::vector<double> windowCoefficients(const MainWindow &window)
{
    std::vector<double> values;
    // Only the real parts are read, from the highest power down: x^3 - 2x^2 - 5x + 6 gives 1, -2,
    // -5, 6. The loop stops at coefficientCount, the number of coefficients in use.
    for (int i = 0; i < window.coefficientCount; ++i)
        values.push_back(window.coefficients[i].re);
    return values;
}

bool sameCoefficients(const std::vector<double> &a, const std::vector<double> &b)
{
    // The lengths are compared first, since the loop indexes both vectors by the length of a.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameBits(a[i], b[i]))
            return false;
    }
    return true;
}

QString solutionsText(const MainWindow &window)
{
    // The label's whole text stands for the roots: two equal texts mean that the same solutions
    // are shown, without parsing them.
    return window.findChild<QLabel *>(QStringLiteral("solutionsLabel"))->text();
}

// A name in `dir` that is no readable file: "fifo" a named pipe, "loop" a symbolic link to
// itself, "dangling" a link to nothing; any other `kind` is an absolute path (a device), used as
// it is.
QString specialFile(const QTemporaryDir &dir, const QString &kind)
{
    // A device is returned before the removal below, which must touch nothing outside the test's
    // folder.
    if (kind.startsWith('/'))
        return kind;
    const QString path = dir.filePath(kind);
    // Two tests ask for "fifo" and "loop" in the same folder, and mkfifo() and symlink() both fail
    // when the name exists. For a link, the removal takes the link itself, not what it points to.
    QFile::remove(path);
    const QByteArray name = QFile::encodeName(path);
    if (kind == "fifo")
        return ::mkfifo(name.constData(), 0600) == 0 ? path : QString();
    // The link's target is its own full path, so resolving it never reaches a file and the system
    // gives up with an error.
    if (kind == "loop")
        return ::symlink(name.constData(), name.constData()) == 0 ? path : QString();
    if (kind == "dangling")
        return ::symlink(QFile::encodeName(dir.filePath("nothing")).constData(), name.constData())
                == 0
            ? path
            : QString();
    return {};
}

// Numbers without a short decimal form, so that any rounding on the way shows.
const std::vector<double> awkward = {0.1, 1.0 / 3, -2.0 / 7, 1e10};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once for each row.
class FileActionsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void theFileMenuComesFirst();
    void savedPolynomialOpensWithTheSameRoots();
    void cancelledDialogsChangeNothing();
    void refusedFilesAreToldAndChangeNothing_data();
    void refusedFilesAreToldAndChangeNothing();
    void failedSavesAreToldAndKeepTheOldFile_data();
    void failedSavesAreToldAndKeepTheOldFile();
    void aFailedWriteLeavesTheOldFileWhole();
    void aRealFailedWriteIsToldAndReplacesNothing_data();
    void aRealFailedWriteIsToldAndReplacesNothing();
    void recentPolynomials();
    void exportedRootsAndPlot();
    void commandLineArgument_data();
    void commandLineArgument();
    void quitClosesEveryWindow();

private:
    QTemporaryDir settingsDir;
    // The folder lives as long as the test object, so files left by one test are still there for
    // the next. A new test needs names of its own, and must not create "missing" or
    // "missing.poly", which other tests expect to be absent.
    QTemporaryDir dir;
};

void FileActionsTest::initTestCase()
{
    QVERIFY(settingsDir.isValid() && dir.isValid());
    // The recent list goes to a folder of the test's own, not the user's settings.
    QCoreApplication::setOrganizationName(QStringLiteral("polyroots-test"));
    // A QSettings made without arguments finds its file by these two names, the default format and
    // the path set below. All of them must be in place before init() runs, which clears whatever
    // store they lead to.
    QCoreApplication::setApplicationName(QStringLiteral("fileactions_test"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

void FileActionsTest::init()
{
    // Runs before each test function and each data row, so that every window starts with an empty
    // recent list. The tests that expect no recent files after a failure rely on it.
    QSettings().clear();
}

void FileActionsTest::theFileMenuComesFirst()
{
    MainWindow window;
    const QList<QAction *> menus = window.menuBar()->actions();
    QVERIFY(!menus.isEmpty());
    QCOMPARE(menus[0]->text(), QString("&File"));
    QCOMPARE(menus[0]->menu(), window.findChild<QMenu *>("fileMenu"));
    struct Entry
    {
        const char *name;
        QKeySequence keys;
    };
    // An entry with empty keys is a check too: the three export actions must have no shortcut at
    // all.
    const Entry entries[] = {{"openPolynomialAction", QKeySequence("Ctrl+O")},
        {"savePolynomialAction", QKeySequence("Ctrl+S")}, {"exportRootsAction", {}},
        {"exportPlotAction", {}}, {"exportRootMapAction", {}},
        {"quitAction", QKeySequence("Ctrl+Q")}};
    for (const Entry &entry : entries) {
        auto *action = window.findChild<QAction *>(entry.name);
        QVERIFY2(action, entry.name);
        QVERIFY2(menus[0]->menu()->actions().contains(action), entry.name);
        QVERIFY2(action->shortcut() == entry.keys, entry.name);
    }
}

// Ctrl+S in one window, Ctrl+O in another: the same doubles, the same roots; "Reverse
// Deflation" is cleared as for a polynomial created in the dialog.
void FileActionsTest::savedPolynomialOpensWithTheSameRoots()
{
    const QString path = dir.filePath("awkward.poly");
    QString roots;
    {
        // The first window is destroyed at the end of this block, so the second can get the
        // polynomial from nowhere but the file.
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        definePolynomial(window, awkward);
        roots = solutionsText(window);
        ModalScript script({typePath(path)});
        // The key press opens the file dialog through the shortcut and returns only when the
        // dialog has closed, so done() can be checked straight after it.
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(script.done());
    }
    const QString saved = readText(path);
    // Four coefficients make degree 3, which the file's first line names.
    QVERIFY2(saved.startsWith("# polyroots polynomial of degree 3\n"), qPrintable(saved));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Set beforehand, so that the check of window.reverse below shows that opening the file
    // cleared it.
    window.findChild<QCheckBox *>("reverseBox")->setChecked(true);
    ModalScript script({typePath(path)});
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(script.done());
    QVERIFY(sameCoefficients(windowCoefficients(window), awkward));
    QVERIFY(!window.reverse);
    QCOMPARE(solutionsText(window), roots);

    // A name typed without a suffix gets the filter's. The offscreen platform gives the focus
    // back to the window only when asked.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ModalScript again({typePath(dir.filePath("no-suffix"))});
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(again.done());
    // The second window writes the same text from the coefficients it read, so a trip through a
    // file and back loses nothing in the text either.
    QCOMPARE(readText(dir.filePath("no-suffix.poly")), saved);
}

void FileActionsTest::cancelledDialogsChangeNothing()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    definePolynomial(window, awkward);
    const QString roots = solutionsText(window);
    // Taken before the actions run, so files left by earlier tests do not matter: only a file
    // added or removed by a cancelled dialog makes the lists differ.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    for (const char *name : {"openPolynomialAction", "savePolynomialAction", "exportRootsAction",
             "exportPlotAction", "exportRootMapAction"}) {
        // Each action gets a script of its own with a single step. An action that opened no dialog
        // would leave the step unused, and the check below names that action.
        ModalScript script({cancelDialog()});
        window.findChild<QAction *>(name)->trigger();
        QVERIFY2(script.done(), name);
    }
    QVERIFY(sameCoefficients(windowCoefficients(window), awkward));
    QCOMPARE(solutionsText(window), roots);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

void FileActionsTest::refusedFilesAreToldAndChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // null: no such file
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << "missing.poly" << QByteArray() << "does not exist";
    // Refused before they are opened: a FIFO would wait for a writer for good, /dev/zero never
    // ends.
    QTest::newRow("a FIFO") << "fifo" << QByteArray()
                            << "is a named pipe (FIFO), not a file: only a regular file";
    QTest::newRow("a device") << "/dev/zero" << QByteArray() << "is a device, not a file";
    QTest::newRow("a symbolic link loop")
        << "loop" << QByteArray() << "is a loop of symbolic links";
    QTest::newRow("a link to nothing")
        << "dangling" << QByteArray() << "is a symbolic link to a file that does not exist";
    // 65537 is one more than the limit of 65536, the smallest size that must be refused.
    QTest::newRow("one byte too many")
        << "large.poly" << QByteArray(65537, '#')
        << "holds 65537 bytes, more than the 65536 bytes a polynomial file may have";
    // The length is given because the data contains null bytes, at the first of which a plain
    // string constructor would stop. The 16 bytes are 8 of signature, 4 of length and 4 of type.
    QTest::newRow("a PNG picture")
        << "picture.poly" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
        << "not a text file: line 1 holds bytes that are not text";
    QTest::newRow("a file of 10 MB") << "huge.poly" << QByteArray(10 * 1000 * 1000, '#')
                                     << "holds 10000000 bytes, more than the 65536 bytes";
    QTest::newRow("degree 23") << "degree23.poly" << QByteArray("x^23 - 1\n")
                               << "line 1: degree 23 is above the maximum of 22";
    // An empty array made from "" is not null, so a file of 0 bytes is written; QByteArray() would
    // mean that no content is written.
    QTest::newRow("empty") << "empty.poly" << QByteArray("") << "no polynomial in the file";
    // An empty name stands for the test's folder itself.
    QTest::newRow("a folder") << "" << QByteArray() << "is a folder, not a file";
}

void FileActionsTest::refusedFilesAreToldAndChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QString path = name.isEmpty() ? dir.path() : dir.filePath(name);
    // The row's name and content decide what is at the path. With content, the file is written;
    // "missing.poly" has neither content nor a special kind and stays absent; "fifo", "loop",
    // "dangling" and "/dev/zero" go through specialFile(), which returns an empty path when it
    // fails.
    if (!content.isNull())
        writeBytes(path, content);
    else if (!name.endsWith(".poly") && !name.isEmpty())
        path = specialFile(dir, name);
    QVERIFY(!path.isEmpty());

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    definePolynomial(window, awkward);
    const QString roots = solutionsText(window);
    QString message;
    ModalScript script({readMessage(message)});
    // openFile() blocks on its message box until the script presses OK, so the message is filled
    // in when it returns.
    QVERIFY(!window.fileActions()->openFile(path));
    QVERIFY(script.done());
    QVERIFY2(message.contains(reason), qPrintable(message));
    // The message shows the path in the platform's notation, so the expected text is converted in
    // the same way.
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY(sameCoefficients(windowCoefficients(window), awkward));
    QCOMPARE(solutionsText(window), roots);
    QCOMPARE(window.fileActions()->recentFiles(), QStringList());
}

void FileActionsTest::failedSavesAreToldAndKeepTheOldFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("a read-only folder") << "read-only" << true;
    QTest::newRow("a folder that does not exist") << "missing" << false;
    // Read-only to root as well.
    QTest::newRow("/proc") << "/proc" << false;
}

void FileActionsTest::failedSavesAreToldAndKeepTheOldFile()
{
    QFETCH(QString, folder);
    QFETCH(bool, readOnly);
    // Root may write into a folder whatever its permission bits say, so the save would not fail
    // and the row would prove nothing.
    if (readOnly && geteuid() == 0)
        QSKIP("permissions do not hold for root");
    const QString path
        = folder.startsWith('/') ? folder + "/old.poly" : dir.filePath(folder + "/old.poly");
    const QByteArray old = "# an old file\nx - 1\n";
    if (readOnly) {
        QVERIFY(QDir(dir.path()).mkdir(folder));
        writeBytes(path, old);
        // The old file is written before the folder loses its write permission. The execute bit
        // stays, as no file in the folder could be reached without it. The file itself stays
        // writable: a save that wrote straight into it would succeed and fail this test.
        QVERIFY(QFile::setPermissions(dir.filePath(folder), QFile::ReadOwner | QFile::ExeOwner));
    }

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString message;
    ModalScript script({readMessage(message)});
    QVERIFY(!window.fileActions()->saveFile(path));
    QVERIFY(script.done());
    QVERIFY2(message.startsWith("The polynomial was not saved."), qPrintable(message));
    QVERIFY2(message.contains("cannot be written"), qPrintable(message));
    if (readOnly) {
        QCOMPARE(readText(path).toUtf8(), old);
        // The write permission comes back so that the temporary folder can be deleted with its
        // contents.
        QFile::setPermissions(
            dir.filePath(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QCOMPARE(window.fileActions()->recentFiles(), QStringList());
}

// A write that breaks off half way, such as a full disc, replaces nothing.
void FileActionsTest::aFailedWriteLeavesTheOldFileWhole()
{
    const QString path = dir.filePath("kept.poly");
    const QByteArray old = "# an old file\nx - 1\n";
    writeBytes(path, old);
    // The callback writes part of the content and returns false to report the failure.
    // writeFileSafely() returns the reason as a text, which is empty on success.
    const QString failure = polyroots::fileio::writeFileSafely(path, [](QIODevice &device) {
        device.write("# half a new file\nx^2");
        return false;
    });
    QVERIFY2(failure.contains("cannot be written"), qPrintable(failure));
    QCOMPARE(readText(path).toUtf8(), old);
    // Hidden files are listed too, so a temporary file left beside the target under a name that
    // begins with "kept" would show up.
    QCOMPARE(QDir(dir.path()).entryList({"kept*"}, QDir::Files | QDir::Hidden),
        QStringList({"kept.poly"}));

    // The same path can be written afterwards, so the broken attempt has left nothing that stands
    // in the way.
    QVERIFY(polyroots::fileio::writeFileSafely(path, QByteArray("x + 1\n")).isEmpty());
    QCOMPARE(readText(path), QString("x + 1\n"));
}

void FileActionsTest::aRealFailedWriteIsToldAndReplacesNothing_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a file size limit of 16 bytes
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("file size limit, over an old file") << false << true;
    QTest::newRow("file size limit, a new file") << false << false;
    QTest::newRow("full disk, over an old file") << true << true;
    QTest::newRow("full disk, a new file") << true << false;
}

// Writes that the system really refuses, after the file was opened: a file size limit
// (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails with EFBIG), and, where the test
// may mount one, a full tmpfs. The message names the cause, the old file stays byte for byte,
// no new or temporary file is left, and nothing goes into the recent list.
void FileActionsTest::aRealFailedWriteIsToldAndReplacesNothing()
{
    QFETCH(bool, fullDisk);
    QFETCH(bool, oldFile);
    // A folder for this row alone: its complete listing is compared below, and a file system may
    // be mounted over it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray folderName = QFile::encodeName(folder.path());
    // The mount is tried only for a full disk row run by root. If it is refused, the row is
    // skipped before the guard below exists, so nothing is unmounted that was never mounted.
    if (fullDisk
        && (geteuid() != 0
            || ::mount("tmpfs", folderName.constData(), "tmpfs", 0, "size=64k") != 0))
        QSKIP("a full disk needs a tmpfs of its own, which only root may mount");
    // Declared after the folder, the guard runs before the folder's destructor, on every way out.
    // A folder that is still a mount point could not be removed.
    const auto unmount = qScopeGuard([&] {
        if (fullDisk)
            ::umount(folderName.constData());
    });
    const QString path = QDir(folder.path()).filePath("old.poly");
    const QByteArray old = "# an old file\nx - 1\n";
    // The old file must be written before the disk is filled, as there is no room for it
    // afterwards.
    if (oldFile)
        writeBytes(path, old);
    if (fullDisk) {
        QFile filler(QDir(folder.path()).filePath("filler"));
        // Without a buffer each write goes to the system at once, and its result tells whether
        // there was room. With one, a write could report success for bytes the disk refuses later.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        // Stops at the first block that is not written in full, after at most 64 whole blocks of
        // 1024 bytes on a disk of 64 KiB.
        while (filler.write(block) == block.size()) { }
    }
    // Listed after the old file and the filler are in place, so that any difference later comes
    // from the save.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString message;
    ModalScript script({readMessage(message)});
    bool saved = false;
    {
        rlimit limit {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        // The limit holds for the whole process, so the former value is kept and put back right
        // after the save. Only the soft limit is lowered, which may be raised again up to the hard
        // limit without privileges.
        const rlimit kept = limit;
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        if (!fullDisk) {
            // 16 bytes are fewer than the comment line that begins a saved polynomial, so the
            // write must run into the limit.
            limit.rlim_cur = 16;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        // The result is only stored here and checked after the block. A QVERIFY that failed at
        // this point would return with the limit and the ignored signal still in force for the
        // tests that follow.
        saved = window.fileActions()->saveFile(path);
        ::setrlimit(RLIMIT_FSIZE, &kept);
        std::signal(SIGXFSZ, previous);
    }
    QVERIFY(!saved);
    QVERIFY(script.done());
    QVERIFY2(message.startsWith("The polynomial was not saved."), qPrintable(message));
    // These are the system's own texts for ENOSPC and EFBIG, so the message must pass on the real
    // cause of the failed write.
    const QString cause = fullDisk ? "No space left on device" : "File too large";
    QVERIFY2(message.contains(QDir::toNativeSeparators(path) + " cannot be written: " + cause),
        qPrintable(message));
    if (oldFile)
        QCOMPARE(readText(path).toUtf8(), old);
    else
        QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(window.fileActions()->recentFiles(), QStringList());
}

void FileActionsTest::recentPolynomials()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    FileActions *files = window.fileActions();
    auto *recentMenu = window.findChild<QMenu *>("recentMenu");
    auto *clear = window.findChild<QAction *>("clearRecentAction");
    QVERIFY(!clear->isEnabled());

    std::vector<QString> paths;
    // Two files more than the list holds, so the two oldest, recent-0 and recent-1, must drop out.
    // File i holds x - i, so the polynomial tells which file was opened.
    for (int i = 0; i < FileActions::maxRecentFiles + 2; ++i) {
        definePolynomial(window, {1, double(-i)});
        paths.push_back(dir.filePath(QString("recent-%1.poly").arg(i)));
        QVERIFY(files->saveFile(paths.back()));
    }
    QStringList recent = files->recentFiles();
    QCOMPARE(recent.size(), FileActions::maxRecentFiles);
    QCOMPARE(recent.first(), QFileInfo(paths.back()).absoluteFilePath());
    QVERIFY(clear->isEnabled());

    // Opening one moves it to the top; its entry installs its polynomial.
    QVERIFY(files->openFile(paths[3]));
    QCOMPARE(files->recentFiles().first(), QFileInfo(paths[3]).absoluteFilePath());
    // Puts another polynomial into the window, so that triggering the entry has a visible effect.
    definePolynomial(window, awkward);
    auto *entry = window.findChild<QAction *>("recentFileAction1");
    QVERIFY(entry && recentMenu->actions().contains(entry));
    // The action names count from 0 and the menu's numbers from 1, so recentFileAction1 is entry
    // 2. File 3 was just opened and is on top; the last file saved, numbered maxRecentFiles + 1,
    // has moved down to second place.
    QCOMPARE(entry->text(), QString("&2 recent-%1.poly").arg(FileActions::maxRecentFiles + 1));
    entry->trigger();
    QVERIFY(sameCoefficients(
        windowCoefficients(window), {1, -double(FileActions::maxRecentFiles + 1)}));

    // An entry whose file is gone is told and dropped.
    QVERIFY(QFile::remove(paths[3]));
    QString message;
    ModalScript script({readMessage(message)});
    // The entry triggered before went to the top and pushed file 3 down to second place, so the
    // same action name now stands for the file just removed.
    window.findChild<QAction *>("recentFileAction1")->trigger();
    QVERIFY(script.done());
    QVERIFY2(message.contains("does not exist"), qPrintable(message));
    QVERIFY(!files->recentFiles().contains(QFileInfo(paths[3]).absoluteFilePath()));

    clear->trigger();
    QCOMPARE(files->recentFiles(), QStringList());
    QVERIFY(!clear->isEnabled());
    // Clearing removes the file entries from the menu, and the clear action alone remains.
    QCOMPARE(recentMenu->actions(), QList<QAction *>({clear}));
}

void FileActionsTest::exportedRootsAndPlot()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // This is (x - 1)(x + 2)(x - 3), with three distinct real roots, which the counts of lines,
    // records and rings below rely on.
    definePolynomial(window, {1, -2, -5, 6});
    auto *exportRoots = window.findChild<QAction *>("exportRootsAction");
    auto *exportPlot = window.findChild<QAction *>("exportPlotAction");

    {
        ModalScript script({typePath(dir.filePath("roots.csv"))});
        exportRoots->trigger();
        QVERIFY(script.done());
    }
    const QStringList csv = readText(dir.filePath("roots.csv")).split('\n', Qt::SkipEmptyParts);
    // One header line and one line for each of the three roots; the empty piece after the last
    // line break is skipped.
    QCOMPARE(csv.size(), 4);
    QCOMPARE(csv[0],
        QString("line,real,imaginary,radius,multiplicity,stage,confirmed,status,nearest_real,"
                "nearest_imaginary"));
    {
        // The same action as for the CSV file: the suffix typed is all that differs, and it
        // selects the format.
        ModalScript script({typePath(dir.filePath("roots.json"))});
        exportRoots->trigger();
        QVERIFY(script.done());
    }
    const QJsonObject record
        = QJsonDocument::fromJson(readText(dir.filePath("roots.json")).toUtf8()).object();
    QCOMPARE(record["degree"].toInt(), 3);
    QCOMPARE(record["roots"].toArray().size(), 3);

    {
        ModalScript script({typePath(dir.filePath("plot.png"))});
        exportPlot->trigger();
        QVERIFY(script.done());
    }
    const QImage png(dir.filePath("plot.png"));
    QVERIFY(!png.isNull());
    // The whole 400 × 400 pixmap of the plot, its gray background (160, 160, 164) reaching all
    // four sides, within the window's opaque background.
    QRect gray;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QRgb pixel = png.pixel(x, y);
            QVERIFY(qAlpha(pixel) == 255);
            // Each gray pixel widens the rectangle, which starts empty, until it bounds them all.
            // Its size comes out as 400 × 400 only if gray pixels lie on all four edges of such a
            // square and none lies outside it.
            if (pixel == qRgb(160, 160, 164))
                gray |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(gray.size(), QSize(400, 400));
    {
        ModalScript script({typePath(dir.filePath("plot.svg"))});
        exportPlot->trigger();
        QVERIFY(script.done());
    }
    QSvgRenderer svg(dir.filePath("plot.svg"));
    QVERIFY(svg.isValid());
    // Both formats show the same area: one unit of the SVG's view box is one pixel of the picture.
    QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), png.size()));
    // Drawn, not the pixmap embedded: the curve a blue line, the three roots red rings.
    const QString plotSvg = readText(dir.filePath("plot.svg"));
    QVERIFY2(!plotSvg.contains("<image"), "a picture, not drawn");
    // Only white space may stand between the tag with the blue stroke and the polyline, so the
    // color is proven for this line and not for some other shape.
    QVERIFY(plotSvg.contains(QRegularExpression("stroke=\"#0000ff\"[^>]*>\\s*<polyline")));
    // Captures the unbroken run of circles that follows the first tag with a red stroke that has
    // any; the count below then expects one circle for each root.
    const QRegularExpressionMatch rings
        = QRegularExpression("stroke=\"#ff0000\"[^>]*>((\\s*<circle[^>]*>)+)").match(plotSvg);
    QVERIFY(rings.hasMatch());
    QCOMPARE(rings.captured(1).count("<circle"), 3);
    QVERIFY(plotSvg.contains(">X-Tick-Interval: 1</text>"));

    // x² + 1: two confirmed search roots, ±i, drawn as marks of the SVG's own.
    definePolynomial(window, {1, 0, 1});
    auto *exportRootMap = window.findChild<QAction *>("exportRootMapAction");
    for (const char *name : {"rootmap.png", "rootmap.svg"}) {
        ModalScript script({typePath(dir.filePath(name))});
        exportRootMap->trigger();
        QVERIFY2(script.done(), name);
    }
    // The root map is exported as a square of a fixed side, whatever size the window has on
    // screen.
    const QSize mapSize(FileActions::rootMapExportSide, FileActions::rootMapExportSide);
    QCOMPARE(QImage(dir.filePath("rootmap.png")).size(), mapSize);
    QSvgRenderer map(dir.filePath("rootmap.svg"));
    QVERIFY(map.isValid());
    QCOMPARE(map.viewBox(), QRect(QPoint(0, 0), mapSize));
    QVERIFY2(!readText(dir.filePath("rootmap.svg")).contains("<image"), "a picture, not drawn");

    // No plot or root map window was left behind.
    QCOMPARE(window.findChildren<QMainWindow *>().size(), 0);
}

void FileActionsTest::commandLineArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<std::vector<double>>("coefficients"); // empty: refused, x² − 1 stays
    QTest::addColumn<QString>("reason");
    QTest::newRow("a polynomial") << "x^3 - 2x^2 - 5x + 6" << std::vector<double> {1, -2, -5, 6}
                                  << "";
    QTest::newRow("a saved file") << "saved.poly" << awkward << "";
    QTest::newRow("neither") << "x^2 + )" << std::vector<double> {}
                             << "\"x^2 + )\" is neither a file nor a polynomial";
    QTest::newRow("degree 23") << "x^23" << std::vector<double> {}
                               << "degree 23 is above the maximum of 22";
    QTest::newRow("a symbolic link loop")
        << "loop" << std::vector<double> {} << "is a loop of symbolic links";
    QTest::newRow("a FIFO") << "fifo" << std::vector<double> {}
                            << "is a named pipe (FIFO), not a file";
    // The argument is 401 characters long, and the message quotes the first 57: fourteen times "x
    // + ", which makes 56, and one more "x", then an ellipsis.
    QTest::newRow("a long argument quoted in part")
        << QString("x + ").repeated(100) + ")" << std::vector<double> {}
        << QString("x + ").repeated(15).left(57) + "…\" is neither";
}

void FileActionsTest::commandLineArgument()
{
    QFETCH(QString, argument);
    QFETCH(std::vector<double>, coefficients);
    QFETCH(QString, reason);
    // The rows hold only short names, because the folder is not a fixed path. A saved file and the
    // special files are made here and replaced by their full paths; any other argument is passed
    // on as it stands.
    if (argument.endsWith(".poly")) {
        argument = dir.filePath(argument);
        writeBytes(argument, QByteArray::fromStdString(polyroots::polynomialFileText(awkward)));
    } else if (argument == "loop" || argument == "fifo") {
        argument = specialFile(dir, argument);
    }
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString message;
    ModalScript script({readMessage(message)});
    // One comparison covers both outcomes: the call must return true exactly for the rows that
    // give coefficients.
    QCOMPARE(window.fileActions()->openArgument(argument), !coefficients.empty());
    if (coefficients.empty()) {
        QVERIFY(script.done());
        QVERIFY2(message.contains(reason), qPrintable(message));
        // A long argument must not be repeated in full: the row with 401 characters would break
        // this bound on its own.
        QVERIFY(message.size() < 300);
        // A refused argument leaves x² - 1, the polynomial that a new window starts with.
        QVERIFY(sameCoefficients(windowCoefficients(window), {1, 0, -1}));
    } else {
        // The step is still unused, so no message box came up for an accepted argument.
        QVERIFY(!script.done());
        QVERIFY(sameCoefficients(windowCoefficients(window), coefficients));
    }
}

void FileActionsTest::quitClosesEveryWindow()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.findChild<QWidget *>("newPolyButton"), Qt::LeftButton);
    // QPointer becomes null when its object is destroyed, so the deletion can be observed without
    // touching a dead object.
    QPointer<DialogWindow> dialog;
    // The button's slot hands out no pointer, so the dialog is looked for among the application's
    // top-level windows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<DialogWindow *>(widget))
            dialog = found;
    }
    QVERIFY(dialog && dialog->isVisible());
    // The new dialog may have taken the focus; the window must be active again for its own
    // shortcut to receive Ctrl+Q.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    // The window is hidden as soon as it closes, whereas the dialog's deletion waits for the event
    // loop, so the last check is repeated while events run.
    QVERIFY(!window.isVisible());
    // The dialog deletes itself on close.
    QTRY_VERIFY(dialog.isNull());
}

// Creates the QApplication that the windows need and runs the class's slots. The .moc file has to
// be included below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(FileActionsTest)
#include "fileactions_test.moc"
