// completeRoots(): the stages of docs/certification.md in their order, each in its own file.
#include "engine/rootreport.h"

#include "engine/accounting.h"
#include "engine/ballarithmetic.h"
#include "engine/ballisolation.h"
#include "engine/certification.h"
#include "engine/clusters.h"
#include "engine/exactdecomposition.h"
#include "engine/inclusiondiscs.h"
#include "engine/nearestvalue.h"
#include "engine/polynomialsolver.h"
#include "engine/rounding.h"
#include "engine/scaledframe.h"
#include "engine/startingvalues.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace polyroots {

RootReport completeRoots(
    int degree, const Complex *coefficients, int searchCount, const Complex *searchRoots)
{
    balls::releaseCachesAtThreadExit();
    RootReport report;
    report.searchCount = searchCount;
    for (int i = 0; i < searchCount; ++i)
        report.roots.push_back({searchRoots[i], RootStage::search, false, infinity, 0});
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
    // 7. Real roots and conjugates, for every isolated real factor as it is taken, and 8. the
    // nearest value of each of its roots.
    const auto take = [&](const Isolation &isolation, int multiplicity, bool realFactor,
                          const acb_poly_t f, const std::vector<Complex> &doubles) {
        std::vector<ProvenDisc> discs = isolation.discs;
        if (isolation.isolated && realFactor)
            pairConjugates(discs);
        std::vector<std::optional<Complex>> nearest(discs.size());
        if (isolation.isolated)
            nearest = NearestValues(f, doubles, realFactor).of(discs, isolation.fine);
        for (std::size_t i = 0; i < discs.size(); ++i)
            roots.push_back(
                {discs[i].value, discs[i].radius, multiplicity, discs[i].beyondRange, nearest[i]});
    };

    // 1. A complete search whose values, refined once, lie in discs of their own settles
    // everything: steps 4, 5, 7 and 8 on the search's values alone.
    // So do discs proven in a scaled frame, where plain doubles leave their range.
    {
        Isolation whole = searchCount == degree
            ? isolateInDoubles(p, std::vector<Complex>(searchRoots, searchRoots + searchCount))
            : Isolation {};
        if (!whole.isolated && real)
            whole = isolateInScaledFrame(p);
        if (whole.isolated) {
            const balls::BallPolynomial exactly(p);
            tighten(exactly.value, whole.discs, &whole.fine);
            take(whole, 1, real, exactly.value, p);
            account(roots, searchCount, searchRoots, report);
            report.status = report.addedUnconfirmed > 0 ? CompletionStatus::unsettled
                                                        : CompletionStatus::complete;
            return report;
        }
    }

    // 2. Exact multiplicities: the root 0 and the squarefree factors.
    const ExactDecomposition exact = decompose(p);
    if (exact.zeros > 0)
        roots.push_back({{0.0, 0.0}, 0.0, exact.zeros, false, Complex {0.0, 0.0}});
    bool settled = true;
    for (const ExactFactor &factor : exact.factors) {
        // 3. Starting values in doubles.
        std::vector<RefinedDisc> refined;
        const std::vector<Complex> start
            = doubleApproximations(factor, searchCount, searchRoots, &refined);
        // 4. Inclusion discs in doubles; 5. tightening where they isolate the roots, and where
        // they do not, 6. clusters, then isolation in ball arithmetic.
        Isolation isolation = isolateInDoubles(factor.doubles, start, &refined);
        if (isolation.isolated) {
            tighten(factor.polynomial->value, isolation.discs, &isolation.fine);
        } else if (std::optional<std::vector<KnownRoot>> clustered
            = settleClusters(factor, start.empty() ? roughApproximations(factor) : start)) {
            // Clusters below the doubles' resolution, proven by Pellet's test after an exact
            // shift to their centres.
            roots.insert(roots.end(), clustered->begin(), clustered->end());
            continue;
        } else if (searchCount == factor.degree && exact.factors.size() == 1 && exact.zeros == 0
            && (clustered = settleClusters(
                    factor, std::vector<Complex>(searchRoots, searchRoots + searchCount)))) {
            // The search's own values, where it found every root of the one factor: near exact
            // multiple roots parted by tiny terms, the iteration from eigenvalues may leave some
            // between a cluster's roots, while the search gives each root a value.
            roots.insert(roots.end(), clustered->begin(), clustered->end());
            continue;
        } else {
            isolation = isolate(factor, start);
            // Roots not parted at 4096 bits need not be, where they round to one double.
            if (!isolation.isolated) {
                if (const std::optional<std::vector<KnownRoot>> inCells
                    = settleInCells(isolation.discs, factor.multiplicity)) {
                    roots.insert(roots.end(), inCells->begin(), inCells->end());
                    continue;
                }
            }
        }
        settled = settled && isolation.isolated;
        take(isolation, factor.multiplicity, factor.real, factor.polynomial->value, factor.doubles);
    }

    // 9. One accounting: search values matched to distinct roots, the rest listed.
    account(roots, searchCount, searchRoots, report);
    const bool beyond = std::any_of(
        roots.begin(), roots.end(), [](const KnownRoot &root) { return root.beyondRange; });
    report.status = beyond                        ? CompletionStatus::beyondRange
        : report.addedUnconfirmed > 0 || !settled ? CompletionStatus::unsettled
                                                  : CompletionStatus::complete;
    return report;
}

} // namespace polyroots
