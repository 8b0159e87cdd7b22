// Printing from the main window's File menu: the entries and Ctrl+P, the printed document's
// polynomial, root table and graph, a PDF written through the printer; and the definition
// dialog's limits said under its boxes.
#include "app/mainwindow.h"
#include "app/printactions.h"
#include "dialog/dialogwindow.h"
#include "polynomialtext/limits.h"
#include "tests/support/windowpolynomial.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using polyroots::testing::definePolynomial;

// QTestLib runs the private slots as separate tests. Each one builds its own MainWindow, so they
// share no state and can run alone.
class PrintActionsTest : public QObject
{
    Q_OBJECT
private slots:
    void entriesInTheFileMenu();
    void printsThePolynomialTheTableAndTheGraph();
    void dialogSaysItsLimits();
};

void PrintActionsTest::entriesInTheFileMenu()
{
    MainWindow window;
    auto *print = window.findChild<QAction *>(QStringLiteral("printAction"));
    auto *preview = window.findChild<QAction *>(QStringLiteral("printPreviewAction"));
    auto *quit = window.findChild<QAction *>(QStringLiteral("quitAction"));
    // QVERIFY leaves the slot when it fails, so the pointers are not used below unless all three
    // actions were found.
    QVERIFY(print && preview && quit);
    // The first check ties the shortcut to the platform's standard Print key, the second pins the
    // keys themselves.
    QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // In the File menu, before Quit.
    QMenu *fileMenu = nullptr;
    // An action can sit in several widgets, a toolbar for instance, so the loop keeps the first
    // one that is a menu.
    for (QWidget *widget : print->associatedWidgets())
        fileMenu = fileMenu ? fileMenu : qobject_cast<QMenu *>(widget);
    QVERIFY(fileMenu);
    const QList<QAction *> actions = fileMenu->actions();
    QVERIFY(actions.indexOf(preview) < actions.indexOf(print));
    // The menu was reached through the print action, so that action has an index of 0 or more, and
    // quit passes only if it is in the same menu, further down.
    QVERIFY(actions.indexOf(print) < actions.indexOf(quit));
}

void PrintActionsTest::printsThePolynomialTheTableAndTheGraph()
{
    MainWindow window;
    // (x − 1)³(x + 2).
    definePolynomial(window, {1, -1, -3, 5, -2});
    auto *actions = window.findChild<PrintActions *>();
    QVERIFY(actions);
    const std::unique_ptr<QTextDocument> document = actions->printedDocument();
    // Plain text carries the table's words but no picture, hence the separate look at the image
    // resource below.
    const QString text = document->toPlainText();
    QVERIFY(text.contains(QStringLiteral("value")));
    QVERIFY(text.contains(QStringLiteral("multiplicity")));
    QVERIFY(text.contains(QStringLiteral("radius")));
    // Two rows: 1 three times over, −2 once.
    QCOMPARE(text.count(QStringLiteral("search")), 2);
    QVERIFY(text.contains(QStringLiteral("180")));
    // The graph, as an image the document holds.
    const QVariant image
        = document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("graph.png")));
    QVERIFY(image.isValid());
    // A valid QVariant may still hold something other than an image; value() would then give a
    // null QImage.
    QVERIFY(!image.value<QImage>().isNull());

    // Declared before the printer and the file, so it is destroyed after them and removes the
    // directory once both are done with it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("roots.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // With PDF output and a file name set, QPrinter writes to disk and needs no real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    actions->printOn(printer);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    // The signature alone would also pass for a nearly empty document; the size asks for real
    // content.
    QVERIFY(file.size() > 10000);
}

void PrintActionsTest::dialogSaysItsLimits()
{
    MainWindow window;
    window.show();
    // The window is the dialog's parent and deletes it, so the test holds a plain pointer.
    auto *dialog = new DialogWindow(&window);
    dialog->show();
    // The position checks below need a finished layout, and isVisible() needs every ancestor shown
    // up to the dialog.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *limits = dialog->findChild<QLabel *>(QStringLiteral("limitsLabel"));
    QVERIFY(limits);
    QVERIFY(limits->isVisible());
    const QString text = limits->text();
    QVERIFY(text.contains(
        QStringLiteral("Degree %1 to %2").arg(polyroots::minDegree).arg(polyroots::maxDegree)));
    QVERIFY(text.contains(QStringLiteral("\u00b11e10")));
    QVERIFY(text.contains(QStringLiteral("%1 decimals").arg(polyroots::dialogDecimals)));
    // Under the boxes.
    auto *boxes = dialog->findChild<QWidget *>(QStringLiteral("boxArea"));
    QVERIFY(boxes);
    // Both points are mapped into the dialog, since widgets with different parents cannot be
    // compared by their own coordinates. The label's top must lie at or below the bottom edge of
    // the boxes.
    QVERIFY(limits->mapTo(dialog, QPoint()).y()
        >= boxes->mapTo(dialog, QPoint(0, boxes->height())).y());
    dialog->close();
}

// Widgets need a QApplication, which this macro creates before running the slots.
QTEST_MAIN(PrintActionsTest)
#include "printactions_test.moc"
