// The solver: derivative chain, secant search, verification with polishing, and the sweep.
#include "engine/polynomialsolver.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace polyroots {

namespace {

constexpr double pi = 3.141592653589793;

bool hasNaN(Complex z)
{
    return std::isnan(z.re) || std::isnan(z.im);
}

bool isFinite(Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// log(1 + m²) for a modulus m, without overflow when m² does not fit in a double.
double logOnePlusSquare(double m)
{
    if (m <= 1.0)
        return std::log1p(m * m);
    return 2.0 * std::log(m) + std::log1p(1.0 / (m * m));
}

// The search's acceptance: B(z)² ≥ |P|² with B(z) = max(ε/n, |z|^(n−1)·n·ε). Where both squares
// overflow, infinity ≥ infinity would accept a value of any size; only then is |P| ≤ B(z)
// decided through logarithms instead.
bool withinSearchBound(Complex z, Complex value, int n, double tolerance)
{
    const double bound = std::max(tolerance / n, std::pow(modulus(z), n - 1) * n * tolerance);
    const double boundSquared = bound * bound;
    const double residualSquared = squaredModulus(value);
    if (!(std::isinf(boundSquared) && std::isinf(residualSquared)))
        return boundSquared >= residualSquared;
    const double residual = modulus(value);
    if (!std::isfinite(residual))
        return false;
    const double logBound = std::max(
        std::log(tolerance / n), (n - 1) * std::log(modulus(z)) + std::log(n * tolerance));
    return std::log(residual) <= logBound;
}

// The verification's rejection: |P|² > (|root|² + 1)^(n−1)·n²·ε², with the same care where both
// sides overflow: then |P| ≤ n·ε·(1 + |root|²)^((n−1)/2) is decided through logarithms.
bool failsVerification(Complex root, Complex value, int n, double tolerance)
{
    const double residualSquared = squaredModulus(value);
    const double bound
        = std::pow(squaredModulus(root) + 1.0, n - 1) * (n * n) * (tolerance * tolerance);
    if (!(std::isinf(residualSquared) && std::isinf(bound)))
        return residualSquared > bound;
    const double logBound
        = std::log(n * tolerance) + 0.5 * (n - 1) * logOnePlusSquare(modulus(root));
    return std::log(modulus(value)) > logBound;
}

// Quicker forms of the tests above, with the same outcome. They compare the same quantities
// through squares, square roots and products in place of hypot and pow. Within the ranges checked
// below those differ from hypot and pow by at most about 6k units in the last place for a k-th
// power, k < 64: less than 1e-13 relative, hypot and pow themselves being within a unit or two.
// Only a comparison that lies within `nearTie` of a tie, a million times more, is left to the
// exact test.
constexpr double nearTie = 1e-10;
constexpr int maxQuickDegree = 64;

// Where squares and products of up to 64 factors keep their relative accuracy: far from overflow
// and from the subnormal range. NaN lies outside.
bool inSafeRange(double x)
{
    return x >= 1e-280 && x <= 1e280;
}

// x^k by squaring, k ≥ 0: within k − 1 roundings of the exact power.
double repeatedPower(double x, int k)
{
    double power = 1.0;
    double square = x;
    for (; k > 0; k >>= 1) {
        if (k & 1)
            power = power * square;
        square = square * square;
    }
    return power;
}

bool withinSearchBoundQuickly(Complex z, Complex value, int n, double tolerance)
{
    const double residualSquared = squaredModulus(value);
    const double zSquared = squaredModulus(z);
    if (n <= maxQuickDegree && inSafeRange(residualSquared) && inSafeRange(zSquared)) {
        // B(z)² = max((ε/n)², |z|^(2(n−1))·(nε)²), taking |z|² for the square of hypot(z).
        const double power = repeatedPower(zSquared, n - 1);
        const double floor = tolerance / n;
        const double scale = n * tolerance;
        const double boundSquared = std::max(floor * floor, power * (scale * scale));
        if (inSafeRange(power) && inSafeRange(boundSquared)) {
            if (residualSquared > boundSquared * (1 + nearTie))
                return false;
            if (residualSquared < boundSquared * (1 - nearTie))
                return true;
        }
    }
    return withinSearchBound(z, value, n, tolerance);
}

bool failsVerificationQuickly(Complex root, Complex value, int n, double tolerance)
{
    const double residualSquared = squaredModulus(value);
    if (n <= maxQuickDegree && inSafeRange(residualSquared)) {
        const double power = repeatedPower(squaredModulus(root) + 1.0, n - 1);
        const double bound = power * (n * n) * (tolerance * tolerance);
        if (inSafeRange(power) && inSafeRange(bound)) {
            if (residualSquared > bound * (1 + nearTie))
                return true;
            if (residualSquared < bound * (1 - nearTie))
                return false;
        }
    }
    return failsVerification(root, value, n, tolerance);
}

// The polishing guard |Q|² > |r|, with |r| by hypot.
bool takesNewtonStep(Complex slope, Complex remainder)
{
    const double slopeSquared = squaredModulus(slope);
    const double remainderSquared = squaredModulus(remainder);
    if (inSafeRange(remainderSquared)) {
        const double approximate = std::sqrt(remainderSquared);
        if (slopeSquared > approximate * (1 + nearTie))
            return true;
        if (slopeSquared < approximate * (1 - nearTie))
            return false;
    }
    return slopeSquared > modulus(remainder);
}

// A modulus by hypot, formed only when a comparison is a near tie of the squares.
struct LazyModulus
{
    Complex z;
    double squared;
    double value;
    bool known;
};

LazyModulus lazyModulus(Complex z)
{
    return {z, squaredModulus(z), 0.0, false};
}

double exactModulus(LazyModulus &m)
{
    if (!m.known) {
        m.value = modulus(m.z);
        m.known = true;
    }
    return m.value;
}

// hypot(a) >= hypot(b).
bool notBelow(LazyModulus &a, LazyModulus &b)
{
    if (inSafeRange(a.squared) && inSafeRange(b.squared)) {
        if (a.squared > b.squared * (1 + nearTie))
            return true;
        if (a.squared < b.squared * (1 - nearTie))
            return false;
    }
    return exactModulus(a) >= exactModulus(b);
}

// Working arrays up to this degree live on the stack.
constexpr int stackDegree = 22;

// The search's start test on g = |PB − PA|: g^n < ε for n ≤ 4, g^(n−2) < n²·ε from n = 5 on;
// decided through g² where that is no near tie.
bool startValuesTooClose(LazyModulus &g, int n, double tolerance)
{
    const int exponent = n <= 4 ? n : n - 2;
    const double limit = n <= 4 ? tolerance : (n * n) * tolerance;
    if (n <= maxQuickDegree && inSafeRange(g.squared)) {
        // g^(2k) against the limit squared.
        const double power = repeatedPower(g.squared, exponent);
        const double limitSquared = limit * limit;
        if (inSafeRange(power) && inSafeRange(limitSquared)) {
            if (power < limitSquared * (1 - nearTie))
                return true;
            if (power > limitSquared * (1 + nearTie))
                return false;
        }
    }
    return std::pow(exactModulus(g), exponent) < limit;
}

bool sameBits(Complex a, Complex b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// evaluate() at root and deflate() by root in one pass, so that the two chains of dependent
// products overlap: each performs its own operations in its own order. The quotient goes to
// quotient[0 … n − 1] and the remainder to quotient[n]; the powers root^1 … root^n to
// powers[0 … n − 1]. The source is only read.
Complex evaluateAndDivide(
    const Polynomial &source, Complex root, Complex *quotient, Complex *powers)
{
    const int n = source.degree;
    const Complex *c = source.coefficients + source.offset;
    Complex value = c[n];
    Complex power {1.0, 0.0};
    quotient[0] = c[0];
    for (int i = 1; i <= n; ++i) {
        power = power * root;
        powers[i - 1] = power;
        value = value + power * c[n - i];
        quotient[i] = quotient[i - 1] * root + c[i];
    }
    return value;
}

// The same from powers made earlier (powers[i − 1] = root^i, at least n of them).
Complex evaluateWithPowersAndDivide(
    const Polynomial &source, Complex root, const Complex *powers, Complex *quotient)
{
    const int n = source.degree;
    const Complex *c = source.coefficients + source.offset;
    Complex value = c[n];
    quotient[0] = c[0];
    for (int i = 1; i <= n; ++i) {
        value = value + powers[i - 1] * c[n - i];
        quotient[i] = quotient[i - 1] * root + c[i];
    }
    return value;
}

// Replaces the polynomial by the quotient left in quotient[0 … n − 1]. The leading coefficient,
// the entries ahead of `offset` and the old constant slot keep what they hold, as after a
// deflation in place.
void takeQuotient(Polynomial &polynomial, const Complex *quotient)
{
    const int n = polynomial.degree;
    std::copy(quotient + 1, quotient + n, polynomial.coefficients + polynomial.offset + 1);
    polynomial.degree = n - 1;
}

} // namespace

PolynomialSolver::PolynomialSolver(int degree, const Complex *coefficients)
    : polynomial {nullptr, degree, 0}
    , coefficientStorage(std::make_unique<Complex[]>(static_cast<std::size_t>(degree) + 1))
{
    assert(degree >= 0);
    std::copy(coefficients, coefficients + degree + 1, coefficientStorage.get());
    polynomial.coefficients = coefficientStorage.get();
}

double PolynomialSolver::evaluateReal(double x) const
{
    return polyroots::evaluateReal(polynomial, x);
}

void PolynomialSolver::deflate(Polynomial &polynomial, Complex root, Complex &remainder) const
{
    Complex *c = polynomial.coefficients;
    const int last = polynomial.offset + polynomial.degree;
    for (int k = polynomial.offset; k < last; ++k)
        c[k + 1] = c[k] * root + c[k + 1];
    remainder = c[last];
    --polynomial.degree;
}

void PolynomialSolver::makeMonic(Polynomial &polynomial) const
{
    Complex *c = polynomial.coefficients;
    const Complex lead = c[polynomial.offset];
    c[polynomial.offset] = {1.0, 0.0};
    for (int k = polynomial.offset + 1; k <= polynomial.offset + polynomial.degree; ++k)
        c[k] = c[k] / lead;
}

void PolynomialSolver::guardLeadingCoefficient(Polynomial &polynomial) const
{
    Complex &lead = polynomial.coefficients[polynomial.offset];
    if (modulus(lead) < minLeadingModulus)
        lead = {1.0, 0.0};
}

void PolynomialSolver::buildDerivativeChain(const Polynomial &source)
{
    const int n = source.degree;
    const int offset = source.offset;
    const std::size_t length = static_cast<std::size_t>(offset) + n + 1;
    auto levels = std::make_unique<DerivativeChain>(std::max(n, 1));

    DerivativeLevel &base = (*levels)[0];
    base.coefficientStorage.assign(source.coefficients, source.coefficients + length);
    base.polynomial = {base.coefficientStorage.data(), n, offset};
    base.foundRoots.assign(n, Complex {0.0, 0.0});
    guardLeadingCoefficient(base.polynomial);
    makeMonic(base.polynomial);

    for (int k = 1; k < n; ++k) {
        const Polynomial &p = (*levels)[k - 1].polynomial;
        DerivativeLevel &level = (*levels)[k];
        const int degree = p.degree - 1;
        level.coefficientStorage.assign(length, Complex {0.0, 0.0});
        level.polynomial = {level.coefficientStorage.data(), degree, offset};
        level.foundRoots.assign(degree, Complex {0.0, 0.0});
        for (int j = 0; j < p.degree; ++j) {
            // p's coefficient of z^(j+1) times the real number j + 1 gives the derivative's
            // coefficient of z^j, at the same index.
            const int idx = offset + degree - j;
            const double factor = j + 1;
            level.coefficientStorage[idx]
                = {p.coefficients[idx].re * factor, p.coefficients[idx].im * factor};
        }
        makeMonic(level.polynomial);
    }
    chain = std::move(levels);
}

bool PolynomialSolver::findRoot(const Polynomial &polynomial, Complex &root, double tolerance) const
{
    const int n = polynomial.degree;
    if (n <= 0)
        return false;
    if (n == 1) {
        // A monic z + c: the leading coefficient is not read.
        root = -polynomial.coefficients[polynomial.offset + 1];
        return true;
    }

    const double theta = pi / (n + 1);
    Complex zA {-1.0, 0.0};
    Complex zB {std::cos(theta), std::sin(theta)};
    Complex pA;
    Complex pB;
    evaluatePair(polynomial, zA, zB, pA, pB);
    LazyModulus prev = lazyModulus(pB - pA);
    if (startValuesTooClose(prev, n, tolerance))
        return false;

    int count = 0;
    if (withinSearchBoundQuickly(zA, pA, n, tolerance)) {
        root = {-1.0, 0.0};
        return true;
    }

    const double stagnation = tolerance * tolerance * tolerance;
    constexpr Complex quarterTurnHalf {0.0, 0.5};
    for (;;) {
        // From a NaN value on, no test below could hold again: the iteration would not end.
        if (hasNaN(pA) || hasNaN(pB))
            return false;
        if (squaredModulus(pA - pB) <= stagnation)
            return false;
        const Complex t = (-pA) / (pB - pA);
        const Complex oneMinusT {1.0 - t.re, -t.im};
        const Complex z = zA * oneMinusT + zB * t;
        zB = (zA - z) * quarterTurnHalf + z;
        zA = z;
        evaluatePair(polynomial, zA, zB, pA, pB);

        LazyModulus residual = lazyModulus(pA);
        if (notBelow(residual, prev)) {
            ++count;
            if (count > n + 2)
                return false;
        }
        prev = residual;
        if (withinSearchBoundQuickly(zA, pA, n, tolerance)) {
            root = zA;
            return true;
        }
    }
}

bool PolynomialSolver::acceptRoot(
    Polynomial &polynomial, Complex &root, bool polish, double tolerance) const
{
    const int n = polynomial.degree;
    if (n <= 0)
        return false;
    const int iterations = polish && n >= 2 ? 5 : 1;
    // The quotient with its remainder, then the powers of root, which the quotient's evaluation
    // at the same root reuses: on the stack up to the largest degree the dialog offers, else one
    // allocation.
    Complex local[2 * stackDegree + 1];
    std::unique_ptr<Complex[]> allocated;
    Complex *quotient = local;
    if (n > stackDegree) {
        allocated = std::make_unique<Complex[]>(2 * static_cast<std::size_t>(n) + 1);
        quotient = allocated.get();
    }
    Complex *powers = quotient + n + 1;
    Complex correction {0.0, 0.0};

    for (int k = 1; k <= iterations; ++k) {
        root = correction + root;
        // Every iteration divides the undivided polynomial afresh.
        const Complex value = evaluateAndDivide(polynomial, root, quotient, powers);
        if (!isFinite(value) || failsVerificationQuickly(root, value, n, tolerance))
            return false;
        const Complex remainder = quotient[n];
        correction = {0.0, 0.0};
        if (polish && k < iterations) {
            // Newton's step −P/P′: the quotient at root is the derivative there. Taken only when
            // its length |r|/|Q| is below |Q|.
            const Complex slope = evaluateWithPowers({quotient, n - 1, 0}, powers);
            if (takesNewtonStep(slope, remainder))
                correction = remainder / (-slope);
            // An iteration depends on nothing but root: when the next one would start from the
            // very same bits, it and every one after it would repeat this one exactly.
            if (sameBits(correction + root, root))
                break;
        }
    }
    takeQuotient(polynomial, quotient);
    return true;
}

void PolynomialSolver::propagateRoot(
    DerivativeChain &chain, Complex root, int startLevel, int repeatCount, double tolerance) const
{
    if (startLevel < 0)
        return;
    // acceptRoot()'s first step without polishing, root := (0 + 0i) + root, taken once: it turns a
    // −0 part into +0 and then changes nothing, so every acceptance below sees this value, and
    // one table of its powers, extended as the degrees require, serves them all.
    root = Complex {0.0, 0.0} + root;
    int maxDegree = 0;
    for (int level = startLevel; level >= 0; --level)
        maxDegree = std::max(maxDegree, chain[level].polynomial.degree);
    if (maxDegree <= 0)
        return;
    Complex local[2 * stackDegree + 1];
    std::unique_ptr<Complex[]> allocated;
    Complex *quotient = local;
    if (maxDegree > stackDegree) {
        allocated = std::make_unique<Complex[]>(2 * static_cast<std::size_t>(maxDegree) + 1);
        quotient = allocated.get();
    }
    Complex *powers = quotient + maxDegree + 1;
    int powerCount = 0;

    int repeats = repeatCount;
    for (int level = startLevel; level >= 0; --level) {
        DerivativeLevel &target = chain[level];
        Polynomial &p = target.polynomial;
        for (int i = 0; i < repeats; ++i) {
            // acceptRoot(p, root, false, tolerance) on the shared powers.
            const int n = p.degree;
            if (n <= 0)
                return;
            if (powerCount < n) {
                extendPowers(root, powers, powerCount, n);
                powerCount = n;
            }
            const Complex value = evaluateWithPowersAndDivide(p, root, powers, quotient);
            if (!isFinite(value) || failsVerificationQuickly(root, value, n, tolerance))
                return;
            takeQuotient(p, quotient);
            appendRoot(target, root);
        }
        ++repeats;
    }
}

void PolynomialSolver::sortByMagnitude(DerivativeLevel &level) const
{
    std::vector<Complex> &r = level.foundRoots;
    for (int i = 0; i < level.foundCount; ++i)
        for (int j = 0; j < i; ++j)
            if (squaredModulus(r[i]) > squaredModulus(r[j]))
                std::swap(r[i], r[j]);
}

void PolynomialSolver::appendRoot(DerivativeLevel &level, Complex root) const
{
    // Each append follows an acceptance that lowered the level's degree, so the count never
    // passes the degree the level was built with.
    assert(level.foundCount < static_cast<int>(level.foundRoots.size()));
    level.foundRoots[level.foundCount++] = root;
}

void PolynomialSolver::solve(bool polish, bool reverse, int &rootCount, Complex *roots)
{
    buildDerivativeChain(polynomial);
    DerivativeChain &levels = *chain;
    const int n = polynomial.degree;
    const bool sweepPolish = reverse ? true : polish;

    for (int level = n - 1; level >= 0; --level) {
        Polynomial &p = levels[level].polynomial;
        Complex z;
        while (findRoot(p, z, rootTolerance) && acceptRoot(p, z, sweepPolish, rootTolerance)) {
            appendRoot(levels[level], z);
            propagateRoot(levels, z, level - 1, 2, rootTolerance);
            if (std::fabs(z.im) > rootTolerance) {
                Complex conjugate {z.re, -z.im};
                if (acceptRoot(p, conjugate, false, rootTolerance)) {
                    appendRoot(levels[level], conjugate);
                    propagateRoot(levels, conjugate, level - 1, 2, rootTolerance);
                }
            }
        }
    }

    DerivativeLevel &base = levels[0];
    if (reverse) {
        const int m = base.foundCount;
        guardLeadingCoefficient(polynomial);
        makeMonic(polynomial);
        sortByMagnitude(base);
        for (int j = m - 1; j >= 1; --j) {
            // A revisited root that no longer verifies keeps the value the sweep verified; the
            // polynomial is then not deflated by it.
            Complex w = base.foundRoots[j];
            if (acceptRoot(polynomial, w, true, rootTolerance))
                base.foundRoots[j] = w;
        }
    }

    rootCount = base.foundCount;
    for (int i = 0; i < rootCount; ++i) {
        Complex v = base.foundRoots[i];
        if (std::fabs(v.im) <= rootTolerance)
            v.im = 0.0;
        if (std::fabs(v.re) <= rootTolerance)
            v.re = 0.0;
        roots[i] = v;
    }
    chain.reset();
}

} // namespace polyroots
