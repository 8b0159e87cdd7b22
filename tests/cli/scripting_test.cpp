// The console solver in scripts: either form of polynomial on a line, every output format read
// back to the same doubles, lone carriage returns, and a closed or full output stopping the run.
#include "processrun.h"

#include "polynomialtext/polynomialreader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

namespace polyroots::testing {
namespace {

// The text form and the coefficient list give the same bytes, as arguments and as input lines,
// in every format: (x − 1)(x + 2)(x − 3) has the roots 1, −2 and 3, exact in double.
TEST(Scripting, eitherFormInEveryFormat)
{
    for (const char *format : {"text", "json", "csv"}) {
        const std::vector<std::string> options {"--format", format};
        const ProcessResult list = runSolver(options, "1 -2 -5 6\n");
        ASSERT_EQ(0, list.status) << list.err;
        EXPECT_EQ("", list.err);
        std::vector<std::string> withText = options;
        withText.push_back("x^3 - 2x^2 - 5x + 6");
        for (const ProcessResult &other : {runSolver(options, "x^3 - 2x^2 - 5x + 6\n"),
                 runSolver(withText, ""), runSolver(options, "(x-1)(x+2)(x-3)\n")}) {
            EXPECT_EQ(0, other.status) << other.err;
            EXPECT_EQ(list.out, other.out) << format;
        }
    }
    // A formula that starts with a minus is no option.
    const ProcessResult negative = runSolver({"--search-only", "-x^2 + 4"}, "");
    EXPECT_EQ("# line 1, degree 2: search 2 (search only: not certified)\n-2 0 search\n2 0 "
              "search\n\n",
        negative.out);
    EXPECT_EQ(0, negative.status) << negative.err;
    // --json stays a synonym.
    EXPECT_EQ(runSolver({"--json"}, "1 -2 -5 6\n").out,
        runSolver({"--format", "json"}, "1 -2 -5 6\n").out);
}

std::vector<std::string> csvFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

double readDouble(const std::string &text)
{
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << text;
    return value;
}

// JSON (parsed by nlohmann-json) and CSV carry the text output's doubles, to the bit, and the
// same stage, confirmation, radius, multiplicity and nearest value, on polynomials of degree 1 to
// 22. Their roots are exact doubles, so each confirmed one's nearest value is itself.
TEST(Scripting, jsonAndCsvReadBackToTheTextsDoubles)
{
    std::string input;
    for (int degree = 1; degree <= 22; ++degree) {
        // (x − 1)(x − 2)… has real roots; x^n + 1 complex ones; both exact in the input.
        input += degree % 2 ? "x^" + std::to_string(degree) + " + 1\n"
                            : "(x-1)^" + std::to_string(degree / 2) + " (x+0.5)^"
                + std::to_string(degree / 2) + "\n";
    }
    const ProcessResult text = runSolver({}, input);
    const ProcessResult json = runSolver({"--format", "json"}, input);
    const ProcessResult csv = runSolver({"--format", "csv"}, input);
    ASSERT_EQ(0, text.status);
    ASSERT_EQ(0, json.status);
    ASSERT_EQ(0, csv.status);

    std::istringstream textLines(text.out), jsonLines(json.out), csvLines(csv.out);
    std::string csvLine;
    ASSERT_TRUE(std::getline(csvLines, csvLine));
    EXPECT_EQ("line,real,imaginary,radius,multiplicity,stage,confirmed,status,nearest_real,"
              "nearest_imaginary",
        csvLine);
    int records = 0;
    for (std::string jsonLine; std::getline(jsonLines, jsonLine); ++records) {
        const nlohmann::json record = nlohmann::json::parse(jsonLine);
        std::string comment;
        ASSERT_TRUE(std::getline(textLines, comment));
        EXPECT_EQ(0u, comment.rfind("# line " + std::to_string(records + 1) + ",", 0));
        for (const nlohmann::json &root : record["roots"]) {
            std::string textLine;
            ASSERT_TRUE(std::getline(textLines, textLine));
            ASSERT_TRUE(std::getline(csvLines, csvLine));
            std::istringstream fields(textLine);
            std::string re, im, stage, confirmed, radius, multiplicity, nearest;
            fields >> re >> im >> stage >> confirmed >> radius >> multiplicity >> nearest;
            const std::vector<std::string> row = csvFields(csvLine);
            ASSERT_EQ(10u, row.size()) << csvLine;
            EXPECT_EQ(std::to_string(records + 1), row[0]);
            for (const auto &[textValue, jsonValue, csvValue] :
                {std::tuple {re, root["re"], row[1]}, std::tuple {im, root["im"], row[2]},
                    std::tuple {radius, root["radius"], row[3]}}) {
                const double value = readDouble(textValue);
                EXPECT_EQ(value, jsonValue.get<double>()) << jsonLine;
                EXPECT_EQ(value, readDouble(csvValue)) << csvLine;
            }
            EXPECT_EQ(multiplicity, row[4]);
            EXPECT_EQ(std::stoi(multiplicity), root["multiplicity"].get<int>());
            EXPECT_EQ(stage, row[5]);
            EXPECT_EQ(stage, root["stage"].get<std::string>());
            EXPECT_EQ(confirmed == "confirmed" ? "true" : "false", row[6]);
            EXPECT_EQ(confirmed == "confirmed", root["confirmed"].get<bool>());
            EXPECT_EQ(record["status"].get<std::string>(), row[7]);
            if (confirmed == "confirmed" && root["radius"].get<double>() == 0.0) {
                const std::size_t comma = nearest.find(',');
                ASSERT_NE(std::string::npos, comma) << textLine;
                for (const auto &[textValue, jsonValue, csvValue, value] :
                    {std::tuple {nearest.substr(0, comma), root["nearestRe"], row[8], re},
                        std::tuple {nearest.substr(comma + 1), root["nearestIm"], row[9], im}}) {
                    EXPECT_EQ(readDouble(value), readDouble(textValue)) << textLine;
                    EXPECT_EQ(readDouble(value), jsonValue.get<double>()) << jsonLine;
                    EXPECT_EQ(readDouble(value), readDouble(csvValue)) << csvLine;
                }
            }
        }
        std::string blank;
        ASSERT_TRUE(std::getline(textLines, blank));
        EXPECT_EQ("", blank);
    }
    EXPECT_EQ(22, records);
    EXPECT_FALSE(std::getline(csvLines, csvLine)) << csvLine;
}

// A root at 10³⁰⁹ (0.01x − 10³⁰⁷) lies beyond the range of double: every format says so, with a
// warning, and none writes inf or a null as its value without a status.
TEST(Scripting, aRootBeyondTheRangeOfDoubleIsReportedAsSuch)
{
    const std::string warning = "polyroots-solve: arguments: warning: 1 root lies beyond the "
                                "range of double: its value is not finite, and it is listed as "
                                "beyond-range, not as a number\n";
    const ProcessResult text = runSolver({"0.01", "-1e307"}, "");
    EXPECT_EQ(warning, text.err);
    EXPECT_NE(std::string::npos, text.out.find(", beyond range 1\nbeyond-range beyond-range "))
        << text.out;
    // Only the radius may read inf, where it says that nothing is proven.
    EXPECT_EQ(std::string::npos, text.out.find("\ninf ")) << text.out;
    EXPECT_NE(std::string::npos, text.out.find(" unconfirmed inf 0 -\n")) << text.out;

    const ProcessResult json = runSolver({"--json", "0.01", "-1e307"}, "");
    EXPECT_EQ(warning, json.err);
    const nlohmann::json record = nlohmann::json::parse(json.out);
    EXPECT_EQ("beyond-range", record["status"]);
    EXPECT_TRUE(record["roots"][0]["re"].is_null());
    EXPECT_TRUE(record["roots"][0]["nearestRe"].is_null());
    EXPECT_TRUE(record["roots"][0]["nearestIm"].is_null());

    const ProcessResult csv = runSolver({"--format=csv", "0.01", "-1e307"}, "");
    EXPECT_EQ(warning, csv.err);
    const std::string row = csv.out.substr(csv.out.find('\n') + 1);
    EXPECT_EQ(0u, row.rfind("1,,,", 0)) << row;
    EXPECT_NE(std::string::npos, row.find(",beyond-range,,\n")) << row;
}

// A carriage return alone ends a line as "\r\n" does: never two polynomials joined into one.
TEST(Scripting, aLoneCarriageReturnEndsALine)
{
    for (const char *jobs : {"1", "3"}) {
        const ProcessResult lone = runSolver({"--search-only", "--jobs", jobs}, "1 -1\r1 -2\r");
        const ProcessResult crlf = runSolver({"--search-only", "--jobs", jobs}, "1 -1\r\n1 -2\r\n");
        const ProcessResult lf = runSolver({"--search-only", "--jobs", jobs}, "1 -1\n1 -2\n");
        EXPECT_EQ(0, lone.status) << lone.err;
        EXPECT_EQ(lf.out, lone.out);
        EXPECT_EQ(lf.out, crlf.out);
        EXPECT_NE(std::string::npos, lf.out.find("# line 2, degree 1")) << lf.out;
    }
    // "\r\r" is two line ends, so the second polynomial is on line 3.
    EXPECT_NE(std::string::npos,
        runSolver({"--search-only"}, "1 -1\r\r1 -2\n").out.find("# line 3, degree 1"));
}

struct ShellRun
{
    int status; // the solver's
    std::string err; // the solver's standard error
};

// Runs a bash pipeline in which $SOLVER is the program and the solver's standard error goes to
// "$ERR"; the pipeline prints the solver's status (its place in PIPESTATUS given by `stage`).
ShellRun runShell(const std::string &pipeline, int stage)
{
    char directory[] = "/tmp/polyroots-scripting-XXXXXX";
    EXPECT_NE(nullptr, mkdtemp(directory));
    const std::string errPath = std::string(directory) + "/err";
    const std::string script = "SOLVER='" + std::string(POLYROOTS_SOLVE_PATH) + "' ERR='" + errPath
        + "' bash -c '" + pipeline + "; echo ${PIPESTATUS[" + std::to_string(stage) + "]}'";
    std::FILE *shell = popen(script.c_str(), "r");
    char buffer[64] = {};
    const bool read = std::fgets(buffer, sizeof buffer, shell) != nullptr;
    pclose(shell);
    std::ifstream errFile(errPath);
    ShellRun run {read ? std::atoi(buffer) : -1,
        std::string(std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>())};
    std::remove(errPath.c_str());
    std::remove(directory);
    return run;
}

// A write error ends the run at once with the error of that very write, on one thread and on
// several: `yes` never ends, so a run that went on would never return.
TEST(Scripting, aWriteErrorStopsTheRunAtOnce)
{
    for (const char *jobs : {"1", "4"}) {
        const std::string solve = "\"$SOLVER\" --jobs " + std::string(jobs) + " 2>\"$ERR\"";
        const ShellRun full = runShell("yes \"1 0 -1\" | " + solve + " >/dev/full", 1);
        EXPECT_EQ(1, full.status) << jobs;
        EXPECT_EQ("polyroots-solve: cannot write the output: No space left on device\n", full.err);

        // As Python's os.system leaves it: SIGPIPE ignored, so the write fails with EPIPE.
        const ShellRun closed = runShell(
            "trap \"\" PIPE; yes \"1 0 -1\" 2>/dev/null | " + solve + " | head -n 1 >/dev/null", 1);
        EXPECT_EQ(1, closed.status) << jobs;
        EXPECT_EQ("polyroots-solve: cannot write the output: Broken pipe\n", closed.err);

        // With SIGPIPE at its default the signal ends it, as it does any filter.
        const ShellRun killed
            = runShell("yes \"1 0 -1\" | " + solve + " | head -n 1 >/dev/null", 1);
        EXPECT_EQ(128 + SIGPIPE, killed.status) << jobs;
    }
    const ShellRun arguments = runShell("\"$SOLVER\" 1 0 -1 2>\"$ERR\" >/dev/full", 0);
    EXPECT_EQ(1, arguments.status);
    EXPECT_EQ("polyroots-solve: cannot write the output: No space left on device\n", arguments.err);
}

} // namespace
} // namespace polyroots::testing
