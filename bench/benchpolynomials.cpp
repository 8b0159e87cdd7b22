// Seeded polynomial families for the benchmarks.
#include "bench/benchpolynomials.h"

#include "engine/polynomialsolver.h"
#include "tests/support/expansion.h"
#include "tests/support/random.h"

#include <cmath>
#include <random>

using polyroots::Complex;
using polyroots::testing::between;
using polyroots::testing::expandRoots;
using polyroots::testing::uniform;

namespace {

// Coefficients in −1 … 1, the leading one of modulus 0.5 … 1.5.
std::vector<Complex> randomCoefficients(std::mt19937_64 &random, int degree)
{
    // One more entry than the degree, with the leading coefficient at index 0 and the constant
    // term at index `degree`.
    std::vector<Complex> c(static_cast<std::size_t>(degree) + 1);
    for (Complex &z : c)
        z = {uniform(random, -1, 1), 0};
    // Moves the leading coefficient away from zero by half a unit in its own direction: −0.2
    // becomes −0.7, 0.3 becomes 0.8 and an exact 0 becomes 0.5. Without this, a draw close to zero
    // would give a polynomial that is barely of the stated degree.
    c[0].re += c[0].re < 0 ? -0.5 : 0.5;
    return c;
}

// Simple real roots in −3 … 3.
std::vector<Complex> realRootValues(std::mt19937_64 &random, int degree)
{
    std::vector<Complex> roots;
    while (static_cast<int>(roots.size()) < degree)
        roots.push_back({uniform(random, -3, 3), 0});
    return roots;
}

std::vector<Complex> realRoots(std::mt19937_64 &random, int degree)
{
    return expandRoots(realRootValues(random, degree));
}

// Pairs a ± bi with a in −2 … 2 and b in 0.2 … 2, and one real root for an odd degree.
std::vector<Complex> conjugatePairValues(std::mt19937_64 &random, int degree)
{
    std::vector<Complex> roots;
    // The + 1 lets a pair in only when two places are free. For degree 5, pairs go in at sizes 0
    // and 2, and at size 4 the test 5 < 5 ends the loop with one place left for the real root
    // below. For degree 4 the pairs fill the list exactly.
    while (static_cast<int>(roots.size()) + 1 < degree) {
        // Both parts are drawn once and shared by the two roots, so the pair is exactly conjugate.
        const double a = uniform(random, -2, 2);
        const double b = uniform(random, 0.2, 2);
        roots.push_back({a, b});
        roots.push_back({a, -b});
    }
    if (static_cast<int>(roots.size()) < degree)
        roots.push_back({uniform(random, -2, 2), 0});
    return roots;
}

std::vector<Complex> conjugatePairs(std::mt19937_64 &random, int degree)
{
    return expandRoots(conjugatePairValues(random, degree));
}

// Real roots on the quarter grid in −2 … 2, each of multiplicity 1 to 3.
std::vector<Complex> multipleRoots(std::mt19937_64 &random, int degree)
{
    std::vector<Complex> roots;
    while (static_cast<int>(roots.size()) < degree) {
        // Dividing by 4.0 rather than 4 keeps the quarters: a draw of −7 gives −1.75, which a
        // double holds exactly. The same grid value can come up again in a later pass, and its
        // copies then add up.
        const Complex r {between(random, -8, 8) / 4.0, 0};
        // The size test cuts the last run short so that the degree is met exactly: two runs of 3
        // at degree 5 leave multiplicities 3 and 2.
        for (int m = between(random, 1, 3); m > 0 && static_cast<int>(roots.size()) < degree; --m)
            roots.push_back(r);
    }
    return expandRoots(roots);
}

using Family = std::vector<Complex> (*)(std::mt19937_64 &, int);

struct NamedFamily
{
    const char *name;
    Family make;
};

// The position in this table goes into the seed in `makeSet`, so reordering the entries or
// inserting one changes the polynomials of the families that move.
constexpr NamedFamily families[] = {
    {"random coefficients", randomCoefficients},
    {"real roots", realRoots},
    {"conjugate pairs", conjugatePairs},
    {"multiple roots", multipleRoots},
};

constexpr int perFamily = 8;

bool findsEveryRoot(const std::vector<Complex> &coefficients)
{
    const int degree = static_cast<int>(coefficients.size()) - 1;
    polyroots::PolynomialSolver solver(degree, coefficients.data());
    std::vector<Complex> roots(static_cast<std::size_t>(degree));
    int count = 0;
    solver.solve(true, false, count, roots.data());
    return count == degree;
}

// Draws from each family until `perFamily` polynomials are accepted. A rejected one does not count
// and the generator simply runs on, so the next attempt is a new polynomial. With `completeOnly`
// set, the loop therefore ends only if the family keeps yielding polynomials that the solver
// completes.
std::vector<BenchPolynomial> makeSet(int degree, bool completeOnly)
{
    std::vector<BenchPolynomial> set;
    unsigned index = 0;
    for (const NamedFamily &family : families) {
        // Each degree and family has its own seed: degree 22 and the third family give 20260101 +
        // 22000 + 2. The step of 1000 keeps neighbouring degrees from sharing seeds, as the family
        // index stays far below it.
        std::mt19937_64 random(20260101u + 1000u * static_cast<unsigned>(degree) + index++);
        for (int found = 0; found < perFamily;) {
            auto c = family.make(random, degree);
            if (completeOnly && !findsEveryRoot(c))
                continue;
            set.push_back({family.name, std::move(c)});
            ++found;
        }
    }
    return set;
}

} // namespace

std::vector<BenchPolynomial> solveSet(int degree)
{
    return makeSet(degree, false);
}

std::vector<BenchPolynomial> completeSolveSet(int degree)
{
    return makeSet(degree, true);
}

// The parameter `perFamily` hides the file's constant of the same name. The makers used here
// return roots instead of coefficients, because the roots have to be kept beside the expansion.
std::vector<KnownRootsPolynomial> knownRootSet(int degree, int perFamily)
{
    using Values = std::vector<Complex> (*)(std::mt19937_64 &, int);
    const std::pair<const char *, Values> known[]
        = {{"real roots", realRootValues}, {"conjugate pairs", conjugatePairValues}};
    std::vector<KnownRootsPolynomial> set;
    unsigned index = 0;
    for (const auto &[name, make] : known) {
        std::mt19937_64 random(20261231u + 1000u * static_cast<unsigned>(degree) + index++);
        for (int k = 0; k < perFamily; ++k) {
            std::vector<Complex> roots = make(random, degree);
            // The order of the fields matters: a braced list is evaluated from left to right, so
            // `expandRoots` reads the roots before they are moved into the last field.
            set.push_back({name, expandRoots(roots), std::move(roots)});
        }
    }
    return set;
}

std::vector<Complex> monicComplexPolynomial(int degree)
{
    // The generator is local and seeded from the degree, so every call with the same degree
    // returns the same polynomial and the compared variants work on equal input.
    std::mt19937_64 random(7u + static_cast<unsigned>(degree));
    std::vector<Complex> c(static_cast<std::size_t>(degree) + 1);
    for (Complex &z : c)
        z = {uniform(random, -1, 1), uniform(random, -1, 1)};
    // Set after the loop, so the leading draw is made and then dropped.
    c[0] = {1, 0};
    return c;
}

std::vector<Complex> searchPoints()
{
    std::mt19937_64 random(11);
    std::vector<Complex> points(64);
    for (Complex &z : points) {
        const double r = uniform(random, 0.5, 1.5);
        const double t = uniform(random, -3.14159, 3.14159);
        z = {r * std::cos(t), r * std::sin(t)};
    }
    return points;
}

// The leading coefficient stays as drawn, without the push away from zero that
// `randomCoefficients` applies.
std::vector<Complex> realPolynomial(int degree)
{
    std::mt19937_64 random(13u + static_cast<unsigned>(degree));
    std::vector<Complex> c(static_cast<std::size_t>(degree) + 1);
    for (Complex &z : c)
        z = {uniform(random, -1, 1), 0};
    return c;
}

std::vector<double> realPoints()
{
    std::mt19937_64 random(17);
    // The block benchmarks in bench/evaluate_bench.cpp have this 64 written into their calls, so
    // the two must change together.
    std::vector<double> points(64);
    for (double &x : points)
        x = uniform(random, -2, 2);
    return points;
}
