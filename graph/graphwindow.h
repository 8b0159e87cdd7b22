// The graph window: p over real x with numbered axes, its y scale, moving around, a read-out at
// the cursor, the value of p at a typed point with its proven bound, and the picture's export.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <QMainWindow>
#include <QString>

#include <vector>

class GraphWidget;
class QAction;
class QLabel;
class QLineEdit;

// A top-level window of its own, child of the main window, which hands it every new polynomial;
// it stands beside the plot window and leaves it alone.
class GraphWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GraphWindow(QWidget *parent = nullptr);

    // The main window's coefficients (count of them, highest power first) and report: fitted
    // again in the scale chosen by default; the read-out and the evaluation follow.
    void setPolynomial(
        int count, const polyroots::Complex *coefficients, const polyroots::RootReport &report);
    GraphWidget *graphWidget() const { return graph; }

    // The read-out for the cursor at x: x with the digits a pixel tells apart, p(x) and p′(x) at
    // that shown x with their proven bounds.
    QString readoutAt(double x) const;
    // The evaluation's line for the text of the "Evaluate at" field.
    QString evaluationOf(const QString &text) const;
    // Writes the present picture at the widget's size; an empty text on success, else why not.
    QString exportPicture(const QString &path) const;

private:
    void exportGraph();
    void showScale();
    void evaluate();

    GraphWidget *graph;
    QAction *fitAction;
    QAction *linearAction;
    QAction *symlogAction;
    QLineEdit *evaluateEdit;
    QLabel *evaluationLabel;
    QLabel *readoutLabel;
    QString moveHint; // the read-out's text while the cursor is off the plot
    std::vector<double> polynomial; // the solved one, highest power first
};
