// Inclusion discs and their connected components.
#include "engine/inclusiondiscs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace polyroots {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double epsilon = std::numeric_limits<double>::epsilon();

} // namespace

// The difference, hypot and the product each round by at most one unit in the last place.
double distanceAbove(Complex a, Complex b)
{
    // A difference of doubles is 0 only when they are equal, and then the distance is exact.
    const double d = std::hypot(a.re - b.re, a.im - b.im);
    return d == 0.0 ? 0.0
                    : d * (1.0 + 8.0 * epsilon) + 4.0 * std::numeric_limits<double>::denorm_min();
}

double distanceBelow(Complex a, Complex b)
{
    return std::hypot(a.re - b.re, a.im - b.im) * (1.0 - 8.0 * epsilon);
}

bool discsApart(Complex a, double ra, Complex b, double rb)
{
    return distanceBelow(a, b) > (ra + rb) * (1.0 + 4.0 * epsilon);
}

void DiscComponents::add(Complex center, double radius, int weight)
{
    centers.push_back(center);
    radii.push_back(radius);
    weights.push_back(weight);
}

void DiscComponents::group()
{
    const std::size_t n = centers.size();
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // Discs that might touch are joined: joining is always safe, splitting is not.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!discsApart(centers[i], radii[i], centers[j], radii[j]))
                parent[find(static_cast<int>(i))] = find(static_cast<int>(j));
        }
    }
    std::vector<int> index(n, -1);
    componentOf.assign(n, -1);
    counts.clear();
    members.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const int root = find(static_cast<int>(i));
        if (index[root] < 0) {
            index[root] = static_cast<int>(counts.size());
            counts.push_back(0);
            members.emplace_back();
        }
        componentOf[i] = index[root];
        counts[index[root]] += weights[i];
        members[index[root]].push_back(static_cast<int>(i));
    }
}

DiscCertificate DiscComponents::around(Complex z, std::vector<int> *held) const
{
    const std::size_t m = counts.size();
    std::vector<double> far(m, 0.0), near(m, infinity);
    for (std::size_t i = 0; i < centers.size(); ++i) {
        const int c = componentOf[i];
        far[c]
            = std::max(far[c], (distanceAbove(z, centers[i]) + radii[i]) * (1.0 + 2.0 * epsilon));
        near[c]
            = std::min(near[c], (distanceBelow(z, centers[i]) - radii[i]) * (1.0 - 2.0 * epsilon));
    }
    std::vector<int> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return far[a] < far[b]; });
    DiscCertificate certificate;
    int inside = 0;
    for (std::size_t t = 0; t < m; ++t) {
        const double radius = far[order[t]];
        if (!std::isfinite(radius))
            break;
        inside += counts[order[t]];
        bool apart = true;
        for (std::size_t u = t + 1; u < m && apart; ++u)
            apart = near[order[u]] > radius;
        if (apart) {
            certificate = {inside, radius};
            if (held)
                held->assign(order.begin(), order.begin() + static_cast<long>(t) + 1);
            break;
        }
    }
    return certificate;
}

} // namespace polyroots
