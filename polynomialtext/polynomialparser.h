// Polynomials written in the text form ("x^3 - 2x^2 - 5x + 6"): its reader and expansion, the
// bounds every reader checks, and the exact text that reads back to the same doubles. Plain C++
// without Qt; texts are UTF-8.
#pragma once

#include "polynomialtext/limits.h"

#include <string>
#include <string_view>
#include <vector>

namespace polyroots {

// The forms a typed polynomial comes in.
enum class PolynomialForm {
    textForm, // "x^3 - 2x^2 - 5x + 6"
    coefficientList, // "1 -2 -5 6", "1, -2, -5, 6"
    rootList // "-2", "1", "0.5 +0.8660254037844386i", one a line or comma-separated
};

struct ParsedPolynomial
{
    // Highest power first, degree + 1 entries (2 or more); empty when the text was not read.
    std::vector<double> coefficients;
    // Why the text was not read, such as "unexpected ')' at 7"; empty on success. It quotes at
    // most 40 characters of what was typed.
    std::string message;
    // 1-based character (code point) where the fault lies; one past the end for a text that
    // stops too early; 0 for faults of the whole polynomial (its degree, a coefficient's bound).
    int position = 0;
    // The form it was read in; for a refused text, the form whose message this is.
    PolynomialForm form = PolynomialForm::textForm;
    // For a root list: the conjugates added to lone non-real roots, when the caller asked.
    int conjugatesAdded = 0;

    bool ok() const { return message.empty(); }
};

// Reads and expands a polynomial in x, for instance "x^3 - 2x^2 - 5x + 6", "2x² + 3",
// "(x-1)^3 (x+2)" or "0.01x^22 - 1e10x^20".
//
// Grammar (blanks between tokens are ignored: space, tab, carriage return, vertical tab, form
// feed):
//   sum     = [sign] term {sign term}          sign: '+', '-' or U+2212 '−'
//   term    = factor {['*' | '·' | '×'] factor} juxtaposition multiplies when the next factor
//                                              starts with x or '(' ("2x", "x(x+1)", "(x-1)(x+2)");
//                                              a number after a factor needs an explicit '*'
//   factor  = primary [power]                  power: '^' or '**' and whole decimal digits, or
//                                              Unicode superscript digits ("x²²")
//   primary = number | 'x' | 'X' | '(' sum ')'  number: unsigned, as readNumber reads it ("2.5",
//                                              "1e-3", "0x1p-3"); "0x" followed by no hexadecimal
//                                              digit is 0 times x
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
// 7", "unexpected end of text at 6", "missing ')' for the '(' at 1", "number '1e400' at 1 is too
// large", "number '1e-400' at 1 is too small: it would read as 0"), a degree beyond the limits
// ("degree 25 is above the maximum of 22", "degree 0 is below the minimum of 1"), a coefficient
// beyond the bound ("coefficient of x^3 is 2e11, beyond ±1e10", or "… overflows" when it is not
// finite), and a leading coefficient of 0 or of magnitude below minLeadingModulus (0 is allowed
// when that bound is 0). This reads the text form alone; readPolynomial() reads coefficient lists
// too.
ParsedPolynomial parsePolynomial(std::string_view text, const PolynomialLimits &limits = {});

// The bounds of `limits` on coefficients already read (highest power first, 2 or more): empty
// when they hold, else the message parsePolynomial gives, naming the first power that breaks one
// from the highest down ("coefficient of x^3 is 2e11, beyond ±1e10", "constant term overflows",
// "the leading coefficient 0.001 is below 0.01 in magnitude"). The degree is not checked.
std::string coefficientBoundsProblem(
    const std::vector<double> &coefficients, const PolynomialLimits &limits);

// The coefficients, highest power first (2 or more, all finite), as a text parsePolynomial reads
// back to the same doubles: each written with 17 significant digits in the C locale's form,
// terms of coefficient 0 left out except the leading one, a coefficient ±1 written as its sign
// alone before a power of x: "x^3 - 2x^2 - 5x + 6". A coefficient −0 reads back as +0.
std::string exactPolynomialText(const std::vector<double> &coefficients);

} // namespace polyroots
