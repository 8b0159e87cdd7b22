// The nearest value of a root: the rounding-cell decision on a ball, a compensated Newton step in
// doubles, then Newton's iteration in balls at rising precision (docs/certification.md, "Nearest
// values").
#include "engine/nearestvalue.h"
#include "engine/rounding.h"

#include "engine/certification.h"
#include "engine/inclusiondiscs.h"

#include <flint/fmpz_poly.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace polyroots {

using namespace balls;

namespace {

constexpr slong firstBits = 128;

// The interval's ends rounded outward to `bits`: still an enclosure, so its rounding decides.
struct Ends
{
    Ends() { arf_init(low), arf_init(high); }
    ~Ends() { arf_clear(low), arf_clear(high); }
    Ends(const Ends &) = delete;
    Ends &operator=(const Ends &) = delete;
    arf_t low, high;
};

// The coefficients of a real polynomial with exact dyadic coefficients as integers, times one
// power of two.
void integerForm(const acb_poly_t f, fmpz_poly_t out)
{
    const slong length = acb_poly_length(f);
    std::vector<fmpz> mantissas(static_cast<std::size_t>(length));
    std::vector<fmpz> exponents(static_cast<std::size_t>(length));
    fmpz_t lowest, shift;
    fmpz_init(lowest);
    fmpz_init(shift);
    bool first = true;
    for (slong k = 0; k < length; ++k) {
        fmpz_init(&mantissas[k]);
        fmpz_init(&exponents[k]);
        const arf_struct *c = arb_midref(acb_realref(f->coeffs + k));
        if (arf_is_zero(c))
            continue;
        arf_get_fmpz_2exp(&mantissas[k], &exponents[k], c);
        if (first || fmpz_cmp(&exponents[k], lowest) < 0)
            fmpz_set(lowest, &exponents[k]);
        first = false;
    }
    fmpz_poly_zero(out);
    for (slong k = 0; k < length; ++k) {
        if (!fmpz_is_zero(&mantissas[k])) {
            fmpz_sub(shift, &exponents[k], lowest);
            fmpz_mul_2exp(&mantissas[k], &mantissas[k], fmpz_get_ui(shift));
            fmpz_poly_set_coeff_fmpz(out, k, &mantissas[k]);
        }
        fmpz_clear(&mantissas[k]);
        fmpz_clear(&exponents[k]);
    }
    fmpz_clear(lowest);
    fmpz_clear(shift);
}

// A finer disc's centre, center + correction, exactly.
void fineCentre(const RefinedDisc &disc, acb_t out)
{
    Ball correction;
    acb_set_d_d(out, disc.center.re, disc.center.im);
    acb_set_d_d(correction.value, disc.correction.re, disc.correction.im);
    acb_add(out, out, correction.value, ARF_PREC_EXACT);
}

} // namespace

bool discInside(const acb_t a, const mag_t r, const acb_t b, const mag_t bound)
{
    Ball difference;
    Bound total;
    acb_sub(difference.value, a, b, 2 * firstBits);
    acb_get_mag(total.value, difference.value);
    mag_add(total.value, total.value, r);
    return mag_cmp(total.value, bound) <= 0;
}

void newtonRadius(mag_t radius, const acb_t value, const acb_t slope, slong degree)
{
    Bound below;
    acb_get_mag(radius, value);
    acb_get_mag_lower(below.value, slope);
    mag_div(radius, radius, below.value);
    mag_mul_ui(radius, radius, static_cast<ulong>(degree));
}

std::optional<double> nearestPart(const arb_t x)
{
    if (arb_is_zero(x))
        return 0.0;
    if (!arb_is_finite(x))
        return std::nullopt;
    Ends ends;
    arb_get_lbound_arf(ends.low, x, 2 * firstBits);
    arb_get_ubound_arf(ends.high, x, 2 * firstBits);
    const double low = arf_get_d(ends.low, ARF_RND_NEAR), high = arf_get_d(ends.high, ARF_RND_NEAR);
    if (!std::isfinite(low) || low != high)
        return std::nullopt;
    return low + 0.0; // −0 as 0: a part within half the least subnormal of 0 rounds to 0
}

std::optional<Complex> nearestValue(const acb_t z, bool real, bool imaginary)
{
    const std::optional<double> re = imaginary ? 0.0 : nearestPart(acb_realref(z));
    const std::optional<double> im = real ? 0.0 : nearestPart(acb_imagref(z));
    if (!re || !im)
        return std::nullopt;
    return Complex {*re, *im};
}

// The roots ζ of f with −ζ also a root: those of gcd(f(x), f(−x)), a real polynomial whose roots
// are symmetric about the imaginary axis. A disc centred on that axis that holds exactly one of
// its roots holds a purely imaginary one.
struct NearestValues::Symmetric
{
    BallPolynomial g;
    slong degree = 0;
};

NearestValues::NearestValues(const acb_poly_t f, const std::vector<Complex> &doubles, bool real)
    : exact(f)
    , doubles(doubles)
    , realPolynomial(real)
{ }

NearestValues::~NearestValues() = default;

void NearestValues::shiftBy(const acb_t by)
{
    acb_set(offset.value, by);
    shifted = true;
}

const acb_poly_struct *NearestValues::at(slong prec)
{
    std::size_t index = 0;
    for (slong bits = firstBits; bits < prec; bits *= 2)
        ++index;
    while (rounded.size() <= index) {
        rounded.push_back(std::make_unique<BallPolynomial>());
        acb_poly_set_round(
            rounded.back()->value, exact, firstBits << static_cast<int>(rounded.size() - 1));
    }
    return rounded[index]->value;
}

const NearestValues::Symmetric *NearestValues::symmetricPart()
{
    if (!symmetric) {
        symmetric = std::make_unique<Symmetric>();
        IntegerPolynomial f, mirror, g;
        integerForm(exact, f.value);
        fmpz_poly_set(mirror.value, f.value);
        for (slong k = 1; k <= fmpz_poly_degree(mirror.value); k += 2)
            fmpz_neg(mirror.value->coeffs + k, mirror.value->coeffs + k);
        fmpz_poly_gcd(g.value, f.value, mirror.value);
        symmetric->degree = fmpz_poly_degree(g.value);
        acb_poly_set_fmpz_poly(symmetric->g.value, g.value, ARF_PREC_EXACT);
    }
    return symmetric->degree >= 1 ? symmetric.get() : nullptr;
}

namespace {

enum class Axis { none, real, imaginary };

// One Newton step from c, kept on its axis.
bool newtonStep(const acb_t value, const acb_t slope, acb_t c, Axis axis, slong prec)
{
    Ball step;
    Bound size, limit;
    acb_div(step.value, value, slope, prec);
    acb_sub(c, c, step.value, prec);
    acb_get_mid(c, c);
    if (axis == Axis::real)
        arb_zero(acb_imagref(c));
    if (axis == Axis::imaginary)
        arb_zero(acb_realref(c));
    acb_get_mag(size.value, step.value);
    acb_get_mag_lower(limit.value, c);
    mag_mul_2exp_si(limit.value, limit.value, 8 - prec);
    return acb_is_finite(c) && mag_cmp(size.value, limit.value) > 0;
}

} // namespace

std::optional<Complex> NearestValues::refine(
    const acb_t start, const acb_t centre, const mag_t radius, bool real, long maxBits)
{
    Ball c, value, slope, disc;
    Bound r;
    BallPolynomial axisRounded;
    acb_set(c.value, start);
    acb_get_mid(c.value, c.value);
    Axis axis = real ? Axis::real : Axis::none;
    bool imaginaryTried = !realPolynomial || real || shifted;
    std::optional<Complex> result;
    for (slong prec = firstBits; prec <= maxBits && !result; prec *= 2) {
        if (axis == Axis::imaginary)
            acb_poly_set_round(axisRounded.value, symmetricPart()->g.value, prec);
        const acb_poly_struct *f = axis == Axis::imaginary ? axisRounded.value : at(prec);
        for (int iteration = 0; iteration < (prec == firstBits ? 12 : 4) && !result; ++iteration) {
            acb_poly_evaluate2(value.value, slope.value, f, c.value, prec);
            newtonRadius(r.value, value.value, slope.value, acb_poly_degree(f));
            if (mag_is_finite(r.value) && discInside(c.value, r.value, centre, radius)) {
                acb_set(disc.value, c.value);
                acb_add_error_mag(disc.value, r.value);
                if (shifted)
                    acb_add(disc.value, disc.value, offset.value, ARF_PREC_EXACT);
                result = nearestValue(disc.value, axis == Axis::real, axis == Axis::imaginary);
                if (result)
                    break;
                // A real part that may be 0: proven 0 where a disc centred on the imaginary axis
                // holds a root of the symmetric part (NearestValues::Symmetric).
                if (!imaginaryTried && arb_contains_zero(acb_realref(disc.value))) {
                    imaginaryTried = true;
                    if (const Symmetric *symmetricRoots = symmetricPart()) {
                        acb_poly_set_round(axisRounded.value, symmetricRoots->g.value, prec);
                        Ball y;
                        arb_set(acb_imagref(y.value), acb_imagref(c.value));
                        for (int step = 0; step < 12; ++step) {
                            acb_poly_evaluate2(
                                value.value, slope.value, axisRounded.value, y.value, prec);
                            newtonRadius(r.value, value.value, slope.value, symmetricRoots->degree);
                            if (mag_is_finite(r.value)
                                && discInside(y.value, r.value, centre, radius)) {
                                axis = Axis::imaginary;
                                f = axisRounded.value;
                                acb_set(c.value, y.value);
                                break;
                            }
                            if (!newtonStep(
                                    value.value, slope.value, y.value, Axis::imaginary, prec))
                                break;
                        }
                        if (axis == Axis::imaginary)
                            continue;
                    }
                }
                // No root on either axis lies on a midpoint of the doubles' cells: a dyadic
                // m = b/2^e with b odd of 54 bits or more makes the integer form's last non-zero
                // coefficient a multiple of b (of b² on the imaginary axis), which no double is
                // (docs/certification.md, "Nearest values"). Only more bits can decide.
            }
            // A value this precision cannot tell from 0 makes the step noise, which near a
            // close pair of roots may throw c out of the room for good: more bits instead.
            if (acb_contains_zero(value.value)
                || !newtonStep(value.value, slope.value, c.value, axis, prec))
                break;
        }
        if (!acb_is_finite(c.value))
            break;
    }
    return result;
}

std::vector<std::optional<Complex>> NearestValues::of(
    const std::vector<ProvenDisc> &discs, const std::vector<RefinedDisc> &fine, long maxBits)
{
    const std::size_t n = discs.size();
    std::vector<std::optional<Complex>> out(n);
    std::vector<Complex> values;
    for (const ProvenDisc &disc : discs)
        values.push_back(disc.value);
    bool distinct = std::all_of(values.begin(), values.end(), isFinite);
    for (std::size_t i = 0; i < n && distinct; ++i)
        for (std::size_t j = 0; j < i && distinct; ++j)
            distinct = values[i].re != values[j].re || values[i].im != values[j].im;
    const bool given = fine.size() == n;
    const std::vector<RefinedDisc> refined = given ? fine
        : !doubles.empty() && distinct             ? refinedInclusionDiscs(doubles, values)
                                                   : std::vector<RefinedDisc> {};
    // Discs in doubles that enclose a ball isolation's may overlap, and one may then hold
    // another disc's root: their rooms are measured between the isolation's own finer discs,
    // each of which holds its root.
    bool apart = true;
    for (std::size_t i = 0; i < n && apart; ++i)
        for (std::size_t j = 0; j < i && apart; ++j)
            apart = discs[i].beyondRange || discs[j].beyondRange
                || discsApart(discs[i].value, discs[i].radius, discs[j].value, discs[j].radius);
    const bool fineEverywhere
        = given && std::all_of(fine.begin(), fine.end(), [](const RefinedDisc &d) {
              return d.radius < infinity && isFinite(d.center) && isFinite(d.correction);
          });
    BallVector fineCentres(apart || !fineEverywhere ? 0 : static_cast<slong>(n));
    if (!apart && fineEverywhere)
        for (std::size_t i = 0; i < n; ++i)
            fineCentre(fine[i], fineCentres[static_cast<slong>(i)]);
    Ball centre, start, ball;
    Bound radius, rho;
    for (std::size_t i = 0; i < n; ++i) {
        const ProvenDisc &disc = discs[i];
        if (disc.beyondRange || !isFinite(disc.value) || !(disc.radius < infinity))
            continue;
        const bool real = realPolynomial && disc.value.im == 0.0;
        acb_set_d_d(centre.value, disc.value.re, disc.value.im);
        if (disc.radius == 0.0) {
            out[i] = Complex {disc.value.re + 0.0, real ? 0.0 : disc.value.im + 0.0};
            continue;
        }
        // A real polynomial's disc that is the mirror image of one already decided holds the
        // conjugate of that one's root, and rounding to nearest is symmetric about 0.
        if (apart && realPolynomial && disc.value.im != 0.0) {
            std::size_t mirror = 0;
            while (mirror < i
                && !(out[mirror] && discs[mirror].value.re == disc.value.re
                    && discs[mirror].value.im == -disc.value.im
                    && discs[mirror].radius == disc.radius))
                ++mirror;
            if (mirror < i) {
                out[i] = Complex {out[mirror]->re, -out[mirror]->im + 0.0};
                continue;
            }
        }
        // Overlapping discs: a room about the isolation's finer disc, clear of the others' finer
        // discs, holds no root but this one's; centred on the axis and holding that finer disc,
        // its mirror image is itself, so the root is real.
        if (!apart) {
            if (!fineEverywhere)
                continue;
            acb_set(ball.value, fineCentres[static_cast<slong>(i)]);
            mag_set_d(rho.value, fine[i].radius);
            mag_inf(radius.value);
            Ball difference;
            Bound gap, other;
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                acb_sub(difference.value, fineCentres[static_cast<slong>(j)], ball.value,
                    2 * firstBits);
                acb_get_mag_lower(gap.value, difference.value);
                mag_set_d(other.value, fine[j].radius);
                mag_sub_lower(gap.value, gap.value, other.value);
                mag_min(radius.value, radius.value, gap.value);
            }
            mag_mul_2exp_si(radius.value, radius.value, -1);
            const bool realRoot = realPolynomial && arb_is_zero(acb_imagref(ball.value))
                && mag_cmp(rho.value, radius.value) <= 0;
            acb_set(start.value, ball.value);
            acb_add_error_mag(ball.value, rho.value);
            out[i] = nearestValue(ball.value, realRoot);
            if (!out[i] && !mag_is_zero(radius.value))
                out[i] = refine(start.value, start.value, radius.value, realRoot, maxBits);
            continue;
        }
        // A finer disc: the isolation's own holds the same root; the compensated Newton step's
        // does inside this disc, or inside the room below. Inside this disc is the common case,
        // and needs no room.
        const bool finer = !refined.empty() && refined[i].radius < infinity;
        if (finer) {
            Ball correction;
            fineCentre(refined[i], ball.value);
            mag_set_d(rho.value, refined[i].radius);
            mag_set_d_lower(radius.value, disc.radius);
            // The isolation's own may reach out of this disc by its radius's rounding alone.
            if (given || discInside(ball.value, rho.value, centre.value, radius.value)) {
                acb_set(correction.value, ball.value);
                acb_add_error_mag(correction.value, rho.value);
                out[i] = nearestValue(correction.value, real);
                if (out[i])
                    continue;
            }
        }
        // Every other root lies in its own disc, so a disc about this one's centre that meets
        // none of theirs holds this root alone: the widest such, halved (so that these too are
        // pairwise apart), is the room a refined disc may take.
        double room = infinity;
        for (std::size_t j = 0; j < n; ++j)
            if (j != i)
                room = std::min(room, distanceBelow(disc.value, discs[j].value) - discs[j].radius);
        room = 0.5 * room * below(8);
        if (room == infinity)
            mag_inf(radius.value);
        else
            mag_set_d_lower(radius.value, std::max(room, disc.radius));
        acb_set(start.value, centre.value);
        if (finer && discInside(ball.value, rho.value, centre.value, radius.value)) {
            acb_set(start.value, ball.value);
            acb_add_error_mag(ball.value, rho.value);
            out[i] = nearestValue(ball.value, real);
            if (out[i])
                continue;
        }
        out[i] = refine(start.value, centre.value, radius.value, real, maxBits);
    }
    return out;
}

} // namespace polyroots
