// One solved polynomial as the console solver writes it, and as the main window exports its
// roots: text lines, one JSON object, or CSV rows. Plain C++ on the engine's report, without Qt;
// the fields are described in docs/console-output.md.
#pragma once

#include "engine/rootreport.h"

#include <string>
#include <vector>

namespace polyroots::cli {

struct Record
{
    long lineNumber = 0;
    std::vector<double> coefficients; // as read, highest power first
    // Leading zero coefficients of `coefficients` left out before solving: the degree is that
    // many below theirs.
    int droppedLeadingZeros = 0;
    // The search solved it with 1 as its leading coefficient, so that its values belong to that
    // polynomial; the certification is for the one given.
    bool leadingReplaced = false;
    // False with --search-only: the roots are solve()'s alone, and confirmed, radius and
    // multiplicity are unknown, not false, +infinity and 0.
    bool certified = true;
    // False above the search's degrees: every root is the certified stages'.
    bool searchRun = true;
    RootReport report;
};

// How many listed roots have a value that is not finite: they lie beyond the range of double,
// and every form below says so instead of writing a number for them.
int beyondRangeCount(const RootReport &report);

// The record's status, as JSON and CSV write it: "beyond-range" when some root's value is not
// finite, else "search-only" without certification, else the completion's "complete",
// "unsettled" or "invalid-input".
const char *statusName(const Record &record);

// Appends the record as text: a '#' comment line with the line number, degree and counts, one
// line per root (real part, imaginary part, stage, confirmed or unconfirmed, radius, multiplicity,
// and the proven nearest value as "re,im" with 17 significant digits or "-" where none is proven;
// only the first three without certification; "beyond-range" for both parts of a value that is
// not finite), and a blank line.
void appendText(std::string &out, const Record &record, int precision);

// Appends the record as one JSON object on one line (JSON Lines), with the members in a fixed
// order. A value unknown or not proven (a radius without a disc, the fields of --search-only) is
// null, and so are the parts of a value beyond the range of double, whose record then has the
// status "beyond-range". Numbers are written in the shortest form that reads back to the double
// shown, as nlohmann-json writes them ("1.0", "-1e-08", "1e+307"); the nearest value's parts,
// nearestRe and nearestIm, always with 17 significant digits, null where none is proven.
void appendJson(std::string &out, const Record &record, int precision);

// The header line of the CSV form, "line,real,imaginary,radius,multiplicity,stage,confirmed,
// status,nearest_real,nearest_imaginary", with its '\n'.
void appendCsvHeader(std::string &out);

// Appends one CSV row per root (RFC 4180; no field needs quoting): the line number, the real and
// imaginary parts (empty beyond the range of double), the radius (empty when no disc is proven or
// without certification), the multiplicity and whether it is confirmed ("true" or "false"; both
// empty without certification), the stage, the record's status, and the proven nearest value's
// parts with 17 significant digits (both empty where none is proven).
void appendCsv(std::string &out, const Record &record, int precision);

// `precision` significant digits (0: the shortest text that reads back the same double), in the
// C locale's form; "inf", "-inf" and "nan" for the values that have no digits.
void appendNumber(std::string &out, double value, int precision);

// A certified radius printed with `precision` digits and rounded upward, so that the printed
// bound still holds: the text, whose value is at least `radius`.
std::string radiusText(double radius, int precision);

} // namespace polyroots::cli
