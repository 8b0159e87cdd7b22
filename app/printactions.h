// Printing from the main window's File menu: the polynomial, the root table and the graph on
// paper or in a PDF, through the toolkit's print dialog and print preview.
#pragma once

#include <QObject>

#include <memory>

class MainWindow;
class QPrinter;
class QTextDocument;

// Owned by the main window as its child. Puts "Print Preview…" and "Print…" (Ctrl+P) into the
// File menu, before Quit.
class PrintActions : public QObject
{
    Q_OBJECT
public:
    explicit PrintActions(MainWindow *window);

    // What is printed: a heading, the polynomial, the status line, the root table with its header
    // and the graph fitted to every real root, as one document the printer pages.
    std::unique_ptr<QTextDocument> printedDocument() const;
    // Prints that document on the printer as it is set up.
    void printOn(QPrinter &printer) const;

private:
    void print();
    void preview();

    MainWindow *window; // the parent
};
