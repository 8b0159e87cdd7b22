// The solver: derivative chain, secant search, verification with polishing, and the sweep.
#include "engine/polynomialsolver.h"

#include "engine/residualbounds.h"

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

// Working arrays up to this many entries live on the stack: a quotient with its remainder and
// the root's powers, at the largest degree any caller accepts.
constexpr std::size_t stackEntries = 2 * maxDegree + 1;

// `size` entries, to be written before they are read: on the stack up to stackEntries, else
// one allocation.
class WorkingArray
{
public:
    explicit WorkingArray(std::size_t size)
        : entries(size <= stackEntries ? local : nullptr)
    {
        if (!entries) {
            allocated = std::make_unique<Complex[]>(size);
            entries = allocated.get();
        }
    }
    WorkingArray(const WorkingArray &) = delete;
    WorkingArray &operator=(const WorkingArray &) = delete;

    Complex *data() { return entries; }

private:
    Complex local[stackEntries];
    std::unique_ptr<Complex[]> allocated;
    Complex *entries;
};

bool sameBits(Complex a, Complex b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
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

void PolynomialSolver::evaluateReal(const double *x, double *values, long count) const
{
    polyroots::evaluateReal(polynomial, x, values, count);
}

void PolynomialSolver::deflate(Polynomial &polynomial, Complex root, Complex &remainder) const
{
    assert(polynomial.degree >= 1);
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
    if (withinSearchBound(zA, pA, n, tolerance)) {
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
        if (withinSearchBound(zA, pA, n, tolerance)) {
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
    // at the same root reuses.
    WorkingArray work(2 * static_cast<std::size_t>(n) + 1);
    Complex *quotient = work.data();
    Complex *powers = quotient + n + 1;
    Complex correction {0.0, 0.0};

    for (int k = 1; k <= iterations; ++k) {
        root = correction + root;
        // Every iteration divides the undivided polynomial afresh.
        const Complex value = evaluateAndDivide(polynomial, root, quotient, powers);
        if (!isFinite(value) || failsVerification(root, value, n, tolerance))
            return false;
        const Complex remainder = quotient[n];
        correction = {0.0, 0.0};
        if (polish && k < iterations) {
            // Newton's step −P/P′: the quotient at root is the derivative there.
            const Complex slope = evaluateWithPowers({quotient, n - 1, 0}, powers);
            if (takesNewtonStep(slope, remainder))
                correction = remainder / (-slope);
            // An iteration depends on nothing but root: from the very same bits every later one
            // would repeat this one (docs/bit-identity.md, "Polishing that stops early").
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
    // acceptRoot()'s first step, root := (0 + 0i) + root, once: a second changes no bit, so one
    // table of powers serves every acceptance (docs/bit-identity.md, "Carrying a root down").
    root = Complex {0.0, 0.0} + root;
    int highestDegree = 0;
    for (int level = startLevel; level >= 0; --level)
        highestDegree = std::max(highestDegree, chain[level].polynomial.degree);
    if (highestDegree <= 0)
        return;
    WorkingArray work(2 * static_cast<std::size_t>(highestDegree) + 1);
    Complex *quotient = work.data();
    Complex *powers = quotient + highestDegree + 1;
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
            if (!isFinite(value) || failsVerification(root, value, n, tolerance))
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
