// Inclusion discs and their connected components, and the steps that rest on them.
#include "engine/inclusiondiscs.h"

#include "engine/ballarithmetic.h"
#include "engine/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace polyroots {

namespace {

// Both of distanceAbove() and distanceBelow() from one modulus.
struct Distances
{
    double above, below;
};

Distances distancesBetween(Complex a, Complex b)
{
    // A difference of doubles is 0 only when they are equal, and then the distance is exact.
    const double d = quickModulus(a - b);
    return {d == 0.0 ? 0.0 : d * above(16) + subnormalSlack, d * below(16)};
}

// Far enough inside the doubles' range that its square neither overflows nor loses more than
// its rounding.
bool squareInRange(double x)
{
    return x >= 0x1p-450 && x <= 0x1p450;
}

} // namespace

// The difference, the modulus and the product each round by at most about an ulp.
double distanceAbove(Complex a, Complex b)
{
    return distancesBetween(a, b).above;
}

double distanceBelow(Complex a, Complex b)
{
    return distancesBetween(a, b).below;
}

bool discsApart(Complex a, double ra, Complex b, double rb)
{
    const double reach = (ra + rb) * above(8);
    const Complex d = a - b;
    // Squares need no root: fl(|d|²) ≤ |a − b|²·(1 + u)⁴ and each product rounds once more, so
    // fl(fl(|d|²)·below(8)) > fl(reach²) makes |a − b| > ra + rb.
    if (squareInRange(std::max(std::fabs(d.re), std::fabs(d.im)))
        && (reach == 0.0 || squareInRange(reach)))
        return (d.re * d.re + d.im * d.im) * below(8) > reach * reach;
    // |a − b| is at least its larger part, which rounds once: where that alone reaches beyond,
    // so does the modulus below, and the outcome is the same without its square root.
    if (std::max(std::fabs(d.re), std::fabs(d.im)) * below(16) > reach)
        return true;
    return distanceBelow(a, b) > reach;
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
        const Distances d = distancesBetween(z, centers[i]);
        far[c] = std::max(far[c], (d.above + radii[i]) * above(4));
        near[c] = std::min(near[c], (d.below - radii[i]) * below(4));
    }
    // Mostly the component that reaches least far is the answer alone. It comes first in the
    // order below, and where another reaches as far, that one reaches at least as near and fails
    // the same test: the shortcut decides exactly as the whole search would.
    if (m > 0) {
        const std::size_t first
            = static_cast<std::size_t>(std::min_element(far.begin(), far.end()) - far.begin());
        bool apart = std::isfinite(far[first]);
        for (std::size_t c = 0; c < m && apart; ++c)
            apart = c == first || near[c] > far[first];
        if (apart) {
            if (held)
                held->assign(1, static_cast<int>(first));
            return {counts[first], far[first]};
        }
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

// The disc about c of `radius` as center + correction, a pair of doubles, with the distance
// from c to their exact sum added to the radius; in place of `disc` where smaller.
static void keepFiner(RefinedDisc &disc, Complex center, const acb_t c, const mag_t radius)
{
    using namespace balls;
    Ball correction, rest;
    Bound size;
    acb_set_d_d(correction.value, center.re, center.im);
    acb_sub(correction.value, c, correction.value, ARF_PREC_EXACT);
    const Complex delta {nearestDouble(arb_midref(acb_realref(correction.value))),
        nearestDouble(arb_midref(acb_imagref(correction.value)))};
    if (!isFinite(delta))
        return;
    acb_set_d_d(rest.value, delta.re, delta.im);
    acb_sub(rest.value, correction.value, rest.value, ARF_PREC_EXACT);
    acb_get_mag(size.value, rest.value);
    mag_add(size.value, size.value, radius);
    const double rho = upperDouble(size.value);
    if (rho < disc.radius)
        disc = {center, delta, rho};
}

// A disc that meets no other holds the isolated disc's own root (docs/certification.md, "Discs").
void tighten(const acb_poly_t f, std::vector<ProvenDisc> &discs, std::vector<RefinedDisc> *fine)
{
    if (fine && fine->size() != discs.size())
        fine = nullptr;
    const slong n = acb_poly_degree(f);
    using namespace balls;
    // A real polynomial through its real coefficients: about half the cost at a complex point.
    RealBallPolynomial realF;
    const bool real = takeRealPolynomial(realF, f);
    Ball c, value, slope, step, difference;
    Bound upper, lower, radius;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const ProvenDisc &disc = discs[i];
        if (disc.beyondRange || tightInDoubles(disc.radius, disc.value))
            continue;
        acb_set_d_d(c.value, disc.value.re, disc.value.im);
        for (int iteration = 0; iteration < 8; ++iteration) {
            const slong prec = iteration < 5 ? firstPrecision : 2 * firstPrecision;
            if (real)
                arb_poly_evaluate2_acb(value.value, slope.value, realF.value, c.value, prec);
            else
                acb_poly_evaluate2(value.value, slope.value, f, c.value, prec);
            acb_get_mag(upper.value, value.value);
            acb_get_mag_lower(lower.value, slope.value);
            mag_div(radius.value, upper.value, lower.value);
            mag_mul_ui(radius.value, radius.value, static_cast<ulong>(n));
            const Complex center {nearestDouble(arb_midref(acb_realref(c.value))),
                nearestDouble(arb_midref(acb_imagref(c.value)))};
            if (mag_is_finite(radius.value) && isFinite(center)) {
                acb_set_d_d(difference.value, center.re, center.im);
                acb_sub(difference.value, difference.value, c.value, prec);
                acb_get_mag(upper.value, difference.value);
                mag_add(upper.value, upper.value, radius.value);
                const double r = upperDouble(upper.value);
                bool own = r < disc.radius;
                for (std::size_t j = 0; j < discs.size() && own; ++j)
                    own = j == i || discsApart(center, r, discs[j].value, discs[j].radius);
                if (own && tightInDoubles(r, center)) {
                    discs[i] = {center, r, false};
                    if (fine)
                        keepFiner((*fine)[i], center, c.value, radius.value);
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

void pairConjugates(std::vector<ProvenDisc> &discs)
{
    pairMirrorImages(
        discs.size(), [&](std::size_t i) { return discs[i].beyondRange; },
        [&](std::size_t i, std::size_t j) {
            return !discsApart(
                conjugate(discs[i].value), discs[i].radius, discs[j].value, discs[j].radius);
        },
        [&](std::size_t i, std::size_t j) { return discs[i].radius <= discs[j].radius; },
        // |x − Re v| ≤ |x − v| for the real root x: the radius still holds.
        [&](std::size_t i) { discs[i].value.im = 0.0; },
        [&](std::size_t other, std::size_t base) {
            discs[other] = {conjugate(discs[base].value), discs[base].radius, false};
        });
}

} // namespace polyroots
