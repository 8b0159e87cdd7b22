// One fuzz case: arbitrary bytes turned into a polynomial, solved under every option, checked.
#pragma once

#include <cstddef>
#include <cstdint>

namespace polyroots::fuzz {

// Byte layout (missing bytes read as 0, surplus bytes are ignored):
//   byte 0            degree = byte % 23, so 0 … 22
//   then, for each of the degree + 1 coefficients, highest power first, one tag byte whose low
//   four bits choose the kind and whose bit 4 the sign where a kind has one:
//     0 NaN            1 +infinity       2 −infinity       3 +0            4 −0
//     5 subnormal, mantissa from the next 8 bytes         6 ±1e300        7 ±1e-300
//     8 any double, its bit pattern from the next 8 bytes
//     9 … 11 a small integer, the next byte as a signed byte
//     12 … 15 a value the dialog accepts: k / 1e8 with |k| ≤ 1e18 taken from the next 8 bytes
//
// Solves the polynomial with PolynomialSolver::solve under all four combinations of polish and
// reverse and aborts, after printing what broke, unless: the root count lies in 0 … degree; the
// root array is not written past it; the chain is gone after the solve; a solve without reverse
// deflation leaves the solver's polynomial as it was built; and, with finite coefficients, every
// root is finite. Each solve's roots then go through completeRoots(), whose report must list the
// search's roots unchanged and first, add up to the degree with finite coefficients (and add and
// confirm nothing without), give every confirmed root a disc of at most confirmationRatio of its
// modulus, list the mirror image of every confirmed added non-real root within some listed disc,
// and, for the default options, give no confirmed disc that ball arithmetic shows cannot hold a
// root. The plot's arithmetic then runs on the result of each reverse-off solve through
// plot::plotFigures(), as the plot window reads it from the main window (over plot::rangeRoots()),
// unless its sweep could take more than sweepBudget points; its dots must number at most 11
// wherever their indices are exact enough to count.
void runFuzzCase(const std::uint8_t *data, std::size_t size);

// The sweep reaches 25 × 2^degree points, 10^8 at degree 22, some 70 ns each in the sanitized
// fuzz build: a plot whose rangeSweepPointBound() exceeds this budget would break the fuzzer's
// 1-second unit limit, so it is skipped, and counted. (The bound is up to twice the points swept.)
inline constexpr double sweepBudget = 1 << 21;

// The plots run and skipped by runFuzzCase() in this process so far.
struct PlotCounts
{
    long computed = 0;
    long skipped = 0;
};
const PlotCounts &plotsSoFar();

} // namespace polyroots::fuzz
