// The root finder: a secant search over the chain of derivatives, with verification against a
// residual bound, Newton polishing and deflation.
#pragma once

#include "engine/complex.h"
#include "engine/derivativechain.h"
#include "engine/polynomial.h"

#include <memory>

namespace polyroots {

// The tolerance of every search and verification that solve() makes.
inline constexpr double rootTolerance = 1e-12;
// A leading coefficient of smaller modulus is replaced by exactly 1 before normalising.
inline constexpr double minLeadingModulus = 0.01;
// The degrees every caller accepts: those the search and the completion were measured at. Above
// them the search's cost grows with the cube of the degree and its share of roots found drops.
inline constexpr int minDegree = 1;
inline constexpr int maxDegree = 22;

// Owns a copy of one polynomial and finds its roots once. The operations other than
// evaluateReal() and solve() use none of the solver's state except where noted; they are public
// so that callers and tests can run each step on its own.
class PolynomialSolver
{
public:
    // Copies degree + 1 coefficients, highest power first. Requires degree >= 0.
    PolynomialSolver(int degree, const Complex *coefficients);
    PolynomialSolver(const PolynomialSolver &) = delete;
    PolynomialSolver &operator=(const PolynomialSolver &) = delete;

    // The real part of the solver's own polynomial at (x, 0).
    double evaluateReal(double x) const;
    // evaluateReal(x[k]) into values[k] for k = 0 … count − 1, to the bit, several points at a
    // time. Nothing is written for count ≤ 0.
    void evaluateReal(const double *x, double *values, long count) const;

    // Synthetic division by (z − root) in place, in increasing index order. Afterwards the
    // polynomial is the quotient (degree one lower, leading coefficient unchanged, offset
    // unchanged); `remainder` is the value at root, and the old constant slot keeps it. Requires
    // degree >= 1.
    void deflate(Polynomial &polynomial, Complex root, Complex &remainder) const;

    // Divides every coefficient by the leading one, which becomes exactly 1 + 0i. A zero or NaN
    // leading coefficient turns the others into (NaN, NaN); guardLeadingCoefficient() prevents
    // that where it matters.
    void makeMonic(Polynomial &polynomial) const;

    // Replaces a leading coefficient of modulus (hypot) strictly below minLeadingModulus by
    // exactly 1 + 0i; it is replaced, not rescaled. A NaN leaves it alone.
    void guardLeadingCoefficient(Polynomial &polynomial) const;

    // Builds the chain of `source` into `chain`: level 0 is the source after the guard, made
    // monic; level k is the derivative of level k − 1, made monic. Every level's array has the
    // length of level 0's and starts zero-filled. The source is only read.
    void buildDerivativeChain(const Polynomial &source);

    // Secant search in the complex plane from −1 and e^(iπ/(n+1)). True when a point within the
    // residual bound was reached, which is then written into `root`; false otherwise, and `root`
    // is left as it was. Only reads the polynomial, which must be monic; allocates nothing.
    bool findRoot(const Polynomial &polynomial, Complex &root, double tolerance) const;

    // Verifies `root` against the polynomial, refines it by up to four Newton steps when
    // `polish` is set (and the degree is at least 2), and divides it out. True: the polynomial
    // is its quotient and `root` the value divided out. False: the polynomial is unchanged and
    // `root` carries the corrections applied before the failing verification. A candidate at
    // which the polynomial's value is not finite is rejected.
    bool acceptRoot(Polynomial &polynomial, Complex &root, bool polish, double tolerance) const;

    // Accepts and appends `root` at `startLevel` repeatCount times, one time more at each lower
    // level down to level 0, stopping at the first rejection. Without polishing. The acceptances
    // share one working array and one table of the root's powers.
    void propagateRoot(DerivativeChain &chain, Complex root, int startLevel, int repeatCount,
        double tolerance) const;

    // Reorders the level's found roots by non-increasing squared modulus (an exchange sort that
    // does not keep the order of equal moduli).
    void sortByMagnitude(DerivativeLevel &level) const;

    // Finds the roots of the solver's polynomial: writes their number (0 … degree) into
    // `rootCount` and the roots into roots[0 … rootCount − 1]; `roots` needs room for degree
    // entries and is not written past rootCount. Parts of magnitude up to rootTolerance come out
    // as exactly 0. With `reverse` the sweep always polishes and the solver's own polynomial ends
    // monic and deflated by the revisited roots; without it the polynomial is left unchanged.
    // The chain exists only during the call.
    void solve(bool polish, bool reverse, int &rootCount, Complex *roots);

    // Empty outside solve() (and after a call of buildDerivativeChain() on its own).
    std::unique_ptr<DerivativeChain> chain;
    // The solver's own copy, offset 0; its array is owned by the solver.
    Polynomial polynomial;

private:
    void appendRoot(DerivativeLevel &level, Complex root) const;

    std::unique_ptr<Complex[]> coefficientStorage;
};

} // namespace polyroots
