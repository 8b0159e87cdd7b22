// Clusters of roots: Pellet's test on the factor shifted exactly to the cluster's centre, then
// either one entry for the whole cluster (one rounding cell) or the roots parted in the shifted
// coordinates (docs/certification.md, "Clusters").
#include "engine/clusters.h"

#include "engine/ballarithmetic.h"
#include "engine/certification.h"
#include "engine/inclusiondiscs.h"
#include "engine/nearestvalue.h"
#include "engine/newtonpolygon.h"
#include "engine/rounding.h"
#include "engine/startingvalues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

namespace polyroots {

using namespace balls;

namespace {

constexpr slong workingBits = 128;
constexpr slong lastCentreBits = 4096;
// A cluster wider than 2^-wideClusterBits of its centre's modulus is left to isolation in balls.
constexpr double wideClusterBits = 40.0;
// Newton's iteration on such roots ends once their radius is below 2^-wideEnough of their
// modulus: tight, and mostly inside one rounding cell.
constexpr slong wideEnough = 100;

// The double nearest each part; beyond the largest, the direction alone.
Complex nearestDoubles(const acb_t z)
{
    const auto part = [](const arf_t x) {
        if (arf_cmpabs_2exp_si(x, 1024) >= 0)
            return arf_sgn(x) * infinity;
        return arf_get_d(x, ARF_RND_NEAR);
    };
    return {part(arb_midref(acb_realref(z))), part(arb_midref(acb_imagref(z)))};
}

// A disc below 2^-tightBits of its centre's modulus, as isolation in balls makes them.
bool tight(const acb_t z, const mag_t radius)
{
    Bound size;
    acb_get_mag_lower(size.value, z);
    mag_mul_2exp_si(size.value, size.value, -tightBits);
    return mag_cmp(radius, size.value) <= 0;
}

// The spacing of the doubles at x.
double unitInLastPlace(double x)
{
    const double size = std::fabs(x);
    return std::nextafter(size, infinity) - size;
}

// A disc in doubles that holds the ball's disc about z of radius r: the double nearest z, and
// the distance to z plus r, rounded up.
ProvenDisc enclosing(const acb_t z, const mag_t r)
{
    const Complex value = nearestDoubles(z);
    if (!isFinite(value))
        return {value, infinity, true};
    Ball difference;
    Bound radius;
    acb_set_d_d(difference.value, value.re, value.im);
    acb_sub(difference.value, difference.value, z, 2 * workingBits);
    acb_get_mag(radius.value, difference.value);
    mag_add(radius.value, radius.value, r);
    return {value, upperDouble(radius.value), false};
}

// Pellet's test: exactly k roots of g lie in |y| < 2^s when |g_k|·2^(ks) exceeds the sum of the
// other terms' moduli at 2^s. The exponent s is taken midway on the Newton polygon between the
// k-th and (k+1)-th root moduli it suggests, and bounded by `most` (log2). False where the
// polygon leaves no room.
bool pellet(const acb_poly_t g, slong k, double most, slong &s)
{
    const slong length = acb_poly_length(g);
    if (k >= length)
        return false;
    std::vector<double> logs(static_cast<std::size_t>(length), -infinity);
    Bound size;
    for (slong j = 0; j < length; ++j) {
        acb_get_mag(size.value, g->coeffs + j);
        if (!mag_is_zero(size.value))
            logs[j] = mag_get_d_log2_approx(size.value);
    }
    if (logs[k] == -infinity)
        return false;
    double low = -infinity, high = infinity;
    for (slong j = 0; j < length; ++j) {
        if (j < k && logs[j] > -infinity)
            low = std::max(low, (logs[j] - logs[k]) / static_cast<double>(k - j));
        if (j > k && logs[j] > -infinity)
            high = std::min(high, (logs[k] - logs[j]) / static_cast<double>(j - k));
    }
    if (high == infinity)
        high = low + 64.0; // no higher terms: any disc wide enough holds all k
    if (low == -infinity)
        low = high - 64.0; // a root 0 of multiplicity k: any small disc
    if (!(high - low > 2.0))
        return false;
    const double target = std::min(0.5 * (low + high), most);
    // 2^s scales terms of degree up to length − 1: s·j must stay far inside slong.
    if (!(target - low > 1.0) || !(std::fabs(target) < 0x1p40))
        return false;
    s = static_cast<slong>(std::floor(target));
    Bound term, sum, lead;
    mag_zero(sum.value);
    for (slong j = 0; j < length; ++j) {
        if (j == k)
            continue;
        acb_get_mag(term.value, g->coeffs + j);
        mag_mul_2exp_si(term.value, term.value, s * j);
        mag_add(sum.value, sum.value, term.value);
    }
    acb_get_mag_lower(lead.value, g->coeffs + k);
    mag_mul_2exp_si(lead.value, lead.value, s * k);
    return mag_cmp(lead.value, sum.value) > 0;
}

// Approximations u of the k small roots y = 2^scale·u of g about 0, for Newton's iteration to
// start from: the roots of g(2^scale·u) over its k-th term, in doubles, which hold the k roots
// about |u| = 1 apart; the terms above k that cannot move them by 2^-60 are left out, and the k
// smallest roots of the rest taken. False where doubles cannot hold those terms.
bool smallRootsInDoubles(
    const acb_poly_t g, slong scale, slong k, bool real, const BallVector &roots)
{
    const slong n = acb_poly_degree(g);
    if (k < 1 || k > n || acb_contains_zero(g->coeffs + k))
        return false;
    Bound size;
    acb_get_mag(size.value, g->coeffs + k);
    const slong lead = static_cast<slong>(std::lround(mag_get_d_log2_approx(size.value)));
    Float scaled;
    const auto part = [&](const arf_t x, slong j) {
        arf_mul_2exp_si(scaled.value, x, scale * (j - k) - lead);
        return arf_cmpabs_2exp_si(scaled.value, -1000) < 0 ? 0.0
                                                           : arf_get_d(scaled.value, ARF_RND_NEAR);
    };
    std::vector<Complex> terms; // lowest power first
    slong last = k;
    for (slong j = 0; j <= n; ++j) {
        const acb_struct *c = g->coeffs + j;
        const Complex t {part(arb_midref(acb_realref(c)), j), part(arb_midref(acb_imagref(c)), j)};
        if (!isFinite(t) || std::fabs(t.re) + std::fabs(t.im) > 0x1p600)
            return false;
        if (j > k && std::fabs(t.re) + std::fabs(t.im) >= 0x1p-60)
            last = j;
        terms.push_back(t);
    }
    ExactFactor local;
    local.degree = static_cast<int>(last);
    local.real = real;
    for (slong j = last; j >= 0; --j)
        local.doubles.push_back(terms[static_cast<std::size_t>(j)]);
    std::vector<Complex> u = doubleApproximations(local, 0, nullptr);
    if (static_cast<slong>(u.size()) != last)
        return false;
    std::partial_sort(u.begin(), u.begin() + k, u.end(),
        [](Complex a, Complex b) { return squaredModulus(a) < squaredModulus(b); });
    for (slong j = 0; j < k; ++j)
        acb_set_d_d(roots[j], u[static_cast<std::size_t>(j)].re, u[static_cast<std::size_t>(j)].im);
    return true;
}

// Newton's iteration in balls from z on f at `prec`, up to `steps` steps, kept real where asked,
// and stopped early where `enough` is given and the radius is below 2^-enough of |z|; the disc
// of radius n·|f(z)|/|f′(z)| about the result holds a root of f.
void newton(
    const acb_poly_t f, acb_t z, mag_t radius, slong prec, int steps, bool real, slong enough = 0)
{
    Ball value, slope, step;
    Bound below, size, last, goal;
    // Real coefficients: evaluated as such, for about half the products.
    RealBallPolynomial realF;
    const bool realCoefficients = takeRealPolynomial(realF, f);
    for (int i = 0; i <= steps; ++i) {
        if (realCoefficients)
            arb_poly_evaluate2_acb(value.value, slope.value, realF.value, z, prec);
        else
            acb_poly_evaluate2(value.value, slope.value, f, z, prec);
        newtonRadius(radius, value.value, slope.value, acb_poly_degree(f));
        if (i == steps || mag_is_zero(radius))
            return;
        if (enough > 0) {
            acb_get_mag_lower(goal.value, z);
            mag_mul_2exp_si(goal.value, goal.value, -enough);
            if (mag_cmp(radius, goal.value) <= 0)
                return;
        }
        acb_div(step.value, value.value, slope.value, prec);
        acb_sub(z, z, step.value, prec);
        acb_get_mid(z, z);
        if (real)
            arb_zero(acb_imagref(z));
        if (!acb_is_finite(z))
            return;
        // A step below the precision, or one that no longer halves (rounding noise): once more,
        // for the radius at the result.
        acb_get_mag(below.value, step.value);
        acb_get_mag_lower(size.value, z);
        mag_mul_2exp_si(size.value, size.value, 4 - prec);
        const bool stalled = i > 0 && mag_cmp(below.value, last.value) >= 0;
        if (mag_cmp(below.value, size.value) <= 0 || stalled)
            steps = i + 1;
        mag_mul_2exp_si(last.value, below.value, -1);
    }
}

// The k roots of the factor in a cluster about `start`, proven in a disc of their own that meets
// no disc of `others`: as one entry where that disc lies in one rounding cell, else parted.
struct Cluster
{
    const ExactFactor &factor;
    bool *wide; // set where the cluster is wide enough for isolation in balls
    // Wide clusters parted here too: where the roots' moduli lie far apart, isolation in balls
    // spends many sweeps on them.
    bool partWide;

    // The disc about the cluster's centre that Pellet's test proves to hold exactly k roots, as
    // one entry or parted. The centre is the simple root of f^(k−1) that the cluster's mean lies
    // next to, to as many bits as the cluster's own size asks (an approximation: only the proofs
    // need rigour); f(centre + y), shifted exactly, has the cluster's roots as its small roots.
    // The count k is the group's size, or up to three more where approximations that belong to
    // the cluster wandered off: Pellet's test proves whichever holds.
    enum class Outcome { settled, failed, otherCount };

    // `noCluster`: Pellet's test accepts none of those counts about this centre.
    bool settle(Complex start, slong &k, std::vector<KnownRoot> &out, ProvenDisc &whole,
        bool &noCluster) const
    {
        noCluster = false;
        const Outcome first = settleAs(start, k, out, whole);
        if (first != Outcome::otherCount)
            return first == Outcome::settled;
        // One exact shift to the centre the group's own count gives tells which larger count
        // holds, if any.
        const acb_poly_struct *f = factor.polynomial->value;
        Ball centre;
        BallPolynomial derivative, g;
        Bound radius;
        acb_set_d_d(centre.value, start.re, start.im);
        acb_poly_set_round(derivative.value, f, workingBits);
        for (slong d = 1; d < k; ++d)
            acb_poly_derivative(derivative.value, derivative.value, workingBits);
        newton(derivative.value, centre.value, radius.value, workingBits, 40,
            factor.real && start.im == 0.0);
        if (!acb_is_finite(centre.value))
            return false;
        acb_poly_taylor_shift(g.value, f, centre.value, ARF_PREC_EXACT);
        const slong most = std::min<slong>(k + 3, factor.degree);
        slong count = k + 1, s = 0;
        while (count <= most && !pellet(g.value, count, infinity, s))
            ++count;
        noCluster = count > most;
        if (noCluster || settleAs(start, count, out, whole) != Outcome::settled)
            return false;
        k = count;
        return true;
    }

    Outcome settleAs(Complex start, slong k, std::vector<KnownRoot> &out, ProvenDisc &whole) const
    {
        const acb_poly_struct *f = factor.polynomial->value;
        const bool real = factor.real && start.im == 0.0;
        Ball centre;
        BallPolynomial derivative, g;
        Bound radius, size, top;
        acb_set_d_d(centre.value, start.re, start.im);
        // The cluster's size, from g's lowest terms: (|g_0|/|g_k|)^(1/k) about its centre; and
        // whether that is wide: no cluster below the doubles' resolution.
        double logSize = 0.0;
        const auto isWide = [&] {
            acb_get_mag(size.value, g.value->coeffs + 0);
            acb_get_mag(top.value, g.value->coeffs + k);
            logSize = mag_is_zero(size.value)
                ? -infinity
                : (mag_get_d_log2_approx(size.value) - mag_get_d_log2_approx(top.value))
                    / static_cast<double>(k);
            acb_get_mag(size.value, centre.value);
            const double logCentre = mag_get_d_log2_approx(size.value);
            return logSize > logCentre - wideClusterBits && logSize < logCentre;
        };
        // Where the moduli lie far apart, clusters are mostly wide ones, which need no centre
        // better than their approximations' mean: parted about it first.
        if (partWide) {
            acb_poly_taylor_shift(g.value, f, centre.value, ARF_PREC_EXACT);
            slong s = 0;
            if (pellet(g.value, k, infinity, s) && isWide()
                && parted(g.value, centre.value, s, k, real, out, whole, true))
                return Outcome::settled;
        }
        for (slong bits = workingBits; bits <= lastCentreBits; bits *= 2) {
            acb_poly_set_round(derivative.value, f, bits);
            for (slong d = 1; d < k; ++d)
                acb_poly_derivative(derivative.value, derivative.value, bits);
            newton(derivative.value, centre.value, radius.value, bits, 40, real);
            if (!acb_is_finite(centre.value))
                return Outcome::failed;
            acb_poly_taylor_shift(g.value, f, centre.value, ARF_PREC_EXACT);
            const Complex value = nearestDoubles(centre.value);
            if (!isFinite(value))
                return Outcome::failed;
            // One rounding cell for all k: a disc that fits inside the centre's cell.
            const double cell = std::min(unitInLastPlace(value.re), unitInLastPlace(value.im));
            slong s = 0;
            if (pellet(g.value, k, std::log2(cell) - 2.0, s)) {
                mag_one(radius.value);
                mag_mul_2exp_si(radius.value, radius.value, s);
                if (one(centre.value, radius.value, k, out, whole))
                    return Outcome::settled;
            }
            if (!pellet(g.value, k, infinity, s))
                return Outcome::otherCount; // not k roots apart from the others
            // Roots this far apart are no cluster below the doubles' resolution: isolation in
            // balls parts them at its first precisions, and faster, but where the moduli lie far
            // apart; there the shifted factor scaled to the cluster's size holds them apart in
            // doubles, and a few Newton steps make their discs.
            // (Roots about 0, as wide as their own moduli, are parted below at once.)
            if (isWide()) {
                if (partWide && parted(g.value, centre.value, s, k, real, out, whole, true))
                    return Outcome::settled;
                *wide = true;
                return Outcome::failed;
            }
            // The cluster's size against the centre's bits: with too few, its roots are not
            // yet small roots of their own in the shifted coordinates.
            acb_get_mag(size.value, centre.value);
            const double needed = mag_get_d_log2_approx(size.value) - logSize + 40.0;
            if (needed > static_cast<double>(bits) && bits < lastCentreBits)
                continue;
            return parted(g.value, centre.value, s, k, real, out, whole) ? Outcome::settled
                                                                         : Outcome::failed;
        }
        return Outcome::failed;
    }

    // The cluster's disc as one entry, where every point of it rounds to one double. Pellet's
    // test again for a disc small enough for the cell, if the first was too wide.
    bool one(const acb_t centre, const mag_t radius, slong k, std::vector<KnownRoot> &out,
        ProvenDisc &whole) const
    {
        Ball disc;
        acb_set(disc.value, centre);
        acb_add_error_mag(disc.value, radius);
        const std::optional<Complex> nearest = nearestValue(disc.value);
        if (!nearest)
            return false;
        const ProvenDisc proven = enclosing(centre, radius);
        if (proven.beyondRange)
            return false;
        whole = proven;
        out.push_back({proven.value, proven.radius, static_cast<int>(k) * factor.multiplicity,
            false, nearest});
        return true;
    }

    // The cluster parted: approximations of the small roots of g from its lowest k + 1 terms
    // (scaled so that Arb's iteration starts near them), Newton's iteration on g, and discs
    // pairwise apart inside the disc of Pellet's test, which holds exactly k roots: each then
    // holds one.
    bool parted(const acb_poly_t g, const acb_t centre, slong s, slong k, bool real,
        std::vector<KnownRoot> &out, ProvenDisc &whole, bool wide = false) const
    {
        BallPolynomial low, rounded;
        // A wide cluster's roots are tight at fewer bits: their size is above 2^-40 of their
        // centre's.
        const slong bits = wide ? workingBits : 2 * workingBits;
        const slong enough = wide ? wideEnough : 0;
        acb_poly_set_round(rounded.value, g, bits);
        // The lowest terms scaled to roots of modulus about 1.
        slong lowest = 0;
        while (lowest < k && acb_is_zero(g->coeffs + lowest))
            ++lowest;
        Bound size;
        double logScale = s;
        if (lowest < k) {
            Bound top;
            acb_get_mag(size.value, g->coeffs + lowest);
            acb_get_mag(top.value, g->coeffs + k);
            logScale = (mag_get_d_log2_approx(size.value) - mag_get_d_log2_approx(top.value))
                / static_cast<double>(k - lowest);
        }
        const slong scale = static_cast<slong>(std::lround(logScale));
        // Approximations in doubles first, as they cost little; Arb's own root finder on the
        // lowest terms where those prove nothing, but for a wide cluster, which isolation in
        // balls parts for less.
        BallVector roots(k);
        if (smallRootsInDoubles(g, scale, k, real, roots)
            && partedFrom(
                roots, rounded.value, g, centre, s, scale, k, real, bits, enough, out, whole))
            return true;
        if (wide)
            return false;
        acb_poly_fit_length(low.value, k + 1);
        for (slong j = 0; j <= k; ++j) {
            acb_set_round(low.value->coeffs + j, g->coeffs + j, workingBits);
            acb_mul_2exp_si(low.value->coeffs + j, low.value->coeffs + j, scale * j);
        }
        _acb_poly_set_length(low.value, k + 1);
        _acb_poly_normalise(low.value);
        if (acb_poly_degree(low.value) != k)
            return false;
        if (acb_poly_find_roots(roots[0], low.value, nullptr, 16 + 2 * k, workingBits) < k)
            return false; // roots that crowd again: a cluster inside the cluster
        return partedFrom(
            roots, rounded.value, g, centre, s, scale, k, real, bits, enough, out, whole);
    }

    // The parting from approximations of the small roots of g over 2^scale: Newton's iteration
    // on g rounded, discs inside Pellet's disc of radius 2^s and pairwise apart.
    bool partedFrom(const BallVector &roots, const acb_poly_t rounded, const acb_poly_t g,
        const acb_t centre, slong s, slong scale, slong k, bool real, slong bits, slong enough,
        std::vector<KnownRoot> &out, ProvenDisc &whole) const
    {
        Bound size;
        std::vector<Bound> radii(static_cast<std::size_t>(k));
        for (slong j = 0; j < k; ++j) {
            acb_get_mid(roots[j], roots[j]);
            acb_mul_2exp_si(roots[j], roots[j], scale);
            if (real && arb_contains_zero(acb_imagref(roots[j])))
                arb_zero(acb_imagref(roots[j]));
            newton(rounded, roots[j], radii[j].value, bits, 8, false, enough);
            if (!acb_is_finite(roots[j]) || !mag_is_finite(radii[j].value)
                || !tight(roots[j], radii[j].value))
                return false;
        }
        // Inside Pellet's disc, pairwise apart.
        Ball zero, difference;
        Bound outer, gap, sum;
        mag_one(outer.value);
        mag_mul_2exp_si(outer.value, outer.value, s);
        for (slong j = 0; j < k; ++j) {
            if (!discInside(roots[j], radii[j].value, zero.value, outer.value))
                return false;
            for (slong i = 0; i < j; ++i) {
                acb_sub(difference.value, roots[i], roots[j], 2 * workingBits);
                acb_get_mag_lower(gap.value, difference.value);
                mag_add(sum.value, radii[i].value, radii[j].value);
                if (mag_cmp(gap.value, sum.value) <= 0)
                    return false;
            }
        }
        // A real g: a disc whose mirror image meets no other disc holds a real root (its
        // conjugate is a root inside Pellet's disc, so in some disc); of two whose images meet
        // only each other, the wider becomes the other's mirror image.
        std::vector<char> realRoot(static_cast<std::size_t>(k), 0);
        if (real) {
            Ball mirror;
            std::vector<char> done(static_cast<std::size_t>(k), 0);
            for (slong j = 0; j < k; ++j) {
                if (done[j])
                    continue;
                acb_conj(mirror.value, roots[j]);
                slong met = -1, meetings = 0;
                for (slong i = 0; i < k; ++i) {
                    acb_sub(difference.value, mirror.value, roots[i], 2 * workingBits);
                    acb_get_mag_lower(gap.value, difference.value);
                    mag_add(sum.value, radii[i].value, radii[j].value);
                    if (mag_cmp(gap.value, sum.value) <= 0) {
                        met = i;
                        ++meetings;
                    }
                }
                if (meetings != 1 || done[met])
                    continue;
                if (met == j) {
                    arb_zero(acb_imagref(roots[j]));
                    realRoot[j] = 1;
                } else {
                    const slong base = mag_cmp(radii[j].value, radii[met].value) <= 0 ? j : met;
                    const slong other = base == j ? met : j;
                    acb_conj(roots[other], roots[base]);
                    mag_set(radii[other].value, radii[base].value);
                }
                done[j] = done[met] = 1;
            }
        }
        // Each root's room: half the way to the others' discs and to Pellet's circle, so that
        // its nearest value may be refined inside it.
        std::vector<KnownRoot> found;
        NearestValues nearest(g, {}, real);
        nearest.shiftBy(centre);
        Ball x;
        Bound room, part;
        for (slong j = 0; j < k; ++j) {
            acb_get_mag(size.value, roots[j]);
            mag_sub_lower(room.value, outer.value, size.value);
            for (slong i = 0; i < k; ++i) {
                if (i == j)
                    continue;
                acb_sub(difference.value, roots[i], roots[j], 2 * workingBits);
                acb_get_mag_lower(gap.value, difference.value);
                mag_sub_lower(part.value, gap.value, radii[i].value);
                mag_min(room.value, room.value, part.value);
            }
            mag_mul_2exp_si(room.value, room.value, -1);
            if (mag_cmp(room.value, radii[j].value) < 0)
                mag_set(room.value, radii[j].value);
            acb_add(x.value, centre, roots[j], ARF_PREC_EXACT);
            const ProvenDisc proven = enclosing(x.value, radii[j].value);
            // Tight about the root itself, not only against the shift: roots about 0 of a
            // centre far from it are not (isolation in balls then parts them).
            if (proven.beyondRange || !tight(x.value, radii[j].value))
                return false;
            // The disc at hand may decide the nearest value already.
            acb_add_error_mag(x.value, radii[j].value);
            std::optional<Complex> value = nearestValue(x.value, realRoot[j]);
            if (!value)
                value = nearest.refine(roots[j], roots[j], room.value, realRoot[j], 4096);
            found.push_back({proven.value, proven.radius, factor.multiplicity, false, value});
        }
        whole = enclosing(centre, outer.value);
        if (whole.beyondRange)
            return false;
        out.insert(out.end(), found.begin(), found.end());
        return true;
    }
};

// A group of approximations, settled as one cluster where Pellet's test and the parting
// succeed, else split at the longest edge of its minimum spanning tree and each part settled.
// A lone approximation: Newton's iteration in balls; its disc holds at least one root.
struct Groups
{
    Groups(const ExactFactor &factor, const std::vector<Complex> &approximations)
        : factor(factor)
        , approximations(approximations)
    { }

    const ExactFactor &factor;
    const std::vector<Complex> &approximations;
    std::vector<KnownRoot> roots;
    std::vector<ProvenDisc> wholes; // per group, the disc holding its roots
    std::vector<int> counts; // per group, how many roots (at least, for a lone one)
    std::vector<int> lone; // per group, the lone root's index in `roots`, or −1
    int depth = 0;
    // Only the grouping, to see whether there is a cluster at all.
    bool geometryOnly = false;
    bool clusterSeen = false;
    bool wide = false; // some cluster is one for isolation in balls
    bool partWide = false; // Cluster::partWide
    bool aboutZero = false; // groups about 0 as wide as their moduli taken as clusters
    bool aboutZeroSeen = false; // some group was such a one
    // The settled clusters: their disc in `wholes`, their roots roots[first, last).
    struct Settled
    {
        std::size_t whole, first, last;
        Complex mean;
        double spread;
    };
    std::vector<Settled> clusters;
    std::vector<int> pending; // per lone group in order, its approximation

    // Newton's iteration in balls from each lone approximation. One that proves nothing, or
    // whose disc is not tight (it wandered off a cluster, or isolation in balls does better), is
    // left out: the counts must then add up without it. False, with the rest left undone, once
    // they no longer can (finish() would fail on them).
    bool settleLone()
    {
        BallPolynomial rounded;
        // Where the moduli lie far apart, the roots start from the Newton polygon's values, and
        // their discs come at fewer bits and steps.
        const slong bits = partWide ? workingBits : 2 * workingBits;
        if (!pending.empty())
            acb_poly_set_round(rounded.value, factor.polynomial->value, bits);
        std::size_t reachable = pending.size();
        for (std::size_t g = 0; g < lone.size(); ++g)
            reachable += lone[g] < 0 ? static_cast<std::size_t>(counts[g]) : 0;
        std::vector<char> kept(roots.size(), 1);
        std::size_t next = 0;
        for (std::size_t g = 0; g < lone.size(); ++g) {
            if (lone[g] < 0)
                continue;
            const Complex a = approximations[pending[next++]];
            const bool real = factor.real && a.im == 0.0;
            Ball z;
            Bound radius;
            acb_set_d_d(z.value, a.re, a.im);
            newton(rounded.value, z.value, radius.value, bits, 12, real, partWide ? wideEnough : 0);
            const std::size_t r = static_cast<std::size_t>(lone[g]);
            const ProvenDisc proven = acb_is_finite(z.value) && mag_is_finite(radius.value)
                    && tight(z.value, radius.value)
                ? enclosing(z.value, radius.value)
                : ProvenDisc {{}, infinity, true};
            if (proven.beyondRange) {
                kept[r] = 0;
                if (--reachable < approximations.size())
                    return false;
                continue;
            }
            roots[r] = {proven.value, proven.radius, factor.multiplicity, false, {}};
            wholes[g] = proven;
        }
        // The left-out ones dropped, the others' indices closed up.
        std::vector<int> newIndex(roots.size(), -1);
        std::vector<KnownRoot> keptRoots;
        for (std::size_t r = 0; r < roots.size(); ++r) {
            if (kept[r]) {
                newIndex[r] = static_cast<int>(keptRoots.size());
                keptRoots.push_back(roots[r]);
            }
        }
        std::vector<ProvenDisc> keptWholes;
        std::vector<int> keptCounts, keptLone;
        for (std::size_t g = 0; g < lone.size(); ++g) {
            if (lone[g] >= 0 && !kept[static_cast<std::size_t>(lone[g])])
                continue;
            keptWholes.push_back(wholes[g]);
            keptCounts.push_back(counts[g]);
            keptLone.push_back(lone[g] < 0 ? -1 : newIndex[static_cast<std::size_t>(lone[g])]);
        }
        roots = std::move(keptRoots);
        wholes = std::move(keptWholes);
        counts = std::move(keptCounts);
        lone = std::move(keptLone);
        pending.clear();
        return true;
    }

    bool settle(const std::vector<int> &members)
    {
        if (members.size() == 1) {
            if (geometryOnly)
                return true;
            // Its place kept, its disc formed by settleLone() once every cluster has settled:
            // a wide cluster leaves the factor to isolate(), and no lone root's work is then lost.
            pending.push_back(members.front());
            lone.push_back(static_cast<int>(roots.size()));
            roots.push_back({});
            wholes.push_back({});
            counts.push_back(1);
            return true;
        }
        Complex mean {0.0, 0.0};
        for (int i : members)
            mean = mean + approximations[i];
        const double count = static_cast<double>(members.size());
        mean = {mean.re / count, mean.im / count};
        double spread = 0.0;
        for (int i : members)
            spread = std::max(spread, modulus(approximations[i] - mean));
        // Worth a proof only where the group lies well apart from every other approximation
        // (or, being all of them, well away from 0): otherwise it is parted first.
        double gap = infinity;
        for (std::size_t j = 0; j < approximations.size(); ++j)
            if (std::find(members.begin(), members.end(), static_cast<int>(j)) == members.end())
                for (int i : members)
                    gap = std::min(gap, modulus(approximations[j] - approximations[i]));
        // Roots about 0, as wide as their own moduli, are first parted as lone roots, and taken
        // as a cluster about 0 only where that fails.
        const bool alone = gap < infinity ? 8.0 * spread < gap : 4.0 * spread < modulus(mean);
        const bool narrow = 16.0 * spread < modulus(mean);
        aboutZeroSeen = aboutZeroSeen || (alone && !narrow);
        const bool apart = (aboutZero || narrow) && alone;
        if (!apart || geometryOnly) {
            if (apart)
                clusterSeen = true;
            return apart ? true : splitAndSettle(members);
        }
        // A real factor's cluster that reaches the real axis may well be centred on it: a real
        // centre keeps the shifted factor real, and its real roots provably so.
        const Cluster cluster {factor, &wide, partWide};
        slong k = static_cast<slong>(members.size());
        ProvenDisc whole {};
        const std::size_t before = roots.size();
        // A real factor's cluster off the axis whose mirror image was settled already: the
        // mirror of a disc holding exactly k roots holds exactly their k conjugates, and the
        // mirror of a disc holding one root its conjugate.
        if (factor.real && !onAxisCentre(mean, spread)) {
            for (const Settled &done : clusters) {
                const ProvenDisc &other = wholes[done.whole];
                // Its approximations are the mirror image of this group's, as near as theirs
                // are to their roots (the final check proves the rest).
                if (!(modulus(conjugate(mean) - done.mean) <= spread + done.spread)
                    || std::fabs(other.value.im) <= other.radius)
                    continue;
                for (std::size_t r = done.first; r < done.last; ++r) {
                    KnownRoot mirror = roots[r];
                    mirror.value = conjugate(mirror.value);
                    if (mirror.nearest)
                        mirror.nearest = conjugate(*mirror.nearest);
                    roots.push_back(mirror);
                }
                wholes.push_back({conjugate(other.value), other.radius, false});
                counts.push_back(counts[done.whole]);
                lone.push_back(-1);
                return true;
            }
        }
        bool noCluster = false;
        const bool onAxis = onAxisCentre(mean, spread);
        if ((onAxis && cluster.settle({mean.re, 0.0}, k, roots, whole, noCluster))
            || (!(onAxis && noCluster) && !wide
                && cluster.settle(mean, k, roots, whole, noCluster))) {
            clusters.push_back({wholes.size(), before, roots.size(), mean, spread});
            wholes.push_back(whole);
            counts.push_back(static_cast<int>(k));
            lone.push_back(-1);
            return true;
        }
        if (wide)
            return false;
        roots.resize(before);
        return splitAndSettle(members);
    }

    // A real factor's group that reaches the real axis is centred on it.
    bool onAxisCentre(Complex mean, double spread) const
    {
        return factor.real && std::fabs(mean.im) <= spread;
    }

    bool splitAndSettle(const std::vector<int> &members)
    {
        if (++depth > 4 * static_cast<int>(approximations.size()))
            return false;
        // Prim's tree over the group; its longest edge parts it in two.
        const std::size_t m = members.size();
        std::vector<double> best(m, infinity);
        std::vector<int> from(m, -1);
        std::vector<char> inTree(m, 0);
        best[0] = 0.0;
        std::size_t cutAt = 0;
        double longest = -1.0;
        for (std::size_t step = 0; step < m; ++step) {
            std::size_t next = m;
            for (std::size_t i = 0; i < m; ++i)
                if (!inTree[i] && (next == m || best[i] < best[next]))
                    next = i;
            inTree[next] = 1;
            if (best[next] > longest && from[next] >= 0) {
                longest = best[next];
                cutAt = next;
            }
            for (std::size_t i = 0; i < m; ++i) {
                const double d
                    = modulus(approximations[members[i]] - approximations[members[next]]);
                if (!inTree[i] && d < best[i]) {
                    best[i] = d;
                    from[i] = static_cast<int>(next);
                }
            }
        }
        // The part beyond the cut edge: the tree below `cutAt`.
        std::vector<char> below(m, 0);
        below[cutAt] = 1;
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t i = 0; i < m; ++i) {
                if (!below[i] && from[i] >= 0 && below[static_cast<std::size_t>(from[i])]) {
                    below[i] = 1;
                    grown = true;
                }
            }
        }
        std::vector<int> first, second;
        for (std::size_t i = 0; i < m; ++i)
            (below[i] ? second : first).push_back(members[i]);
        return !first.empty() && !second.empty() && settle(first) && settle(second);
    }
};

} // namespace

// The groups' discs checked and completed: the proof that they account for every root, the
// lone roots' pairing and their nearest values.
static std::optional<std::vector<KnownRoot>> finish(Groups &groups, const ExactFactor &factor)
{
    const std::size_t n = groups.approximations.size();
    // Discs pairwise apart whose counts (exact for a cluster, at least one for a lone root) add
    // up to the degree: each holds exactly its count, and every root is in one of them.
    // A lone approximation that wandered into a cluster whose count took it in: its disc meets
    // that cluster's and is dropped (the count stays proven either way).
    for (std::size_t g = groups.wholes.size(); g-- > 0;) {
        if (groups.lone[g] < 0)
            continue;
        bool meets = false;
        for (std::size_t h = 0; h < groups.wholes.size() && !meets; ++h)
            meets = groups.lone[h] < 0
                && !discsApart(groups.wholes[g].value, groups.wholes[g].radius,
                    groups.wholes[h].value, groups.wholes[h].radius);
        if (!meets)
            continue;
        const int dropped = groups.lone[g];
        groups.roots.erase(groups.roots.begin() + dropped);
        for (int &index : groups.lone)
            index -= index > dropped ? 1 : 0;
        groups.wholes.erase(groups.wholes.begin() + static_cast<std::ptrdiff_t>(g));
        groups.counts.erase(groups.counts.begin() + static_cast<std::ptrdiff_t>(g));
        groups.lone.erase(groups.lone.begin() + static_cast<std::ptrdiff_t>(g));
    }
    const std::vector<ProvenDisc> &wholes = groups.wholes;
    int total = 0;
    for (std::size_t g = 0; g < wholes.size(); ++g) {
        total += groups.counts[g];
        for (std::size_t h = 0; h < g; ++h)
            if (!discsApart(wholes[g].value, wholes[g].radius, wholes[h].value, wholes[h].radius))
                return std::nullopt;
    }
    if (total != static_cast<int>(n))
        return std::nullopt;
    // Real roots and conjugates among the lone roots (docs/certification.md, "Real roots and
    // conjugates"): the mirror image of a lone disc holds the conjugate root, so lies in the one
    // disc it meets.
    std::vector<ProvenDisc> &discs = groups.wholes;
    if (factor.real) {
        std::vector<char> done(discs.size(), 0);
        for (std::size_t g = 0; g < discs.size(); ++g) {
            if (groups.lone[g] < 0 || done[g])
                continue;
            std::size_t met = discs.size(), meetings = 0;
            for (std::size_t h = 0; h < discs.size(); ++h) {
                if (!discsApart(conjugate(discs[g].value), discs[g].radius, discs[h].value,
                        discs[h].radius)) {
                    met = h;
                    ++meetings;
                }
            }
            if (meetings != 1 || done[met] || groups.lone[met] < 0)
                continue;
            if (met == g) {
                discs[g].value.im = 0.0; // |x − Re v| ≤ |x − v| for the real root x
            } else {
                const std::size_t base = discs[g].radius <= discs[met].radius ? g : met;
                const std::size_t other = base == g ? met : g;
                discs[other] = {conjugate(discs[base].value), discs[base].radius, false};
            }
            done[g] = done[met] = 1;
        }
        for (std::size_t g = 0; g < discs.size(); ++g) {
            if (groups.lone[g] >= 0) {
                KnownRoot &root = groups.roots[static_cast<std::size_t>(groups.lone[g])];
                root.value = discs[g].value;
                root.radius = discs[g].radius;
            }
        }
    }
    // A lone root's nearest value, refined inside half the way to the other discs. A real
    // factor's lone disc centred on the real axis holds a real root.
    NearestValues nearest(factor.polynomial->value, {}, factor.real);
    Ball centre;
    Bound room;
    for (std::size_t g = 0; g < wholes.size(); ++g) {
        if (groups.lone[g] < 0)
            continue;
        double space = infinity;
        for (std::size_t h = 0; h < wholes.size(); ++h)
            if (h != g)
                space = std::min(
                    space, distanceBelow(wholes[g].value, wholes[h].value) - wholes[h].radius);
        space = std::max(0.5 * space * below(8), wholes[g].radius);
        mag_set_d_lower(room.value, space);
        acb_set_d_d(centre.value, wholes[g].value.re, wholes[g].value.im);
        KnownRoot &root = groups.roots[static_cast<std::size_t>(groups.lone[g])];
        const bool realRoot = factor.real && wholes[g].value.im == 0.0;
        // The disc at hand may decide the nearest value already.
        Ball disc;
        Bound radius;
        acb_set(disc.value, centre.value);
        mag_set_d(radius.value, wholes[g].radius);
        acb_add_error_mag(disc.value, radius.value);
        root.nearest = nearestValue(disc.value, realRoot);
        if (!root.nearest)
            root.nearest = nearest.refine(centre.value, centre.value, room.value, realRoot, 4096);
    }
    return groups.roots;
}

// The roots of x + c or x² + b·x + c (`c` highest power first, real): approximations, for a
// group of one or two roots.
static std::vector<Complex> rootsOfLowDegree(const std::vector<Complex> &c)
{
    if (c.size() == 2)
        return {{-c[1].re, 0.0}};
    const double b = c[1].re, d = b * b - 4.0 * c[2].re;
    if (d < 0.0)
        return {{-0.5 * b, 0.5 * std::sqrt(-d)}, {-0.5 * b, -0.5 * std::sqrt(-d)}};
    // The larger root without cancellation, the other from the product of the two.
    const double q = -0.5 * (b + std::copysign(std::sqrt(d), b));
    return q == 0.0 ? std::vector<Complex> {{0.0, 0.0}, {0.0, 0.0}}
                    : std::vector<Complex> {{q, 0.0}, {c[2].re / q, 0.0}};
}

// Where the Newton polygon has groups of moduli far apart, approximations from each group's own
// terms: the doubles' eigenvalues of the whole factor lose the smaller moduli beside much larger
// ones, while a group's terms over its modulus fit the doubles and give its roots to about 2^-30
// (their eigenvalues refined by Aberth's iteration in doubles, which parts equal ones). Otherwise,
// or where some group fails, `approximations`. `lone` where every group is one root.
static std::vector<Complex> polygonApproximations(
    const ExactFactor &factor, const std::vector<Complex> &approximations, bool &apart, bool &lone)
{
    apart = lone = false;
    const acb_poly_struct *f = factor.polynomial->value;
    const NewtonPolygon polygon(f);
    // The polygon's groups, joined where the edges on either side of their border lie within
    // 2^30 of each other: roots of one modulus (a conjugate pair) may fall on two edges, each
    // near a group of its own.
    std::vector<slong> borders {polygon.hull[polygon.groups.front()]};
    for (std::size_t g = 1; g + 1 < polygon.groups.size(); ++g) {
        const std::size_t edge = polygon.groups[g];
        if (!(std::fabs(polygon.logRadius(edge) - polygon.logRadius(edge - 1)) < 30.0))
            borders.push_back(polygon.hull[edge]);
    }
    borders.push_back(polygon.hull[polygon.groups.back()]);
    if (borders.size() <= 2)
        return approximations;
    // One root in each group: none has a neighbour within 2^30 of its modulus.
    lone = true;
    for (std::size_t g = 0; g + 1 < borders.size() && lone; ++g)
        lone = borders[g + 1] - borders[g] == 1;
    if (lone)
        return {};
    std::vector<Complex> values;
    Ball term;
    for (std::size_t g = 0; g + 1 < borders.size(); ++g) {
        const slong k1 = borders[g], k2 = borders[g + 1];
        const slong scale
            = static_cast<slong>(std::lround((polygon.logs[k1] - polygon.logs[k2]) / (k2 - k1)));
        // f_k·2^(scale·(k − k2)) / f_k2, highest power first; those far below the others as 0.
        ExactFactor group;
        group.degree = static_cast<int>(k2 - k1);
        group.real = factor.real;
        for (slong k = k2; k >= k1; --k) {
            acb_mul_2exp_si(term.value, f->coeffs + k, scale * (k - k2));
            acb_div(term.value, term.value, f->coeffs + k2, 64);
            Complex c = nearestDoubles(term.value);
            if (!isFinite(c))
                return approximations;
            if (std::fabs(c.re) + std::fabs(c.im) < 1e-150)
                c = {0.0, 0.0};
            group.doubles.push_back(c);
        }
        const std::vector<Complex> roots = group.degree <= 2 && factor.real
            ? rootsOfLowDegree(group.doubles)
            : doubleApproximations(group, 0, nullptr);
        if (static_cast<slong>(roots.size()) != k2 - k1)
            return approximations;
        for (const Complex &root : roots) {
            const Complex value {std::ldexp(root.re, static_cast<int>(scale)),
                std::ldexp(root.im, static_cast<int>(scale))};
            if (!isFinite(value) || (value.re == 0.0 && value.im == 0.0))
                return approximations;
            values.push_back(value);
        }
    }
    apart = true;
    return values;
}

std::optional<std::vector<KnownRoot>> settleClusters(
    const ExactFactor &factor, const std::vector<Complex> &given)
{
    bool apart = false, lone = false;
    const std::vector<Complex> approximations = polygonApproximations(factor, given, apart, lone);
    if (lone)
        return std::nullopt; // no cluster: isolate() is the way
    const std::size_t n = approximations.size();
    if (n != static_cast<std::size_t>(factor.degree) || n < 2 || !factor.squarefree
        || !std::all_of(approximations.begin(), approximations.end(), isFinite))
        return std::nullopt;
    std::vector<int> all(n);
    for (std::size_t i = 0; i < n; ++i)
        all[i] = static_cast<int>(i);
    // Without a group of approximations crowded well apart from the rest, isolate() is the way.
    Groups geometry(factor, approximations);
    geometry.geometryOnly = true;
    geometry.settle(all);
    if (!geometry.clusterSeen)
        return std::nullopt;
    // Roots about 0 as wide as their own moduli: lone roots first, a cluster about 0 after.
    for (const bool aboutZero : {false, true}) {
        Groups groups(factor, approximations);
        groups.aboutZero = aboutZero;
        groups.partWide = apart;
        if (groups.settle(all) && groups.settleLone())
            if (std::optional<std::vector<KnownRoot>> roots = finish(groups, factor))
                return roots;
        // The Newton polygon's values leave no group about 0 wider than its moduli to try.
        if (groups.wide || !groups.aboutZeroSeen || apart)
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<Complex> roughApproximations(const ExactFactor &factor)
{
    // The coefficients over the largest's power of two, to nearest: those far below it flush to
    // 0, as they hardly move the roots that the grouping needs to see.
    const acb_poly_struct *f = factor.polynomial->value;
    const slong n = acb_poly_degree(f);
    if (n < 1)
        return {};
    slong top = 0;
    bool any = false;
    for (slong k = 0; k <= n; ++k) {
        const arf_struct *c = arb_midref(acb_realref(f->coeffs + k));
        if (!arf_is_zero(c) && arf_is_finite(c)) {
            const slong e = fmpz_get_si(ARF_EXPREF(c));
            top = any ? std::max(top, e) : e;
            any = true;
        }
    }
    ExactFactor rough;
    rough.degree = static_cast<int>(n);
    rough.multiplicity = factor.multiplicity;
    rough.real = factor.real;
    Float scaled;
    for (slong k = n; k >= 0; --k) {
        arf_mul_2exp_si(scaled.value, arb_midref(acb_realref(f->coeffs + k)), -top);
        const double re = arf_get_d(scaled.value, ARF_RND_NEAR);
        arf_mul_2exp_si(scaled.value, arb_midref(acb_imagref(f->coeffs + k)), -top);
        rough.doubles.push_back({re, arf_get_d(scaled.value, ARF_RND_NEAR)});
    }
    if (rough.doubles.front().re == 0.0 && rough.doubles.front().im == 0.0)
        return {};
    return doubleApproximations(rough, 0, nullptr);
}

std::optional<std::vector<KnownRoot>> settleInCells(
    const std::vector<ProvenDisc> &discs, int multiplicity)
{
    DiscComponents components;
    for (const ProvenDisc &disc : discs) {
        if (disc.beyondRange || !isFinite(disc.value) || !std::isfinite(disc.radius))
            return std::nullopt;
        components.add(disc.value, disc.radius, 1);
    }
    components.group();
    std::vector<KnownRoot> roots;
    std::vector<ProvenDisc> wholes;
    for (const std::vector<int> &members : components.members) {
        if (members.size() == 1) {
            const ProvenDisc &disc = discs[static_cast<std::size_t>(members.front())];
            roots.push_back({disc.value, disc.radius, multiplicity, false, {}});
            wholes.push_back(disc);
            continue;
        }
        // The box about the component's discs, in one cell for both parts.
        Ball box, disc;
        Bound radius;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const ProvenDisc &member = discs[static_cast<std::size_t>(members[i])];
            acb_set_d_d(disc.value, member.value.re, member.value.im);
            mag_set_d(radius.value, member.radius);
            acb_add_error_mag(disc.value, radius.value);
            if (i == 0)
                acb_set(box.value, disc.value);
            else
                acb_union(box.value, box.value, disc.value, 2 * workingBits);
        }
        const std::optional<Complex> nearest = nearestValue(box.value);
        if (!nearest)
            return std::nullopt;
        double reach = 0.0;
        for (int i : members) {
            const ProvenDisc &member = discs[static_cast<std::size_t>(i)];
            reach = std::max(reach, distanceAbove(*nearest, member.value) + member.radius);
        }
        const ProvenDisc whole {*nearest, reach * above(8), false};
        roots.push_back({whole.value, whole.radius, static_cast<int>(members.size()) * multiplicity,
            false, nearest});
        wholes.push_back(whole);
    }
    for (std::size_t g = 0; g < wholes.size(); ++g)
        for (std::size_t h = 0; h < g; ++h)
            if (!discsApart(wholes[g].value, wholes[g].radius, wholes[h].value, wholes[h].radius))
                return std::nullopt;
    return roots;
}

} // namespace polyroots
