// Bad input through the definition dialog: letters, values out of range, pasted text, empty boxes
// and degrees out of bounds. The widgets bound it, and nothing outside the bounds reaches the main
// window: degree 1 to 22, coefficients within ±1e10, the leading one at least 0.01 in magnitude.
#include "dialogdriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace dialogdriver;

class DialogBadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boundedInput_data();
    void boundedInput();

private:
    std::unique_ptr<MainWindow> window;
};

void DialogBadInputTest::initTestCase()
{
    // The keystrokes below use a decimal point, whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
}

void DialogBadInputTest::init()
{
    window = std::make_unique<MainWindow>();
    window->show();
}

void DialogBadInputTest::cleanup()
{
    for (DialogWindow *dialog : openDialogs())
        dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.reset();
}

void DialogBadInputTest::boundedInput_data()
{
    // The input goes into the widget named `target` (the degree box or coefficient box 0, 1 or 2
    // of a fresh degree-2 dialog), typed over its selected text or pasted over it, and is then
    // committed with Enter or left as it is for the submit to pick up. `expected` is the widget's
    // value afterwards.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<double>("expected");

    const QString degree = QStringLiteral("degreeBox");
    const QString leading = QStringLiteral("coefficientBox0");
    const QString middle = QStringLiteral("coefficientBox1");

    // Keystrokes the box refuses are dropped one by one; what is left must still be a number.
    QTest::newRow("letters") << middle << false << QStringLiteral("abc") << true << 0.0;
    QTest::newRow("letters among digits")
        << middle << false << QStringLiteral("1x2y3") << true << 123.0;
    QTest::newRow("1e20 typed") << middle << false << QStringLiteral("1e20") << true << 120.0;
    QTest::newRow("-1e11 typed") << middle << false << QStringLiteral("-1e11") << true << -111.0;
    QTest::newRow("eleven digits")
        << middle << false << QStringLiteral("99999999999") << true << 9999999999.0;
    QTest::newRow("one above the maximum")
        << middle << false << QStringLiteral("10000000001") << true << 1000000000.0;
    QTest::newRow("below the minimum by a fraction")
        << middle << false << QStringLiteral("-10000000000.5") << true << -1e10;
    QTest::newRow("nine decimals")
        << middle << false << QStringLiteral("0.123456789") << true << 0.12345678;
    QTest::newRow("lone minus sign") << middle << false << QStringLiteral("-") << true << 0.0;
    QTest::newRow("lone minus sign, not entered")
        << middle << false << QStringLiteral("-") << false << 0.0;

    // Pasted text is taken whole or not at all.
    QTest::newRow("pasted words") << middle << true << QStringLiteral("hello") << true << 0.0;
    QTest::newRow("pasted 1e20") << middle << true << QStringLiteral("1e20") << true << 0.0;
    QTest::newRow("pasted -1e11") << middle << true << QStringLiteral("-1e11") << true << 0.0;
    QTest::newRow("pasted eleven digits")
        << middle << true << QStringLiteral("12345678901") << true << 0.0;
    QTest::newRow("pasted number") << middle << true << QStringLiteral("3.5") << true << 3.5;

    // An emptied box falls back to the value it had.
    QTest::newRow("empty middle box") << middle << false << QString() << true << 0.0;
    QTest::newRow("empty leading box") << leading << false << QString() << true << 1.0;
    QTest::newRow("empty leading box, not entered")
        << leading << false << QString() << false << 1.0;
    QTest::newRow("empty degree box") << degree << false << QString() << true << 2.0;

    // The leading box: what survives the keystrokes is still guarded.
    QTest::newRow("leading letters") << leading << false << QStringLiteral("abc") << true << 1.0;
    QTest::newRow("leading nine decimals")
        << leading << false << QStringLiteral("0.000000009") << true << 0.01;
    QTest::newRow("leading -1e11 typed")
        << leading << false << QStringLiteral("-1e11") << true << -111.0;
    QTest::newRow("leading pasted 0") << leading << true << QStringLiteral("0") << true << 0.01;
    QTest::newRow("leading pasted 1e20")
        << leading << true << QStringLiteral("1e20") << false << 1.0;
    QTest::newRow("leading pasted -0.001, not entered")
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
    QFETCH(bool, enter);
    QFETCH(double, expected);

    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    auto *box = dialog->findChild<QAbstractSpinBox *>(target);
    QVERIFY(box);
    if (paste) {
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeInto(box, input);
    }
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);

    submit(*dialog);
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

QTEST_MAIN(DialogBadInputTest)
#include "dialogbadinput_test.moc"
