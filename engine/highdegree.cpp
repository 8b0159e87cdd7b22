// The certified stages for degrees above the search's: the driver, which runs the steps of
// docs/certification.md, "High degrees", in order and lists what they prove.
#include "engine/highdegree.h"

#include "engine/highdegreesteps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace polyroots {

namespace {

// Read left to right; a non-real root directly before its conjugate: completion's order.
bool listedBefore(const ListedRoot &a, const ListedRoot &b)
{
    if (a.value.re != b.value.re)
        return a.value.re < b.value.re;
    if (std::fabs(a.value.im) != std::fabs(b.value.im))
        return std::fabs(a.value.im) < std::fabs(b.value.im);
    return a.value.im > b.value.im;
}

} // namespace

RootReport certifyHighDegree(int degree, const double *coefficients, int jobs)
{
    using namespace highdegree;
    RootReport report;
    report.status = CompletionStatus::invalidInput;
    if (degree < 1)
        return report;
    for (int k = 0; k <= degree; ++k)
        if (!std::isfinite(coefficients[k]))
            return report;
    if (coefficients[0] == 0.0)
        return report;
    report.status = CompletionStatus::complete;

    // Roots at 0 exactly, as many as the trailing zero coefficients: proven by the coefficients.
    int zeros = 0;
    while (zeros < degree && coefficients[degree - zeros] == 0.0)
        ++zeros;
    const int n = degree - zeros;
    report.roots.reserve(static_cast<std::size_t>(degree));
    if (zeros > 0) {
        const ListedRoot zero {
            {0.0, 0.0}, RootStage::completion, true, 0.0, zeros, Complex {0.0, 0.0}};
        report.roots.insert(report.roots.end(), static_cast<std::size_t>(zeros), zero);
    }

    if (n > 0) {
        const ScaledPolynomial p = scaledPolynomial(coefficients, n);
        std::vector<Complex> roots = startingValues(p.byPower);
        aberthSweeps(p, roots, jobs);
        std::vector<ProvenDisc> discs = provenDiscs(p, roots, jobs);
        // Where the doubles' evaluation cannot place a root, sweeps with compensated values can.
        std::vector<char> loose(roots.size(), 0);
        bool anyLoose = false;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            loose[i] = !(discs[i].radius <= 0x1p-45 * modulus(roots[i]));
            anyLoose = anyLoose || loose[i];
        }
        BallPolynomial balls(p);
        if (anyLoose) {
            compensatedSweeps(p, roots, loose, jobs);
            discs = provenDiscs(p, roots, jobs);
            // Where compensated values cannot place a root either, balls at a precision that
            // grows with the degree.
            anyLoose = false;
            for (std::size_t i = 0; i < roots.size(); ++i) {
                loose[i] = !(discs[i].radius <= 0x1p-45 * modulus(roots[i]));
                anyLoose = anyLoose || loose[i];
            }
            if (anyLoose) {
                std::vector<Complex> shifts(roots.size(), Complex {0.0, 0.0});
                const std::vector<Complex> before = roots;
                balls.sweep(roots, shifts, loose);
                // Roots that ran together below the doubles' resolution form a cluster, which
                // discs about the earlier, distinct approximations prove better.
                for (std::size_t i = 0; i < roots.size(); ++i) {
                    if (!loose[i])
                        continue;
                    for (std::size_t j = 0; j < roots.size(); ++j)
                        if (j != i && modulus(roots[i] - roots[j]) <= 0x1p-40 * modulus(roots[i])) {
                            roots[i] = before[i];
                            shifts[i] = {0.0, 0.0};
                            loose[i] = 0;
                            break;
                        }
                }
                discs = provenDiscs(p, roots, jobs, &balls, &loose, &shifts);
            }
        }
        listProven(p, roots, discs, balls, report.roots);
    }

    std::stable_sort(report.roots.begin(), report.roots.end(), listedBefore);
    report.searchCount = 0;
    report.searchConfirmed = 0;
    report.addedCount = static_cast<int>(report.roots.size());
    report.addedUnconfirmed = 0;
    for (const ListedRoot &root : report.roots) {
        report.addedUnconfirmed += root.confirmed ? 0 : 1;
        // A disc of several roots that spans several rounding cells has not parted them.
        if (!root.confirmed || (root.multiplicity > 1 && !root.nearest))
            report.status = CompletionStatus::unsettled;
        if (!std::isfinite(root.radius) && root.multiplicity > 0)
            report.status = CompletionStatus::unsettled;
    }
    return report;
}

} // namespace polyroots
