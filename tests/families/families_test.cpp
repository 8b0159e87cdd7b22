// Certified reports on seeded hard families and on the reproducers of known faults, under every
// combination of the two options, held against the roots isolated from the exact coefficients.
#include "cli/record.h"
#include "engine/certifiedsolve.h"
#include "tests/support/exactroots.h"
#include "tests/support/polynomialfamilies.h"
#include "tests/support/random.h"
#include "tests/support/reportcheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace polyroots;
using namespace polyroots::testing;

namespace {

struct Totals
{
    int polynomials = 0;
    int falseCertificates = 0;
    int undecided = 0; // claims the truth could not decide, shown but not asserted
    int doubleCounts = 0;
    int roots = 0;
    int inConfirmed = 0; // roots matched to a confirmed entry, each entry to a distinct root
    int tight = 0; // of those entries
};

struct Case
{
    FamilyPolynomial polynomial;
    std::vector<double> solved; // as given, which is what is certified
    std::shared_ptr<ExactRoots> truth;
};

std::string describe(const FamilyPolynomial &p, const SolveOptions &options)
{
    std::ostringstream text;
    text.precision(17);
    text << p.family << (options.polish ? ", polish" : "") << (options.reverse ? ", reverse" : "")
         << ":";
    for (const double c : p.coefficients)
        text << ' ' << c;
    return text.str();
}

// Two of each family and every reproducer, their truth computed once.
const std::vector<Case> &cases()
{
    static const std::vector<Case> list = [] {
        std::vector<FamilyPolynomial> set = polynomialFamilies(testSeed(), 2);
        for (FamilyPolynomial &p : reproducers())
            set.push_back(std::move(p));
        std::vector<Case> made;
        for (FamilyPolynomial &p : set) {
            CertifiedSolve solved;
            solveCertified(int(p.coefficients.size()) - 1, p.coefficients.data(),
                {true, false, false}, solved);
            std::vector<double> given;
            for (const Complex &c : solved.coefficients)
                given.push_back(c.re);
            auto truth = std::make_shared<ExactRoots>(given);
            made.push_back({std::move(p), std::move(given), std::move(truth)});
        }
        return made;
    }();
    return list;
}

const SolveOptions optionCombinations[]
    = {{true, false, true}, {true, true, true}, {false, false, true}, {false, true, true}};

// Every case under every option combination, checked; totals per family.
std::map<std::string, Totals> checkAll(
    const std::function<void(const Case &, const SolveOptions &, const ReportCheck &)> &each)
{
    std::map<std::string, Totals> totals;
    CertifiedSolve solved;
    for (const Case &c : cases()) {
        EXPECT_TRUE(c.truth->isolated()) << describe(c.polynomial, {});
        if (!c.truth->isolated())
            continue;
        for (const SolveOptions &options : optionCombinations) {
            solveCertified(int(c.polynomial.coefficients.size()) - 1,
                c.polynomial.coefficients.data(), options, solved);
            const ReportCheck check = checkReport(solved.report, *c.truth);
            each(c, options, check);
            Totals &t = totals[c.polynomial.family];
            ++t.polynomials;
            t.falseCertificates += check.falseCertificates;
            t.undecided += check.undecided;
            t.doubleCounts += check.doubleCounts;
            t.roots += check.representableRoots;
            t.inConfirmed += check.rootsInConfirmedDiscs;
            t.tight += check.tightRadii;
        }
    }
    const auto share = [](int part, int whole) {
        char text[16] = "-";
        if (whole > 0)
            std::snprintf(text, sizeof text, "%.1f %%", 100.0 * part / whole);
        return std::string(text);
    };
    for (const auto &[family, t] : totals) {
        std::printf("%-46s %3d runs: roots confirmed %7s, tight %7s, %d double counts, %d "
                    "claims open\n",
            family.c_str(), t.polynomials, share(t.inConfirmed, t.roots).c_str(),
            share(t.tight, t.inConfirmed).c_str(), t.doubleCounts, t.undecided);
    }
    return totals;
}

bool beyondTheDoubles(const Case &c)
{
    for (int i = 0; i < c.truth->distinctCount(); ++i) {
        if (c.truth->beyondDoubles(i))
            return true;
    }
    return false;
}

} // namespace

struct CheckCase
{
    const char *label;
    std::vector<double> coefficients;
    std::vector<ListedRoot> roots;
    int falseCertificates, doubleCounts, inConfirmedDiscs, tight;
};

// The checker itself, on lists whose truth is known in closed form; every claim is decided.
TEST(ReportCheck, ClaimsMatchingAndTightness)
{
    const double tiny = std::ldexp(1.0, -40);
    const auto found = [](Complex value, double radius, int multiplicity, bool confirmed = true) {
        return ListedRoot {value, RootStage::search, confirmed, radius, multiplicity};
    };
    const CheckCase table[] = {
        {"(x-1)(x-2): both exact", {1, -3, 2}, {found({1, 0}, 0, 1), found({2, 0}, 0, 1)}, 0, 0, 2,
            2},
        {"(x-1)(x-2): a disc about 1.5 holding neither", {1, -3, 2},
            {found({1.5, 0}, 0.1, 1, false), found({2, 0}, 0, 1)}, 1, 0, 1, 1},
        {"(x-1)(x-2): a disc holding both claims one", {1, -3, 2},
            {found({1.5, 0}, 0.6, 1, false), found({2, 0}, 0, 1)}, 1, 0, 1, 1},
        {"(x-1)(x-2): 1 listed twice, each claim true", {1, -3, 2},
            {found({1 + tiny, 0}, 2 * tiny, 1), found({1 - tiny, 0}, 2 * tiny, 1)}, 0, 1, 1, 1},
        {"(x-1)^2: two entries of one exact double root", {1, -2, 1},
            {found({1, 0}, 0, 2), found({1, 0}, 0, 2)}, 0, 0, 2, 2},
        {"(x-1)^2: a third entry is a double count", {1, -2, 1},
            {found({1, 0}, 0, 2), found({1, 0}, 0, 2), found({1, 0}, 0, 2)}, 0, 1, 2, 2},
        {"(x-1)^2: a radius 0 with the wrong multiplicity", {1, -2, 1},
            {found({1, 0}, 0, 1), found({1, 0}, 0, 1)}, 2, 0, 2, 2},
        {"x^2+1: i exact, and -i in a loose disc", {1, 0, 1},
            {found({0, 1}, 0, 1), found({0, -1 + tiny}, 1e-3, 1)}, 0, 0, 2, 1},
        {"(x-1)(x-2): the exact root 1 in a subnormal radius", {1, -3, 2},
            {found({1, 0}, 1e-320, 1), found({2, 0}, 0, 1)}, 0, 0, 2, 2},
        {"x(x-1): the exact root 0", {1, -1, 0}, {found({0, 0}, 0, 1), found({1, 0}, 0, 1)}, 0, 0,
            2, 2},
        {"0.01x - 1e307: a claim at infinity is false", {0.01, -1e307},
            {found({std::numeric_limits<double>::infinity(), 0}, 0, 1)}, 1, 1, 0, 0},
    };
    for (const CheckCase &c : table) {
        const ExactRoots truth(c.coefficients);
        ASSERT_TRUE(truth.isolated()) << c.label;
        RootReport report;
        report.roots = c.roots;
        const ReportCheck check = checkReport(report, truth);
        EXPECT_EQ(check.falseCertificates, c.falseCertificates) << c.label;
        EXPECT_EQ(check.undecided, 0) << c.label;
        EXPECT_EQ(check.doubleCounts, c.doubleCounts) << c.label;
        EXPECT_EQ(check.rootsInConfirmedDiscs, c.inConfirmedDiscs) << c.label;
        EXPECT_EQ(check.tightRadii, c.tight) << c.label;
    }
}

// What holds today and must hold after every change: no claim of a disc is false. The root
// beyond the doubles is left to the stronger test below, since today's report claims it at
// infinity.
TEST(Families, NoCertificateIsFalse)
{
    checkAll([](const Case &c, const SolveOptions &options, const ReportCheck &check) {
        if (beyondTheDoubles(c))
            return;
        EXPECT_EQ(check.falseCertificates, 0)
            << describe(c.polynomial, options) << "\n  "
            << (check.falseClaims.empty() ? std::string() : check.falseClaims.front());
    });
}

// The certificates as printed with fewer digits: every disc about a printed value, with its
// printed radius and multiplicity, is true, and the confirmed ones count no root twice. How many
// stay confirmed is printed for each precision.
TEST(Families, PrintedCertificatesHoldAtEveryPrecision)
{
    CertifiedSolve solved;
    int confirmed[4] = {0, 0, 0, 0};
    const int precisions[4] = {3, 6, 12, 17};
    for (const Case &c : cases()) {
        if (!c.truth->isolated() || beyondTheDoubles(c))
            continue;
        solveCertified(int(c.polynomial.coefficients.size()) - 1, c.polynomial.coefficients.data(),
            {}, solved);
        cli::Record record;
        record.lineNumber = 1;
        record.coefficients = c.polynomial.coefficients;
        record.report = solved.report;
        for (int k = 0; k < 4; ++k) {
            std::string json;
            cli::appendJson(json, record, precisions[k]);
            RootReport printed;
            const nlohmann::json parsed = nlohmann::json::parse(json);
            for (const nlohmann::json &root : parsed["roots"]) {
                const bool disc = !root["radius"].is_null();
                printed.roots.push_back({{root["re"].get<double>(), root["im"].get<double>()},
                    root["stage"] == "search" ? RootStage::search : RootStage::completion,
                    root["confirmed"].get<bool>(),
                    disc ? root["radius"].get<double>() : std::numeric_limits<double>::infinity(),
                    root["multiplicity"].get<int>()});
                confirmed[k] += printed.roots.back().confirmed;
            }
            const ReportCheck check = checkReport(printed, *c.truth);
            EXPECT_EQ(check.falseCertificates, 0)
                << describe(c.polynomial, {}) << " at " << precisions[k] << " digits\n  "
                << (check.falseClaims.empty() ? std::string() : check.falseClaims.front());
            EXPECT_EQ(check.doubleCounts, 0)
                << describe(c.polynomial, {}) << " at " << precisions[k] << " digits";
        }
    }
    std::printf("confirmed as printed at 3, 6, 12 and 17 digits: %d, %d, %d, %d\n", confirmed[0],
        confirmed[1], confirmed[2], confirmed[3]);
}

// Every root that is a double in a confirmed disc, no root counted twice, no claim false (the
// root beyond the doubles included) under every option combination, and at least 99 % of the
// confirmed radii tight.
TEST(Families, EveryRootConfirmedOnceUnderEveryOption)
{
    const auto totals
        = checkAll([](const Case &c, const SolveOptions &options, const ReportCheck &check) {
              const std::string where = describe(c.polynomial, options);
              EXPECT_EQ(check.falseCertificates, 0) << where;
              EXPECT_EQ(check.doubleCounts, 0) << where;
              EXPECT_EQ(check.rootsInConfirmedDiscs, check.representableRoots) << where;
          });
    int confirmed = 0, tight = 0;
    for (const auto &[family, t] : totals) {
        confirmed += t.inConfirmed;
        tight += t.tight;
    }
    EXPECT_GE(tight, 0.99 * confirmed);
}
