// The graph window's redraw at degree 22: a pan or a wheel zoom and the whole picture painted again
// (grid, ticks and labels, the curve a point a column, the root marks), in a shown window of its
// default size. One frame at 60 Hz is 16.7 ms.
#include "bench/benchmarks.h"

#include "app/mainwindow.h"
#include "graph/graphwidget.h"
#include "graph/graphwindow.h"
#include "tests/support/expansion.h"
#include "tests/support/windowpolynomial.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using polyroots::testing::definePolynomial;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<double> wideCase()
{
    std::vector<double> c(23, 0.0);
    c[0] = 0.01;
    c[2] = -1e10;
    return c;
}

// 22 real roots from −10.5 to 10.5: the curve crosses the axis 22 times.
std::vector<double> twentyTwoRealRoots()
{
    std::vector<double> roots;
    for (int k = 0; k < 22; ++k)
        roots.push_back(-10.5 + k);
    std::vector<double> c;
    for (const polyroots::Complex z : polyroots::testing::expandRealRoots(roots))
        c.push_back(z.re);
    return c;
}

std::vector<double> unity()
{
    std::vector<double> c(23, 0.0);
    c[0] = 1;
    c[22] = -1;
    return c;
}

void send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Each iteration: one step of a drag (pan) or one wheel notch (zoom), then a synchronous repaint.
void registerRedraw(const std::string &label, const std::vector<double> &coefficients, bool zoom)
{
    benchmark::RegisterBenchmark(("graph-redraw/" + label + (zoom ? "/zoom" : "/pan")).c_str(),
        [coefficients, zoom](benchmark::State &state) {
            MainWindow window;
            definePolynomial(window, coefficients);
            window.findChild<QAction *>(QStringLiteral("graphAction"))->trigger();
            auto *graph = window.findChild<GraphWindow *>();
            GraphWidget *widget = graph->graphWidget();
            QApplication::processEvents();
            const QPoint centre = widget->area().center();
            if (!zoom)
                send(widget, QEvent::MouseButtonPress, centre, Qt::LeftButton);
            int step = 0;
            double worst = 0.0;
            for (auto _ : state) {
                const auto start = Clock::now();
                if (zoom) {
                    // In and out in turn, so that the view stays about the fitted one.
                    const int delta = (step++ / 4) % 2 == 0 ? 120 : -120;
                    QWheelEvent wheel(centre + QPoint(37, -21), widget->mapToGlobal(centre),
                        QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                        false);
                    QCoreApplication::sendEvent(widget, &wheel);
                } else {
                    const int dx = (step++ / 20) % 2 == 0 ? 6 : -6;
                    send(widget, QEvent::MouseMove, centre + QPoint(dx * (step % 20), 0),
                        Qt::LeftButton);
                }
                widget->repaint();
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                worst = std::max(worst, seconds);
                state.SetIterationTime(seconds);
            }
            state.counters["worst_ms"] = worst * 1e3;
            state.counters["width"] = widget->width();
            state.counters["height"] = widget->height();
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerGraphBenchmarks()
{
    for (const bool zoom : {false, true}) {
        registerRedraw("0.01x22-1e10x20", wideCase(), zoom);
        registerRedraw("22-real-roots", twentyTwoRealRoots(), zoom);
        registerRedraw("x22-1", unity(), zoom);
    }
}
