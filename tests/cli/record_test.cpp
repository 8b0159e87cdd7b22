// The console solver's numbers: radii rounded so that the printed bound still holds.
#include "cli/record.h"
#include "tests/support/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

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

} // namespace
} // namespace polyroots::testing
