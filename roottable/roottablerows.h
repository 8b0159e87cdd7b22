// The root table's arithmetic, free of the toolkit: one row per distinct root of a report, its
// columns as numbers and texts, the filters, the sort and the tab-separated text the table copies.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <optional>
#include <string>
#include <vector>

namespace polyroots::roottable {

// "not a root": a search value that is not confirmed, which the main window's list strikes through.
enum class RowStage { search, completion, notARoot };

struct TableRow
{
    Complex value; // the first merged entry's
    std::optional<Complex> nearest; // that entry's proven nearest double, when a stage proved it
    double modulus; // |value| by hypot
    // The value's argument in degrees, in (−180, 180]; NaN for 0 and for values not finite.
    double argumentDegrees;
    // The roots the row stands for: its entry's disc holds exactly this many. 0 for a value that is
    // not a root, and for a disc that proves nothing (beyond the range of doubles).
    int multiplicity;
    double radius; // the first merged entry's proven radius
    RowStage stage;
    bool confirmed;
    // The report's entries merged into this row, in list order; the first gives the row's figures.
    std::vector<int> entries;
    // Every merged entry's nearest value, each distinct one once, in list order: the roots of a
    // disc that round apart (a close pair listed twice) each give their own.
    std::vector<Complex> nearestValues;
};

// One row per distinct root, in the order of their first entries in the list. Merged into one row:
// the entries of a root of multiplicity m > 1 (listed m times, each with a disc that holds its m
// roots) and the members of a cluster (k entries of one value, one disc and multiplicity k). Two
// confirmed entries of multiplicity m whose discs meet are taken for one root's: each disc is at
// most a millionth of its modulus wide, and only two distinct roots of multiplicity m that close
// could be taken for one. A row takes at most m entries, and its figures are its first entry's,
// whose disc is proven to hold exactly m roots whatever was merged. A search value that is not
// confirmed stays a row of its own, as the list strikes it through.
std::vector<TableRow> tableRows(const RootReport &report);

enum class RootFilter { all, realOnly, nonRealOnly };

// Real: a value whose imaginary part is exactly 0, as the search and completion write a root they
// take for real. Values not finite are neither real nor non-real, and shown only under `all`.
bool passes(const TableRow &row, RootFilter filter);

enum class Column {
    value,
    nearest,
    modulus,
    argument,
    multiplicity,
    radius,
    stage,
    confirmed,
    count // the number of columns
};

// Rows (indices into `rows`) that pass the filter, ordered by the column, stable: equal keys keep
// the list's order, and Column::count keeps it throughout. Numbers compare by value (a complex one
// by real, then imaginary part); an empty cell (no nearest value, no argument) sorts after every
// number either way.
std::vector<int> sortedRows(
    const std::vector<TableRow> &rows, RootFilter filter, Column column, bool ascending);

// A double with 17 significant digits in the C locale, which reads back to the same double.
std::string exactText(double value);
// A complex value as the main window copies it: "re" for a real value, else "re +imi" or "re -imi",
// each part with 17 significant digits.
std::string complexText(Complex z);
// |z| and the argument with 15 significant digits, within which their rounding in doubles keeps
// them; empty for NaN.
std::string derivedText(double value);

// Lines of cells joined by tabs, each line ending in '\n', the header first. A tab or line break
// inside a cell becomes a space, so that no cell splits.
std::string tabSeparated(
    const std::vector<std::string> &header, const std::vector<std::vector<std::string>> &lines);

} // namespace polyroots::roottable
