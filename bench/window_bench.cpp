// Window benchmarks: building a plot window, ours against the literal evaluation, and the peak
// memory of a main window with a degree-22 polynomial and its plot.
#include "bench/benchmarks.h"

#include "app/mainwindow.h"
#include "plot/myplot.h"
#include "plot/plotgeometry.h"
#include "tests/support/bits.h"
#include "tests/support/literalplot.h"
#include "tests/support/windowpolynomial.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

using polyroots::Complex;
using polyroots::PolynomialSolver;
using polyroots::testing::definePolynomial;
using polyroots::testing::sameBits;
using namespace polyroots::plot;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// (x² − 10²)(x² − 20²)…(x² − 50²): roots ±10 … ±50, a sweep of 10,000 points.
std::vector<double> degreeTen()
{
    std::vector<double> c {1};
    for (int k = 1; k <= 5; ++k) {
        const double r2 = 100.0 * k * k;
        std::vector<double> next(c.size() + 2, 0.0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i] += c[i];
            next[i + 2] -= c[i] * r2;
        }
        c = next;
    }
    return c;
}

// 0.01x²² − 10¹⁰x²⁰: roots ±10⁶ and twenty times 0, all found; a sweep of 104,857,600 points.
std::vector<double> worstCase()
{
    std::vector<double> c(23, 0.0);
    c[0] = 0.01;
    c[2] = -1e10;
    return c;
}

struct Figures
{
    PlotGeometry geometry;
    std::vector<PlotPoint> samples;
};

// The plot window's arithmetic as ours computes it.
Figures oursFigures(const MainWindow &window)
{
    const PlotFigures f = plotFigures(*window.solver, window.coefficientCount, window.report);
    return {f.geometry, std::vector<PlotPoint>(f.samples.begin(), f.samples.end())};
}

// The same figures with every evaluation made literally, one point after another.
Figures literalFigures(const MainWindow &window)
{
    const polyroots::literal::PlotFigures literal = polyroots::literal::plotFigures(
        window.solver->polynomial, window.coefficientCount, rangeRoots(window.report));
    return {literal.geometry, literal.samples};
}

bool sameFigures(const Figures &a, const Figures &b)
{
    const PlotGeometry &g = a.geometry;
    const PlotGeometry &h = b.geometry;
    bool same = sameBits(g.xMin, h.xMin) && sameBits(g.xMax, h.xMax) && sameBits(g.yMin, h.yMin)
        && sameBits(g.yMax, h.yMax) && sameBits(g.xRange, h.xRange) && sameBits(g.yRange, h.yRange)
        && sameBits(g.tickInterval, h.tickInterval) && g.axisSide == h.axisSide;
    for (std::size_t i = 0; same && i < a.samples.size(); ++i)
        same = sameBits(a.samples[i].x, b.samples[i].x) && sameBits(a.samples[i].y, b.samples[i].y);
    return same;
}

// Ours: the time to build the plot window. Literal: the same window with our evaluations
// replaced by the literal ones, that is the window's time, less the time of our figures, plus the
// time of the literal figures; all three measured in the same iteration.
void registerPlot(const std::string &label, const std::vector<double> &coefficients)
{
    // The literal worst case takes half a minute: once is enough.
    const bool slow = coefficients.size() > 20;
    benchmark::RegisterBenchmark(("plot/" + label + "/ours").c_str(),
        [coefficients](benchmark::State &state) {
            MainWindow window;
            definePolynomial(window, coefficients);
            for (auto _ : state) {
                const auto start = Clock::now();
                const auto plot = std::make_unique<MyPlot>(&window);
                state.SetIterationTime(secondsSince(start));
            }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::internal::Benchmark *literal = benchmark::RegisterBenchmark(
        ("plot/" + label + "/literal").c_str(), [coefficients](benchmark::State &state) {
            MainWindow window;
            definePolynomial(window, coefficients);
            for (auto _ : state) {
                auto start = Clock::now();
                const auto plot = std::make_unique<MyPlot>(&window);
                const double windowTime = secondsSince(start);
                start = Clock::now();
                const Figures ours = oursFigures(window);
                const double oursTime = secondsSince(start);
                start = Clock::now();
                const Figures literal = literalFigures(window);
                const double literalTime = secondsSince(start);
                if (!sameFigures(ours, literal))
                    state.SkipWithError("the literal figures differ from ours");
                state.SetIterationTime(windowTime - oursTime + literalTime);
            }
        });
    literal->UseManualTime()->Unit(benchmark::kMillisecond);
    if (slow)
        literal->Iterations(1)->Repetitions(1);
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// Writing 5 to clear_refs sets the peak resident size back to the present one.
bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

// One main window with the worst-case polynomial, solved, and its plot window, both shown; after
// one such window built and shown before, so that the toolkit's fonts and plugins are loaded.
void mainWindowMemory(benchmark::State &state)
{
    // `atPeak` runs while both windows still exist.
    const auto build = [](const auto &atPeak) {
        MainWindow window;
        window.show();
        definePolynomial(window, worstCase());
        const auto plot = std::make_unique<MyPlot>(&window);
        plot->show();
        QApplication::processEvents();
        atPeak();
    };
    build([] { /* the first build warms up: nothing is measured */ });
    for (auto _ : state) {
        const long before = statusKiB("VmRSS");
        const std::size_t heapBefore = mallinfo2().uordblks;
        const bool reset = resetPeak();
        std::size_t heapPeak = 0;
        build([&heapPeak] { heapPeak = mallinfo2().uordblks; });
        if (!reset)
            state.SkipWithError("the peak resident size cannot be reset here");
        state.counters["peak_rss_KiB"] = static_cast<double>(statusKiB("VmHWM") - before);
        state.counters["heap_KiB"] = static_cast<double>(heapPeak - heapBefore) / 1024.0;
    }
}

} // namespace

void registerWindowBenchmarks()
{
    registerPlot("x2-1", {1, 0, -1});
    registerPlot("degree10", degreeTen());
    registerPlot("0.01x22-1e10x20", worstCase());
    benchmark::RegisterBenchmark("memory/mainwindow-22", mainWindowMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
