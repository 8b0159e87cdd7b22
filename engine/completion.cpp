// Certifies the search's roots on the polynomial itself and adds the roots they do not account
// for: companion-matrix eigenvalues as starting values, Aberth–Ehrlich refinement, inclusion
// discs that prove how many roots each cluster holds, and a bookkeeping of which roots the
// search's confirmed values already stand for.
#include "engine/rootreport.h"

#include "engine/certification.h"
#include "engine/compensated.h"
#include "engine/polynomialsolver.h"

#include <unsupported/Eigen/Polynomials>

#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <numeric>
#include <vector>

namespace polyroots {

namespace {

using Values = std::vector<Complex>;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double epsilon = std::numeric_limits<double>::epsilon();

bool operator==(Complex a, Complex b)
{
    return a.re == b.re && a.im == b.im;
}

bool confirms(const DiscCertificate &certificate, Complex z)
{
    return certificate.multiplicity > 0 && certificate.radius <= confirmationRatio * modulus(z);
}

// Distances rounded outward, so that a disc test decided on them holds for the exact values:
// the difference, hypot and the sum each round by at most one unit in the last place.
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

// ---- Refinement ---------------------------------------------------------------------------

// Horner's scheme for the value and the derivative, coefficients highest power first.
void horner(const Values &c, Complex z, Complex &value, Complex &derivative)
{
    value = c[0];
    derivative = {0.0, 0.0};
    for (std::size_t k = 1; k < c.size(); ++k) {
        derivative = derivative * z + value;
        value = value * z + c[k];
    }
}

// Aberth–Ehrlich sweeps (each root corrected in turn with the others' newest values). A root
// stops when its correction is below the rounding of its value or stops shrinking, and goes back
// to where it was when its last step made the polynomial's value much larger, as happens inside
// a cluster where the value is mostly rounding noise; at most `sweeps` sweeps.
void aberth(const Values &c, Values &z, bool compensated, int sweeps)
{
    const std::size_t n = z.size();
    std::vector<double> last(n, infinity), lastValue(n, infinity);
    Values previous = z;
    std::vector<char> stopped(n, 0);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (stopped[i])
                continue;
            Complex value, derivative;
            horner(c, z[i], value, derivative);
            if (compensated)
                value = compensated::value(c, z[i]);
            const double size = modulus(value);
            if (!(size <= 4.0 * lastValue[i])) {
                z[i] = previous[i];
                stopped[i] = 1;
                continue;
            }
            if (!isFinite(value) || !isFinite(derivative) || size == 0.0) {
                stopped[i] = 1;
                continue;
            }
            lastValue[i] = size;
            const Complex newton = value / derivative;
            Complex repulsion {0.0, 0.0};
            for (std::size_t j = 0; j < n; ++j) {
                const Complex d = z[i] - z[j];
                if (j != i && (d.re != 0.0 || d.im != 0.0))
                    repulsion = repulsion + Complex {1.0, 0.0} / d;
            }
            Complex step = newton / (Complex {1.0, 0.0} - newton * repulsion);
            if (!isFinite(step))
                step = newton;
            const double stepSize = modulus(step);
            // Early sweeps may grow before they settle; later, growth is rounding noise.
            if (!std::isfinite(stepSize)
                || (sweep >= (compensated ? 1 : 5) && stepSize >= last[i])) {
                stopped[i] = 1;
                continue;
            }
            previous[i] = z[i];
            z[i] = z[i] - step;
            last[i] = stepSize;
            moved = true;
            if (stepSize <= 0.5 * epsilon * modulus(z[i]))
                stopped[i] = 1;
        }
        if (!moved)
            break;
    }
}

// Points on a circle enclosing every root, for when the eigenvalues are not finite.
Values circleStart(const Values &c)
{
    const int n = static_cast<int>(c.size()) - 1;
    double logRadius = -infinity;
    for (int k = 1; k <= n; ++k) {
        if (c[k].re != 0.0 || c[k].im != 0.0)
            logRadius
                = std::max(logRadius, (std::log(modulus(c[k])) - std::log(modulus(c[0]))) / k);
    }
    const double radius = std::isfinite(logRadius) ? 2.0 * std::exp(logRadius) : 1.0;
    Values z(n);
    for (int j = 0; j < n; ++j) {
        const double angle = 2.0 * M_PI * j / n + 0.4;
        z[j] = {radius * std::cos(angle), radius * std::sin(angle)};
    }
    return z;
}

// The eigenvalues of the balanced companion matrix. Only for coefficients whose ratios to the
// leading one stay far inside the double range: beyond it the QR iterations meet infinities,
// and Eigen's complex Schur form then reads outside its matrix. Points on a circle otherwise.
Values eigenvalueStart(const Values &c, bool real)
{
    const int n = static_cast<int>(c.size()) - 1;
    const double lead = modulus(c[0]);
    for (int k = 1; k <= n; ++k) {
        const double ratio = modulus(c[k]) / lead;
        if (!(ratio <= 1e150 && (ratio == 0.0 || ratio >= 1e-150)))
            return circleStart(c);
    }
    Values z;
    z.reserve(n);
    if (real) {
        Eigen::VectorXd increasing(n + 1);
        for (int k = 0; k <= n; ++k)
            increasing[k] = c[n - k].re;
        const Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(increasing);
        for (const auto &root : solver.roots())
            z.push_back({root.real(), root.imag()});
    } else {
        Eigen::VectorXcd increasing(n + 1);
        for (int k = 0; k <= n; ++k)
            increasing[k] = {c[n - k].re, c[n - k].im};
        const Eigen::PolynomialSolver<std::complex<double>, Eigen::Dynamic> solver(increasing);
        for (const auto &root : solver.roots())
            z.push_back({root.real(), root.imag()});
    }
    const bool usable
        = static_cast<int>(z.size()) == n && std::all_of(z.begin(), z.end(), isFinite);
    return usable ? z : circleStart(c);
}

// ---- The picture of all roots -------------------------------------------------------------

// Inclusion discs grouped into connected components; each component holds exactly as many roots
// as the weights of its discs add up to. The roots at 0 split off first are one disc of radius 0
// weighing their number.
struct Picture
{
    Values centers;
    std::vector<double> radii;
    std::vector<int> weights;
    std::vector<int> componentOf; // per disc
    std::vector<int> counts; // per component
    std::vector<std::vector<int>> members; // per component

    void group()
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
                const double reach = (radii[i] + radii[j]) * (1.0 + 4.0 * epsilon);
                if (!(distanceBelow(centers[i], centers[j]) > reach))
                    parent[find(static_cast<int>(i))] = find(static_cast<int>(j));
            }
        }
        std::vector<int> index(n, -1);
        componentOf.assign(n, -1);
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

    // The smallest disc around z that holds whole components and meets no other one, with the
    // components it holds; nothing when every such disc would be unbounded.
    DiscCertificate around(Complex z, std::vector<int> *held = nullptr) const
    {
        const std::size_t m = counts.size();
        std::vector<double> far(m, 0.0), near(m, infinity);
        for (std::size_t i = 0; i < centers.size(); ++i) {
            const int c = componentOf[i];
            far[c] = std::max(
                far[c], (distanceAbove(z, centers[i]) + radii[i]) * (1.0 + 2.0 * epsilon));
            near[c] = std::min(
                near[c], (distanceBelow(z, centers[i]) - radii[i]) * (1.0 - 2.0 * epsilon));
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

    // The components that a disc might meet.
    std::vector<int> meeting(Complex z, double radius) const
    {
        std::vector<int> met;
        for (std::size_t i = 0; i < centers.size(); ++i) {
            if (!(distanceBelow(z, centers[i]) > (radius + radii[i]) * (1.0 + 4.0 * epsilon))
                && std::find(met.begin(), met.end(), componentOf[i]) == met.end())
                met.push_back(componentOf[i]);
        }
        return met;
    }
};

// Starting values: the search's roots where it found some (a value it listed m times spread on
// a tiny circle, so that Aberth's iteration can tell the copies apart), and for the rest the
// eigenvalues of the polynomial divided by them, a smaller companion matrix. False search roots
// only make poorer starting values, which the iteration moves. Without search roots, or when they
// would leave nothing to divide, the eigenvalues of the whole polynomial.
Values startingValues(const Values &q, bool real, int searchCount, const Complex *searchRoots)
{
    const int n = static_cast<int>(q.size()) - 1;
    // For a real polynomial only real roots and conjugate pairs divide it, so that the quotient
    // stays real; a non-real root listed without its conjugate is left to the eigenvalues.
    Values known;
    std::vector<char> used(static_cast<std::size_t>(searchCount), 0);
    for (int i = 0; i < searchCount; ++i) {
        const Complex z = searchRoots[i];
        if (used[i] || !isFinite(z) || z == Complex {0.0, 0.0})
            continue;
        used[i] = 1;
        if (!real || z.im == 0.0) {
            known.push_back(z);
            continue;
        }
        for (int j = i + 1; j < searchCount; ++j) {
            if (!used[j] && searchRoots[j] == conjugate(z)) {
                used[j] = 1;
                known.push_back(z);
                known.push_back(conjugate(z));
                break;
            }
        }
    }
    if (known.empty() || static_cast<int>(known.size()) >= n)
        return eigenvalueStart(q, real);
    Values quotient = q;
    for (std::size_t i = 0; i < known.size(); ++i) {
        const Complex z = known[i];
        if (real && z.im != 0.0) {
            // By (x − z)(x − z̄) = x² − 2 Re z·x + |z|², in real arithmetic; z̄ comes next.
            const double b = -2.0 * z.re, c = z.re * z.re + z.im * z.im;
            for (std::size_t k = 1; k + 2 < quotient.size(); ++k) {
                quotient[k].re -= b * quotient[k - 1].re;
                if (k >= 2)
                    quotient[k].re -= c * quotient[k - 2].re;
            }
            quotient.resize(quotient.size() - 2);
            ++i;
            continue;
        }
        // Synthetic division by (x − z), the remainder dropped.
        for (std::size_t k = 1; k + 1 < quotient.size(); ++k)
            quotient[k] = quotient[k] + quotient[k - 1] * z;
        quotient.pop_back();
    }
    const bool realQuotient
        = std::all_of(quotient.begin(), quotient.end(), [](Complex c) { return c.im == 0.0; });
    if (!std::all_of(quotient.begin(), quotient.end(), isFinite))
        return eigenvalueStart(q, real);
    Values start = eigenvalueStart(quotient, realQuotient);
    for (std::size_t i = 0; i < known.size(); ++i) {
        int copy = 0;
        for (std::size_t j = 0; j < i; ++j)
            copy += known[j] == known[i] ? 1 : 0;
        const double spread = 1e-8 * std::max(modulus(known[i]), 1e-300);
        const double angle = 2.0 * M_PI * copy / 7.0 + 0.3;
        start.push_back({known[i].re + (copy > 0 ? spread * std::cos(angle) : 0.0),
            known[i].im + (copy > 0 ? spread * std::sin(angle) : 0.0)});
    }
    return start;
}

// A search that found every root, each in a disc of its own small enough to confirm it, needs
// nothing more: the discs of its n values hold exactly one root each. True when that is so, with
// the report filled in; the common case, at a fraction of the cost of the eigenvalues.
bool confirmWholeSearch(
    const Values &p, int searchCount, const Complex *searchRoots, RootReport &report)
{
    const std::size_t n = p.size() - 1;
    if (static_cast<std::size_t>(searchCount) != n)
        return false;
    const Values z(searchRoots, searchRoots + n);
    if (!std::all_of(z.begin(), z.end(), isFinite))
        return false;
    const std::vector<double> radii = inclusionRadii(p, z);
    for (std::size_t i = 0; i < n; ++i) {
        if (!(radii[i] <= confirmationRatio * modulus(z[i])))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (!(distanceBelow(z[i], z[j]) > (radii[i] + radii[j]) * (1.0 + 4.0 * epsilon)))
                return false;
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        report.roots[i] = {z[i], RootStage::search, true, radii[i], 1};
    report.searchConfirmed = searchCount;
    return true;
}

// Makes nearly real approximations real and near conjugates exact conjugates, each only where
// the move stays inside the approximation's inclusion disc and that disc is a component of its
// own: inside a cluster the discs are wide and the approximations' scatter is worth keeping.
// True when anything moved.
bool symmetrize(Values &z, const std::vector<double> &radii, const std::vector<char> &isolated)
{
    bool moved = false;
    const std::size_t n = z.size();
    std::vector<char> paired(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (paired[i] || !isolated[i] || !(z[i].im > 0.0))
            continue;
        std::size_t partner = n;
        double nearest = infinity;
        for (std::size_t j = 0; j < n; ++j) {
            if (!paired[j] && isolated[j] && z[j].im < 0.0) {
                const double d = std::hypot(z[j].re - z[i].re, z[j].im + z[i].im);
                if (d < nearest) {
                    nearest = d;
                    partner = j;
                }
            }
        }
        // A partner nearer than the real axis is the conjugate; otherwise both may be real.
        if (partner == n || !(nearest < z[i].im))
            continue;
        const Complex middle {0.5 * (z[i].re + z[partner].re), 0.5 * (z[i].im - z[partner].im)};
        if (distanceAbove(middle, z[i]) <= radii[i]
            && distanceAbove(conjugate(middle), z[partner]) <= radii[partner]) {
            moved = moved || !(z[i] == middle) || !(z[partner] == conjugate(middle));
            z[i] = middle;
            z[partner] = conjugate(middle);
            paired[i] = paired[partner] = 1;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!paired[i] && isolated[i] && z[i].im != 0.0
            && std::fabs(z[i].im) * (1.0 + 8.0 * epsilon) <= radii[i]) {
            z[i].im = 0.0;
            moved = true;
        }
    }
    return moved;
}

// Which of the roots each component holds the confirmed search roots stand for. A value may
// stand for as many roots as its disc proves, never more than a component holds; two small discs
// in one component must not overlap, or they might stand for the same root.
struct Accounting
{
    std::vector<int> claimed; // per component
    std::vector<std::vector<std::pair<Complex, double>>> discs; // small discs per component

    bool claimWhole(const std::vector<int> &held, const std::vector<int> &counts, int entries)
    {
        int spare = 0;
        for (int c : held)
            spare += counts[c] - claimed[c];
        if (spare < entries)
            return false;
        for (int c : held) {
            const int take = std::min(entries, counts[c] - claimed[c]);
            claimed[c] += take;
            entries -= take;
        }
        return true;
    }

    bool claimInside(int component, int count, Complex z, double radius, int entries)
    {
        if (claimed[component] + entries > count)
            return false;
        for (const auto &[center, r] : discs[component]) {
            if (!(distanceBelow(z, center) > (radius + r) * (1.0 + 4.0 * epsilon)))
                return false;
        }
        claimed[component] += entries;
        discs[component].push_back({z, radius});
        return true;
    }
};

// The discs of the approximations, and the roots at 0 as one disc of radius 0.
Picture pictureOf(const Values &z, const std::vector<double> &radii, int zeros)
{
    Picture picture;
    picture.centers = z;
    picture.radii = radii;
    picture.weights.assign(z.size(), 1);
    if (zeros > 0) {
        picture.centers.push_back({0.0, 0.0});
        picture.radii.push_back(0.0);
        picture.weights.push_back(zeros);
    }
    picture.group();
    return picture;
}

// Puts the approximations of every component that holds several roots, and whose discs would
// not confirm them, evenly on a circle around the component's mean, as wide as they spread; the
// rotation keeps the circle off the real axis. True when any moved.
bool reseedClusters(Values &z, const Picture &picture)
{
    bool moved = false;
    for (std::size_t c = 0; c < picture.counts.size(); ++c) {
        std::vector<int> own;
        for (int i : picture.members[c]) {
            if (static_cast<std::size_t>(i) < z.size())
                own.push_back(i);
        }
        const bool wide = std::any_of(own.begin(), own.end(),
            [&](int i) { return !(picture.radii[i] <= confirmationRatio * modulus(z[i])); });
        if (own.size() < 2 || !wide)
            continue;
        Complex mean {0.0, 0.0};
        for (int i : own)
            mean = mean + z[i];
        mean = {mean.re / own.size(), mean.im / own.size()};
        double spread = 0.0;
        for (int i : own)
            spread = std::max(spread, modulus(z[i] - mean));
        if (!(spread > 0.0) || !std::isfinite(spread))
            continue;
        for (std::size_t k = 0; k < own.size(); ++k) {
            const double angle = 2.0 * M_PI * k / own.size() + 0.5;
            z[own[k]] = {mean.re + spread * std::cos(angle), mean.im + spread * std::sin(angle)};
        }
        moved = true;
    }
    return moved;
}

struct Cluster
{
    Complex mean;
    DiscCertificate certificate;
};

// The center of a cluster of `multiplicity` roots around `start`: the nearby root of the
// (multiplicity − 1)-th derivative, which is simple there and so well conditioned, by Newton
// steps with compensated values. `start` when the steps do not settle.
Complex clusterCenter(const Values &p, Complex start, int multiplicity)
{
    const int n = static_cast<int>(p.size()) - 1;
    if (multiplicity > n)
        return start;
    Values derivative(p.begin(), p.end() - (multiplicity - 1));
    for (int k = 0; k <= n - multiplicity + 1; ++k) {
        double factor = 1.0;
        for (int j = 0; j < multiplicity - 1; ++j)
            factor *= n - k - j;
        derivative[k] = {derivative[k].re * factor, derivative[k].im * factor};
    }
    Complex z = start;
    double last = infinity;
    for (int step = 0; step < 50; ++step) {
        Complex value, slope;
        horner(derivative, z, value, slope);
        value = compensated::value(derivative, z);
        const Complex correction = value / slope;
        const double size = modulus(correction);
        if (!std::isfinite(size) || size >= last)
            break;
        z = z - correction;
        last = size;
        if (size <= epsilon * modulus(z))
            break;
    }
    return isFinite(z) && modulus(z - start) <= 2.0 * (last + modulus(start - z)) ? z : start;
}

// Splits a component's approximations into up to four clusters, cutting the longest edges of
// their minimum spanning tree, and tries Pellet's test at each cluster's mean: the first split
// whose proven discs meet no other component, lie pairwise apart and hold all of the component's
// roots between them, the one whose widest disc is smallest. Clusters that prove nothing (a stray
// approximation) drop out. Nothing when no split up to four accounts for every root.
std::vector<Cluster> provenClusters(
    const Values &p, const Picture &picture, std::size_t component, bool real)
{
    const std::vector<int> &members = picture.members[component];
    const std::size_t m = members.size();
    // Prim's tree over the members: parent and edge length per member.
    std::vector<std::size_t> parent(m, 0);
    std::vector<double> edge(m, infinity);
    std::vector<char> inTree(m, 0);
    inTree[0] = 1;
    for (std::size_t j = 1; j < m; ++j) {
        edge[j] = modulus(picture.centers[members[j]] - picture.centers[members[0]]);
    }
    for (std::size_t step = 1; step < m; ++step) {
        std::size_t next = m;
        for (std::size_t j = 0; j < m; ++j) {
            if (!inTree[j] && (next == m || edge[j] < edge[next]))
                next = j;
        }
        inTree[next] = 1;
        for (std::size_t j = 0; j < m; ++j) {
            const double d = modulus(picture.centers[members[j]] - picture.centers[members[next]]);
            if (!inTree[j] && d < edge[j]) {
                edge[j] = d;
                parent[j] = next;
            }
        }
    }
    std::vector<std::size_t> longest(m > 0 ? m - 1 : 0);
    std::iota(longest.begin(), longest.end(), 1);
    std::sort(longest.begin(), longest.end(),
        [&](std::size_t a, std::size_t b) { return edge[a] > edge[b]; });

    std::vector<Cluster> best;
    double bestWidest = infinity;
    for (std::size_t cuts = 0; cuts <= std::min<std::size_t>(3, longest.size()); ++cuts) {
        std::vector<char> cut(m, 0);
        for (std::size_t t = 0; t < cuts; ++t)
            cut[longest[t]] = 1;
        std::vector<int> label(m, -1);
        int labels = 0;
        for (std::size_t j = 0; j < m; ++j) {
            std::size_t top = j;
            while (top != 0 && !cut[top])
                top = parent[top];
            if (label[top] < 0)
                label[top] = labels++;
            label[j] = label[top];
        }
        std::vector<Cluster> clusters;
        bool proven = true;
        int held = 0;
        for (int l = 0; l < labels && proven; ++l) {
            Complex sum {0.0, 0.0};
            int weight = 0;
            for (std::size_t j = 0; j < m; ++j) {
                if (label[j] == l) {
                    const int w = picture.weights[members[j]];
                    sum = sum
                        + Complex {
                            w * picture.centers[members[j]].re, w * picture.centers[members[j]].im};
                    weight += w;
                }
            }
            Complex mean {sum.re / weight, sum.im / weight};
            if (weight >= 2)
                mean = clusterCenter(p, mean, weight);
            if (real && std::fabs(mean.im) <= confirmationRatio * modulus(mean))
                mean.im = 0.0;
            const DiscCertificate certificate = pelletCertificate(p, mean);
            // A disc that reaches another cluster's approximations proves nothing of this one.
            double apart = infinity;
            for (std::size_t j = 0; j < m; ++j) {
                if (label[j] != l)
                    apart = std::min(apart, distanceBelow(mean, picture.centers[members[j]]));
            }
            if (certificate.multiplicity == 0 || !(certificate.radius < apart))
                continue;
            const std::vector<int> met = picture.meeting(mean, certificate.radius);
            proven = met.size() == 1 && met[0] == static_cast<int>(component);
            for (const Cluster &other : clusters) {
                proven = proven
                    && distanceBelow(mean, other.mean)
                        > (certificate.radius + other.certificate.radius) * (1.0 + 4.0 * epsilon);
            }
            clusters.push_back({mean, certificate});
            held += certificate.multiplicity;
        }
        if (proven && held == picture.counts[component]) {
            double widest = 0.0;
            for (const Cluster &cluster : clusters)
                widest = std::max(widest, cluster.certificate.radius);
            if (widest < bestWidest) {
                bestWidest = widest;
                best = clusters;
            }
            // Confirmed throughout: more cuts could not do better that matters.
            const bool confirmed = std::all_of(clusters.begin(), clusters.end(),
                [](const Cluster &cluster) { return confirms(cluster.certificate, cluster.mean); });
            if (confirmed)
                break;
        }
    }
    return best;
}

ListedRoot listed(Complex value, RootStage stage, const DiscCertificate &certificate)
{
    return {
        value, stage, confirms(certificate, value), certificate.radius, certificate.multiplicity};
}

} // namespace

RootReport completeRoots(
    int degree, const Complex *coefficients, int searchCount, const Complex *searchRoots)
{
    RootReport report;
    report.searchCount = searchCount;
    for (int i = 0; i < searchCount; ++i)
        report.roots.push_back({searchRoots[i], RootStage::search, false, infinity, 0});
    bool finiteInput = degree >= 1;
    for (int k = 0; k <= degree && finiteInput; ++k)
        finiteInput = isFinite(coefficients[k]);
    if (!finiteInput) {
        report.status = CompletionStatus::invalidInput;
        return report;
    }

    // The polynomial the search solved: the same guard, on a copy.
    PolynomialSolver guarded(degree, coefficients);
    guarded.guardLeadingCoefficient(guarded.polynomial);
    const Values p(guarded.polynomial.coefficients, guarded.polynomial.coefficients + degree + 1);
    const bool real = std::all_of(p.begin(), p.end(), [](Complex c) { return c.im == 0.0; });
    if (confirmWholeSearch(p, searchCount, searchRoots, report))
        return report;

    // Trailing zero coefficients are exact roots 0; the rest are those of q.
    int zeros = 0;
    while (zeros < degree && p[degree - zeros] == Complex {0.0, 0.0})
        ++zeros;
    const Values q(p.begin(), p.end() - zeros);

    // A first picture from the doubles' bounds alone, rigorous but coarse, decides which
    // approximations to start again or to make real; the final one refines them with balls.
    Values approximations;
    if (q.size() > 1) {
        approximations = startingValues(q, real, searchCount, searchRoots);
        aberth(q, approximations, false, 60);
        aberth(q, approximations, true, 8);
    }
    std::vector<double> radii = inclusionRadii(q, approximations, false);
    Picture picture = pictureOf(approximations, radii, zeros);
    // Approximations of a multiple root that start on one line (the real axis, for a real
    // polynomial) never leave it, yet the roots of the rounded polynomial lie around a circle:
    // such clusters start again from a circle around their mean.
    if (reseedClusters(approximations, picture)) {
        aberth(q, approximations, false, 60);
        aberth(q, approximations, true, 8);
        radii = inclusionRadii(q, approximations, false);
        picture = pictureOf(approximations, radii, zeros);
    }
    // Real and conjugate where the coarse discs allow it, then again where the refined ones do
    // (ill-conditioned roots are isolated only by those).
    const auto symmetrized = [&] {
        if (!real || approximations.empty())
            return false;
        std::vector<char> isolated(approximations.size());
        for (std::size_t i = 0; i < approximations.size(); ++i)
            isolated[i] = picture.counts[picture.componentOf[i]] == 1;
        return symmetrize(approximations, radii, isolated);
    };
    symmetrized();
    radii = inclusionRadii(q, approximations);
    picture = pictureOf(approximations, radii, zeros);
    if (symmetrized()) {
        radii = inclusionRadii(q, approximations);
        picture = pictureOf(approximations, radii, zeros);
    }

    Accounting accounting;
    accounting.claimed.assign(picture.counts.size(), 0);
    accounting.discs.resize(picture.counts.size());
    // The confirmed search values in each component, to keep the added ones apart from them.
    std::vector<Values> claimants(picture.counts.size());

    // Identical search values are one root listed several times: certified once.
    std::vector<char> done(searchCount, 0);
    for (int i = 0; i < searchCount; ++i) {
        if (done[i])
            continue;
        const Complex z = searchRoots[i];
        std::vector<int> entries;
        for (int j = i; j < searchCount; ++j) {
            if (searchRoots[j] == z) {
                entries.push_back(j);
                done[j] = 1;
            }
        }
        if (!isFinite(z))
            continue;
        std::vector<int> held;
        DiscCertificate certificate = picture.around(z, &held);
        bool small = confirms(certificate, z);
        int granted = std::min<int>(static_cast<int>(entries.size()), certificate.multiplicity);
        bool accounted = small && accounting.claimWhole(held, picture.counts, granted);
        // One value near one simple root: a Taylor shift could not do better than its disc.
        if (!accounted && (entries.size() > 1 || certificate.multiplicity != 1)) {
            // A cluster or multiple root: a Taylor shift at z can separate what single discs
            // cannot.
            const DiscCertificate pellet = pelletCertificate(p, z);
            if (pellet.radius < certificate.radius) {
                certificate = pellet;
                small = confirms(certificate, z);
                granted = std::min<int>(static_cast<int>(entries.size()), certificate.multiplicity);
                const std::vector<int> met = picture.meeting(z, certificate.radius);
                if (small && met.size() == 1) {
                    held = met;
                    accounted = accounting.claimInside(
                        met[0], picture.counts[met[0]], z, certificate.radius, granted);
                }
            }
        }
        for (std::size_t e = 0; e < entries.size(); ++e) {
            ListedRoot &root = report.roots[entries[e]];
            root.radius = certificate.radius;
            root.multiplicity = certificate.multiplicity;
            // A value listed more often than its multiplicity: the surplus entries are not roots.
            root.confirmed = accounted && static_cast<int>(e) < granted;
            report.searchConfirmed += root.confirmed ? 1 : 0;
        }
        if (accounted) {
            for (int c : held)
                claimants[c].push_back(z);
        }
    }

    // Every component's roots that no confirmed search value stands for.
    std::vector<ListedRoot> added;
    for (std::size_t c = 0; c < picture.counts.size(); ++c) {
        const int spare = picture.counts[c] - accounting.claimed[c];
        if (spare <= 0)
            continue;
        Values candidates;
        for (int i : picture.members[c])
            candidates.insert(candidates.end(), picture.weights[i], picture.centers[i]);
        // Those nearest the claiming values are the roots those values stand for.
        std::vector<double> distance(candidates.size(), infinity);
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            for (const Complex &z : claimants[c])
                distance[k] = std::min(
                    distance[k], std::hypot(candidates[k].re - z.re, candidates[k].im - z.im));
        }
        std::vector<std::size_t> order(candidates.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return distance[a] > distance[b]; });

        std::vector<ListedRoot> own;
        bool allConfirmed = true;
        for (int k = 0; k < spare; ++k) {
            const Complex value = candidates[order[k]];
            own.push_back(listed(value, RootStage::completion, picture.around(value)));
            allConfirmed = allConfirmed && own.back().confirmed;
        }
        // A cluster's approximations scatter around a multiple root; their means do not, and a
        // Taylor shift there may prove the cluster's roots in far smaller discs.
        if (!allConfirmed && picture.counts[c] >= 2) {
            const std::vector<Cluster> clusters = provenClusters(p, picture, c, real);
            double widest = 0.0, widestNow = 0.0;
            for (const Cluster &cluster : clusters)
                widest = std::max(widest, cluster.certificate.radius);
            for (const ListedRoot &root : own)
                widestNow = std::max(widestNow, root.radius);
            if (clusters.empty() || !(widest < widestNow)) {
            } else if (clusters.size() == 1) {
                own.assign(spare,
                    listed(clusters[0].mean, RootStage::completion, clusters[0].certificate));
            } else if (!clusters.empty() && accounting.claimed[c] == 0) {
                own.clear();
                for (const Cluster &cluster : clusters)
                    own.insert(own.end(), cluster.certificate.multiplicity,
                        listed(cluster.mean, RootStage::completion, cluster.certificate));
            }
        }
        added.insert(added.end(), own.begin(), own.end());
    }

    // A real polynomial's non-real roots pair with their conjugates: an added root whose disc
    // meets the mirror image of another listed root's, one of the search's confirmed ones or
    // another added one, within one component, becomes that mirror image exactly, with the
    // mirrored disc.
    if (real) {
        const auto listedAs = [&](Complex value) {
            const auto same = [&](const ListedRoot &r) { return r.confirmed && r.value == value; };
            return std::any_of(report.roots.begin(), report.roots.begin() + searchCount, same)
                || std::any_of(added.begin(), added.end(), same);
        };
        for (ListedRoot &root : added) {
            if (root.value.im == 0.0 || listedAs(conjugate(root.value)))
                continue;
            // The other's mirrored disc holds as many roots as the other's, all of them, like
            // this root, in the one component this disc meets: then it stands for this root.
            const std::vector<int> own = picture.meeting(root.value, root.radius);
            const auto mirrors = [&](const ListedRoot &other) {
                if (&other == &root || !other.confirmed || other.value.im == 0.0
                    || listedAs(conjugate(other.value)))
                    return false;
                return own.size() == 1
                    && distanceBelow(root.value, conjugate(other.value))
                    <= (root.radius + other.radius) * (1.0 + 4.0 * epsilon)
                    && picture.meeting(conjugate(other.value), other.radius) == own;
            };
            auto partner
                = std::find_if(report.roots.begin(), report.roots.begin() + searchCount, mirrors);
            if (partner == report.roots.begin() + searchCount) {
                partner = std::find_if(added.begin(), added.end(), mirrors);
                if (partner == added.end())
                    continue;
            }
            root = {conjugate(partner->value), RootStage::completion, partner->confirmed,
                partner->radius, partner->multiplicity};
        }
    }

    // Read left to right; a non-real root directly before its conjugate.
    std::stable_sort(added.begin(), added.end(), [](const ListedRoot &a, const ListedRoot &b) {
        if (a.value.re != b.value.re)
            return a.value.re < b.value.re;
        if (std::fabs(a.value.im) != std::fabs(b.value.im))
            return std::fabs(a.value.im) < std::fabs(b.value.im);
        return a.value.im > b.value.im;
    });
    report.addedCount = static_cast<int>(added.size());
    for (const ListedRoot &root : added)
        report.addedUnconfirmed += root.confirmed ? 0 : 1;
    report.roots.insert(report.roots.end(), added.begin(), added.end());
    report.status
        = report.addedUnconfirmed > 0 ? CompletionStatus::unsettled : CompletionStatus::complete;
    return report;
}

} // namespace polyroots
