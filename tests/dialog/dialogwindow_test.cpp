// The definition dialog driven through its widgets: defaults, degree changes, the leading
// coefficient's guard, the hand-over to the main window and the plot it opens.
#include "dialogdriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVector>
#include <QtTest>

#include <memory>

using namespace dialogdriver;

class DialogWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newDialogSubmitsItsDefault();
    void closingWithoutSubmitChangesNothing();
    void degreeChange_data();
    void degreeChange();
    void windowFollowsItsBoxes();
    void leadingBox_data();
    void leadingBox();
    void otherBoxesAcceptSmallValues_data();
    void otherBoxesAcceptSmallValues();
    void uncommittedTextIsSubmitted_data();
    void uncommittedTextIsSubmitted();
    void submitSwitchesReverseDeflationOff();
    void twoDialogsOpenTwoPlots();
    void cubicRoundTrip();

private:
    std::unique_ptr<MainWindow> window;
};

void DialogWindowTest::initTestCase()
{
    // The keystrokes below use a decimal point, whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
}

void DialogWindowTest::init()
{
    window = std::make_unique<MainWindow>();
    window->show();
}

void DialogWindowTest::cleanup()
{
    for (DialogWindow *dialog : openDialogs())
        dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.reset();
}

void DialogWindowTest::newDialogSubmitsItsDefault()
{
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Define Polynomial"));
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->parentWidget());
    QVERIFY(!QApplication::activeModalWidget());

    // Label, degree box and button on top, then one box per coefficient, highest power first.
    const QList<QWidget *> widgets = layoutWidgets(*dialog);
    QCOMPARE(widgets.size(), 6);
    auto *label = qobject_cast<QLabel *>(widgets[0]);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Start by defining degree of new polynomial"));
    QCOMPARE(widgets[1], degreeBox(*dialog));
    QCOMPARE(degreeBox(*dialog)->value(), 2);
    QCOMPARE(widgets[2], createButton(*dialog));
    QCOMPARE(createButton(*dialog)->text(), QStringLiteral("Create the Polynomial"));
    for (int i = 0; i < 3; ++i) {
        QDoubleSpinBox *box = coefficientBox(*dialog, i);
        QCOMPARE(widgets[3 + i], box);
        QCOMPARE(box->decimals(), 8);
        QCOMPARE(numberText(box->minimum()), QStringLiteral("-1e+10"));
        QCOMPARE(numberText(box->maximum()), QStringLiteral("1e+10"));
    }
    QCOMPARE(boxValues(*dialog), QStringLiteral("1, 0, 0"));

    submit(*dialog);
    QCOMPARE(window->coefficientCount, 3);
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0, 0"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("polynomialLabel"))->text(),
        QStringLiteral(
            "1 x<sup>2</sup> &nbsp; + &nbsp; 0 x &nbsp; + &nbsp; (0) &nbsp; = &nbsp; 0"));
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(openPlotCount(*window), 1);
}

void DialogWindowTest::closingWithoutSubmitChangesNothing()
{
    const QString polynomialBefore
        = window->findChild<QLabel *>(QStringLiteral("polynomialLabel"))->text();
    const QString solutionsBefore
        = window->findChild<QLabel *>(QStringLiteral("solutionsLabel"))->text();
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    QTest::keyClick(degreeBox(*dialog), Qt::Key_Up);
    typeAndEnter(coefficientBox(*dialog, 0), QStringLiteral("4"));
    typeAndEnter(coefficientBox(*dialog, 3), QStringLiteral("-9"));

    dialog->close();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0, -1"));
    QCOMPARE(
        window->findChild<QLabel *>(QStringLiteral("polynomialLabel"))->text(), polynomialBefore);
    QCOMPARE(
        window->findChild<QLabel *>(QStringLiteral("solutionsLabel"))->text(), solutionsBefore);
    QCOMPARE(openPlotCount(*window), 0);
}

void DialogWindowTest::degreeChange_data()
{
    // Typed into the degree box (after selecting its text), then arrow presses: positive Up,
    // negative Down.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("arrowSteps");
    QTest::addColumn<int>("expectedDegree");
    QTest::addColumn<bool>("rebuilt");

    QTest::newRow("one step up") << QString() << 1 << 3 << true;
    QTest::newRow("typed 4") << QStringLiteral("4") << 0 << 4 << true;
    QTest::newRow("down to 1") << QString() << -1 << 1 << true;
    QTest::newRow("down stops at 1") << QString() << -5 << 1 << true;
    QTest::newRow("typed 22") << QStringLiteral("22") << 0 << 22 << true;
    QTest::newRow("up stops at 22") << QStringLiteral("20") << 5 << 22 << true;
    QTest::newRow("same degree typed again") << QStringLiteral("2") << 0 << 2 << false;
}

void DialogWindowTest::degreeChange()
{
    QFETCH(QString, typed);
    QFETCH(int, arrowSteps);
    QFETCH(int, expectedDegree);
    QFETCH(bool, rebuilt);

    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    typeAndEnter(coefficientBox(*dialog, 0), QStringLiteral("3"));
    typeAndEnter(coefficientBox(*dialog, 2), QStringLiteral("7"));

    QSpinBox *degree = degreeBox(*dialog);
    if (!typed.isEmpty())
        typeInto(degree, typed);
    for (int i = 0; i < qAbs(arrowSteps); ++i)
        QTest::keyClick(degree, arrowSteps > 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(degree->value(), expectedDegree);

    // Every box, old or new, sits below the button; typed values are gone after a rebuild.
    const QList<QWidget *> widgets = layoutWidgets(*dialog);
    QCOMPARE(widgets.size(), 3 + expectedDegree + 1);
    QCOMPARE(widgets[2], createButton(*dialog));
    QStringList expected {rebuilt ? QStringLiteral("1") : QStringLiteral("3")};
    for (int i = 1; i <= expectedDegree; ++i)
        expected << (!rebuilt && i == 2 ? QStringLiteral("7") : QStringLiteral("0"));
    QCOMPARE(boxValues(*dialog), expected.join(QStringLiteral(", ")));
    QCOMPARE(dialog->findChildren<QDoubleSpinBox *>().size(), expectedDegree + 1);

    // The new leading box is guarded like the first one.
    typeAndEnter(coefficientBox(*dialog, 0), QStringLiteral("0"));
    expected[0] = QStringLiteral("0.01");
    QCOMPARE(boxValues(*dialog), expected.join(QStringLiteral(", ")));

    submit(*dialog);
    QCOMPARE(window->coefficientCount, expectedDegree + 1);
    QCOMPARE(mainCoefficients(*window), expected.join(QStringLiteral(", ")));
}

void DialogWindowTest::windowFollowsItsBoxes()
{
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->height() >= dialog->sizeHint().height());
    const int degreeTwoHeight = dialog->height();

    typeInto(degreeBox(*dialog), QStringLiteral("22"));
    QTRY_VERIFY(dialog->height() > degreeTwoHeight + 15 * coefficientBox(*dialog, 0)->height());
    typeInto(degreeBox(*dialog), QStringLiteral("2"));
    QTRY_COMPARE(dialog->height(), degreeTwoHeight);
}

void DialogWindowTest::leadingBox_data()
{
    // Typed into box 0 (nothing when empty), then the keys that commit or step it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<double>("expected");

    const QVector<int> enter {Qt::Key_Return};
    QTest::newRow("0.5 typed") << QStringLiteral("0.5") << enter << 0.5;
    QTest::newRow("0.00999999 typed") << QStringLiteral("0.00999999") << enter << 0.01;
    QTest::newRow("zero") << QStringLiteral("0") << enter << 0.01;
    QTest::newRow("negative zero") << QStringLiteral("-0") << enter << 0.01;
    QTest::newRow("-0.005") << QStringLiteral("-0.005") << enter << -0.01;
    QTest::newRow("-0.00999999") << QStringLiteral("-0.00999999") << enter << -0.01;
    QTest::newRow("0.01 stays") << QStringLiteral("0.01") << enter << 0.01;
    QTest::newRow("-0.01 stays") << QStringLiteral("-0.01") << enter << -0.01;
    QTest::newRow("-3.25 stays") << QStringLiteral("-3.25") << enter << -3.25;
    QTest::newRow("arrow down from 1 to 0") << QString() << QVector<int> {Qt::Key_Down} << 0.01;
    QTest::newRow("arrow down twice")
        << QString() << QVector<int> {Qt::Key_Down, Qt::Key_Down} << -0.99;
    QTest::newRow("0.5 then arrow up")
        << QStringLiteral("0.5") << QVector<int> {Qt::Key_Return, Qt::Key_Up} << 1.5;
    QTest::newRow("0.5 then arrow down")
        << QStringLiteral("0.5") << QVector<int> {Qt::Key_Return, Qt::Key_Down} << -0.5;
}

void DialogWindowTest::leadingBox()
{
    QFETCH(QString, typed);
    QFETCH(QVector<int>, keys);
    QFETCH(double, expected);

    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    QDoubleSpinBox *box = coefficientBox(*dialog, 0);
    if (!typed.isEmpty()) {
        typeInto(box, typed);
        // Nothing rewrites the text while it is being typed.
        QCOMPARE(box->text(), typed);
    }
    for (const int key : keys)
        QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(numberText(box->value()), numberText(expected));

    submit(*dialog);
    QCOMPARE(numberText(window->coefficients[0].re), numberText(expected));
}

void DialogWindowTest::otherBoxesAcceptSmallValues_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("coefficients");

    QTest::newRow("middle 0") << 1 << QStringLiteral("0") << QStringLiteral("1, 0, 0");
    QTest::newRow("middle -0.005")
        << 1 << QStringLiteral("-0.005") << QStringLiteral("1, -0.005, 0");
    QTest::newRow("constant 0.00000001")
        << 2 << QStringLiteral("0.00000001") << QStringLiteral("1, 0, 1e-08");
    QTest::newRow("constant 0") << 2 << QStringLiteral("0") << QStringLiteral("1, 0, 0");
}

void DialogWindowTest::otherBoxesAcceptSmallValues()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, coefficients);

    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    QDoubleSpinBox *box = coefficientBox(*dialog, index);
    typeAndEnter(box, QStringLiteral("5"));
    typeAndEnter(box, typed);
    submit(*dialog);
    QCOMPARE(mainCoefficients(*window), coefficients);
}

void DialogWindowTest::uncommittedTextIsSubmitted_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("coefficients");

    QTest::newRow("leading 0.5") << 0 << QStringLiteral("0.5") << QStringLiteral("0.5, 0, 0");
    QTest::newRow("leading -2.25") << 0 << QStringLiteral("-2.25") << QStringLiteral("-2.25, 0, 0");
    // The guard still applies to a value committed only by the submit.
    QTest::newRow("leading 0") << 0 << QStringLiteral("0") << QStringLiteral("0.01, 0, 0");
    QTest::newRow("leading -0.005")
        << 0 << QStringLiteral("-0.005") << QStringLiteral("-0.01, 0, 0");
    QTest::newRow("middle 3.5") << 1 << QStringLiteral("3.5") << QStringLiteral("1, 3.5, 0");
    QTest::newRow("constant -7") << 2 << QStringLiteral("-7") << QStringLiteral("1, 0, -7");
}

void DialogWindowTest::uncommittedTextIsSubmitted()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, coefficients);

    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    typeInto(coefficientBox(*dialog, index), typed);
    submit(*dialog);
    QCOMPARE(mainCoefficients(*window), coefficients);
}

void DialogWindowTest::submitSwitchesReverseDeflationOff()
{
    auto *reverseBox = window->findChild<QCheckBox *>(QStringLiteral("reverseBox"));
    QTest::mouseClick(reverseBox, Qt::LeftButton);
    QVERIFY(window->reverse);

    // x³ − 3x² − 6x − 2: with reverse deflation the same roots come out in another order,
    // 4.44948974278 first.
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    QTest::keyClick(degreeBox(*dialog), Qt::Key_Up);
    typeInto(coefficientBox(*dialog, 1), QStringLiteral("-3"));
    typeInto(coefficientBox(*dialog, 2), QStringLiteral("-6"));
    typeInto(coefficientBox(*dialog, 3), QStringLiteral("-2"));
    submit(*dialog);

    QVERIFY(!reverseBox->isChecked());
    QVERIFY(!window->reverse);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("solutionsLabel"))->text(),
        QStringLiteral("-1<br>-0.449489742783<br>4.44948974278<br>"));
    QCOMPARE(openPlotCount(*window), 1);
}

void DialogWindowTest::twoDialogsOpenTwoPlots()
{
    QPointer<DialogWindow> first = openDialog(*window);
    QPointer<DialogWindow> second = openDialog(*window);
    QVERIFY(first && second && first != second);
    QCOMPARE(openDialogs().size(), 2);

    QTest::keyClick(degreeBox(*first), Qt::Key_Down);
    typeInto(coefficientBox(*first, 0), QStringLiteral("2"));
    typeInto(coefficientBox(*first, 1), QStringLiteral("-3"));
    submit(*first);
    QCOMPARE(mainCoefficients(*window), QStringLiteral("2, -3"));

    typeInto(coefficientBox(*second, 2), QStringLiteral("-4"));
    submit(*second);
    QTRY_VERIFY(first.isNull() && second.isNull());
    QCOMPARE(openPlotCount(*window), 2);
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0, -4"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("polynomialLabel"))->text(),
        QStringLiteral(
            "1 x<sup>2</sup> &nbsp; + &nbsp; 0 x &nbsp; + &nbsp; (-4) &nbsp; = &nbsp; 0"));
}

void DialogWindowTest::cubicRoundTrip()
{
    // 0.5 (x − 2)(x² + 2x + 5), typed without a single Enter.
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    typeInto(degreeBox(*dialog), QStringLiteral("3"));
    typeInto(coefficientBox(*dialog, 0), QStringLiteral("0.5"));
    typeInto(coefficientBox(*dialog, 2), QStringLiteral("0.5"));
    typeInto(coefficientBox(*dialog, 3), QStringLiteral("-5"));
    submit(*dialog);

    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("polynomialLabel"))->text(),
        QStringLiteral("0.5 x<sup>3</sup> &nbsp; + &nbsp; 0 x<sup>2</sup> &nbsp; + &nbsp; "
                       "0.5 x &nbsp; + &nbsp; (-5) &nbsp; = &nbsp; 0"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("solutionsLabel"))->text(),
        QStringLiteral("2<br>(-1 + (2)I)<br>(-1 + (-2)I)<br>"));
    QCOMPARE(openPlotCount(*window), 1);
    // The plot was built from the new roots and solver: it spans the real parts −1 and 2, and
    // reaches down past −5, the value at 0, where x² − 1 never goes.
    const PlotGeometry &plotted = window->findChild<MyPlot *>()->plotGeometry();
    QVERIFY2(plotted.xMin < -1 && plotted.xMax > 2 && plotted.yMin < -5,
        qPrintable(QStringLiteral("x %1 … %2, y from %3")
                       .arg(plotted.xMin)
                       .arg(plotted.xMax)
                       .arg(plotted.yMin)));
}

QTEST_MAIN(DialogWindowTest)
#include "dialogwindow_test.moc"
