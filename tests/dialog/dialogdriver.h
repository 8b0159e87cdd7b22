// Drives definition dialogs through their real widgets, as a user at the keyboard and mouse does.
#pragma once

#include "app/mainwindow.h"
#include "dialog/dialogwindow.h"
#include "plot/myplot.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLayout>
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

// Clicks "Define New Polynomial" and returns the dialog it opened, or nullptr.
inline DialogWindow *openDialog(MainWindow &window)
{
    const QList<DialogWindow *> before = openDialogs();
    QTest::mouseClick(
        window.findChild<QPushButton *>(QStringLiteral("newPolyButton")), Qt::LeftButton);
    for (DialogWindow *dialog : openDialogs()) {
        if (!before.contains(dialog))
            return dialog;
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

// The values of the coefficient boxes in layout order.
inline QString boxValues(const DialogWindow &dialog)
{
    std::vector<double> values;
    for (QWidget *widget : layoutWidgets(dialog)) {
        if (auto *box = qobject_cast<QDoubleSpinBox *>(widget))
            values.push_back(box->value());
    }
    return listText(values);
}

// Replaces the box's text by typing, without committing it.
inline void typeInto(QAbstractSpinBox *box, const QString &text)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

inline void typeAndEnter(QAbstractSpinBox *box, const QString &text)
{
    typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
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
