// libFuzzer entry: every input is one fuzz case. At exit the process says how many plots it
// skipped over the sweep budget.
#include "fuzzcase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Only a process that ran inputs: with -jobs the parent only starts the others.
void reportPlots()
{
    const polyroots::fuzz::PlotCounts &plots = polyroots::fuzz::plotsSoFar();
    if (plots.computed + plots.skipped == 0)
        return;
    std::fprintf(stderr, "plots: %ld computed, %ld skipped over the sweep budget\n", plots.computed,
        plots.skipped);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::atexit(reportPlots);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    polyroots::fuzz::runFuzzCase(data, size);
    return 0;
}
