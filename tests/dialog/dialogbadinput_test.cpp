// Bad input through the definition dialog: letters, values out of range, pasted text, empty boxes
// and degrees out of bounds. Coefficient boxes keep text they cannot read and block the submit;
// the degree box refuses keystrokes; nothing outside the bounds reaches the main window: degree
// 1 to 22, coefficients within ±1e10, the leading one at least 0.01 in magnitude.
#include "tests/support/dialogdriver.h"
#include "tests/support/dialogtest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace dialogdriver;

// A fresh, shown main window for each test function (DialogTest).
class DialogBadInputTest : public DialogTest
{
    Q_OBJECT

private slots:
    void boundedInput_data();
    void boundedInput();
    void longPastesReadWhole_data();
    void longPastesReadWhole();
};

void DialogBadInputTest::boundedInput_data()
{
    // The input goes into the widget named `target` (the degree box or coefficient box 0, 1 or 2
    // of a fresh degree-2 dialog), typed over its selected text or pasted over it, and is then
    // committed by moving on with Tab or left as it is for the submit to pick up. `expected` is
    // the widget's value afterwards; NaN marks text the box cannot read, which it must keep as
    // typed while "Create the Polynomial" stays disabled.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<double>("expected");

    const QString degree = QStringLiteral("degreeBox");
    const QString leading = QStringLiteral("coefficientBox0");
    const QString middle = QStringLiteral("coefficientBox1");
    const double unreadable = std::nan("");

    // Every keystroke is kept: what cannot be read is shown as such, never read as something else.
    QTest::newRow("letters") << middle << false << QStringLiteral("abc") << true << unreadable;
    QTest::newRow("letters among digits")
        << middle << false << QStringLiteral("1x2y3") << true << unreadable;
    QTest::newRow("1e5 typed") << middle << false << QStringLiteral("1e5") << true << 100000.0;
    QTest::newRow("1e20 typed") << middle << false << QStringLiteral("1e20") << true << unreadable;
    QTest::newRow("-1e11 typed") << middle << false << QStringLiteral("-1e11") << true
                                 << unreadable;
    QTest::newRow("eleven digits")
        << middle << false << QStringLiteral("99999999999") << true << unreadable;
    QTest::newRow("one above the maximum")
        << middle << false << QStringLiteral("10000000001") << true << unreadable;
    QTest::newRow("below the minimum by a fraction")
        << middle << false << QStringLiteral("-10000000000.5") << true << unreadable;
    // Rounded to the 8 decimals, as the box shows.
    QTest::newRow("nine decimals")
        << middle << false << QStringLiteral("0.123456789") << true << 0.12345679;
    QTest::newRow("lone minus sign")
        << middle << false << QStringLiteral("-") << true << unreadable;
    QTest::newRow("lone minus sign, not committed")
        << middle << false << QStringLiteral("-") << false << unreadable;

    QTest::newRow("pasted words") << middle << true << QStringLiteral("hello") << true
                                  << unreadable;
    QTest::newRow("pasted 1e20") << middle << true << QStringLiteral("1e20") << true << unreadable;
    QTest::newRow("pasted -2.5E-3")
        << middle << true << QStringLiteral("-2.5E-3") << true << -0.0025;
    QTest::newRow("pasted eleven digits")
        << middle << true << QStringLiteral("12345678901") << true << unreadable;
    QTest::newRow("pasted number") << middle << true << QStringLiteral("3.5") << true << 3.5;

    // An emptied box is unreadable too, rather than silently back at its former value.
    QTest::newRow("empty middle box") << middle << false << QString() << true << unreadable;
    QTest::newRow("empty leading box") << leading << false << QString() << true << unreadable;
    QTest::newRow("empty leading box, not committed")
        << leading << false << QString() << false << unreadable;
    QTest::newRow("empty degree box") << degree << false << QString() << true << 2.0;

    // The leading box: what it reads is still guarded.
    QTest::newRow("leading letters")
        << leading << false << QStringLiteral("abc") << true << unreadable;
    QTest::newRow("leading nine decimals")
        << leading << false << QStringLiteral("0.000000009") << true << 0.01;
    QTest::newRow("leading -1e11 typed")
        << leading << false << QStringLiteral("-1e11") << true << unreadable;
    QTest::newRow("leading pasted 0") << leading << true << QStringLiteral("0") << true << 0.01;
    QTest::newRow("leading pasted 1e20")
        << leading << true << QStringLiteral("1e20") << false << unreadable;
    QTest::newRow("leading pasted -0.001, not committed")
        << leading << true << QStringLiteral("-0.001") << false << -0.01;

    // The degree box: keystrokes that would leave 1 to 22 are refused.
    QTest::newRow("degree 30 typed") << degree << false << QStringLiteral("30") << true << 3.0;
    QTest::newRow("degree 23 typed") << degree << false << QStringLiteral("23") << true << 2.0;
    QTest::newRow("degree 0 typed") << degree << false << QStringLiteral("0") << true << 2.0;
    QTest::newRow("degree -5 typed") << degree << false << QStringLiteral("-5") << true << 5.0;
    QTest::newRow("degree letters") << degree << false << QStringLiteral("abc") << true << 2.0;
    QTest::newRow("degree 1.5 typed") << degree << false << QStringLiteral("1.5") << true << 15.0;
    QTest::newRow("degree pasted 100") << degree << true << QStringLiteral("100") << true << 2.0;
    QTest::newRow("degree pasted 7") << degree << true << QStringLiteral("7") << true << 7.0;
}

void DialogBadInputTest::boundedInput()
{
    QFETCH(QString, target);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(bool, commit);
    QFETCH(double, expected);

    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    auto *box = dialog->findChild<QAbstractSpinBox *>(target);
    QVERIFY(box);
    box->setFocus();
    if (paste) {
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeInto(box, input);
    }
    if (commit)
        QTest::keyClick(box, Qt::Key_Tab);

    if (std::isnan(expected)) {
        // Kept as typed, marked, and nothing reaches the main window, by click or by Enter.
        QCOMPARE(box->text(), input);
        QVERIFY(!box->hasAcceptableInput());
        QVERIFY(!box->toolTip().isEmpty());
        QVERIFY(!createButton(*dialog)->isEnabled());
        submit(*dialog);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0, -1"));
        QCOMPARE(box->text(), input);
        return;
    }

    submit(*dialog);
    QVERIFY(dialog); // deleted only once control is back in the event loop
    // What the box holds once the submit has committed it.
    if (auto *spinBox = qobject_cast<QSpinBox *>(box))
        QCOMPARE(numberText(spinBox->value()), numberText(expected));
    else
        QCOMPARE(numberText(qobject_cast<QDoubleSpinBox *>(box)->value()), numberText(expected));

    const int degree = window->coefficientCount - 1;
    QVERIFY2(degree >= 1 && degree <= 22, qPrintable(QString::number(degree)));
    QCOMPARE(degree, degreeBox(*dialog)->value());
    for (int i = 0; i <= degree; ++i) {
        const double value = window->coefficients[i].re;
        QVERIFY2(std::isfinite(value) && std::fabs(value) <= 1e10,
            qPrintable(QStringLiteral("coefficient %1 is %2").arg(i).arg(value)));
        QCOMPARE(numberText(window->coefficients[i].im), QStringLiteral("0"));
    }
    QVERIFY(std::fabs(window->coefficients[0].re) >= 0.01);
    if (qobject_cast<QDoubleSpinBox *>(box)) {
        const int index = target.right(1).toInt();
        QCOMPARE(numberText(window->coefficients[index].re), numberText(expected));
    }
}

void DialogBadInputTest::longPastesReadWhole_data()
{
    // Pasted over the whole text of the widget named `target` in a fresh degree-2 dialog; past
    // the 32,767 characters at which a line edit cuts by default. `coefficients` is what the
    // boxes hold afterwards, with "1, 0, 0" for a text refused.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("coefficients");

    const QString line = QStringLiteral("polynomialLine");
    const QString spaces(40000, QLatin1Char(' '));
    QTest::newRow("line: x - 1, 40000 spaces, + 5")
        << line << QStringLiteral("x - 1") + spaces + QStringLiteral("+ 5")
        << QStringLiteral("1, 4");
    QTest::newRow("line: x^2, +0 524286 times, -1")
        << line
        << QStringLiteral("x^2") + QStringLiteral("+0").repeated(524286) + QStringLiteral("-1")
        << QStringLiteral("1, 0, -1");
    QTest::newRow("line: 400 nines")
        << line << QString(400, QLatin1Char('9')) << QStringLiteral("1, 0, 0");
    QTest::newRow("line: a megabyte of nines")
        << line << QString(1 << 20, QLatin1Char('9')) << QStringLiteral("1, 0, 0");
    QTest::newRow("line: a megabyte of letters")
        << line << QString(1 << 20, QLatin1Char('y')) << QStringLiteral("1, 0, 0");
    QTest::newRow("box: 12.5, 40000 spaces, 7")
        << QStringLiteral("coefficientBox1")
        << QStringLiteral("12.5") + spaces + QStringLiteral("7") << QStringLiteral("1, 0, 0");
    QTest::newRow("box: a megabyte of nines")
        << QStringLiteral("coefficientBox2") << QString(1 << 20, QLatin1Char('9'))
        << QStringLiteral("1, 0, 0");
}

// Nothing is cut: the text stays whole in its widget and is read whole, or refused with a short
// message that leaves the window within the screen.
void DialogBadInputTest::longPastesReadWhole()
{
    QFETCH(QString, target);
    QFETCH(QString, input);
    QFETCH(QString, coefficients);

    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    auto *widget = dialog->findChild<QWidget *>(target);
    QVERIFY(widget);
    widget->setFocus();
    QGuiApplication::clipboard()->setText(input);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const auto *spinBox = qobject_cast<QAbstractSpinBox *>(widget);
    QCOMPARE(
        spinBox ? spinBox->text().size() : polynomialLine(*dialog)->text().size(), input.size());
    QCOMPARE(boxValues(*dialog), coefficients);
    const QString message = spinBox ? spinBox->toolTip() : lineMessage(*dialog)->text();
    if (coefficients == QStringLiteral("1, 0, 0"))
        QVERIFY(!message.isEmpty());
    QVERIFY2(message.size() < 200, qPrintable(message.left(300)));
    // Wrapped whole within the label, never cut at its edge.
    QVERIFY(lineMessage(*dialog)->minimumSizeHint().width() <= lineMessage(*dialog)->width());
    QVERIFY2(dialog->width() <= dialog->screen()->availableGeometry().width(),
        qPrintable(QString::number(dialog->width())));
    // Nothing refused is created: not the box, nor the boxes under a line that was refused.
    QCOMPARE(createButton(*dialog)->isEnabled(), coefficients != QStringLiteral("1, 0, 0"));
}

QTEST_MAIN(DialogBadInputTest)
#include "dialogbadinput_test.moc"
