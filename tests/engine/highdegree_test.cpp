// The certified stages above the search's degrees, on polynomials whose roots are known in closed
// form: every true root in exactly one confirmed disc, the counts adding up, the nearest values
// correctly rounded, conjugates in pairs.
#include "engine/certifiedsolve.h"
#include "engine/highdegree.h"

#include <acb.h>
#include <arb.h>
#include <flint/fmpq.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace polyroots::testing {
namespace {

constexpr slong bits = 192;

// One true root: a ball of `bits` bits, with the parts that are exactly 0 said so.
struct TrueRoot
{
    acb_t ball;
    bool realExactlyZero = false;
    bool imaginaryExactlyZero = false;
    TrueRoot() { acb_init(ball); }
    ~TrueRoot() { acb_clear(ball); }
    TrueRoot(const TrueRoot &) = delete;
    TrueRoot &operator=(const TrueRoot &) = delete;
};

using Truth = std::vector<std::unique_ptr<TrueRoot>>;

// scale·e^(iπ·p/q), exact parts flagged where the angle lies on an axis.
void addOnCircle(Truth &truth, double scale, long p, long q)
{
    auto root = std::make_unique<TrueRoot>();
    fmpq_t angle;
    fmpq_init(angle);
    fmpq_set_si(angle, p, static_cast<ulong>(q));
    arb_t a;
    arb_init(a);
    arb_set_fmpq(a, angle, bits);
    acb_set_arb(root->ball, a);
    acb_exp_pi_i(root->ball, root->ball, bits);
    arb_set_d(a, scale);
    acb_mul_arb(root->ball, root->ball, a, bits);
    // On an axis where p/q is whole (real) or half an odd number (imaginary).
    if (p % q == 0) {
        root->imaginaryExactlyZero = true;
        arb_zero(acb_imagref(root->ball));
    } else if ((2 * p) % q == 0 && (2 * p / q) % 2 != 0) {
        root->realExactlyZero = true;
        arb_zero(acb_realref(root->ball));
    }
    arb_clear(a);
    fmpq_clear(angle);
    truth.push_back(std::move(root));
}

void addReal(Truth &truth, const std::function<void(arb_t)> &value)
{
    auto root = std::make_unique<TrueRoot>();
    value(acb_realref(root->ball));
    arb_zero(acb_imagref(root->ball));
    root->imaginaryExactlyZero = true;
    truth.push_back(std::move(root));
}

struct Case
{
    std::string label;
    std::vector<double> coefficients; // highest power first
    std::function<void(Truth &)> roots;
    bool simple = true; // every root simple: each disc holds one
    bool settled = true; // the status complete: every entry confirmed, with its nearest value
};

// x^n − a^n: a·e^(2πik/n).
Case powerMinus(int n, double a, double aToTheN)
{
    std::vector<double> c(static_cast<std::size_t>(n) + 1, 0.0);
    c.front() = 1.0;
    c.back() = -aToTheN;
    return {"x^" + std::to_string(n) + " - " + std::to_string(a) + "^n", c, [n, a](Truth &t) {
                for (long k = 0; k < n; ++k)
                    addOnCircle(t, a, 2 * k, n);
            }};
}

// x^n + 1: e^(iπ(2k+1)/n).
Case powerPlusOne(int n)
{
    std::vector<double> c(static_cast<std::size_t>(n) + 1, 0.0);
    c.front() = 1.0;
    c.back() = 1.0;
    return {"x^" + std::to_string(n) + " + 1", c, [n](Truth &t) {
                for (long k = 0; k < n; ++k)
                    addOnCircle(t, 1.0, 2 * k + 1, n);
            }};
}

// 2·T_n(x/2), integer coefficients (all exact below n = 76): 2·cos((2k + 1)π/(2n)).
Case scaledChebyshev(int n)
{
    std::vector<double> previous {2.0}, current {1.0, 0.0}; // 2, x (highest first)
    for (int k = 1; k < n; ++k) {
        // C_{k+1} = x·C_k − C_{k−1}
        std::vector<double> next(current);
        next.push_back(0.0);
        for (std::size_t j = 0; j < previous.size(); ++j)
            next[next.size() - previous.size() + j] -= previous[j];
        previous.swap(current);
        current.swap(next);
    }
    return {"2·T_" + std::to_string(n) + "(x/2)", current, [n](Truth &t) {
                for (long k = 0; k < n; ++k)
                    addReal(t, [&](arb_t x) {
                        arb_t angle;
                        arb_init(angle);
                        arb_set_si(angle, 2 * k + 1);
                        arb_div_si(angle, angle, 2 * n, bits);
                        arb_cos_pi(x, angle, bits);
                        arb_mul_si(x, x, 2, bits);
                        arb_clear(angle);
                    });
            }};
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> table = [] {
        std::vector<Case> t;
        t.push_back(powerMinus(23, 1.0, 1.0));
        t.push_back(powerMinus(100, 1.0, 1.0));
        t.push_back(powerMinus(1000, 1.0, 1.0));
        // |z|^n = 2^1000 and 2^-1000: beyond the doubles' products without an exponent.
        t.push_back(powerMinus(1000, 2.0, 0x1p1000));
        t.push_back(powerMinus(500, 0.25, 0x1p-1000));
        t.push_back(powerPlusOne(30)); // ±i among the roots
        t.push_back(powerPlusOne(101));
        t.push_back(powerPlusOne(1000));
        t.push_back(scaledChebyshev(40));
        t.push_back(scaledChebyshev(75));
        {
            // (x^50 − 1)(x^50 − 2^50): two circles, coefficients exact.
            std::vector<double> c(101, 0.0);
            c[0] = 1.0;
            c[50] = -(1.0 + 0x1p50);
            c[100] = 0x1p50;
            t.push_back({"(x^50 - 1)(x^50 - 2^50)", c, [](Truth &truth) {
                             for (long k = 0; k < 50; ++k) {
                                 addOnCircle(truth, 1.0, 2 * k, 50);
                                 addOnCircle(truth, 2.0, 2 * k, 50);
                             }
                         }});
        }
        {
            // x^7·(x^40 + 1): a root 0 of multiplicity 7 from the trailing zeros.
            std::vector<double> c(48, 0.0);
            c[0] = 1.0;
            c[40] = 1.0;
            Case zeros {"x^7 (x^40 + 1)", c, [](Truth &truth) {
                            for (long k = 0; k < 40; ++k)
                                addOnCircle(truth, 1.0, 2 * k + 1, 40);
                            for (int k = 0; k < 7; ++k)
                                addReal(truth, [](arb_t x) { arb_zero(x); });
                        }};
            zeros.simple = false;
            t.push_back(zeros);
        }
        {
            // (x^30 − 1)²: every root double.
            std::vector<double> c(61, 0.0);
            c[0] = 1.0;
            c[30] = -2.0;
            c[60] = 1.0;
            Case doubled {"(x^30 - 1)^2", c, [](Truth &truth) {
                              for (long k = 0; k < 30; ++k) {
                                  addOnCircle(truth, 1.0, 2 * k, 30);
                                  addOnCircle(truth, 1.0, 2 * k, 30);
                              }
                          }};
            doubled.simple = false;
            doubled.settled = false;
            t.push_back(doubled);
        }
        return t;
    }();
    return table;
}

// The disc about `value` of `radius`, against a ball: 1 when it surely holds the ball, −1 when
// it surely misses it, 0 when the ball is too wide to tell.
int discHolds(const ListedRoot &root, const acb_t ball)
{
    acb_t d;
    arb_t distance, radius;
    acb_init(d);
    arb_init(distance);
    arb_init(radius);
    acb_set_d_d(d, root.value.re, root.value.im);
    acb_sub(d, d, ball, bits);
    acb_abs(distance, d, bits);
    arb_set_d(radius, root.radius);
    const int result = arb_le(distance, radius) ? 1 : arb_gt(distance, radius) ? -1 : 0;
    arb_clear(radius);
    arb_clear(distance);
    acb_clear(d);
    return result;
}

// The double nearest to a part, unless the ball straddles a midpoint between two doubles.
bool nearestDouble(const arb_t part, bool exactlyZero, double &nearest)
{
    if (exactlyZero) {
        nearest = 0.0;
        return true;
    }
    arf_t low, high;
    arf_init(low);
    arf_init(high);
    arb_get_lbound_arf(low, part, bits);
    arb_get_ubound_arf(high, part, bits);
    const double a = arf_get_d(low, ARF_RND_NEAR), b = arf_get_d(high, ARF_RND_NEAR);
    arf_clear(low);
    arf_clear(high);
    nearest = a;
    return a == b;
}

class HighDegree : public ::testing::TestWithParam<std::size_t>
{ };

TEST_P(HighDegree, EveryTrueRootInExactlyOneConfirmedDisc)
{
    const Case &c = cases()[GetParam()];
    const int n = static_cast<int>(c.coefficients.size()) - 1;
    CertifiedSolve solved;
    solveCertified(n, c.coefficients.data(), {}, solved);
    const RootReport &report = solved.report;
    Truth truth;
    c.roots(truth);
    ASSERT_EQ(static_cast<std::size_t>(n), truth.size()) << c.label;

    EXPECT_FALSE(solved.searchRun) << c.label;
    EXPECT_EQ(0, report.searchCount) << c.label;
    EXPECT_EQ(n, report.addedCount) << c.label;
    ASSERT_EQ(static_cast<std::size_t>(n), report.roots.size()) << c.label;
    if (c.settled) {
        EXPECT_EQ(CompletionStatus::complete, report.status) << c.label;
        EXPECT_EQ(0, report.addedUnconfirmed) << c.label;
    }

    // Each true root in one disc, and each disc holding as many true roots as its multiplicity
    // (entries of one disc of multiplicity m come as m alike entries).
    std::map<std::pair<std::pair<double, double>, double>, int> held, listedTimes;
    for (const ListedRoot &root : report.roots)
        ++listedTimes[{{root.value.re, root.value.im}, root.radius}];
    for (std::size_t r = 0; r < truth.size(); ++r) {
        int holders = 0;
        std::pair<std::pair<double, double>, double> holder;
        const double approximateRe
            = arf_get_d(arb_midref(acb_realref(truth[r]->ball)), ARF_RND_NEAR);
        const double approximateIm
            = arf_get_d(arb_midref(acb_imagref(truth[r]->ball)), ARF_RND_NEAR);
        for (const auto &[disc, times] : listedTimes) {
            // Only discs within reach in doubles are worth a look in balls.
            if (std::hypot(disc.first.first - approximateRe, disc.first.second - approximateIm)
                > 2.0 * disc.second + 1e-300)
                continue;
            const ListedRoot probe {
                {disc.first.first, disc.first.second}, RootStage::completion, true, disc.second, 1};
            const int holds = discHolds(probe, truth[r]->ball);
            ASSERT_NE(0, holds) << c.label << ": a disc too close to call for root " << r;
            if (holds > 0) {
                ++holders;
                holder = disc;
            }
        }
        ASSERT_EQ(1, holders) << c.label << ": root " << r;
        ++held[holder];
    }
    for (const ListedRoot &root : report.roots) {
        const auto key = std::make_pair(std::make_pair(root.value.re, root.value.im), root.radius);
        EXPECT_EQ(root.multiplicity, held[key]) << c.label;
        EXPECT_EQ(root.multiplicity, listedTimes[key]) << c.label;
        if (c.settled) {
            EXPECT_TRUE(root.confirmed) << c.label;
        }
        if (c.simple) {
            EXPECT_EQ(1, root.multiplicity) << c.label;
        }
    }

    // The nearest values: present for every settled root, correctly rounded, conjugates in pairs
    // and the value listed being the nearest.
    if (!c.settled)
        return;
    std::multiset<std::pair<double, double>> nearest;
    for (const ListedRoot &root : report.roots) {
        ASSERT_TRUE(root.nearest.has_value())
            << c.label << " at " << root.value.re << " " << root.value.im;
        EXPECT_EQ(root.nearest->re, root.value.re) << c.label;
        EXPECT_EQ(root.nearest->im, root.value.im) << c.label;
        nearest.insert({root.nearest->re, root.nearest->im});
    }
    for (const auto &value : nearest)
        EXPECT_EQ(nearest.count(value), nearest.count({value.first, -value.second}))
            << c.label << ": " << value.first << " " << value.second;
    std::multiset<std::pair<double, double>> expected;
    for (const auto &root : truth) {
        double re = 0.0, im = 0.0;
        if (!nearestDouble(acb_realref(root->ball), root->realExactlyZero, re)
            || !nearestDouble(acb_imagref(root->ball), root->imaginaryExactlyZero, im))
            continue; // too close to a midpoint to know at these bits: never here in practice
        expected.insert({re, im});
    }
    ASSERT_EQ(truth.size(), expected.size()) << c.label;
    EXPECT_TRUE(expected == nearest) << c.label;
}

INSTANTIATE_TEST_SUITE_P(ClosedForms, HighDegree, ::testing::Range<std::size_t>(0, cases().size()),
    [](const ::testing::TestParamInfo<std::size_t> &info) {
        std::string name = cases()[info.param].label;
        std::string clean;
        for (const char ch : name)
            clean += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return clean + "_" + std::to_string(info.param);
    });

// The Newton polygon's circles: as many points as each edge spans, on its radius.
TEST(HighDegreeStart, NewtonPolygonCircles)
{
    // x^6 − 8.125x^3 + 1 = (x^3 − 8)(x^3 − 1/8): the hull's two edges give three points each,
    // on the radii 8.125^(∓1/3).
    const std::vector<double> byPower {1.0, 0.0, 0.0, -8.125, 0.0, 0.0, 1.0};
    const std::vector<Complex> start = highdegree::startingValues(byPower);
    ASSERT_EQ(6u, start.size());
    int small = 0, large = 0;
    for (const Complex &z : start) {
        const double r = std::hypot(z.re, z.im);
        small += std::fabs(r - 1.0 / std::cbrt(8.125)) < 1e-12 ? 1 : 0;
        large += std::fabs(r - std::cbrt(8.125)) < 1e-12 ? 1 : 0;
        EXPECT_NE(0.0, z.im); // none on the real axis
    }
    EXPECT_EQ(3, small);
    EXPECT_EQ(3, large);
}

// One polynomial, the same report whatever the number of threads.
TEST(HighDegreeThreads, SameReportWithJobs)
{
    std::vector<double> c(1201, 0.0);
    for (std::size_t k = 0; k < c.size(); ++k)
        c[k] = static_cast<double>(static_cast<long>((k * 7919) % 201) - 100) + 0.5;
    const RootReport one = certifyHighDegree(1200, c.data(), 1);
    const RootReport four = certifyHighDegree(1200, c.data(), 4);
    ASSERT_EQ(one.roots.size(), four.roots.size());
    for (std::size_t i = 0; i < one.roots.size(); ++i) {
        EXPECT_EQ(one.roots[i].value.re, four.roots[i].value.re);
        EXPECT_EQ(one.roots[i].value.im, four.roots[i].value.im);
        EXPECT_EQ(one.roots[i].radius, four.roots[i].radius);
    }
    EXPECT_EQ(CompletionStatus::complete, one.status);
}

// x^n − 2(100x − 1)²: two real roots about 100^(−n/2)·0.01 apart on either side of 1/100, far
// below the doubles' resolution, so both round to the double nearest 0.01. They settle as one
// disc of multiplicity 2 inside that rounding cell, listed twice, with that nearest value.
TEST(HighDegreeClusters, MignottePairSettlesInOneCell)
{
    for (const int n : {40, 400}) {
        std::vector<double> c(static_cast<std::size_t>(n) + 1, 0.0);
        c[0] = 1.0;
        c[static_cast<std::size_t>(n - 2)] = -2e4;
        c[static_cast<std::size_t>(n - 1)] = 400.0;
        c[static_cast<std::size_t>(n)] = -2.0;
        const RootReport report = certifyHighDegree(n, c.data());
        EXPECT_EQ(CompletionStatus::complete, report.status) << n;
        ASSERT_EQ(static_cast<std::size_t>(n), report.roots.size());
        int pair = 0;
        for (const ListedRoot &root : report.roots) {
            EXPECT_TRUE(root.confirmed) << n;
            if (root.multiplicity != 2)
                continue;
            ++pair;
            ASSERT_TRUE(root.nearest.has_value()) << n;
            EXPECT_EQ(0.01, root.nearest->re) << n;
            EXPECT_EQ(0.0, root.nearest->im) << n;
            // The disc about the double 0.01 holds 1/100 itself, which lies between the two
            // roots: the double is 2.0816681711721685…·10⁻¹⁹ above it.
            EXPECT_EQ(0.01, root.value.re) << n;
            EXPECT_GE(root.radius, 2.0816681711721686e-19) << n;
        }
        EXPECT_EQ(2, pair) << n;
    }
}

// A coefficient that is not finite: nothing listed.
TEST(HighDegreeInput, NotFiniteIsInvalid)
{
    std::vector<double> c(40, 1.0);
    c[7] = std::nan("");
    EXPECT_EQ(CompletionStatus::invalidInput, certifyHighDegree(39, c.data()).status);
    EXPECT_TRUE(certifyHighDegree(39, c.data()).roots.empty());
}

} // namespace
} // namespace polyroots::testing
