// One solved polynomial as the console solver writes it: as text lines or as one JSON object.
#pragma once

#include "engine/rootreport.h"

#include <string>
#include <vector>

namespace polyroots::cli {

struct Record
{
    long lineNumber = 0;
    std::vector<double> coefficients; // as read, highest power first
    bool leadingReplaced = false; // the search solved it with 1 as its leading coefficient
    // False with --search-only: the roots are solve()'s alone, and confirmed, radius and
    // multiplicity are unknown, not false, +infinity and 0.
    bool certified = true;
    RootReport report;
};

// Appends the record as text: a '#' comment line with the line number, degree and counts, one
// line per root (real part, imaginary part, stage, confirmed or unconfirmed, radius, multiplicity;
// only the first three without certification), and a blank line.
void appendText(std::string &out, const Record &record, int precision);

// Appends the record as one JSON object on one line (JSON Lines). Unknown or infinite values,
// and any NaN, are null.
void appendJson(std::string &out, const Record &record, int precision);

// `precision` significant digits (0: the shortest text that reads back the same double), in the
// C locale's form; "inf", "-inf" and "nan" for the values that have no digits.
void appendNumber(std::string &out, double value, int precision);

// A certified radius printed with `precision` digits and rounded upward, so that the printed
// bound still holds: the text, whose value is at least `radius`.
std::string radiusText(double radius, int precision);

} // namespace polyroots::cli
