// completeRoots(): the stages of docs/certification.md in their order, each in its own file.
#include "engine/rootreport.h"

#include "engine/accounting.h"
#include "engine/ballarithmetic.h"
#include "engine/exactdecomposition.h"
#include "engine/refinement.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace polyroots {

RootReport completeRoots(
    int degree, const Complex *coefficients, int searchCount, const Complex *searchRoots)
{
    balls::releaseCachesAtThreadExit();
    RootReport report;
    report.searchCount = searchCount;
    for (int i = 0; i < searchCount; ++i)
        report.roots.push_back(
            {searchRoots[i], RootStage::search, false, std::numeric_limits<double>::infinity(), 0});
    // A leading 0 leaves no polynomial of this degree to prove anything about.
    bool validInput = degree >= 1 && modulus(coefficients[0]) != 0.0;
    for (int k = 0; k <= degree && validInput; ++k)
        validInput = isFinite(coefficients[k]);
    if (!validInput) {
        report.status = CompletionStatus::invalidInput;
        return report;
    }

    // The polynomial as given, also where the search replaced a small leading coefficient by 1:
    // its values are then judged against the roots of what was typed.
    const std::vector<Complex> p(coefficients, coefficients + degree + 1);

    const bool real = std::all_of(p.begin(), p.end(), [](Complex c) { return c.im == 0.0; });
    std::vector<KnownRoot> roots;
    const auto take = [&](const Isolation &isolation, int multiplicity, bool realFactor) {
        std::vector<ProvenDisc> discs = isolation.discs;
        if (isolation.isolated && realFactor)
            pairConjugates(discs);
        for (const ProvenDisc &disc : discs)
            roots.push_back({disc.value, disc.radius, multiplicity, disc.beyondRange});
    };

    // 1. A complete search whose values, refined once, lie in discs of their own settles
    // everything.
    if (searchCount == degree) {
        Isolation whole
            = isolateInDoubles(p, std::vector<Complex>(searchRoots, searchRoots + searchCount));
        if (whole.isolated) {
            tighten(balls::BallPolynomial(p).value, whole.discs);
            take(whole, 1, real);
            account(roots, searchCount, searchRoots, report);
            report.status = report.addedUnconfirmed > 0 ? CompletionStatus::unsettled
                                                        : CompletionStatus::complete;
            return report;
        }
    }

    // 2. Exact multiplicities: the root 0 and the squarefree factors.
    const ExactDecomposition exact = decompose(p);
    if (exact.zeros > 0)
        roots.push_back({{0.0, 0.0}, 0.0, exact.zeros, false});
    bool settled = true;
    for (const ExactFactor &factor : exact.factors) {
        // 3–4. Starting values, refinement, and a proven disc of its own for every root: from
        // doubles where their discs are tight, in ball arithmetic otherwise.
        const std::vector<Complex> start = doubleApproximations(factor, searchCount, searchRoots);
        Isolation isolation = isolateInDoubles(factor.doubles, start);
        if (isolation.isolated)
            tighten(factor.polynomial->value, isolation.discs);
        else
            isolation = isolate(factor, start);
        settled = settled && isolation.isolated;
        take(isolation, factor.multiplicity, factor.real);
    }

    // 5. One accounting: search values matched to distinct roots, the rest listed.
    account(roots, searchCount, searchRoots, report);
    const bool beyond = std::any_of(
        roots.begin(), roots.end(), [](const KnownRoot &root) { return root.beyondRange; });
    report.status = beyond                        ? CompletionStatus::beyondRange
        : report.addedUnconfirmed > 0 || !settled ? CompletionStatus::unsettled
                                                  : CompletionStatus::complete;
    return report;
}

} // namespace polyroots
