// The definition dialog: degree, coefficient boxes and the hand-over to the main window.
#include "dialog/dialogwindow.h"

#include "app/mainwindow.h"
#include "engine/complex.h"
#include "engine/polynomialsolver.h"
#include "plot/myplot.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>

#include <cmath>
#include <cstddef>

DialogWindow::DialogWindow(MainWindow *mainWindow)
    : QWidget(nullptr)
    , mainWindow(mainWindow)
{
    layout = std::make_unique<QVBoxLayout>(this);
    // The window follows its contents: it grows with a higher degree and shrinks again with a
    // lower one instead of leaving the few remaining boxes adrift in empty space.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Define Polynomial"));

    auto *label = new QLabel(QStringLiteral("Start by defining degree of new polynomial"));
    label->setObjectName(QStringLiteral("degreeLabel"));
    layout->addWidget(label);

    auto *degreeBox = new QSpinBox;
    degreeBox->setObjectName(QStringLiteral("degreeBox"));
    degreeBox->setValue(degree);
    degreeBox->setMinimum(1);
    degreeBox->setMaximum(22);
    layout->addWidget(degreeBox);

    auto *createButton = new QPushButton(QStringLiteral("Create the Polynomial"));
    createButton->setObjectName(QStringLiteral("createButton"));
    layout->addWidget(createButton);

    createCoefficientBoxes(degree + 1);

    connect(degreeBox, qOverload<int>(&QSpinBox::valueChanged), this, &DialogWindow::changeDegree);
    connect(createButton, &QAbstractButton::clicked, this, &DialogWindow::submitReceived);
}

DialogWindow::~DialogWindow()
{
    deleteCoefficientBoxes();
    // layout goes next, as a member; then the base deletes the label, spin box and button.
}

void DialogWindow::createCoefficientBoxes(int count)
{
    coefficientBoxes = std::make_unique<QDoubleSpinBox[]>(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        QDoubleSpinBox &box = coefficientBoxes[i];
        box.setObjectName(QStringLiteral("coefficientBox%1").arg(i));
        box.setValue(0);
        box.setDecimals(8);
        box.setMinimum(-1e10);
        box.setMaximum(1e10);
        layout->addWidget(&box);
    }
    coefficientBoxes[0].setValue(1);
    degree = count - 1;

    // Box 0 reports only committed values (Enter, focus loss, arrow steps): checked keystroke by
    // keystroke, the 0 typed on the way to 0.5 would be turned into 0.01 at once.
    coefficientBoxes[0].setKeyboardTracking(false);
    // Connected only now, so that setting the initial 1 above runs no check.
    connect(&coefficientBoxes[0], qOverload<double>(&QDoubleSpinBox::valueChanged), this,
        &DialogWindow::validateBox);
}

void DialogWindow::deleteCoefficientBoxes()
{
    if (!coefficientBoxes) // none yet
        return;
    disconnect(
        &coefficientBoxes[0], qOverload<double>(&QDoubleSpinBox::valueChanged), nullptr, nullptr);
    // Each box leaves the layout and the dialog as it is destroyed.
    coefficientBoxes.reset();
}

void DialogWindow::changeDegree(int new_degree)
{
    if (new_degree == degree)
        return;
    deleteCoefficientBoxes();
    createCoefficientBoxes(new_degree + 1);
}

void DialogWindow::validateBox(double attempt)
{
    // The same bound below which the engine would replace the leading coefficient by 1. Setting
    // the value re-enters here once, with a magnitude of exactly the bound.
    using polyroots::minLeadingModulus;
    if (std::fabs(attempt) < minLeadingModulus)
        coefficientBoxes[0].setValue(attempt < 0 ? -minLeadingModulus : minLeadingModulus);
}

void DialogWindow::submitReceived()
{
    // Commit text still being edited, box 0's included, before any value is read: box 0 has no
    // keyboard tracking, and the button may be pressed without the box losing focus.
    for (int i = 0; i <= degree; ++i)
        coefficientBoxes[i].interpretText();

    // The whole polynomial is in place before anything in the main window can look at it.
    mainWindow->coefficientCount = degree + 1;
    mainWindow->coefficients.reset();
    mainWindow->coefficients
        = std::make_unique<polyroots::Complex[]>(static_cast<std::size_t>(degree + 1));
    for (int i = 0; i <= degree; ++i)
        mainWindow->coefficients[i] = {coefficientBoxes[i].value(), 0.0};

    // With "Reverse Deflation" set this already recomputes once, without it.
    mainWindow->uncheckReverseBox();
    mainWindow->recompute();

    // After recompute, so that the plot reads the new solver and roots.
    auto *plot = new MyPlot(mainWindow);
    plot->show();

    close();
}
