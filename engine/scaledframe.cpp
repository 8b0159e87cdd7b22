// Isolation in a scaled frame: the approximations' frames (Frame), Aberth sweeps in them from
// the Newton polygon's circles, and refinedInclusionDiscs(), which proves discs in them too.
#include "engine/scaledframe.h"

#include "engine/highdegree.h"
#include "engine/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace polyroots {

namespace {

// Horner's terms and the distances' product in plain doubles keep their accuracy within 2^±900.
constexpr double plainLimit = 900.0;

// The largest term log2(|c_k|·ρ^k) at each starting value's modulus ρ, and log2|p′| ≈ that less
// log2 ρ for a root there, against the plain doubles' limit.
bool beyondPlainDoubles(const std::vector<double> &moduli, const std::vector<Complex> &start)
{
    const std::size_t n = moduli.size() - 1;
    std::vector<double> logs(moduli.size());
    for (std::size_t k = 0; k <= n; ++k)
        logs[k] = moduli[k] == 0.0 ? -infinity : std::log2(moduli[k]);
    for (const Complex z : start) {
        const double logRadius = std::log2(modulus(z));
        double largest = -infinity;
        for (std::size_t k = 0; k <= n; ++k)
            largest = std::max(largest, logs[k] + static_cast<double>(n - k) * logRadius);
        const double slope = largest - logRadius;
        if (!(std::fabs(largest) <= plainLimit && std::fabs(slope) <= plainLimit))
            return true;
    }
    return false;
}

// p(z)/p′(z) by Horner's scheme in z's frame, each root's frame kept and formed anew only where
// its exponent changes.
class FrameRatios
{
public:
    FrameRatios(const std::vector<Complex> &p, std::size_t roots)
        : p(p)
        , frames(roots)
        , formed(roots, 0)
    { }

    struct Ratio
    {
        Complex ratio;
        bool settled; // |p(z)| within the bound on its evaluation's rounding
        bool valid;
    };

    Ratio at(std::size_t i, Complex z)
    {
        const double larger = std::max(std::fabs(z.re), std::fabs(z.im));
        if (!(larger > 0.0) || !std::isfinite(larger))
            return {{0.0, 0.0}, false, false};
        Frame &frame = frames[i];
        if (!formed[i] || frame.s != exponentOf(larger)) {
            formed[i] = frameAt(p, z, frame);
            if (!formed[i])
                return {{0.0, 0.0}, false, false};
        }
        const std::vector<Complex> &d = frame.coefficients;
        const int s = frame.s;
        const Complex y {timesPowerOfTwo(z.re, -s), timesPowerOfTwo(z.im, -s)};
        const double size = std::sqrt(y.re * y.re + y.im * y.im);
        Complex value = d[0], slope {0.0, 0.0};
        double sum = frame.moduli[0];
        for (std::size_t k = 1; k < d.size(); ++k) {
            slope = slope * y + value;
            value = value * y + d[k];
            sum = sum * size + frame.moduli[k];
        }
        const Complex ratio = value / slope;
        const double noise = 4.0 * (2.0 * static_cast<double>(d.size()) + 1.0) * unitRoundoff * sum;
        return {{timesPowerOfTwo(ratio.re, s), timesPowerOfTwo(ratio.im, s)},
            std::fabs(value.re) + std::fabs(value.im) <= noise, isFinite(ratio)};
    }

private:
    const std::vector<Complex> &p;
    std::vector<Frame> frames;
    std::vector<char> formed;
};

// Aberth–Ehrlich sweeps, each root corrected in turn with the others' newest values, in the
// roots' frames. A root stops once its value is rounding noise, its correction is below the
// doubles' resolution, or (after the first sweeps) its correction stops shrinking. Roots apart
// from each other settle within a few sweeps from the Newton polygon's circles; false where some
// root still moves after ten, as in a cluster, which the doubles' discs would not part.
bool frameSweeps(const std::vector<Complex> &p, std::vector<Complex> &z)
{
    constexpr int maxSweeps = 10;
    const std::size_t n = z.size();
    FrameRatios ratios(p, n);
    std::vector<char> stopped(n, 0);
    std::vector<double> last(n, infinity);
    for (int sweep = 0; sweep < maxSweeps; ++sweep) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (stopped[i])
                continue;
            const FrameRatios::Ratio newton = ratios.at(i, z[i]);
            if (!newton.valid || newton.settled) {
                stopped[i] = 1;
                continue;
            }
            Complex repulsion {0.0, 0.0};
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const Complex d = z[i] - z[j];
                const double inverse = 1.0 / (d.re * d.re + d.im * d.im);
                if (inverse > 0.0 && inverse < infinity) {
                    repulsion = repulsion + Complex {d.re * inverse, -d.im * inverse};
                    continue;
                }
                // Where the square leaves the doubles' range; a distance beyond it adds nothing
                // that counts.
                const Complex term = Complex {1.0, 0.0} / d;
                if (isFinite(term))
                    repulsion = repulsion + term;
            }
            Complex step = newton.ratio / (Complex {1.0, 0.0} - newton.ratio * repulsion);
            if (!isFinite(step))
                step = newton.ratio;
            const double stepSize = quickModulus(step);
            if (!std::isfinite(stepSize) || (sweep >= 5 && stepSize >= last[i])) {
                stopped[i] = 1;
                continue;
            }
            z[i] = z[i] - step;
            last[i] = stepSize;
            moved = true;
            if (stepSize <= 0x1p-53 * quickModulus(z[i]))
                stopped[i] = 1;
        }
        if (!moved)
            return true;
    }
    return std::all_of(stopped.begin(), stopped.end(), [](char s) { return s != 0; });
}

} // namespace

// The exponent of x ≠ 0 (ilogb), from its bits where x is normal.
int exponentOf(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    return biased != 0 ? biased - 1023 : std::ilogb(x);
}

// 2^e for e in [-1022, 1023], from its bits.
double powerOfTwo(long e)
{
    const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// x·2^e rounded once, exact where the result is normal (one or two products by powers of two,
// the first between x and the result); `rounded` set where it may not be.
double timesPowerOfTwo(double x, long e, bool &rounded)
{
    if (x == 0.0)
        return 0.0;
    const long result = exponentOf(x) + e;
    if (result >= -1022 && result <= 1023) {
        if (e >= -1022 && e <= 1023)
            return x * powerOfTwo(e);
        if (e >= -2044 && e <= 2046)
            return x * powerOfTwo(e / 2) * powerOfTwo(e - e / 2);
    }
    rounded = rounded || result < -1022;
    return std::ldexp(x, static_cast<int>(std::clamp(e, -100000L, 100000L)));
}

bool frameAt(const std::vector<Complex> &c, Complex z, Frame &frame)
{
    const long n = static_cast<long>(c.size()) - 1;
    const double larger = std::max(std::fabs(z.re), std::fabs(z.im));
    if (!(larger > 0.0) || !std::isfinite(larger))
        return false;
    frame.s = exponentOf(larger);
    frame.t = std::numeric_limits<long>::min();
    for (long k = 0; k <= n; ++k) {
        const double part = std::max(std::fabs(c[k].re), std::fabs(c[k].im));
        if (part > 0.0)
            frame.t = std::max(frame.t, exponentOf(part) + frame.s * (n - k));
    }
    if (frame.t == std::numeric_limits<long>::min())
        return false;
    frame.coefficients.resize(c.size());
    frame.moduli.resize(c.size());
    bool rounded = false;
    for (long k = 0; k <= n; ++k) {
        const long e = frame.s * (n - k) - frame.t;
        const double part = std::max(std::fabs(c[k].re), std::fabs(c[k].im));
        Complex &d = frame.coefficients[k];
        d = {0.0, 0.0};
        if (part == 0.0)
            continue;
        // Below 2^-500 once scaled (the larger part's exponent then below -500): 0, rounded.
        const long top = exponentOf(part) + e;
        if (top < -500) {
            rounded = true;
            continue;
        }
        d = {timesPowerOfTwo(c[k].re, e, rounded), timesPowerOfTwo(c[k].im, e, rounded)};
    }
    frame.error = rounded ? 0x1p-499 : 0.0;
    for (long k = 0; k <= n; ++k) {
        const Complex d = frame.coefficients[k];
        frame.moduli[k] = (d.im == 0.0 ? std::fabs(d.re) : modulus(d) * above(2)) + frame.error;
    }
    return true;
}

Isolation isolateInScaledFrame(const std::vector<Complex> &p)
{
    const std::size_t n = p.size() - 1;
    if (p.size() < 2 || (p[0].re == 0.0 && p[0].im == 0.0) || (p[n].re == 0.0 && p[n].im == 0.0))
        return {};
    std::vector<double> moduli(p.size()), byPower(p.size());
    for (std::size_t k = 0; k <= n; ++k) {
        if (!isFinite(p[k]))
            return {};
        moduli[k] = modulus(p[k]);
        byPower[n - k] = moduli[k];
    }
    // The polygon's radii lie within 2^±S of 1 for the coefficients' span S of exponents, so
    // every term and slope at them within 2^±(E + (n + 1)·S) for the largest exponent E: where
    // that is inside the plain limit, no starting value is needed to tell.
    long lowest = std::numeric_limits<long>::max(), highest = std::numeric_limits<long>::min();
    for (const double m : moduli) {
        if (m == 0.0)
            continue;
        lowest = std::min<long>(lowest, exponentOf(m));
        highest = std::max<long>(highest, exponentOf(m) + 1);
    }
    const long span = highest - lowest;
    if (std::max(-lowest, highest) + static_cast<long>(n + 1) * span <= plainLimit)
        return {};
    // The Newton polygon's circles depend on the moduli alone.
    std::vector<Complex> roots = highdegree::startingValues(byPower);
    if (!beyondPlainDoubles(moduli, roots))
        return {};
    if (!frameSweeps(p, roots))
        return {};
    Isolation isolation = isolateInDoubles(p, roots);
    // A disc within half its value's modulus holds a root of modulus within a factor 1.5 of it:
    // inside the doubles' range for values in 2^±1000, so that no disc stands for a root beyond.
    for (const ProvenDisc &disc : isolation.discs) {
        const double size = modulus(disc.value);
        if (!(size >= 0x1p-1000 && size <= 0x1p1000 && disc.radius <= 0.5 * size))
            return {};
    }
    return isolation;
}

} // namespace polyroots
