// The entry point: the application object, the main window and the event loop.
#include "app/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    // The window, then the application, are destroyed after the loop's result is taken.
    return application.exec();
}
