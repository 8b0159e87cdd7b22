// The definition dialog: the window in which the user enters a new polynomial for the main window.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class MainWindow;
class QCheckBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;
class ScientificSpinBox;

// A top-level window without parent that deletes itself on close; several may be open at once.
// "Create the Polynomial" writes the degree and coefficients into the main window, recomputes
// there, opens a plot of the result and closes the dialog. Closing it otherwise changes nothing.
//
// From the top: a text line in which the polynomial can be typed whole, or its coefficients or its
// roots as "Copy Roots" writes them pasted, with a message under it and the options of a root list;
// the degree's label and box; the button; and the coefficient boxes, highest power first, each
// with its power beside it, in an area that scrolls when they would not fit on the screen. The
// text line fills the degree and the boxes as it is typed; text it cannot read leaves them as
// they are, and the message says how to go on. Edited in the boxes, the
// polynomial is written back into the text line. The button is disabled while a box or the text
// line holds text that cannot be read: the boxes may then hold what was read part-way through
// the typing, which nobody stated. Enter anywhere in the dialog presses the button, as for a
// dialog's default button; Escape closes the dialog.
class DialogWindow : public QWidget
{
    Q_OBJECT
public:
    // Builds the dialog for the given main window, which must outlive it; the caller shows it.
    explicit DialogWindow(MainWindow *mainWindow);
    // Deletes the coefficient boxes, then the layout, before the base deletes the other children.
    ~DialogWindow() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void changeDegree(int new_degree);
    void submitReceived();
    void validateBox(double attempt);
    void readPolynomialLine();
    void rewritePolynomialLine();
    void updateCreateButton();

private:
    // Replaces the (absent) boxes by count new ones holding 1, 0, …, 0, appended to the box area.
    void createCoefficientBoxes(int count);
    void deleteCoefficientBoxes();
    // Gives the box area the height of its boxes, or as much of it as the screen leaves room for.
    void fitBoxArea();
    // Text line and its options, degree, the boxes from the highest power down, the button.
    void orderTabs();
    void fillBoxes(const std::vector<double> &coefficients);

    MainWindow *mainWindow; // not owned
    std::unique_ptr<QVBoxLayout> layout; // the dialog's layout; released before the base's children
    int degree = 2;
    // degree + 1 boxes, highest power first, or empty. Held as one array and released as a whole,
    // so it must be gone before the base deletes its children one by one.
    std::unique_ptr<ScientificSpinBox[]> coefficientBoxes;
    std::unique_ptr<QLabel[]> powerLabels; // beside the boxes, released with them

    // Owned by the dialog through its children.
    QLineEdit *polynomialLine = nullptr;
    QLabel *lineMessage = nullptr;
    QCheckBox *rootsBox = nullptr; // read the text line as a list of roots
    QCheckBox *conjugatesBox = nullptr; // complete a lone complex root by its conjugate
    QSpinBox *degreeBox = nullptr;
    QPushButton *createButton = nullptr;
    QScrollArea *boxArea = nullptr;
    QWidget *boxesWidget = nullptr;
    QGridLayout *boxGrid = nullptr;
    bool lineUnreadable = false; // the text line holds text the parser refused
    bool settingBoxes = false; // while the dialog itself rebuilds or fills the boxes
    bool rewritingLine = false; // while the text line is given the boxes' polynomial
    bool lineHadBreaks = false; // the text line's text held a line break when last read
};
