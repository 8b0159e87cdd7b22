// A console reporter that ends the run with each benchmark's time as a ratio to ours.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

// Benchmarks are named "<item>/<variant>"; the variant "ours" is the reference of its item. After
// the usual console output, Finalize() prints one row per item: ours' processor time per
// iteration, then
// for every other variant its time divided by ours (so 7.5 means ours is 7.5 times faster). With
// repetitions, each time is the fastest repetition's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal.
    RatioReporter();
    void ReportRuns(const std::vector<Run> &reports) override;
    void Finalize() override;

private:
    struct Timing
    {
        std::string item;
        std::string variant;
        double seconds; // per iteration
    };
    std::vector<Timing> timings;
};
