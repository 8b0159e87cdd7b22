// The proven nearest double of every confirmed root: the rounding-cell decision on its own, and
// the values the report carries held against closed forms and against the exact roots.
#include "engine/certifiedsolve.h"
#include "engine/nearestvalue.h"

#include "enginetesting.h"
#include "tests/support/exactroots.h"
#include "tests/support/polynomialfamilies.h"
#include "tests/support/reportcheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace polyroots::testing {
namespace {

using balls::Ball;

struct CellCase
{
    const char *name;
    double centre; // the ball's midpoint, plus offset·2^shift exactly
    double offset;
    int shift;
    double radius; // times 2^shift
    std::optional<double> nearest;
};

void PrintTo(const CellCase &c, std::ostream *out)
{
    *out << c.name;
}

class RoundingCell : public ::testing::TestWithParam<CellCase>
{ };

// m = 1 + 2⁻⁵³ lies midway between 1 and 1 + 2⁻⁵²; 1 + 3·2⁻⁵³ midway between 1 + 2⁻⁵² and
// 1 + 2⁻⁵¹. Ties go to the even significand; a ball that holds a midpoint decides nothing. Near
// 0 the cells are the subnormals', and 0's own holds both signs.
TEST_P(RoundingCell, DecidesWhereEveryPointRoundsAlike)
{
    const CellCase &c = GetParam();
    arb_t x;
    arb_init(x);
    arb_set_d(x, c.centre);
    arb_t offset;
    arb_init(offset);
    arb_set_d(offset, c.offset);
    arb_mul_2exp_si(offset, offset, c.shift);
    arb_add(x, x, offset, ARF_PREC_EXACT);
    mag_t radius;
    mag_init(radius);
    mag_set_d(radius, std::ldexp(c.radius, c.shift));
    arb_add_error_mag(x, radius);
    const std::optional<double> nearest = nearestPart(x);
    ASSERT_EQ(c.nearest.has_value(), nearest.has_value());
    if (nearest) {
        EXPECT_EQ(*c.nearest, *nearest);
        EXPECT_EQ(std::signbit(*c.nearest), std::signbit(*nearest));
    }
    mag_clear(radius);
    arb_clear(offset);
    arb_clear(x);
}

const double up = 1.0 + 0x1p-52, upTwice = 1.0 + 0x1p-51;
INSTANTIATE_TEST_SUITE_P(Table, RoundingCell,
    ::testing::Values(CellCase {"midpoint to even below", 1.0, 1.0, -53, 0.0, 1.0},
        CellCase {"midpoint to even above", up, 1.0, -53, 0.0, upTwice},
        CellCase {"ball over a midpoint", 1.0, 1.0, -53, 0x1p-40, std::nullopt},
        CellCase {"one ulp of 106 bits below a midpoint", 1.0, 1.0 - 0x1p-52, -53, 0.0, 1.0},
        CellCase {"one ulp of 106 bits above a midpoint", 1.0, 1.0 + 0x1p-52, -53, 0.0, up},
        CellCase {"a ball just below a midpoint", 1.0, 1.0 - 0x1p-40, -53, 0x1p-41, 1.0},
        CellCase {"a negative midpoint to even", -1.0, -1.0, -53, 0.0, -1.0},
        CellCase {"exactly 0", 0.0, 0.0, 0, 0.0, 0.0},
        CellCase {"a ball about 0 inside its cell", 0.0, 0.0, -1100, 1.0, 0.0},
        CellCase {"a ball about 0 reaching a subnormal", 0.0, 0.0, -1074, 1.0, std::nullopt},
        CellCase {"below half the least subnormal", 0.0, 1.0, -1080, 0.0, 0.0},
        CellCase {"the least subnormal's midpoint to even", 0.0, 1.0, -1075, 0.0, 0.0},
        CellCase {"beyond the largest double", 0x1p1023, 1.0, 1023, 0.0, std::nullopt}));

// The nearest value of each distinct true root, from the exact roots' balls (200 bits and more):
// a ball whose mirror image meets no other is a real root.
std::vector<Complex> truthNearest(const std::vector<double> &coefficients)
{
    const ExactRoots truth(coefficients);
    EXPECT_TRUE(truth.isolated());
    std::vector<Complex> values;
    Ball mirror;
    for (int i = 0; i < truth.distinctCount(); ++i) {
        bool real = true;
        acb_conj(mirror.value, truth.root(i));
        for (int j = 0; j < truth.distinctCount() && real; ++j)
            real = j == i || !acb_overlaps(mirror.value, truth.root(j));
        const std::optional<Complex> nearest = nearestValue(truth.root(i), real);
        EXPECT_TRUE(nearest.has_value()) << i;
        if (nearest)
            values.push_back(*nearest);
    }
    return values;
}

CertifiedSolve solved(const std::vector<double> &coefficients)
{
    CertifiedSolve result;
    solveCertified(static_cast<int>(coefficients.size()) - 1, coefficients.data(), {}, result);
    return result;
}

bool same(Complex a, Complex b)
{
    return a.re == b.re && a.im == b.im && !std::signbit(a.re) == !std::signbit(b.re)
        && !std::signbit(a.im) == !std::signbit(b.im);
}

// The value nearest √3/2 and √2, rounded from 200-bit balls.
double rounded(void (*value)(arb_t, slong))
{
    arb_t x;
    arb_init(x);
    value(x, 200);
    const double d = arf_get_d(arb_midref(x), ARF_RND_NEAR);
    arb_clear(x);
    return d;
}

void halfRootThree(arb_t x, slong prec)
{
    arb_sqrt_ui(x, 3, prec);
    arb_mul_2exp_si(x, x, -1);
}

void rootTwo(arb_t x, slong prec)
{
    arb_sqrt_ui(x, 2, prec);
}

// A conjugate pair of x² − 2x + 3, 1 ± i√2, in discs apart: the mirror image of a decided disc
// takes the conjugate value, and a disc that mirrors none (a wider radius) is refined itself;
// both give the closed form's nearest values, signs included.
TEST(NearestValue, ConjugateDiscsTakeConjugateValues)
{
    const double r2 = rounded(rootTwo);
    const balls::BallPolynomial f(std::vector<Complex> {{1, 0}, {-2, 0}, {3, 0}});
    for (const double otherRadius : {1e-3, 2e-3}) {
        const std::vector<ProvenDisc> discs {
            {{1.0001, 1.4141}, 1e-3, false}, {{1.0001, -1.4141}, otherRadius, false}};
        const std::vector<std::optional<Complex>> values
            = NearestValues(f.value, {}, true).of(discs);
        ASSERT_TRUE(values[0].has_value() && values[1].has_value()) << otherRadius;
        EXPECT_TRUE(same(*values[0], {1, r2})) << *values[0];
        EXPECT_TRUE(same(*values[1], {1, -r2})) << *values[1];
    }
}

// Roots in closed form: the purely imaginary ±i√2 and ±2i (real part proven 0 from the factor's
// symmetry), real ±√2 (imaginary part proven 0), and exact roots.
TEST(NearestValue, ClosedFormRootsOnBothAxes)
{
    const double r2 = rounded(rootTwo);
    const struct
    {
        std::vector<double> coefficients;
        std::vector<Complex> nearest; // every distinct root's
    } cases[] = {
        {{1, 0, 1}, {{0, 1}, {0, -1}}},
        {{1, 0, 2}, {{0, r2}, {0, -r2}}},
        {{1, -3, 4, -12}, {{3, 0}, {0, 2}, {0, -2}}},
        {{1, -3, 2, -6}, {{3, 0}, {0, r2}, {0, -r2}}},
        {{1, 0, -2}, {{r2, 0}, {-r2, 0}}},
    };
    for (const auto &c : cases) {
        const CertifiedSolve result = solved(c.coefficients);
        const std::string name = ::testing::PrintToString(c.coefficients);
        for (const ListedRoot &root : result.report.roots) {
            ASSERT_TRUE(root.confirmed) << name;
            ASSERT_TRUE(root.nearest.has_value()) << name << " " << root.value;
            bool found = false;
            for (const Complex &expected : c.nearest)
                found = found || same(*root.nearest, expected);
            EXPECT_TRUE(found) << name << ": " << *root.nearest;
        }
    }
}

// Every confirmed entry's nearest value is what the roots its disc holds round to, on the
// measured examples: all eighteen roots of modulus 0.3 (two of them confirmed search values
// 2.7e-7 off), the root 0.00075 listed 2.4e-8 off, and the cube roots of unity's cluster.
TEST(NearestValue, MeasuredExamplesAgainstTheExactRoots)
{
    const std::vector<std::vector<double>> polynomials {
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 1.9683e-05, 0, 0, 0, 0, 0, 0, 0, 0, 3.87420489e-10},
        {1, -0.00075, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2000000, 5500, -5, 0.0015},
        {3486784401, -1162261467, 0, 129140163, -43046721, 0, 4782969, -1594323, 0, 177147, -59049,
            19683, 0, -2187, 729, 0, -81, 27, 0, -3, 1},
    };
    for (const std::vector<double> &p : polynomials) {
        const std::vector<Complex> truth = truthNearest(p);
        const CertifiedSolve result = solved(p);
        EXPECT_EQ(result.report.status, CompletionStatus::complete);
        int given = 0;
        for (const ListedRoot &root : result.report.roots) {
            if (!root.confirmed || !root.nearest)
                continue;
            ++given;
            bool found = false;
            for (const Complex &t : truth)
                found = found || same(t, *root.nearest);
            EXPECT_TRUE(found) << *root.nearest;
        }
        // Simple roots, each in a disc of its own: every confirmed entry carries its value.
        EXPECT_EQ(given, result.report.searchConfirmed + result.report.addedCount);
    }
}

// A cluster of seven roots within 10⁻³¹ of each cube root of unity ((x³ − 1)⁷x + 10⁻²²⁰x¹²): at
// e^{±2πi/3} all seven lie in one rounding cell and round to (−0.5, ±√3/2); at 1 their imaginary
// parts round apart, and each gets its own. The report is complete.
TEST(NearestValue, SettledClusterRoundsToOneValue)
{
    std::vector<double> p(23, 0.0);
    // (x³ − 1)⁷ = Σ C(7, j)(−1)^j x^(21 − 3j), times x.
    const double binomial[] = {1, 7, 21, 35, 35, 21, 7, 1};
    for (int j = 0; j <= 7; ++j)
        p[static_cast<std::size_t>(3 * j)] = (j % 2 ? -1.0 : 1.0) * binomial[j];
    p[22 - 12] = 1e-220;
    const CertifiedSolve result = solved(p);
    EXPECT_EQ(result.report.status, CompletionStatus::complete);
    const double s = rounded(halfRootThree);
    int upper = 0, lower = 0;
    for (const ListedRoot &root : result.report.roots) {
        ASSERT_TRUE(root.confirmed) << root.value;
        // A search value's disc may hold a whole cluster whose roots round apart.
        if (root.stage == RootStage::search && !root.nearest)
            continue;
        ASSERT_TRUE(root.nearest.has_value()) << root.value;
        const Complex v = *root.nearest;
        upper += same(v, {-0.5, s}) ? 1 : 0;
        lower += same(v, {-0.5, -s}) ? 1 : 0;
        const bool nearOne = v.re == 1.0 && std::fabs(v.im) < 1e-30;
        EXPECT_TRUE(same(v, {-0.5, s}) || same(v, {-0.5, -s}) || nearOne || same(v, {0.0, 0.0}))
            << v;
    }
    EXPECT_EQ(upper, lower);
    EXPECT_GE(upper, 1);
}

// Two roots 2.4e-8 apart at 0.032 (x⁸ − 1953.125(x − 0.032)²): the search lists their centre
// twice, and its disc holds both, which round to different doubles. Each of the two entries
// carries the nearest value of the root it stands for: between them, both roots' values, once
// each. Every other entry is a lone root's, and its disc gives its value.
TEST(NearestValue, EntriesSharingADiscEachCarryTheirOwnRoots)
{
    const std::vector<double> p {1, 0, 0, 0, 0, 0, -1953.125, 125, -2};
    const std::vector<Complex> truth = truthNearest(p);
    ASSERT_EQ(truth.size(), 8U);
    const CertifiedSolve result = solved(p);
    EXPECT_EQ(result.report.status, CompletionStatus::complete);
    std::vector<Complex> pair, lone;
    for (const ListedRoot &root : result.report.roots) {
        ASSERT_TRUE(root.confirmed) << root.value;
        ASSERT_TRUE(root.nearest.has_value()) << root.value;
        (root.multiplicity == 2 ? pair : lone).push_back(*root.nearest);
    }
    ASSERT_EQ(pair.size(), 2U);
    EXPECT_FALSE(same(pair[0], pair[1])) << pair[0] << " " << pair[1];
    // Every nearest value listed is a true root's, and no true root's is listed twice.
    std::vector<int> times(truth.size(), 0);
    for (const std::vector<Complex> *values : {&pair, &lone})
        for (const Complex &v : *values) {
            std::size_t t = 0;
            while (t < truth.size() && !same(truth[t], v))
                ++t;
            ASSERT_LT(t, truth.size()) << v;
            ++times[t];
        }
    for (std::size_t t = 0; t < truth.size(); ++t)
        EXPECT_EQ(times[t], 1) << truth[t];
}

// Under both polishing options the report is complete, every confirmed entry carries a nearest
// value, and together they list each true root's nearest value as often as its multiplicity.
void expectEveryRootsValueOnce(const std::vector<double> &p)
{
    const ExactRoots truth(p);
    ASSERT_TRUE(truth.isolated());
    const std::vector<Complex> values = truthNearest(p);
    ASSERT_EQ(static_cast<int>(values.size()), truth.distinctCount());
    for (const bool polish : {true, false}) {
        CertifiedSolve result;
        SolveOptions options;
        options.polish = polish;
        solveCertified(static_cast<int>(p.size()) - 1, p.data(), options, result);
        EXPECT_EQ(result.report.status, CompletionStatus::complete) << "polish " << polish;
        std::vector<int> left(values.size());
        for (std::size_t t = 0; t < values.size(); ++t)
            left[t] = truth.multiplicity(static_cast<int>(t));
        for (const ListedRoot &root : result.report.roots) {
            if (!root.confirmed)
                continue;
            ASSERT_TRUE(root.nearest.has_value()) << root.value << " polish " << polish;
            std::size_t t = 0;
            while (t < values.size() && !(same(values[t], *root.nearest) && left[t] > 0))
                ++t;
            ASSERT_LT(t, values.size()) << *root.nearest << " polish " << polish;
            --left[t];
        }
        for (std::size_t t = 0; t < values.size(); ++t)
            EXPECT_EQ(left[t], 0) << values[t] << " polish " << polish;
    }
}

// Roots 10⁻⁶⁴ and 10⁻³⁹ apart about roots of unity ((x¹⁰ − 1)² and (x³ − 1)⁵x⁴ plus tiny
// terms), isolated in balls: their discs in doubles overlap, so one may hold another's root, and
// each root's value is decided inside a room clear of the others' finer discs.
TEST(NearestValue, RootsInOverlappingDiscsEachGetTheirOwn)
{
    expectEveryRootsValueOnce({1, -2.0405597224695611e-282, 0, 2.3754510243038071e-272, 0, 0, 0,
        4.8728720613740323e-125, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    expectEveryRootsValueOnce({1, 0, 0, -5, 0, 4.2913106907189418e-191, 10, 0, 0, -10, 0, 0, 5, 0,
        0, -1, -7.277111194146489e-203, 0, 0, 0, 0});
}

// Ten pairs 10⁻¹²² apart about the tenth roots of unity ((x¹⁰ − 1)² − 1.95·10⁻²⁸²x¹⁴ −
// 1.38·10⁻²⁴²x⁵), the pair at −1 parted in its imaginary part: Aberth's iteration from the
// eigenvalues leaves approximations between the pairs, and the clusters' step settles them from
// the search's values, which found every root.
TEST(Clusters, SettledFromTheSearchsValues)
{
    expectEveryRootsValueOnce({1, 0, 0, 0, 0, 0, -1.9505462356833402e-282, 0, 0, 0, -2, 0, 0, 0, 0,
        -1.3806091924327257e-242, 0, 0, 0, 0, 1});
}

// Clusters below the doubles' resolution that 4096 bits once left unsettled ((x² − 1)¹¹ +
// 10⁻²⁰⁰x¹⁹ and four more): complete, every claim true against the exact roots, every root in a
// confirmed disc, and every nearest value one that a root inside the entry's disc rounds to.
TEST(Clusters, WorstCasesEndCompleteAndTrue)
{
    for (const FamilyPolynomial &p : clusterWorstCases()) {
        const CertifiedSolve result = solved(p.coefficients);
        EXPECT_EQ(result.report.status, CompletionStatus::complete) << p.family;
        const ExactRoots truth(p.coefficients);
        ASSERT_TRUE(truth.isolated()) << p.family;
        const ReportCheck check = checkReport(result.report, truth);
        EXPECT_EQ(check.falseCertificates, 0) << p.family;
        EXPECT_EQ(check.doubleCounts, 0) << p.family;
        EXPECT_EQ(check.rootsInConfirmedDiscs, check.representableRoots) << p.family;
        const std::vector<Complex> nearest = truthNearest(p.coefficients);
        for (const ListedRoot &root : result.report.roots) {
            if (!root.nearest)
                continue;
            bool found = false;
            for (const Complex &t : nearest)
                found = found || same(t, *root.nearest);
            EXPECT_TRUE(found) << p.family << ": " << *root.nearest;
        }
    }
}

} // namespace
} // namespace polyroots::testing
