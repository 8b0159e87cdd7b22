// The fixed, seeded polynomials that the benchmarks run on.
#pragma once

#include "engine/complex.h"

#include <vector>

// Real coefficients, highest power first, as the main window hands them to the solver.
struct BenchPolynomial
{
    const char *family;
    std::vector<polyroots::Complex> coefficients;
};

// Eight of each family: random coefficients, known real roots, conjugate pairs, multiple roots.
// The same polynomials on every run.
std::vector<BenchPolynomial> solveSet(int degree);

// The same families, eight each, but only polynomials of which solve (polishing, no reverse
// deflation) finds every root.
std::vector<BenchPolynomial> completeSolveSet(int degree);

// A polynomial and the roots it was expanded from, which its rounded coefficients have moved by
// their condition numbers times the rounding.
struct KnownRootsPolynomial
{
    const char *family;
    std::vector<polyroots::Complex> coefficients;
    std::vector<polyroots::Complex> roots;
};

// perFamily each of simple real roots in −3 … 3 and of conjugate pairs a ± bi (a in −2 … 2,
// b in 0.2 … 2), seeded apart from the other sets.
std::vector<KnownRootsPolynomial> knownRootSet(int degree, int perFamily);

// A monic polynomial with random complex coefficients, like a level of the derivative chain, and
// points around the unit circle, where the search evaluates.
std::vector<polyroots::Complex> monicComplexPolynomial(int degree);
std::vector<polyroots::Complex> searchPoints();

// Random real coefficients and real points in −2 … 2, as the plot evaluates.
std::vector<polyroots::Complex> realPolynomial(int degree);
std::vector<double> realPoints();
