// One line of the console solver's input read into a polynomial, in either form the reader takes.
#pragma once

#include "polynomialtext/polynomialreader.h"

#include <string_view>

namespace polyroots::cli {

struct ParsedLine
{
    enum class Kind { skipped, polynomial, bad };
    Kind kind = Kind::skipped;
    // The reader's result under consoleLimits(): for a polynomial its coefficients, highest power
    // first, every one finite; for a bad line its message, one sentence without a line number.
    ParsedPolynomial read;
};

// Read by readTypedText() with the console's limits and without root lists: a coefficient list
// ("1 -2 -5 6") or the text form ("x^3 - 2x^2 - 5x + 6"); a byte-order mark before it and a '#'
// comment after it are skipped, and a line with nothing else, or marked "# not confirmed", is
// skipped whole.
void parseLine(std::string_view line, ParsedLine &result);

} // namespace polyroots::cli
