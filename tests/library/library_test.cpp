// The library through its public header alone: the same report as polyroots-solve --json gives,
// proven discs about the known roots, its refusals, its reader, and calls from several threads.
#include "cli/processrun.h"

#include <polyroots/polyroots.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <complex>
#include <cstring>
#include <future>
#include <string>
#include <vector>

namespace {

using polyroots::testing::runSolver;

// The coefficients, highest power first, of the product of (x − r) over `roots`; exact for the
// small integers used here.
std::vector<double> fromRoots(const std::vector<double> &roots)
{
    // Starts from the constant 1 and multiplies in one factor per root. For {1, -2} the vector
    // goes {1}, {1, -1}, {1, 1, -2}, which is x² + x − 2. With no roots it stays {1}.
    std::vector<double> coefficients {1.0};
    for (const double root : roots) {
        // The new last place raises the degree by one. The loop then runs from the end down, so
        // coefficients[i - 1] still holds its value from before this factor.
        coefficients.push_back(0.0);
        for (std::size_t i = coefficients.size() - 1; i > 0; --i)
            coefficients[i] -= root * coefficients[i - 1];
    }
    return coefficients;
}

std::string lineOf(const std::vector<double> &coefficients)
{
    std::string line;
    for (const double c : coefficients) {
        // The shortest form of a double that reads back exactly takes at most 24 characters, so 32
        // hold any value. std::to_chars writes no terminator, hence the append up to its end
        // pointer.
        char buffer[32];
        line.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, c).ptr);
        line += ' ';
    }
    return line + '\n';
}

// Stricter than ==: 0.0 and -0.0 differ here, while a NaN matches a NaN of the same bits.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Case
{
    const char *name;
    std::vector<double> coefficients;
};

// A plain case, a multiple root, a pair of conjugates, the search missing ten roots, the search
// listing false roots, and a leading coefficient the search replaces by 1.
const std::vector<Case> cases {
    {"cubic", {1, -2, -5, 6}},
    {"triple", {1, -3, 3, -1}},
    {"conjugates", {1, 0, 1}},
    {"completion", fromRoots({0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
    {"false roots", {1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9}},
    {"small leading", {0.001, 1, -2}},
};

// One setting said twice, as console arguments and as library options. The two must agree, or the
// comparison pits different solves against each other.
struct Variant
{
    std::vector<std::string> arguments;
    polyroots::Options options;
};

// The options are filled by position: the first flag is off only beside --no-polish, the second on
// only beside --reverse, the third on only beside --search-only. The empty pair compares the
// defaults of both sides.
const std::vector<Variant> variants {
    {{}, {}},
    {{"--no-polish"}, {false, false, false}},
    {{"--reverse"}, {true, true, false}},
    {{"--search-only"}, {true, false, true}},
};

// Every field of the console's record, from the library's result.
TEST(Library, GivesWhatTheConsoleSolverWrites)
{
    for (const Variant &variant : variants) {
        std::vector<std::string> arguments {"--json"};
        arguments.insert(arguments.end(), variant.arguments.begin(), variant.arguments.end());
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (variant.arguments.empty() ? "" : " ")
                + (variant.arguments.empty() ? "" : variant.arguments[0]));
            const polyroots::testing::ProcessResult run
                = runSolver(arguments, lineOf(c.coefficients));
            // Stops the test here, because the output of a failed run need not be JSON that can be
            // parsed.
            ASSERT_EQ(run.status, 0) << run.err;
            const nlohmann::json record = nlohmann::json::parse(run.out);
            const polyroots::Result result = polyroots::solve(c.coefficients, variant.options);
            const bool certified = !variant.options.searchOnly;

            EXPECT_EQ(polyroots::statusName(result.status), record["status"].get<std::string>());
            EXPECT_EQ(result.searchCount, record["found"]["search"].get<int>());
            EXPECT_EQ(result.leadingReplaced, record["leadingReplaced"].get<bool>());
            // A search-only run proves nothing, so the counts that come from the proof are
            // compared only for the other variants.
            if (certified) {
                EXPECT_EQ(result.completionCount, record["found"]["completion"].get<int>());
                EXPECT_EQ(result.unconfirmedCount, record["unconfirmed"].get<int>());
            }
            const nlohmann::json &roots = record["roots"];
            // Must stop on a mismatch: the loop below indexes both lists by the same i.
            ASSERT_EQ(result.roots.size(), roots.size());
            for (std::size_t i = 0; i < roots.size(); ++i) {
                const polyroots::Root &root = result.roots[i];
                const nlohmann::json &listed = roots[i];
                // The value has passed through decimal text in the record, so equal bits also show
                // that the text carried enough digits to restore the double.
                EXPECT_TRUE(sameBits(root.value.real(), listed["re"].get<double>()));
                EXPECT_TRUE(sameBits(root.value.imag(), listed["im"].get<double>()));
                EXPECT_EQ(root.stage == polyroots::Stage::search ? "search" : "completion",
                    listed["stage"].get<std::string>());
                // Without a proof, a root must carry the neutral values: unconfirmed, multiplicity
                // 0 and an infinite radius.
                if (!certified) {
                    EXPECT_FALSE(root.confirmed);
                    EXPECT_EQ(root.multiplicity, 0);
                    EXPECT_EQ(root.radius, INFINITY);
                    continue;
                }
                EXPECT_EQ(root.confirmed, listed["confirmed"].get<bool>());
                EXPECT_EQ(root.multiplicity, listed["multiplicity"].get<int>());
                // JSON has no number for infinity, so null in the record stands for an unbounded
                // radius.
                if (listed["radius"].is_null()) {
                    EXPECT_EQ(root.radius, INFINITY);
                } else {
                    EXPECT_TRUE(sameBits(root.radius, listed["radius"].get<double>()));
                }
            }
        }
    }
}

// Every known root in a confirmed disc, the confirmed search roots and the completion's adding up
// to the degree, and the completion's roots after the search's.
TEST(Library, ProvesDiscsAboutTheKnownRoots)
{
    // Simple and repeated roots, with 0 among them. The fractions 0.5 and -0.25 are exact in
    // binary, so fromRoots still gives exact coefficients.
    const std::vector<std::vector<double>> rootSets {
        {1, -2, 3}, {1, 1, 1}, {0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.5, -0.25, 4, 4}};
    for (const std::vector<double> &exact : rootSets) {
        const polyroots::Result result = polyroots::solve(fromRoots(exact));
        EXPECT_EQ(result.status, polyroots::Status::complete);
        int confirmed = 0;
        bool completionSeen = false;
        for (const polyroots::Root &root : result.roots) {
            confirmed += root.confirmed && root.stage == polyroots::Stage::search ? 1 : 0;
            if (root.stage == polyroots::Stage::search) {
                EXPECT_FALSE(completionSeen) << "a search root after the completion's";
            }
            completionSeen = completionSeen || root.stage == polyroots::Stage::completion;
            // A NaN here means there is no nearest value to check. Any comparison with NaN is
            // false, so EXPECT_LE would fail on it.
            if (!std::isnan(root.nearest.real())) {
                EXPECT_LE(std::abs(root.nearest - root.value), root.radius);
            }
        }
        // Unconfirmed search roots are left out of this sum but count in the next one, which
        // covers the whole list. If the search confirms one root of the eleven, completion must
        // supply ten.
        EXPECT_EQ(confirmed + result.completionCount, static_cast<int>(exact.size()));
        EXPECT_EQ(
            result.searchCount + result.completionCount, static_cast<int>(result.roots.size()));
        // A repeated root asks the same question again, so this loop does not check multiplicity.
        // The bound is inclusive, so a disc of radius 0 still holds its own centre.
        for (const double r : exact) {
            bool held = false;
            for (const polyroots::Root &root : result.roots)
                held = held || (root.confirmed && std::abs(root.value - r) <= root.radius);
            EXPECT_TRUE(held) << "no confirmed disc holds " << r;
        }
    }
}

TEST(Library, RefusesWhatItCannotSolve)
{
    // {0, 1} is only the constant 1 once its leading zero is dropped, and 10002 coefficients make
    // degree 10001.
    const std::vector<std::vector<double>> refused {
        {}, {5}, {0, 0}, {0, 1}, std::vector<double>(10002, 1.0), {1, NAN, 1}, {1, 2, INFINITY}};
    for (const std::vector<double> &coefficients : refused)
        EXPECT_THROW(polyroots::solve(coefficients), std::invalid_argument)
            << coefficients.size() << " coefficients";
    EXPECT_NO_THROW(polyroots::solve(std::vector<double>(23, 1.0)));
    // Above the search's degrees there is nothing for a search-only solve to give.
    std::vector<double> beyondSearch(31, 0.0);
    // x³⁰ − 1, with 30 distinct roots on the unit circle. A search-only solve must throw, while
    // the default one leaves all 30 to completion.
    beyondSearch.front() = 1;
    beyondSearch.back() = -1;
    polyroots::Options searchOnly;
    searchOnly.searchOnly = true;
    EXPECT_THROW(polyroots::solve(beyondSearch, searchOnly), std::invalid_argument);
    const polyroots::Result certified = polyroots::solve(beyondSearch);
    EXPECT_EQ(certified.status, polyroots::Status::complete);
    EXPECT_EQ(certified.searchCount, 0);
    EXPECT_EQ(certified.completionCount, 30);
    // Leading zeros are no coefficients: 0x² + x − 1 is x − 1.
    const polyroots::Result dropped = polyroots::solve({0, 1, -1});
    EXPECT_EQ(dropped.droppedLeadingZeros, 1);
    ASSERT_EQ(dropped.roots.size(), 1U);
    EXPECT_EQ(dropped.roots[0].value, std::complex<double>(1.0, 0.0));
}

TEST(Library, ReadsWhatTheConsoleSolverReads)
{
    struct Read
    {
        const char *text;
        std::vector<double> coefficients;
    };
    // The same kind of polynomial as a sum of terms, a bare list and a power of a factor, which
    // must be expanded: (x-1)^2 gives 1, -2, 1.
    for (const Read &r : std::vector<Read> {{"x^3 - 2x^2 - 5x + 6", {1, -2, -5, 6}},
             {"1, -2, -5, 6", {1, -2, -5, 6}}, {"(x-1)^2", {1, -2, 1}}}) {
        const polyroots::Reading reading = polyroots::read(r.text);
        EXPECT_TRUE(reading.ok()) << r.text << ": " << reading.message;
        EXPECT_EQ(reading.coefficients, r.coefficients) << r.text;
    }
    const polyroots::Reading bad = polyroots::read("x^2 + )");
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.coefficients.empty());
    // Positions count from 1: the stray parenthesis is the seventh character, spaces included.
    EXPECT_EQ(bad.position, 7);
    const polyroots::testing::ProcessResult run = runSolver({}, "x^2 + )\n");
    // The console may put words of its own around the message, so it is looked for within the
    // error output.
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err << " / " << bad.message;
    EXPECT_TRUE(polyroots::read("x^23").ok());
    EXPECT_FALSE(polyroots::read("x^10001").ok());
}

// Each thread solves into storage of its own: the same results as one after another.
TEST(Library, SolvesOnSeveralThreadsAtOnce)
{
    // The tasks below hold references to these elements, so the vector must not grow or go away
    // while they run. It is declared before the futures and so outlives them, even when an
    // assertion returns early.
    std::vector<std::vector<double>> polynomials;
    for (int k = 1; k <= 8; ++k)
        polynomials.push_back(fromRoots({1.0 * k, -2.0, 0.5 * k, 3.0, -1.0 * k}));
    std::vector<polyroots::Result> alone;
    for (const std::vector<double> &p : polynomials)
        alone.push_back(polyroots::solve(p));
    std::vector<std::future<polyroots::Result>> together;
    // The explicit async policy matters: under the default one a task may be deferred until get(),
    // and the solves could then run one after another.
    for (const std::vector<double> &p : polynomials)
        together.push_back(std::async(std::launch::async, [&p] { return polyroots::solve(p); }));
    for (std::size_t i = 0; i < polynomials.size(); ++i) {
        // get() waits for the task and rethrows what solve threw, so a failure on a thread reaches
        // the test.
        const polyroots::Result result = together[i].get();
        ASSERT_EQ(result.roots.size(), alone[i].roots.size());
        for (std::size_t j = 0; j < result.roots.size(); ++j) {
            EXPECT_TRUE(sameBits(result.roots[j].value.real(), alone[i].roots[j].value.real()));
            EXPECT_TRUE(sameBits(result.roots[j].value.imag(), alone[i].roots[j].value.imag()));
            EXPECT_TRUE(sameBits(result.roots[j].radius, alone[i].roots[j].radius));
        }
    }
}

TEST(Library, VersionIsTheHeaders)
{
    // Compares the text, not the pointers: the macro comes from the header this test includes, the
    // function's answer from the library it is linked with.
    EXPECT_STREQ(polyroots::version(), POLYROOTS_VERSION);
}

} // namespace
