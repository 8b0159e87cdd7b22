// Each lemma-sized step of the certification on hand-made discs at the edge of its lemma, so that
// an edit that breaks the lemma fails the test named after the step (docs/certification.md,
// "Discs", "Inclusion discs", "Real roots and conjugates", "Accounting").
#include "engine/accounting.h"
#include "engine/ballarithmetic.h"
#include "engine/ballisolation.h"
#include "engine/certification.h"
#include "engine/clusters.h"
#include "engine/exactdecomposition.h"
#include "engine/inclusiondiscs.h"
#include "engine/startingvalues.h"

#include "enginetesting.h"
#include "tests/support/testname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace polyroots::testing {
namespace {

// |a − b| in long double: far more exact than any rounding the steps allow for.
long double exactDistance(Complex a, Complex b)
{
    return std::hypot(static_cast<long double>(a.re) - b.re, static_cast<long double>(a.im) - b.im);
}

bool holds(const ProvenDisc &disc, Complex root)
{
    return exactDistance(disc.value, root) <= disc.radius;
}

// ---- discsApart ---------------------------------------------------------------------------

struct ApartCase
{
    std::string label;
    Complex a;
    double ra;
    Complex b;
    double rb;
    bool apart; // true: must be told apart; false: they meet, and must never be
};

void PrintTo(const ApartCase &c, std::ostream *out)
{
    *out << c.label;
}

class DiscsApart : public ::testing::TestWithParam<ApartCase>
{ };

TEST_P(DiscsApart, AtTheBoundary)
{
    const ApartCase &c = GetParam();
    EXPECT_EQ(discsApart(c.a, c.ra, c.b, c.rb), c.apart);
    EXPECT_EQ(discsApart(c.b, c.rb, c.a, c.ra), c.apart) << "not symmetric";
}

// 1 + y² = 1 + 3·2^-54 rounds up to 1 + 2^-52, while 1 + 7·2^-56 rounds down to 1: the discs
// meet by 2^-56, and only the outward roundings keep the squares from telling them apart.
const double y = std::sqrt(3.0) * 0x1p-27;

INSTANTIATE_TEST_SUITE_P(Table, DiscsApart,
    ::testing::Values(ApartCase {"touching on the real axis", {0, 0}, 1, {3, 0}, 2, false},
        ApartCase {"touching at distance 5", {0, 0}, 2, {3, 4}, 3, false},
        ApartCase {"touching at 1e-300", {0, 0}, 2e-300, {3e-300, 4e-300}, 3e-300, false},
        ApartCase {"touching at 1e300", {0, 0}, 2e300, {3e300, 4e300}, 3e300, false},
        ApartCase {"meeting within the squares' rounding", {0, 0}, 1, {1, y}, 7 * 0x1p-56, false},
        ApartCase {"one point on a disc's rim", {0, 0}, 0, {0, 1}, 1, false},
        ApartCase {"one point twice", {0.5, 0.25}, 0, {0.5, 0.25}, 0, false},
        ApartCase {"an unbounded disc", {0, 0}, 1, {1e300, 0}, INFINITY, false},
        ApartCase {"a gap of a millionth", {0, 0}, 1, {3.000003, 0}, 2, true},
        ApartCase {"two points one subnormal apart", {0, 0}, 0,
            {std::numeric_limits<double>::denorm_min(), 0}, 0, true},
        ApartCase {
            "a gap of a millionth at 1e300", {0, 0}, 2e300, {3.000003e300, 4e300}, 3e300, true}),
    labelName<ApartCase>);

// ---- DiscComponents::around ----------------------------------------------------------------

struct Disc
{
    Complex center;
    double radius;
    int weight;
};

struct AroundCase
{
    std::string label;
    std::vector<Disc> discs;
    Complex z;
    int multiplicity; // what the certificate must state; 0: nothing proven
};

void PrintTo(const AroundCase &c, std::ostream *out)
{
    *out << c.label;
}

class DiscComponentsAround : public ::testing::TestWithParam<AroundCase>
{ };

// The certificate's disc holds every disc of the components it counts and meets no other.
TEST_P(DiscComponentsAround, HoldsWholeComponentsAndMeetsNoOther)
{
    const AroundCase &c = GetParam();
    DiscComponents components;
    for (const Disc &d : c.discs)
        components.add(d.center, d.radius, d.weight);
    components.group();
    std::vector<int> held;
    const DiscCertificate certificate = components.around(c.z, &held);
    ASSERT_EQ(certificate.multiplicity, c.multiplicity);
    if (c.multiplicity == 0) {
        EXPECT_EQ(certificate.radius, INFINITY);
        return;
    }
    for (std::size_t i = 0; i < c.discs.size(); ++i) {
        const int component = components.componentOf[i];
        const bool inside = std::find(held.begin(), held.end(), component) != held.end();
        const long double distance = exactDistance(c.z, c.discs[i].center);
        if (inside)
            EXPECT_LE(distance + c.discs[i].radius, certificate.radius) << "disc " << i;
        else
            EXPECT_GT(distance - c.discs[i].radius, certificate.radius) << "disc " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DiscComponentsAround,
    ::testing::Values(
        AroundCase {"at a centre, the other far", {{{0, 0}, 1, 1}, {{10, 0}, 1, 1}}, {0, 0}, 1},
        // The nearest disc reaches 1.5 from z; the other begins 1.5 from z: it must be held too.
        AroundCase {
            "the next disc touching the reach", {{{0, 0}, 1, 1}, {{3, 0}, 1, 1}}, {0.5, 0}, 2},
        AroundCase {"the next disc just beyond the reach", {{{0, 0}, 1, 1}, {{3.0001, 0}, 1, 1}},
            {0.5, 0}, 1},
        AroundCase {"a component of two discs with their weights",
            {{{0, 0}, 1, 2}, {{1.5, 0}, 1, 3}, {{20, 0}, 1, 1}}, {0, 0}, 5},
        AroundCase {"two components as far", {{{-2, 0}, 1, 1}, {{2, 0}, 1, 1}}, {0, 0}, 2},
        AroundCase {"an unbounded disc", {{{0, 0}, 1, 1}, {{5, 0}, INFINITY, 1}}, {0, 0}, 0},
        AroundCase {"between discs at 1e-300", {{{0, 0}, 1e-300, 1}, {{3e-300, 0}, 1e-300, 1}},
            {0.5e-300, 0}, 2}),
    labelName<AroundCase>);

// ---- tighten -------------------------------------------------------------------------------

// x³ − x. Newton's iteration from 0.455 runs to the root 1, not to 0, which the wide disc about
// 0.455 holds: the disc it finds there meets the disc of 1 and must not take the wide one's place.
TEST(Tighten, NewtonRunningToTheNeighboursRootKeepsTheDisc)
{
    const balls::BallPolynomial f(realCoefficients({1, 0, -1, 0}));
    std::vector<ProvenDisc> discs {
        {{0.455, 0}, 0.5, false}, {{1.001, 0}, 0.01, false}, {{-1.001, 0}, 0.01, false}};
    const std::vector<Complex> roots {{0, 0}, {1, 0}, {-1, 0}};
    tighten(f.value, discs);
    for (std::size_t i = 0; i < discs.size(); ++i)
        EXPECT_TRUE(holds(discs[i], roots[i]))
            << "disc " << i << " " << discs[i].value << " within " << discs[i].radius;
    // The neighbours' own discs do tighten onto their roots.
    EXPECT_EQ(discs[1].value.re, 1.0);
    EXPECT_EQ(discs[2].value.re, -1.0);
}

// A disc whose Newton iteration stays at home is replaced by one about an ulp wide, which holds
// its root: ±√2 within the radius, told in 256-bit balls (an ulp's worth of doubt decides here).
TEST(Tighten, ALooseDiscBecomesTight)
{
    const balls::BallPolynomial f(realCoefficients({1, 0, -2}));
    std::vector<ProvenDisc> discs {{{1.4142, 0}, 0.001, false}, {{-1.4142, 0}, 0.001, false}};
    tighten(f.value, discs);
    balls::Ball root, distance, radius;
    for (const ProvenDisc &disc : discs) {
        EXPECT_EQ(std::fabs(disc.value.re), std::sqrt(2.0));
        EXPECT_EQ(disc.value.im, 0.0);
        EXPECT_LE(disc.radius, 0x1p-52 * std::sqrt(2.0));
        arb_sqrt_ui(acb_realref(root.value), 2, 256);
        acb_set_d(distance.value, std::fabs(disc.value.re));
        acb_sub(distance.value, distance.value, root.value, 256);
        arb_abs(acb_realref(distance.value), acb_realref(distance.value));
        acb_set_d(radius.value, disc.radius);
        EXPECT_TRUE(arb_le(acb_realref(distance.value), acb_realref(radius.value)))
            << disc.value << " within " << disc.radius;
    }
}

// The finer discs tightening hands on for the nearest values hold the same roots: ±√2 within
// the radius about center + correction, told in 256-bit balls, and far below an ulp wide.
TEST(Tighten, HandsOnFinerDiscsThatHoldTheRoots)
{
    const balls::BallPolynomial f(realCoefficients({1, 0, -2}));
    std::vector<ProvenDisc> discs {{{1.4142, 0}, 0.001, false}, {{-1.4142, 0}, 0.001, false}};
    std::vector<RefinedDisc> fine {{{1.4142, 0}, {0, 0}, 0.01}, {{-1.4142, 0}, {0, 0}, 1e-300}};
    tighten(f.value, discs, &fine);
    // The second entry was finer already (however wrong its centre) and stays as it was.
    EXPECT_EQ(fine[1].radius, 1e-300);
    EXPECT_EQ(fine[1].center.re, -1.4142);
    const RefinedDisc &disc = fine[0];
    EXPECT_LE(disc.radius, 0x1p-60);
    balls::Ball root, distance, radius, correction;
    arb_sqrt_ui(acb_realref(root.value), 2, 256);
    acb_set_d_d(distance.value, disc.center.re, disc.center.im);
    acb_set_d_d(correction.value, disc.correction.re, disc.correction.im);
    acb_add(distance.value, distance.value, correction.value, 256);
    acb_sub(distance.value, distance.value, root.value, 256);
    acb_abs(acb_realref(radius.value), distance.value, 256);
    acb_set_d(distance.value, disc.radius);
    EXPECT_TRUE(arb_le(acb_realref(radius.value), acb_realref(distance.value)))
        << disc.center << " + " << disc.correction << " within " << disc.radius;
}

// ---- pairConjugates ------------------------------------------------------------------------

struct PairingCase
{
    std::string label;
    std::vector<ProvenDisc> discs;
    std::vector<Complex> roots; // the root each disc holds
    std::vector<ProvenDisc> expected; // the discs after pairing
};

void PrintTo(const PairingCase &c, std::ostream *out)
{
    *out << c.label;
}

class PairConjugates : public ::testing::TestWithParam<PairingCase>
{ };

TEST_P(PairConjugates, EveryDiscStillHoldsItsRoot)
{
    const PairingCase &c = GetParam();
    std::vector<ProvenDisc> discs = c.discs;
    pairConjugates(discs);
    ASSERT_EQ(discs.size(), c.expected.size());
    for (std::size_t i = 0; i < discs.size(); ++i) {
        if (!c.expected[i].beyondRange) {
            EXPECT_TRUE(holds(discs[i], c.roots[i]))
                << "disc " << i << " " << discs[i].value << " within " << discs[i].radius;
        }
        EXPECT_EQ(discs[i].beyondRange, c.expected[i].beyondRange) << "disc " << i;
        EXPECT_EQ(discs[i].value.re, c.expected[i].value.re) << "disc " << i;
        EXPECT_EQ(discs[i].value.im, c.expected[i].value.im) << "disc " << i;
        EXPECT_EQ(discs[i].radius, c.expected[i].radius) << "disc " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PairConjugates,
    ::testing::Values(
        // The mirror image meets only its own disc: a real root, the disc moved onto the axis.
        PairingCase {"the mirror meets its own disc", {{{2, 1e-20}, 1e-10, false}}, {{2, 0}},
            {{{2, 0}, 1e-10, false}}},
        // The mirror of the first meets only the second: the wider becomes the narrower's mirror.
        PairingCase {"the mirror meets one other disc",
            {{{1, 1}, 1e-3, false}, {{1.0001, -1.0001}, 1e-2, false}}, {{1, 1}, {1, -1}},
            {{{1, 1}, 1e-3, false}, {{1, -1}, 1e-3, false}}},
        // No disc near the mirror image (not a real polynomial's discs): nothing changes.
        PairingCase {
            "the mirror meets no disc", {{{0, 1}, 0.1, false}}, {{0, 1}}, {{{0, 1}, 0.1, false}}},
        // The real root 0 and the pair ±0.0011i. The first disc's mirror meets the first disc and
        // the second, the second's the first and the third: neither can tell which root is its
        // root's conjugate, so neither may act. The third's meets the second alone, which then
        // becomes the third's mirror image.
        PairingCase {"the mirror meets two discs",
            {{{0, 0.0004}, 0.0005, false}, {{0, -0.0012}, 0.0005, false},
                {{0, 0.0013}, 0.0003, false}},
            {{0, 0}, {0, -0.0011}, {0, 0.0011}},
            {{{0, 0.0004}, 0.0005, false}, {{0, -0.0013}, 0.0003, false},
                {{0, 0.0013}, 0.0003, false}}},
        // A disc beyond the doubles' range takes no part, and is met by no mirror.
        PairingCase {"a disc beyond the range beside a real root",
            {{{3, 1e-30}, 1e-20, false}, {{INFINITY, 0}, INFINITY, true}}, {{3, 0}, {INFINITY, 0}},
            {{{3, 0}, 1e-20, false}, {{INFINITY, 0}, INFINITY, true}}}),
    labelName<PairingCase>);

// ---- decompose -----------------------------------------------------------------------------

// (x² − 1)¹¹·x³: the root 0 three times and the one squarefree factor x² − 1 eleven times.
TEST(Decompose, PowerOfXSquaredMinusOneTimesXCubed)
{
    std::vector<Complex> p(26, Complex {0.0, 0.0});
    double binomial = 1.0;
    for (int k = 0; k <= 11; ++k) {
        p[2 * k] = {(k % 2 == 0 ? 1.0 : -1.0) * binomial, 0.0};
        binomial = binomial * (11 - k) / (k + 1);
    }
    const ExactDecomposition exact = decompose(p);
    EXPECT_EQ(exact.zeros, 3);
    ASSERT_EQ(exact.factors.size(), 1u);
    const ExactFactor &factor = exact.factors.front();
    EXPECT_EQ(factor.degree, 2);
    EXPECT_EQ(factor.multiplicity, 11);
    EXPECT_TRUE(factor.real);
    EXPECT_TRUE(factor.squarefree);
    ASSERT_EQ(factor.doubles.size(), 3u);
    // c·(x² − 1) for some c ≠ 0.
    EXPECT_NE(factor.doubles[0].re, 0.0);
    EXPECT_EQ(factor.doubles[1].re, 0.0);
    EXPECT_EQ(factor.doubles[2].re, -factor.doubles[0].re);
}

// x²(x − 1)³(x + 2): each factor with its own multiplicity, none lost or merged.
TEST(Decompose, FactorsOfDifferentMultiplicities)
{
    // x⁶ − x⁵ − 3x⁴ + 5x³ − 2x² = x²(x − 1)³(x + 2).
    const ExactDecomposition exact = decompose(realCoefficients({1, -1, -3, 5, -2, 0, 0}));
    EXPECT_EQ(exact.zeros, 2);
    ASSERT_EQ(exact.factors.size(), 2u);
    int degrees = 0;
    for (const ExactFactor &factor : exact.factors) {
        EXPECT_EQ(factor.degree, 1);
        ASSERT_EQ(factor.doubles.size(), 2u);
        const double root = -factor.doubles[1].re / factor.doubles[0].re;
        EXPECT_EQ(factor.multiplicity, root == 1.0 ? 3 : 1) << root;
        EXPECT_TRUE(root == 1.0 || root == -2.0) << root;
        degrees += factor.degree * factor.multiplicity;
    }
    EXPECT_EQ(degrees + exact.zeros, 6);
}

// ---- refinedInclusionDiscs -----------------------------------------------------------------

struct InclusionCase
{
    std::string label;
    std::vector<double> roots; // real and exact
    std::vector<Complex> approximations;
};

void PrintTo(const InclusionCase &c, std::ostream *out)
{
    *out << c.label;
}

// Π(x − r), exact for these roots of few bits.
std::vector<Complex> polynomialWithRoots(const std::vector<double> &roots)
{
    std::vector<Complex> p {{1.0, 0.0}};
    for (const double r : roots) {
        p.push_back({0.0, 0.0});
        for (std::size_t k = p.size() - 1; k > 0; --k)
            p[k].re -= r * p[k - 1].re;
    }
    return p;
}

class RefinedInclusionDiscs : public ::testing::TestWithParam<InclusionCase>
{ };

// Every root lies in a disc of the component its approximation's disc belongs to, and each
// component holds as many roots as discs. One Newton step moves the centres by up to 1e-2 here,
// so the Taylor remainder carries the bound.
TEST_P(RefinedInclusionDiscs, ComponentsHoldAsManyRootsAsDiscs)
{
    const InclusionCase &c = GetParam();
    const std::vector<RefinedDisc> discs
        = refinedInclusionDiscs(polynomialWithRoots(c.roots), c.approximations);
    DiscComponents components;
    for (const RefinedDisc &disc : discs)
        components.add(disc.center + disc.correction, disc.radius, 1);
    components.group();
    std::vector<int> rootsIn(components.counts.size(), 0);
    for (const double r : c.roots) {
        int in = -1;
        for (std::size_t i = 0; i < discs.size() && in < 0; ++i) {
            const long double re
                = static_cast<long double>(discs[i].center.re) + discs[i].correction.re - r;
            const long double im
                = static_cast<long double>(discs[i].center.im) + discs[i].correction.im;
            if (std::hypot(re, im) <= discs[i].radius)
                in = components.componentOf[i];
        }
        ASSERT_GE(in, 0) << "the root " << r << " lies in no disc";
        ++rootsIn[in];
    }
    EXPECT_EQ(rootsIn, components.counts);
}

INSTANTIATE_TEST_SUITE_P(Table, RefinedInclusionDiscs,
    ::testing::Values(InclusionCase {"(x-1)(x-2)(x-3) from 1.01 1.99 3.02", {1, 2, 3},
                          {{1.01, 0}, {1.99, 0}, {3.02, 0}}},
        InclusionCase {
            "(x-1)(x-2)(x-3) off the axis", {1, 2, 3}, {{1.01, 0.01}, {1.99, -0.01}, {3.0, 0.02}}},
        InclusionCase {"(x-1)(x-2)(x-3)(x-4)(x-5) near", {1, 2, 3, 4, 5},
            {{1 + 1e-7, 0}, {2 - 1e-7, 0}, {3 + 2e-7, 0}, {4 - 1e-7, 1e-7}, {5, -1e-7}}},
        InclusionCase {"(x-1)(x-2) from one side", {1, 2}, {{1.2, 0}, {2.2, 0}}},
        // x² − 1, whose remainder bound is exact: from 1.001 the centre lies 5e-7 from 1, and the
        // radius 2·|p(c)|/|c − c'| ≈ 5.5e-7 holds it only with its factor n = 2 and with the
        // distance less the step of −5 (2.4).
        InclusionCase {"(x-1)(x+1) from 1.001 and -5", {1, -1}, {{1.001, 0}, {-5, 0}}}),
    labelName<InclusionCase>);

// ---- isolateInDoubles ----------------------------------------------------------------------

class IsolateInDoubles : public ::testing::TestWithParam<InclusionCase>
{ };

// Where the listed discs are said to be isolated, each holds exactly one root. The separation is
// decided on discs about the approximations that hold the refined discs: each refined centre lies
// a Newton step away.
TEST_P(IsolateInDoubles, IsolatedDiscsHoldOneRootEach)
{
    const InclusionCase &c = GetParam();
    const Isolation isolation = isolateInDoubles(polynomialWithRoots(c.roots), c.approximations);
    if (!isolation.isolated)
        return;
    ASSERT_EQ(isolation.discs.size(), c.roots.size());
    for (std::size_t i = 0; i < isolation.discs.size(); ++i) {
        int held = 0;
        for (const double r : c.roots)
            held += holds(isolation.discs[i], {r, 0.0}) ? 1 : 0;
        EXPECT_EQ(held, 1) << "disc " << i << " " << isolation.discs[i].value << " within "
                           << isolation.discs[i].radius;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, IsolateInDoubles,
    ::testing::Values(InclusionCase {"(x-1)(x-2)(x-3) near", {1, 2, 3},
                          {{1 + 1e-9, 0}, {2 - 1e-9, 0}, {3 + 1e-9, 0}}},
        // From −3 and 0.25 the Newton steps run towards each other, to about −2.4 and −0.85: the
        // refined discs meet, while discs of the same radii about −3 and 0.25 would not, and
        // neither refined disc holds exactly one root.
        InclusionCase {"(x+2)(x+1.875) from -3 and 0.25", {-2, -1.875}, {{-3, 0}, {0.25, 0}}}),
    labelName<InclusionCase>);

// ---- isolate -------------------------------------------------------------------------------

struct BallCase
{
    std::string label;
    std::vector<double> roots; // doubles, of a real polynomial
    std::vector<Complex> start; // approximations; none: the Newton polygon's values
};

void PrintTo(const BallCase &c, std::ostream *out)
{
    *out << c.label;
}

class IsolateInBalls : public ::testing::TestWithParam<BallCase>
{ };

// |value − root| ≤ radius, decided in balls: every number here is a double.
bool holdsExactly(const ProvenDisc &disc, double root)
{
    balls::Ball difference, size, radius;
    acb_set_d_d(difference.value, disc.value.re, disc.value.im);
    acb_set_d(size.value, root);
    acb_sub(difference.value, difference.value, size.value, ARF_PREC_EXACT);
    acb_abs(acb_realref(size.value), difference.value, 256);
    acb_set_d(radius.value, disc.radius);
    return arb_le(acb_realref(size.value), acb_realref(radius.value));
}

// Whether every one of `roots` is exactly a root of the double coefficients p.
::testing::AssertionResult rootsOfTheDoubles(
    const std::vector<Complex> &p, const std::vector<double> &roots)
{
    const balls::BallPolynomial f(p);
    balls::Ball at, value;
    for (const double r : roots) {
        acb_set_d(at.value, r);
        acb_poly_evaluate(value.value, f.value, at.value, ARF_PREC_EXACT);
        if (!acb_is_zero(value.value))
            return ::testing::AssertionFailure() << r << " is no root of the doubles";
    }
    return ::testing::AssertionSuccess();
}

// Discs pairwise apart, each holding exactly one root, for clusters the doubles cannot part.
TEST_P(IsolateInBalls, DiscsApartHoldingOneRootEach)
{
    const BallCase &c = GetParam();
    const std::vector<Complex> p = polynomialWithRoots(c.roots);
    ASSERT_TRUE(rootsOfTheDoubles(p, c.roots));
    const ExactDecomposition exact = decompose(p);
    ASSERT_EQ(exact.factors.size(), 1u);
    const Isolation isolation = isolate(exact.factors.front(), c.start);
    ASSERT_TRUE(isolation.isolated);
    ASSERT_EQ(isolation.discs.size(), c.roots.size());
    for (std::size_t i = 0; i < isolation.discs.size(); ++i) {
        const ProvenDisc &disc = isolation.discs[i];
        int held = 0;
        for (const double r : c.roots)
            held += holdsExactly(disc, r) ? 1 : 0;
        EXPECT_EQ(held, 1) << "disc " << i << " " << disc.value << " within " << disc.radius;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_TRUE(discsApart(
                disc.value, disc.radius, isolation.discs[j].value, isolation.discs[j].radius))
                << "discs " << j << " and " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, IsolateInBalls,
    ::testing::Values(BallCase {"two roots 2^-40 apart", {1, 1 + 0x1p-40}, {}},
        BallCase {"three roots 2^-20 apart beside 3", {1, 1 + 0x1p-20, 1 - 0x1p-20, 3}, {}},
        // Starting values drawn to one root: the iteration must still part them.
        BallCase {"two roots 2^-40 apart from one side", {1, 1 + 0x1p-40},
            {{0.5, 0}, {0.5 + 0x1p-20, 0}}},
        BallCase {"a pair 2^-45 apart and a root far off", {0.25, 0.25 + 0x1p-45, 64}, {}}),
    labelName<BallCase>);

// ---- settleClusters ------------------------------------------------------------------------

class SettleClusters : public ::testing::TestWithParam<BallCase>
{ };

// Clusters too close for the doubles' discs, with roots that are doubles: every entry's disc
// holds exactly as many roots as it counts, and the counts add up to the degree.
TEST_P(SettleClusters, EachDiscHoldsTheRootsItCounts)
{
    const BallCase &c = GetParam();
    const std::vector<Complex> p = polynomialWithRoots(c.roots);
    ASSERT_TRUE(rootsOfTheDoubles(p, c.roots));
    const ExactDecomposition exact = decompose(p);
    ASSERT_EQ(exact.factors.size(), 1u);
    const ExactFactor &factor = exact.factors.front();
    const std::vector<Complex> start
        = c.start.empty() ? doubleApproximations(factor, 0, nullptr) : c.start;
    ASSERT_FALSE(isolateInDoubles(factor.doubles, start).isolated);
    const std::optional<std::vector<KnownRoot>> roots = settleClusters(factor, start);
    ASSERT_TRUE(roots.has_value());
    int total = 0;
    for (const KnownRoot &root : *roots) {
        const ProvenDisc disc {root.value, root.radius, root.beyondRange};
        int held = 0;
        for (const double r : c.roots)
            held += holdsExactly(disc, r) ? 1 : 0;
        EXPECT_EQ(held, root.multiplicity) << root.value << " within " << root.radius;
        EXPECT_EQ(root.value.im, 0.0) << "every root is real";
        total += root.multiplicity;
    }
    EXPECT_EQ(total, static_cast<int>(c.roots.size()));
}

INSTANTIATE_TEST_SUITE_P(Table, SettleClusters,
    ::testing::Values(
        // Neighbouring cells but one: each parted disc must stay inside its own.
        BallCase {"a pair two cells apart at 1", {1, 1 + 0x1p-51}, {}},
        BallCase {"a pair 2^-45 apart at 1 beside 2", {1, 1 + 0x1p-45, 2}, {}},
        BallCase {"a pair 2^-48 apart at -3", {-3, -3 + 0x1p-48}, {}},
        // Approximations that the doubles leave on one point: the shift still parts them.
        BallCase {
            "a pair 2^-40 apart from one value", {1, 1 + 0x1p-40, 4}, {{1, 0}, {1, 0}, {4, 0}}}),
    labelName<BallCase>);

// Clusters where the roots' moduli lie far apart (the Newton polygon's groups): products of
// powers of (x − r) and of (x² − 2a·x + a² + b²), multiplied out in doubles, whose rounding parts
// each power into a cluster that doubles cannot resolve.
struct FarApartCase
{
    std::string label;
    std::vector<Complex> roots; // b > 0 stands for the pair a ± bi
    std::vector<int> powers;
};

void PrintTo(const FarApartCase &c, std::ostream *out)
{
    *out << c.label;
}

class SettleClustersFarApart : public ::testing::TestWithParam<FarApartCase>
{ };

std::vector<Complex> timesInDoubles(std::vector<Complex> p, const std::vector<double> &q)
{
    std::vector<Complex> product(p.size() + q.size() - 1, {0.0, 0.0});
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < q.size(); ++j)
            product[i + j].re += p[i].re * q[j];
    return product;
}

// -1 outside the disc, 1 inside, 0 undecided.
int inDisc(const acb_t root, Complex centre, double radius)
{
    balls::Ball difference, r;
    acb_set_d_d(difference.value, centre.re, centre.im);
    acb_sub(difference.value, root, difference.value, 4096);
    acb_abs(acb_realref(r.value), difference.value, 4096);
    acb_set_d(difference.value, radius);
    if (arb_le(acb_realref(r.value), acb_realref(difference.value)))
        return 1;
    return arb_gt(acb_realref(r.value), acb_realref(difference.value)) ? -1 : 0;
}

// Whether the entries can stand for distinct roots, `counts[e]` of them each, every one inside
// the entry's disc (`inside[e][j]`): a matching by augmenting paths.
bool standForDistinctRoots(const std::vector<std::vector<char>> &inside, std::vector<int> counts)
{
    const std::size_t n = inside.empty() ? 0 : inside.front().size();
    std::vector<int> slotOf(n, -1); // the entry each root is matched to
    std::vector<int> owner; // entry of each slot
    for (std::size_t e = 0; e < counts.size(); ++e)
        for (int k = 0; k < counts[e]; ++k)
            owner.push_back(static_cast<int>(e));
    std::vector<char> seen;
    const std::function<bool(int)> augment = [&](int slot) {
        for (std::size_t j = 0; j < n; ++j) {
            if (!inside[static_cast<std::size_t>(owner[slot])][j] || seen[j])
                continue;
            seen[j] = 1;
            if (slotOf[j] < 0 || augment(slotOf[j])) {
                slotOf[j] = slot;
                return true;
            }
        }
        return false;
    };
    for (std::size_t slot = 0; slot < owner.size(); ++slot) {
        seen.assign(n, 0);
        if (!augment(static_cast<int>(slot)))
            return false;
    }
    return true;
}

// Against the roots found by Arb at 4096 bits: the entries stand for distinct roots, each inside
// the entry's disc, as many as it counts; the counts add up to the degree; the entries of
// non-real roots pair with their conjugates; and a nearest value, where given, is the double
// nearest the roots the disc holds.
TEST_P(SettleClustersFarApart, EachDiscHoldsTheRootsItCountsAndConjugatesPair)
{
    const FarApartCase &c = GetParam();
    std::vector<Complex> p {{1.0, 0.0}};
    for (std::size_t i = 0; i < c.roots.size(); ++i) {
        const Complex r = c.roots[i];
        const std::vector<double> factor = r.im == 0.0
            ? std::vector<double> {1.0, -r.re}
            : std::vector<double> {1.0, -2.0 * r.re, r.re * r.re + r.im * r.im};
        for (int k = 0; k < c.powers[i]; ++k)
            p = timesInDoubles(p, factor);
    }
    const int n = static_cast<int>(p.size()) - 1;
    const balls::BallPolynomial f(p);
    // Arb's iteration started on a circle about each root as wide as the rounding parts it.
    balls::BallVector initial(n), truth(n);
    slong next = 0;
    for (std::size_t i = 0; i < c.roots.size(); ++i) {
        const Complex r = c.roots[i];
        const int copies = c.powers[i];
        const double spread = std::ldexp(modulus(r), -50 / copies);
        for (int side = r.im == 0.0 ? 1 : -1; side <= 1; side += 2) {
            for (int k = 0; k < copies; ++k) {
                const double angle = 2.0 * M_PI * (k + 0.25) / copies;
                acb_set_d_d(initial[next++], r.re + spread * std::cos(angle),
                    side * r.im + spread * std::sin(angle));
            }
        }
    }
    ASSERT_EQ(next, n);
    ASSERT_EQ(acb_poly_find_roots(truth[0], f.value, initial[0], 2000, 4096), n);

    const ExactDecomposition exact = decompose(p);
    ASSERT_EQ(exact.zeros, 0);
    ASSERT_EQ(exact.factors.size(), 1u);
    const ExactFactor &factor = exact.factors.front();
    ASSERT_EQ(factor.multiplicity, 1);
    std::vector<Complex> start = doubleApproximations(factor, 0, nullptr);
    if (start.empty())
        start = roughApproximations(factor);
    const std::optional<std::vector<KnownRoot>> roots = settleClusters(factor, start);
    ASSERT_TRUE(roots.has_value());
    int total = 0;
    std::vector<std::vector<char>> inside;
    std::vector<int> counts;
    for (const KnownRoot &root : *roots) {
        inside.emplace_back(static_cast<std::size_t>(n), 0);
        counts.push_back(root.multiplicity);
        total += root.multiplicity;
        for (slong j = 0; j < n; ++j) {
            const int where = inDisc(truth[j], root.value, root.radius);
            ASSERT_NE(where, 0) << "undecided at " << root.value;
            inside.back()[static_cast<std::size_t>(j)] = where > 0;
            // Every root the disc holds rounds to its nearest value.
            if (where > 0 && root.nearest) {
                EXPECT_EQ(
                    root.nearest->re, arf_get_d(arb_midref(acb_realref(truth[j])), ARF_RND_NEAR));
                EXPECT_EQ(
                    root.nearest->im, arf_get_d(arb_midref(acb_imagref(truth[j])), ARF_RND_NEAR));
            }
        }
        if (root.value.im != 0.0) {
            EXPECT_TRUE(std::any_of(roots->begin(), roots->end(),
                [&](const KnownRoot &other) {
                    return other.value.re == root.value.re && other.value.im == -root.value.im
                        && other.radius == root.radius && other.multiplicity == root.multiplicity;
                }))
                << root.value << " has no conjugate";
        }
    }
    EXPECT_TRUE(standForDistinctRoots(inside, counts));
    EXPECT_EQ(total, n);
}

INSTANTIATE_TEST_SUITE_P(Table, SettleClustersFarApart,
    ::testing::Values(FarApartCase {"a pair at 2^-100 beside 1 and 2^100",
                          {{0x1p-100, 0}, {1, 0}, {0x1p100, 0}}, {2, 1, 1}},
        FarApartCase {"four at -3·2^70 beside 2^-40", {{-3 * 0x1p70, 0}, {0x1p-40, 0}}, {4, 1}},
        // Clusters of conjugate pairs: their entries must pair, the real axis crossed by none.
        FarApartCase {
            "two pairs at 2^-150 beside three at 5", {{0x1p-150, 0x1p-151}, {5, 0}}, {2, 3}},
        // The pair's two moduli fall on two edges of the Newton polygon, each near a group of
        // its own: their groups must be one.
        FarApartCase {"a pair at 2^-80 beside -1.5e-33 and three pairs at 2^90",
            {{-1.534e-33, 0}, {9.08e-25, 2.85e-25}, {0x1p90, 3 * 0x1p89}}, {1, 1, 3}},
        FarApartCase {"three pairs at 2^90 beside a pair at 2^-90",
            {{0x1p90, 3 * 0x1p89}, {-0x1p-90, 0x1p-92}}, {3, 2}}),
    labelName<FarApartCase>);

// ---- account -------------------------------------------------------------------------------

struct TwoValuesCase
{
    std::string label;
    int multiplicity; // of the one root, 1
    std::vector<Complex> searchValues; // all inside its disc
    int confirmed; // search entries that may stand for the root
};

void PrintTo(const TwoValuesCase &c, std::ostream *out)
{
    *out << c.label;
}

class AccountTwoValuesInOneDisc : public ::testing::TestWithParam<TwoValuesCase>
{ };

// The disc about 1 holds the root (of x − 1, or of (x − 1)²) and every search value: no more
// entries are confirmed than the root's multiplicity, and the list counts it exactly that
// often.
TEST_P(AccountTwoValuesInOneDisc, NoRootCountedTwice)
{
    const TwoValuesCase &c = GetParam();
    RootReport report;
    report.searchCount = static_cast<int>(c.searchValues.size());
    for (const Complex &z : c.searchValues)
        report.roots.push_back({z, RootStage::search, false, INFINITY, 0});
    account({{{1.0, 0.0}, 1e-9, c.multiplicity, false}}, report.searchCount, c.searchValues.data(),
        report);
    EXPECT_EQ(report.searchConfirmed, c.confirmed);
    EXPECT_EQ(report.searchConfirmed + report.addedCount, c.multiplicity);
    int confirmedEntries = 0;
    for (const ListedRoot &root : report.roots)
        confirmedEntries += root.confirmed ? 1 : 0;
    EXPECT_EQ(confirmedEntries, c.multiplicity);
}

INSTANTIATE_TEST_SUITE_P(Table, AccountTwoValuesInOneDisc,
    ::testing::Values(
        TwoValuesCase {"two values for a simple root", 1, {{1 + 1e-12, 0}, {1 - 1e-12, 0}}, 1},
        TwoValuesCase {"one value listed twice for a simple root", 1, {{1, 0}, {1, 0}}, 1},
        TwoValuesCase {"two values for a double root", 2, {{1 + 1e-12, 0}, {1 - 1e-12, 0}}, 2},
        TwoValuesCase {
            "three values for a double root", 2, {{1 + 1e-12, 0}, {1 - 1e-12, 0}, {1, 1e-12}}, 2}),
    labelName<TwoValuesCase>);

struct StandsForCase
{
    std::string label;
    std::vector<double> roots; // real, simple, in discs of radius 2e-10 that overlap
    std::vector<Complex> searchValues;
    std::vector<double> searchNearest; // per search value, the root it stands for
    std::vector<double> addedNearest; // the roots no value stands for, left to right
};

void PrintTo(const StandsForCase &c, std::ostream *out)
{
    *out << c.label;
}

class AccountEntriesStandForTheirNearestRoots : public ::testing::TestWithParam<StandsForCase>
{ };

// Roots whose discs form one component, each with its own nearest value (the root itself): the
// component's certificate holds them all, so every entry is confirmed, and each confirmed entry
// carries the nearest value of the root it is matched to, the one nearest it.
TEST_P(AccountEntriesStandForTheirNearestRoots, EachCarriesItsOwnRootsValue)
{
    const StandsForCase &c = GetParam();
    std::vector<KnownRoot> roots;
    for (const double r : c.roots)
        roots.push_back({{r, 0.0}, 2e-10, 1, false, Complex {r, 0.0}});
    RootReport report;
    report.searchCount = static_cast<int>(c.searchValues.size());
    for (const Complex &z : c.searchValues)
        report.roots.push_back({z, RootStage::search, false, INFINITY, 0});
    account(roots, report.searchCount, c.searchValues.data(), report);
    ASSERT_EQ(report.roots.size(), c.roots.size());
    for (std::size_t i = 0; i < c.searchNearest.size(); ++i) {
        ASSERT_TRUE(report.roots[i].confirmed) << i;
        ASSERT_TRUE(report.roots[i].nearest.has_value()) << i;
        EXPECT_EQ(report.roots[i].nearest->re, c.searchNearest[i]) << i;
    }
    for (std::size_t i = 0; i < c.addedNearest.size(); ++i) {
        const ListedRoot &added = report.roots[c.searchNearest.size() + i];
        ASSERT_TRUE(added.nearest.has_value()) << i;
        EXPECT_EQ(added.nearest->re, c.addedNearest[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AccountEntriesStandForTheirNearestRoots,
    ::testing::Values(
        // Taken in order, the first value would be matched to the first root.
        StandsForCase {"two values, crossed", {1 - 1e-10, 1 + 1e-10},
            {{1 + 0.9e-10, 0}, {1 - 0.9e-10, 0}}, {1 + 1e-10, 1 - 1e-10}, {}},
        // The root no value is nearest to is the one listed as added.
        StandsForCase {"two values for three roots", {1 - 2e-10, 1, 1 + 2e-10},
            {{1 + 1.9e-10, 0}, {1 - 1.9e-10, 0}}, {1 + 2e-10, 1 - 2e-10}, {1}}),
    labelName<StandsForCase>);

} // namespace
} // namespace polyroots::testing
