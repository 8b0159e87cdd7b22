// Aberth–Ehrlich sweeps in ball arithmetic on the exact factor, with inclusion discs proven after
// every sweep, until every root has a tight disc of its own.
#include "engine/ballisolation.h"

#include "engine/ballarithmetic.h"
#include "engine/inclusiondiscs.h"
#include "engine/newtonpolygon.h"
#include "engine/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace polyroots {

namespace {

using namespace balls;

constexpr slong lastPrecision = 4096;
constexpr int sweepsPerPrecision = 40;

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
    {
        real = takeRealPolynomial(exactReal, f);
    }

    // The coefficients as balls of `prec` bits that hold the exact ones: exact integers can be
    // thousands of bits long where the coefficients span many decades, and every product with
    // them would cost as much.
    void round(slong prec)
    {
        acb_poly_set_round(f.value, exact, prec);
        if (real)
            arb_poly_set_round(fReal.value, exactReal.value, prec);
    }

    void evaluate(slong i, slong prec)
    {
        if (real)
            arb_poly_evaluate2_acb(values[i], slopes[i], fReal.value, z[i], prec);
        else
            acb_poly_evaluate2(values[i], slopes[i], f.value, z[i], prec);
    }

    // The values, derivatives and distances at the current approximations, as the sweep and the
    // proof need them. A root that has not moved since keeps its value, and a pair of such roots
    // its distance (still a lower bound, whatever the precision now).
    void measure(slong prec)
    {
        Ball difference;
        std::vector<char> moved(n, 0);
        for (slong i = 0; i < n; ++i) {
            if (!evaluated[i]) {
                evaluate(i, prec);
                evaluated[i] = 1;
                moved[i] = 1;
            }
        }
        for (slong i = 0; i < n; ++i) {
            for (slong j = i + 1; j < n; ++j) {
                if (!moved[i] && !moved[j] && measured)
                    continue;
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
        measured = true;
    }

    // Whether a proof at the approximations measured now can make a root tight that is not yet:
    // where the last sweep's step s_i was small enough that the iteration, at least quadratic near
    // a root apart from the others, has left an error about |s_i|²/d_i (d_i the distance to the
    // nearest other approximation), well below 2^-tightBits·|z_i|: |s_i|² ≤ 2^(20 − tightBits)·
    // |z_i|·d_i, generous by 2^20. A root without a step (its value 0, or no finite step) may be
    // exact. Only a guide to when to prove: every proof stands on its own.
    bool mayTighten() const
    {
        Bound step, limit, nearest;
        for (slong i = 0; i < n; ++i) {
            if (tight[i])
                continue;
            if (acb_is_zero(steps[i]))
                return true;
            mag_inf(nearest.value);
            for (slong j = 0; j < n; ++j)
                if (j != i && mag_cmp(distances[i * n + j].value, nearest.value) < 0)
                    mag_set(nearest.value, distances[i * n + j].value);
            acb_get_mag(step.value, steps[i]);
            mag_mul(step.value, step.value, step.value);
            acb_get_mag_lower(limit.value, z[i]);
            mag_mul_lower(limit.value, limit.value, nearest.value);
            mag_mul_2exp_si(limit.value, limit.value, 20 - tightBits);
            if (mag_cmp(step.value, limit.value) <= 0)
                return true;
        }
        return false;
    }

    // Proves what the measured approximations allow; true when every root is tight.
    bool prove()
    {
        Bound product, factor, size;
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
            // N/(1 − N·Σ) = N + N·w with w = N·Σ/(1 − N·Σ): w has no more bits than Σ, so
            // 64 of them; only N + N·w needs the working precision.
            acb_mul(term.value, newton.value, repulsion.value, 64);
            acb_sub_ui(difference.value, term.value, 1, 64);
            acb_div(term.value, term.value, difference.value, 64);
            acb_neg(term.value, term.value);
            acb_mul(term.value, term.value, newton.value, prec);
            acb_add(steps[i], newton.value, term.value, prec);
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

    // Real roots and conjugate pairs from the isolation of a real factor, on the balls' own
    // centres and radii (pairMirrorImages()).
    void symmetrize()
    {
        Ball mirror;
        Bound sum, gap;
        const auto at = [](std::size_t i) { return static_cast<slong>(i); };
        pairMirrorImages(
            static_cast<std::size_t>(n), [](std::size_t) { return false; },
            [&](std::size_t i, std::size_t j) {
                acb_conj(mirror.value, z[at(i)]);
                acb_sub(mirror.value, mirror.value, z[at(j)], MAG_BITS * 4);
                acb_get_mag_lower(gap.value, mirror.value);
                mag_add(sum.value, radii[i].value, radii[j].value);
                return mag_cmp(gap.value, sum.value) <= 0;
            },
            [&](std::size_t i, std::size_t j) {
                return mag_cmp(radii[i].value, radii[j].value) <= 0;
            },
            // |x − Re z| ≤ |x − z| for the real root x: the radius still holds.
            [&](std::size_t i) { arb_zero(acb_imagref(z[at(i)])); },
            [&](std::size_t other, std::size_t base) {
                acb_conj(z[at(other)], z[at(base)]);
                mag_set(radii[other].value, radii[base].value);
            });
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

    // The same disc about value + correction, the correction the double nearest z − value.
    RefinedDisc fineDisc(slong i, Complex value) const
    {
        if (!isFinite(value))
            return {value, {0.0, 0.0}, infinity};
        Ball difference, rest;
        acb_set_d_d(difference.value, value.re, value.im);
        acb_sub(difference.value, z[i], difference.value, 2 * firstPrecision);
        const Complex correction {nearestDouble(arb_midref(acb_realref(difference.value))),
            nearestDouble(arb_midref(acb_imagref(difference.value)))};
        acb_set_d_d(rest.value, correction.re, correction.im);
        acb_sub(rest.value, difference.value, rest.value, 2 * firstPrecision);
        Bound radius;
        acb_get_mag(radius.value, rest.value);
        mag_add(radius.value, radius.value, radii[i].value);
        return {value, correction, upperDouble(radius.value)};
    }

    const acb_poly_struct *exact;
    BallPolynomial f; // exact, rounded to the working precision
    bool real;
    RealBallPolynomial exactReal, fReal; // the same, where every coefficient is real
    const slong n;
    BallVector z, values, slopes, steps;
    std::unique_ptr<Bound[]> radii, distances;
    std::vector<Complex> gaps; // z_i − z_j as the double nearest, from the last proof
    std::vector<char> evaluated, tight;
    bool measured = false; // the distances hold for the approximations not moved since
};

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
            refinement.measure(prec);
            // A proof where the sweeps' own steps say it can tighten a root, and at the first and
            // last sweep of each precision, which decide whether more bits are worth it.
            const bool worthProving
                = sweep == 0 || sweep == sweepsPerPrecision - 1 || refinement.mayTighten();
            if (worthProving && refinement.prove()) {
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
        refinement.measure(lastPrecision);
        refinement.prove();
    }
    if (result.isolated && factor.real)
        refinement.symmetrize();
    for (slong i = 0; i < n; ++i)
        result.discs.push_back(refinement.disc(i));
    if (result.isolated)
        for (slong i = 0; i < n; ++i)
            result.fine.push_back(refinement.fineDisc(i, result.discs[i].value));
    return result;
}

} // namespace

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
