// The definition dialog driven through its widgets: defaults, degree changes that keep what was
// typed, the box area that fits the screen, tab order, Enter, the text line, the leading
// coefficient's guard, the hand-over to the main window and the plot it opens, and the widgets'
// names for screen readers.
#include "tests/support/accessiblenames.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/dialogtest.h"
#include "tests/support/windowpolynomial.h"

#include "engine/complex.h"
#include "engine/rootreport.h"
#include "polynomialtext/polynomialreader.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace dialogdriver;

Q_DECLARE_METATYPE(std::vector<double>)

// A fresh, shown main window for each test function (DialogTest).
class DialogWindowTest : public DialogTest
{
    Q_OBJECT

private slots:
    void newDialogSubmitsItsDefault();
    void closingWithoutSubmitChangesNothing_data();
    void closingWithoutSubmitChangesNothing();
    void degreeChange_data();
    void degreeChange();
    void degreeChangeKeepsUnreadableText();
    void boxAreaFitsTheScreen();
    void tabOrder();
    void widgetsHaveAccessibleNames();
    void enterCreates_data();
    void enterCreates();
    void textLine_data();
    void textLine();
    void partlyTypedLineCreatesNothing();
    void unreadableBoxBlocksCreate();
    void textLineFollowsTheBoxes();
    void rootList_data();
    void rootList();
    void typedAndPastedReadAlike();
    void copiedRootsReadBack_data();
    void copiedRootsReadBack();
    void germanLocaleReadsPoints();
    void leadingBox_data();
    void leadingBox();
    void otherBoxesAcceptSmallValues_data();
    void otherBoxesAcceptSmallValues();
    void uncommittedTextIsSubmitted_data();
    void uncommittedTextIsSubmitted();
    void submitSwitchesReverseDeflationOff();
    void twoDialogsOpenTwoPlots();
    void cubicRoundTrip();
};

void DialogWindowTest::newDialogSubmitsItsDefault()
{
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Define Polynomial"));
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->parentWidget());
    QVERIFY(!QApplication::activeModalWidget());

    // The text line with its label, message and root-list options on top, then the label,
    // degree box and button, then the area of the boxes: one per coefficient, highest power
    // first, its power beside it; the limits last.
    QList<QWidget *> widgets = layoutWidgets(*dialog);
    QCOMPARE(widgets.size(), 9);
    QCOMPARE(widgets[8]->objectName(), QStringLiteral("limitsLabel"));
    QCOMPARE(widgets[0]->objectName(), QStringLiteral("lineLabel"));
    QCOMPARE(widgets[1], polynomialLine(*dialog));
    QVERIFY(polynomialLine(*dialog)->text().isEmpty());
    QCOMPARE(widgets[2], lineMessage(*dialog));
    QVERIFY(lineMessage(*dialog)->text().isEmpty());
    QCOMPARE(widgets[3]->objectName(), QStringLiteral("lineOptions"));
    for (const char *option : {"rootsBox", "conjugatesBox"}) {
        auto *box = widgets[3]->findChild<QCheckBox *>(QLatin1String(option));
        QVERIFY2(box && !box->isChecked(), option);
    }
    widgets.removeAt(3);
    auto *label = qobject_cast<QLabel *>(widgets[3]);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Start by defining degree of new polynomial"));
    QCOMPARE(widgets[4], degreeBox(*dialog));
    QCOMPARE(degreeBox(*dialog)->value(), 2);
    QCOMPARE(widgets[5], createButton(*dialog));
    QCOMPARE(createButton(*dialog)->text(), QStringLiteral("Create the Polynomial"));
    QVERIFY(createButton(*dialog)->isDefault());
    auto *area = qobject_cast<QScrollArea *>(widgets[6]);
    QVERIFY(area);
    auto *grid = qobject_cast<QGridLayout *>(area->widget()->layout());
    QVERIFY(grid);
    const QStringList powers {
        QStringLiteral("x<sup>2</sup>"), QStringLiteral("x"), QStringLiteral("1")};
    for (int i = 0; i < 3; ++i) {
        QDoubleSpinBox *box = coefficientBox(*dialog, i);
        QCOMPARE(grid->itemAtPosition(i, 0)->widget(), box);
        auto *power = qobject_cast<QLabel *>(grid->itemAtPosition(i, 1)->widget());
        QVERIFY(power);
        QCOMPARE(power->textFormat(), Qt::RichText);
        QCOMPARE(power->text(), powers[i]);
        QCOMPARE(box->decimals(), 8);
        QCOMPARE(numberText(box->minimum()), QStringLiteral("-1e+10"));
        QCOMPARE(numberText(box->maximum()), QStringLiteral("1e+10"));
        QCOMPARE(box->locale(), QLocale::c());
    }
    QVERIFY(!coefficientBox(*dialog, 3));
    QCOMPARE(boxValues(*dialog), QStringLiteral("1, 0, 0"));

    submit(*dialog);
    QCOMPARE(window->coefficientCount, 3);
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0, 0"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("polynomialLabel"))->text(),
        QStringLiteral("1&nbsp;x<sup>2</sup>&nbsp;&nbsp; +&nbsp;&nbsp;&nbsp;0&nbsp;x&nbsp;&nbsp; "
                       "+&nbsp;&nbsp;&nbsp;(0)&nbsp;&nbsp; =&nbsp;&nbsp;&nbsp;0"));
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(openPlotCount(*window), 1);
}

void DialogWindowTest::closingWithoutSubmitChangesNothing_data()
{
    // -1: closed by its window; otherwise Escape in the text line (0) or in box 1.
    QTest::addColumn<int>("escapeIn");
    QTest::newRow("closed") << -1;
    QTest::newRow("Escape in the text line") << 0;
    QTest::newRow("Escape in a box") << 1;
}

void DialogWindowTest::closingWithoutSubmitChangesNothing()
{
    QFETCH(int, escapeIn);
    const QString polynomialBefore
        = window->findChild<QLabel *>(QStringLiteral("polynomialLabel"))->text();
    const QString solutionsBefore
        = window->findChild<QLabel *>(QStringLiteral("solutionsLabel"))->text();
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    QTest::keyClick(degreeBox(*dialog), Qt::Key_Up);
    typeAndCommit(coefficientBox(*dialog, 0), QStringLiteral("4"));
    typeAndCommit(coefficientBox(*dialog, 3), QStringLiteral("-9"));
    typeAndCommit(polynomialLine(*dialog), QStringLiteral("x^2 - 4"));

    if (escapeIn < 0)
        dialog->close();
    else if (escapeIn == 0)
        QTest::keyClick(polynomialLine(*dialog), Qt::Key_Escape);
    else
        QTest::keyClick(coefficientBox(*dialog, escapeIn), Qt::Key_Escape);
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

    // 3x² + 7: both typed values belong to powers that every degree of 2 or more keeps below its
    // leading one; at degree 1 only the 7 does.
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    typeAndCommit(coefficientBox(*dialog, 0), QStringLiteral("3"));
    typeAndCommit(coefficientBox(*dialog, 2), QStringLiteral("7"));

    QSpinBox *degree = degreeBox(*dialog);
    if (!typed.isEmpty())
        typeInto(degree, typed);
    for (int i = 0; i < qAbs(arrowSteps); ++i)
        QTest::keyClick(degree, arrowSteps > 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(degree->value(), expectedDegree);

    QStringList expected;
    for (int i = 0; i <= expectedDegree; ++i)
        expected << QStringLiteral("0");
    expected[0] = QStringLiteral("1");
    if (expectedDegree > 2 || !rebuilt)
        expected[expectedDegree - 2] = QStringLiteral("3");
    expected[expectedDegree] = QStringLiteral("7");
    QCOMPARE(boxValues(*dialog), expected.join(QStringLiteral(", ")));
    QCOMPARE(dialog->findChildren<QDoubleSpinBox *>().size(), expectedDegree + 1);
    // The power labels follow the new degree.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("powerLabel0"))->text(),
        expectedDegree == 1 ? QStringLiteral("x")
                            : QStringLiteral("x<sup>%1</sup>").arg(expectedDegree));

    // The new leading box is guarded like the first one.
    typeAndCommit(coefficientBox(*dialog, 0), QStringLiteral("0"));
    expected[0] = QStringLiteral("0.01");
    QCOMPARE(boxValues(*dialog), expected.join(QStringLiteral(", ")));

    submit(*dialog);
    QCOMPARE(window->coefficientCount, expectedDegree + 1);
    QCOMPARE(mainCoefficients(*window), expected.join(QStringLiteral(", ")));
}

void DialogWindowTest::degreeChangeKeepsUnreadableText()
{
    // Up and down again: the typed leading 2 moves to x² and back, the constant's text that
    // cannot be read stays as it is, and so does the disabled button.
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    typeAndCommit(coefficientBox(*dialog, 0), QStringLiteral("2"));
    typeAndCommit(coefficientBox(*dialog, 1), QStringLiteral("1e5"));
    typeInto(coefficientBox(*dialog, 2), QStringLiteral("4,5"));
    QVERIFY(!createButton(*dialog)->isEnabled());

    typeInto(degreeBox(*dialog), QStringLiteral("4"));
    QCOMPARE(coefficientBox(*dialog, 2)->value(), 2.0);
    QCOMPARE(coefficientBox(*dialog, 3)->value(), 100000.0);
    QCOMPARE(coefficientBox(*dialog, 4)->text(), QStringLiteral("4,5"));
    QVERIFY(!coefficientBox(*dialog, 4)->hasAcceptableInput());
    QVERIFY(!createButton(*dialog)->isEnabled());

    typeInto(degreeBox(*dialog), QStringLiteral("2"));
    QCOMPARE(coefficientBox(*dialog, 0)->value(), 1.0);
    QCOMPARE(coefficientBox(*dialog, 1)->value(), 100000.0);
    QCOMPARE(coefficientBox(*dialog, 2)->text(), QStringLiteral("4,5"));
    QVERIFY(!createButton(*dialog)->isEnabled());

    typeInto(coefficientBox(*dialog, 2), QStringLiteral("4.5"));
    QVERIFY(createButton(*dialog)->isEnabled());
    submit(*dialog);
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 100000, 4.5"));
}

void DialogWindowTest::boxAreaFitsTheScreen()
{
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("boxArea"));
    const int available = dialog->screen()->availableGeometry().height();
    QTRY_VERIFY(dialog->height() >= dialog->sizeHint().height());
    const int degreeTwoHeight = dialog->height();
    QVERIFY(!area->verticalScrollBar()->isVisible());

    // Degree 22 does not fit on the offscreen screen (800 × 600): the boxes scroll, the rest
    // stays in view, and tabbing to the constant's box brings it into view.
    typeInto(degreeBox(*dialog), QStringLiteral("22"));
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY2(dialog->frameGeometry().height() <= available,
        qPrintable(QStringLiteral("%1 > %2").arg(dialog->frameGeometry().height()).arg(available)));
    const QString heights = QStringLiteral("area %1, dialog %2, available %3");
    QVERIFY2(area->height() > 3 * coefficientBox(*dialog, 0)->height(),
        qPrintable(heights.arg(area->height()).arg(dialog->height()).arg(available)));
    QDoubleSpinBox *constant = coefficientBox(*dialog, 22);
    coefficientBox(*dialog, 21)->setFocus();
    QTest::keyClick(coefficientBox(*dialog, 21), Qt::Key_Tab);
    QVERIFY(constant->hasFocus());
    const QRect inViewport(constant->mapTo(area->viewport(), QPoint(0, 0)), constant->size());
    QVERIFY(area->viewport()->rect().contains(inViewport));

    // Back down, the dialog takes its former height.
    typeInto(degreeBox(*dialog), QStringLiteral("2"));
    QTRY_COMPARE(dialog->height(), degreeTwoHeight);
    QVERIFY(!area->verticalScrollBar()->isVisible());
}

void DialogWindowTest::tabOrder()
{
    // From the text line and its options down, the boxes highest power first, and once more after
    // a rebuild.
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    for (const int degree : {2, 3}) {
        typeInto(degreeBox(*dialog), QString::number(degree));
        QList<QWidget *> expected {polynomialLine(*dialog),
            dialog->findChild<QCheckBox *>(QStringLiteral("rootsBox")),
            dialog->findChild<QCheckBox *>(QStringLiteral("conjugatesBox")), degreeBox(*dialog)};
        for (int i = 0; i <= degree; ++i)
            expected << coefficientBox(*dialog, i);
        expected << createButton(*dialog) << polynomialLine(*dialog);

        polynomialLine(*dialog)->setFocus();
        QList<QWidget *> visited {QApplication::focusWidget()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited, expected);
    }
}

void DialogWindowTest::widgetsHaveAccessibleNames()
{
    using polyroots::testing::accessibleName;
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    const QMap<QString, QString> expected {{"polynomialLine", "Polynomial or roots as text"},
        {"lineMessage", "What the text reads as"}, {"rootsBox", "The text lists roots"},
        {"conjugatesBox", "Add missing conjugates"}, {"degreeBox", "Degree"},
        {"createButton", "Create the polynomial"}, {"boxArea", "Coefficients"}};
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
        QCOMPARE(accessibleName(dialog->findChild<QWidget *>(entry.key())), entry.value());
    // Each box says its power, highest first, also once the boxes are built anew.
    const QStringList cubic {"Coefficient of x to the power 3", "Coefficient of x to the power 2",
        "Coefficient of x", "Constant coefficient"};
    const QStringList linear {"Coefficient of x", "Constant coefficient"};
    for (const QStringList &powers : {cubic, linear}) {
        const int degree = int(powers.size()) - 1;
        typeInto(degreeBox(*dialog), QString::number(degree));
        QStringList names;
        for (int i = 0; i <= degree; ++i)
            names << accessibleName(coefficientBox(*dialog, i));
        QCOMPARE(names, powers);
        QCOMPARE(polyroots::testing::unnamedFocusWidgets(*dialog), QStringList());
    }
}

void DialogWindowTest::enterCreates_data()
{
    // Typed into the widget (nothing when empty, the text line's text otherwise fills the boxes),
    // then Enter there.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("coefficients");

    QTest::newRow("leading box, uncommitted")
        << QStringLiteral("coefficientBox0") << QStringLiteral("2") << QStringLiteral("2, 0, 0");
    QTest::newRow("leading box 0, guarded")
        << QStringLiteral("coefficientBox0") << QStringLiteral("0") << QStringLiteral("0.01, 0, 0");
    QTest::newRow("middle box 1e5") << QStringLiteral("coefficientBox1") << QStringLiteral("1e5")
                                    << QStringLiteral("1, 100000, 0");
    QTest::newRow("constant box") << QStringLiteral("coefficientBox2") << QStringLiteral("-2.5E-3")
                                  << QStringLiteral("1, 0, -0.0025");
    QTest::newRow("degree box") << QStringLiteral("degreeBox") << QStringLiteral("1")
                                << QStringLiteral("1, 0");
    QTest::newRow("text line") << QStringLiteral("polynomialLine")
                               << QStringLiteral("x^3 - 2x^2 - 5x + 6")
                               << QStringLiteral("1, -2, -5, 6");
    QTest::newRow("button") << QStringLiteral("createButton") << QString()
                            << QStringLiteral("1, 0, 0");
}

void DialogWindowTest::enterCreates()
{
    QFETCH(QString, target);
    QFETCH(QString, typed);
    QFETCH(QString, coefficients);

    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    auto *widget = dialog->findChild<QWidget *>(target);
    QVERIFY(widget);
    if (typed.isEmpty())
        widget->setFocus();
    else
        typeInto(widget, typed);
    QTest::keyClick(widget, Qt::Key_Return);
    QCOMPARE(mainCoefficients(*window), coefficients);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(openPlotCount(*window), 1);
}

void DialogWindowTest::textLine_data()
{
    // Boxes of 3x² + 7 are in place when the text is typed; `message` is the line under it and
    // `coefficients` what the boxes hold afterwards.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("coefficients");

    const QString untouched = QStringLiteral("3, 0, 7");
    QTest::newRow("cubic") << QStringLiteral("x^3 - 2x^2 - 5x + 6")
                           << QStringLiteral("Degree 3, in the boxes below.")
                           << QStringLiteral("1, -2, -5, 6");
    QTest::newRow("superscript") << QStringLiteral("2x² + 3")
                                 << QStringLiteral("Degree 2, in the boxes below.")
                                 << QStringLiteral("2, 0, 3");
    QTest::newRow("product of powers")
        << QStringLiteral("(x-1)^3 (x+2)") << QStringLiteral("Degree 4, in the boxes below.")
        << QStringLiteral("1, -1, -3, 5, -2");
    QTest::newRow("linear") << QStringLiteral("-x + 4.5")
                            << QStringLiteral("Degree 1, in the boxes below.")
                            << QStringLiteral("-1, 4.5");
    QTest::newRow("the boxes' extremes")
        << QStringLiteral("0.01x^22 - 1e10x^20") << QStringLiteral("Degree 22, in the boxes below.")
        << QStringLiteral("0.01, 0, -1e+10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                          "0, 0");
    // 0.1³ is 0.0010000000000000002 in double; the box holds 8 decimals.
    QTest::newRow("rounded") << QStringLiteral("(x+0.1)^3")
                             << QStringLiteral("Degree 3, in the boxes below, rounded to 8 "
                                               "decimals.")
                             << QStringLiteral("1, 0.3, 0.03, 0.001");

    QTest::newRow("stray parenthesis")
        << QStringLiteral("x + 1 )")
        << QStringLiteral("unexpected ')' at 7. Correct the line, or edit a box below to create "
                          "what the boxes hold.")
        << untouched;
    QTest::newRow("degree 25") << QStringLiteral("x^25 + 1")
                               << QStringLiteral(
                                      "degree 25 is above the maximum of 22. Correct the line, or "
                                      "edit a box below to create what the boxes hold.")
                               << untouched;
    QTest::newRow("beyond the bound")
        << QStringLiteral("2e11x^3 + x")
        << QStringLiteral("coefficient of x^3 is 2e11, beyond ±1e10. Correct the line, or edit a "
                          "box below to create what the boxes hold.")
        << untouched;
    QTest::newRow("leading 0") << QStringLiteral("0x^3 + x")
                               << QStringLiteral(
                                      "the leading coefficient must not be 0. Correct the line, or "
                                      "edit a box below to create what the boxes hold.")
                               << untouched;
    QTest::newRow("unfinished") << QStringLiteral("x^3 -")
                                << QStringLiteral(
                                       "unexpected end of text at 6. Correct the line, or edit a "
                                       "box below to create what the boxes hold.")
                                << untouched;
    QTest::newRow("blank") << QStringLiteral("   ") << QString() << untouched;
}

// The text arrives whole, as pasted: typed, each readable beginning would fill the boxes.

void DialogWindowTest::textLine()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, coefficients);

    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    typeAndCommit(coefficientBox(*dialog, 0), QStringLiteral("3"));
    typeAndCommit(coefficientBox(*dialog, 2), QStringLiteral("7"));

    // The boxes' polynomial is in the line; the paste replaces it.
    QCOMPARE(polynomialLine(*dialog)->text(), QStringLiteral("3x^2 + 7"));
    QGuiApplication::clipboard()->setText(text);
    polynomialLine(*dialog)->setFocus();
    QTest::keyClick(polynomialLine(*dialog), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(polynomialLine(*dialog), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(polynomialLine(*dialog)->text(), text);
    QCOMPARE(lineMessage(*dialog)->text(), message);
    QCOMPARE(boxValues(*dialog), coefficients);
    const bool refused = coefficients == QStringLiteral("3, 0, 7") && !message.isEmpty();
    // Under text that cannot be read the boxes hold a polynomial no longer stated anywhere:
    // neither Enter nor the button creates it.
    QCOMPARE(createButton(*dialog)->isEnabled(), !refused);

    QTest::keyClick(polynomialLine(*dialog), Qt::Key_Return);
    if (refused) {
        submit(*dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0, -1"));
        // A box edited states the boxes' polynomial in the line again, and Create takes it.
        typeAndCommit(coefficientBox(*dialog, 2), QStringLiteral("8"));
        QCOMPARE(polynomialLine(*dialog)->text(), QStringLiteral("3x^2 + 8"));
        QVERIFY(createButton(*dialog)->isEnabled());
        submit(*dialog);
        QCOMPARE(mainCoefficients(*window), QStringLiteral("3, 0, 8"));
        QTRY_VERIFY(dialog.isNull());
    } else {
        QCOMPARE(mainCoefficients(*window), coefficients);
        QTRY_VERIFY(dialog.isNull());
    }
}

// Typed key by key, "x^2 + 3x +" fills the boxes with x² + 3x on the way; the last key leaves
// a line that cannot be read, and the boxes' x² + 3x, which nobody stated, is not created.
void DialogWindowTest::partlyTypedLineCreatesNothing()
{
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    typeInto(polynomialLine(*dialog), QStringLiteral("x^2 + 3x +"));
    QCOMPARE(boxValues(*dialog), QStringLiteral("1, 3, 0"));
    QVERIFY(!createButton(*dialog)->isEnabled());
    QTest::keyClick(polynomialLine(*dialog), Qt::Key_Return);
    submit(*dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0, -1"));

    QTest::keyClicks(polynomialLine(*dialog), QStringLiteral(" 2"));
    QVERIFY(createButton(*dialog)->isEnabled());
    QTest::keyClick(polynomialLine(*dialog), Qt::Key_Return);
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 3, 2"));
    QTRY_VERIFY(dialog.isNull());
}

void DialogWindowTest::unreadableBoxBlocksCreate()
{
    DialogWindow *dialog = openDialog(*window);
    QVERIFY(dialog);
    QDoubleSpinBox *box = coefficientBox(*dialog, 1);
    typeAndCommit(box, QStringLiteral("1e5x"));
    QCOMPARE(box->text(), QStringLiteral("1e5x"));
    QVERIFY(!box->toolTip().isEmpty());
    QVERIFY(!createButton(*dialog)->isEnabled());
    QTest::keyClick(box, Qt::Key_Return);
    submit(*dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0, -1"));

    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(createButton(*dialog)->isEnabled());
    QVERIFY(box->toolTip().isEmpty());
    submit(*dialog);
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 100000, 0"));
}

// Edited in the boxes, the polynomial is written into the text line in a form that reads back to
// the same values; a box that cannot be read empties the line.
void DialogWindowTest::textLineFollowsTheBoxes()
{
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    typeInto(polynomialLine(*dialog), QStringLiteral("x^3 - 2x^2 - 5x + 6"));
    typeAndCommit(coefficientBox(*dialog, 3), QStringLiteral("7"));
    QCOMPARE(polynomialLine(*dialog)->text(), QStringLiteral("x^3 - 2x^2 - 5x + 7"));
    QVERIFY(lineMessage(*dialog)->text().isEmpty());

    typeInto(coefficientBox(*dialog, 1), QStringLiteral("abc"));
    QCOMPARE(polynomialLine(*dialog)->text(), QString());
    // Values whose text is no short decimal, and a degree changed in its box.
    typeAndCommit(coefficientBox(*dialog, 1), QStringLiteral("-0.12345679"));
    typeAndCommit(coefficientBox(*dialog, 0), QStringLiteral("-1e10"));
    typeAndCommit(coefficientBox(*dialog, 2), QStringLiteral("1e-8"));
    typeAndCommit(degreeBox(*dialog), QStringLiteral("4"));
    const QString boxes = boxValues(*dialog);
    QCOMPARE(boxes, QStringLiteral("1, -1e+10, -0.12345679, 1e-08, 7"));
    const polyroots::ParsedPolynomial read = polyroots::readPolynomial(
        polynomialLine(*dialog)->text().toStdString(), polyroots::dialogLimits());
    QVERIFY2(read.ok(), read.message.c_str());
    QCOMPARE(listText(read.coefficients), boxes);

    submit(*dialog);
    QCOMPARE(mainCoefficients(*window), boxes);
}

void DialogWindowTest::rootList_data()
{
    // Pasted into the text line of a dialog whose boxes hold 3x² + 7, with the two options as
    // given; `coefficients` is what the boxes hold afterwards.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asRoots");
    QTest::addColumn<bool>("addConjugates");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("coefficients");

    const QString fromRoots = QStringLiteral("Degree %1 from its roots, in the boxes below.");
    const QString asTheBoxAsks = QStringLiteral(
        " Read as roots, as the box asks; unchecked, the text reads as coefficients.");
    // Also the coefficients of x − 1: pasted with its line breaks, the box is checked for it.
    QTest::newRow("one a line, as copied")
        << QStringLiteral("-1\n1\n") << false << false << fromRoots.arg(2) + asTheBoxAsks
        << QStringLiteral("1, 0, -1");
    QTest::newRow("comments") << QStringLiteral("2  # completion\n# a note\n\n-3") << false << false
                              << fromRoots.arg(2) << QStringLiteral("1, 1, -6");
    // The search's values that are no roots.
    QTest::newRow("not confirmed")
        << QStringLiteral("2\n5  # not confirmed\n-3  # completion, not confirmed") << false
        << false
        << fromRoots.arg(2)
            + QStringLiteral(" Left out, as no roots: 1 marked \"# not confirmed\".")
        << QStringLiteral("1, 1, -6");
    // (x + 0.5)² + 0.75: 0.8660254037844386² falls a rounding short of 0.75, which the box's 8
    // decimals take back.
    QTest::newRow("a conjugate pair, as copied")
        << QStringLiteral("-0.5 +0.8660254037844386i\n-0.5 -0.8660254037844386i\n") << false
        << false
        << QStringLiteral("Degree 2 from its roots, in the boxes below, rounded to 8 decimals.")
        << QStringLiteral("1, 1, 1");
    QTest::newRow("commas, as roots")
        << QStringLiteral("1, 2, 3") << true << false << fromRoots.arg(3) + asTheBoxAsks
        << QStringLiteral("1, -6, 11, -6");
    QTest::newRow("commas, as coefficients")
        << QStringLiteral("1, 2, 3") << false << false
        << QStringLiteral("Degree 2, in the boxes below. Check \"The text lists roots\" to read "
                          "it as roots.")
        << QStringLiteral("1, 2, 3");
    QTest::newRow("a lone complex root, refused")
        << QStringLiteral("1 +2i") << false << false
        << QStringLiteral("root 1, 1 +2i, has no conjugate 1 -2i in the list: the polynomial must "
                          "be real; check \"Add missing conjugates\" to add it. Correct the "
                          "line, or edit a box below to create what the boxes hold.")
        << QStringLiteral("3, 0, 7");
    QTest::newRow("a lone complex root, completed")
        << QStringLiteral("1 +2i") << false << true << fromRoots.arg(2)
        << QStringLiteral("1, -2, 5");
    // The box decides only what reads both ways.
    QTest::newRow("a polynomial, as roots")
        << QStringLiteral("x^2 - 1") << true << false
        << QStringLiteral("Degree 2, in the boxes below. Read as coefficients: it is no list of "
                          "roots.")
        << QStringLiteral("1, 0, -1");
}

void DialogWindowTest::rootList()
{
    QFETCH(QString, text);
    QFETCH(bool, asRoots);
    QFETCH(bool, addConjugates);
    QFETCH(QString, message);
    QFETCH(QString, coefficients);

    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    typeAndCommit(coefficientBox(*dialog, 0), QStringLiteral("3"));
    typeAndCommit(coefficientBox(*dialog, 2), QStringLiteral("7"));
    if (asRoots)
        QTest::mouseClick(
            dialog->findChild<QCheckBox *>(QStringLiteral("rootsBox")), Qt::LeftButton);
    if (addConjugates)
        QTest::mouseClick(
            dialog->findChild<QCheckBox *>(QStringLiteral("conjugatesBox")), Qt::LeftButton);

    QGuiApplication::clipboard()->setText(text);
    polynomialLine(*dialog)->setFocus();
    QTest::keyClick(polynomialLine(*dialog), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(polynomialLine(*dialog), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(polynomialLine(*dialog)->text(), text);
    QCOMPARE(lineMessage(*dialog)->text(), message);
    QCOMPARE(boxValues(*dialog), coefficients);
    submit(*dialog);
    // A refused text creates nothing, not even the boxes it left as they were.
    const bool refused = !message.startsWith(QStringLiteral("Degree"));
    QCOMPARE(mainCoefficients(*window), refused ? QStringLiteral("1, 0, -1") : coefficients);
}

// Line breaks are blanks: typed "1 -2 3" and pasted 1, -2 and 3 on lines of their own read as
// the same coefficients once the box is unchecked. The pasted text checks the box, since it also
// lists roots, and the message says which reading was taken.
void DialogWindowTest::typedAndPastedReadAlike()
{
    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    auto *rootsBox = dialog->findChild<QCheckBox *>(QStringLiteral("rootsBox"));
    QLineEdit *line = polynomialLine(*dialog);
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("1 -2 3"));
    QCOMPARE(lineMessage(*dialog)->text(), QStringLiteral("Degree 2, in the boxes below."));
    QCOMPARE(boxValues(*dialog), QStringLiteral("1, -2, 3"));
    QVERIFY(!rootsBox->isChecked());

    QGuiApplication::clipboard()->setText(QStringLiteral("1\n-2\n3"));
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(rootsBox->isChecked());
    QCOMPARE(lineMessage(*dialog)->text(),
        QStringLiteral("Degree 3 from its roots, in the boxes below. Read as roots, as the box "
                       "asks; unchecked, the text reads as coefficients."));
    QCOMPARE(boxValues(*dialog), QStringLiteral("1, -2, -5, 6"));

    QTest::mouseClick(rootsBox, Qt::LeftButton);
    QVERIFY(!rootsBox->isChecked());
    QCOMPARE(lineMessage(*dialog)->text(),
        QStringLiteral("Degree 2, in the boxes below. Check \"The text lists roots\" to read it "
                       "as roots."));
    QCOMPARE(boxValues(*dialog), QStringLiteral("1, -2, 3"));
    dialog->close();
}

void DialogWindowTest::copiedRootsReadBack_data()
{
    QTest::addColumn<std::vector<double>>("coefficients");
    QTest::newRow("(x - 1)(x + 2)(x - 3)") << std::vector<double> {1, -2, -5, 6};
    QTest::newRow("x^4 + 1") << std::vector<double> {1, 0, 0, 0, 1};
    QTest::newRow("0.5 (x - 2)(x^2 + 2x + 5)") << std::vector<double> {0.5, 0, 0.5, -5};
    QTest::newRow("x^22 - 1") << [] {
        std::vector<double> c(23, 0.0);
        c.front() = 1;
        c.back() = -1;
        return c;
    }();
    // Two clusters of eleven, within wide discs.
    QTest::newRow("(x - 1)^11 (x + 1)^11") << [] {
        std::vector<double> c(23, 0.0);
        double binomial = 1;
        for (int k = 0; k <= 11; ++k) {
            c[std::size_t(2 * k)] = k % 2 == 0 ? binomial : -binomial;
            binomial = binomial * (11 - k) / (k + 1);
        }
        return c;
    }();
    // Ten of the search's twelve values are no roots; completion finds the ten true ones.
    QTest::newRow("x^12 + 60000x^10 - 10^9") << [] {
        std::vector<double> c(13, 0.0);
        c[0] = 1;
        c[2] = 60000;
        c[12] = -1e9;
        return c;
    }();
    // The search finds some of the eleven roots, completion the rest.
    QTest::newRow("(x + 1) x (x - 1) ... (x - 9)") << std::vector<double> {
        1, -44, 825, -8580, 53823, -206052, 454355, -449020, -146124, 663696, -362880, 0};
}

// "Copy Roots" pasted into the text line gives the polynomial back, divided by its leading
// coefficient, up to the roots' proven error and the rounding to the boxes' 8 decimals.
void DialogWindowTest::copiedRootsReadBack()
{
    QFETCH(std::vector<double>, coefficients);
    polyroots::testing::definePolynomial(*window, coefficients);
    // Every root confirmed, but for the search's values that are no roots.
    const auto kept = [](const polyroots::ListedRoot &root) {
        return root.stage == polyroots::RootStage::completion || root.confirmed;
    };
    QVERIFY(std::all_of(window->report.roots.cbegin(), window->report.roots.cend(),
        [&](const polyroots::ListedRoot &root) { return root.confirmed || !kept(root); }));
    window->findChild<QAction *>(QStringLiteral("copyRootsAction"))->trigger();

    QPointer<DialogWindow> dialog = openDialog(*window);
    QVERIFY(dialog);
    polynomialLine(*dialog)->setFocus();
    QTest::keyClick(polynomialLine(*dialog), Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(lineMessage(*dialog)->text().startsWith(QStringLiteral("Degree")),
        qPrintable(lineMessage(*dialog)->text()));
    const int degree = int(coefficients.size()) - 1;
    QCOMPARE(degreeBox(*dialog)->value(), degree);

    // Bounds on the elementary symmetric functions: e_k of the moduli |r|, and of |r| + rho with
    // each root's proven radius rho. |e_k(r') - e_k(r)| <= e_k(|r| + rho) - e_k(|r|) for roots r'
    // within their discs; the expansion in double adds a few roundings of e_k(|r| + rho), the
    // boxes 5e-9.
    std::vector<double> exact(1, 1.0), widened(1, 1.0);
    for (const polyroots::ListedRoot &root : window->report.roots) {
        if (!kept(root))
            continue;
        // One listed root each, also within a cluster, whose disc holds `multiplicity` of them.
        const double r = polyroots::modulus(root.value);
        for (std::vector<double> *e : {&exact, &widened}) {
            const double m = e == &exact ? r : r + root.radius;
            e->push_back(0.0);
            for (std::size_t k = e->size() - 1; k > 0; --k)
                (*e)[k] += m * (*e)[k - 1];
        }
    }
    QCOMPARE(int(exact.size()) - 1, degree);
    constexpr double eps = std::numeric_limits<double>::epsilon();
    for (int k = 0; k <= degree; ++k) {
        const double expected = coefficients[std::size_t(k)] / coefficients[0];
        const double tolerance = widened[std::size_t(k)] - exact[std::size_t(k)]
            + 4 * degree * eps * widened[std::size_t(k)] + 5e-9;
        const double read = coefficientBox(*dialog, k)->value();
        const QString values = QStringLiteral("x^%1: %2, expected %3 within %4")
                                   .arg(degree - k)
                                   .arg(read, 0, 'g', 17)
                                   .arg(expected, 0, 'g', 17);
        QVERIFY2(
            std::fabs(read - expected) <= tolerance, qPrintable(values.arg(tolerance, 0, 'g', 3)));
    }
}

void DialogWindowTest::germanLocaleReadsPoints()
{
    // A system locale with a decimal comma: the boxes still show and read points, and a comma
    // is not read as a group separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DialogWindow *dialog = openDialog(*window);
    QLocale::setDefault(QLocale::c());
    QVERIFY(dialog);
    QCOMPARE(coefficientBox(*dialog, 0)->text(), QStringLiteral("1.00000000"));
    typeAndCommit(coefficientBox(*dialog, 1), QStringLiteral("0,5"));
    QVERIFY(!createButton(*dialog)->isEnabled());
    typeAndCommit(coefficientBox(*dialog, 1), QStringLiteral("0.5"));
    typeAndCommit(coefficientBox(*dialog, 2), QStringLiteral("-1e3"));
    QCOMPARE(coefficientBox(*dialog, 1)->text(), QStringLiteral("0.50000000"));
    submit(*dialog);
    QCOMPARE(mainCoefficients(*window), QStringLiteral("1, 0.5, -1000"));
}

void DialogWindowTest::leadingBox_data()
{
    // Typed into box 0 (nothing when empty), then the keys that commit or step it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<double>("expected");

    // Tab commits by moving on; Enter would also create the polynomial.
    const QVector<int> enter {Qt::Key_Tab};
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
        << QStringLiteral("0.5") << QVector<int> {Qt::Key_Tab, Qt::Key_Up} << 1.5;
    QTest::newRow("0.5 then arrow down")
        << QStringLiteral("0.5") << QVector<int> {Qt::Key_Tab, Qt::Key_Down} << -0.5;
    QTest::newRow("1e-3 typed") << QStringLiteral("1e-3") << enter << 0.01;
    QTest::newRow("-2e3 typed") << QStringLiteral("-2e3") << enter << -2000.0;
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
    typeAndCommit(box, QStringLiteral("5"));
    typeAndCommit(box, typed);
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
        QStringLiteral("1&nbsp;x<sup>2</sup>&nbsp;&nbsp; +&nbsp;&nbsp;&nbsp;0&nbsp;x&nbsp;&nbsp; "
                       "+&nbsp;&nbsp;&nbsp;(-4)&nbsp;&nbsp; =&nbsp;&nbsp;&nbsp;0"));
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
        QStringLiteral("0.5&nbsp;x<sup>3</sup>&nbsp;&nbsp; +&nbsp;&nbsp;&nbsp;0&nbsp;x<sup>2</sup>"
                       "&nbsp;&nbsp; +&nbsp;&nbsp;&nbsp;0.5&nbsp;x&nbsp;&nbsp; "
                       "+&nbsp;&nbsp;&nbsp;(-5)&nbsp;&nbsp; =&nbsp;&nbsp;&nbsp;0"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("solutionsLabel"))->text(),
        QStringLiteral("2<br>(-1 + (2)I)<br>(-1 + (-2)I)<br>"));
    QCOMPARE(openPlotCount(*window), 1);
    // The plot was built from the new roots and solver: it spans the real parts −1 and 2, and
    // reaches down past −5, the value at 0, where x² − 1 never goes.
    const polyroots::plot::PlotGeometry &plotted = window->findChild<MyPlot *>()->plotGeometry();
    const QString spans = QStringLiteral("x %1 … %2, y from %3")
                              .arg(plotted.xMin)
                              .arg(plotted.xMax)
                              .arg(plotted.yMin);
    QVERIFY2(plotted.xMin < -1 && plotted.xMax > 2 && plotted.yMin < -5, qPrintable(spans));
}

QTEST_MAIN(DialogWindowTest)
#include "dialogwindow_test.moc"
