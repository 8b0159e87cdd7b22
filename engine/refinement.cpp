// Starting values (the search's, companion eigenvalues, the Newton polygon's values) and their
// refinement: Aberth–Ehrlich sweeps in doubles, then in ball arithmetic until every root of the
// factor has a proven disc of its own.
#include "engine/refinement.h"

#include "engine/ballarithmetic.h"
#include "engine/certification.h"
#include "engine/compensated.h"
#include "engine/inclusiondiscs.h"
#include "engine/rootreport.h"

#include <unsupported/Eigen/Polynomials>

#include <Eigen/Core>
#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace polyroots {

namespace {

using Values = std::vector<Complex>;
using namespace balls;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double epsilon = std::numeric_limits<double>::epsilon();

bool operator==(Complex a, Complex b)
{
    return a.re == b.re && a.im == b.im;
}

// ---- Starting values and refinement in doubles ---------------------------------------------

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
            if (!std::isfinite(stepSize) || (sweep >= 5 && stepSize >= last[i])) {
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
    if (n == 1)
        return {-(c[1] / c[0])};
    // Eigenvalues only: the solver's eigenvectors would cost half as much again.
    Values z;
    z.reserve(n);
    if (real) {
        Eigen::VectorXd increasing(n + 1);
        for (int k = 0; k <= n; ++k)
            increasing[k] = c[n - k].re;
        Eigen::internal::companion<double, Eigen::Dynamic> companion(increasing);
        companion.balance();
        const Eigen::EigenSolver<Eigen::MatrixXd> solver(companion.denseMatrix(), false);
        if (solver.info() == Eigen::Success)
            for (const auto &root : solver.eigenvalues())
                z.push_back({root.real(), root.imag()});
    } else {
        Eigen::VectorXcd increasing(n + 1);
        for (int k = 0; k <= n; ++k)
            increasing[k] = {c[n - k].re, c[n - k].im};
        Eigen::internal::companion<std::complex<double>, Eigen::Dynamic> companion(increasing);
        companion.balance();
        const Eigen::ComplexEigenSolver<Eigen::MatrixXcd> solver(companion.denseMatrix(), false);
        if (solver.info() == Eigen::Success)
            for (const auto &root : solver.eigenvalues())
                z.push_back({root.real(), root.imag()});
    }
    const bool usable
        = static_cast<int>(z.size()) == n && std::all_of(z.begin(), z.end(), isFinite);
    return usable ? z : circleStart(c);
}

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

} // namespace

std::vector<Complex> doubleApproximations(
    const ExactFactor &factor, int searchCount, const Complex *searchRoots)
{
    const Values &c = factor.doubles;
    if (c.size() < 2)
        return {};
    Values z = factor.multiplicity == 1 && searchCount > 0
        ? startingValues(c, factor.real, searchCount, searchRoots)
        : eigenvalueStart(c, factor.real);
    aberth(c, z, false, 60);
    aberth(c, z, true, 24);
    if (!std::all_of(z.begin(), z.end(), isFinite))
        return {};
    // Approximations of a real polynomial that are exact mirror images stay so under the
    // iteration, and so cannot settle on two close real roots: where a disc proves nothing,
    // the approximation is moved off its mirror by a tenth of its distance to the nearest other
    // one, and the sweeps run again.
    const std::vector<RefinedDisc> discs = refinedInclusionDiscs(c, z);
    bool moved = false;
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (std::isfinite(discs[i].radius) && confirmsRoot(discs[i].radius, z[i]))
            continue;
        double nearest = infinity;
        for (std::size_t j = 0; j < z.size(); ++j)
            if (j != i)
                nearest = std::min(nearest, modulus(z[i] - z[j]));
        if (!std::isfinite(nearest))
            continue;
        const double angle = 0.9 + 2.4 * static_cast<double>(i);
        z[i] = z[i] + Complex {0.1 * nearest * std::cos(angle), 0.1 * nearest * std::sin(angle)};
        moved = true;
    }
    if (moved)
        aberth(c, z, true, 24);
    return std::all_of(z.begin(), z.end(), isFinite) ? z : Values {};
}

namespace {

// ---- Refinement and proof in ball arithmetic -----------------------------------------------

constexpr slong firstPrecision = 128;
constexpr slong lastPrecision = 4096;
constexpr int sweepsPerPrecision = 40;
// A disc this small against its centre lies well inside the doubles' spacing there: the listed
// double is then as near as the arithmetic allows.
constexpr slong tightBits = 70;

// The upper convex hull of (k, log2|f_k|) (lowest power first): an edge from k1 to k2 stands
// for k2 − k1 roots of modulus about 2^((L_k1 − L_k2)/(k2 − k1)). Edges whose circles lie within
// 2^30 of a group's first one join that group; apart from the others by more, a group's roots
// are near the roots of its own terms alone, to about 2^-30.
struct NewtonPolygon
{
    explicit NewtonPolygon(const acb_poly_t f)
    {
        const slong d = acb_poly_degree(f);
        logs.assign(static_cast<std::size_t>(d) + 1, -infinity);
        Bound size;
        for (slong k = 0; k <= d; ++k) {
            acb_get_mag(size.value, f->coeffs + k);
            if (!mag_is_zero(size.value))
                logs[k] = mag_get_d_log2_approx(size.value);
        }
        for (slong k = 0; k <= d; ++k) {
            if (logs[k] == -infinity)
                continue;
            while (hull.size() >= 2) {
                const slong a = hull[hull.size() - 2], b = hull.back();
                // b lies on or below the chord from a to k: not a vertex.
                if ((logs[b] - logs[a]) * (k - a) <= (logs[k] - logs[a]) * (b - a))
                    hull.pop_back();
                else
                    break;
            }
            hull.push_back(k);
        }
        for (std::size_t first = 0, e = 0; first + 1 < hull.size(); first = e) {
            groups.push_back(first);
            e = first + 1;
            while (e + 1 < hull.size() && logRadius(e) - logRadius(first) < 30.0)
                ++e;
        }
        groups.push_back(hull.size() - 1);
    }

    double logRadius(std::size_t e) const
    {
        return (logs[hull[e]] - logs[hull[e + 1]]) / static_cast<double>(hull[e + 1] - hull[e]);
    }

    std::vector<double> logs; // log2|f_k|, −infinity for a zero coefficient
    std::vector<slong> hull; // the vertices' powers, increasing
    std::vector<std::size_t> groups; // indices into hull: group g spans groups[g]..groups[g + 1]
};

// Starting values from the Newton polygon: for each group, its own terms Σ_{k1≤k≤k2} f_k x^k
// scaled by the group's modulus ρ have coefficients in the doubles' range, and their
// eigenvalues times ρ start its roots. So roots of very different moduli start apart, each near
// its own. Points on the group's circle where the eigenvalues are not finite.
void newtonPolygonStart(const acb_poly_t f, const NewtonPolygon &polygon, const BallVector &z)
{
    const slong d = acb_poly_degree(f);
    bool real = true;
    for (slong k = 0; k <= d; ++k)
        real = real && arb_is_zero(acb_imagref(f->coeffs + k));
    const std::vector<double> &logs = polygon.logs;
    Ball term;
    slong i = 0;
    for (std::size_t g = 0; g + 1 < polygon.groups.size(); ++g) {
        const slong k1 = polygon.hull[polygon.groups[g]], k2 = polygon.hull[polygon.groups[g + 1]];
        const slong count = k2 - k1;
        const slong scale = static_cast<slong>(std::lround((logs[k1] - logs[k2]) / count));
        // f_k·ρ^(k − k2) / f_k2, highest power first: the leading one 1, the others at most
        // about 1 by convexity; those far below, which cannot move a root, as 0.
        Values group(static_cast<std::size_t>(count) + 1);
        for (slong k = k1; k <= k2; ++k) {
            acb_mul_2exp_si(term.value, f->coeffs + k, scale * (k - k2));
            acb_div(term.value, term.value, f->coeffs + k2, 64);
            Complex c {arf_get_d(arb_midref(acb_realref(term.value)), ARF_RND_NEAR),
                arf_get_d(arb_midref(acb_imagref(term.value)), ARF_RND_NEAR)};
            if (!isFinite(c) || std::fabs(c.re) + std::fabs(c.im) < 1e-150)
                c = {0.0, 0.0};
            group[static_cast<std::size_t>(k2 - k)] = c;
        }
        group.front() = {1.0, 0.0};
        const Values roots = eigenvalueStart(group, real);
        for (slong t = 0; t < count && i < d; ++t, ++i) {
            const double angle = 2.0 * M_PI * t / count + 0.5 + 0.7 * g;
            // Aberth's iteration cannot part two equal values.
            const bool usable = isFinite(roots[t]) && !(roots[t] == Complex {0.0, 0.0})
                && std::none_of(roots.begin(), roots.begin() + t,
                    [&](Complex other) { return other == roots[t]; });
            const Complex turn {std::cos(angle), std::sin(angle)};
            // Moved off the real axis and off its mirror a little: the iteration keeps real
            // values real and conjugates conjugate, and so could never part them where the
            // eigenvalues guess a real pair for a complex one or the other way round.
            const Complex y = usable
                ? roots[t] * (Complex {1.0, 0.0} + Complex {0x1p-36 * turn.re, 0x1p-36 * turn.im})
                : turn;
            acb_set_d_d(z[i], y.re, y.im);
            acb_mul_2exp_si(z[i], z[i], scale);
        }
    }
}

bool usableStart(const Values &start, std::size_t n)
{
    if (start.size() != n || !std::all_of(start.begin(), start.end(), isFinite))
        return false;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (start[i] == start[j])
                return false;
    return true;
}

double nearestDouble(const arf_t x)
{
    // Beyond the largest double, the direction alone.
    if (arf_cmpabs_2exp_si(x, 1024) >= 0)
        return arf_sgn(x) * infinity;
    return arf_get_d(x, ARF_RND_NEAR);
}

// The state of one isolation: approximations (exact midpoints), the values and derivatives at
// them, and the inclusion radii ρ_i = n·|f(z_i)| / |lead·Π_{j≠i}(z_i − z_j)| bounded above.
class Refinement
{
public:
    Refinement(const acb_poly_t f, slong n)
        : exact(f)
        , n(n)
        , z(n)
        , values(n)
        , slopes(n)
        , steps(n)
        , radii(new Bound[n])
        , distances(new Bound[n * n])
        , gaps(static_cast<std::size_t>(n * n))
        , evaluated(n, 0)
        , tight(n, 0)
    { }

    // The coefficients as balls of `prec` bits that hold the exact ones: exact integers can be
    // thousands of bits long where the coefficients span many decades, and every product with
    // them would cost as much.
    void round(slong prec) { acb_poly_set_round(f.value, exact, prec); }

    // Proves what the current approximations allow; true when every root is tight.
    bool prove(slong prec)
    {
        Ball difference;
        Bound product, factor, size;
        for (slong i = 0; i < n; ++i) {
            if (!evaluated[i]) {
                acb_poly_evaluate2(values[i], slopes[i], f.value, z[i], prec);
                evaluated[i] = 1;
            }
        }
        for (slong i = 0; i < n; ++i) {
            for (slong j = i + 1; j < n; ++j) {
                acb_sub(difference.value, z[i], z[j], prec);
                acb_get_mag_lower(distances[i * n + j].value, difference.value);
                const Complex gap {
                    arf_get_d(arb_midref(acb_realref(difference.value)), ARF_RND_NEAR),
                    arf_get_d(arb_midref(acb_imagref(difference.value)), ARF_RND_NEAR)};
                gaps[i * n + j] = gap;
                gaps[j * n + i] = {-gap.re, -gap.im};
                mag_set(distances[j * n + i].value, distances[i * n + j].value);
            }
        }
        bool all = true;
        for (slong i = 0; i < n; ++i) {
            acb_get_mag_lower(product.value, f.value->coeffs + n);
            for (slong j = 0; j < n; ++j)
                if (j != i)
                    mag_mul_lower(product.value, product.value, distances[i * n + j].value);
            acb_get_mag(size.value, values[i]);
            if (mag_is_zero(size.value))
                mag_zero(radii[i].value); // z_i is exactly the root
            else
                mag_div(radii[i].value, size.value, product.value);
            mag_mul_ui(radii[i].value, radii[i].value, static_cast<ulong>(n));
        }
        for (slong i = 0; i < n; ++i) {
            bool apart = mag_is_finite(radii[i].value);
            for (slong j = 0; j < n && apart; ++j) {
                if (j != i) {
                    mag_add(factor.value, radii[i].value, radii[j].value);
                    apart = mag_cmp(distances[i * n + j].value, factor.value) > 0;
                }
            }
            acb_get_mag_lower(size.value, z[i]);
            mag_mul_2exp_si(size.value, size.value, -tightBits);
            tight[i] = apart && mag_cmp(radii[i].value, size.value) <= 0;
            all = all && tight[i];
        }
        return all;
    }

    // One Aberth–Ehrlich sweep from the values at hand (every root against the others' present
    // approximations) for the roots not yet tight, after prove() at those approximations. True
    // when every step was below the precision.
    bool sweep(slong prec)
    {
        Ball newton, repulsion, difference, term;
        Bound stepSize, limit;
        bool settled = true;
        for (slong i = 0; i < n; ++i) {
            if (tight[i])
                continue;
            acb_div(newton.value, values[i], slopes[i], prec);
            // Σ 1/(z_i − z_j) enters the step only as a factor 1 − N·Σ, near 1 once the steps
            // are small: the differences to the double nearest suffice, where doubles hold them.
            Complex sum {0.0, 0.0};
            bool inDoubles = true;
            for (slong j = 0; j < n && inDoubles; ++j) {
                if (j == i)
                    continue;
                const Complex gap = gaps[i * n + j];
                const double size = std::fabs(gap.re) + std::fabs(gap.im);
                inDoubles = size >= 0x1p-960 && size <= 0x1p960;
                if (inDoubles)
                    sum = sum + Complex {1.0, 0.0} / gap;
            }
            if (inDoubles && isFinite(sum)) {
                acb_set_d_d(repulsion.value, sum.re, sum.im);
            } else {
                acb_zero(repulsion.value);
                for (slong j = 0; j < n; ++j) {
                    if (j == i)
                        continue;
                    acb_sub(difference.value, z[i], z[j], prec);
                    acb_inv(term.value, difference.value, 64);
                    acb_add(repulsion.value, repulsion.value, term.value, 64);
                }
            }
            acb_mul(term.value, newton.value, repulsion.value, prec);
            acb_sub_ui(term.value, term.value, 1, prec);
            acb_neg(term.value, term.value);
            acb_div(steps[i], newton.value, term.value, prec);
            acb_get_mid(steps[i], steps[i]);
            if (!acb_is_finite(steps[i])) {
                // A zero derivative or coinciding values: Newton's step alone, or nothing.
                acb_get_mid(steps[i], newton.value);
                if (!acb_is_finite(steps[i]))
                    acb_zero(steps[i]);
            }
            acb_get_mag(stepSize.value, steps[i]);
            acb_get_mag_lower(limit.value, z[i]);
            mag_mul_2exp_si(limit.value, limit.value, 12 - prec);
            settled = settled && mag_cmp(stepSize.value, limit.value) <= 0;
        }
        for (slong i = 0; i < n; ++i) {
            if (tight[i] || acb_is_zero(steps[i]))
                continue;
            acb_sub(z[i], z[i], steps[i], prec);
            acb_get_mid(z[i], z[i]);
            evaluated[i] = 0;
        }
        return settled;
    }

    // Real roots and conjugate pairs from the isolation of a real factor: the mirror image of
    // disc i holds the conjugate of its root, which lies in the one disc that image meets.
    void symmetrize()
    {
        Ball mirror, difference;
        Bound sum, gap;
        std::vector<char> done(n, 0);
        for (slong i = 0; i < n; ++i) {
            if (done[i])
                continue;
            acb_conj(mirror.value, z[i]);
            slong met = -1, meetings = 0;
            for (slong j = 0; j < n; ++j) {
                acb_sub(difference.value, mirror.value, z[j], MAG_BITS * 4);
                acb_get_mag_lower(gap.value, difference.value);
                mag_add(sum.value, radii[i].value, radii[j].value);
                if (mag_cmp(gap.value, sum.value) <= 0) {
                    met = j;
                    ++meetings;
                }
            }
            if (meetings != 1 || done[met])
                continue;
            if (met == i) {
                // |x − Re z| ≤ |x − z| for the real root x: the radius still holds.
                arb_zero(acb_imagref(z[i]));
                done[i] = 1;
                continue;
            }
            const slong base = mag_cmp(radii[i].value, radii[met].value) <= 0 ? i : met;
            const slong other = base == i ? met : i;
            acb_conj(z[other], z[base]);
            mag_set(radii[other].value, radii[base].value);
            done[i] = done[met] = 1;
        }
    }

    // Two approximations that the last proof could not tell apart: they converge on one root.
    bool collapsed() const
    {
        for (slong i = 0; i < n * n; ++i)
            if (i / n != i % n && mag_is_zero(distances[i].value))
                return true;
        return false;
    }

    ProvenDisc disc(slong i) const
    {
        Complex value {nearestDouble(arb_midref(acb_realref(z[i]))),
            nearestDouble(arb_midref(acb_imagref(z[i])))};
        if (!isFinite(value))
            return {value, infinity, true};
        // A root below the smallest subnormal: listed as the double nearest, never confirmed.
        const bool vanished = value.re == 0.0 && value.im == 0.0 && !acb_is_zero(z[i]);
        Ball difference;
        acb_set_d_d(difference.value, value.re, value.im);
        acb_sub(difference.value, difference.value, z[i], firstPrecision);
        Bound radius;
        acb_get_mag(radius.value, difference.value);
        mag_add(radius.value, radius.value, radii[i].value);
        return {value, upperDouble(radius.value), vanished};
    }

    const acb_poly_struct *exact;
    BallPolynomial f; // exact, rounded to the working precision
    const slong n;
    BallVector z, values, slopes, steps;
    std::unique_ptr<Bound[]> radii, distances;
    std::vector<Complex> gaps; // z_i − z_j as the double nearest, from the last proof
    std::vector<char> evaluated, tight;
};

} // namespace

namespace {

// From `start`, or where it is null, from the Newton polygon's starting values.
Isolation attempt(
    const ExactFactor &factor, const std::vector<Complex> *start, const NewtonPolygon &polygon)
{
    const slong n = factor.degree;
    Isolation result;
    Refinement refinement(factor.polynomial->value, n);
    if (start) {
        for (slong i = 0; i < n; ++i)
            acb_set_d_d(refinement.z[i], (*start)[i].re, (*start)[i].im);
    } else {
        newtonPolygonStart(factor.polynomial->value, polygon, refinement.z);
    }
    // Per precision a bounded number of sweeps, and the precision bounded: this always ends.
    for (slong prec = firstPrecision; prec <= lastPrecision && !result.isolated; prec *= 2) {
        refinement.round(prec);
        // Values found with fewer bits are valid but may be too wide to prove anything more.
        for (slong i = 0; i < n; ++i)
            refinement.evaluated[i] = refinement.evaluated[i] && refinement.tight[i];
        const auto tightCount
            = [&] { return std::count(refinement.tight.begin(), refinement.tight.end(), 1); };
        const auto tightBefore = tightCount();
        bool settled = false;
        for (int sweep = 0; sweep < sweepsPerPrecision; ++sweep) {
            if (refinement.prove(prec)) {
                result.isolated = true;
                break;
            }
            if (start && refinement.collapsed())
                break;
            settled = refinement.sweep(prec);
            if (settled)
                break;
        }
        // From the doubles' values, a whole precision's sweeps that neither settle nor make one
        // more root tight mean the iteration is stuck (two approximations drawn to one root, the
        // one they leave far off); more bits would not free it, the Newton polygon's values do.
        if (start && !result.isolated
            && (refinement.collapsed() || (!settled && tightCount() == tightBefore)))
            break;
    }
    if (!result.isolated) {
        refinement.round(lastPrecision);
        refinement.prove(lastPrecision);
    }
    if (result.isolated && factor.real)
        refinement.symmetrize();
    for (slong i = 0; i < n; ++i)
        result.discs.push_back(refinement.disc(i));
    return result;
}

} // namespace

Isolation isolateInDoubles(
    const std::vector<Complex> &coefficients, const std::vector<Complex> &approximations)
{
    Isolation result;
    const std::size_t n = approximations.size();
    if (n == 0 || !usableStart(approximations, n))
        return result;
    const std::vector<RefinedDisc> refined = refinedInclusionDiscs(coefficients, approximations);
    // For the test of separation, discs about the approximations that hold the refined ones.
    std::vector<double> reach(n);
    for (std::size_t i = 0; i < n; ++i)
        reach[i] = (modulus(refined[i].correction) * (1.0 + 4.0 * epsilon) + refined[i].radius)
            * (1.0 + 2.0 * epsilon);
    result.isolated = true;
    for (std::size_t i = 0; i < n && result.isolated; ++i) {
        result.isolated = std::isfinite(reach[i]);
        for (std::size_t j = 0; j < i && result.isolated; ++j)
            result.isolated = discsApart(approximations[i], reach[i], approximations[j], reach[j]);
    }
    if (!result.isolated)
        return result;
    for (const RefinedDisc &disc : refined) {
        const Complex value = disc.center + disc.correction; // the double nearest the centre
        // value − center is exact (the correction is far below the centre), less the correction
        // once rounded.
        const Complex off = (value - disc.center) - disc.correction;
        const double distance = off.re == 0.0 && off.im == 0.0
            ? 0.0
            : modulus(off) * (1.0 + 4.0 * epsilon)
                + 4.0 * std::numeric_limits<double>::denorm_min();
        result.discs.push_back({value, (distance + disc.radius) * (1.0 + 2.0 * epsilon), false});
    }
    return result;
}

// A disc that meets no other holds the isolated disc's own root (docs/certification.md, "Discs").
void tighten(const acb_poly_t f, std::vector<ProvenDisc> &discs)
{
    const slong n = acb_poly_degree(f);
    Ball c, value, slope, step, difference;
    Bound above, below, radius;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const ProvenDisc &disc = discs[i];
        // Within about an ulp already: half an ulp is the least any double's disc can have.
        if (disc.beyondRange || disc.radius <= 0x1p-52 * modulus(disc.value))
            continue;
        acb_set_d_d(c.value, disc.value.re, disc.value.im);
        for (int iteration = 0; iteration < 8; ++iteration) {
            const slong prec = iteration < 5 ? firstPrecision : 2 * firstPrecision;
            acb_poly_evaluate2(value.value, slope.value, f, c.value, prec);
            acb_get_mag(above.value, value.value);
            acb_get_mag_lower(below.value, slope.value);
            mag_div(radius.value, above.value, below.value);
            mag_mul_ui(radius.value, radius.value, static_cast<ulong>(n));
            const Complex center {nearestDouble(arb_midref(acb_realref(c.value))),
                nearestDouble(arb_midref(acb_imagref(c.value)))};
            if (mag_is_finite(radius.value) && isFinite(center)) {
                acb_set_d_d(difference.value, center.re, center.im);
                acb_sub(difference.value, difference.value, c.value, prec);
                acb_get_mag(above.value, difference.value);
                mag_add(above.value, above.value, radius.value);
                const double r = upperDouble(above.value);
                bool own = r < disc.radius;
                for (std::size_t j = 0; j < discs.size() && own; ++j)
                    own = j == i || discsApart(center, r, discs[j].value, discs[j].radius);
                if (own && r <= 0x1p-52 * modulus(center)) {
                    discs[i] = {center, r, false};
                    break;
                }
            }
            acb_div(step.value, value.value, slope.value, prec);
            acb_sub(c.value, c.value, step.value, prec);
            acb_get_mid(c.value, c.value);
            if (!acb_is_finite(c.value))
                break;
        }
    }
}

// Every disc keeps holding its own root (docs/certification.md, "Real roots and conjugates").
void pairConjugates(std::vector<ProvenDisc> &discs)
{
    const std::size_t n = discs.size();
    std::vector<char> done(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (done[i] || discs[i].beyondRange)
            continue;
        std::size_t met = n, meetings = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (!discs[j].beyondRange
                && !discsApart(
                    conjugate(discs[i].value), discs[i].radius, discs[j].value, discs[j].radius)) {
                met = j;
                ++meetings;
            }
        }
        if (meetings != 1 || done[met])
            continue;
        if (met == i) {
            // |x − Re v| ≤ |x − v| for the real root x: the radius still holds.
            discs[i].value.im = 0.0;
        } else {
            const std::size_t base = discs[i].radius <= discs[met].radius ? i : met;
            const std::size_t other = base == i ? met : i;
            discs[other] = {conjugate(discs[base].value), discs[base].radius, false};
        }
        done[i] = done[met] = 1;
    }
}

Isolation isolate(const ExactFactor &factor, const std::vector<Complex> &start)
{
    if (factor.degree < 1)
        return {};
    const NewtonPolygon polygon(factor.polynomial->value);
    // Approximations from doubles that sit on one root together (as real starting values of a
    // real polynomial may) can stay there: then the Newton polygon's values. Where the polygon
    // has groups apart, its values are good to 2^-30 and come first; the doubles' reach this
    // step only where their own discs proved too little.
    const bool usable = usableStart(start, static_cast<std::size_t>(factor.degree));
    const bool apart = polygon.groups.size() > 2;
    if (usable && !apart) {
        Isolation fromStart = attempt(factor, &start, polygon);
        if (fromStart.isolated)
            return fromStart;
    }
    Isolation fromPolygon = attempt(factor, nullptr, polygon);
    if (fromPolygon.isolated || !usable || !apart)
        return fromPolygon;
    Isolation fromStart = attempt(factor, &start, polygon);
    return fromStart.isolated ? fromStart : fromPolygon;
}

} // namespace polyroots
