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
// root is finite. Up to degree 12 the plot's arithmetic then runs on the result of each
// reverse-off solve, as the plot window would read it from the main window; its dots must
// number at most 11 wherever their indices are exact enough to count.
void runFuzzCase(const std::uint8_t *data, std::size_t size);

} // namespace polyroots::fuzz
