// The root table's arithmetic, free of the toolkit.
#include "roottable/roottablerows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace polyroots::roottable {

namespace {

// The same disc, to the bit: a cluster's or a multiple root's entries as one stage lists them.
bool sameDisc(const ListedRoot &a, const ListedRoot &b)
{
    // Bytes are compared, not numbers: identical NaNs match, while 0.0 and −0.0 do not.
    return std::memcmp(&a.value, &b.value, sizeof a.value) == 0
        && std::memcmp(&a.radius, &b.radius, sizeof a.radius) == 0;
}

// Whether two discs have a point in common; the distance is hypot's, within an ulp of the exact
// one, so that discs a rounding apart may count as meeting.
bool discsMeet(const ListedRoot &a, const ListedRoot &b)
{
    return modulus(a.value - b.value) <= a.radius + b.radius;
}

// A row of multiplicity m takes at most m entries, so a further entry of the same disc starts
// another row. The comparison is with the row's first entry only, so a row does not creep along a
// chain of overlapping discs. Identical discs join even unconfirmed; merely meeting ones must both
// be confirmed.
bool joins(const TableRow &row, const ListedRoot &first, const ListedRoot &entry)
{
    const int m = entry.multiplicity;
    if (row.stage == RowStage::notARoot || row.multiplicity != m
        || static_cast<int>(row.entries.size()) >= m)
        return false;
    return sameDisc(first, entry)
        || (first.confirmed && entry.confirmed && discsMeet(first, entry));
}

double argumentOf(Complex z)
{
    // Zero has no direction. The NaN becomes a blank cell in derivedText() and an empty key in
    // keyOf().
    if (!isFinite(z) || (z.re == 0.0 && z.im == 0.0))
        return std::nan("");
    return std::atan2(z.im, z.re) * (180.0 / 3.14159265358979323846);
}

} // namespace

// Goes through the list once, adding each entry to an earlier row that joins() accepts or opening
// a new one, so rows stand in the order of their first entries. Three entries of one disc with
// multiplicity 2 give two rows: the second entry joins the first, and the third finds that row
// full.
std::vector<TableRow> tableRows(const RootReport &report)
{
    std::vector<TableRow> rows;
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &entry = report.roots[i];
        // Only an unconfirmed search entry counts as no root; an unconfirmed completion entry
        // keeps its multiplicity and shows as not confirmed.
        const bool falseValue = entry.stage == RootStage::search && !entry.confirmed;
        if (!falseValue && entry.multiplicity > 1) {
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const TableRow &r) {
                return joins(r, report.roots[static_cast<std::size_t>(r.entries.front())], entry);
            });
            if (row != rows.end()) {
                row->entries.push_back(static_cast<int>(i));
                // Only the entry's nearest double is added, and only if its bits are new; value,
                // radius, stage and confirmation stay those of the first entry.
                if (entry.nearest
                    && std::none_of(row->nearestValues.begin(), row->nearestValues.end(),
                        [&](Complex z) { return std::memcmp(&z, &*entry.nearest, sizeof z) == 0; }))
                    row->nearestValues.push_back(*entry.nearest);
                continue;
            }
        }
        TableRow row {entry.value, entry.nearest, modulus(entry.value), argumentOf(entry.value),
            falseValue ? 0 : entry.multiplicity, entry.radius,
            falseValue
                ? RowStage::notARoot
                : (entry.stage == RootStage::search ? RowStage::search : RowStage::completion),
            entry.confirmed && !falseValue, {static_cast<int>(i)}, {}};
        if (entry.nearest)
            row.nearestValues.push_back(*entry.nearest);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool passes(const TableRow &row, RootFilter filter)
{
    switch (filter) {
    case RootFilter::all:
        return true;
    case RootFilter::realOnly:
        // −0.0 equals 0.0, so it counts as real. A value that is not finite passes neither this
        // filter nor the next.
        return isFinite(row.value) && row.value.im == 0.0;
    case RootFilter::nonRealOnly:
        return isFinite(row.value) && row.value.im != 0.0;
    }
    return true;
}

namespace {

// A sort key: up to two numbers, or none for an empty cell.
struct Key
{
    bool empty;
    double first;
    double second;
};

Key keyOf(const TableRow &row, Column column)
{
    // NaN must become an empty key, since comparing it as a number would break the strict ordering
    // std::stable_sort requires.
    const auto number = [](double v) { return Key {std::isnan(v), v, 0.0}; };
    switch (column) {
    case Column::value:
        return {std::isnan(row.value.re) || std::isnan(row.value.im), row.value.re, row.value.im};
    case Column::nearest:
        if (!row.nearest)
            return {true, 0.0, 0.0};
        return {false, row.nearest->re, row.nearest->im};
    case Column::modulus:
        return number(row.modulus);
    case Column::argument:
        return number(row.argumentDegrees);
    case Column::multiplicity:
        // The 0 of a row that is no root is a real key, not an empty one, so such rows come first
        // when ascending although their cell is blank.
        return number(row.multiplicity);
    case Column::radius:
        return number(row.radius);
    case Column::stage:
        // Sorts by the enumerators' order, not by the translated text.
        return number(static_cast<double>(row.stage));
    case Column::confirmed:
        return number(row.confirmed ? 1.0 : 0.0);
    case Column::count:
        break;
    }
    return {true, 0.0, 0.0};
}

} // namespace

// Returns indices into rows, filtered first and then sorted, so the rows themselves do not move.
std::vector<int> sortedRows(
    const std::vector<TableRow> &rows, RootFilter filter, Column column, bool ascending)
{
    std::vector<int> order;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (passes(rows[i], filter))
            order.push_back(static_cast<int>(i));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Key ka = keyOf(rows[static_cast<std::size_t>(a)], column);
        const Key kb = keyOf(rows[static_cast<std::size_t>(b)], column);
        // Empty keys go last in both directions: moduli 2, blank, 1 become 1, 2, blank ascending
        // and 2, 1, blank descending.
        if (ka.empty || kb.empty)
            return !ka.empty && kb.empty;
        if (ka.first != kb.first)
            return ascending ? ka.first < kb.first : ka.first > kb.first;
        // Complex values tie-break on the imaginary part; other columns have 0 here, so equal rows
        // keep the list's order in either direction.
        return ascending ? ka.second < kb.second : ka.second > kb.second;
    });
    return order;
}

std::string exactText(double value)
{
    char digits[32];
    // 17 significant digits are enough to read back the same double, so 0.1 gives
    // 0.10000000000000001. No terminator is written, hence the end taken from result.ptr.
    const auto result
        = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    return std::string(digits, result.ptr);
}

std::string complexText(Complex z)
{
    if (z.im == 0.0)
        return exactText(z.re);
    const std::string im = exactText(z.im);
    // A negative part brings its own sign: 1 and 2 give "1 +2i", 1 and −2 give "1 -2i".
    return exactText(z.re) + (im.front() == '-' ? " " : " +") + im + "i";
}

std::string derivedText(double value)
{
    if (std::isnan(value))
        return {};
    char digits[32];
    // 15 digits hide the rounding noise of a computed value: 0.1 reads 0.1 here.
    const auto result
        = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    return std::string(digits, result.ptr);
}

std::string tabSeparated(
    const std::vector<std::string> &header, const std::vector<std::vector<std::string>> &lines)
{
    std::string text;
    const auto line = [&text](const std::vector<std::string> &cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::string cell = cells[i];
            // A tab or line break inside a cell would shift the columns or split the line, so each
            // becomes a space.
            std::replace_if(
                cell.begin(), cell.end(),
                [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
            text += (i > 0 ? "\t" : "") + cell;
        }
        text += '\n';
    };
    line(header);
    for (const auto &cells : lines)
        line(cells);
    return text;
}

} // namespace polyroots::roottable
