// Polynomials written as text: the reader and expansion behind the dialog's text line, the strict
// number reader of its coefficient boxes, and the text form that reads back to the same doubles.
// Plain C++ without Qt; texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace polyroots {

// The bounds a polynomial read from text must meet; the defaults are those of the dialog.
struct PolynomialLimits
{
    int maxDegree = 22;
    double maxCoefficient = 1e10; // every coefficient lies within ±maxCoefficient
    double minLeadingModulus = 0.01; // the leading coefficient has at least this magnitude
};

struct ParsedPolynomial
{
    // Highest power first, degree + 1 entries (2 or more); empty when the text was not read.
    std::vector<double> coefficients;
    // Why the text was not read, such as "unexpected ')' at 7"; empty on success.
    std::string message;
    // 1-based character (code point) where the fault lies; one past the end for a text that
    // stops too early; 0 for faults of the whole polynomial (its degree, a coefficient's bound).
    int position = 0;

    bool ok() const { return message.empty(); }
};

// Reads and expands a polynomial in x, for instance "x^3 - 2x^2 - 5x + 6", "2x² + 3",
// "(x-1)^3 (x+2)" or "0.01x^22 - 1e10x^20".
//
// Grammar (spaces and tabs between tokens are ignored):
//   sum     = [sign] term {sign term}          sign: '+', '-' or U+2212 '−'
//   term    = factor {['*' | '·' | '×'] factor} juxtaposition multiplies when the next factor
//                                              starts with x or '(' ("2x", "x(x+1)", "(x-1)(x+2)");
//                                              a number after a factor needs an explicit '*'
//   factor  = primary [power]                  power: '^' or '**' and whole decimal digits, or
//                                              Unicode superscript digits ("x²²")
//   primary = number | 'x' | 'X' | '(' sum ')'  number: digits with an optional decimal point and
//                                              an optional exponent "e-3", in the C locale's form
// A sign stands only at the start of a sum: "x*-2" is refused, "x*(-2)" is read.
//
// The degree is the highest power the expanded text contains, whether or not its coefficient
// cancels: "(x+1)^2 - x^2" has degree 2 and is refused for its leading coefficient of 0.
//
// Expansion is in double, in a fixed order, so that a text always gives the same bits:
// - a sum or difference adds coefficient by coefficient, left to right;
// - in a product a·b the coefficient of x^k accumulates a_i·b_(k−i) from 0.0 in increasing i,
//   the power of the left factor; a chain "a b c" multiplies left to right, ((a·b)·c);
// - p^n for a non-constant p multiplies left to right, ((p·p)·p)…; a constant c^n is computed by
//   squaring, from the lowest bit of n up (n may then be large: "2^100").
//
// Refused, with a message and the coefficients left empty: unreadable text ("unexpected ')' at
// 7", "unexpected end of text at 6", "missing ')' for the '(' at 1"), a degree beyond the limits
// ("degree 25 is above the maximum of 22", "degree 0 is below the minimum of 1"), a coefficient
// beyond the bound ("coefficient of x^3 is 2e11, beyond ±1e10", or "… overflows" when it is not
// finite), and a leading coefficient of 0 or of magnitude below minLeadingModulus.
ParsedPolynomial parsePolynomial(std::string_view text, const PolynomialLimits &limits = {});

// Reads one number such as "1e5", "-2.5E-3", "+.5" or "  12.  ", in the C locale's form whatever
// the process locale: an optional sign, digits with an optional decimal point, an optional
// exponent, spaces around. Nothing else, no group separators, no "inf" or "nan". A value beyond
// the range of double reads as ±infinity, one below its smallest magnitude as 0. Empty when the
// text is not such a number.
std::optional<double> readNumber(std::string_view text);

// The coefficients, highest power first (2 or more, all finite), as a text parsePolynomial reads
// back to the same doubles: each written with 17 significant digits in the C locale's form,
// terms of coefficient 0 left out except the leading one, a coefficient ±1 written as its sign
// alone before a power of x: "x^3 - 2x^2 - 5x + 6". A coefficient −0 reads back as +0.
std::string exactPolynomialText(const std::vector<double> &coefficients);

// A number in the shortest form that reads back to it, exponent without '+' or leading zeros:
// "2e11", "0.001", "-2.5e-7". The form of the numbers in parsePolynomial's messages.
std::string shortNumberText(double value);

} // namespace polyroots
