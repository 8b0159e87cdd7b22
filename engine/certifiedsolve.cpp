// The guard, the search and the certified report in one call.
#include "engine/certifiedsolve.h"

#include "engine/highdegree.h"
#include "engine/polynomialsolver.h"

#include <limits>

namespace polyroots {

namespace {

void searchOnlyReport(const std::vector<Complex> &roots, RootReport &report)
{
    report.roots.clear();
    for (const Complex &root : roots)
        report.roots.push_back(
            {root, RootStage::search, false, std::numeric_limits<double>::infinity(), 0});
    report.searchCount = static_cast<int>(roots.size());
    report.searchConfirmed = 0;
    report.addedCount = 0;
    report.addedUnconfirmed = 0;
    report.status = CompletionStatus::complete;
}

} // namespace

void solveCertified(
    int degree, const double *coefficients, const SolveOptions &options, CertifiedSolve &result)
{
    result.coefficients.resize(static_cast<std::size_t>(degree) + 1);
    for (int i = 0; i <= degree; ++i)
        result.coefficients[i] = {coefficients[i], 0.0};
    result.searchRun = degree <= searchMaxDegree;
    if (!result.searchRun) {
        // The search's guard still decides the polynomial, so that every degree means one.
        if (modulus(result.coefficients[0]) < minLeadingModulus)
            result.coefficients[0] = {1.0, 0.0};
        result.leadingReplaced = result.coefficients[0].re != coefficients[0];
        result.searchRoots.clear();
        std::vector<double> solved(result.coefficients.size());
        for (std::size_t i = 0; i < solved.size(); ++i)
            solved[i] = result.coefficients[i].re;
        if (options.certify)
            result.report = certifyHighDegree(
                degree, solved.data(), degree >= threadedFromDegree ? options.jobs : 1);
        else
            searchOnlyReport(result.searchRoots, result.report);
        return;
    }
    PolynomialSolver solver(degree, result.coefficients.data());

    // The very guard that the search applies, on a copy: the search solves the guarded
    // polynomial, the certification the one given.
    Complex lead = result.coefficients[0];
    Polynomial view {&lead, 0, 0};
    solver.guardLeadingCoefficient(view);
    result.leadingReplaced = lead.re != coefficients[0] || lead.im != 0.0;

    result.searchRoots.assign(degree, Complex {0.0, 0.0});
    int rootCount = 0;
    solver.solve(options.polish, options.reverse, rootCount, result.searchRoots.data());
    result.searchRoots.resize(rootCount);

    if (options.certify)
        result.report = completeRoots(
            degree, result.coefficients.data(), rootCount, result.searchRoots.data());
    else
        searchOnlyReport(result.searchRoots, result.report);
}

} // namespace polyroots
