// The definition dialog: text line, degree, coefficient boxes and the hand-over to the main window.
#include "dialog/dialogwindow.h"

#include "app/mainwindow.h"
#include "dialog/scientificspinbox.h"
#include "engine/complex.h"
#include "engine/polynomialsolver.h"
#include "plot/myplot.h"
#include "polynomialtext/limits.h"
#include "polynomialtext/numbertext.h"
#include "polynomialtext/polynomialreader.h"
#include "polynomialtext/typedtext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace {

// Room left on the screen for the window manager's title bar and borders, which the dialog
// cannot measure before it is first shown.
constexpr int windowFrameAllowance = 48;
// The box area never shrinks below this many rows, however small the screen.
constexpr int minimumVisibleRows = 3;

// Appends c·x^power to a polynomial's text in the form the text line reads, "2x^3 - x + 0.5", each
// number in the shortest form that reads back to it; a term of coefficient 0 is left out unless
// it is the leading one.
void appendTerm(QString &text, double coefficient, int power)
{
    if (coefficient == 0 && !text.isEmpty())
        return;
    const bool negative = std::signbit(coefficient) && coefficient != 0;
    if (text.isEmpty())
        text += negative ? QStringLiteral("-") : QString();
    else
        text += negative ? QStringLiteral(" - ") : QStringLiteral(" + ");
    const double magnitude = std::fabs(coefficient);
    if (magnitude != 1 || power == 0)
        text += QString::number(magnitude, 'g', QLocale::FloatingPointShortest);
    if (power >= 1)
        text += QLatin1Char('x');
    if (power >= 2)
        text += QLatin1Char('^') + QString::number(power);
}

// The text with a zero-width space after every 20 characters of a run without spaces, so that word
// wrap can break a long quoted token instead of cutting it at the label's edge.
QString wrappable(const QString &text)
{
    constexpr int longestRun = 20;
    QString result;
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestRun) {
            result += QChar(0x200b);
            run = 1;
        }
        result += c;
    }
    return result;
}

QString powerText(int power)
{
    if (power == 0)
        return QStringLiteral("1");
    if (power == 1)
        return QStringLiteral("x");
    return QStringLiteral("x<sup>%1</sup>").arg(power);
}

// A coefficient box's name for screen readers, which would spell out the rich text of the power
// beside it.
QString coefficientName(int power)
{
    if (power == 0)
        return DialogWindow::tr("Constant coefficient");
    if (power == 1)
        return DialogWindow::tr("Coefficient of x");
    return DialogWindow::tr("Coefficient of x to the power %1").arg(power);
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
    setWindowTitle(tr("Define Polynomial"));

    auto *lineLabel
        = new QLabel(tr("Type a polynomial in x or paste its roots, or define it below:"));
    lineLabel->setObjectName(QStringLiteral("lineLabel"));
    layout->addWidget(lineLabel);

    polynomialLine = new QLineEdit;
    polynomialLine->setObjectName(QStringLiteral("polynomialLine"));
    polynomialLine->setPlaceholderText(tr("x^3 - 2x^2 - 5x + 6"));
    polynomialLine->setAccessibleName(tr("Polynomial or roots as text"));
    // The line's default limit of 32767 characters would cut a longer paste and read what is left
    // as though it had been typed; the whole text is read instead, or refused.
    polynomialLine->setMaxLength(std::numeric_limits<int>::max());
    // Wide enough for the longer messages under it, so that the window keeps its width.
    polynomialLine->setMinimumWidth(
        polynomialLine->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('x'))));
    lineLabel->setBuddy(polynomialLine);
    layout->addWidget(polynomialLine);

    lineMessage = new QLabel;
    lineMessage->setObjectName(QStringLiteral("lineMessage"));
    lineMessage->setTextFormat(Qt::PlainText);
    lineMessage->setAccessibleName(tr("What the text reads as"));
    lineMessage->setWordWrap(true);
    lineMessage->setMinimumHeight(lineMessage->fontMetrics().height());
    // Never wider than the text line, so that a long message wraps instead of widening the window;
    // wrappable() lets it break a long quoted token too.
    lineMessage->setMaximumWidth(polynomialLine->minimumWidth());
    layout->addWidget(lineMessage);

    auto *lineOptions = new QWidget;
    lineOptions->setObjectName(QStringLiteral("lineOptions"));
    auto *optionsRow = new QHBoxLayout(lineOptions);
    optionsRow->setContentsMargins(0, 0, 0, 0);
    rootsBox = new QCheckBox(tr("The text lists roots"));
    rootsBox->setObjectName(QStringLiteral("rootsBox"));
    rootsBox->setAccessibleName(tr("The text lists roots"));
    rootsBox->setToolTip(tr("Read a text that is both a list of coefficients and a list of "
                            "roots, one a line or separated by commas, as roots. Text that only "
                            "a list of roots can be, with an i or a note that Copy Roots writes, "
                            "is read as one anyway; line breaks count as spaces."));
    optionsRow->addWidget(rootsBox);
    conjugatesBox = new QCheckBox(tr("Add missing conjugates"));
    conjugatesBox->setObjectName(QStringLiteral("conjugatesBox"));
    conjugatesBox->setAccessibleName(tr("Add missing conjugates"));
    conjugatesBox->setToolTip(tr("A complex root listed without its conjugate is completed by it; "
                                 "otherwise such a list is refused, since the coefficients must "
                                 "be real."));
    optionsRow->addWidget(conjugatesBox);
    optionsRow->addStretch();
    layout->addWidget(lineOptions);

    auto *label = new QLabel(tr("Start by defining degree of new polynomial"));
    label->setObjectName(QStringLiteral("degreeLabel"));
    layout->addWidget(label);

    degreeBox = new QSpinBox;
    degreeBox->setObjectName(QStringLiteral("degreeBox"));
    degreeBox->setAccessibleName(tr("Degree"));
    degreeBox->setValue(degree);
    degreeBox->setMinimum(polyroots::minDegree);
    degreeBox->setMaximum(polyroots::maxDegree);
    layout->addWidget(degreeBox);

    createButton = new QPushButton(tr("Create the Polynomial"));
    createButton->setObjectName(QStringLiteral("createButton"));
    createButton->setAccessibleName(tr("Create the polynomial"));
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
    boxArea->setAccessibleName(tr("Coefficients"));
    boxArea->setFrameShape(QFrame::NoFrame);
    boxArea->setFocusPolicy(Qt::NoFocus);
    boxArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    boxArea->setWidgetResizable(true);
    boxArea->setWidget(boxesWidget);
    layout->addWidget(boxArea);

    // The bounds the boxes and the text line hold a polynomial to, said before one is broken.
    auto *limitsLabel = new QLabel(
        tr("Degree %1 to %2; each coefficient within \u00b1%3 with at most %4 decimals, the "
           "leading one at least %5 in magnitude.")
            .arg(polyroots::minDegree)
            .arg(polyroots::maxDegree)
            .arg(
                QString::fromStdString(polyroots::shortNumberText(polyroots::dialogMaxCoefficient)))
            .arg(polyroots::dialogDecimals)
            .arg(QString::fromStdString(polyroots::shortNumberText(polyroots::minLeadingModulus))));
    limitsLabel->setObjectName(QStringLiteral("limitsLabel"));
    limitsLabel->setWordWrap(true);
    layout->addWidget(limitsLabel);

    createCoefficientBoxes(degree + 1);

    connect(degreeBox, qOverload<int>(&QSpinBox::valueChanged), this, &DialogWindow::changeDegree);
    connect(createButton, &QAbstractButton::clicked, this, &DialogWindow::submitReceived);
    connect(polynomialLine, &QLineEdit::textChanged, this, &DialogWindow::readPolynomialLine);
    connect(rootsBox, &QAbstractButton::toggled, this, &DialogWindow::readPolynomialLine);
    connect(conjugatesBox, &QAbstractButton::toggled, this, &DialogWindow::readPolynomialLine);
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
    // As a dialog's Cancel: closed, nothing changed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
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
        box.setAccessibleName(coefficientName(count - 1 - i));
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
    // Connected once the boxes hold their first values.
    for (int i = 0; i < count; ++i) {
        ScientificSpinBox &box = coefficientBoxes[i];
        connect(&box, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &DialogWindow::rewritePolynomialLine);
        connect(&box, &ScientificSpinBox::acceptableChanged, this,
            &DialogWindow::rewritePolynomialLine);
    }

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
    QWidget::setTabOrder(polynomialLine, rootsBox);
    QWidget::setTabOrder(rootsBox, conjugatesBox);
    QWidget::setTabOrder(conjugatesBox, degreeBox);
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
    {
        const QScopedValueRollback<bool> rebuilding(settingBoxes, true);
        deleteCoefficientBoxes();
        createCoefficientBoxes(new_degree + 1);
        for (std::size_t power = 0; power < typed.size(); ++power)
            coefficientBoxes[new_degree - static_cast<int>(power)].setInputText(typed[power]);
    }
    rewritePolynomialLine();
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
    if (rewritingLine) { // the boxes' own text: nothing to read back into them
        lineUnreadable = false;
        lineHadBreaks = false;
        lineMessage->clear();
        lineMessage->setStyleSheet(QString());
        updateCreateButton();
        return;
    }
    const QString text = polynomialLine->text();
    if (text.trimmed().isEmpty()) {
        lineUnreadable = false;
        lineHadBreaks = false;
        lineMessage->clear();
    } else {
        const std::string utf8 = text.toStdString();
        polyroots::TypedTextOptions options;
        options.lone = conjugatesBox->isChecked() ? polyroots::LoneRoots::addConjugate
                                                  : polyroots::LoneRoots::refuse;
        // A text that reads both ways ("1, -2", or 1, -2 and 3 pasted on lines of their own) is
        // taken as the box says.
        options.ambiguous = rootsBox->isChecked() ? polyroots::AmbiguousText::roots
                                                  : polyroots::AmbiguousText::polynomial;
        polyroots::TypedText read = polyroots::readTypedText(utf8, options);
        // Line breaks read as blanks, and cannot be typed or seen in the line: a text that
        // arrives with them was pasted, most likely as Copy Roots writes roots. Where it reads
        // both ways the box is checked for it, so that what decides is on the screen, and the
        // message says so; unchecking it reads the coefficients.
        const bool breaks = text.contains(QLatin1Char('\n'));
        if (breaks && !lineHadBreaks && read.ambiguous && !rootsBox->isChecked()) {
            const QSignalBlocker quiet(rootsBox);
            rootsBox->setChecked(true);
            options.ambiguous = polyroots::AmbiguousText::roots;
            read = polyroots::readTypedText(utf8, options);
        }
        lineHadBreaks = breaks;
        const polyroots::ParsedPolynomial &parsed = read.parsed;
        const bool asRoots = read.asRoots;
        const int leftOut = read.leftOut;
        lineUnreadable = !parsed.ok();
        if (lineUnreadable) {
            QString message = QString::fromStdString(parsed.message);
            // Refused for a root without its conjugate alone: say how to have it added.
            options.lone = polyroots::LoneRoots::addConjugate;
            if (asRoots && !conjugatesBox->isChecked()
                && polyroots::readTypedText(utf8, options).parsed.ok())
                message = tr("%1; check \"Add missing conjugates\" to add it").arg(message);
            // The boxes may hold what was read part-way through the typing, which nobody
            // stated: nothing is created until the line reads, or a box is edited.
            lineMessage->setText(wrappable(
                tr("%1. Correct the line, or edit a box below to create what the boxes hold.")
                    .arg(message)));
        } else {
            fillBoxes(parsed.coefficients);
            bool rounded = false;
            for (int i = 0; i <= degree; ++i)
                rounded = rounded || coefficientBoxes[i].value() != parsed.coefficients[i];
            QString message;
            if (asRoots) {
                message = rounded
                    ? tr("Degree %1 from its roots, in the boxes below, rounded to %2 decimals.")
                          .arg(degree)
                          .arg(polyroots::dialogDecimals)
                    : tr("Degree %1 from its roots, in the boxes below.").arg(degree);
                if (read.ambiguous)
                    message += tr(" Read as roots, as the box asks; unchecked, the text reads "
                                  "as coefficients.");
                if (leftOut > 0)
                    message += tr(" Left out, as no roots: %1 marked \"# not confirmed\".")
                                   .arg(leftOut);
            } else {
                message = rounded ? tr("Degree %1, in the boxes below, rounded to %2 decimals.")
                                        .arg(degree)
                                        .arg(polyroots::dialogDecimals)
                                  : tr("Degree %1, in the boxes below.").arg(degree);
                if (read.ambiguous)
                    message += tr(" Check \"The text lists roots\" to read it as roots.");
                else if (rootsBox->isChecked())
                    message += tr(" Read as coefficients: it is no list of roots.");
            }
            lineMessage->setText(message);
        }
    }
    lineMessage->setStyleSheet(lineUnreadable ? QStringLiteral("color: #d00000;") : QString());
    updateCreateButton();
}

void DialogWindow::fillBoxes(const std::vector<double> &coefficients)
{
    const QScopedValueRollback<bool> filling(settingBoxes, true);
    // The degree box rebuilds the boxes through changeDegree; every one is then overwritten.
    degreeBox->setValue(static_cast<int>(coefficients.size()) - 1);
    for (int i = 0; i <= degree; ++i)
        coefficientBoxes[i].setValue(coefficients[static_cast<std::size_t>(i)]);
}

void DialogWindow::rewritePolynomialLine()
{
    // Edited in the boxes, the polynomial is written into the text line too, so that the two
    // never disagree; while a box cannot be read the line is empty. Text the line fills into the
    // boxes is not written back.
    if (settingBoxes)
        return;
    QString text;
    for (int i = 0; i <= degree; ++i) {
        if (!coefficientBoxes[i].hasAcceptableInput()) {
            text.clear();
            break;
        }
        appendTerm(text, coefficientBoxes[i].valueFromText(coefficientBoxes[i].text()), degree - i);
    }
    const QScopedValueRollback<bool> rewriting(rewritingLine, true);
    // The line now holds the polynomial's text, which is no list of roots.
    rootsBox->setChecked(false);
    polynomialLine->setText(text);
}

void DialogWindow::updateCreateButton()
{
    // A text line that cannot be read leaves the boxes as they were, perhaps with what was read
    // part-way through the typing: nothing is created then. Editing a box writes its polynomial
    // into the line, which reads again.
    bool readable = !lineUnreadable;
    for (int i = 0; i <= degree && readable; ++i)
        readable = coefficientBoxes[i].hasAcceptableInput();
    createButton->setEnabled(readable);
}

void DialogWindow::submitReceived()
{
    // Nothing but readable boxes under a readable line is ever handed over; the button is
    // disabled otherwise.
    if (lineUnreadable)
        return;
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

    // A polynomial of no file from now on.
    mainWindow->setFileName(QString());
    // With "Reverse Deflation" set this already recomputes once, without it.
    mainWindow->uncheckReverseBox();
    mainWindow->recompute();

    // After recompute, so that the plot reads the new solver and roots.
    auto *plot = new MyPlot(mainWindow);
    plot->show();

    close();
}
