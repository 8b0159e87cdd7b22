// The coefficient box on its own: typed text to value, under the C and a German default locale,
// and text it cannot read kept as typed and marked, through Enter, focus loss and arrow keys.
#include "dialog/scientificspinbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

class ScientificSpinBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedText_data();
    void typedText();
    void unreadableTextStopsTheArrows();
    void signalsOnlyChangesOfState();

private:
    void setUpLocale(bool german);

    std::unique_ptr<QWidget> window;
    ScientificSpinBox *box = nullptr;
    ScientificSpinBox *other = nullptr;
};

void ScientificSpinBoxTest::init()
{
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    // The dialog's settings; 7 is the value unreadable text must leave in place.
    for (ScientificSpinBox **each : {&box, &other}) {
        *each = new ScientificSpinBox;
        (*each)->setDecimals(8);
        (*each)->setRange(-1e10, 1e10);
        (*each)->setValue(7);
        layout->addWidget(*each);
    }
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    box->setFocus();
}

void ScientificSpinBoxTest::cleanup()
{
    window.reset();
    QLocale::setDefault(QLocale::c());
}

void ScientificSpinBoxTest::typedText_data()
{
    // `value` is what the box holds after readable text is committed; for unreadable text
    // `problem` is a part of the tooltip that says why.
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("problem");

    for (const bool german : {false, true}) {
        const char *locale = german ? "de_DE" : "C";
        const auto row = [&](const char *label) -> QTestData * {
            return &(
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(locale, label))) << german);
        };
        *row("plain") << QStringLiteral("2.5") << 2.5 << QString();
        *row("integer") << QStringLiteral("-42") << -42.0 << QString();
        *row("1e5") << QStringLiteral("1e5") << 100000.0 << QString();
        *row("-2.5E-3") << QStringLiteral("-2.5E-3") << -0.0025 << QString();
        *row("exponent with plus") << QStringLiteral("3E+2") << 300.0 << QString();
        *row("leading point") << QStringLiteral(".5") << 0.5 << QString();
        *row("the maximum") << QStringLiteral("1e10") << 1e10 << QString();
        *row("the minimum") << QStringLiteral("-1e10") << -1e10 << QString();
        // Rounded to the 8 decimals, as any QDoubleSpinBox does.
        *row("nine decimals") << QStringLiteral("0.123456789") << 0.12345679 << QString();
        *row("1e-9") << QStringLiteral("1e-9") << 0.0 << QString();

        *row("decimal comma") << QStringLiteral("0,5") << 0.0 << QStringLiteral("Not a number");
        *row("group separator") << QStringLiteral("1,000") << 0.0 << QStringLiteral("Not a number");
        *row("letters") << QStringLiteral("abc") << 0.0 << QStringLiteral("Not a number");
        *row("letters among digits")
            << QStringLiteral("1x2y3") << 0.0 << QStringLiteral("Not a number");
        *row("exponent without digits")
            << QStringLiteral("1e") << 0.0 << QStringLiteral("Not a number");
        *row("lone minus") << QStringLiteral("-") << 0.0 << QStringLiteral("Not a number");
        *row("infinity") << QStringLiteral("inf") << 0.0 << QStringLiteral("Not a number");
        *row("empty") << QString() << 0.0 << QStringLiteral("Empty");
        *row("1e11") << QStringLiteral("1e11") << 0.0 << QStringLiteral("1e11 is beyond");
        *row("-1e20") << QStringLiteral("-1e20") << 0.0 << QStringLiteral("-1e20 is beyond");
        *row("one above the maximum")
            << QStringLiteral("10000000001") << 0.0 << QStringLiteral("10000000001 is beyond");
        *row("below the minimum by a fraction")
            << QStringLiteral("-10000000000.5") << 0.0 << QStringLiteral("is beyond");
        *row("beyond double") << QStringLiteral("1e400") << 0.0
                              << QStringLiteral("1e400 is beyond");
    }
}

void ScientificSpinBoxTest::typedText()
{
    QFETCH(bool, german);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, problem);

    // The default locale of the process, as the desktop would set it, before the boxes exist.
    if (german) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        init();
    }
    QCOMPARE(box->text(), QStringLiteral("7.00000000"));

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
    // Every keystroke is kept, readable or not.
    QCOMPARE(box->text(), typed);
    QCOMPARE(box->hasAcceptableInput(), problem.isEmpty());

    QTest::keyClick(box, Qt::Key_Return);
    other->setFocus(); // focus loss commits, or must leave the text alone
    QVERIFY(!box->hasFocus());
    if (problem.isEmpty()) {
        QCOMPARE(box->value(), value);
        QVERIFY(box->toolTip().isEmpty());
        QVERIFY(box->styleSheet().isEmpty());
        QCOMPARE(box->text(), QString::number(value, 'f', 8));
    } else {
        QCOMPARE(box->text(), typed);
        QVERIFY2(box->toolTip().contains(problem), qPrintable(box->toolTip()));
        QCOMPARE(box->problem(), box->toolTip());
        QVERIFY(box->styleSheet().contains(QStringLiteral("border")));
        // Hidden and shown again, as a window is, it still shows what was typed.
        window->hide();
        window->show();
        QCOMPARE(box->text(), typed);
    }
}

void ScientificSpinBoxTest::unreadableTextStopsTheArrows()
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("2,5"));
    const double before = box->value();
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_PageDown);
    QCOMPARE(box->text(), QStringLiteral("2,5"));
    QCOMPARE(box->value(), before);

    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral(".5"));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), 3.5);
    QCOMPARE(box->text(), QStringLiteral("3.50000000"));
}

void ScientificSpinBoxTest::signalsOnlyChangesOfState()
{
    QSignalSpy changes(box, &ScientificSpinBox::acceptableChanged);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("1e")); // readable after "1", not after "1e"
    QTest::keyClicks(box, QStringLiteral("-"));
    QTest::keyClicks(box, QStringLiteral("3")); // readable again
    QTest::keyClicks(box, QStringLiteral("0"));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).at(0).toBool(), false);
    QCOMPARE(changes.at(1).at(0).toBool(), true);
    QCOMPARE(box->value(), 0.0); // 1e-30, rounded to 8 decimals
}

QTEST_MAIN(ScientificSpinBoxTest)
#include "scientificspinbox_test.moc"
