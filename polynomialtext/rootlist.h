// Polynomials written as their roots, in the form the main window's "Copy Roots" writes.
#pragma once

#include "polynomialtext/limits.h"
#include "polynomialtext/polynomialparser.h"

#include <string_view>

namespace polyroots {

// What to do with a non-real root whose conjugate the list does not hold.
enum class LoneRoots {
    refuse, // a polynomial with real coefficients has both: the list is refused
    addConjugate // its conjugate is taken as listed right after it
};

// Reads `text` as a list of roots (form rootList) and expands their product, with leading
// coefficient 1: "1\n-2\n3" gives x^3 - 2x^2 - 5x + 6. Roots stand one a line or separated by
// commas; each is "re", "re +imi", "re -imi" or "imi" ("-0.5 +0.8660254037844386i", "2i"), the
// numbers as readNumber() reads them, blanks around and between the parts. From '#' to the end of
// its line is a comment ("  # completion", "  # not confirmed"); blank lines are skipped, a comma
// with no root beside it is refused.
//
// Each non-real root is paired with a later or earlier one of the same real part and the opposite
// imaginary part, to the bit (as "Copy Roots" writes them); one without a partner is refused or
// completed as `lone` says. The product is expanded in double in list order, a pair at the place
// of its first root: (x − r) for a real root, x² − 2a·x + (a·a + b·b) for the pair a ± bi, each
// multiplied into the product so far from the highest power down, so that a text always gives the
// same bits. The degree (roots with added conjugates) must be minDegree … limits.maxDegree, and
// the coefficients meet the bounds of `limits`.
//
// Refused with a position (1-based character of the root; 0 for the degree and the bounds) and a
// message such as "root 2, \"1 +i\", is not a number: write a root as 2, -0.5 +0.866i or 2i",
// "root 3, \"1e999\", is out of range for a double (overflow)", "root 1, 0.5 +0.866i, has no
// conjugate 0.5 -0.866i in the list: the polynomial must be real", "no roots", "more than 22
// roots: the degree is above the largest allowed, 22" or a bound's message.
ParsedPolynomial parseRootList(
    std::string_view text, const PolynomialLimits &limits, LoneRoots lone = LoneRoots::refuse);

} // namespace polyroots
