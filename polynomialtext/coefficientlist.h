// Polynomials written as their coefficients, highest power first: "1 -2 -5 6", "1, -2, -5, 6".
#pragma once

#include "polynomialtext/limits.h"
#include "polynomialtext/polynomialparser.h"

#include <string_view>

namespace polyroots {

// Reads `text` as a coefficient list into `result` (form coefficientList), reusing its storage.
// The text splits at commas and at runs of blanks (space, tab, carriage return, vertical tab, form
// feed); between two commas, or between a comma and an end of the text, there must be a number:
// a missing value is refused, never silently left out. Each number is read by readNumber() (a
// sign, decimal or hexadecimal, a subnormal kept; no overflow, no underflow to 0, no "inf" or
// "nan"). The polynomial must have degree minDegree … limits.maxDegree and meet the coefficient
// bounds of `limits` (coefficientBoundsProblem()).
//
// Refused, the first fault found, with its position (1-based character of the field or comma; 0
// for the degree and the bounds) and one of these messages, which quote a field in at most 40
// bytes with "\xNN" for bytes that are not printable ASCII:
//   "coefficient 2, \"abc\", is not a number"         "coefficient 1, \"nan\", is not finite"
//   "coefficient 1, \"1e999\", is out of range for a double (overflow)"
//   "coefficient 2, \"1e-999\", is out of range for a double (underflow: it would read as 0)"
//   "no coefficients"   "a comma before the first coefficient"   "a comma after the last
//   coefficient"   "two commas with no number between them, after coefficient 1"
//   "more than 23 coefficients: the degree is above the largest allowed, 22"
//   "a single coefficient is a constant, of degree 0: the degree must be 1 to 22"
void parseCoefficientList(
    std::string_view text, const PolynomialLimits &limits, ParsedPolynomial &result);

// True for the characters the coefficient list takes as blanks.
bool isListBlank(char c);

} // namespace polyroots
