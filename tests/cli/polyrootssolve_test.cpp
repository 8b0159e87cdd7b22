// The console solver as a user runs it: the real program on small inputs, its text and JSON, its
// options, bad input, parallel runs and streaming.
#include "processrun.h"

#include "engine/polynomialsolver.h"
#include "tests/support/random.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

namespace polyroots::testing {
namespace {

struct RunCase
{
    const char *label;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

void expectRuns(const RunCase &c)
{
    const ProcessResult result = runSolver(c.arguments, c.input);
    EXPECT_EQ(c.out, result.out) << c.label;
    EXPECT_EQ(c.err, result.err) << c.label;
    EXPECT_EQ(c.status, result.status) << c.label;
}

const std::string searchOnly = "--search-only";

// The search's roots, printed in full: the values here are exact in double, so the text is known.
TEST(PolyrootsSolve, SearchOnlyText)
{
    const RunCase cases[] = {
        {"x²−1 as arguments", {searchOnly, "1", "0", "-1"}, "",
            "# line 1, degree 2: search 2 (search only: not certified)\n-1 0 search\n1 0 "
            "search\n\n",
            "", 0},
        {"(x−1)(x+2)(x−3), commas inside the arguments", {searchOnly, "1,", "-2,", "-5,", "6"}, "",
            "# line 1, degree 3: search 3 (search only: not certified)\n"
            "1 0 search\n-2 0 search\n3 0 search\n\n",
            "", 0},
        {"comments and blank lines are skipped but counted; commas and tabs separate", {searchOnly},
            "# roots 1 and 2\n\n1,\t-3 ,2\n   # indented\n\n1 0 -1\n",
            "# line 3, degree 2: search 2 (search only: not certified)\n1 0 search\n2 0 search\n\n"
            "# line 6, degree 2: search 2 (search only: not certified)\n-1 0 search\n1 0 "
            "search\n\n",
            "", 0},
        {"a byte-order mark, a comment after the numbers, a line marked not confirmed",
            {searchOnly}, "\xef\xbb\xbf# saved\n1 0 -1  # x^2 - 1\n1 -5  # not confirmed\n",
            "# line 2, degree 2: search 2 (search only: not certified)\n-1 0 search\n1 0 "
            "search\n\n",
            "", 0},
        {"exponent and hexadecimal forms, CRLF line ends", {searchOnly},
            "1e0 -0x1p-3\r\n4E0,-2.5E0\r\n",
            "# line 1, degree 1: search 1 (search only: not certified)\n0.125 0 search\n\n"
            "# line 2, degree 1: search 1 (search only: not certified)\n0.625 0 search\n\n",
            "", 0},
        {"x⁴+1 at 3 digits: conjugates follow their roots", {searchOnly, "--precision", "3"},
            "1 0 0 0 1\n",
            "# line 1, degree 4: search 4 (search only: not certified)\n"
            "0.707 0.707 search\n0.707 -0.707 search\n-0.707 0.707 search\n-0.707 -0.707 "
            "search\n\n",
            "", 0},
        // The double root comes down from the derivative first; reverse deflation orders by
        // modulus, largest first.
        {"(x−1)²(x+2)", {searchOnly}, "1 0 -3 2\n",
            "# line 1, degree 3: search 3 (search only: not certified)\n"
            "1 0 search\n1 0 search\n-2 0 search\n\n",
            "", 0},
        {"(x−1)²(x+2) with --reverse", {searchOnly, "--reverse"}, "1 0 -3 2\n",
            "# line 1, degree 3: search 3 (search only: not certified)\n"
            "-2 0 search\n1 0 search\n1 0 search\n\n",
            "", 0},
        {"a leading coefficient below 0.01 is replaced by 1 for the search; leading zeros "
         "(also -0) are dropped",
            {searchOnly, "--jobs", "2"}, "0.001 0 -1\n-0 0 1 -4\n0 0 5\n",
            "# line 1, degree 2: search 2 (search only: not certified)\n-1 0 search\n1 0 search\n\n"
            "# line 2, degree 1 (2 leading zero coefficients dropped): search 1 (search only: not "
            "certified)\n4 0 search\n\n",
            "polyroots-solve: line 1: warning: the leading coefficient, 0.001, has modulus below "
            "0.01: the search ran with 1 in its place, and its values belong to that polynomial; "
            "the roots certified and added are those of the polynomial as given\n"
            "polyroots-solve: line 2: warning: 2 leading zero coefficients were dropped: the "
            "polynomial has degree 1\n"
            "polyroots-solve: line 3: without its leading zero coefficients this is a constant, of "
            "degree 0: the degree must be 1 or more\n",
            1},
    };
    for (const RunCase &c : cases)
        expectRuns(c);
}

// The radius column of text output replaced by "R" where it holds a finite, non-negative
// number: how tight a proven bound comes out is the engine's to choose, not this program's.
std::string maskRadii(const std::string &text)
{
    std::istringstream lines(text);
    std::string masked;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string re, im, stage, confirmed, radius, multiplicity;
        fields >> re >> im >> stage >> confirmed >> radius >> multiplicity;
        char *end = nullptr;
        const double value = std::strtod(radius.c_str(), &end);
        if (line[0] != '#' && !multiplicity.empty() && *end == '\0' && std::isfinite(value)
            && value >= 0)
            line = re + ' ' + im + ' ' + stage + ' ' + confirmed + " R " + multiplicity;
        masked += line + '\n';
    }
    return masked;
}

// Certified output where every root is exact in double, so that its text is known but for the
// radii.
TEST(PolyrootsSolve, CertifiedText)
{
    const std::string added = " 0 completion confirmed R 1\n";
    const RunCase cases[] = {
        {"x²−1 as arguments", {"1", "0", "-1"}, "",
            "# line 1, degree 2: search 2, completion 0, unconfirmed 0\n"
            "-1 0 search confirmed R 1\n1 0 search confirmed R 1\n\n",
            "", 0},
        {"(x−1)(x+2)(x−3) on standard input, with commas", {}, "1, -2, -5, 6\n",
            "# line 1, degree 3: search 3, completion 0, unconfirmed 0\n"
            "1 0 search confirmed R 1\n-2 0 search confirmed R 1\n3 0 search confirmed R 1\n\n",
            "", 0},
        {"(x−1)⁵: each listed root is one of five within its radius", {}, "1 -5 10 -10 5 -1\n",
            "# line 1, degree 5: search 5, completion 0, unconfirmed 0\n"
            "1 0 search confirmed R 5\n1 0 search confirmed R 5\n1 0 search confirmed R 5\n"
            "1 0 search confirmed R 5\n1 0 search confirmed R 5\n\n",
            "", 0},
        // The search finds -1 alone.
        {"x(x+1)(x−1)(x−2)…(x−9): completion finds the ten the search misses", {},
            "1 -44 825 -8580 53823 -206052 454355 -449020 -146124 663696 -362880 0\n",
            "# line 1, degree 11: search 1, completion 10, unconfirmed 0\n"
            "-1 0 search confirmed R 1\n0"
                + added + "1" + added + "2" + added + "3" + added + "4" + added + "5" + added + "6"
                + added + "7" + added + "8" + added + "9" + added + "\n",
            "", 0},
    };
    for (const RunCase &c : cases) {
        const ProcessResult result = runSolver(c.arguments, c.input);
        EXPECT_EQ(c.out, maskRadii(result.out)) << c.label;
        EXPECT_EQ(c.err, result.err) << c.label;
        EXPECT_EQ(c.status, result.status) << c.label;
    }
}

// Above degree 22 the search does not run, in every form: the record says so, and every root is
// completion's, confirmed, as often as the degree says.
TEST(PolyrootsSolve, HighDegreesFromTheCertifiedStagesAlone)
{
    const ProcessResult json = runSolver({"--json", "x^300 - 1"}, "");
    ASSERT_EQ(0, json.status) << json.err;
    const nlohmann::json record = nlohmann::json::parse(json.out);
    EXPECT_EQ(300, record["degree"]);
    EXPECT_EQ(false, record["searchRun"]);
    EXPECT_EQ(0, record["found"]["search"]);
    EXPECT_EQ(300, record["found"]["completion"]);
    EXPECT_EQ(0, record["unconfirmed"]);
    EXPECT_EQ("complete", record["status"]);
    ASSERT_EQ(300u, record["roots"].size());
    for (const nlohmann::json &root : record["roots"]) {
        EXPECT_EQ("completion", root["stage"]);
        EXPECT_EQ(true, root["confirmed"]);
        const double re = root["re"], im = root["im"];
        EXPECT_NEAR(1.0, std::hypot(re, im), 1e-15);
    }
    EXPECT_EQ(true, nlohmann::json::parse(runSolver({"--json", "x^2 - 1"}, "").out)["searchRun"]);

    const ProcessResult text = runSolver({"x^23 + 1"}, "");
    EXPECT_EQ(0, text.status);
    EXPECT_EQ(0u,
        text.out.find("# line 1, degree 23: search 0, completion 23, unconfirmed 0\n"
                      "# the search did not run (it runs up to degree 22): every root is from the "
                      "certified stages\n"))
        << text.out;

    // A line of 10,000 coefficients of 17 digits fits the line limit.
    std::string line = "1";
    for (int k = 1; k < 10000; ++k)
        line += " 0.0000000000000000";
    line += " -1.0000000000000000\n";
    const ProcessResult csv = runSolver({"--format", "csv"}, line);
    ASSERT_EQ(0, csv.status) << csv.err;
    EXPECT_EQ(10001, std::count(csv.out.begin(), csv.out.end(), '\n'));
    EXPECT_EQ(std::string::npos, csv.out.find(",false,"));
}

// x² − 10⁻⁸x, read back through the JSON library: the search lists 5·10⁻⁹ twice, a root of the
// derivative and not of the polynomial. Both are marked, each with a disc that holds the two true
// roots, and completion adds those, 0 and 10⁻⁸.
TEST(PolyrootsSolve, JsonRecordReadsBack)
{
    const ProcessResult result = runSolver({"--json"}, "\n1 -1e-8 0\n");
    ASSERT_EQ(0, result.status) << result.err;
    ASSERT_EQ(result.out.size() - 1, result.out.find('\n')) << "one record on one line";
    const nlohmann::json record = nlohmann::json::parse(result.out);
    EXPECT_EQ(2, record["line"]);
    EXPECT_EQ(2, record["degree"]);
    EXPECT_EQ(nlohmann::json::parse("[1, -1e-8, 0]"), record["coefficients"]);
    EXPECT_EQ(false, record["leadingReplaced"]);
    EXPECT_EQ("complete", record["status"]);
    EXPECT_EQ(2, record["found"]["search"]);
    EXPECT_EQ(2, record["found"]["completion"]);
    EXPECT_EQ(2, record["unconfirmed"]);

    const double trueRoots[] = {0.0, 1e-8};
    const nlohmann::json &roots = record["roots"];
    ASSERT_EQ(4u, roots.size());
    bool added[2] = {false, false};
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const nlohmann::json &root = roots[i];
        const double re = root["re"], im = root["im"], radius = root["radius"];
        EXPECT_EQ(0.0, im);
        if (i < 2) {
            EXPECT_EQ("search", root["stage"]);
            EXPECT_EQ(false, root["confirmed"]);
            EXPECT_EQ(2, root["multiplicity"]);
            for (double r : trueRoots)
                EXPECT_LE(std::fabs(re - r), radius) << root;
            continue;
        }
        EXPECT_EQ("completion", root["stage"]);
        EXPECT_EQ(true, root["confirmed"]);
        EXPECT_EQ(1, root["multiplicity"]);
        for (int k = 0; k < 2; ++k)
            if (std::fabs(re - trueRoots[k]) <= radius && !added[k]) {
                added[k] = true;
                break;
            }
    }
    EXPECT_TRUE(added[0] && added[1]) << result.out;
}

// The polynomial as typed is the one certified: a small leading coefficient is the search's to
// replace, never the certificate's, and leading zeros lower the degree. Every root, in closed form
// from the coefficients' doubles, lies in a confirmed disc, and the confirmed ones make the degree.
TEST(PolyrootsSolve, CertifiesThePolynomialAsGiven)
{
    using Root = std::complex<long double>;
    struct Case
    {
        std::vector<std::string> arguments;
        int degree;
        int dropped;
        bool replaced;
        std::vector<Root> roots;
    };
    const long double a = 0.001, b = 0.005, c = -0.002;
    const long double r1 = -4.0L / (1.0L + std::sqrt(1.0L - 8.0L * a)); // 0.001x² + x + 2
    const long double cube = std::cbrt(-1.0L / c); // −0.002x³ + 1
    const long double pi = std::acos(-1.0L);
    const Case cases[] = {
        {{"0.001", "1", "2"}, 2, 0, true, {r1, 2.0L / (a * r1)}},
        {{"0", "0", "1", "-1"}, 1, 2, false, {1.0L}},
        {{"0.005", "0", "-2"}, 2, 0, true, {std::sqrt(2.0L / b), -std::sqrt(2.0L / b)}},
        {{"0", "-0.002", "0", "0", "1"}, 3, 1, true,
            {cube, std::polar(cube, 2 * pi / 3), std::polar(cube, -2 * pi / 3)}},
    };
    for (const Case &t : cases) {
        std::vector<std::string> arguments {"--json"};
        arguments.insert(arguments.end(), t.arguments.begin(), t.arguments.end());
        const ProcessResult result = runSolver(arguments, "");
        ASSERT_EQ(0, result.status) << result.err;
        const nlohmann::json record = nlohmann::json::parse(result.out);
        EXPECT_EQ(t.degree, record["degree"]) << result.out;
        EXPECT_EQ(t.dropped, record["droppedLeadingZeros"]) << result.out;
        EXPECT_EQ(t.replaced, record["leadingReplaced"]) << result.out;
        EXPECT_EQ("complete", record["status"]) << result.out;
        int confirmed = 0;
        for (const nlohmann::json &root : record["roots"])
            confirmed += root["confirmed"] == true ? int(root["multiplicity"]) : 0;
        EXPECT_EQ(t.degree, confirmed) << result.out;
        for (const Root &truth : t.roots) {
            bool held = false;
            for (const nlohmann::json &root : record["roots"]) {
                if (root["confirmed"] != true)
                    continue;
                const Root value {root["re"].get<double>(), root["im"].get<double>()};
                const long double slack
                    = 64 * std::numeric_limits<long double>::epsilon() * std::abs(truth);
                held = held || std::abs(value - truth) <= root["radius"].get<double>() + slack;
            }
            EXPECT_TRUE(held) << truth << " in " << result.out;
        }
    }
}

// (x² − 1)¹¹ + 10⁻³⁰⁰x²¹: two clusters of eleven simple roots within about 10⁻²⁷ of −1 and 1.
// Their imaginary parts round to different doubles, so they are parted after an exact shift to
// the cluster's centre, and the report is complete. Listed about doubles, whose real parts are
// all ±1, their discs still meet: each certificate holds the cluster's eleven.
TEST(PolyrootsSolve, ClustersBelowTheDoublesArePartedAfterAShift)
{
    std::vector<std::string> arguments {"--"};
    const double coefficients[] = {1, 1e-300, -11, 0, 55, 0, -165, 0, 330, 0, -462, 0, 462, 0, -330,
        0, 165, 0, -55, 0, 11, 0, -1};
    for (const double c : coefficients) {
        std::ostringstream text;
        text.precision(17);
        text << c;
        arguments.push_back(text.str());
    }
    const ProcessResult result = runSolver(arguments, "");
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", result.err);
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ("# line 1, degree 22: search 0, completion 22, unconfirmed 0", line);
    int nearMinusOne = 0, nearOne = 0;
    while (std::getline(lines, line) && !line.empty()) {
        std::istringstream fields(line);
        double re = 0, im = 0, radius = 0;
        std::string stage, confirmed;
        int multiplicity = 0;
        std::string nearest;
        fields >> re >> im >> stage >> confirmed >> radius >> multiplicity >> nearest;
        EXPECT_EQ("confirmed", confirmed) << line;
        EXPECT_EQ(11, multiplicity) << line;
        // Its own nearest value: the real part ±1, the imaginary part the value's own.
        EXPECT_EQ(0u, nearest.rfind(re < 0 ? "-1.0," : "1.0,", 0)) << line;
        // The cluster's roots lie within 1e-26 of its centre.
        const double centre = re < 0 ? -1.0 : 1.0;
        EXPECT_LE(std::hypot(re - centre, im), radius + 1e-26) << line;
        EXPECT_LE(radius, 1e-15) << line;
        (re < 0 ? nearMinusOne : nearOne) += 1;
    }
    EXPECT_EQ(11, nearMinusOne);
    EXPECT_EQ(11, nearOne);
}

std::string message(int line, const std::string &text)
{
    return "polyroots-solve: line " + std::to_string(line) + ": " + text + "\n";
}

// Every kind of bad line gets its message and the run goes on; any bad line makes the status 1.
TEST(PolyrootsSolve, BadLines)
{
    const std::string x2minus1
        = "# line 2, degree 2: search 2 (search only: not certified)\n-1 0 search\n1 0 search\n\n";
    struct BadLine
    {
        const char *label;
        std::string line;
        std::string problem;
    };
    std::string degree10001 = "1";
    for (int k = 0; k < 10001; ++k)
        degree10001 += " 1";
    const BadLine lines[] = {
        {"a word", "1 abc", "coefficient 2, \"abc\", is not a number"},
        {"a number with letters after it", "1 2y", "coefficient 2, \"2y\", is not a number"},
        {"a text form that does not read", "1 2x", "unexpected '2' at 3"},
        {"NaN", "nan 1", "coefficient 1, \"nan\", is not finite"},
        {"infinity", "1 -inf", "coefficient 2, \"-inf\", is not finite"},
        {"overflow", "1e999 1",
            "coefficient 1, \"1e999\", is out of range for a double (overflow)"},
        {"underflow to 0", "1 1e-999",
            "coefficient 2, \"1e-999\", is out of range for a double (underflow: it would read as "
            "0)"},
        {"a control character, shown escaped", std::string("1 \x01"),
            "coefficient 2, \"\\x01\", is not a number"},
        {"commas alone", " , ,", "no coefficients"},
        {"a constant", "7",
            "a single coefficient is a constant, of degree 0: the degree must be 1 to 10000"},
        {"degree 10001", degree10001,
            "more than 10001 coefficients: the degree is above the largest allowed, 10000"},
        {"degree 10001 as text", "x^10001 + 1", "degree 10001 is above the maximum of 10000"},
        {"degree 23 with the search alone", "x^23 + 1",
            "--search-only: the search runs up to degree 22, and this polynomial has degree 23"},
        {"two commas", "1,,2", "two commas with no number between them, after coefficient 1"},
        {"a comma first", ",1 2", "a comma before the first coefficient"},
        {"a comma last", "1 2,", "a comma after the last coefficient"},
        {"a line too long", std::string((1 << 20) + 10, ' ') + "1 2",
            "longer than 1048576 characters"},
    };
    for (const BadLine &bad : lines) {
        // Good lines before and after, so that the run visibly goes on.
        const RunCase c {
            bad.label, {searchOnly}, bad.line + "\n1 0 -1\n", x2minus1, message(1, bad.problem), 1};
        expectRuns(c);
    }
    expectRuns({"arguments that are not a polynomial", {"1", "y"}, "", "",
        "polyroots-solve: arguments: coefficient 2, \"y\", is not a number\n", 1});
    expectRuns(
        {"an empty argument", {""}, "", "", "polyroots-solve: arguments: no coefficients\n", 1});
}

TEST(PolyrootsSolve, Options)
{
    const std::string tryHelp = "Try 'polyroots-solve --help'.\n";
    const RunCase cases[] = {
        {"unknown option", {"--bogus"}, "1 -1\n", "",
            "polyroots-solve: unknown option --bogus\n" + tryHelp, 2},
        {"no jobs", {"--jobs", "0"}, "1 -1\n", "",
            "polyroots-solve: --jobs needs a whole number from 1 to 1024, not \"0\"\n" + tryHelp,
            2},
        {"too many digits", {"--precision=18"}, "1 -1\n", "",
            "polyroots-solve: --precision needs a whole number from 0 to 17, not \"18\"\n"
                + tryHelp,
            2},
        {"a value missing", {"--jobs"}, "1 -1\n", "",
            "polyroots-solve: option --jobs needs a value\n" + tryHelp, 2},
        {"a value where none belongs", {"--json=yes"}, "1 -1\n", "",
            "polyroots-solve: option --json takes no value\n" + tryHelp, 2},
        {"a negative infinity is a coefficient, not an option", {"1", "-inf"}, "", "",
            "polyroots-solve: arguments: coefficient 2, \"-inf\", is not finite\n", 1},
        {"a word after \"--\" is a coefficient", {searchOnly, "--", "-y"}, "", "",
            "polyroots-solve: arguments: coefficient 1, \"-y\", is not a number\n", 1},
    };
    for (const RunCase &c : cases)
        expectRuns(c);

    const ProcessResult help = runSolver({"1", "--help"}, "");
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(0u, help.out.rfind("Usage: polyroots-solve [OPTION]... [COEFFICIENT]...\n", 0));
    EXPECT_NE(std::string::npos, help.out.find("\n  --version "));
    EXPECT_EQ("", help.err);
    // The version the build declares, alone, as help2man reads it; nothing is solved.
    const ProcessResult version = runSolver({"--version", "1", "-1"}, "");
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("polyroots-solve " POLYROOTS_VERSION "\n", version.out);
    EXPECT_EQ("", version.err);
}

// Seeded polynomials of degree 1 to 22 written in full, with comments, blank and bad lines
// among them: roots of every kind, and every path of the program.
std::string batchInput(std::mt19937_64 &random, int lineCount)
{
    std::normal_distribution<double> normal;
    std::uniform_int_distribution<int> degrees(1, 22);
    std::uniform_int_distribution<int> kinds(0, 19);
    std::ostringstream text;
    text.precision(17);
    for (int line = 0; line < lineCount; ++line) {
        const int kind = kinds(random);
        if (kind == 0) {
            text << "# comment " << line << "\n";
            continue;
        }
        if (kind == 1) {
            text << (line % 2 ? "1 x 2\n" : "\n");
            continue;
        }
        const int degree = degrees(random);
        // Mostly random coefficients; some over many orders of magnitude, some a leading
        // coefficient the guard replaces.
        const double scale = kind == 2 ? std::pow(10.0, 6 * normal(random)) : 1.0;
        for (int i = 0; i <= degree; ++i) {
            const double c = i == 0 && kind == 3 ? 0.004 : normal(random) * (i % 3 ? scale : 1.0);
            text << (i ? (kind % 2 ? ", " : " ") : "") << c;
        }
        text << "\n";
    }
    return text.str();
}

// Parallel solving changes nothing a user can see: the same bytes on both streams, the same
// status, with messages in line order.
TEST(PolyrootsSolve, JobsGiveTheSameBytes)
{
    std::mt19937_64 random(testSeed());
    const std::string input = batchInput(random, 300);
    for (const std::vector<std::string> &options :
        {std::vector<std::string> {}, std::vector<std::string> {"--json", "--no-polish"}}) {
        std::vector<std::string> one = options, four = options;
        one.insert(one.end(), {"--jobs", "1"});
        four.insert(four.end(), {"--jobs", "4"});
        const ProcessResult sequential = runSolver(one, input);
        const ProcessResult parallel = runSolver(four, input);
        EXPECT_EQ(1, sequential.status);
        EXPECT_EQ(sequential.status, parallel.status);
        EXPECT_EQ(sequential.err, parallel.err);
        EXPECT_TRUE(sequential.out == parallel.out) << "stdout differs with --jobs 4";
        EXPECT_GT(sequential.out.size(), 200u * 40);
    }
}

std::uint64_t bits(double value)
{
    std::uint64_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    return pattern;
}

// The search's roots reach the output exactly as solve() reports them, in its order, under each
// combination of the two options, and JSON reads them back to the bit.
TEST(PolyrootsSolve, SearchRootsAreSolvesToTheBit)
{
    std::mt19937_64 random(testSeed() + 1);
    std::normal_distribution<double> normal;
    std::vector<std::vector<double>> polynomials;
    std::ostringstream input;
    input.precision(17);
    for (int degree = 1; degree <= 22; ++degree)
        for (int k = 0; k < 2; ++k) {
            std::vector<double> p(degree + 1);
            for (double &c : p)
                c = normal(random);
            for (double c : p)
                input << c << ' ';
            input << "\n";
            polynomials.push_back(p);
        }
    for (const bool polish : {true, false})
        for (const bool reverse : {false, true}) {
            std::vector<std::string> arguments {"--json"};
            if (!polish)
                arguments.push_back("--no-polish");
            if (reverse)
                arguments.push_back("--reverse");
            const ProcessResult result = runSolver(arguments, input.str());
            ASSERT_EQ(0, result.status) << result.err;
            std::istringstream lines(result.out);
            std::string line;
            for (const std::vector<double> &p : polynomials) {
                ASSERT_TRUE(std::getline(lines, line));
                const nlohmann::json record = nlohmann::json::parse(line);
                const int degree = static_cast<int>(p.size()) - 1;
                std::vector<Complex> coefficients;
                for (double c : p)
                    coefficients.push_back({c, 0.0});
                PolynomialSolver solver(degree, coefficients.data());
                std::vector<Complex> roots(degree);
                int rootCount = 0;
                solver.solve(polish, reverse, rootCount, roots.data());
                ASSERT_EQ(rootCount, record["found"]["search"]) << line;
                for (int i = 0; i < rootCount; ++i) {
                    const nlohmann::json &root = record["roots"][i];
                    EXPECT_EQ("search", root["stage"]);
                    EXPECT_EQ(bits(roots[i].re), bits(root["re"].get<double>())) << line;
                    EXPECT_EQ(bits(roots[i].im), bits(root["im"].get<double>())) << line;
                }
            }
        }
}

// Answers come as each line is solved, not when the input ends: a program can feed lines one at
// a time and wait for each answer.
TEST(PolyrootsSolve, AnswersEachLineBeforeTheInputEnds)
{
    const std::string record
        = "# line 1, degree 2: search 2 (search only: not certified)\n-1 0 search\n1 0 search\n\n";
    for (const char *jobs : {"1", "4"}) {
        SolverSession session({searchOnly, "--jobs", jobs});
        session.send("1 0 -1\n");
        EXPECT_EQ(record, session.readUntil("\n\n", 20)) << "--jobs " << jobs;
        session.send("1 -3 2\n");
        EXPECT_EQ("# line 2, degree 2: search 2 (search only: not certified)\n1 0 search\n2 0 "
                  "search\n\n",
            session.readUntil("\n\n", 20))
            << "--jobs " << jobs;
        EXPECT_EQ(0, session.finish());
    }
}

} // namespace
} // namespace polyroots::testing
