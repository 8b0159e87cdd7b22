// The Newton polygon's groups of moduli and their starting values.
#include "engine/newtonpolygon.h"

#include "engine/rounding.h"
#include "engine/startingvalues.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace polyroots {

namespace {

using Values = std::vector<Complex>;
using namespace balls;

bool operator==(Complex a, Complex b)
{
    return a.re == b.re && a.im == b.im;
}

} // namespace

NewtonPolygon::NewtonPolygon(const acb_poly_t f)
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

double NewtonPolygon::logRadius(std::size_t e) const
{
    return (logs[hull[e]] - logs[hull[e + 1]]) / static_cast<double>(hull[e + 1] - hull[e]);
}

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

} // namespace polyroots
