// The definition dialog: text line, degree, coefficient boxes and the hand-over to the main window.
#include "dialog/dialogwindow.h"

#include "app/mainwindow.h"
#include "dialog/scientificspinbox.h"
#include "engine/complex.h"
#include "engine/polynomialsolver.h"
#include "plot/myplot.h"
#include "polynomialtext/polynomialreader.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Room left on the screen for the window manager's title bar and borders, which the dialog
// cannot measure before it is first shown.
constexpr int windowFrameAllowance = 48;
// The box area never shrinks below this many rows, however small the screen.
constexpr int minimumVisibleRows = 3;

QString powerText(int power)
{
    if (power == 0)
        return QStringLiteral("1");
    if (power == 1)
        return QStringLiteral("x");
    return QStringLiteral("x<sup>%1</sup>").arg(power);
}

} // namespace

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

    auto *lineLabel = new QLabel(QStringLiteral("Type a polynomial in x, or define it below:"));
    lineLabel->setObjectName(QStringLiteral("lineLabel"));
    layout->addWidget(lineLabel);

    polynomialLine = new QLineEdit;
    polynomialLine->setObjectName(QStringLiteral("polynomialLine"));
    polynomialLine->setPlaceholderText(QStringLiteral("x^3 - 2x^2 - 5x + 6"));
    // Wide enough for the longer messages under it, so that the window keeps its width.
    polynomialLine->setMinimumWidth(
        polynomialLine->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('x'))));
    lineLabel->setBuddy(polynomialLine);
    layout->addWidget(polynomialLine);

    lineMessage = new QLabel;
    lineMessage->setObjectName(QStringLiteral("lineMessage"));
    lineMessage->setTextFormat(Qt::PlainText);
    lineMessage->setWordWrap(true);
    lineMessage->setMinimumHeight(lineMessage->fontMetrics().height());
    layout->addWidget(lineMessage);

    auto *label = new QLabel(QStringLiteral("Start by defining degree of new polynomial"));
    label->setObjectName(QStringLiteral("degreeLabel"));
    layout->addWidget(label);

    degreeBox = new QSpinBox;
    degreeBox->setObjectName(QStringLiteral("degreeBox"));
    degreeBox->setValue(degree);
    degreeBox->setMinimum(polyroots::minDegree);
    degreeBox->setMaximum(polyroots::maxDegree);
    layout->addWidget(degreeBox);

    createButton = new QPushButton(QStringLiteral("Create the Polynomial"));
    createButton->setObjectName(QStringLiteral("createButton"));
    // Drawn as the default button; keyPressEvent gives it the behaviour a QDialog would.
    createButton->setDefault(true);
    layout->addWidget(createButton);

    boxesWidget = new QWidget;
    boxesWidget->setObjectName(QStringLiteral("boxesWidget"));
    boxGrid = new QGridLayout(boxesWidget);
    boxGrid->setContentsMargins(0, 0, 0, 0);
    boxGrid->setColumnStretch(0, 1); // the boxes take the width of the text line
    boxArea = new QScrollArea;
    boxArea->setObjectName(QStringLiteral("boxArea"));
    boxArea->setFrameShape(QFrame::NoFrame);
    boxArea->setFocusPolicy(Qt::NoFocus);
    boxArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    boxArea->setWidgetResizable(true);
    boxArea->setWidget(boxesWidget);
    layout->addWidget(boxArea);

    createCoefficientBoxes(degree + 1);

    connect(degreeBox, qOverload<int>(&QSpinBox::valueChanged), this, &DialogWindow::changeDegree);
    connect(createButton, &QAbstractButton::clicked, this, &DialogWindow::submitReceived);
    connect(polynomialLine, &QLineEdit::textChanged, this, &DialogWindow::readPolynomialLine);
}

DialogWindow::~DialogWindow()
{
    deleteCoefficientBoxes();
    // layout goes next, as a member; then the base deletes the remaining children.
}

void DialogWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter that the focused widget left alone (the boxes and the text line commit and pass it
    // on; the button handles its own), as a QDialog does for its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        createButton->click(); // does nothing while the button is disabled
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialogWindow::createCoefficientBoxes(int count)
{
    coefficientBoxes = std::make_unique<ScientificSpinBox[]>(static_cast<std::size_t>(count));
    powerLabels = std::make_unique<QLabel[]>(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ScientificSpinBox &box = coefficientBoxes[i];
        box.setObjectName(QStringLiteral("coefficientBox%1").arg(i));
        box.setValue(0);
        box.setDecimals(polyroots::dialogDecimals);
        box.setMinimum(-polyroots::dialogMaxCoefficient);
        box.setMaximum(polyroots::dialogMaxCoefficient);
        boxGrid->addWidget(&box, i, 0);

        QLabel &power = powerLabels[i];
        power.setObjectName(QStringLiteral("powerLabel%1").arg(i));
        power.setTextFormat(Qt::RichText);
        power.setText(powerText(count - 1 - i));
        boxGrid->addWidget(&power, i, 1);
        // Shown now rather than from the event loop, as a layout shows the children it gains
        // while visible, so that the grid counts them when the area is fitted below.
        box.show();
        power.show();

        connect(
            &box, &ScientificSpinBox::acceptableChanged, this, &DialogWindow::updateCreateButton);
    }
    coefficientBoxes[0].setValue(1);
    degree = count - 1;

    // Box 0 reports only committed values (Enter, focus loss, arrow steps): checked keystroke by
    // keystroke, the 0 typed on the way to 0.5 would be turned into 0.01 at once.
    coefficientBoxes[0].setKeyboardTracking(false);
    // Connected only now, so that setting the initial 1 above runs no check.
    connect(&coefficientBoxes[0], qOverload<double>(&QDoubleSpinBox::valueChanged), this,
        &DialogWindow::validateBox);

    fitBoxArea();
    orderTabs();
    updateCreateButton();
}

void DialogWindow::deleteCoefficientBoxes()
{
    if (!coefficientBoxes) // none yet
        return;
    disconnect(
        &coefficientBoxes[0], qOverload<double>(&QDoubleSpinBox::valueChanged), nullptr, nullptr);
    // Each box and label leaves the grid and the dialog as it is destroyed.
    coefficientBoxes.reset();
    powerLabels.reset();
}

void DialogWindow::fitBoxArea()
{
    // The rest of the dialog's height: the layout's with an area of height 0.
    boxArea->setFixedHeight(0);
    layout->invalidate();
    const int rest = layout->sizeHint().height();

    const QSize content = boxesWidget->sizeHint();
    const int rowHeight = coefficientBoxes[0].sizeHint().height() + boxGrid->verticalSpacing();
    const int room = screen()->availableGeometry().height() - windowFrameAllowance - rest;
    const int height = std::min(content.height(), std::max(room, minimumVisibleRows * rowHeight));
    const bool scrolls = height < content.height();
    const int width
        = content.width() + (scrolls ? boxArea->verticalScrollBar()->sizeHint().width() : 0);
    boxArea->setMinimumWidth(width);
    boxArea->setFixedHeight(height);
}

void DialogWindow::orderTabs()
{
    QWidget::setTabOrder(polynomialLine, degreeBox);
    QWidget *previous = degreeBox;
    for (int i = 0; i <= degree; ++i) {
        QWidget::setTabOrder(previous, &coefficientBoxes[i]);
        previous = &coefficientBoxes[i];
    }
    QWidget::setTabOrder(previous, createButton);
}

void DialogWindow::changeDegree(int new_degree)
{
    if (new_degree == degree)
        return;
    // What was typed for each power below the new leading one, readable or not; the new leading
    // box starts at 1. The old leading box moves down only when it no longer shows the 1 it
    // started with, which nobody typed.
    std::vector<QString> typed;
    for (int power = 0; power < new_degree && power <= degree; ++power)
        typed.push_back(coefficientBoxes[degree - power].text());
    if (new_degree > degree && coefficientBoxes[0].text() == coefficientBoxes[0].textFromValue(1.0))
        typed.back() = coefficientBoxes[0].textFromValue(0.0);
    deleteCoefficientBoxes();
    createCoefficientBoxes(new_degree + 1);
    for (std::size_t power = 0; power < typed.size(); ++power)
        coefficientBoxes[new_degree - static_cast<int>(power)].setInputText(typed[power]);
}

void DialogWindow::validateBox(double attempt)
{
    // The same bound below which the engine would replace the leading coefficient by 1. Setting
    // the value re-enters here once, with a magnitude of exactly the bound.
    using polyroots::minLeadingModulus;
    if (std::fabs(attempt) < minLeadingModulus)
        coefficientBoxes[0].setValue(attempt < 0 ? -minLeadingModulus : minLeadingModulus);
}

void DialogWindow::readPolynomialLine()
{
    const QString text = polynomialLine->text();
    if (text.trimmed().isEmpty()) {
        lineUnreadable = false;
        lineMessage->clear();
    } else {
        const polyroots::ParsedPolynomial parsed
            = polyroots::readPolynomial(text.toStdString(), polyroots::dialogLimits());
        lineUnreadable = !parsed.ok();
        if (lineUnreadable) {
            lineMessage->setText(QString::fromStdString(parsed.message));
        } else {
            fillBoxes(parsed.coefficients);
            bool rounded = false;
            for (int i = 0; i <= degree; ++i)
                rounded = rounded || coefficientBoxes[i].value() != parsed.coefficients[i];
            lineMessage->setText(QStringLiteral("Degree %1, in the boxes below%2.")
                                     .arg(degree)
                                     .arg(rounded ? QStringLiteral(", rounded to %1 decimals")
                                                        .arg(polyroots::dialogDecimals)
                                                  : QString()));
        }
    }
    lineMessage->setStyleSheet(lineUnreadable ? QStringLiteral("color: #d00000;") : QString());
    updateCreateButton();
}

void DialogWindow::fillBoxes(const std::vector<double> &coefficients)
{
    // The degree box rebuilds the boxes through changeDegree; every one is then overwritten.
    degreeBox->setValue(static_cast<int>(coefficients.size()) - 1);
    for (int i = 0; i <= degree; ++i)
        coefficientBoxes[i].setValue(coefficients[static_cast<std::size_t>(i)]);
}

void DialogWindow::updateCreateButton()
{
    bool readable = !lineUnreadable;
    for (int i = 0; i <= degree && readable; ++i)
        readable = coefficientBoxes[i].hasAcceptableInput();
    createButton->setEnabled(readable);
}

void DialogWindow::submitReceived()
{
    // Nothing but readable boxes is ever handed over; the button is disabled otherwise.
    for (int i = 0; i <= degree; ++i) {
        if (!coefficientBoxes[i].hasAcceptableInput())
            return;
    }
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
