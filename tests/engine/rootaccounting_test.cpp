// The certified list against the truth: every root listed as often as its multiplicity, each
// confirmed disc holding exactly the roots it claims, no two confirmed entries standing for one
// root, under every combination of the search's options.
#include "engine/certifiedsolve.h"

#include "enginetesting.h"
#include "tests/support/exactroots.h"
#include "tests/support/expansion.h"
#include "tests/support/random.h"
#include "tests/support/reportcheck.h"
#include "tests/support/testname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace polyroots::testing {
namespace {

CertifiedSolve solved(const std::vector<double> &coefficients, bool polish, bool reverse)
{
    CertifiedSolve result;
    solveCertified(static_cast<int>(coefficients.size()) - 1, coefficients.data(),
        SolveOptions {polish, reverse, true}, result);
    return result;
}

std::string options(bool polish, bool reverse)
{
    return std::string(polish ? "polish" : "no polish") + (reverse ? ", reverse" : "");
}

// What must hold of every list: each confirmed disc holds exactly as many roots as it claims,
// the confirmed entries stand for distinct roots, and every root that is a double lies in a
// confirmed disc. `beyond`: roots that no double stands for.
void expectTrue(const CertifiedSolve &result, int beyond, const std::string &context)
{
    const RootReport &report = result.report;
    std::vector<double> coefficients;
    for (const Complex &c : result.coefficients)
        coefficients.push_back(c.re);
    const ExactRoots truth(coefficients);
    ASSERT_TRUE(truth.isolated()) << context;
    const ReportCheck check = checkReport(report, truth);
    EXPECT_EQ(check.falseCertificates, 0)
        << context << ": " << (check.falseClaims.empty() ? "" : check.falseClaims.front());
    EXPECT_EQ(check.doubleCounts, 0) << context;
    EXPECT_EQ(check.rootsInConfirmedDiscs, check.representableRoots) << context;
    EXPECT_EQ(truth.degree() - check.representableRoots, beyond) << context;
    EXPECT_EQ(
        report.status, beyond > 0 ? CompletionStatus::beyondRange : CompletionStatus::complete)
        << context;
}

struct Case
{
    std::string label;
    std::vector<double> coefficients;
    int beyond; // roots beyond the doubles
    std::function<void(const RootReport &)> check; // what is known of this one in closed form
};

// A failing case names its polynomial, not its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.label;
}

class AccountingCase : public ::testing::TestWithParam<Case>
{ };

TEST_P(AccountingCase, EveryRootOnceUnderEveryOption)
{
    const Case &c = GetParam();
    for (const bool polish : {true, false})
        for (const bool reverse : {false, true}) {
            const CertifiedSolve result = solved(c.coefficients, polish, reverse);
            expectTrue(result, c.beyond, options(polish, reverse));
            if (c.check)
                c.check(result.report);
        }
}

int listedAs(const RootReport &report, Complex value)
{
    return static_cast<int>(std::count_if(report.roots.begin(), report.roots.end(),
        [&](const ListedRoot &r) { return r.value.re == value.re && r.value.im == value.im; }));
}

const ListedRoot *confirmedAt(const RootReport &report, Complex value)
{
    for (const ListedRoot &r : report.roots)
        if (r.confirmed && r.value.re == value.re && r.value.im == value.im)
            return &r;
    return nullptr;
}

std::vector<double> powerOfXSquaredMinusOne(int power)
{
    std::vector<double> c(2 * power + 1, 0.0);
    double binomial = 1.0;
    for (int k = 0; k <= power; ++k) {
        c[2 * k] = (k % 2 == 0 ? 1.0 : -1.0) * binomial;
        binomial = binomial * (power - k) / (k + 1);
    }
    return c;
}

INSTANTIATE_TEST_SUITE_P(Table, AccountingCase,
    ::testing::Values(
        // Near-conjugate search values that are not mirror images: each stands for its own root.
        Case {"near_conjugate_search_values",
            {-1.5676231640110774e+16, 5.241312166981902e+17, 1051028365967.0, 82.0, -3.0,
                1345531065.0, -11.0, 111.0, 103144752379327.0, -2066796.0, 18.0},
            0, nullptr},
        Case {"x2minus1_to_11", powerOfXSquaredMinusOne(11), 0,
            [](const RootReport &report) {
                for (const double r : {-1.0, 1.0}) {
                    const ListedRoot *root = confirmedAt(report, {r, 0.0});
                    ASSERT_NE(root, nullptr) << r;
                    EXPECT_EQ(root->radius, 0.0);
                    EXPECT_EQ(root->multiplicity, 11);
                    EXPECT_GE(listedAs(report, {r, 0.0}), 11);
                }
            }},
        // The root 1e309 is no double: never confirmed, listed as +infinity.
        Case {"root_beyond_the_doubles", {0.01, -1e307}, 1,
            [](const RootReport &report) {
                ASSERT_EQ(report.roots.size() - report.searchCount, 1u);
                const ListedRoot &root = report.roots.back();
                EXPECT_FALSE(root.confirmed);
                EXPECT_EQ(root.value.re, INFINITY);
            }},
        // Roots −1e308 and −1 (nearly), both doubles.
        Case {"near_overflow", {1.0, 1e308, 1e308}, 0,
            [](const RootReport &report) {
                for (const ListedRoot &root : report.roots)
                    EXPECT_TRUE(isFinite(root.value)) << root.value;
            }},
        Case {"subnormal_constant", {1.0, 0.0, -5e-320}, 0, nullptr},
        // Roots near 7e34, −3 and 1e-34.
        Case {"decades_apart", {1.0, -7e34, -2.1e35, 21.0}, 0,
            [](const RootReport &report) {
                EXPECT_TRUE(
                    std::any_of(report.roots.begin(), report.roots.end(), [](const ListedRoot &r) {
                        return r.confirmed && std::fabs(r.value.re + 3.0) < 1e-12;
                    }));
            }},
        // (x − 1)^k times random real roots, as its coefficients round.
        Case {"xminus1_k_times_random_roots",
            {1.0, -14.802072015916108, -260.05602733012034, 4354.187333372431, 26716.900924926256,
                -531769.428446876, -1349466.7011292204, 35088829.184071586, 31055145.057777256,
                -1362424791.4680994, 25962068.924530666, 31735941802.286133, -18670748317.846504,
                -432283229190.37665, 434456717811.9889, 3175906559497.8745, -4324549883662.84,
                -10378623432810.643, 18025736954703.945, 7994633936915.227, -23290345824300.1,
                6371888958551.774, 2411386218185.9106},
            0, nullptr}),
    labelName<Case>);

// Roots near 1e300 and the three cube roots of 1e-600: too far apart for the truth's own
// isolation to finish, so checked in closed form.
TEST(Accounting, RootsThreeHundredDecadesApartEachConfirmed)
{
    for (const bool polish : {true, false})
        for (const bool reverse : {false, true}) {
            const RootReport report
                = solved({1.0, -1e300, 0.0, 0.0, 1e-300}, polish, reverse).report;
            EXPECT_EQ(report.status, CompletionStatus::complete) << options(polish, reverse);
            int large = 0, small = 0;
            for (const ListedRoot &root : report.roots) {
                if (!root.confirmed)
                    continue;
                const double size = modulus(root.value);
                large += std::fabs(size / 1e300 - 1.0) < 1e-12 ? 1 : 0;
                small += std::fabs(size / 1e-200 - 1.0) < 1e-12 ? 1 : 0;
            }
            EXPECT_EQ(large, 1) << options(polish, reverse);
            EXPECT_EQ(small, 3) << options(polish, reverse);
        }
}

std::vector<double> realParts(const std::vector<Complex> &coefficients)
{
    std::vector<double> out;
    for (const Complex &c : coefficients)
        out.push_back(c.re);
    return out;
}

// Seeded families where the search alone falls short: clusters at 1, reversed products of real
// roots, and near-conjugate pairs.
TEST(AccountingProperties, FamiliesAgainstTheTruth)
{
    std::mt19937_64 random(testSeed());
    for (int trial = 0; trial < 6; ++trial) {
        std::vector<double> clustered(between(random, 2, 6), 1.0);
        while (clustered.size() < 22)
            clustered.push_back(uniform(random, -10.0, 10.0));
        std::vector<double> reversed;
        for (int k = 0; k < 16; ++k)
            reversed.push_back(std::round(uniform(random, 1.0, 10.0)) * (k % 2 ? 1.0 : -1.0));
        std::vector<double> reversedCoefficients = realParts(expandRealRoots(reversed));
        std::reverse(reversedCoefficients.begin(), reversedCoefficients.end());
        std::vector<Complex> pairs;
        for (int k = 0; k < 6; ++k) {
            const Complex z {uniform(random, -2.0, 2.0), uniform(random, 1e-9, 1e-3)};
            pairs.push_back(z);
            pairs.push_back(conjugate(z));
        }
        const std::vector<std::pair<std::string, std::vector<double>>> family {
            {"clustered", realParts(expandRealRoots(clustered))},
            {"reversed", reversedCoefficients}, {"near-conjugate", realParts(expandRoots(pairs))}};
        for (const auto &[name, coefficients] : family) {
            const bool reverse = trial % 2 == 1, polish = trial % 4 < 2;
            expectTrue(solved(coefficients, polish, reverse), 0,
                name + " trial " + std::to_string(trial) + ", " + options(polish, reverse));
        }
    }
}

} // namespace
} // namespace polyroots::testing
