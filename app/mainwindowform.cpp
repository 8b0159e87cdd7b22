// The main window's form: pointers to its widgets, and the code that builds them and sets texts.
#include "app/mainwindowform.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QSizePolicy>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Every size policy of the form keeps the widget's own height-for-width flag.
void applySizePolicy(QWidget *widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

} // namespace

void MainWindowForm::setupForm(QMainWindow *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(800, 610);
    applySizePolicy(window, QSizePolicy::Expanding, QSizePolicy::Expanding);

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    applySizePolicy(centralWidget, QSizePolicy::Expanding, QSizePolicy::Expanding);

    verticalLayoutWidget = new QWidget(centralWidget);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    verticalLayoutWidget->setGeometry(QRect(-1, -1, 801, 541));

    verticalLayout = new QVBoxLayout(verticalLayoutWidget);
    verticalLayout->setSpacing(6);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSizeConstraint(QLayout::SetNoConstraint);

    label1 = new QLabel(verticalLayoutWidget);
    label1->setObjectName(QStringLiteral("label1"));
    label1->setMargin(5);
    label1->setIndent(5);
    verticalLayout->addWidget(label1);

    polynomialLabel = new QLabel(verticalLayoutWidget);
    polynomialLabel->setObjectName(QStringLiteral("polynomialLabel"));
    applySizePolicy(polynomialLabel, QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    polynomialLabel->setTextFormat(Qt::RichText);
    polynomialLabel->setAlignment(Qt::AlignCenter);
    polynomialLabel->setWordWrap(true);
    polynomialLabel->setMargin(5);
    polynomialLabel->setIndent(5);
    polynomialLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verticalLayout->addWidget(polynomialLabel);

    label2 = new QLabel(verticalLayoutWidget);
    label2->setObjectName(QStringLiteral("label2"));
    label2->setMargin(5);
    label2->setIndent(5);
    verticalLayout->addWidget(label2);

    // A list of up to 22 roots, marks and the completion's heading can be taller than the window:
    // it scrolls instead of being cut off.
    solutionsScrollArea = new QScrollArea(verticalLayoutWidget);
    solutionsScrollArea->setObjectName(QStringLiteral("solutionsScrollArea"));
    applySizePolicy(solutionsScrollArea, QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    solutionsScrollArea->setFrameShape(QFrame::NoFrame);
    solutionsScrollArea->setWidgetResizable(true);
    solutionsScrollArea->viewport()->setAutoFillBackground(false);

    solutionsLabel = new QLabel(solutionsScrollArea);
    solutionsLabel->setObjectName(QStringLiteral("solutionsLabel"));
    applySizePolicy(solutionsLabel, QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    solutionsLabel->setAlignment(Qt::AlignCenter);
    solutionsLabel->setAutoFillBackground(false);
    solutionsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    solutionsScrollArea->setWidget(solutionsLabel);
    // The list takes the height the other rows leave; the equation keeps the height its text
    // needs.
    verticalLayout->addWidget(solutionsScrollArea, 1);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(6);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // -1 leaves top and bottom at the toolkit's default.
    horizontalLayout->setContentsMargins(5, -1, 5, -1);

    reverseBox = new QCheckBox(verticalLayoutWidget);
    reverseBox->setObjectName(QStringLiteral("reverseBox"));
    horizontalLayout->addWidget(reverseBox);

    newPolyButton = new QPushButton(verticalLayoutWidget);
    newPolyButton->setObjectName(QStringLiteral("newPolyButton"));
    horizontalLayout->addWidget(newPolyButton);

    polishBox = new QCheckBox(verticalLayoutWidget);
    polishBox->setObjectName(QStringLiteral("polishBox"));
    polishBox->setChecked(true);
    horizontalLayout->addWidget(polishBox);

    verticalLayout->addLayout(horizontalLayout);

    window->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(QRect(0, 0, 800, 30));
    window->setMenuBar(menuBar);

    mainToolBar = new QToolBar(window);
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);
    // It holds no action: shown, it would be an empty strip under the menu bar, and its entry
    // in the menu bar's context menu could bring that back.
    mainToolBar->hide();
    mainToolBar->toggleViewAction()->setVisible(false);

    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);

    retranslateForm(window);

    QMetaObject::connectSlotsByName(window);
}

void MainWindowForm::retranslateForm(QMainWindow *window)
{
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "Roots Of Polynomial"));
    label1->setText(QCoreApplication::translate("MainWindow", "Polynomial:"));
    polynomialLabel->setText(QCoreApplication::translate("MainWindow", "Program Starting"));
    label2->setText(QCoreApplication::translate("MainWindow", "Real and Complex Roots:"));
    solutionsLabel->setText(QCoreApplication::translate("MainWindow", "Solutions To Appear Here"));
    reverseBox->setText(QCoreApplication::translate("MainWindow", "Reverse Deflation"));
    newPolyButton->setText(QCoreApplication::translate("MainWindow", "Define New Polynomial"));
    polishBox->setText(QCoreApplication::translate("MainWindow", "Polish Roots"));
    // For screen readers: the labels' texts change with every polynomial, so their names say what
    // they hold; the controls' names are their texts without the capitals of a title.
    polynomialLabel->setAccessibleName(QCoreApplication::translate("MainWindow", "Polynomial"));
    solutionsScrollArea->setAccessibleName(
        QCoreApplication::translate("MainWindow", "Real and complex roots"));
    solutionsLabel->setAccessibleName(QCoreApplication::translate("MainWindow", "Root list"));
    reverseBox->setAccessibleName(QCoreApplication::translate("MainWindow", "Reverse deflation"));
    newPolyButton->setAccessibleName(
        QCoreApplication::translate("MainWindow", "Define a new polynomial"));
    polishBox->setAccessibleName(QCoreApplication::translate("MainWindow", "Polish roots"));
    menuBar->setAccessibleName(QCoreApplication::translate("MainWindow", "Menu bar"));
    mainToolBar->setAccessibleName(QCoreApplication::translate("MainWindow", "Tool bar"));
    statusBar->setAccessibleName(QCoreApplication::translate("MainWindow", "Status bar"));
}
