// The same strings through every reader: the dialog's text line and coefficient boxes (the reader
// under the dialog's limits, and its number reader) and the console solver's line reader, to the
// bit, with messages that say where and why a string is refused.
#include "cli/inputline.h"
#include "polynomialtext/polynomialreader.h"
#include "tests/support/bits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace polyroots {
namespace {

using testing::bitsOf;
using Fault = NumberReading::Fault;

struct NumberCase
{
    const char *text;
    std::optional<double> value; // exact; none when every reader refuses it
    // Looked at only when there is no value, so accepted cases can leave it at its default.
    Fault fault = Fault::none;
};

void PrintTo(const NumberCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class SameNumber : public ::testing::TestWithParam<NumberCase>
{ };

// A number is the same double, or refused for the same reason, in a box, as the second
// coefficient of a list in the text line and in the console, and as the constant of a text form.
TEST_P(SameNumber, inEveryReader)
{
    // One text goes through four routes, and the expected result is the same for each, apart from
    // the sign of zero and the wording of the text form's refusals.
    const NumberCase &c = GetParam();
    const std::string text = c.text;
    const NumberReading box = readNumber(text);
    // The 1 in front is a leading coefficient the dialog's limits accept, which leaves the text
    // under test as the constant term. It starts at character 3, the position expected for
    // refusals below.
    const ParsedPolynomial line = readPolynomial("1 " + text, dialogLimits());
    cli::ParsedLine console;
    cli::parseLine("1 " + text, console);
    // The parentheses give a signed number such as -0xA an expression of its own after the plus.
    // "x + (" is five characters long, so the number starts at character 6.
    const ParsedPolynomial form = parsePolynomial("x + (" + text + ")", dialogLimits());
    if (c.value) {
        // An assertion that stops the test, since a refused box holds no value to compare.
        ASSERT_TRUE(box.ok());
        EXPECT_EQ(bitsOf(box.value), bitsOf(*c.value));
        // An empty message has to come first: after a refusal the coefficients are empty and index
        // 1 would be out of range.
        ASSERT_EQ(line.message, "");
        EXPECT_EQ(bitsOf(line.coefficients[1]), bitsOf(*c.value));
        // The console's kind is checked before its coefficients are indexed, and its message is
        // printed if the line was taken for something else.
        ASSERT_EQ(console.kind, cli::ParsedLine::Kind::polynomial) << console.read.message;
        EXPECT_EQ(bitsOf(console.read.coefficients[1]), bitsOf(*c.value));
        ASSERT_EQ(form.message, "");
        // −0 + … is +0 in the text form's sum, as in any sum.
        EXPECT_EQ(form.coefficients[1], *c.value);
        // The checks that follow are for refused numbers only.
        return;
    }
    EXPECT_EQ(box.fault, c.fault);
    // The fault alone does not settle the wording: "inf" and "nan" carry notANumber like any bad
    // token, but the list readers say they are not finite, so the text itself decides between the
    // last two phrases.
    const std::string why = c.fault == Fault::overflow ? "is out of range for a double (overflow)"
        : c.fault == Fault::underflow
        ? "is out of range for a double (underflow: it would read as 0)"
        : text == "inf" || text == "nan" ? "is not finite"
                                         : "is not a number";
    // The same string is expected from the dialog and the console, which ties both to one wording.
    // The number is coefficient 2 because of the 1 put in front.
    const std::string message = "coefficient 2, " + quotedExcerpt(text) + ", " + why;
    EXPECT_EQ(line.message, message);
    EXPECT_EQ(line.position, 3);
    EXPECT_EQ(console.read.message, message);
    EXPECT_EQ(console.read.position, 3);
    // Refused within the number, which starts at 6.
    EXPECT_FALSE(form.ok());
    // The text form uses messages of its own, so only the place is checked here, with the message
    // shown on failure.
    EXPECT_GE(form.position, 6) << form.message;
    // Characters are counted, not bytes: U+0663 is one character in two bytes, so its range is 6
    // to 7. The upper bound is the closing parenthesis, where a number that ends too early may be
    // noticed.
    EXPECT_LE(form.position, 6 + characterCount(text)) << form.message;
}

// Two cases stand on either side of half the smallest subnormal 2^-1074: 2.4703282292062328e-324
// lies just above the half and rounds up to it, while the same digits ending in 7 lie just below,
// round to 0 and count as underflow. 0x1p1024 is the first power of two beyond the doubles. In
// hexadecimal the exponent is a power of two, so 0X1.8P1 is 1.5 · 2 = 3.
INSTANTIATE_TEST_SUITE_P(Numbers, SameNumber,
    ::testing::Values(NumberCase {"2.5", 2.5}, NumberCase {"-2.5E-3", -0.0025},
        NumberCase {"+.5", 0.5}, NumberCase {"12.", 12}, NumberCase {"1e5", 1e5},
        NumberCase {"0.1", 0.1}, NumberCase {"-0", -0.0},
        NumberCase {"\u2212"
                    "3",
            -3},
        NumberCase {"0x1p-3", 0.125}, NumberCase {"0X1.8P1", 3}, NumberCase {"-0xA", -10},
        NumberCase {"4.9e-324", 0x1p-1074}, NumberCase {"2.4703282292062328e-324", 0x1p-1074},
        NumberCase {"2.2250738585072014e-308", 0x1p-1022}, NumberCase {"1e10", 1e10},
        NumberCase {"1e-400", std::nullopt, Fault::underflow},
        NumberCase {"2.4703282292062327e-324", std::nullopt, Fault::underflow},
        NumberCase {"0x1p-1080", std::nullopt, Fault::underflow},
        NumberCase {"1e400", std::nullopt, Fault::overflow},
        NumberCase {"0x1p1024", std::nullopt, Fault::overflow},
        NumberCase {"inf", std::nullopt, Fault::notANumber},
        NumberCase {"nan", std::nullopt, Fault::notANumber},
        NumberCase {"1e", std::nullopt, Fault::notANumber},
        NumberCase {"--1", std::nullopt, Fault::notANumber},
        NumberCase {"1.2.3", std::nullopt, Fault::notANumber},
        NumberCase {"\u0663", std::nullopt, Fault::notANumber}));

// Holds a separate outcome for each caller, since the same text can be within the console's limits
// and beyond the dialog's. An empty message means that caller accepts.
struct PolynomialCase
{
    const char *label;
    std::string text;
    // Highest power first, exact; empty when refused with the message below.
    std::vector<double> dialog;
    std::string dialogMessage;
    std::vector<double> console;
    std::string consoleMessage;
    int position = 0; // of the refusal, in whichever caller refuses
};

// The label is printed in place of the text, because some texts contain tabs, control characters
// or runs of a hundred characters.
void PrintTo(const PolynomialCase &c, std::ostream *out)
{
    *out << c.label;
}

class SamePolynomial : public ::testing::TestWithParam<PolynomialCase>
{ };

TEST_P(SamePolynomial, inTheDialogAndTheConsole)
{
    const PolynomialCase &c = GetParam();
    // Both callers get the very same string; only the limits differ between them.
    const ParsedPolynomial dialog = readPolynomial(c.text, dialogLimits());
    cli::ParsedLine console;
    cli::parseLine(c.text, console);
    EXPECT_EQ(dialog.message, c.dialogMessage);
    EXPECT_EQ(console.read.message, c.consoleMessage);
    // The kind must be bad exactly when a message is expected, so a refused line cannot pass as a
    // polynomial, nor an accepted one as bad.
    EXPECT_EQ(console.kind == cli::ParsedLine::Kind::bad, !c.consoleMessage.empty());
    // Stops on unequal sizes, so the loop indexes only what exists. For a refusal both sides are
    // empty and the loop does nothing.
    ASSERT_EQ(dialog.coefficients.size(), c.dialog.size());
    for (std::size_t i = 0; i < c.dialog.size(); ++i)
        EXPECT_EQ(bitsOf(dialog.coefficients[i]), bitsOf(c.dialog[i])) << i;
    ASSERT_EQ(console.read.coefficients.size(), c.console.size());
    for (std::size_t i = 0; i < c.console.size(); ++i)
        EXPECT_EQ(bitsOf(console.read.coefficients[i]), bitsOf(c.console[i])) << i;
    // Checked only when this caller refuses. In a case the console alone accepts, the stored
    // position belongs to the dialog.
    if (!dialog.ok()) {
        EXPECT_EQ(dialog.position, c.position);
    }
    if (!console.read.ok()) {
        EXPECT_EQ(console.read.position, c.position);
    }
}

// Accepted alike by both callers.
PolynomialCase both(const char *label, std::string text, std::vector<double> coefficients)
{
    // The coefficients are needed twice and are copied into each half; the text is needed once and
    // can be moved.
    return {label, std::move(text), coefficients, "", coefficients, "", 0};
}

// Refused alike by both callers.
PolynomialCase refused(const char *label, std::string text, std::string message, int position)
{
    // Empty coefficient lists for both callers, so a refusal that still returned some would fail
    // the size check.
    return {label, std::move(text), {}, message, {}, message, position};
}

// Within the console's limits, beyond the dialog's.
PolynomialCase consoleOnly(
    const char *label, std::string text, std::vector<double> coefficients, std::string message)
{
    // The message goes to the dialog's half and the coefficients to the console's. The position is
    // 0 because the refusals built here are about the size or leading coefficient of the whole
    // polynomial, not a place in the text.
    return {label, std::move(text), {}, std::move(message), std::move(coefficients), "", 0};
}

const std::vector<double> cubic {1, -2, -5, 6}; // (x − 1)(x + 2)(x − 3)
// Degree 23 takes 24 coefficients, with index 0 the highest power. It is one degree above the
// dialog's maximum and well inside the console's.
const std::vector<double> xToThe23 = [] {
    std::vector<double> c(24, 0.0);
    c[0] = 1.0;
    return c;
}();

// An x anywhere makes the text a polynomial form: "1 x" is a product, while "1 2x" is refused at
// its second number. Without an x it is a list, where the 24th of the single digits stands at
// character 2 · 24 - 1 = 47. The console keeps a leading 0 as a coefficient instead of dropping
// it. 1e308x + 1e308x fails for both, since 2e308 exceeds the largest double even though each term
// fits. A U+2212 cut off from its digit by a blank is a bad field of its own.
INSTANTIATE_TEST_SUITE_P(Texts, SamePolynomial,
    ::testing::Values(both("text form", "x^3 - 2x^2 - 5x + 6", cubic),
        both("superscripts and U+2212", "x³ − 2x² − 5x + 6", cubic),
        both("product", "(x-1)(x+2)(x-3)", cubic), both("list", "1 -2 -5 6", cubic),
        both("list with commas", "1, -2, -5, 6", cubic),
        both("list, commas alone", "1,-2,-5,6", cubic),
        both("list with U+2212 and tabs", "1\t\u22122\t\u22125\t6", cubic),
        both("list of hexadecimal floats", "0x1p0 -0x1p-3", {1, -0.125}),
        both("a number then x is their product", "1 x", {1, 0}),
        consoleOnly("a coefficient beyond ±1e10 in the text form", "2e11x + 1", {2e11, 1},
            "coefficient of x is 2e11, beyond ±1e10"),
        consoleOnly("a coefficient beyond ±1e10 in a list", "1 -2e11", {1, -2e11},
            "constant term is -2e11, beyond ±1e10"),
        consoleOnly("a small leading coefficient", "0.001 1", {0.001, 1},
            "the leading coefficient 0.001 is below 0.01 in magnitude"),
        consoleOnly(
            "a leading 0 in a list", "0 1 2", {0, 1, 2}, "the leading coefficient must not be 0"),
        consoleOnly("a leading 0 in the text form", "0x^2 + x", {0, 1, 0},
            "the leading coefficient must not be 0"),
        consoleOnly("the largest doubles", "1.7976931348623157e308 -1.7976931348623157e308",
            {1.7976931348623157e308, -1.7976931348623157e308},
            "coefficient of x is 1.7976931348623157e308, beyond ±1e10"),
        refused("a sum that overflows", "1e308x + 1e308x", "coefficient of x overflows", 0),
        PolynomialCase {"degree 23 in the text form", "x^23", {},
            "degree 23 is above the maximum of 22", xToThe23, "", 2},
        PolynomialCase {"24 coefficients", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", {},
            "more than 23 coefficients: the degree is above the largest allowed, 22",
            std::vector<double>(24, 1.0), "", 47},
        PolynomialCase {"degree 10001 in the text form", "x^10001", {},
            "degree 10001 is above the maximum of 22", {},
            "degree 10001 is above the maximum of 10000", 2},
        PolynomialCase {"a constant", "7", {},
            "a single coefficient is a constant, of degree 0: the degree must be 1 to 22", {},
            "a single coefficient is a constant, of degree 0: the degree must be 1 to 10000", 0},
        refused("a stray parenthesis", "x + 1 )", "unexpected ')' at 7", 7),
        refused("a number after a number in the text form", "1 2x", "unexpected '2' at 3", 3),
        refused("a word in a list", "1 abc", "coefficient 2, \"abc\", is not a number", 3),
        refused("a word after U+2212", "1 \u2212 2 abc",
            "coefficient 2, \"\\xe2\\x88\\x92\", is not a number", 3),
        refused("underflow in the text form", "x + 1e-400",
            "number '1e-400' at 5 is too small: it would read as 0", 5),
        refused("underflow in a list", "1 1e-400",
            "coefficient 2, \"1e-400\", is out of range for a double (underflow: it would read as "
            "0)",
            3),
        refused("overflow in the text form", "1e400x", "number '1e400' at 1 is too large", 1),
        refused("a control character", "x \x01", "unexpected character at 3", 3),
        refused("a long bad token is quoted short", "x + 1 " + std::string(100, '7'),
            "unexpected '" + std::string(40, '7') + "...' at 7", 7),
        refused("a long bad field is quoted short", "1 " + std::string(100, 'y'),
            "coefficient 2, \"" + std::string(40, 'y') + "...\", is not a number", 3),
        refused(
            "two commas", "1,,2", "two commas with no number between them, after coefficient 1", 3),
        refused("a comma last", "1 2,", "a comma after the last coefficient", 4)));

// Root lists, as "Copy Roots" writes them, expanded to the product of their factors.
TEST(RootList, readsCopiedRootsToTheirProduct)
{
    // The line break after the last root adds no empty root, and the product (x - 1)(x + 2)(x - 3)
    // must equal the cubic exactly.
    const ParsedPolynomial cubicRoots = parseRootList("1\n-2\n3\n", dialogLimits());
    EXPECT_EQ(cubicRoots.message, "");
    EXPECT_EQ(cubicRoots.coefficients, cubic);
    // Commas separate roots just as line breaks do.
    EXPECT_EQ(parseRootList("1, -2, 3", dialogLimits()).coefficients, cubic);

    // x² + x + 1 from its roots −1/2 ± (√3/2)i: the quadratic factor is 1, 1, 1/4 + 3/4 rounded.
    const ParsedPolynomial pair = parseRootList(
        "-0.5 +0.8660254037844386i  # completion\n-0.5 -0.8660254037844386i  # not confirmed\n",
        dialogLimits());
    // The message and then the size are asserted first, because the three checks after them index
    // the coefficients.
    ASSERT_EQ(pair.message, "");
    ASSERT_EQ(pair.coefficients.size(), 3u);
    EXPECT_EQ(pair.coefficients[0], 1.0);
    // The middle coefficient is minus twice the real part, -2 · -0.5 = 1, which is exact.
    EXPECT_EQ(pair.coefficients[1], 1.0);
    // The expected value is computed, not written as 1, because the square of the rounded √3/2 is
    // only 3/4 to within rounding.
    EXPECT_EQ(pair.coefficients[2], 0.25 + 0.8660254037844386 * 0.8660254037844386);
    EXPECT_EQ(pair.form, PolynomialForm::rootList);

    // x² + 4 as "2i" and its conjugate, in U+2212 and in a pure imaginary form.
    EXPECT_EQ(parseRootList("2i\n0 \u2212 2i", dialogLimits()).coefficients,
        (std::vector<double> {1, 0, 4}));
}

TEST(RootList, aLoneNonRealRootIsRefusedOrCompleted)
{
    // No third argument is given, so the default rule for a root without its conjugate applies,
    // which is to refuse the list.
    const ParsedPolynomial refusedList = parseRootList("3\n1 +2i\n", dialogLimits());
    EXPECT_EQ(refusedList.message,
        "root 2, 1 +2i, has no conjugate 1 -2i in the list: the polynomial must be real");
    // The "3" and its line break are characters 1 and 2, so the lone root begins at 3.
    EXPECT_EQ(refusedList.position, 3);
    EXPECT_TRUE(refusedList.coefficients.empty());

    // (x − 3)(x² − 2x + 5)
    const ParsedPolynomial completed
        = parseRootList("3\n1 +2i\n", dialogLimits(), LoneRoots::addConjugate);
    EXPECT_EQ(completed.message, "");
    // The count lets a caller tell that the polynomial has a root the list did not name, here 1 -
    // 2i.
    EXPECT_EQ(completed.conjugatesAdded, 1);
    // The constant is -3 · 5 = -15, the x term 5 + 6 = 11 and the x² term -2 - 3 = -5.
    EXPECT_EQ(completed.coefficients, (std::vector<double> {1, -5, 11, -15}));
}

TEST(RootList, refusalsSayWhereAndWhy)
{
    const struct
    {
        const char *text;
        const char *message;
        // Counted in characters from 1 through the whole list, line breaks included: in "1, , 2"
        // the second comma is character 4. It is 0 when the list is empty of roots or the expanded
        // product breaks a limit.
        int position;
    } cases[] = {
        {"1\n2 +3\n", "root 2, \"2 +3\", is not a number: write a root as 2, -0.5 +0.866i or 2i",
            3},
        {"1, , 2", "a comma with no root beside it", 4},
        {"# nothing but a note\n\n", "no roots", 0},
        {"1e999", "root 1, \"1e999\", is out of range for a double (overflow)", 1},
        // (x − 10⁵)³ = x³ − 3·10⁵x² + 3·10¹⁰x − 10¹⁵
        {"1e5\n1e5\n1e5", "coefficient of x is 3e10, beyond ±1e10", 0},
    };
    // The text is attached to each failure because the cases share one loop and would otherwise
    // look alike.
    for (const auto &c : cases) {
        const ParsedPolynomial parsed = parseRootList(c.text, dialogLimits());
        EXPECT_EQ(parsed.message, c.message) << c.text;
        EXPECT_EQ(parsed.position, c.position) << c.text;
    }
    // Twenty-three roots, one more than allowed. The largest coefficient of (x - 1)^23 is 1352078
    // in magnitude, well under 1e10, so the degree is the only limit this list breaks.
    std::string many;
    for (int i = 0; i < 23; ++i)
        many += "1\n";
    EXPECT_EQ(parseRootList(many, dialogLimits()).message,
        "more than 22 roots: the degree is above the largest allowed, 22");
}

} // namespace
} // namespace polyroots
