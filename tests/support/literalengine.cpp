// The engine's evaluations written out literally: every power formed afresh, nothing shared.
#include "tests/support/literalengine.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace polyroots::literal {

// Finds the roots by working through the solver's derivative chain from the last level down to
// level 0. At each level findRoot searches for a root, acceptRoot verifies it and divides it out,
// and propagateRoot tries it on the levels below. Accepted roots shorten the polynomials in place,
// so each search sees only what is left. All evaluations go through this function, which reads
// coefficients highest power first from offset.
Complex evaluate(const Polynomial &polynomial, Complex z)
{
    const Complex *c = polynomial.coefficients + polynomial.offset;
    Complex result = c[polynomial.degree];
    for (int i = 1; i <= polynomial.degree; ++i) {
        Complex w {1.0, 0.0};
        for (int k = 0; k < i; ++k)
            w = w * z;
        result = result + w * c[polynomial.degree - i];
    }
    return result;
}

double evaluateReal(const Polynomial &polynomial, double x)
{
    return literal::evaluate(polynomial, {x, 0.0}).re;
}

namespace {

double logOnePlusSquare(double m)
{
    // Above 1, m² is factored out of the logarithm so that a huge m does no harm: at 1e200 the
    // square overflows, 1/(m·m) becomes 0 and 2·log(m) remains.
    if (m <= 1.0)
        return std::log1p(m * m);
    return 2.0 * std::log(m) + std::log1p(1.0 / (m * m));
}

bool withinSearchBound(Complex z, Complex value, int n, double tolerance)
{
    const double bound = std::max(tolerance / n, std::pow(modulus(z), n - 1) * n * tolerance);
    const double boundSquared = bound * bound;
    const double residualSquared = squaredModulus(value);
    // Squares are compared unless both overflow, when infinity ≥ infinity would accept any
    // residual; logarithms decide that case.
    if (!(std::isinf(boundSquared) && std::isinf(residualSquared)))
        return boundSquared >= residualSquared;
    const double residual = modulus(value);
    if (!std::isfinite(residual))
        return false;
    const double logBound = std::max(
        std::log(tolerance / n), (n - 1) * std::log(modulus(z)) + std::log(n * tolerance));
    return std::log(residual) <= logBound;
}

bool failsVerification(Complex root, Complex value, int n, double tolerance)
{
    const double residualSquared = squaredModulus(value);
    // The square of n·tolerance·(|root|² + 1)^((n−1)/2). The logarithmic form below therefore
    // carries the factor 0.5.
    const double bound
        = std::pow(squaredModulus(root) + 1.0, n - 1) * (n * n) * (tolerance * tolerance);
    if (!(std::isinf(residualSquared) && std::isinf(bound)))
        return residualSquared > bound;
    const double logBound
        = std::log(n * tolerance) + 0.5 * (n - 1) * logOnePlusSquare(modulus(root));
    return std::log(modulus(value)) > logBound;
}

} // namespace

bool findRoot(const Polynomial &polynomial, Complex &root, double tolerance)
{
    const int n = polynomial.degree;
    if (n <= 0)
        return false;
    if (n == 1) {
        // Takes the leading coefficient as 1: {1, −3} gives the root 3.
        root = -polynomial.coefficients[polynomial.offset + 1];
        return true;
    }
    const double theta = 3.141592653589793 / (n + 1);
    Complex zA {-1.0, 0.0};
    Complex zB {std::cos(theta), std::sin(theta)};
    Complex pA = literal::evaluate(polynomial, zA);
    Complex pB = literal::evaluate(polynomial, zB);
    const double g = modulus(pB - pA);
    // Gives up when the two starting values nearly agree, since the secant step divides by their
    // difference.
    if (n <= 4 ? std::pow(g, n) < tolerance : std::pow(g, n - 2) < (n * n) * tolerance)
        return false;
    double prev = g;
    int count = 0;
    if (withinSearchBound(zA, pA, n, tolerance)) {
        root = {-1.0, 0.0};
        return true;
    }
    const double stagnation = tolerance * tolerance * tolerance;
    for (;;) {
        // NaN fails every comparison below, so without this test the loop would not end.
        if (std::isnan(pA.re) || std::isnan(pA.im) || std::isnan(pB.re) || std::isnan(pB.im))
            return false;
        // The squared distance is held against tolerance³: with a tolerance of 1e-6, values closer
        // than 1e-9 end the search.
        if (squaredModulus(pA - pB) <= stagnation)
            return false;
        // Secant step: z is where the line through (zA, pA) and (zB, pB) reaches 0.
        const Complex t = (-pA) / (pB - pA);
        const Complex z = zA * Complex {1.0 - t.re, -t.im} + zB * t;
        // The second point is set half a step away from z, at a right angle to the step, so the
        // search can leave the real line. It needs the old zA and must come before zA is
        // overwritten.
        zB = (zA - z) * Complex {0.0, 0.5} + z;
        zA = z;
        pA = literal::evaluate(polynomial, zA);
        pB = literal::evaluate(polynomial, zB);
        const double residual = modulus(pA);
        if (residual >= prev) {
            // The count is not reset by progress: more than n + 2 steps without a smaller residual
            // end the search, even if they are not consecutive.
            ++count;
            if (count > n + 2)
                return false;
        }
        prev = residual;
        if (withinSearchBound(zA, pA, n, tolerance)) {
            root = zA;
            return true;
        }
    }
}

bool acceptRoot(const PolynomialSolver &solver, Polynomial &polynomial, Complex &root, bool polish,
    double tolerance)
{
    const int n = polynomial.degree;
    if (n <= 0)
        return false;
    // Polishing allows four corrections and a last round that only verifies and deflates.
    const int iterations = polish && n >= 2 ? 5 : 1;
    const std::size_t length = static_cast<std::size_t>(polynomial.offset) + n + 1;
    const auto work = std::make_unique<Complex[]>(length);
    Polynomial copy {work.get(), n, polynomial.offset};
    Complex correction {0.0, 0.0};
    for (int k = 1; k <= iterations; ++k) {
        root = correction + root;
        // Each round deflates a fresh copy, so the caller's polynomial is unchanged on failure,
        // though root may already have moved.
        std::copy(polynomial.coefficients, polynomial.coefficients + length, work.get());
        copy.degree = n;
        const Complex value = literal::evaluate(copy, root);
        if (!isFinite(value) || failsVerification(root, value, n, tolerance))
            return false;
        Complex remainder;
        solver.deflate(copy, root, remainder);
        correction = {0.0, 0.0};
        if (polish && k < iterations) {
            // The quotient's value at root is the derivative there and the remainder is the value,
            // so the correction is a Newton step.
            const Complex slope = literal::evaluate(copy, root);
            // The strict comparison also rules out a zero slope, and with it a division by zero.
            if (squaredModulus(slope) > modulus(remainder))
                correction = remainder / (-slope);
        }
    }
    // The quotient has one coefficient fewer, hence length − 1.
    std::copy(work.get(), work.get() + length - 1, polynomial.coefficients);
    polynomial.degree = n - 1;
    return true;
}

namespace {

void appendRoot(DerivativeLevel &level, Complex root)
{
    level.foundRoots[level.foundCount++] = root;
}

} // namespace

// Each step down raises the multiplicity by one: from level 2 with a repeat count of 2, the root
// must be accepted twice there, three times at level 1 and four times at level 0. The first
// refusal ends the walk, but roots already recorded stay.
void propagateRoot(const PolynomialSolver &solver, DerivativeChain &chain, Complex root,
    int startLevel, int repeatCount, double tolerance)
{
    int repeats = repeatCount;
    for (int level = startLevel; level >= 0; --level) {
        for (int i = 0; i < repeats; ++i) {
            if (!acceptRoot(solver, chain[level].polynomial, root, false, tolerance))
                return;
            appendRoot(chain[level], root);
        }
        ++repeats;
    }
}

void solve(PolynomialSolver &solver, bool polish, bool reverse, int &rootCount, Complex *roots)
{
    solver.buildDerivativeChain(solver.polynomial);
    DerivativeChain &levels = *solver.chain;
    const int n = solver.polynomial.degree;
    const bool sweepPolish = reverse ? true : polish;
    for (int level = n - 1; level >= 0; --level) {
        Polynomial &p = levels[level].polynomial;
        Complex z;
        while (
            findRoot(p, z, rootTolerance) && acceptRoot(solver, p, z, sweepPolish, rootTolerance)) {
            appendRoot(levels[level], z);
            propagateRoot(solver, levels, z, level - 1, 2, rootTolerance);
            // A root off the real axis brings its conjugate along, which must pass the check
            // itself; if it fails, the search simply goes on.
            if (std::fabs(z.im) > rootTolerance) {
                Complex conjugate {z.re, -z.im};
                if (acceptRoot(solver, p, conjugate, false, rootTolerance)) {
                    appendRoot(levels[level], conjugate);
                    propagateRoot(solver, levels, conjugate, level - 1, 2, rootTolerance);
                }
            }
        }
    }
    DerivativeLevel &base = levels[0];
    if (reverse) {
        const int m = base.foundCount;
        solver.guardLeadingCoefficient(solver.polynomial);
        solver.makeMonic(solver.polynomial);
        solver.sortByMagnitude(base);
        // Polishes the roots again on the solver's own polynomial, which loses a degree with each
        // one accepted; index 0 is not visited. The copy w keeps the stored root intact if
        // acceptRoot fails after moving it.
        for (int j = m - 1; j >= 1; --j) {
            Complex w = base.foundRoots[j];
            if (acceptRoot(solver, solver.polynomial, w, true, rootTolerance))
                base.foundRoots[j] = w;
        }
    }
    rootCount = base.foundCount;
    // The caller's array needs room for rootCount entries. Parts no larger than rootTolerance
    // become exactly 0.
    for (int i = 0; i < rootCount; ++i) {
        Complex v = base.foundRoots[i];
        if (std::fabs(v.im) <= rootTolerance)
            v.im = 0.0;
        if (std::fabs(v.re) <= rootTolerance)
            v.re = 0.0;
        roots[i] = v;
    }
    // Ends the life of the levels that levels and base refer to, so it comes after the copying.
    solver.chain.reset();
}

} // namespace polyroots::literal
