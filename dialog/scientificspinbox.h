// The dialog's coefficient box: a decimal spin box that reads what was typed, plain or scientific.
#pragma once

#include <QDoubleSpinBox>
#include <QString>

class QFocusEvent;
class QKeyEvent;
class QEvent;
class QHideEvent;
class QShowEvent;

// Reads numbers as every reader of typed polynomials does (polyroots::readNumber: "2.5", "1e5",
// "-2.5E-3", "−3", "0x1p-3"; no underflow to 0) in the C locale's form whatever the system
// locale, within the
// box's range and decimals (a value is rounded to the decimals, as QDoubleSpinBox does). Text it
// cannot read, or a value beyond its range, is kept as typed and never turned into another value:
// the box then draws a red frame, its tooltip says why, hasAcceptableInput() is false, value()
// keeps the last value it could read, and the arrows do not step.
class ScientificSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit ScientificSpinBox(QWidget *parent = nullptr);

    // Why the present text is not a value of the box, or empty when it is one.
    QString problem() const;
    // Replaces the text as though it had been typed; the value follows when the text is readable.
    void setInputText(const QString &text);

    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
    // Nothing is repaired: the base would drop group separators and so turn "0,5" into 5.
    void fixup(QString &input) const override;
    void stepBy(int steps) override;
    // Wide enough for the longest text of the range, "-10000000000.00000000" in the dialog,
    // which the base cuts at 18 characters.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The text changed from one the box reads to one it cannot, or back.
    void acceptableChanged(bool acceptable);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString problemWith(const QString &text) const;
    double rounded(double value) const;
    int widthBeyondBaseHint() const;
    // Runs a handler of the base, which would replace unreadable text by the last value, and
    // puts that text back afterwards.
    template<typename Handler>
    void keepingText(Handler handler);
    void showState();

    bool acceptable = true;
    bool holdingState = false; // while keepingText runs a handler of the base
};
