// The benchmark program: every group in one run, then the table of ratios to ours.
#include "bench/benchmarks.h"
#include "bench/ratioreporter.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerEvaluateBenchmarks();
    registerSolveBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
