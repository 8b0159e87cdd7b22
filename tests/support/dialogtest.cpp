// The fixture of the definition dialog's tests.
#include "tests/support/dialogtest.h"

#include "tests/support/dialogdriver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

// Sets the C locale once, then builds a window per test function and closes leftover dialogs
// before destroying it.
void DialogTest::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void DialogTest::init()
{
    window = std::make_unique<MainWindow>();
    window->show();
}

void DialogTest::cleanup()
{
    for (DialogWindow *dialog : dialogdriver::openDialogs())
        dialog->close();
    // Objects queued with deleteLater() are destroyed here, while the window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.reset();
}
