// The entry point: the application object, the command line, the main window and the event loop.
#include "app/applicationidentity.h"
#include "app/fileactions.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    polyroots::setApplicationIdentity();

    // --help, --version and an unknown option end the program here, with their text on the
    // console; a file or polynomial that cannot be read is told in the window instead.
    QCommandLineParser parser;
    parser.setApplicationDescription(QApplication::translate("main",
        "Finds the real and complex roots of a polynomial and shows them. Without an argument it "
        "starts with x^2 - 1. A polynomial that starts with '-' follows \"--\"."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("polynomial"),
        QApplication::translate("main",
            "A polynomial file to open, or a polynomial as the definition dialog's text line "
            "reads it, such as \"x^3 - 2x^2 - 5x + 6\"."),
        QStringLiteral("[FILE | POLYNOMIAL]"));
    parser.process(application);

    MainWindow window;
    window.show();
    const QStringList arguments = parser.positionalArguments();
    // More than one argument is most likely a polynomial without quotes around it.
    if (!arguments.isEmpty())
        window.fileActions()->openArgument(arguments.join(QLatin1Char(' ')));
    // The window, then the application, are destroyed after the loop's result is taken.
    return application.exec();
}
