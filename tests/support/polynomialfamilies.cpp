// Seeded families of hard polynomials and the fixed reproducers.
#include "tests/support/polynomialfamilies.h"

#include "engine/complex.h"
#include "tests/support/expansion.h"
#include "tests/support/random.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace polyroots::testing {

namespace {

using Draw = std::function<std::vector<double>(std::mt19937_64 &, int index)>;

// Callers pass expansions of real or conjugate-paired roots, whose exact coefficients are real, so
// dropping the imaginary parts loses nothing of the polynomial.
std::vector<double> realParts(const std::vector<Complex> &c)
{
    std::vector<double> re;
    for (const Complex &z : c)
        re.push_back(z.re);
    return re;
}

// Product of two polynomials, highest power first, in doubles: exact for the small integers and
// dyadic fractions of the exact-multiple family.
std::vector<double> times(const std::vector<double> &a, const std::vector<double> &b)
{
    // Degrees add, so the lengths add less one: {1, 0, -1} times itself has 3 + 3 - 1 = 5 entries,
    // {1, 0, -2, 0, 1}.
    std::vector<double> c(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j)
            c[i + j] += a[i] * b[j];
    }
    return c;
}

// The product starts from the constant 1, so k = 0 gives {1}, which multipleRootsTinyTerms() needs
// when its second exponent is drawn as 0.
std::vector<double> power(const std::vector<double> &factor, int k)
{
    std::vector<double> c {1.0};
    for (int i = 0; i < k; ++i)
        c = times(c, factor);
    return c;
}

std::vector<double> randomRealRoots(std::mt19937_64 &random, int count)
{
    std::vector<double> roots;
    for (int i = 0; i < count; ++i)
        roots.push_back(uniform(random, -10, 10));
    return roots;
}

// A leading zero would lower the degree, and an overflow in the expansion leaves an infinity or
// NaN; generators that can produce either draw again. The list must not be empty.
bool usable(const std::vector<double> &c)
{
    return c.front() != 0.0
        && std::all_of(c.begin(), c.end(), [](double x) { return std::isfinite(x); });
}

// Fills 22 roots with clusters of two to four, each spread by 1e-6 to 1e-3 about its centre,
// either on the real axis or as a conjugate pair of clusters.
std::vector<double> nearMultiple(std::mt19937_64 &random, int)
{
    std::vector<Complex> roots;
    while (roots.size() < 22) {
        // Cutting to the space left keeps the total at exactly 22; with 21 roots placed, the last
        // cluster is a single root.
        const int size = std::min(between(random, 2, 4), int(22 - roots.size()));
        const double spread = std::pow(10.0, uniform(random, -6, -3));
        // A pair of clusters takes 2 × size places, so it is considered only where it fits. The
        // coin is tossed last and only then, which makes the number of draws depend on the state
        // reached.
        const bool pair
            = size >= 2 && roots.size() + 2 * std::size_t(size) <= 22 && between(random, 0, 1) == 1;
        // A pair's centre lies at least 0.2 above the real axis, far more than the largest spread
        // of 1e-3, so a cluster never merges with its mirror image. Braces evaluate left to right,
        // which fixes the order of the draws.
        const Complex centre {uniform(random, -3, 3), pair ? uniform(random, 0.2, 2) : 0.0};
        for (int i = 0; i < size; ++i) {
            const Complex r {centre.re + spread * uniform(random, -1, 1),
                centre.im + (pair ? spread * uniform(random, -1, 1) : 0.0)};
            roots.push_back(r);
            if (pair)
                roots.push_back(conjugate(r));
        }
    }
    return realParts(expandRoots(roots));
}

// Multiplies powers of (x - r) and (x² + s) until the target degree is reached. The tables hold
// only small integers and dyadic fractions, so that times() does not round and the multiplicities
// are exact. A factor may be drawn again, which raises its multiplicity beyond k.
std::vector<double> exactMultiple(std::mt19937_64 &random, int)
{
    const double real[] = {-2, -1, -0.5, 0.5, 1, 2, 3};
    const double square[] = {1, 2, 0.25};
    std::vector<double> c {1.0};
    int degree = 0;
    const int target = between(random, 6, 16);
    while (degree < target) {
        const int k = between(random, 2, 5);
        // Quadratic factors come up in one try of three, and only if all 2k degrees fit. With
        // target 6, degree 4 and k = 3 the linear branch is taken, cut to the power 2.
        if (between(random, 0, 2) == 0 && degree + 2 * k <= target) {
            c = times(c, power({1, 0, square[between(random, 0, 2)]}, k));
            degree += 2 * k;
        } else {
            c = times(c, power({1, -real[between(random, 0, 6)]}, std::min(k, target - degree)));
            degree += std::min(k, target - degree);
        }
    }
    return c;
}

std::vector<double> onePowerTimesReal(std::mt19937_64 &random, int index)
{
    // The multiplicity of the root 1 cycles through 2 to 6 with the index, so index 7 gives k = 4
    // and 18 random real roots, 22 in all.
    const int k = 2 + index % 5;
    std::vector<double> roots(std::size_t(k), 1.0);
    for (const double r : randomRealRoots(random, 22 - k))
        roots.push_back(r);
    return realParts(expandRealRoots(roots));
}

// Nothing keeps the drawn roots apart, so close neighbours occur by chance.
std::vector<double> realRoots21(std::mt19937_64 &random, int)
{
    return realParts(expandRealRoots(randomRealRoots(random, 21)));
}

// Reversing the coefficients replaces each root by its reciprocal: 4 becomes 0.25, and a root
// drawn near 0 moves far out.
std::vector<double> reversedRealProduct(std::mt19937_64 &random, int)
{
    std::vector<double> c = realParts(expandRealRoots(randomRealRoots(random, 20)));
    std::reverse(c.begin(), c.end());
    return c;
}

// (x − 1)(x − 2)…(x − n) and n!·Lₙ(x), each with its coefficients in reverse order.
std::vector<double> wilkinsonLaguerreReversed(std::mt19937_64 &, int index)
{
    // Even indices give the first polynomial and odd ones the second, both at the same n. It falls
    // from 22 to 10 over 26 indices, then starts again.
    const int n = 22 - (index / 2) % 13;
    std::vector<double> c;
    if (index % 2 == 0) {
        std::vector<double> roots;
        for (int r = 1; r <= n; ++r)
            roots.push_back(r);
        c = realParts(expandRealRoots(roots));
    } else {
        // n!·Lₙ(x) = Σ (−1)^j C(n, j) n!/j! x^j.
        double binomial = 1, falling = 1; // C(n, j) and n!/j! for j = n
        // This raises falling to n!, its value at j = 0, where the next loop begins.
        for (int j = 0; j < n; ++j)
            falling *= n - j;
        c.assign(std::size_t(n) + 1, 0.0);
        for (int j = 0; j <= n; ++j) {
            // The term in x^j goes to index n - j, highest power first. For n = 2 the loop gives
            // 2, -4 and 1 for j = 0, 1, 2, that is x² - 4x + 2.
            c[std::size_t(n - j)] = (j % 2 ? -1 : 1) * binomial * falling;
            // Multiplying before dividing keeps the binomial a whole number at every step, exact
            // in a double at these sizes.
            binomial = binomial * (n - j) / (j + 1);
            falling /= j + 1;
        }
    }
    std::reverse(c.begin(), c.end());
    return c;
}

std::vector<double> wideModuli(std::mt19937_64 &random, int)
{
    for (;;) {
        const int degree = between(random, 4, 10);
        std::vector<Complex> roots;
        while (int(roots.size()) < degree) {
            // The first modulus is huge, and the next is tiny if the first root was a lone real
            // one; later ones fall anywhere between. The branches are tested in order, so the
            // count of roots so far decides the range.
            const double exponent = roots.empty() ? uniform(random, 100, 150)
                : roots.size() == 1               ? uniform(random, -150, -100)
                                                  : uniform(random, -150, 150);
            const double size = std::pow(10.0, exponent);
            if (int(roots.size()) + 2 <= degree && between(random, 0, 1) == 1) {
                // The angle stays clear of 0 and π, so that a conjugate pair does not collapse
                // onto the real axis.
                const double angle = uniform(random, 0.1, 3.0);
                const Complex r {size * std::cos(angle), size * std::sin(angle)};
                roots.push_back(r);
                roots.push_back(conjugate(r));
            } else {
                roots.push_back({between(random, 0, 1) ? size : -size, 0.0});
            }
        }
        const std::vector<double> c = realParts(expandRoots(roots));
        // Products of such moduli can leave the range of doubles: three of 1e110 make 1e330, which
        // overflows, while tiny ones can underflow to a zero coefficient. Either would change the
        // intended roots, so the whole polynomial is drawn again, degree included.
        if (usable(c) && std::none_of(c.begin(), c.end(), [](double x) { return x == 0.0; }))
            return c;
    }
}

std::vector<double> extremeCoefficients(std::mt19937_64 &random, int)
{
    // Near 10^308 a draw can overflow: drawn again, since the input must be finite.
    for (;;) {
        const int degree = between(random, 2, 8);
        const bool subnormal = between(random, 0, 1) == 0;
        // Magnitudes below about 2.2e-308 are subnormal, so the first range puts the constant term
        // there even after the factor of up to 10; the second comes close to the largest double.
        const double last = subnormal ? uniform(random, -322, -310) : uniform(random, 300, 307.5);
        std::vector<double> c;
        for (int j = 0; j <= degree; ++j) {
            // Exponents run evenly from about 0 to last, give or take 3 for the inner ones: degree
            // 4 and last = -320 put the middle coefficient near 10^-160.
            const double exponent = j == degree ? last : last * j / degree + uniform(random, -3, 3);
            const double sign = between(random, 0, 1) ? 1.0 : -1.0;
            // About three in ten inner coefficients vanish. The two ends are kept, since they fix
            // the degree and carry the extreme constant.
            const bool zero = j > 0 && j < degree && between(random, 0, 9) < 3;
            c.push_back(zero ? 0.0 : sign * uniform(random, 1, 10) * std::pow(10.0, exponent));
        }
        if (usable(c))
            return c;
    }
}

// Integers of 1 to 18 digits, as in a reproducer of two near-conjugate search values.
std::vector<double> mixedIntegers(std::mt19937_64 &random, int)
{
    std::vector<double> c;
    for (int j = 0; j <= 10; ++j) {
        // A uniform exponent makes short and long integers about equally frequent; a uniform
        // integer would nearly always have close to the full number of digits.
        const double size = std::round(std::pow(10.0, uniform(random, 0, 18)));
        c.push_back((between(random, 0, 1) ? 1.0 : -1.0) * std::max(size, 1.0));
    }
    return c;
}

std::vector<double> smallIntegers(std::mt19937_64 &random, int)
{
    std::vector<double> c;
    for (int j = 0; j <= 22; ++j)
        c.push_back(between(random, -100, 100));
    // Zero is among the draws, and a leading zero would lower the degree from 22.
    if (c.front() == 0.0)
        c.front() = 1.0;
    return c;
}

// Independent coefficients of like size tend to put the roots near the unit circle, a contrast to
// the clustered families.
std::vector<double> randomCoefficients(std::mt19937_64 &random, int)
{
    std::vector<double> c;
    for (int j = 0; j <= 22; ++j)
        c.push_back(uniform(random, -1, 1));
    return c;
}

// Clusters of one to four roots as their coefficients round, each at its own scale between
// 10^-120 and 10^120: real ones, or conjugate pairs of clusters.
std::vector<double> clustersAtScales(std::mt19937_64 &random, int)
{
    for (;;) {
        const int degree = between(random, 6, 22);
        std::vector<Complex> roots;
        while (int(roots.size()) < degree) {
            const double size = std::pow(10.0, uniform(random, -120, 120));
            // Cut to the places left, so the roots number exactly degree; a pair of clusters needs
            // 2k of them.
            const int k = std::min(between(random, 1, 4), degree - int(roots.size()));
            const bool pair = int(roots.size()) + 2 * k <= degree && between(random, 0, 1) == 1;
            const double angle = pair ? uniform(random, 0.1, 3.0) : between(random, 0, 1) * M_PI;
            // A real root has angle 0 or π, which gives its sign. Its imaginary part is set to 0
            // outright because sin(M_PI) is about 1.2e-16 in doubles, not 0.
            const Complex r {size * std::cos(angle), pair ? size * std::sin(angle) : 0.0};
            for (int i = 0; i < k; ++i) {
                roots.push_back(r);
                if (pair)
                    roots.push_back(conjugate(r));
            }
        }
        const std::vector<double> c = realParts(expandRoots(roots));
        // Four roots near 1e100 already overflow the constant term, so such draws are repeated.
        // Inner or trailing coefficients that underflow to 0 are accepted, unlike in wideModuli().
        if (usable(c))
            return c;
    }
}

// Multiple roots of a small base, (x² ± a)^k·(x² ± b)^l, (x³ − 1)^k·x^m or (x^m − 1)^k, parted by
// one to three tiny terms between 10^-320 and 10^-100 where the base has no term (elsewhere they
// would vanish in the rounding): clusters far below the doubles' resolution, exact all the same.
std::vector<double> multipleRootsTinyTerms(std::mt19937_64 &random, int)
{
    for (;;) {
        std::vector<double> c;
        switch (between(random, 0, 2)) {
        case 0: {
            // The exponents share degree 22: k = 9 leaves at most l = 2, and k = 11 leaves l = 0.
            const int k = between(random, 2, 11), l = between(random, 0, (22 - 2 * k) / 2);
            const auto quadratic = [&] {
                return std::vector<double> {1, 0,
                    (between(random, 0, 1) ? 1.0 : 4.0) * (between(random, 0, 1) ? 1.0 : -1.0)};
            };
            c = times(power(quadratic(), k), power(quadratic(), l));
            break;
        }
        case 1: {
            const int k = between(random, 2, 7);
            // The power of x fills at most what is left of degree 22: k = 7 allows x^0 or x^1.
            c = times(power({1, 0, 0, -1}, k), power({1, 0}, between(random, 0, 22 - 3 * k)));
            break;
        }
        default: {
            const int m = between(random, 2, 11);
            std::vector<double> xm(static_cast<std::size_t>(m) + 1, 0.0);
            xm.front() = 1.0;
            xm.back() = -1.0;
            // At least a square, at most degree 22: m = 11 allows only the power 2, m = 4 up to 5.
            c = power(xm, between(random, 2, 22 / m));
            break;
        }
        }
        std::vector<std::size_t> empty;
        // The base has small integer coefficients computed without rounding, so a missing power is
        // exactly 0.0. Index 0 is the leading coefficient and is left out.
        for (std::size_t i = 1; i < c.size(); ++i)
            if (c[i] == 0.0)
                empty.push_back(i);
        // An empty list would hand between() the range 0 … -1, which uniform_int_distribution does
        // not permit.
        if (empty.empty())
            continue;
        const int terms = between(random, 1, 3);
        for (int t = 0; t < terms; ++t) {
            // The same gap may be drawn twice; the later term then replaces the earlier one,
            // leaving fewer terms than drawn.
            const std::size_t i = empty[static_cast<std::size_t>(
                between(random, 0, static_cast<int>(empty.size()) - 1))];
            c[i] = (between(random, 0, 1) ? 1.0 : -1.0)
                * std::pow(10.0, uniform(random, -320, -100));
        }
        if (usable(c))
            return c;
    }
}

// A generator gets its family's engine and the index of the case. Those that leave the index
// unnamed vary through the engine alone.
struct Family
{
    const char *name;
    Draw draw;
};

// A family's place in the list decides its random stream in polynomialFamilies(), so inserting or
// moving an entry changes the polynomials of the families after it; appending leaves the others as
// they are.
const std::vector<Family> &families()
{
    static const std::vector<Family> list = {
        {"near-multiple roots", nearMultiple},
        {"exact multiple roots", exactMultiple},
        {"(x-1)^k times real roots", onePowerTimesReal},
        {"21 real roots", realRoots21},
        {"reversed real products", reversedRealProduct},
        {"Wilkinson, Laguerre reversed", wilkinsonLaguerreReversed},
        {"moduli 1e-150 to 1e150", wideModuli},
        {"subnormal, near-overflow", extremeCoefficients},
        {"integers of 1-18 digits", mixedIntegers},
        {"integer coefficients", smallIntegers},
        {"random coefficients", randomCoefficients},
        {"clusters at scales 1e-120 to 1e120", clustersAtScales},
        {"multiple roots, tiny terms", multipleRootsTinyTerms},
    };
    return list;
}

} // namespace

std::vector<std::string> familyNames()
{
    std::vector<std::string> names;
    for (const Family &family : families())
        names.push_back(family.name);
    return names;
}

std::vector<FamilyPolynomial> polynomialFamilies(std::uint64_t seed, int perFamily)
{
    std::vector<FamilyPolynomial> set;
    std::uint64_t stream = 0;
    for (const Family &family : families()) {
        // The first family is seeded with seed + 1000003, the second with seed + 2000006, and so
        // on, wrapping harmlessly in unsigned arithmetic. The engine runs on through a family's
        // cases, so a larger perFamily keeps the earlier ones. The engine's output is fixed by the
        // standard, but that of the distributions may differ between standard libraries.
        std::mt19937_64 random(seed + 1000003 * ++stream);
        for (int i = 0; i < perFamily; ++i)
            set.push_back({family.name, family.draw(random, i)});
    }
    return set;
}

std::vector<FamilyPolynomial> clusterWorstCases()
{
    // The power p sits at index degree - p: x^19 of a degree 22 polynomial is at index 3. That is
    // a gap of (x² - 1)^11, so 0 + 1e-200 keeps the tiny term in full.
    const auto plus
        = [](std::vector<double> c, std::initializer_list<std::pair<int, double>> terms) {
              const int degree = static_cast<int>(c.size()) - 1;
              for (const auto &[power, value] : terms)
                  c[static_cast<std::size_t>(degree - power)] += value;
              return c;
          };
    std::vector<double> x11 {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
    return {
        {"(x^2-1)^11+1e-200x^19", plus(power({1, 0, -1}, 11), {{19, 1e-200}})},
        {"(x^3-1)^7x+1e-220x^12", plus(times(power({1, 0, 0, -1}, 7), {1, 0}), {{12, 1e-220}})},
        {"(x^2+1)^11+5.8e-240x^9-2.1e-98x^16",
            plus(power({1, 0, 1}, 11), {{9, 5.8e-240}, {16, -2.1e-98}})},
        {"(x^2-1)^10(x^2-4)+1e-280x^3",
            plus(times(power({1, 0, -1}, 10), {1, 0, -4}), {{3, 1e-280}})},
        {"(x^11-1)^2+1e-280x^9", plus(power(x11, 2), {{9, 1e-280}})},
    };
}

// Coefficients are given highest power first, like the generated ones. The roots of {1, -7e34,
// -2.1e35, 21} lie near 7e34, -3 and 1e-34; those of {1, 0, -5e-320} are about ±2.2e-160, normal
// doubles although the constant is subnormal.
std::vector<FamilyPolynomial> reproducers()
{
    return {
        {"two near-conjugate search values",
            {-1.5676231640110774e+16, 5.241312166981902e+17, 1051028365967.0, 82.0, -3.0,
                1345531065.0, -11.0, 111.0, 103144752379327.0, -2066796.0, 18.0}},
        {"(x-1)^k times real roots, one value 22 times",
            {1.0, -14.802072015916108, -260.05602733012034, 4354.187333372431, 26716.900924926256,
                -531769.428446876, -1349466.7011292204, 35088829.184071586, 31055145.057777256,
                -1362424791.4680994, 25962068.924530666, 31735941802.286133, -18670748317.846504,
                -432283229190.37665, 434456717811.9889, 3175906559497.8745, -4324549883662.84,
                -10378623432810.643, 18025736954703.945, 7994633936915.227, -23290345824300.1,
                6371888958551.774, 2411386218185.9106}},
        {"moduli 30 decades apart", {1, -7e34, -2.1e35, 21}},
        {"subnormal constant", {1, 0, -5e-320}},
        {"(x^2-1)^11", power({1, 0, -1}, 11)},
        {"roots -1e308 and -1", {1, 1e308, 1e308}},
        {"root beyond the doubles", {0.01, -1e307}},
    };
}

} // namespace polyroots::testing
