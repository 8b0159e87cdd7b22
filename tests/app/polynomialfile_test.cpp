// The polynomial file on its own: saved texts read back to the same bits, files written by hand,
// and the files refused with their messages.
#include "app/polynomialfile.h"

#include "tests/support/bits.h"
#include "tests/support/random.h"
#include "tests/support/testname.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using polyroots::maxPolynomialFileSize;
using polyroots::polynomialFileText;
using polyroots::readPolynomialFile;
using polyroots::testing::sameBits;

namespace {

// One row: the bytes of a file, and either the coefficients they must give or the message that
// refuses them. A row that is read has "" as its message, and a refused one has no coefficients.
// The test compares both fields for either kind, so a refusal that still hands out coefficients
// fails too.
struct FileCase
{
    // Printed when a row fails and turned into the test's name, which gtest wants to be distinct
    // within the suite.
    const char *label;
    // A std::string rather than a C string because two rows hold NUL bytes, which would end a C
    // string early; those rows pass their length.
    std::string content;
    std::vector<double> coefficients; // empty: refused
    const char *message; // the message when refused
};

// gtest finds this overload through the namespace of FileCase, so the two must stay together;
// without it a failing row would be printed as raw bytes.
void PrintTo(const FileCase &c, std::ostream *out)
{
    *out << c.label;
}

class FileTest : public ::testing::TestWithParam<FileCase>
{ };

TEST_P(FileTest, readsOrRefusesWithItsMessage)
{
    const polyroots::PolynomialFile file = readPolynomialFile(GetParam().content);
    // Both checks are EXPECT, so a wrong message does not hide what became of the coefficients.
    EXPECT_EQ(file.message, GetParam().message);
    EXPECT_EQ(file.coefficients, GetParam().coefficients);
}

const std::string degree23 = "x^23 + 1\n";
// The number 1 on `count` lines.
std::string ones(int count)
{
    std::string text;
    // The last line gets its LF too. ones(23) is read as the 23 coefficients of a degree 22
    // polynomial; ones(24) has too many numbers for either reading.
    for (int i = 0; i < count; ++i)
        text += "1\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(Files, FileTest,
    ::testing::Values(FileCase {"saved form",
                          "# polyroots polynomial of degree 3\n# comment\nx^3 - 2x^2 - 5x + 6\n",
                          {1, -2, -5, 6}, ""},
        FileCase {"written by hand, no header, no final LF", "x^2 - 1", {1, 0, -1}, ""},
        FileCase {"CR LF, byte-order mark, blank lines, a comment after the text",
            "\xef\xbb\xbf# saved on Windows\r\n\r\n  2x² + 3  # two roots\r\n\r\n", {2, 0, 3}, ""},
        FileCase {"a coefficient list", "# as the text line takes it\n1, -2, -5, 6\n",
            {1, -2, -5, 6}, ""},
        FileCase {"empty", "", {}, "no polynomial in the file"},
        FileCase {"comments only", "# nothing\n   # here\n\n", {}, "no polynomial in the file"},
        // Line breaks are blanks, as in the text line: x^2 - 1 x + 1.
        FileCase {"two lines of text, read as one", "x^2 - 1\n# between\nx + 1\n", {1, -1, 1}, ""},
        FileCase {"two lines that are neither, refused as roots", "x^2 - 1\nx + )\n", {},
            "line 1, read as a list of roots: root 1, \"x^2 - 1\", is not a number: write a root "
            "as 2, -0.5 +0.866i or 2i"},
        FileCase {"Copy Roots' text of (x-1)(x+2)(x-3)", "1\n-2\n3\n", {1, -2, -5, 6}, ""},
        FileCase {"Copy Roots' text with a pair, comments and a value that is no root",
            "# roots of (x-2)(x^2+1)\n2\n0 +1i  # completion\n5  # not confirmed\n"
            "0 -1i  # completion\n",
            {1, -2, 1, -2}, ""},
        FileCase {"the one root of x-2", "2  # confirmed\n", {1, -2}, ""},
        FileCase {"a lone complex root", "# header\n1\n0.5 +0.75i\n", {},
            "line 3, read as a list of roots: root 2, 0.5 +0.75i, has no conjugate 0.5 -0.75i in "
            "the list: the polynomial must be real"},
        // Too many for roots, but 23 coefficients: the one reading there is.
        FileCase {"23 lines of 1", ones(23), std::vector<double>(23, 1.0), ""},
        FileCase {"more than 22 roots", ones(24), {},
            "line 23, read as a list of roots: more than 22 roots: the degree is above the largest "
            "allowed, 22"},
        FileCase {"a syntax error names its line", "# header\n\nx^2 + )\n", {},
            "line 3: unexpected ')' at 7"},
        FileCase {"degree 23", degree23, {}, "line 1: degree 23 is above the maximum of 22"},
        FileCase {"leading coefficient below 0.01", "0.001x + 1\n", {},
            "line 1: the leading coefficient 0.001 is below 0.01 in magnitude"},
        FileCase {"a PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {},
            "not a text file: line 1 holds bytes that are not text"},
        FileCase {"a NUL byte", std::string("x^2 - 1\0", 8), {},
            "not a text file: line 1 holds bytes that are not text"},
        FileCase {"Latin-1, not UTF-8", "# d\xe9j\xe0 vu\nx - 1\n", {},
            "not a text file: line 1 holds bytes that are not text"},
        FileCase {"an overlong UTF-8 form", "x \xc0\xab 1\n", {},
            "not a text file: line 1 holds bytes that are not text"},
        FileCase {"a UTF-16 surrogate in UTF-8", "x \xed\xa0\x80 1\n", {},
            "not a text file: line 1 holds bytes that are not text"},
        FileCase {"one byte above the size limit", std::string(maxPolynomialFileSize + 1, '#'), {},
            "the file holds 65537 bytes, more than a polynomial file's 65536"},
        FileCase {"a CSV of roots", "real,imaginary,radius\n1,0,0\n", {},
            "line 1, read as a list of roots: root 1, \"real\", is not a number: write a root as "
            "2, -0.5 +0.866i or 2i"}),
    [](const ::testing::TestParamInfo<FileCase> &info) {
        // The labels hold blanks, commas and signs, while a gtest parameter name takes only
        // letters, digits and underscores.
        return polyroots::testing::testName(info.param.label);
    });

// A file at the limit is still read: comments fill it up to the last byte.
TEST(PolynomialFile, aFileOfExactlyTheLimitIsRead)
{
    std::string content = "x - 1\n";
    // The text is 6 bytes with its LF, so 65530 signs follow, one long comment line with no LF at
    // its end.
    content += std::string(maxPolynomialFileSize - content.size(), '#');
    EXPECT_EQ(readPolynomialFile(content).coefficients, (std::vector<double> {1, -1}));
}

// What is saved reads back to the same doubles: coefficients without a short decimal form, the
// extremes the dialog allows, zeros and −0, and random ones from a printed seed.
TEST(PolynomialFile, savedTextReadsBackToTheSameBits)
{
    // 5e-324 and 4.9406564584124654e-324 are two spellings of one double, the smallest subnormal.
    // The nextafter value is the first double above 0.01, the smallest leading coefficient
    // accepted.
    std::vector<std::vector<double>> polynomials = {
        {1, -2, -5, 6},
        {0.1, 1.0 / 3, -2.0 / 7, 1e10},
        {0.01, -1e10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5e-324},
        {-1, -0.0},
        {std::nextafter(0.01, 1.0), 4.9406564584124654e-324, -1e10},
    };
    std::mt19937_64 random(polyroots::testing::testSeed());
    // A leading coefficient below 0.01 in magnitude would be refused, but a draw falls there with
    // a chance of about 1 in 10^12, so the draws are not filtered.
    std::uniform_real_distribution<double> coefficient(-1e10, 1e10);
    for (int draw = 0; draw < 20; ++draw) {
        // Sizes run from 2 to 21, that is degrees 1 to 20, all within the limit of 22.
        std::vector<double> drawn(static_cast<std::size_t>(2 + draw), 0.0);
        for (double &value : drawn)
            value = coefficient(random);
        polynomials.push_back(drawn);
    }
    for (const std::vector<double> &coefficients : polynomials) {
        const std::string text = polynomialFileText(coefficients);
        // rfind with position 0 can match only at the very start, so it returns 0 or npos. The
        // header names the degree, one less than the number of coefficients.
        EXPECT_EQ(text.rfind("# polyroots polynomial of degree "
                          + std::to_string(coefficients.size() - 1) + "\n",
                      0),
            0u)
            << text;
        const polyroots::PolynomialFile file = readPolynomialFile(text);
        ASSERT_TRUE(file.ok()) << file.message << "\n" << text;
        // An ASSERT, because the loop below indexes both vectors by the size of the original.
        ASSERT_EQ(file.coefficients.size(), coefficients.size()) << text;
        for (std::size_t i = 0; i < coefficients.size(); ++i) {
            // −0 reads back as +0, the one difference the text form allows.
            const double expected = coefficients[i] == 0.0 ? 0.0 : coefficients[i];
            // Bits are compared because == takes -0 and +0 for equal and so would not notice a
            // zero with the wrong sign.
            EXPECT_TRUE(sameBits(expected, file.coefficients[i])) << text << " at " << i;
        }
    }
}

} // namespace
