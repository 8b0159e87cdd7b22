// The ratio table at the end of a benchmark run.
#include "bench/ratioreporter.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

std::string readable(double seconds)
{
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.3g s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.3g us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.3g ns", seconds * 1e9);
    return text;
}

// Where a variant stands in its row: the literal form first, then the other libraries.
int rank(const std::string &variant)
{
    static const char *const order[] = {"ours", "literal", "gsl", "eigen"};
    for (int i = 0; i < 4; ++i)
        if (variant == order[i])
            return i;
    return 4;
}

// A run that measured nothing: Google Benchmark 1.8 replaced error_occurred (gone in 1.9) with
// skipped, which also covers a run skipped on purpose. The overloads pick whichever the
// installed version has.
template<typename R>
auto measuredNothing(const R &run, int) -> decltype(run.skipped, bool())
{
    return run.skipped != 0;
}

template<typename R>
bool measuredNothing(const R &run, long)
{
    return run.error_occurred;
}

} // namespace

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
{ }

void RatioReporter::ReportRuns(const std::vector<Run> &reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run &run : reports) {
        if (run.run_type != Run::RT_Iteration || measuredNothing(run, 0) || run.iterations == 0)
            continue;
        // The library appends its settings ("iterations:1", "manual_time") to the name.
        std::string name = run.benchmark_name();
        bool manualTime = false;
        for (std::size_t slash; (slash = name.rfind('/')) != std::string::npos;) {
            const std::string last = name.substr(slash + 1);
            if (last == "manual_time")
                manualTime = true;
            else if (last.find(':') == std::string::npos)
                break;
            name.erase(slash);
        }
        const std::size_t slash = name.rfind('/');
        const std::string item = slash == std::string::npos ? name : name.substr(0, slash);
        const std::string variant = slash == std::string::npos ? "" : name.substr(slash + 1);
        // Processor time: the programs are single-threaded, and it leaves out the time the process
        // waits for a processor that others use. A benchmark that times itself reports its own.
        const double accumulated
            = manualTime ? run.real_accumulated_time : run.cpu_accumulated_time;
        const double seconds = accumulated / static_cast<double>(run.iterations);
        std::map<std::string, double> counters;
        for (const auto &counter : run.counters)
            counters[counter.first] = counter.second.value;
        // Of several repetitions the fastest: the one least disturbed by the rest of the machine.
        const auto known = std::find_if(timings.begin(), timings.end(),
            [&](const Timing &t) { return t.item == item && t.variant == variant; });
        if (known == timings.end())
            timings.push_back({item, variant, run.family_index, seconds, counters});
        else if (seconds < known->seconds)
            known->seconds = seconds;
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::stable_sort(timings.begin(), timings.end(), [](const Timing &a, const Timing &b) {
        return a.order != b.order ? a.order < b.order : rank(a.variant) < rank(b.variant);
    });
    std::vector<std::string> items;
    for (const Timing &t : timings)
        if (std::find(items.begin(), items.end(), t.item) == items.end())
            items.push_back(t.item);

    std::FILE *out = stdout;
    std::fprintf(out, "\nTime of each variant divided by ours (greater than 1: ours is faster)\n");
    std::fprintf(out, "%-28s %10s  %s\n", "item", "ours", "others");
    const auto found = [](const Timing &t) {
        const auto counter = t.counters.find("found");
        return counter == t.counters.end()
            ? std::string()
            : " (found " + std::to_string(static_cast<int>(counter->second * 100 + 0.5)) + "%)";
    };
    std::vector<const Timing *> unpaired;
    for (const std::string &item : items) {
        const auto ours = std::find_if(timings.begin(), timings.end(),
            [&](const Timing &t) { return t.item == item && t.variant == "ours"; });
        if (ours == timings.end()) {
            for (const Timing &t : timings)
                if (t.item == item)
                    unpaired.push_back(&t);
            continue;
        }
        std::fprintf(out, "%-28s %10s%s", item.c_str(), readable(ours->seconds).c_str(),
            found(*ours).c_str());
        for (const Timing &t : timings)
            if (t.item == item && t.variant != "ours")
                std::fprintf(out, "  %s %.3g%s", t.variant.c_str(), t.seconds / ours->seconds,
                    found(t).c_str());
        std::fprintf(out, "\n");
    }
    for (const Timing *t : unpaired) {
        std::fprintf(
            out, "%s/%s %s", t->item.c_str(), t->variant.c_str(), readable(t->seconds).c_str());
        for (const auto &counter : t->counters)
            std::fprintf(out, "  %s %.0f", counter.first.c_str(), counter.second);
        std::fprintf(out, "\n");
    }
}
