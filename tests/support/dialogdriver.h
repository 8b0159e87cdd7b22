// Drives definition dialogs through their real widgets, as a user at the keyboard and mouse does.
#pragma once

#include "app/mainwindow.h"
#include "dialog/dialogwindow.h"
#include "plot/myplot.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include <vector>

namespace dialogdriver {

inline QList<DialogWindow *> openDialogs()
{
    QList<DialogWindow *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<DialogWindow *>(widget); dialog && dialog->isVisible())
            dialogs << dialog;
    }
    return dialogs;
}

// Clicks "Define New Polynomial" and returns the dialog it opened, or nullptr. The dialog is made
// the active window, so that focus moves, and with it commits, as they do for a user.
inline DialogWindow *openDialog(MainWindow &window)
{
    const QList<DialogWindow *> before = openDialogs();
    QTest::mouseClick(
        window.findChild<QPushButton *>(QStringLiteral("newPolyButton")), Qt::LeftButton);
    for (DialogWindow *dialog : openDialogs()) {
        if (!before.contains(dialog)) {
            QApplication::setActiveWindow(dialog);
            return QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
        }
    }
    return nullptr;
}

// The dialog's widgets in layout order, top to bottom.
inline QList<QWidget *> layoutWidgets(const DialogWindow &dialog)
{
    // The dialog's field `layout` hides the accessor of its base.
    const QLayout *layout = static_cast<const QWidget &>(dialog).layout();
    QList<QWidget *> widgets;
    for (int i = 0; i < layout->count(); ++i)
        widgets << layout->itemAt(i)->widget();
    return widgets;
}

inline QSpinBox *degreeBox(const DialogWindow &dialog)
{
    return dialog.findChild<QSpinBox *>(QStringLiteral("degreeBox"));
}

inline QPushButton *createButton(const DialogWindow &dialog)
{
    return dialog.findChild<QPushButton *>(QStringLiteral("createButton"));
}

inline QDoubleSpinBox *coefficientBox(const DialogWindow &dialog, int index)
{
    return dialog.findChild<QDoubleSpinBox *>(QStringLiteral("coefficientBox%1").arg(index));
}

inline QLineEdit *polynomialLine(const DialogWindow &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("polynomialLine"));
}

inline QLabel *lineMessage(const DialogWindow &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("lineMessage"));
}

// Numbers as "1, 0, -0.5", each in the shortest form that reads back as the same double, so a
// QCOMPARE of two such texts is exact and prints both lists when it fails.
inline QString listText(const std::vector<double> &values)
{
    QStringList parts;
    for (const double value : values)
        parts << QString::number(value, 'g', QLocale::FloatingPointShortest);
    return parts.join(QStringLiteral(", "));
}

inline QString numberText(double value)
{
    return listText({value});
}

// The values of the coefficient boxes, box 0 first.
inline QString boxValues(const DialogWindow &dialog)
{
    std::vector<double> values;
    for (int i = 0; coefficientBox(dialog, i); ++i)
        values.push_back(coefficientBox(dialog, i)->value());
    return listText(values);
}

// Gives the widget the focus and replaces its text by typing, without committing it.
inline void typeInto(QWidget *widget, const QString &text)
{
    // Boxes built by a change of degree are shown from the event loop; until then they cannot
    // take the focus.
    QCoreApplication::processEvents();
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Backspace);
    QTest::keyClicks(widget, text);
}

// Commits by moving on with Tab; Enter would create the polynomial.
inline void typeAndCommit(QWidget *widget, const QString &text)
{
    typeInto(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
}

inline void submit(const DialogWindow &dialog)
{
    QTest::mouseClick(createButton(dialog), Qt::LeftButton);
}

// The real parts of the main window's coefficients; every imaginary part must be 0.
inline QString mainCoefficients(const MainWindow &window)
{
    std::vector<double> values;
    for (int i = 0; i < window.coefficientCount; ++i) {
        values.push_back(window.coefficients[i].re);
        if (window.coefficients[i].im != 0.0)
            return QStringLiteral("imaginary part at %1").arg(i);
    }
    return listText(values);
}

inline int openPlotCount(const MainWindow &window)
{
    int count = 0;
    for (const MyPlot *plot : window.findChildren<MyPlot *>())
        count += plot->isVisible() ? 1 : 0;
    return count;
}

} // namespace dialogdriver
