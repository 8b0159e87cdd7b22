// Printing from the main window's File menu.
#include "app/printactions.h"

#include "app/mainwindow.h"
#include "app/resulttext.h"
#include "graph/graphgeometry.h"
#include "graph/graphpainter.h"
#include "roottable/roottablemodel.h"
#include "roottable/roottablerows.h"

#include <QAction>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

using polyroots::roottable::Column;

namespace {

// The graph's picture in the document, in its pixels, drawn at twice as many for the paper.
constexpr int graphWidth = 700;
constexpr int graphHeight = 430;
// The bitmap holds 1400 x 860 pixels while the document still lays it out as 700 x 430, so a
// change here alters only sharpness, not the size on the page.
constexpr int graphPixelRatio = 2;

} // namespace

// Both actions are children of the main window. The File menu is found through the action named
// "quitAction", so that action must already be in its menu when this constructor runs.
PrintActions::PrintActions(MainWindow *mainWindow)
    : QObject(mainWindow)
    , window(mainWindow)
{
    setObjectName(QStringLiteral("printActions"));
    auto *previewAction = new QAction(tr("Print Pre&view\u2026"), mainWindow);
    previewAction->setObjectName(QStringLiteral("printPreviewAction"));
    previewAction->setStatusTip(tr("See the printed polynomial, root table and graph"));
    auto *printAction = new QAction(tr("Pri&nt\u2026"), mainWindow);
    printAction->setObjectName(QStringLiteral("printAction"));
    printAction->setShortcut(QKeySequence::Print);
    printAction->setStatusTip(tr("Print the polynomial, the root table and the graph"));
    connect(previewAction, &QAction::triggered, this, &PrintActions::preview);
    connect(printAction, &QAction::triggered, this, &PrintActions::print);

    // Into the File menu, just before Quit and after a line of their own.
    auto *quitAction = mainWindow->findChild<QAction *>(QStringLiteral("quitAction"));
    // Stays null when there is no Quit action or it is in no menu. An action may also sit on
    // widgets of other kinds, so the loop takes the first one that is a QMenu.
    QMenu *fileMenu = nullptr;
    if (quitAction) {
        for (QWidget *widget : quitAction->associatedWidgets()) {
            if ((fileMenu = qobject_cast<QMenu *>(widget)))
                break;
        }
    }
    // Each insert lands directly above Quit, so the order of these calls is the order in the menu:
    // preview, print, separator, Quit.
    if (fileMenu) {
        fileMenu->insertAction(quitAction, previewAction);
        fileMenu->insertAction(quitAction, printAction);
        fileMenu->insertSeparator(quitAction);
    } else {
        // Without a menu the actions still belong to a widget, which a shortcut such as Ctrl+P
        // needs in order to work.
        mainWindow->addAction(previewAction);
        mainWindow->addAction(printAction);
    }
}

// Builds the document afresh from the window's current coefficients and report on each call: the
// text and table are gathered as HTML, the graph is painted into an image, and both are joined at
// the end. The caller owns the result.
std::unique_ptr<QTextDocument> PrintActions::printedDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    const QString plainPolynomial = polyroots::resulttext::copiedPolynomialText(
        window->coefficientCount, window->coefficients.get());
    document->setMetaInformation(QTextDocument::DocumentTitle, plainPolynomial);

    RootTableModel model;
    model.setReport(window->report);
    QString html = QStringLiteral("<h2>") + tr("Roots of a polynomial") + QStringLiteral("</h2><p>")
        + window->polynomialText() + QStringLiteral("</p>");
    // The degree is one less than the number of coefficients: 4 coefficients make a cubic, degree
    // 3. The text is empty when there is nothing to report, and the paragraph is then left out.
    const QString outcome
        = polyroots::resulttext::outcomeText(window->report, window->coefficientCount - 1);
    if (!outcome.isEmpty())
        html += QStringLiteral("<p>") + outcome.toHtmlEscaped() + QStringLiteral("</p>");
    // Small and unbroken, so that a row of 17-digit parts fits the page's width: a complex value
    // on two lines, its real part above its imaginary part.
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                           "style=\"font-size:8pt\"><tr>");
    for (int c = 0; c < model.columnCount(); ++c)
        html += QStringLiteral("<th>")
            + model.headerData(c, Qt::Horizontal).toString().toHtmlEscaped()
            + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (int r = 0; r < model.rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < model.columnCount(); ++c) {
            // The model's column numbers are taken as Column values, so the two must keep the same
            // order.
            const auto column = static_cast<Column>(c);
            // Escaping comes before the line break is put in; the other way round, the <br> would
            // be printed as text.
            QString cell = model.cellText(r, column).toHtmlEscaped();
            if (column == Column::value || column == Column::nearest)
                cell.replace(QLatin1Char(' '), QStringLiteral("<br>"));
            html += QStringLiteral("<td nowrap>") + cell + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p>")
        + tr("Each radius is proven: within it of the value lie exactly as many roots as the "
             "multiplicity says.")
        + QStringLiteral("</p>");

    // The graph as a fresh graph window shows it: every real root, the scale chosen by default.
    polyroots::graph::GraphPicture picture;
    picture.coefficients
        = polyroots::graph::solvedPolynomial(window->coefficientCount, window->coefficients.get());
    picture.marks = polyroots::graph::rootMarks(window->report);
    const QRect target(0, 0, graphWidth, graphHeight);
    // Uses the same rectangle that paintGraph() gets below, so that the view is fitted to the area
    // the curve is drawn in.
    const QRect area = polyroots::graph::plotArea(target);
    picture.view = polyroots::graph::fittedView(
        picture.coefficients, window->report, area.width(), area.height());
    QImage image(target.size() * graphPixelRatio, QImage::Format_RGB32);
    // Must be set before the painter starts: it lets the painter work in the 700 x 430 coordinates
    // of the target while filling all 1400 x 860 pixels.
    image.setDevicePixelRatio(graphPixelRatio);
    // A default palette takes the application's colours; these roles are fixed so that a dark
    // style does not put a dark background on paper.
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, Qt::blue);
    {
        // The block ends the painter, so that drawing is finished before the image is handed to
        // the document.
        QPainter painter(&image);
        polyroots::graph::paintGraph(painter, target, picture, palette);
    }
    // The document finds the image by this name, not on disk, so it must match the src of the tag
    // below.
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("graph.png")), image);
    html += QStringLiteral("<p><img src=\"graph.png\" width=\"%1\" height=\"%2\"></p>")
                .arg(graphWidth)
                .arg(graphHeight);
    document->setHtml(html);
    return document;
}

void PrintActions::printOn(QPrinter &printer) const
{
    // The temporary document lives until print() returns.
    printedDocument()->print(&printer);
}

// Cancelling the dialog prints nothing. The dialog writes the user's choices into the printer,
// which is declared first and so outlives it.
void PrintActions::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(tr("Print"));
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

void PrintActions::preview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, window);
    dialog.setWindowTitle(tr("Print Preview"));
    // Connected before exec(), or the first drawing would be missed. The signal comes again when
    // the preview needs redrawing, such as after a change of page setup, and each time the
    // document is rebuilt for the printer it passes.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
        [this](QPrinter *target) { printOn(*target); });
    dialog.exec();
}
