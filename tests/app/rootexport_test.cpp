// The roots exported as CSV and JSON: every listed root once, in the list's order, its numbers
// read back to the same doubles, the JSON in the console solver's record form.
#include "app/rootexport.h"

#include "engine/certifiedsolve.h"
#include "tests/support/bits.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using polyroots::testing::sameBits;

namespace {

// One polynomial to solve and export. The coefficients run from the highest power down, so {1, -2,
// -5, 6} is x^3 - 2x^2 - 5x + 6. The label names the test instance and its failure output.
struct ExportCase
{
    const char *label;
    std::vector<double> coefficients;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExportCase; without it a failing case prints as raw bytes.
void PrintTo(const ExportCase &c, std::ostream *out)
{
    *out << c.label;
}

class RootExportTest : public ::testing::TestWithParam<ExportCase>
{
protected:
    // Solves the case afresh for each test with default options, giving the report that the
    // exported text is compared against.
    polyroots::RootReport solved() const
    {
        const std::vector<double> &coefficients = GetParam().coefficients;
        polyroots::CertifiedSolve solution;
        // The degree is one less than the number of coefficients: four of them make a cubic. An
        // empty list would pass -1, so each case needs coefficients.
        polyroots::solveCertified(static_cast<int>(coefficients.size()) - 1, coefficients.data(),
            polyroots::SolveOptions {}, solution);
        return solution.report;
    }
};

// An empty piece after a final separator is not returned, because getline stops at the end of the
// text: "a,b," gives two parts, while "a,,b" gives three.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

TEST_P(RootExportTest, csvListsEveryRootOnceInOrder)
{
    const polyroots::RootReport report = solved();
    const std::vector<std::string> lines
        = split(polyroots::rootsCsv(GetParam().coefficients, report), '\n');
    // The header and one row per root. It is an ASSERT because the loop below indexes lines by
    // root.
    ASSERT_EQ(lines.size(), report.roots.size() + 1);
    EXPECT_EQ(lines[0],
        "line,real,imaginary,radius,multiplicity,stage,confirmed,status,nearest_real,"
        "nearest_imaginary");
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const polyroots::ListedRoot &root = report.roots[i];
        // A root without a nearest double ends its row in a comma, so split gives nine fields and
        // the tenth is added by hand.
        std::vector<std::string> fields = split(lines[i + 1], ',');
        if (lines[i + 1].back() == ',')
            fields.emplace_back(); // an empty last field
        ASSERT_EQ(fields.size(), 10u) << lines[i + 1];
        EXPECT_EQ(fields[0], "1");
        EXPECT_TRUE(sameBits(root.value.re, std::strtod(fields[1].c_str(), nullptr))) << fields[1];
        EXPECT_TRUE(sameBits(root.value.im, std::strtod(fields[2].c_str(), nullptr))) << fields[2];
        // The proven radius itself: a rounded-down one would claim more than is proven.
        if (std::isfinite(root.radius))
            EXPECT_TRUE(sameBits(root.radius, std::strtod(fields[3].c_str(), nullptr)))
                << fields[3];
        else
            EXPECT_EQ(fields[3], "");
        EXPECT_EQ(fields[4], std::to_string(root.multiplicity));
        EXPECT_EQ(fields[5], root.stage == polyroots::RootStage::search ? "search" : "completion");
        EXPECT_EQ(fields[6], root.confirmed ? "true" : "false");
        // The status belongs to the whole report, so every row repeats it.
        EXPECT_EQ(fields[7],
            report.status == polyroots::CompletionStatus::complete ? "complete" : "unsettled");
        // The proven nearest double, to the bit, or nothing.
        if (root.nearest) {
            EXPECT_TRUE(sameBits(root.nearest->re, std::strtod(fields[8].c_str(), nullptr)))
                << fields[8];
            EXPECT_TRUE(sameBits(root.nearest->im, std::strtod(fields[9].c_str(), nullptr)))
                << fields[9];
        } else {
            // The joined text is empty only if both fields are.
            EXPECT_EQ(fields[8] + fields[9], "");
        }
    }
}

TEST_P(RootExportTest, jsonIsTheConsoleSolversRecord)
{
    const polyroots::RootReport report = solved();
    const std::string text = polyroots::rootsJson(GetParam().coefficients, report);
    // The first newline must also be the last character, so the record can hold no other.
    ASSERT_EQ(text.find('\n'), text.size() - 1) << "not one line";
    const nlohmann::json record = nlohmann::json::parse(text);
    EXPECT_EQ(record["line"], 1);
    EXPECT_EQ(record["degree"], GetParam().coefficients.size() - 1);
    EXPECT_EQ(record["coefficients"].get<std::vector<double>>(), GetParam().coefficients);
    EXPECT_EQ(record["found"]["search"], report.searchCount);
    EXPECT_EQ(record["found"]["completion"], report.addedCount);
    const nlohmann::json &roots = record["roots"];
    ASSERT_EQ(roots.size(), report.roots.size());
    // Counts list entries, not multiplicities: an unconfirmed root of multiplicity 2 adds one.
    int unconfirmed = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const polyroots::ListedRoot &root = report.roots[i];
        EXPECT_TRUE(sameBits(root.value.re, roots[i]["re"].get<double>()));
        EXPECT_TRUE(sameBits(root.value.im, roots[i]["im"].get<double>()));
        EXPECT_EQ(roots[i]["confirmed"], root.confirmed);
        EXPECT_EQ(roots[i]["multiplicity"], root.multiplicity);
        unconfirmed += root.confirmed ? 0 : 1;
    }
    EXPECT_EQ(record["unconfirmed"], unconfirmed);
}

INSTANTIATE_TEST_SUITE_P(Polynomials, RootExportTest,
    ::testing::Values(ExportCase {"(x-1)(x+2)(x-3)", {1, -2, -5, 6}},
        ExportCase {"x^2+1", {1, 0, 1}},
        // Ten search values struck through, ten roots added by completion.
        ExportCase {"x^12+60000x^10-1e9", {1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9}},
        ExportCase {"(x-1)^3", {1, -3, 3, -1}}),
    [](const ::testing::TestParamInfo<ExportCase> &info) {
        // GoogleTest accepts only letters, digits and underscores here, so "(x-1)^3" becomes
        // "_x_1__3". Labels must still differ after this replacement, since test names have to be
        // unique.
        std::string name;
        // The cast matters because isalnum is undefined for negative char values.
        for (const char c : std::string(info.param.label))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
