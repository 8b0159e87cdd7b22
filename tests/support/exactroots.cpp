// The roots of a polynomial with exact double coefficients, isolated with Arb.
#include "tests/support/exactroots.h"

#include <acb_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace polyroots::testing {

namespace {

// x = m·2^e with an integer m of at most 53 bits; x must be finite and nonzero.
void splitDouble(double x, fmpz_t mantissa, long &exponent)
{
    int e = 0;
    // frexp gives a fraction in [0.5, 1) of at most 53 bits, so scaling by 2^53 leaves an integer:
    // 3 = 0.75·2^2 becomes 0.75·2^53 with exponent −51.
    const double fraction = std::frexp(x, &e);
    fmpz_set_d(mantissa, std::ldexp(fraction, 53));
    exponent = e - 53;
}

// Starting values for the iteration: as many points as each edge of the Newton polygon of
// (j, log2 |f_j|) spans, on the circle its slope gives, so that roots of very different moduli
// are each started near their own.
void newtonPolygonStart(acb_ptr start, const fmpz_poly_t f)
{
    // The constant coefficient must be nonzero: the hull then starts at j = 0 and its edges span m
    // points in all, one for each ball of start.
    const long m = fmpz_poly_degree(f);
    std::vector<long> points;
    std::vector<double> logs(static_cast<std::size_t>(m) + 1);
    for (long j = 0; j <= m; ++j) {
        const fmpz *c = fmpz_poly_get_coeff_ptr(f, j);
        if (fmpz_is_zero(c))
            continue;
        slong e = 0;
        // Mantissa and exponent are taken apart because the integer itself may be far too large
        // for a double.
        const double d = fmpz_get_d_2exp(&e, c);
        logs[static_cast<std::size_t>(j)] = static_cast<double>(e) + std::log2(std::fabs(d));
        // The upper hull, built left to right.
        while (points.size() >= 2) {
            const long a = points[points.size() - 2], b = points.back();
            // Positive when b lies strictly above the chord from a to j. Points on the chord are
            // dropped too: for x² + x + 1 all logs are 0, so one edge from 0 to 2 remains and both
            // points start on the unit circle.
            const double cross = (logs[b] - logs[a]) * static_cast<double>(j - a)
                - (logs[j] - logs[a]) * static_cast<double>(b - a);
            if (cross > 0)
                break;
            points.pop_back();
        }
        points.push_back(j);
    }
    long k = 0;
    const double pi = std::acos(-1.0);
    for (std::size_t edge = 0; edge + 1 < points.size(); ++edge) {
        const long a = points[edge], b = points[edge + 1];
        // For x² − 2^20 the edge runs from log 20 at 0 to log 0 at 2, which gives 10, the exponent
        // of the true modulus 1024.
        const double log2Radius = (logs[a] - logs[b]) / static_cast<double>(b - a);
        // Only the fractional part goes through exp2, so scale stays in [1, 2) or rounds to its
        // end; the whole part is applied to the ball, whose exponent has no double's limit.
        const double whole = std::floor(log2Radius);
        const double scale = std::exp2(log2Radius - whole);
        for (long t = 0; t < b - a; ++t, ++k) {
            // An angle off the axes and apart from the other edges' points.
            const double angle = 2 * pi * static_cast<double>(t) / static_cast<double>(b - a) + 0.4
                + 2 * pi * static_cast<double>(a) / static_cast<double>(m + 1);
            acb_set_d_d(start + k, scale * std::cos(angle), scale * std::sin(angle));
            acb_mul_2exp_si(start + k, start + k, static_cast<slong>(whole));
        }
    }
}

} // namespace

// Builds the integer polynomial, takes out the power of x, splits the rest into squarefree factors
// and isolates the roots of each factor in turn. Roots of one factor occupy consecutive places,
// and roots, factorOf and multiplicities share one index; narrowed relies on both.
ExactRoots::ExactRoots(const std::vector<double> &coefficients, long maxBits)
{
    fmpz_poly_factor_init(factors);
    const int n = static_cast<int>(coefficients.size()) - 1;
    totalDegree = n;
    // There are at most n distinct roots. The vector has at least one ball even for a constant,
    // and the destructor must release it with the same count.
    roots = _acb_vec_init(std::max(n, 1));

    // The integer polynomial: every coefficient m·2^e shifted by the least e.
    fmpz_poly_t p;
    fmpz_poly_init(p);
    fmpz_t mantissa;
    fmpz_init(mantissa);
    std::vector<long> exponents(coefficients.size());
    long least = 0;
    bool any = false;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        if (coefficients[i] == 0.0)
            continue;
        splitDouble(coefficients[i], mantissa, exponents[i]);
        // The first nonzero coefficient sets the minimum, since all exponents may be above 0: 2^60
        // alone has exponent 8.
        least = any ? std::min(least, exponents[i]) : exponents[i];
        any = true;
    }
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        if (coefficients[i] == 0.0)
            continue;
        splitDouble(coefficients[i], mantissa, exponents[i]);
        // The shift is never negative. For {0.5, 3} the exponents are −53 and −51, so the 3 is
        // shifted by 2 and the ratio of 1 to 6 is kept; a common power of two does not move the
        // roots.
        fmpz_mul_2exp(mantissa, mantissa, static_cast<ulong>(exponents[i] - least));
        fmpz_poly_set_coeff_fmpz(p, static_cast<slong>(n - static_cast<int>(i)), mantissa);
    }
    fmpz_clear(mantissa);

    // Trailing zero coefficients count the multiplicity of the root 0; the bound n stops the scan
    // before the leading coefficient.
    while (
        zeroMultiplicity < n && coefficients[static_cast<std::size_t>(n - zeroMultiplicity)] == 0.0)
        ++zeroMultiplicity;
    fmpz_poly_shift_right(p, p, zeroMultiplicity);
    int next = 0;
    if (zeroMultiplicity > 0) {
        // The root 0 takes index 0, which multiplicityAt reports for it, and has no factor.
        acb_zero(roots);
        factorOf.push_back(-1);
        multiplicities.push_back(zeroMultiplicity);
        ++next;
    }
    // A constant has nothing to factor, so the factor list stays empty and the loop below does not
    // run.
    if (fmpz_poly_degree(p) >= 1)
        fmpz_poly_factor_squarefree(factors, p);
    fmpz_poly_clear(p);

    complete = true;
    for (slong f = 0; f < factors->num && complete; ++f) {
        const fmpz_poly_struct *factor = factors->p + f;
        const slong m = fmpz_poly_degree(factor);
        acb_ptr out = roots + next;
        if (m == 1) {
            // A linear factor c₁x + c₀ has the root −c₀/c₁, computed directly at maxBits without
            // any iteration.
            arb_fmpz_div_fmpz(acb_realref(out), fmpz_poly_get_coeff_ptr(factor, 0),
                fmpz_poly_get_coeff_ptr(factor, 1), maxBits);
            arb_neg(acb_realref(out), acb_realref(out));
            arb_zero(acb_imagref(out));
        } else {
            acb_ptr start = _acb_vec_init(m);
            newtonPolygonStart(start, factor);
            acb_poly_t poly;
            acb_poly_init(poly);
            for (long prec = 128;; prec *= 2) {
                if (prec > maxBits) {
                    complete = false;
                    break;
                }
                // Records the highest precision tried for any factor; purelyImaginary derives its
                // working precision from it.
                bits = std::max(bits, prec);
                acb_poly_set_fmpz_poly(poly, factor, prec);
                acb_poly_find_roots(out, poly, start, 100 + 4 * m, prec);
                // Validation turns the approximations into proven enclosures and counts the
                // isolated ones. Only when all m are isolated does the accuracy of each decide
                // whether another round is needed.
                const slong isolatedCount
                    = _acb_poly_validate_roots(out, poly->coeffs, poly->length, prec);
                bool accurate = isolatedCount == m;
                for (slong i = 0; i < m && accurate; ++i)
                    accurate = acb_rel_accuracy_bits(out + i) >= 200;
                if (accurate)
                    break;
                // The next precision starts from the midpoints reached so far instead of from the
                // polygon's circles.
                for (slong i = 0; i < m; ++i)
                    acb_get_mid(start + i, out + i);
            }
            acb_poly_clear(poly);
            _acb_vec_clear(start, m);
        }
        // Every root of a squarefree factor has that factor's exponent as its multiplicity: (x −
        // 1)²(x − 2) gives 2 for the root 1 and 1 for the root 2.
        for (slong i = 0; i < m; ++i) {
            factorOf.push_back(static_cast<int>(f));
            multiplicities.push_back(static_cast<int>(factors->exp[f]));
        }
        next += static_cast<int>(m);
    }
}

ExactRoots::~ExactRoots()
{
    _acb_vec_clear(roots, std::max(totalDegree, 1));
    fmpz_poly_factor_clear(factors);
}

bool ExactRoots::purelyImaginary(int i) const
{
    const int f = factorOf[static_cast<std::size_t>(i)];
    if (f < 0)
        return false;
    const fmpz_poly_struct *factor = factors->p + f;
    fmpz_poly_t mirror, g;
    fmpz_poly_init(mirror);
    fmpz_poly_init(g);
    fmpz_poly_set(mirror, factor);
    // Negating the odd coefficients turns f(x) into f(−x). For (x² + 1)(x − 2) the mirror is (x² +
    // 1)(−x − 2), and the gcd is x² + 1.
    for (slong k = 1; k <= fmpz_poly_degree(mirror); k += 2)
        fmpz_neg(mirror->coeffs + k, mirror->coeffs + k);
    fmpz_poly_gcd(g, factor, mirror);
    const slong degree = fmpz_poly_degree(g);
    bool imaginary = false;
    if (degree >= 1) {
        // g's roots are among the factor's: those whose discs g cannot tell from 0, where they
        // are as many as its degree (at 200 bits the others' values are far from 0).
        acb_poly_t exact;
        acb_t value, reflected;
        acb_poly_init(exact);
        acb_init(value);
        acb_init(reflected);
        acb_poly_set_fmpz_poly(exact, g, 4 * bits);
        slong found = 0;
        bool own = false;
        for (int j = 0; j < distinctCount(); ++j) {
            if (factorOf[static_cast<std::size_t>(j)] != f)
                continue;
            acb_poly_evaluate(value, exact, roots + j, 4 * bits);
            if (acb_contains_zero(value)) {
                ++found;
                own = own || j == i;
            }
        }
        // Each root of g lies in one of the discs counted, so a count equal to the degree means
        // that no other disc was counted by mistake.
        imaginary = own && found == degree;
        // Conjugating and negating maps a + bi to −a + bi, the mirror image in the imaginary axis.
        acb_conj(reflected, roots + i);
        acb_neg(reflected, reflected);
        // The mirror image of this root is a root of the factor as well and must lie in some disc.
        // If only the root's own disc is met, both are the same root and its real part is 0.
        for (int j = 0; j < distinctCount() && imaginary; ++j)
            imaginary = j == i || !acb_overlaps(reflected, roots + j);
        imaginary = imaginary && acb_overlaps(reflected, roots + i);
        acb_poly_clear(exact);
        acb_clear(value);
        acb_clear(reflected);
    }
    fmpz_poly_clear(mirror);
    fmpz_poly_clear(g);
    return imaginary;
}

bool ExactRoots::narrowed(int i, long prec, acb_t out) const
{
    const int f = factorOf[static_cast<std::size_t>(i)];
    // The root 0 is exact and a linear factor's root was already computed at maxBits, so both are
    // returned as they are, whatever prec is.
    if (f < 0 || fmpz_poly_degree(factors->p + f) == 1) {
        acb_set(out, roots + i);
        return true;
    }
    // Steps back to the first root of this factor, whose roots lie next to each other.
    int first = i;
    while (first > 0 && factorOf[static_cast<std::size_t>(first - 1)] == f)
        --first;
    const slong m = fmpz_poly_degree(factors->p + f);
    acb_ptr start = _acb_vec_init(m), found = _acb_vec_init(m);
    for (slong j = 0; j < m; ++j)
        acb_get_mid(start + j, roots + first + j);
    acb_poly_t poly;
    acb_poly_init(poly);
    acb_poly_set_fmpz_poly(poly, factors->p + f, prec);
    acb_poly_find_roots(found, poly, start, 100 + 4 * m, prec);
    // All m balls must be isolated; otherwise the matching below is skipped and out is left
    // untouched.
    bool known = _acb_poly_validate_roots(found, poly->coeffs, poly->length, prec) == m;
    // A new ball that meets the old ball of this root and no other holds this root: its own
    // root lies in some old ball, which then meets it.
    slong own = -1;
    for (slong j = 0; j < m && known; ++j) {
        int met = 0;
        for (slong k = 0; k < m; ++k)
            met += acb_overlaps(found + j, roots + first + k) ? 1 : 0;
        if (met == 1 && acb_overlaps(found + j, roots + i))
            own = j;
    }
    known = known && own >= 0;
    if (known)
        acb_set(out, found + own);
    acb_poly_clear(poly);
    _acb_vec_clear(start, m);
    _acb_vec_clear(found, m);
    return known;
}

bool ExactRoots::beyondDoubles(int i) const
{
    arb_t size;
    arb_init(size);
    acb_abs(size, roots + i, 64);
    // An arf_t's exponent is not limited like a double's, so even a modulus of 2^1100 compares
    // correctly. The midpoint decides, without regard to the ball's radius.
    const bool beyond = arf_cmp_d(arb_midref(size), DBL_MAX) > 0;
    arb_clear(size);
    return beyond;
}

int ExactRoots::multiplicityAt(Complex value, int *index) const
{
    // Cleared first, so that each return without a match leaves −1.
    if (index)
        *index = -1;
    if (!std::isfinite(value.re) || !std::isfinite(value.im))
        return 0;
    // Zero is settled here because the factors no longer contain the power of x.
    if (value.re == 0.0 && value.im == 0.0) {
        if (zeroMultiplicity > 0 && index)
            *index = 0;
        return zeroMultiplicity;
    }
    // value = (A + Bi) / 2^s with integers A and B.
    fmpz_t parts[2], a, b, term, power, re, im, t;
    long exponents[2] = {0, 0};
    const double values[2] = {value.re, value.im};
    long s = 0;
    for (int k = 0; k < 2; ++k) {
        fmpz_init(parts[k]);
        if (values[k] != 0.0) {
            splitDouble(values[k], parts[k], exponents[k]);
            // s is the least shift that makes both parts integers. For 0.5 + 3i the exponents are
            // −53 and −51, so s = 53, A = 2^52 and B = 3·2^53.
            s = std::max(s, -exponents[k]);
        }
    }
    fmpz_init(a);
    fmpz_init(b);
    fmpz_init(term);
    fmpz_init(power);
    fmpz_init(re);
    fmpz_init(im);
    fmpz_init(t);
    if (values[0] != 0.0)
        fmpz_mul_2exp(a, parts[0], static_cast<ulong>(exponents[0] + s));
    if (values[1] != 0.0)
        fmpz_mul_2exp(b, parts[1], static_cast<ulong>(exponents[1] + s));

    int found = 0;
    for (slong f = 0; f < factors->num; ++f) {
        const fmpz_poly_struct *factor = factors->p + f;
        const slong m = fmpz_poly_degree(factor);
        // 2^(s·m) p(z) by Horner's rule on the homogeneous form: exact.
        fmpz_set(re, fmpz_poly_get_coeff_ptr(factor, m));
        fmpz_zero(im);
        fmpz_one(power);
        for (slong j = m - 1; j >= 0; --j) {
            // The coefficient of x^j is multiplied by 2^(s·(m − j)), which puts all terms over the
            // same denominator.
            fmpz_mul_2exp(power, power, static_cast<ulong>(s));
            // Multiplies re + im·i by A + Bi. The new real part waits in t because the imaginary
            // part still needs the old re.
            fmpz_mul(t, re, a);
            fmpz_submul(t, im, b);
            fmpz_mul(im, im, a);
            fmpz_addmul(im, re, b);
            fmpz_swap(re, t);
            fmpz_mul(term, fmpz_poly_get_coeff_ptr(factor, j), power);
            fmpz_add(re, re, term);
        }
        if (!fmpz_is_zero(re) || !fmpz_is_zero(im))
            continue;
        found = static_cast<int>(factors->exp[f]);
        if (index) {
            acb_t point;
            acb_init(point);
            acb_set_d_d(point, value.re, value.im);
            for (int i = 0; i < distinctCount(); ++i) {
                if (factorOf[static_cast<std::size_t>(i)] == f && acb_contains(roots + i, point))
                    *index = i;
            }
            acb_clear(point);
        }
        // Squarefree factors with different exponents share no root, so no later factor can vanish
        // here.
        break;
    }
    for (fmpz *x : {a, b, term, power, re, im, t})
        fmpz_clear(x);
    fmpz_clear(parts[0]);
    fmpz_clear(parts[1]);
    return found;
}

} // namespace polyroots::testing
