// The groups of benchmarks that the benchmark program registers.
#pragma once

// evaluate, evaluatePair and evaluateReal at degrees 2 … 22, ours against the literal forms.
void registerEvaluateBenchmarks();
// solve over the seeded sets, ours against the literal evaluations, GSL and Eigen.
void registerSolveBenchmarks();
// Building the plot window, ours against the literal evaluation, and the main window's peak
// memory. They need a QApplication.
void registerWindowBenchmarks();
