// The definition dialog: the window in which the user enters a new polynomial for the main window.
#pragma once

#include <QWidget>

#include <memory>

class MainWindow;
class QDoubleSpinBox;
class QVBoxLayout;

// A top-level window without parent that deletes itself on close; several may be open at once.
// "Create the Polynomial" writes the degree and coefficients into the main window, recomputes
// there, opens a plot of the result and closes the dialog. Closing it otherwise changes nothing.
class DialogWindow : public QWidget
{
    Q_OBJECT
public:
    // Builds the dialog for the given main window, which must outlive it; the caller shows it.
    explicit DialogWindow(MainWindow *mainWindow);
    // Deletes the coefficient boxes, then the layout, before the base deletes the other children.
    ~DialogWindow() override;

private slots:
    void changeDegree(int new_degree);
    void submitReceived();
    void validateBox(double attempt);

private:
    // Replaces the (absent) boxes by count new ones holding 1, 0, …, 0, appended to the layout.
    void createCoefficientBoxes(int count);
    void deleteCoefficientBoxes();

    MainWindow *mainWindow; // not owned
    std::unique_ptr<QVBoxLayout> layout; // the dialog's layout; released before the base's children
    int degree = 2;
    // degree + 1 boxes, highest power first, or empty. Held as one array and released as a whole,
    // so it must be gone before the base deletes its children one by one.
    std::unique_ptr<QDoubleSpinBox[]> coefficientBoxes;
};
