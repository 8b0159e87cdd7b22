// The dialog's own reading of typed numbers and polynomials, through its real widgets: a
// coefficient box and the text line take what the reader takes, to the same doubles, and refuse
// what it refuses with a message that says why.
#include "polynomialtext/polynomialreader.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/dialogtest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QtTest>

using namespace dialogdriver;

namespace {

// Pastes the text over the widget's own, as QTest cannot type U+2212; Tab then commits it.
void pasteInto(QWidget *widget, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class DialogReadingTest : public DialogTest
{
    Q_OBJECT

private slots:
    void boxReadsAsTheReader_data();
    void boxReadsAsTheReader();
    void textLineTakesEitherForm_data();
    void textLineTakesEitherForm();
};

void DialogReadingTest::boxReadsAsTheReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem"); // the box's tooltip; empty when it reads the text
    // Values exact at the box's 8 decimals, so that its value is the reader's double.
    QTest::newRow("decimal") << QStringLiteral("-2.5") << QString();
    QTest::newRow("U+2212") << QStringLiteral("\u22123") << QString();
    QTest::newRow("hexadecimal") << QStringLiteral("0x1p-3") << QString();
    QTest::newRow("hexadecimal integer") << QStringLiteral("-0xA") << QString();
    QTest::newRow("underflow") << QStringLiteral("1e-400")
                               << QStringLiteral("1e-400 is too small: it would read as 0.");
    QTest::newRow("overflow") << QStringLiteral("1e400")
                              << QStringLiteral("1e400 is beyond the range -1e10 to 1e10.");
    QTest::newRow("infinity") << QStringLiteral("inf")
                              << QStringLiteral("Not a number: use digits, a decimal point and an "
                                                "optional exponent, as in 2.5 or -1e5.");
}

void DialogReadingTest::boxReadsAsTheReader()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    QDoubleSpinBox *box = coefficientBox(*dialog, 1);
    pasteInto(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->toolTip(), problem);
    QCOMPARE(box->hasAcceptableInput(), problem.isEmpty());
    if (problem.isEmpty()) {
        const polyroots::NumberReading number = polyroots::readNumber(text.toStdString());
        QVERIFY(number.ok());
        QCOMPARE(box->value(), number.value);
    }
    dialog->close();
}

void DialogReadingTest::textLineTakesEitherForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("coefficients"); // the boxes afterwards; a new dialog's x² at first
    const QString cubic = QStringLiteral("1, -2, -5, 6");
    const QString read = QStringLiteral("Degree 3, in the boxes below.");
    QTest::newRow("text form") << QStringLiteral("x^3 - 2x^2 - 5x + 6") << read << cubic;
    QTest::newRow("coefficient list") << QStringLiteral("1 -2 -5 6") << read << cubic;
    // Also a list of four roots, which the message offers.
    QTest::newRow("list with commas")
        << QStringLiteral("1, -2, -5, 6")
        << read + QStringLiteral(" Check \"The text lists roots\" to read it as roots.") << cubic;
    QTest::newRow("list with U+2212") << QStringLiteral("1 \u22122 \u22125 6") << read << cubic;
    QTest::newRow("a list beyond the boxes' bound")
        << QStringLiteral("1 2e11")
        << QStringLiteral("constant term is 2e11, beyond ±1e10. Correct the line, or edit a box "
                          "below to create what the boxes hold.")
        << QStringLiteral("1, 0, 0");
    QTest::newRow("a bad field says which")
        << QStringLiteral("1 -2 abc")
        << QStringLiteral("coefficient 3, \"abc\", is not a number. Correct the line, or edit a "
                          "box below to create what the boxes hold.")
        << QStringLiteral("1, 0, 0");
}

void DialogReadingTest::textLineTakesEitherForm()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, coefficients);
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    pasteInto(polynomialLine(*dialog), text);
    QCOMPARE(polynomialLine(*dialog)->text(), text);
    QCOMPARE(lineMessage(*dialog)->text(), message);
    QCOMPARE(boxValues(*dialog), coefficients);
    // Text the line refuses creates nothing: the boxes are no longer what the line states.
    QCOMPARE(createButton(*dialog)->isEnabled(), message.startsWith(QStringLiteral("Degree")));
    dialog->close();
}

QTEST_MAIN(DialogReadingTest)
#include "dialogreading_test.moc"
