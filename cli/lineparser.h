// One line of input read into a polynomial: numbers in the C locale, separated by blanks or commas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace polyroots::cli {

// The degrees the console solver accepts: those of the definition dialog, where the search and
// the completion were measured. Above them the search's cost grows with the cube of the degree
// and its share of roots found drops.
inline constexpr int minDegree = 1;
inline constexpr int maxDegree = 22;

struct ParsedLine
{
    enum class Kind { skipped, polynomial, bad };
    Kind kind = Kind::skipped;
    // Highest power first, every one finite; only meaningful for a polynomial.
    std::vector<double> coefficients;
    // For a bad line: what is wrong with it, as one sentence for the user without a line number.
    std::string problem;
};

// Splits `line` at commas and at runs of blanks (space, tab, carriage return, vertical tab, form
// feed). Between two commas, or between a comma and an end of the line, there must be a number: a
// missing value is an error, never silently left out. Each field is read with strtod's rules in
// the C locale, whatever the process's locale: decimal and hexadecimal floating forms with an
// optional sign. Accepted are finite values whose text is a number to its last character; a value
// that overflows a double, or a non-zero one that underflows to 0, is an error, while a subnormal
// result is kept as the nearest double. Blank lines and lines whose first non-blank character is
// '#' are skipped. A polynomial must have degree minDegree … maxDegree; the first problem found
// makes the line bad. Reuses `result`'s storage.
void parseLine(std::string_view line, ParsedLine &result);

} // namespace polyroots::cli
