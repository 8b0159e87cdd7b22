// Starting values for the high-degree sweeps: the circles of the Newton polygon, in O(n) where
// the eigenvalues of a companion matrix would take O(n³).
#include "engine/highdegree.h"
#include "engine/highdegreesteps.h"

#include <cmath>
#include <cstddef>

namespace polyroots::highdegree {

ScaledPolynomial scaledPolynomial(const double *highestFirst, int degree)
{
    ScaledPolynomial p {
        std::vector<double>(static_cast<std::size_t>(degree) + 1), degree, true, true};
    double largest = 0.0;
    for (int k = 0; k <= degree; ++k) {
        p.byPower[k] = highestFirst[degree - k];
        largest = std::fmax(largest, std::fabs(p.byPower[k]));
        if (p.byPower[k] != 0.0) {
            p.even = p.even && k % 2 == 0;
            p.odd = p.odd && k % 2 == 1;
        }
    }
    const int shift = -std::ilogb(largest);
    std::vector<double> scaled(p.byPower.size());
    bool exact = true;
    for (std::size_t k = 0; k < scaled.size() && exact; ++k) {
        scaled[k] = std::ldexp(p.byPower[k], shift);
        exact = std::ldexp(scaled[k], -shift) == p.byPower[k];
    }
    if (exact)
        p.byPower.swap(scaled);
    return p;
}

std::vector<Complex> startingValues(const std::vector<double> &byPower)
{
    const int n = static_cast<int>(byPower.size()) - 1;
    // The upper hull by Andrew's monotone chain on the powers with a non-zero coefficient.
    std::vector<int> hull;
    std::vector<double> height(byPower.size());
    for (int k = 0; k <= n; ++k) {
        if (byPower[k] == 0.0)
            continue;
        height[k] = std::log2(std::fabs(byPower[k]));
        while (hull.size() >= 2) {
            const int a = hull[hull.size() - 2], b = hull.back();
            // b lies on or below the segment from a to k: drop it.
            if ((height[b] - height[a]) * (k - a) <= (height[k] - height[a]) * (b - a))
                hull.pop_back();
            else
                break;
        }
        hull.push_back(k);
    }
    std::vector<Complex> roots;
    roots.reserve(static_cast<std::size_t>(n));
    const double twoPi = 2.0 * std::acos(-1.0);
    for (std::size_t e = 0; e + 1 < hull.size(); ++e) {
        const int from = hull[e], to = hull[e + 1];
        const int count = to - from;
        // |c_from| / |c_to| = r^count on the edge; kept within the doubles' exponents.
        const double logRadius
            = std::fmin(1000.0, std::fmax(-1000.0, (height[from] - height[to]) / count));
        const double radius = std::exp2(logRadius);
        // An offset per edge keeps circles of close radii from lining their points up, and
        // none of the points lies on the real axis.
        const double offset = 0.7 + twoPi * static_cast<double>(e) / (n + 1);
        for (int j = 0; j < count; ++j) {
            const double angle = twoPi * j / count + offset / count;
            roots.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
    }
    return roots;
}

} // namespace polyroots::highdegree
