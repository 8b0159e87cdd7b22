// The one reader of typed, pasted and saved text: what it leaves out, when a text lists roots,
// and how a text that reads both ways is taken.
#include "polynomialtext/typedtext.h"
#include "tests/support/testname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polyroots {
namespace {

enum class Taken { polynomial, roots, refused, empty };

struct TypedCase
{
    const char *label;
    std::string text;
    AmbiguousText ambiguous;
    Taken taken;
    std::vector<double> coefficients; // exact; empty unless read
    bool bothWays = false;
    int leftOut = 0;
    std::string message = {}; // of a refusal
    int position = 0;
};

void PrintTo(const TypedCase &c, std::ostream *out)
{
    *out << c.label;
}

class TypedTextCase : public ::testing::TestWithParam<TypedCase>
{ };

TEST_P(TypedTextCase, readsAsTheRulesSay)
{
    const TypedCase &c = GetParam();
    TypedTextOptions options;
    options.ambiguous = c.ambiguous;
    const TypedText read = readTypedText(c.text, options);
    EXPECT_EQ(read.empty, c.taken == Taken::empty);
    EXPECT_EQ(read.parsed.ok(), c.taken == Taken::polynomial || c.taken == Taken::roots)
        << read.parsed.message;
    if (read.parsed.ok()) {
        EXPECT_EQ(read.asRoots, c.taken == Taken::roots);
    }
    EXPECT_EQ(read.parsed.coefficients, c.coefficients);
    EXPECT_EQ(read.ambiguous, c.bothWays);
    EXPECT_EQ(read.leftOut, c.leftOut);
    if (c.taken == Taken::refused) {
        EXPECT_EQ(read.parsed.message, c.message);
        EXPECT_EQ(read.parsed.position, c.position);
    }
}

using A = AmbiguousText;

INSTANTIATE_TEST_SUITE_P(Texts, TypedTextCase,
    ::testing::Values(
        // Line breaks are blanks: the same text on one line or several.
        TypedCase {"typed on one line", "1 -2 3", A::polynomial, Taken::polynomial, {1, -2, 3}},
        TypedCase {"pasted on three lines, both ways, as a polynomial", "1\n-2\n3", A::polynomial,
            Taken::polynomial, {1, -2, 3}, true},
        TypedCase {"pasted on three lines, both ways, as roots", "1\n-2\n3", A::roots, Taken::roots,
            {1, -2, -5, 6}, true},
        TypedCase {"several lines are roots for a file", "1\n-2\n3\n", A::rootsOnSeveralLines,
            Taken::roots, {1, -2, -5, 6}, true},
        TypedCase {"one line is a polynomial for a file", "1, -2\n", A::rootsOnSeveralLines,
            Taken::polynomial, {1, -2}, true},
        TypedCase {
            "a text form over two lines", "x^2\n- 1", A::roots, Taken::polynomial, {1, 0, -1}},
        // Only one reading there is.
        TypedCase {"one number is a root", "2", A::polynomial, Taken::roots, {1, -2}},
        TypedCase {"an imaginary unit lists roots", "1 +2i\n1 -2i", A::polynomial, Taken::roots,
            {1, -2, 5}},
        TypedCase {"a Copy Roots note lists roots", "1, -2  # completion", A::polynomial,
            Taken::roots, {1, 1, -2}},
        TypedCase {"a plain comment is only a comment", "1, -2  # my cubic's start", A::polynomial,
            Taken::polynomial, {1, -2}, true},
        // Left out and skipped.
        TypedCase {"lines marked not confirmed are left out", "2\n5  # not confirmed\n-3",
            A::polynomial, Taken::roots, {1, 1, -6}, false, 1},
        TypedCase {"a byte-order mark is skipped", "\xef\xbb\xbf# header\nx^2 - 1\n", A::polynomial,
            Taken::polynomial, {1, 0, -1}},
        TypedCase {"comments and blanks only", "\xef\xbb\xbf# nothing\n  \n", A::polynomial,
            Taken::empty, {}},
        TypedCase {"every line not confirmed", "5  # not confirmed\n", A::polynomial, Taken::empty,
            {}, false, 1},
        // Refused, at the place in the text as given: the mark and the line before count.
        TypedCase {"a fault counts in its line", "\xef\xbb\xbf# header\nx^2 + )\n", A::polynomial,
            Taken::refused, {}, false, 0, "unexpected ')' at 7", 17},
        TypedCase {"a lone root", "1\n0.5 +0.75i", A::polynomial, Taken::refused, {}, false, 0,
            "root 2, 0.5 +0.75i, has no conjugate 0.5 -0.75i in the list: the polynomial must be "
            "real",
            3}),
    [](const ::testing::TestParamInfo<TypedCase> &info) {
        return testing::testName(info.param.label);
    });

// The console reads no lists of roots: one number is a constant, refused as the reader says.
TEST(TypedText, WithoutRootListsOnlyAPolynomialIsRead)
{
    TypedTextOptions options;
    options.limits = consoleLimits();
    options.rootLists = false;
    const TypedText one = readTypedText("2", options);
    EXPECT_FALSE(one.parsed.ok());
    EXPECT_FALSE(one.asRoots);
    const TypedText marked = readTypedText("\xef\xbb\xbf"
                                           "1 0 -1  # x^2 - 1",
        options);
    EXPECT_EQ(marked.parsed.coefficients, (std::vector<double> {1, 0, -1}));
}

} // namespace
} // namespace polyroots
