// The main window's form: pointers to its widgets, and the code that builds them and sets texts.
#pragma once

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QVBoxLayout;
class QWidget;

// Owns none of the widgets: they belong to the window through parent-child ownership.
struct MainWindowForm
{
    QWidget *centralWidget = nullptr;
    QWidget *verticalLayoutWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label1 = nullptr;
    QLabel *polynomialLabel = nullptr;
    QLabel *label2 = nullptr;
    QScrollArea *solutionsScrollArea = nullptr; // holds solutionsLabel, so that no root is cut off
    QLabel *solutionsLabel = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QCheckBox *reverseBox = nullptr;
    QPushButton *newPolyButton = nullptr;
    QCheckBox *polishBox = nullptr;
    QMenuBar *menuBar = nullptr;
    QToolBar *mainToolBar = nullptr;
    QStatusBar *statusBar = nullptr;

    // Builds the widget tree, sets the texts and connects the window's on_ slots by object
    // name, last, so that no slot runs while the form is being built.
    void setupForm(QMainWindow *window);
    // Window title and widget texts, through the translation lookup of context "MainWindow".
    void retranslateForm(QMainWindow *window);
};
