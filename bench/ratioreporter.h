// A console reporter that ends the run with each benchmark's time as a ratio to ours.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Benchmarks are named "<item>/<variant>"; the variant "ours" is the reference of its item. After
// the usual console output, Finalize() prints one row per item, in the order of registration:
// ours' processor time per iteration, then for every other variant its time divided by ours (so
// 7.5 means ours is 7.5 times faster), with the counter "found" where a benchmark sets it. With
// repetitions, each time is the fastest repetition's. Items without a variant "ours" are listed
// after the table with their counters.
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
        std::int64_t order; // of registration
        double seconds; // per iteration
        std::map<std::string, double> counters;
    };
    std::vector<Timing> timings;
};
