// The root table's rows on reports of polynomials with known roots (every root once, with its
// multiplicity; false search values apart; merged rows holding their entries' roots), on reports
// made by hand for the merging rules, and the filters, the sort and the texts.
#include "roottable/roottablerows.h"

#include "engine/certifiedsolve.h"
#include "tests/support/expansion.h"
#include "tests/support/polynomialfamilies.h"
#include "tests/support/random.h"
#include "tests/support/testname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using polyroots::Complex;
using polyroots::ListedRoot;
using polyroots::RootReport;
using polyroots::RootStage;
using namespace polyroots::roottable;

namespace {

RootReport reportOf(
    const std::vector<double> &coefficients, bool polish = true, bool reverse = false)
{
    polyroots::CertifiedSolve solved;
    polyroots::solveCertified(static_cast<int>(coefficients.size()) - 1, coefficients.data(),
        {polish, reverse, true}, solved);
    return solved.report;
}

std::vector<double> realPolynomial(const std::vector<Complex> &c)
{
    std::vector<double> r;
    for (const Complex z : c)
        r.push_back(z.re);
    return r;
}

struct KnownRoots
{
    const char *label;
    std::vector<double> coefficients;
    // The distinct roots, each with its multiplicity.
    std::vector<std::pair<Complex, int>> roots;
};

std::vector<KnownRoots> knownRoots()
{
    std::vector<KnownRoots> cases;
    cases.push_back({"(x-1)(x+2)(x-3)", {1, -2, -5, 6}, {{{1, 0}, 1}, {{-2, 0}, 1}, {{3, 0}, 1}}});
    cases.push_back(
        {"(x-1)^3 (x+2)", realPolynomial(polyroots::testing::expandRealRoots({1, 1, 1, -2})),
            {{{1, 0}, 3}, {{-2, 0}, 1}}});
    std::vector<double> wide(23, 0.0);
    wide[0] = 0.01;
    wide[2] = -1e10;
    cases.push_back({"0.01x^22 - 1e10x^20", wide, {{{0, 0}, 20}, {{1e6, 0}, 1}, {{-1e6, 0}, 1}}});
    cases.push_back({"(x^2+1)^3 (x-2)^2",
        realPolynomial(polyroots::testing::expandRoots(
            {{0, 1}, {0, -1}, {0, 1}, {0, -1}, {0, 1}, {0, -1}, {2, 0}, {2, 0}})),
        {{{0, 1}, 3}, {{0, -1}, 3}, {{2, 0}, 2}}});
    std::vector<double> unity(22, 0.0);
    unity[0] = 1;
    unity[21] = -1;
    KnownRoots roots {"x^21 - 1", unity, {}};
    for (int k = 0; k < 21; ++k)
        roots.roots.push_back({{std::cos(2 * M_PI * k / 21), std::sin(2 * M_PI * k / 21)}, 1});
    cases.push_back(roots);
    return cases;
}

class KnownRootsTest : public ::testing::TestWithParam<KnownRoots>
{ };

// Under every option, each distinct root has exactly one row, whose proven disc holds it and
// whose multiplicity is the root's; the rows' entries are the report's, each in one row.
TEST_P(KnownRootsTest, OneRowPerDistinctRoot)
{
    const KnownRoots &c = GetParam();
    for (const bool polish : {true, false}) {
        for (const bool reverse : {false, true}) {
            SCOPED_TRACE(std::string("polish ") + (polish ? "on" : "off") + ", reverse "
                + (reverse ? "on" : "off"));
            const RootReport report = reportOf(c.coefficients, polish, reverse);
            const std::vector<TableRow> rows = tableRows(report);
            std::vector<int> seen;
            for (const TableRow &row : rows) {
                ASSERT_FALSE(row.entries.empty());
                seen.insert(seen.end(), row.entries.begin(), row.entries.end());
                EXPECT_LE(static_cast<int>(row.entries.size()), std::max(1, row.multiplicity));
            }
            std::sort(seen.begin(), seen.end());
            ASSERT_EQ(seen.size(), report.roots.size());
            for (std::size_t i = 0; i < seen.size(); ++i)
                EXPECT_EQ(seen[i], static_cast<int>(i));
            for (const auto &[root, multiplicity] : c.roots) {
                int holding = 0;
                for (const TableRow &row : rows) {
                    if (row.stage == RowStage::notARoot)
                        continue;
                    // The truth is rounded: a disc holds it within a few ulps.
                    const double slack = 1e-14 * std::max(1.0, polyroots::modulus(root));
                    if (polyroots::modulus(row.value - root) <= row.radius + slack) {
                        ++holding;
                        EXPECT_EQ(row.multiplicity, multiplicity);
                    }
                }
                EXPECT_EQ(holding, 1) << "root " << root.re << " " << root.im;
            }
            int total = 0;
            for (const TableRow &row : rows)
                total += row.stage == RowStage::notARoot ? 0 : row.multiplicity;
            EXPECT_EQ(total, static_cast<int>(c.coefficients.size()) - 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Polynomials, KnownRootsTest, ::testing::ValuesIn(knownRoots()),
    [](const auto &info) { return polyroots::testing::testName(info.param.label); });

// x¹² + 60000x¹⁰ − 10⁹: the search's false values stay rows of their own, "not a root", with no
// multiplicity; the true roots' rows count the degree.
TEST(TableRows, FalseSearchValuesAreRowsOfTheirOwn)
{
    std::vector<double> c(13, 0.0);
    c[0] = 1;
    c[2] = 60000;
    c[12] = -1e9;
    const RootReport report = reportOf(c);
    int falseValues = 0;
    for (const ListedRoot &root : report.roots)
        falseValues += root.stage == RootStage::search && !root.confirmed ? 1 : 0;
    ASSERT_GT(falseValues, 0);
    int notRoots = 0, total = 0;
    for (const TableRow &row : tableRows(report)) {
        if (row.stage == RowStage::notARoot) {
            ++notRoots;
            EXPECT_EQ(row.multiplicity, 0);
            EXPECT_FALSE(row.confirmed);
            EXPECT_EQ(row.entries.size(), 1u);
        } else {
            total += row.multiplicity;
        }
    }
    EXPECT_EQ(notRoots, falseValues);
    EXPECT_EQ(total, 12);
}

ListedRoot entry(Complex value, RootStage stage, bool confirmed, double radius, int multiplicity)
{
    return {value, stage, confirmed, radius, multiplicity};
}

// The merging rules on reports made by hand: confirmed discs of one multiplicity that meet are one
// root; discs apart, or of another multiplicity, are not; a cluster's identical entries merge
// confirmed or not; no row takes more entries than its multiplicity.
TEST(TableRows, MergingRules)
{
    struct Case
    {
        const char *label;
        std::vector<ListedRoot> entries;
        std::vector<std::vector<int>> rows; // the entries of each row
    };
    const auto s = RootStage::search;
    const auto a = RootStage::completion;
    const std::vector<Case> cases {
        {"meeting discs, different values",
            {entry({1, 1e-12}, s, true, 2e-12, 2), entry({1, -1e-12}, s, true, 2e-12, 2)},
            {{0, 1}}},
        {"discs apart", {entry({1, 0}, s, true, 1e-12, 2), entry({1 + 1e-9, 0}, s, true, 1e-12, 2)},
            {{0}, {1}}},
        {"other multiplicity", {entry({1, 0}, s, true, 0, 2), entry({1, 0}, s, true, 0, 3)},
            {{0}, {1}}},
        {"search then completion",
            {entry({-2, 0}, s, true, 0, 1), entry({1, 0}, s, true, 0, 2),
                entry({1, 0}, a, true, 0, 2)},
            {{0}, {1, 2}}},
        {"unconfirmed cluster, one disc",
            {entry({3, 0}, a, false, 0.5, 2), entry({3, 0}, a, false, 0.5, 2)}, {{0, 1}}},
        {"unconfirmed, different values",
            {entry({3, 0}, a, false, 0.5, 2), entry({3.1, 0}, a, false, 0.5, 2)}, {{0}, {1}}},
        {"at most the multiplicity",
            {entry({0, 0}, s, true, 0, 2), entry({0, 0}, s, true, 0, 2),
                entry({0, 0}, s, true, 0, 2)},
            {{0, 1}, {2}}},
        {"false value beside its root",
            {entry({5, 0}, s, true, 0, 2), entry({5, 0}, s, false, 0, 2),
                entry({5, 0}, a, true, 0, 2)},
            {{0, 2}, {1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        RootReport report;
        report.roots = c.entries;
        const std::vector<TableRow> rows = tableRows(report);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].entries, c.rows[i]);
    }
}

// A close pair that the search lists twice, one disc of multiplicity 2, its roots rounding apart
// (x⁸ − 1953.125(x − 0.032)²): one row, which gives both roots' nearest values; a double root's
// entries give their one value once.
TEST(TableRows, MergedEntriesGiveEveryNearestValue)
{
    const RootReport report = reportOf({1, 0, 0, 0, 0, 0, -1953.125, 125, -2});
    const std::vector<TableRow> rows = tableRows(report);
    ASSERT_EQ(rows.size(), 7U);
    const TableRow &pair = rows.front();
    ASSERT_EQ(pair.entries.size(), 2U);
    ASSERT_EQ(pair.nearestValues.size(), 2U);
    for (std::size_t k = 0; k < 2; ++k) {
        const ListedRoot &root = report.roots[static_cast<std::size_t>(pair.entries[k])];
        ASSERT_TRUE(root.nearest.has_value());
        EXPECT_EQ(pair.nearestValues[k].re, root.nearest->re);
    }
    EXPECT_NE(pair.nearestValues[0].re, pair.nearestValues[1].re);

    const std::vector<TableRow> doubleRoot = tableRows(reportOf({1, -2, 1}));
    ASSERT_EQ(doubleRoot.size(), 1U);
    ASSERT_EQ(doubleRoot.front().nearestValues.size(), 1U);
    EXPECT_EQ(doubleRoot.front().nearestValues.front().re, 1.0);
}

// x²¹ − 1: one real root, twenty non-real; a value beyond the doubles is neither.
TEST(TableRows, Filters)
{
    std::vector<double> unity(22, 0.0);
    unity[0] = 1;
    unity[21] = -1;
    RootReport report = reportOf(unity);
    report.roots.push_back(entry({HUGE_VAL, 0}, RootStage::completion, false, HUGE_VAL, 0));
    const std::vector<TableRow> rows = tableRows(report);
    EXPECT_EQ(sortedRows(rows, RootFilter::all, Column::count, true).size(), 22u);
    const std::vector<int> real = sortedRows(rows, RootFilter::realOnly, Column::count, true);
    ASSERT_EQ(real.size(), 1u);
    EXPECT_EQ(rows[static_cast<std::size_t>(real[0])].value.re, 1.0);
    EXPECT_EQ(sortedRows(rows, RootFilter::nonRealOnly, Column::count, true).size(), 20u);
}

// Each column sorts by its numbers both ways, ties and the list order kept, empty cells last.
TEST(TableRows, Sorting)
{
    RootReport report;
    const auto s = RootStage::search;
    report.roots = {entry({2, 0}, s, true, 1e-15, 1), entry({0, 0}, s, true, 0, 1),
        entry({-1, 1}, RootStage::completion, true, 1e-16, 1), entry({-1, -1}, s, false, 0.3, 1)};
    report.roots[2].nearest = Complex {-1, 1};
    const std::vector<TableRow> rows = tableRows(report);
    const auto order = [&](Column c, bool up) { return sortedRows(rows, RootFilter::all, c, up); };
    EXPECT_EQ(order(Column::count, true), (std::vector<int> {0, 1, 2, 3}));
    EXPECT_EQ(order(Column::value, true), (std::vector<int> {3, 2, 1, 0}));
    EXPECT_EQ(order(Column::value, false), (std::vector<int> {0, 1, 2, 3}));
    EXPECT_EQ(order(Column::modulus, true), (std::vector<int> {1, 2, 3, 0}));
    // The argument of 0 is empty: last either way.
    EXPECT_EQ(order(Column::argument, true), (std::vector<int> {3, 0, 2, 1}));
    EXPECT_EQ(order(Column::argument, false), (std::vector<int> {2, 0, 3, 1}));
    EXPECT_EQ(order(Column::nearest, true), (std::vector<int> {2, 0, 1, 3}));
    EXPECT_EQ(order(Column::nearest, false), (std::vector<int> {2, 0, 1, 3}));
    EXPECT_EQ(order(Column::radius, false), (std::vector<int> {3, 0, 2, 1}));
    EXPECT_EQ(order(Column::multiplicity, true), (std::vector<int> {3, 0, 1, 2}));
    EXPECT_EQ(order(Column::stage, true), (std::vector<int> {0, 1, 2, 3}));
    EXPECT_EQ(order(Column::confirmed, true), (std::vector<int> {3, 0, 1, 2}));
}

TEST(TableRows, ArgumentAndModulus)
{
    RootReport report;
    const auto s = RootStage::search;
    report.roots = {
        entry({-1, 0}, s, true, 0, 1), entry({0, -2}, s, true, 0, 1), entry({3, 4}, s, true, 0, 1)};
    const std::vector<TableRow> rows = tableRows(report);
    EXPECT_EQ(rows[0].argumentDegrees, 180.0);
    EXPECT_EQ(rows[1].argumentDegrees, -90.0);
    EXPECT_EQ(rows[2].modulus, 5.0);
    EXPECT_EQ(derivedText(rows[2].argumentDegrees), "53.130102354156");
    EXPECT_EQ(derivedText(std::nan("")), "");
}

// 17 digits read back to the same double; the complex form as Copy Roots writes it.
TEST(TableTexts, NumbersReadBack)
{
    for (const double v : {0.1, -2.0, 1.0 / 3, 1e-300, 5e-324, 1.7976931348623157e308, -0.0}) {
        const std::string text = exactText(v);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
    EXPECT_EQ(complexText({-2, 0}), "-2");
    EXPECT_EQ(complexText({-0.5, 0.8660254037844386}), "-0.5 +0.8660254037844386i");
    EXPECT_EQ(complexText({0.1, -1}), "0.10000000000000001 -1i");
}

TEST(TableTexts, TabSeparated)
{
    EXPECT_EQ(tabSeparated({"a", "b"}, {{"1", "2"}, {"x\ty", "z\nw"}}), "a\tb\n1\t2\nx y\tz w\n");
    EXPECT_EQ(tabSeparated({"a"}, {}), "a\n");
}

} // namespace

namespace {

// Over the hard families (clusters, multiple roots, wide moduli, extreme coefficients) and the
// reproducers: wherever the report settled every root, the rows' multiplicities add up to the
// degree, no row takes more entries than its multiplicity, and each entry is in one row.
TEST(TableRows, MultiplicitiesAddUpOverTheFamilies)
{
    std::vector<polyroots::testing::FamilyPolynomial> set
        = polyroots::testing::polynomialFamilies(polyroots::testing::testSeed(), 4);
    for (const auto &r : polyroots::testing::reproducers())
        set.push_back(r);
    int settled = 0;
    for (const auto &p : set) {
        SCOPED_TRACE(p.family);
        const RootReport report = reportOf(p.coefficients);
        const std::vector<TableRow> rows = tableRows(report);
        std::size_t entries = 0;
        int total = 0;
        for (const TableRow &row : rows) {
            entries += row.entries.size();
            EXPECT_LE(static_cast<int>(row.entries.size()), std::max(1, row.multiplicity));
            total += row.stage == RowStage::notARoot ? 0 : row.multiplicity;
        }
        EXPECT_EQ(entries, report.roots.size());
        if (report.status == polyroots::CompletionStatus::complete) {
            ++settled;
            EXPECT_EQ(total, static_cast<int>(p.coefficients.size()) - 1);
        }
    }
    EXPECT_GT(settled, static_cast<int>(set.size()) / 2);
    std::printf("%d of %zu reports settled\n", settled, set.size());
}

} // namespace
