// The complex product and the scaled quotient, part by part.
#include "enginetesting.h"
#include "tests/support/testname.h"

#include <limits>

namespace polyroots::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct ArithmeticCase
{
    const char *label;
    Complex a;
    Complex b;
    // Compared to the bit, the sign of zero included; a NaN part matches any NaN, its sign and
    // payload being the hardware's.
    Complex expected;
};

void PrintTo(const ArithmeticCase &c, std::ostream *out)
{
    *out << c.label;
}

class ProductTest : public ::testing::TestWithParam<ArithmeticCase>
{ };

TEST_P(ProductTest, IsWrittenOutWithoutShortcuts)
{
    const ArithmeticCase &c = GetParam();
    EXPECT_TRUE(sameBitsOrNaN(c.expected, c.a * c.b)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Table, ProductTest,
    ::testing::Values(ArithmeticCase {"(1+2i)(3+4i)", {1, 2}, {3, 4}, {-5, 10}},
        ArithmeticCase {"i*i", {0, 1}, {0, 1}, {-1, 0}},
        // -0·1 − 0·0 = −0 and −0·0 + 0·1 = +0: the sign of each zero is the arithmetic's.
        ArithmeticCase {"(-0+0i)(1+0i)", {-0.0, 0}, {1, 0}, {-0.0, 0}},
        // inf·0 is NaN: a real operand still goes through all four products.
        ArithmeticCase {"(inf+0i)(1+0i)", {inf, 0}, {1, 0}, {inf, nan}}),
    labelName<ArithmeticCase>);

class QuotientTest : public ::testing::TestWithParam<ArithmeticCase>
{ };

TEST_P(QuotientTest, IsScaledAndFailsAsNaN)
{
    const ArithmeticCase &c = GetParam();
    EXPECT_TRUE(sameBitsOrNaN(c.expected, c.a / c.b)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Table, QuotientTest,
    ::testing::Values(ArithmeticCase {"6/2, real branch", {6, 0}, {2, 0}, {3, 0}},
        ArithmeticCase {"1/i, imaginary branch", {1, 0}, {0, 1}, {0, -1}},
        ArithmeticCase {"(1+i)/(1+i), tie goes to the imaginary branch", {1, 1}, {1, 1}, {1, 0}},
        // A naive |b|² would overflow to infinity and give 0 + 0i.
        ArithmeticCase {"(1+i)/(1e200+1e200i)", {1, 1}, {1e200, 1e200}, {1e-200, 0}},
        ArithmeticCase {"1/inf", {1, 0}, {inf, 0}, {0, 0}},
        // The real branch never fails: s has the sign of b.re and at least its magnitude. A naive
        // |b|² would underflow to 0 here, and the quotient overflows instead.
        ArithmeticCase {"(4+2i)/(2+i), real branch", {4, 2}, {2, 1}, {2, 0}},
        ArithmeticCase {"1/denorm_min overflows, no failure", {1, 0},
            {std::numeric_limits<double>::denorm_min(), 0}, {inf, 0}},
        ArithmeticCase {"1/0", {1, 0}, {0, 0}, {nan, nan}},
        ArithmeticCase {"0/0", {0, 0}, {0, 0}, {nan, nan}},
        ArithmeticCase {"1/(-0-0i)", {1, 0}, {-0.0, -0.0}, {nan, nan}},
        ArithmeticCase {"1/(NaN+1i)", {1, 0}, {nan, 1}, {nan, nan}},
        ArithmeticCase {"1/(1+NaN i)", {1, 0}, {1, nan}, {nan, nan}},
        ArithmeticCase {"1/(inf+inf i), scale factor NaN", {1, 0}, {inf, inf}, {nan, nan}}),
    labelName<ArithmeticCase>);

} // namespace
} // namespace polyroots::testing
