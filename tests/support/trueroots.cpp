// The roots of a polynomial taken exactly, to 300 bits.
#include "tests/support/trueroots.h"

#include <acb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace polyroots::testing {

namespace {

constexpr slong bits = 300;

} // namespace

// Holds a raw Arb number with no destructor or deep copy of its own, so a copied Root shares the
// same limbs and only one copy may be cleared.
struct TrueRoots::Root
{
    acb_struct value[1];
    int multiplicity;
};

TrueRoots::TrueRoots(const std::vector<Complex> &coefficients)
    : roots(std::make_unique<std::vector<Root>>())
{
    const slong n = static_cast<slong>(coefficients.size()) - 1;
    // The smallest power of two in use when each non-zero coefficient is written as a 53-bit
    // integer times 2^(e - 53). Scaling all of them by 2^-lowest makes them integers and leaves
    // the roots unchanged.
    int lowest = INT_MAX;
    for (const Complex &c : coefficients) {
        if (c.re != 0.0) {
            int e;
            std::frexp(c.re, &e);
            lowest = std::min(lowest, e - 53);
        }
    }
    fmpz_poly_t p;
    fmpz_poly_init(p);
    fmpz_t m;
    fmpz_init(m);
    for (slong k = 0; k <= n; ++k) {
        // The input runs from the highest power down, FLINT indexes by power, hence n - k. Only
        // real parts are read.
        const double c = coefficients[static_cast<std::size_t>(n - k)].re;
        if (c == 0.0)
            continue;
        int e;
        const double fraction = std::frexp(c, &e);
        // A double has at most 53 significant bits, so the scaled fraction is an exact integer.
        // For 3 and 0.5, lowest is -53: 3 gives 0.75·2^53 shifted by 2, 0.5 gives 2^52 unshifted,
        // and the ratio stays 6.
        fmpz_set_d(m, std::ldexp(fraction, 53));
        fmpz_mul_2exp(m, m, static_cast<ulong>(e - 53 - lowest));
        fmpz_poly_set_coeff_fmpz(p, k, m);
    }
    fmpz_clear(m);
    fmpz_poly_factor_t factors;
    fmpz_poly_factor_init(factors);
    // The root isolation needs squarefree input; the exponent of each factor supplies the
    // multiplicity of its roots.
    fmpz_poly_factor_squarefree(factors, p);
    for (slong i = 0; i < factors->num; ++i) {
        fmpz_poly_struct *f = factors->p + i;
        const int multiplicity = static_cast<int>(factors->exp[i]);
        // Roots at zero are split off as exact zeros. For x²(x - 1) the factor x has exponent 2,
        // giving one Root of multiplicity 2 and a constant that is skipped below.
        while (fmpz_poly_degree(f) >= 1 && fmpz_is_zero(f->coeffs)) {
            fmpz_poly_shift_right(f, f, 1);
            Root zero;
            acb_init(zero.value);
            zero.multiplicity = multiplicity;
            // The vector's copy takes over the limbs, so the local must not be cleared here.
            roots->push_back(zero);
        }
        const slong d = fmpz_poly_degree(f);
        if (d < 1)
            continue;
        acb_ptr found = _acb_vec_init(d);
        arb_fmpz_poly_complex_roots(found, f, 0, bits);
        for (slong j = 0; j < d; ++j) {
            Root root;
            acb_init(root.value);
            // A deep copy, since the found array is freed after the loop.
            acb_set(root.value, found + j);
            root.multiplicity = multiplicity;
            roots->push_back(root);
        }
        _acb_vec_clear(found, d);
    }
    fmpz_poly_factor_clear(factors);
    fmpz_poly_clear(p);
}

TrueRoots::~TrueRoots()
{
    // Releases the numbers by hand, as destroying the vector would not.
    for (Root &root : *roots)
        acb_clear(root.value);
}

std::vector<Complex> TrueRoots::nearest() const
{
    std::vector<Complex> out;
    for (const Root &root : *roots)
        out.insert(out.end(), static_cast<std::size_t>(root.multiplicity),
            Complex {arf_get_d(arb_midref(acb_realref(root.value)), ARF_RND_NEAR),
                arf_get_d(arb_midref(acb_imagref(root.value)), ARF_RND_NEAR)});
    return out;
}

// |z − root| ≤ r, decided at 300 bits (the roots' balls are far smaller than any tested gap).
bool TrueRoots::within(int index, Complex z, double r) const
{
    acb_t d;
    acb_init(d);
    acb_set_d_d(d, z.re, z.im);
    acb_sub(d, d, (*roots)[index].value, bits);
    arb_t size, radius;
    arb_init(size);
    arb_init(radius);
    acb_abs(size, d, bits);
    arb_set_d(radius, r);
    // Overlapping balls, as for a root right on the circle, leave the comparison undecided and
    // count as inside; only a distance certainly above r is refused.
    const bool inside = arb_le(size, radius) || (!arb_gt(size, radius) && !arb_lt(size, radius));
    arb_clear(size);
    arb_clear(radius);
    acb_clear(d);
    return inside;
}

int TrueRoots::countWithin(Complex z, double r) const
{
    int count = 0;
    for (std::size_t i = 0; i < roots->size(); ++i)
        count += within(static_cast<int>(i), z, r) ? (*roots)[i].multiplicity : 0;
    return count;
}

// Bipartite matching by augmenting paths, with each root offering as many places as its
// multiplicity.
bool TrueRoots::confirmedMatchDistinctRoots(const std::vector<ListedRoot> &listed) const
{
    std::vector<int> entries;
    for (std::size_t e = 0; e < listed.size(); ++e)
        if (listed[e].confirmed)
            entries.push_back(static_cast<int>(e));
    std::vector<std::vector<int>> holders(roots->size());
    std::vector<char> seen;
    const std::function<bool(int)> augment = [&](int e) {
        for (std::size_t r = 0; r < roots->size(); ++r) {
            if (seen[r] || !within(static_cast<int>(r), listed[e].value, listed[e].radius))
                continue;
            // Marked before recursing, so the search ends and cannot alter this root's holders
            // while the loop below refers to them.
            seen[r] = 1;
            if (static_cast<int>(holders[r].size()) < (*roots)[r].multiplicity) {
                holders[r].push_back(e);
                return true;
            }
            // A full root can still be won if a holder moves elsewhere. If A reaches roots 1 and 2
            // but B only 1, and A took 1, then A moves to 2 and B gets 1.
            for (int &holder : holders[r]) {
                if (augment(holder)) {
                    holder = e;
                    return true;
                }
            }
        }
        return false;
    };
    for (int e : entries) {
        seen.assign(roots->size(), 0);
        // With no augmenting path for this entry, no rearrangement of the earlier ones can seat
        // them all.
        if (!augment(e))
            return false;
    }
    return true;
}

int TrueRoots::outsideConfirmed(const std::vector<ListedRoot> &listed) const
{
    int outside = 0;
    for (std::size_t r = 0; r < roots->size(); ++r) {
        // Discs may share roots here: one confirmed disc can cover several, unlike in the matching
        // above.
        const bool covered = std::any_of(listed.begin(), listed.end(), [&](const ListedRoot &e) {
            return e.confirmed && within(static_cast<int>(r), e.value, e.radius);
        });
        outside += covered ? 0 : (*roots)[r].multiplicity;
    }
    return outside;
}

} // namespace polyroots::testing
