// The groups of benchmarks that the benchmark program registers.
#pragma once

// evaluate, evaluatePair and evaluateReal at degrees 2 … 22, ours against the literal forms.
void registerEvaluateBenchmarks();
// solve over the seeded sets, ours against the literal evaluations, GSL and Eigen.
void registerSolveBenchmarks();
// Certification and completion beside the search on its degree-22 set, and the share of true
// roots that ours (confirmed), the search alone, GSL and Eigen list.
void registerCompletionBenchmarks();
// Building the plot window, ours against the literal evaluation, and the main window's peak
// memory. They need a QApplication.
void registerWindowBenchmarks();
// The graph window's redraw after a pan or a zoom at degree 22, against one frame at 60 Hz. They
// need a QApplication.
void registerGraphBenchmarks();
