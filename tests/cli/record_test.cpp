// The console solver's records: radii rounded so that the printed bound still holds, and JSON and
// CSV numbers that read back to the same doubles at every magnitude.
#include "cli/record.h"
#include "tests/support/bits.h"
#include "tests/support/random.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>

namespace polyroots::testing {
namespace {

int significantDigits(const std::string &text)
{
    int digits = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e')
            break;
        if (c < '0' || c > '9')
            continue;
        leading = leading && c == '0';
        digits += leading ? 0 : 1;
    }
    return digits;
}

// A radius cut to fewer digits is a proof only if it was rounded up: at N digits the text must
// read back at least the radius, have at most N digits, and exceed it by less than one unit in
// the N-th digit.
TEST(RadiusText, RoundsUpToTheDigitsAsked)
{
    std::mt19937_64 random(testSeed());
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::uniform_int_distribution<int> precision(1, 17);
    for (int i = 0; i < 20000; ++i) {
        const double radius = mantissa(random) * std::pow(10.0, exponent(random));
        const int digits = precision(random);
        const std::string text = cli::radiusText(radius, digits);
        const double shown = std::strtod(text.c_str(), nullptr);
        ASSERT_GE(shown, radius) << text << " for " << radius;
        const double unit = std::pow(10.0, std::floor(std::log10(radius)) - digits + 1);
        ASSERT_LT(shown - radius, 1.0000001 * unit) << text << " for " << radius;
        ASSERT_LE(significantDigits(text), digits) << text;
    }
    // Decimals that roll over into a new power of ten, and values no rounding touches.
    EXPECT_EQ("1e-15", cli::radiusText(9.99e-16, 2));
    EXPECT_EQ("0.0001", cli::radiusText(9.9999e-5, 3));
    EXPECT_EQ("0", cli::radiusText(0.0, 3));
    EXPECT_EQ("inf", cli::radiusText(INFINITY, 3));
    EXPECT_EQ("2.2e-16", cli::radiusText(2.2e-16, 0));
}

// Every magnitude a double takes, written into a record's JSON and CSV and read back: nlohmann-json
// and strtod find the same bits, and no value that is not finite is written as a number. The
// nearest values, always at 17 digits, too, at a precision of 3.
TEST(RecordForms, numbersReadBackToTheSameBits)
{
    std::mt19937_64 random(testSeed());
    std::uniform_int_distribution<std::uint64_t> bits;
    std::vector<double> values {0.0, -0.0, 5e-324, -2.2250738585072014e-308, 1e-5, 0.0001, 0.001,
        0.1, 1.0, 123456789012345.0, 1e15, 1e16, 1.7976931348623157e308, -1e22, 1e21};
    while (values.size() < 2000) {
        double value = 0;
        const std::uint64_t pattern = bits(random);
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    cli::Record record;
    record.lineNumber = 1;
    record.coefficients = {1.0, values[1]};
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        record.report.roots.push_back({{values[i], values[i + 1]}, RootStage::search, true,
            std::fabs(values[i]), 1, Complex {values[i + 1], values[i]}});
    record.report.roots.push_back({{HUGE_VAL, 0.0}, RootStage::completion, false, HUGE_VAL, 0});
    record.report.status = CompletionStatus::beyondRange; // as the engine reports such a root
    std::string json, csv;
    cli::appendJson(json, record, 17);
    cli::appendCsv(csv, record, 17);

    const nlohmann::json parsed = nlohmann::json::parse(json);
    std::string shortJson, shortCsv;
    cli::appendJson(shortJson, record, 3);
    cli::appendCsv(shortCsv, record, 3);
    const nlohmann::json nearestJson = nlohmann::json::parse(shortJson);
    EXPECT_EQ("beyond-range", parsed["status"]);
    std::istringstream rows(csv), shortRows(shortCsv);
    for (std::size_t i = 0; i < record.report.roots.size(); ++i) {
        const ListedRoot &root = record.report.roots[i];
        const nlohmann::json &entry = parsed["roots"][i];
        std::string row, shortRow;
        ASSERT_TRUE(std::getline(rows, row));
        ASSERT_TRUE(std::getline(shortRows, shortRow));
        if (!std::isfinite(root.value.re)) {
            EXPECT_TRUE(entry["re"].is_null() && entry["radius"].is_null()) << entry;
            EXPECT_EQ("1,,,,0,completion,false,beyond-range,,", row);
            continue;
        }
        for (const auto &[value, member] :
            {std::pair {root.value.re, "re"}, std::pair {root.value.im, "im"}})
            ASSERT_EQ(bitsOf(value), bitsOf(entry[member].get<double>())) << entry;
        ASSERT_GE(entry["radius"].get<double>(), root.radius);
        const std::size_t first = row.find(',') + 1, second = row.find(',', first) + 1;
        ASSERT_EQ(bitsOf(root.value.re), bitsOf(std::strtod(row.c_str() + first, nullptr))) << row;
        ASSERT_EQ(bitsOf(root.value.im), bitsOf(std::strtod(row.c_str() + second, nullptr))) << row;
        // The last two columns.
        const std::size_t imaginary = shortRow.rfind(',') + 1;
        const std::size_t real = shortRow.rfind(',', imaginary - 2) + 1;
        ASSERT_EQ(bitsOf(root.nearest->re), bitsOf(std::strtod(shortRow.c_str() + real, nullptr)))
            << shortRow;
        ASSERT_EQ(
            bitsOf(root.nearest->im), bitsOf(std::strtod(shortRow.c_str() + imaginary, nullptr)))
            << shortRow;
        ASSERT_EQ(
            bitsOf(root.nearest->re), bitsOf(nearestJson["roots"][i]["nearestRe"].get<double>()))
            << entry;
        ASSERT_EQ(
            bitsOf(root.nearest->im), bitsOf(nearestJson["roots"][i]["nearestIm"].get<double>()))
            << entry;
    }
}

// A value printed with fewer digits keeps a true certificate: at every precision the printed
// radius holds the proven disc about the printed value, worked out in long double, and a root
// is confirmed only when that radius is at most 1e-6 of the printed modulus. At 17 digits nothing
// changes.
TEST(RecordForms, PrintedValuesKeepTheirCertificate)
{
    std::mt19937_64 random(testSeed());
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> precisions(1, 17);
    std::uniform_int_distribution<int> kinds(0, 3);
    for (int trial = 0; trial < 3000; ++trial) {
        const double scale = std::pow(10.0, exponent(random));
        const int kind = kinds(random);
        const Complex value {mantissa(random) * scale, kind == 0 ? 0.0 : mantissa(random) * scale};
        // Exact, tight, at the confirmation bound, or loose.
        const double radius = kind == 1 ? 0.0
            : kind == 2                 ? 3e-16 * modulus(value)
            : kind == 3                 ? confirmationRatio * modulus(value)
                                        : 1e-3 * modulus(value);
        cli::Record record;
        record.lineNumber = 1;
        record.coefficients = {1.0, 0.0};
        record.report.roots.push_back(
            {value, RootStage::search, confirmsRoot(radius, value), radius, 1});
        const int precision = precisions(random);
        std::string csv, json;
        cli::appendCsv(csv, record, precision);
        cli::appendJson(json, record, precision);
        const nlohmann::json entry = nlohmann::json::parse(json)["roots"][0];
        // Every printed number stands for the double it reads back as, as in JSON.
        char *end = nullptr;
        const double re = std::strtod(csv.c_str() + 2, &end);
        const double im = std::strtod(end + 1, &end);
        const double printed = std::strtod(end + 1, &end);
        const bool confirmed = csv.find(",true,") != std::string::npos;
        ASSERT_EQ(confirmed, entry["confirmed"].get<bool>()) << csv << json;
        ASSERT_EQ(re, entry["re"].get<double>()) << csv << json;
        ASSERT_EQ(im, entry["im"].get<double>()) << csv << json;
        ASSERT_EQ(printed, entry["radius"].get<double>()) << csv << json;
        const long double distance = std::hypot(
            (long double)re - (long double)value.re, (long double)im - (long double)value.im);
        ASSERT_GE((long double)printed, distance + radius)
            << csv << " for " << value.re << " " << value.im << " within " << radius;
        if (confirmed) {
            ASSERT_TRUE(confirmsRoot(printed, {re, im})) << csv;
        }
        if (precision == 17) {
            ASSERT_EQ(confirmsRoot(radius, value), confirmed) << csv;
            ASSERT_EQ(bitsOf(radius), bitsOf(entry["radius"].get<double>())) << json;
        }
    }
}

// 1 + 1e-8 and 1 + 2e-8, both printed "1" at 3 digits: the first one's grown disc still holds it
// alone, the second one's would hold both: no disc is known for it, and it is not confirmed.
TEST(RecordForms, CoarseValuesThatMeetAreNotConfirmed)
{
    cli::Record record;
    record.lineNumber = 1;
    record.coefficients = {1.0, 0.0, 0.0};
    for (const double root : {1.0 + 1e-8, 1.0 + 2e-8})
        record.report.roots.push_back({{root, 0.0}, RootStage::search, true, 1e-15, 1});
    for (const auto &[precision, second] :
        {std::pair {3, ",,0,search,false,"}, std::pair {17, ",1,search,true,"}}) {
        std::string csv;
        cli::appendCsv(csv, record, precision);
        std::istringstream rows(csv);
        std::string first, next;
        std::getline(rows, first);
        std::getline(rows, next);
        EXPECT_NE(std::string::npos, first.find(",true,")) << csv;
        EXPECT_NE(std::string::npos, next.find(second)) << csv;
    }
}

} // namespace
} // namespace polyroots::testing
