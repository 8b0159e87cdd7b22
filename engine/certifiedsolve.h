// The one door into the engine for callers that keep no solver of their own: the guard, the
// search and the certified report in the order the main window runs them.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <vector>

namespace polyroots {

struct CertifiedSolve
{
    // The polynomial that was certified: the input, highest power first.
    std::vector<Complex> coefficients;
    // The search solved it with a leading coefficient of modulus below minLeadingModulus replaced
    // by 1: its values are those of that polynomial, judged as values for the input.
    bool leadingReplaced = false;
    // solve()'s roots, exactly as it wrote them (its rootCount entries).
    std::vector<Complex> searchRoots;
    // False above searchMaxDegree: the search did not run, and every root is the certified
    // stages' (engine/highdegree.h).
    bool searchRun = true;
    // With `certify`, completeRoots() on the above. Without, the search's roots claiming nothing:
    // not confirmed, radius +infinity, multiplicity 0.
    RootReport report;
};

struct SolveOptions
{
    bool polish = true;
    bool reverse = false;
    bool certify = true;
    // Threads for one polynomial's sweeps and proofs, from threadedFromDegree on.
    int jobs = 1;
};

// Solves the polynomial of `coefficients` (degree + 1 of them, highest power first; degree >= 1)
// into `result`, reusing its storage. The search's values are bit for bit those of
// PolynomialSolver::solve() on the same coefficients. Above searchMaxDegree the search does not
// run and the report is certifyHighDegree()'s; without `certify` it then lists nothing.
void solveCertified(
    int degree, const double *coefficients, const SolveOptions &options, CertifiedSolve &result);

} // namespace polyroots
