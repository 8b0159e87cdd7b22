// The coefficient box that reads plain and scientific numbers and shows text it cannot read.
#include "dialog/scientificspinbox.h"

#include "polynomialtext/numbertext.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>

// Each change of the text runs showState, which asks problemWith whether the text is a value of
// the box and keeps the answer in acceptable; stepping and the event handlers consult that flag
// instead of reading the text again. The base class asks validate and valueFromText, which rest on
// the same number reader. Handlers of the base that may rewrite the text run through keepingText.
ScientificSpinBox::ScientificSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    // The box's own text, like the main window's output, has a decimal point under any locale.
    setLocale(QLocale::c());
    connect(lineEdit(), &QLineEdit::textChanged, this, &ScientificSpinBox::showState);
}

QString ScientificSpinBox::problem() const
{
    return problemWith(text());
}

void ScientificSpinBox::setInputText(const QString &text)
{
    lineEdit()->setText(text);
    // With keyboard tracking the base already reads the text as it changes; without it the value
    // would wait for Enter or loss of focus. Unreadable text is left out because interpretText
    // would replace it.
    if (!keyboardTracking() && hasAcceptableInput())
        interpretText();
}

QValidator::State ScientificSpinBox::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    // Never Invalid: a keystroke is not refused, so what the user typed stays visible.
    return problemWith(input).isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
}

double ScientificSpinBox::valueFromText(const QString &text) const
{
    const polyroots::NumberReading number = polyroots::readNumber(text.toStdString());
    // Falling back to the present value makes a failed reading change nothing.
    return number.ok() ? rounded(number.value) : value();
}

void ScientificSpinBox::fixup(QString &input) const
{
    Q_UNUSED(input)
}

void ScientificSpinBox::stepBy(int steps)
{
    // A step would start from the last readable value and overwrite what was typed.
    if (acceptable)
        QDoubleSpinBox::stepBy(steps);
}

QSize ScientificSpinBox::sizeHint() const
{
    return QDoubleSpinBox::sizeHint() + QSize(widthBeyondBaseHint(), 0);
}

QSize ScientificSpinBox::minimumSizeHint() const
{
    return QDoubleSpinBox::minimumSizeHint() + QSize(widthBeyondBaseHint(), 0);
}

int ScientificSpinBox::widthBeyondBaseHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int extra = 0;
    for (const double bound : {minimum(), maximum()}) {
        const QString text = textFromValue(bound);
        // A text of at most 18 characters adds 0; one of 21 adds the width of its last three.
        extra = std::max(
            extra, metrics.horizontalAdvance(text) - metrics.horizontalAdvance(text.left(18)));
    }
    return extra;
}

QAbstractSpinBox::StepEnabled ScientificSpinBox::stepEnabled() const
{
    return acceptable ? QDoubleSpinBox::stepEnabled() : StepNone;
}

void ScientificSpinBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !acceptable) {
        // Nothing to commit; the parent may still act on Enter (the dialog's default button).
        event->ignore();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void ScientificSpinBox::focusOutEvent(QFocusEvent *event)
{
    keepingText([&] { QDoubleSpinBox::focusOutEvent(event); });
}

void ScientificSpinBox::showEvent(QShowEvent *event)
{
    keepingText([&] { QDoubleSpinBox::showEvent(event); });
}

void ScientificSpinBox::hideEvent(QHideEvent *event)
{
    keepingText([&] { QDoubleSpinBox::hideEvent(event); });
}

void ScientificSpinBox::changeEvent(QEvent *event)
{
    keepingText([&] { QDoubleSpinBox::changeEvent(event); });
}

QString ScientificSpinBox::problemWith(const QString &text) const
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Empty: type a number such as 2.5 or -1e5.");
    const polyroots::NumberReading number = polyroots::readNumber(text.toStdString());
    if (number.fault == polyroots::NumberReading::Fault::notANumber)
        return QStringLiteral("Not a number: use digits, a decimal point and an optional "
                              "exponent, as in 2.5 or -1e5.");
    if (number.fault == polyroots::NumberReading::Fault::underflow)
        return tr("%1 is too small: it would read as 0.").arg(text.trimmed());
    // An overflow is beyond every range.
    const double value = number.ok() ? rounded(number.value) : HUGE_VAL;
    // The range is tested after rounding: with two decimals and a maximum of 99.99, 99.994 is
    // accepted as 99.99, while 99.996 becomes 100 and is refused.
    if (value < minimum() || value > maximum()) {
        const auto shortText
            = [](double v) { return QString::fromStdString(polyroots::shortNumberText(v)); };
        return QStringLiteral("%1 is beyond the range %2 to %3.")
            .arg(text.trimmed(), shortText(minimum()), shortText(maximum()));
    }
    return {};
}

double ScientificSpinBox::rounded(double value) const
{
    // As QDoubleSpinBox rounds to its decimals. Past 1e15 a double has no decimals left to
    // round, and the fixed-point text of 1e300 would be 300 digits long.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value;
    // Printing and reading back gives the double nearest the decimal text: 2.346 with two decimals
    // becomes "2.35", then 2.35.
    return QString::number(value, 'f', decimals()).toDouble();
}

template<typename Handler>
void ScientificSpinBox::keepingText(Handler handler)
{
    if (acceptable) {
        handler();
        return;
    }
    const QString typed = lineEdit()->text();
    // Without the hold, the base's temporary text would pass through showState and emit
    // acceptableChanged twice for no lasting change.
    holdingState = true;
    handler();
    // Setting equal text again would still move the cursor and clear the undo history.
    if (lineEdit()->text() != typed)
        lineEdit()->setText(typed);
    holdingState = false;
    // The hold must be released first, or this call would return at once.
    showState();
}

void ScientificSpinBox::showState()
{
    if (holdingState)
        return;
    const QString why = problem();
    const bool nowAcceptable = why.isEmpty();
    // Set before the early return, since the reason can change while the text stays unreadable, as
    // from empty to "abc".
    setToolTip(why);
    if (nowAcceptable == acceptable)
        return;
    // Stored before the style sheet changes, because that can re-enter through changeEvent, where
    // keepingText must see the new state to protect the text.
    acceptable = nowAcceptable;
    setStyleSheet(acceptable ? QString()
                             : QStringLiteral("QDoubleSpinBox { border: 2px solid #d00000; "
                                              "border-radius: 3px; }"));
    emit acceptableChanged(acceptable);
}
