// The text form on its own: texts and their expansions, refused texts and their messages, the
// number reader, and the exact text read back to the same bits.
#include "polynomialtext/polynomialreader.h"
#include "tests/support/bits.h"
#include "tests/support/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using polyroots::exactPolynomialText;
using polyroots::parsePolynomial;
using polyroots::readNumber;
using polyroots::testing::bitsOf;

namespace {

// The cast makes the int to size_t conversion explicit, and a negative count would turn into a
// huge size. x^22 - 1 has 23 coefficients, so its case puts zeros(21) between the 1 and the -1.
std::vector<double> zeros(int count)
{
    return std::vector<double>(static_cast<std::size_t>(count), 0.0);
}

// The first list is taken by value and extended in place, so calls nest without touching the
// caller's vector: join(join({1}, zeros(21)), {-1}) builds the 23 coefficients of x^22 - 1.
std::vector<double> join(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ReadCase
{
    const char *text;
    std::vector<double> coefficients; // highest power first; every value exact in double
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class ReadTest : public ::testing::TestWithParam<ReadCase>
{ };

// The vectors are compared with ==, so each coefficient must be the exact double and a missing or
// extra zero fails as well. That is why the cases hold values whose expansion gives no rounding
// surprises.
TEST_P(ReadTest, expandsToItsCoefficients)
{
    const polyroots::ParsedPolynomial parsed = parsePolynomial(GetParam().text);
    // Comparing the message with "" instead of testing ok() puts the parser's own reason into the
    // failure output.
    EXPECT_EQ(parsed.message, "");
    EXPECT_EQ(parsed.coefficients, GetParam().coefficients);
}

// The cases also fix how tightly things bind. A power goes before an implied product, so 2^3x is
// 8x and 0.5^2 x is 0.25x; a leading minus covers the whole product, so -(x-2)(x+3) is -(x² + x -
// 6) = -x² - x + 6. In 1e5x the e belongs to the number. 0.01x^22 - 1e10x^20 sits exactly on the
// default limits for degree, leading coefficient and magnitude, and is accepted.
INSTANTIATE_TEST_SUITE_P(Texts, ReadTest,
    ::testing::Values(ReadCase {"x^3 - 2x^2 - 5x + 6", {1, -2, -5, 6}},
        ReadCase {"x³ − 2x² − 5x + 6", {1, -2, -5, 6}}, // as the README writes it
        ReadCase {"2x² + 3", {2, 0, 3}}, ReadCase {"(x-1)^3 (x+2)", {1, -1, -3, 5, -2}},
        ReadCase {"-(x-2)(x+3)", {-1, -1, 6}}, ReadCase {"x(x+1)", {1, 1, 0}},
        ReadCase {"(x+1)**2", {1, 2, 1}}, ReadCase {"(x - 0.5)^2", {1, -1, 0.25}},
        ReadCase {"x^22 - 1", join(join({1}, zeros(21)), {-1})},
        ReadCase {"x²² - 1", join(join({1}, zeros(21)), {-1})},
        ReadCase {"x**3*x**19", join({1}, zeros(22))},
        ReadCase {"0.01x^22 - 1e10x^20", join({0.01, 0, -1e10}, zeros(20))},
        ReadCase {"-x + 4.5", {-1, 4.5}}, ReadCase {"+X - 2.5E-3", {1, -0.0025}},
        ReadCase {"1e5x + 1", {100000, 1}}, ReadCase {"2·x × 3x", {6, 0, 0}},
        ReadCase {"2^3x", {8, 0}}, ReadCase {"0.5^2 x", {0.25, 0}}, ReadCase {"x^0 + x", {1, 1}},
        ReadCase {"((x)) - .5 + 1.", {1, 0.5}}, ReadCase {" \tx ^ 2 * 4 ", {4, 0, 0}}));

struct RefusedCase
{
    const char *text;
    const char *message;
    // Counted in characters from 1. It is 0 when the refusal concerns the expanded polynomial as a
    // whole, such as its leading coefficient, and no single place in the text is to blame.
    int position;
};

void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class RefusedTest : public ::testing::TestWithParam<RefusedCase>
{ };

// A refusal has to be complete: message, position, no coefficients left over from a partial parse,
// and ok() false, so a caller can test any one of them.
TEST_P(RefusedTest, givesItsMessageAndNoCoefficients)
{
    const polyroots::ParsedPolynomial parsed = parsePolynomial(GetParam().text);
    EXPECT_EQ(parsed.message, GetParam().message);
    EXPECT_EQ(parsed.position, GetParam().position);
    EXPECT_TRUE(parsed.coefficients.empty());
    EXPECT_FALSE(parsed.ok());
}

// A degree that grows too large is reported at the operator that causes it: in (x+1)^30 the '^' is
// character 6, in x^20 * x^5 the '*' is. The huge exponent in x^999999999999 is reported as
// 1000000000, so the reader caps it instead of overflowing. The magnitude limits apply to the
// finished sum: (x+1)^2 - x^2 leaves 0 for x², and this is refused, not reduced to 2x + 1. An
// unclosed '(' is named in the message by its own place, while the position is where the ')' was
// expected.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedTest,
    ::testing::Values(RefusedCase {"x + 1 )", "unexpected ')' at 7", 7},
        // Positions count characters: '²' takes two bytes.
        RefusedCase {"x² + )", "unexpected ')' at 6", 6},
        RefusedCase {"x2", "unexpected '2' at 2", 2}, RefusedCase {"2 3", "unexpected '3' at 3", 3},
        RefusedCase {"x*-2", "unexpected '-' at 3", 3},
        RefusedCase {"x^2^3", "unexpected '^' at 4", 4},
        RefusedCase {"1,5x", "unexpected ',' at 2", 2},
        RefusedCase {"y + 1", "unexpected 'y' at 1", 1},
        RefusedCase {"x + √2", "unexpected '√' at 5", 5},
        RefusedCase {"x \x01", "unexpected character at 3", 3},
        RefusedCase {"x \xff", "unexpected character at 3", 3},
        RefusedCase {"x^3 -", "unexpected end of text at 6", 6},
        RefusedCase {"", "unexpected end of text at 1", 1},
        RefusedCase {"(x+1", "missing ')' for the '(' at 1", 5},
        RefusedCase {"x^-2", "expected a whole number after '^' at 3", 3},
        RefusedCase {"x^2.5", "expected a whole number after '^' at 3", 3},
        RefusedCase {"1e400x", "number '1e400' at 1 is too large", 1},
        RefusedCase {"x^25", "degree 25 is above the maximum of 22", 2},
        RefusedCase {"x²⁵ + 1", "degree 25 is above the maximum of 22", 2},
        RefusedCase {"(x+1)^30", "degree 30 is above the maximum of 22", 6},
        RefusedCase {"x^20 * x^5", "degree 25 is above the maximum of 22", 6},
        RefusedCase {"x^999999999999", "degree 1000000000 is above the maximum of 22", 2},
        RefusedCase {"5", "degree 0 is below the minimum of 1", 0},
        RefusedCase {"x - x + 7", "the leading coefficient must not be 0", 0},
        RefusedCase {"2e11x^3 + x", "coefficient of x^3 is 2e11, beyond ±1e10", 0},
        RefusedCase {"x^2 - 2e11x", "coefficient of x is -2e11, beyond ±1e10", 0},
        RefusedCase {"x - 10000000001", "constant term is -10000000001, beyond ±1e10", 0},
        RefusedCase {"(1e10x)^3", "coefficient of x^3 is 1e30, beyond ±1e10", 0},
        RefusedCase {"(1e200x)^2 + x", "coefficient of x^2 overflows", 0},
        RefusedCase {"2^100000 x", "coefficient of x overflows", 0},
        RefusedCase {"0x^3 + x", "the leading coefficient must not be 0", 0},
        RefusedCase {"(x+1)^2 - x^2", "the leading coefficient must not be 0", 0},
        RefusedCase {"0.001x^2 + 1", "the leading coefficient 0.001 is below 0.01 in magnitude", 0},
        RefusedCase {
            "-0.0099x + 1", "the leading coefficient -0.0099 is below 0.01 in magnitude", 0}));

TEST(Refused, nestingBeyondTheLimitStopsAtItsParenthesis)
{
    // Nothing stands before the parentheses, so the 101st one is also character 101, the position
    // the message gives.
    const std::string deep = std::string(101, '(') + "x" + std::string(101, ')');
    EXPECT_EQ(parsePolynomial(deep).message, "parentheses nested deeper than 100 at 101");
    // One level fewer is exactly the limit and still reads as plain x, so the two texts pin the
    // boundary from both sides.
    const std::string allowed = std::string(100, '(') + "x" + std::string(100, ')');
    EXPECT_EQ(parsePolynomial(allowed).coefficients, (std::vector<double> {1, 0}));
}

TEST(Refused, limitsAreTheCallers)
{
    // Each of the first three texts breaks exactly one of the limits set here and keeps the other
    // checks from answering first, so each message can be tied to its field.
    polyroots::PolynomialLimits limits;
    limits.maxDegree = 3;
    limits.maxCoefficient = 100;
    limits.minLeadingModulus = 2;
    EXPECT_EQ(parsePolynomial("x^4", limits).message, "degree 4 is above the maximum of 3");
    EXPECT_EQ(parsePolynomial("x^3 + 101", limits).message, "constant term is 101, beyond ±100");
    EXPECT_EQ(parsePolynomial("x^3", limits).message,
        "the leading coefficient 1 is below 2 in magnitude");
    // The limits are inclusive: degree 3, leading coefficient 2 and a constant of magnitude 100
    // all lie exactly on them and are accepted.
    EXPECT_EQ(
        parsePolynomial("2x^3 - 100", limits).coefficients, (std::vector<double> {2, 0, 0, -100}));
}

TEST(ReadNumber, readsTheCLocalesFormOnly)
{
    // Blanks around the number are skipped, hexadecimal is read, and U+2212 counts as a minus.
    // 4.9e-324 must give the smallest subnormal, 2^-1074, and not be taken for an underflow.
    const struct
    {
        const char *text;
        double value;
    } numbers[] = {{"1e5", 100000}, {"-2.5E-3", -0.0025}, {"+.5", 0.5}, {" 12. ", 12}, {"0.1", 0.1},
        {"-0", -0.0}, {"10000000000.00000000", 1e10}, {"0x10", 16},
        {"\u2212"
         "3",
            -3},
        {"4.9e-324", 0x1p-1074}};
    for (const auto &number : numbers) {
        const polyroots::NumberReading value = readNumber(number.text);
        // A refused number has no value worth comparing, so the test stops here and names the
        // text.
        ASSERT_TRUE(value.ok()) << number.text;
        // Bits are compared because == holds between -0.0 and 0.0, and the "-0" case would then
        // pass with its sign lost.
        EXPECT_EQ(bitsOf(value.value), bitsOf(number.value)) << number.text;
    }
    using Fault = polyroots::NumberReading::Fault;
    // The fault depends on the value, not on the exponent as written: e300 alone would fit, but
    // the long mantissa before it takes the number past the largest double, about 1.8e308. In the
    // same way 1000e-400 is 1e-397, still far below 4.9e-324.
    for (const auto &[text, fault] :
        {std::pair {"1e400", Fault::overflow}, std::pair {"-1e400", Fault::overflow},
            std::pair {"100000000000000000000e300", Fault::overflow},
            std::pair {"1e-400", Fault::underflow}, std::pair {"1000e-400", Fault::underflow}})
        EXPECT_EQ(readNumber(text).fault, fault) << text;
    // The whole text must be a number, so a good beginning is not enough: "1e5x" is not 1e5 and "1
    // 000" is not 1. A comma is not a decimal point, and "inf" and "nan", which strtod would
    // accept, are refused.
    for (const char *text : {"", " ", "-", ".", "1e", "e5", "1,5", "1.000,5", "inf", "nan", "0x",
             "1 000", "--1", "1e5x", "x", "1.2.3", "٣"}) {
        // The quotes make the empty and the blank text visible in a failure message.
        EXPECT_EQ(readNumber(text).fault, Fault::notANumber) << '"' << text << '"';
    }
}

TEST(ExactText, writesTheShortFormItDescribes)
{
    // A coefficient of 1 or -1 shows only its sign, zero terms are left out, and signs between
    // terms become spaced operators. Numbers carry up to 17 significant digits, so 0.1 appears as
    // 0.10000000000000001.
    EXPECT_EQ(exactPolynomialText({1, -2, -5, 6}), "x^3 - 2x^2 - 5x + 6");
    EXPECT_EQ(exactPolynomialText({-1, 4.5}), "-x + 4.5");
    EXPECT_EQ(exactPolynomialText({0.1, 0, -1}), "0.10000000000000001x^2 - 1");
    EXPECT_EQ(exactPolynomialText({2, 0, 0}), "2x^2");
    EXPECT_EQ(exactPolynomialText({1e-5, -1e10}), "1.0000000000000001e-05x - 10000000000");
}

TEST(ExactText, readsBackToTheSameBits)
{
    // Degrees 1 to 22, magnitudes across the whole bound, random signs, some zeros.
    std::mt19937_64 random(polyroots::testing::testSeed());
    std::uniform_int_distribution<int> degreeOf(1, 22);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // The lowest values, about 1e-300, are still normal doubles, so no coefficient can be refused
    // as an underflow. The top exponent 10 gives values up to 1e11, which are capped further down.
    std::uniform_int_distribution<int> exponent(-300, 10);
    // One draw decides both zero and sign: 0 makes the coefficient zero, and the odd values 1, 3,
    // 5 and 7 make it negative, so about one in eight is zero and half are negative.
    std::uniform_int_distribution<int> kind(0, 7);
    std::uniform_int_distribution<int> leadingExponent(-2, 9); // 0.01 to 1e10
    for (int round = 0; round < 2000; ++round) {
        std::vector<double> coefficients(static_cast<std::size_t>(degreeOf(random) + 1));
        for (std::size_t i = 0; i < coefficients.size(); ++i) {
            const int k = kind(random);
            double value = k == 0 ? 0.0 : mantissa(random) * std::pow(10.0, exponent(random));
            // The leading coefficient replaces whatever was drawn, zero included, because the
            // default limits refuse one that is 0 or below 0.01 in magnitude.
            if (i == 0)
                value = mantissa(random) * std::pow(10.0, leadingExponent(random));
            // Capping comes before the sign is applied, so it bounds the magnitude. Draws above
            // 1e10 become exactly 1e10, which also tries the limit itself.
            value = std::fmin(value, 1e10);
            // A zero comes from k = 0, which is even, so it is never negated and no -0.0 enters
            // the comparison of bits.
            coefficients[i] = k % 2 ? -value : value;
        }
        const std::string text = exactPolynomialText(coefficients);
        const polyroots::ParsedPolynomial parsed = parsePolynomial(text);
        ASSERT_EQ(parsed.message, "") << text;
        // The sizes must agree before the loop below indexes both vectors.
        ASSERT_EQ(parsed.coefficients.size(), coefficients.size()) << text;
        for (std::size_t i = 0; i < coefficients.size(); ++i)
            ASSERT_EQ(bitsOf(parsed.coefficients[i]), bitsOf(coefficients[i]))
                << text << " at " << i;
    }
}

} // namespace
