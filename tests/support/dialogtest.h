// The fixture of the definition dialog's tests: a fresh, shown main window for every test
// function, and no dialog left open after it.
#pragma once

#include "app/mainwindow.h"

#include <QObject>

#include <memory>

class DialogTest : public QObject
{
    Q_OBJECT

private slots:
    // The keystrokes of the tests use a decimal point, whatever the machine's locale.
    void initTestCase();
    void init();
    void cleanup();

protected:
    std::unique_ptr<MainWindow> window;
};
