// The entry point: the application object, the command line, the main window and the event loop.
#include "app/applicationidentity.h"
#include "app/fileactions.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace {

void defineOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("main",
        "Finds the real and complex roots of a polynomial and shows them. Without an argument it "
        "starts with x^2 - 1. A polynomial that starts with '-' follows \"--\"."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("polynomial"),
        QCoreApplication::translate("main",
            "A polynomial file to open, or a polynomial as the definition dialog's text line "
            "reads it, such as \"x^3 - 2x^2 - 5x + 6\"."),
        QStringLiteral("[FILE | POLYNOMIAL]"));
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version need no display: they are answered before the toolkit connects to
    // one, which aborts the program where there is none. The toolkit's own options (-platform,
    // -style) are not known yet here and are left to the second reading.
    {
        QCoreApplication console(argc, argv);
        polyroots::describeApplication();
        QCommandLineParser parser;
        defineOptions(parser);
        parser.parse(QCoreApplication::arguments());
        if (parser.isSet(QStringLiteral("help")))
            parser.showHelp(); // ends the program
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion(); // ends the program
    }

    QApplication application(argc, argv);
    polyroots::setApplicationIdentity();

    // An unknown option ends the program here, with its text on the console; a file or
    // polynomial that cannot be read is told in the window instead.
    QCommandLineParser parser;
    defineOptions(parser);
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
