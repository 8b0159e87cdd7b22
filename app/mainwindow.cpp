// The main window: the current polynomial, its roots, the two options and the About box.
#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/resulttext.h"
#include "dialog/dialogwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QIODevice>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTextStream>

using polyroots::Complex;
using polyroots::PolynomialSolver;

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    form = std::make_unique<MainWindowForm>();
    form->setupForm(this);

    QMenu *helpMenu = form->menuBar->addMenu(QStringLiteral("&Help"));
    auto *aboutAction = new QAction(QStringLiteral("&About"), this);
    helpMenu->addAction(aboutAction);

    // Text mode turns the notice's CR LF line ends into plain line feeds. A notice that cannot
    // be read leaves the text empty.
    QFile licenseFile(QStringLiteral(":/res/LicenseNotification.txt"));
    licenseFile.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream licenseStream(&licenseFile);
    licenseText = licenseStream.readAll();
    licenseFile.close();

    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    coefficientCount = 3;
    coefficients = std::make_unique<Complex[]>(coefficientCount);
    coefficients[0] = {1.0, 0.0};
    coefficients[1] = {0.0, 0.0};
    coefficients[2] = {-1.0, 0.0};

    roots = std::make_unique<Complex[]>(coefficientCount - 1);

    polish = true;
    reverse = false;

    form->polynomialLabel->setText(polynomialText());

    solver = std::make_unique<PolynomialSolver>(coefficientCount - 1, coefficients.get());
    solver->solve(polish, reverse, rootCount, roots.get());

    searchOutcomeLabel = new QLabel(form->statusBar);
    searchOutcomeLabel->setObjectName(QStringLiteral("searchOutcomeLabel"));
    form->statusBar->addWidget(searchOutcomeLabel);
    showRoots();
}

MainWindow::~MainWindow()
{
    coefficients.reset();
    solver.reset();
    roots.reset();
    form.reset();
    licenseText = QString();
}

void MainWindow::recompute()
{
    solver.reset();
    roots.reset();
    roots = std::make_unique<Complex[]>(coefficientCount - 1);
    solver = std::make_unique<PolynomialSolver>(coefficientCount - 1, coefficients.get());
    solver->solve(polish, reverse, rootCount, roots.get());
    form->polynomialLabel->setText(polynomialText());
    showRoots();
}

void MainWindow::uncheckReverseBox()
{
    // The box's stateChanged recomputes before setChecked returns.
    if (reverse)
        form->reverseBox->setChecked(false);
}

QString MainWindow::polynomialText() const
{
    return ::polynomialText(coefficientCount, coefficients.get());
}

QString MainWindow::solutionsText() const
{
    return ::reportText(report);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    form->verticalLayoutWidget->setGeometry(5, 45, width() - 14, height() - 125);
    QWidget::resizeEvent(event);
}

void MainWindow::on_polishBox_stateChanged(int arg1)
{
    polish = arg1 == Qt::Checked;
    recompute();
}

void MainWindow::on_reverseBox_stateChanged(int arg1)
{
    reverse = arg1 == Qt::Checked;
    recompute();
}

void MainWindow::on_newPolyButton_clicked()
{
    // A window of its own, without parent, that deletes itself when closed.
    auto *dialog = new DialogWindow(this);
    dialog->show();
}

void MainWindow::showAbout()
{
    QMessageBox::information(
        this, QStringLiteral("Info"), licenseText, QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWindow::showRoots()
{
    report = polyroots::completeRoots(
        coefficientCount - 1, coefficients.get(), rootCount, roots.get());
    form->solutionsLabel->setText(solutionsText());
    form->solutionsLabel->setToolTip(certificateText(report));
    searchOutcomeLabel->setText(outcomeText(report, coefficientCount - 1));
}
