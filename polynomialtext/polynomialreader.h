// The one reader of typed polynomials, for the definition dialog, the main window's files and
// pastes, the console solver and the fuzzers: a polynomial in the text form or as a coefficient
// list, or, where the caller asks for it, as a list of roots. Plain C++ without Qt; texts are
// UTF-8. The same text gives the same doubles, to the bit, in every caller; each caller passes
// its own limits (dialogLimits(), consoleLimits()).
//
// Every reader reports a refusal alike, in a ParsedPolynomial without coefficients: `message`
// says why in one sentence for the user (no line number: the caller adds its own place), quoting
// at most 40 characters of a bad token or field, and `position` is the 1-based character where
// the fault lies (one past the end for a text that stops too early, 0 for a fault of the whole
// polynomial: its degree or a coefficient's bound). Numbers are read by readNumber() alone.
#pragma once

#include "polynomialtext/coefficientlist.h"
#include "polynomialtext/limits.h"
#include "polynomialtext/numbertext.h"
#include "polynomialtext/polynomialparser.h"
#include "polynomialtext/rootlist.h"

#include <string_view>

namespace polyroots {

// Reads `text` as a coefficient list when it is one (parseCoefficientList()), else in the text
// form (parsePolynomial()): "1 -2 -5 6", "1, -2, -5, 6" and "x^3 - 2x^2 - 5x + 6" all give
// {1, -2, -5, 6}. No text reads in both forms (a coefficient list holds no x outside a
// hexadecimal number, and a polynomial of degree 1 or more in the text form holds one), so the
// order decides nothing but which refusal is reported: the text form's when the text holds x, X,
// '^', '*', '(', ')', '·', '×' or a superscript digit outside its numbers, the coefficient list's
// otherwise. Root lists are read by parseRootList() alone, since "1 -2" is also a list of roots.
// Reuses `result`'s storage.
void readPolynomial(
    std::string_view text, const PolynomialLimits &limits, ParsedPolynomial &result);

// The same, into a new result.
inline ParsedPolynomial readPolynomial(std::string_view text, const PolynomialLimits &limits)
{
    ParsedPolynomial result;
    readPolynomial(text, limits, result);
    return result;
}

} // namespace polyroots
