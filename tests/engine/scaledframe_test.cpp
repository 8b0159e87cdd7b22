// Discs proven in a scaled frame (engine/scaledframe.h, refinedInclusionDiscs() beyond the plain
// doubles' range), held against the exact roots: each disc holds exactly one root, every root
// lies in a disc, a component of m discs holds m roots whatever the approximations, and the
// solve's report makes no false claim.
#include "engine/ballarithmetic.h"
#include "engine/certification.h"
#include "engine/certifiedsolve.h"
#include "engine/scaledframe.h"

#include "enginetesting.h"
#include "tests/support/exactroots.h"
#include "tests/support/reportcheck.h"

#include <acb.h>
#include <acb_poly.h>
#include <arb.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace polyroots::testing {
namespace {

// Enough for discs of 2^-1100 of a root's modulus about roots near 2^±1000.
constexpr slong precision = 4096;

// The polynomial's distinct roots (all simple here), each in a ball refined from the exact
// roots' isolation to about `precision` bits, far finer than any disc in doubles.
class Truth
{
public:
    explicit Truth(const std::vector<double> &coefficients)
        : exact(coefficients)
    {
        n = exact.distinctCount();
        roots = _acb_vec_init(n);
        if (!exact.isolated() || n != exact.degree())
            return;
        std::vector<Complex> doubles;
        for (const double c : coefficients)
            doubles.push_back({c, 0.0});
        const balls::BallPolynomial p(doubles);
        acb_ptr start = _acb_vec_init(n);
        for (slong i = 0; i < n; ++i)
            acb_get_mid(start + i, exact.root(static_cast<int>(i)));
        refined = acb_poly_find_roots(roots, p.value, start, 0, precision) == n;
        _acb_vec_clear(start, n);
        // The refined balls must be the exact roots' own, one each.
        for (slong i = 0; i < n && refined; ++i)
            refined = acb_overlaps(roots + i, exact.root(static_cast<int>(i)));
    }
    ~Truth() { _acb_vec_clear(roots, n); }
    Truth(const Truth &) = delete;
    Truth &operator=(const Truth &) = delete;

    bool isolated() const { return refined; }
    int distinctCount() const { return static_cast<int>(n); }
    int degree() const { return exact.degree(); }
    int multiplicity(int) const { return 1; }
    const acb_struct *root(int i) const { return roots + i; }
    const ExactRoots &exactRoots() const { return exact; }

private:
    ExactRoots exact;
    slong n = 0;
    acb_ptr roots = nullptr;
    bool refined = false;
};

// The exact disc about center + correction (a pair of doubles) of `radius`.
struct ExactDisc
{
    acb_t centre;
    double radius;
    ExactDisc(const RefinedDisc &disc)
        : radius(disc.radius)
    {
        acb_init(centre);
        acb_t correction;
        acb_init(correction);
        acb_set_d_d(centre, disc.center.re, disc.center.im);
        acb_set_d_d(correction, disc.correction.re, disc.correction.im);
        acb_add(centre, centre, correction, ARF_PREC_EXACT);
        acb_clear(correction);
    }
    ExactDisc(const ProvenDisc &disc)
        : radius(disc.radius)
    {
        acb_init(centre);
        acb_set_d_d(centre, disc.value.re, disc.value.im);
    }
    ~ExactDisc() { acb_clear(centre); }
    ExactDisc(const ExactDisc &) = delete;
    ExactDisc &operator=(const ExactDisc &) = delete;
};

// |a − b| bounded from above (upper) or below.
double distanceBound(const acb_t a, const acb_t b, bool upper)
{
    acb_t d;
    arb_t m;
    acb_init(d);
    arb_init(m);
    acb_sub(d, a, b, precision);
    acb_abs(m, d, precision);
    arf_t bound;
    arf_init(bound);
    if (upper)
        arb_get_ubound_arf(bound, m, precision);
    else
        arb_get_lbound_arf(bound, m, precision);
    const double result = arf_get_d(bound, upper ? ARF_RND_UP : ARF_RND_DOWN);
    arf_clear(bound);
    arb_clear(m);
    acb_clear(d);
    return result;
}

// Whether the true root's ball lies inside the disc.
bool inside(const ExactDisc &disc, const acb_t root)
{
    return distanceBound(disc.centre, root, true) <= disc.radius;
}

// Every root lies in some disc, and each connected component (discs joined wherever they may
// meet) holds as many roots, with multiplicity, as it has discs.
template<typename Disc>
::testing::AssertionResult countsAddUp(const std::vector<Disc> &discs, const Truth &truth)
{
    const std::size_t n = discs.size();
    std::vector<std::unique_ptr<ExactDisc>> exact;
    for (const Disc &disc : discs)
        exact.push_back(std::make_unique<ExactDisc>(disc));
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&](std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (distanceBound(exact[i]->centre, exact[j]->centre, false)
                <= exact[i]->radius + exact[j]->radius)
                parent[find(i)] = find(j);
    std::vector<int> discsIn(n, 0), rootsIn(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++discsIn[find(i)];
    for (int r = 0; r < truth.distinctCount(); ++r) {
        std::size_t holder = n;
        for (std::size_t i = 0; i < n && holder == n; ++i)
            if (inside(*exact[i], truth.root(r)))
                holder = i;
        if (holder == n)
            return ::testing::AssertionFailure() << "root " << r << " lies in no disc";
        rootsIn[find(holder)] += truth.multiplicity(r);
    }
    for (std::size_t c = 0; c < n; ++c)
        if (discsIn[c] != rootsIn[c])
            return ::testing::AssertionFailure()
                << "a component of " << discsIn[c] << " discs holds " << rootsIn[c] << " roots";
    return ::testing::AssertionSuccess();
}

struct FrameCase
{
    std::string label;
    std::vector<double> coefficients; // highest power first
    bool isolated; // by the scaled frame; false: left to the later stages
};

void PrintTo(const FrameCase &c, std::ostream *out)
{
    *out << c.label;
}

std::vector<Complex> complexOf(const std::vector<double> &c)
{
    std::vector<Complex> out;
    for (const double v : c)
        out.push_back({v, 0.0});
    return out;
}

// Roots 2^(8k) for k = −10…10 as doubles' coefficients: x^21 and the largest terms near 2^1680.
std::vector<double> powersOfTwoApart()
{
    std::vector<double> c {1.0};
    for (int k = -10; k <= 10; ++k) {
        const double root = std::ldexp(1.0, 8 * k);
        c.push_back(0.0);
        for (std::size_t j = c.size() - 1; j > 0; --j)
            c[j] -= root * c[j - 1];
    }
    return c;
}

class ScaledFrame : public ::testing::TestWithParam<FrameCase>
{ };

TEST_P(ScaledFrame, EachDiscHoldsOneRoot)
{
    const FrameCase &c = GetParam();
    const std::vector<Complex> p = complexOf(c.coefficients);
    const Isolation isolation = isolateInScaledFrame(p);
    ASSERT_EQ(isolation.isolated, c.isolated);
    if (!c.isolated) {
        EXPECT_TRUE(isolation.discs.empty());
        return;
    }
    const Truth truth(c.coefficients);
    ASSERT_TRUE(truth.isolated());
    ASSERT_EQ(isolation.discs.size(), static_cast<std::size_t>(truth.degree()));
    ASSERT_EQ(isolation.fine.size(), isolation.discs.size());
    // Pairwise apart, so that a disc holding a root holds exactly its own; and the finer disc
    // about the refined centre holds the same one.
    EXPECT_TRUE(countsAddUp(isolation.discs, truth));
    EXPECT_TRUE(countsAddUp(isolation.fine, truth));
    for (std::size_t i = 0; i < isolation.discs.size(); ++i) {
        const ProvenDisc &disc = isolation.discs[i];
        EXPECT_FALSE(disc.beyondRange);
        EXPECT_TRUE(disc.radius <= 0x1p-40 * modulus(disc.value)) << "disc " << i;
        const ExactDisc listed(disc), fine(isolation.fine[i]);
        int held = 0;
        for (int r = 0; r < truth.distinctCount(); ++r)
            if (inside(listed, truth.root(r))) {
                ++held;
                EXPECT_TRUE(inside(fine, truth.root(r))) << "disc " << i;
            }
        EXPECT_EQ(held, 1) << "disc " << i;
    }
}

// The whole solve on the same polynomials: every claim true, every root in a confirmed disc.
TEST_P(ScaledFrame, SolveClaimsOnlyTheTruth)
{
    const FrameCase &c = GetParam();
    CertifiedSolve result;
    solveCertified(static_cast<int>(c.coefficients.size()) - 1, c.coefficients.data(),
        SolveOptions {}, result);
    const ExactRoots truth(c.coefficients);
    ASSERT_TRUE(truth.isolated());
    const ReportCheck check = checkReport(result.report, truth);
    EXPECT_EQ(check.falseCertificates, 0);
    EXPECT_EQ(check.doubleCounts, 0);
    // A root below the smallest subnormal is listed, never confirmed.
    if (c.isolated) {
        EXPECT_EQ(check.rootsInConfirmedDiscs, check.representableRoots);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledFrame,
    ::testing::Values(
        // x² − 2^1000·x + 1: roots near 2^1000 and 2^-1000, x² beyond the doubles at the first.
        FrameCase {"roots 2^1000 and 2^-1000", {1.0, -0x1p1000, 1.0}, true},
        // (x − 10^300)(x − 1)(x − 10^-300) as doubles round it.
        FrameCase {"roots 1e300, 1 and 1e-300", {1.0, -1e300, 1e300, -1.0}, true},
        // x⁴ + 2^-1070: four roots of modulus 2^-267.5, where x⁴ itself is subnormal and plain
        // Horner's products fall below the subnormals' resolution.
        FrameCase {"subnormal constant, x^4 underflows", {1.0, 0.0, 0.0, 0.0, 0x1p-1070}, true},
        // 2^-1000·x³ + x² − 2^1000: a leading coefficient far below the others, two roots near
        // ±2^500 and one near −2^1000 whose powers overflow.
        FrameCase {"tiny leading coefficient", {0x1p-1000, 1.0, 0.0, -0x1p1000}, true},
        FrameCase {"21 roots 2^-80 to 2^80", powersOfTwoApart(), true},
        // x² − 2^1000·x + 2^-100: a root near 2^-1100, below the smallest subnormal, which the
        // frame does not list.
        FrameCase {"a root beyond the doubles", {1.0, -0x1p1000, 0x1p-100}, false},
        // Plain doubles suffice: left to the search's values and the exact decomposition.
        FrameCase {"roots 1, 2, 3", {1.0, -6.0, 11.0, -6.0}, false},
        // The root 0 thrice (left to the exact decomposition) and a close pair and a real root
        // near 1.9·10^-53, where plain Horner's products underflow to 0 and once gave a disc of
        // radius 0 about a value that is no root.
        FrameCase {"products underflowing to 0",
            {1.0, 1.1779562795443476e-46, 2.1605698948935871e-92, -1.2555670653553288e-144,
                2.4321490938459513e-197, -1.5704322425763015e-250, -8.8931816251424378e-323, 0.0,
                0.0, 0.0},
            false}),
    [](const ::testing::TestParamInfo<FrameCase> &info) {
        std::string name;
        for (const char ch : info.param.label)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Whatever the approximations, the refined discs in frames are inclusion discs: approximations
// 2^-20 off the roots (relatively) give wide discs, whose components still hold as many roots as
// discs, and every root lies in one of them.
TEST(ScaledFrameDiscs, CountsAddUpForPoorApproximations)
{
    const std::vector<std::vector<double>> polynomials {
        {1.0, -1e300, 1e300, -1.0}, {1.0, 0.0, 0.0, 0.0, 0x1p-1070}, powersOfTwoApart()};
    for (const std::vector<double> &c : polynomials) {
        const Truth truth(c);
        ASSERT_TRUE(truth.isolated());
        std::vector<Complex> approximations;
        for (int r = 0; r < truth.distinctCount(); ++r) {
            const double re = arf_get_d(arb_midref(acb_realref(truth.root(r))), ARF_RND_NEAR);
            const double im = arf_get_d(arb_midref(acb_imagref(truth.root(r))), ARF_RND_NEAR);
            const double size = std::hypot(re, im);
            const double angle = 0.7 + r;
            approximations.push_back(
                {re + 0x1p-20 * size * std::cos(angle), im + 0x1p-20 * size * std::sin(angle)});
        }
        const std::vector<RefinedDisc> discs = refinedInclusionDiscs(complexOf(c), approximations);
        for (const RefinedDisc &disc : discs)
            EXPECT_TRUE(std::isfinite(disc.radius));
        EXPECT_TRUE(countsAddUp(discs, truth)) << c.size() - 1 << " roots";
    }
}

} // namespace
} // namespace polyroots::testing
