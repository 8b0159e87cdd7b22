// Text, JSON and CSV forms of one solved polynomial, written straight into the output text.
#include "cli/record.h"

#include "engine/highdegree.h"
#include "engine/shownroot.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace polyroots::cli {

namespace {

// The double that a printed number reads back as. The texts come from appendNumber(), whose form
// from_chars reads in every locale.
double readBack(const std::string &text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string numberText(double value, int precision)
{
    std::string text;
    appendNumber(text, value, precision);
    return text;
}

// A finite double as nlohmann-json writes it, so that the JSON form stays what it was: the
// shortest digits that read back to it, in fixed notation when the decimal point falls within 15
// digits of them and no more than 3 zeros after it ("100000.0", "0.001"), otherwise as "1e+307"
// or "1.5e-08". Without a '.' or an 'e' a reader would take an integer.
void appendJsonDouble(std::string &out, double value)
{
    char buffer[64];
    const std::to_chars_result result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char *text = buffer;
    if (*text == '-') {
        out += '-';
        ++text;
    }
    char digits[24];
    int count = 0;
    const char *c = text;
    for (; c != result.ptr && *c != 'e'; ++c)
        if (*c != '.')
            digits[count++] = *c;
    int exponent = 0;
    std::from_chars(c + (c[1] == '+' ? 2 : 1), result.ptr, exponent);
    const int point = exponent + 1; // digits before the decimal point
    constexpr int maxFixed = 15;
    constexpr int minFixed = -4;
    if (count <= point && point <= maxFixed) {
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(point - count), '0');
        out += ".0";
    } else if (0 < point && point <= maxFixed) {
        out.append(digits, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits + point, static_cast<std::size_t>(count - point));
    } else if (minFixed < point && point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out.append(digits, static_cast<std::size_t>(count));
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        out += 'e';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            out += '0';
        char exponentDigits[8];
        const std::to_chars_result end
            = std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, magnitude);
        out.append(exponentDigits, end.ptr);
    }
}

// A value as JSON shows it with `precision` digits: the shortest text that reads back the double
// that `precision` digits give, which for N ≤ 15 digits is those N digits at most.
void appendShownNumber(std::string &out, double value, int precision)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    appendJsonDouble(
        out, precision == 0 || precision == 17 ? value : readBack(numberText(value, precision)));
}

// The double that the radius's text reads back as: the radius itself at 0 and 17 digits, whose
// texts read back exactly.
double shownRadius(double radius, int precision)
{
    return precision == 0 || precision == 17 ? radius : readBack(radiusText(radius, precision));
}

void appendInteger(std::string &out, long value)
{
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// A proven nearest value's part with 17 significant digits, whatever the precision asked for:
// the double itself, as "%.17g" gives it, with ".0" where that would read as an integer.
void appendNearestPart(std::string &out, double value)
{
    const std::size_t start = out.size();
    appendNumber(out, value, 17);
    if (out.find_first_of(".e", start) == std::string::npos)
        out += ".0";
}

bool finiteValue(const ListedRoot &root)
{
    return isFinite(root.value);
}

const char *stageName(RootStage stage)
{
    return stage == RootStage::search ? "search" : "completion";
}

// Each listed root's certificate for its value as printed with `precision` digits: at 0 and 17
// the value itself, whose text reads back exactly.
std::vector<ShownRoot> shownRoots(const Record &record, int precision)
{
    const RootReport &report = record.report;
    std::vector<ShownRoot> shown;
    shown.reserve(report.roots.size());
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const Complex value = report.roots[i].value;
        const bool exact = precision == 0 || precision == 17;
        const double re = exact ? value.re : readBack(numberText(value.re, precision));
        const double im = exact ? value.im : readBack(numberText(value.im, precision));
        const Complex printed {re, im};
        shown.push_back(shownRoot(report, i, printed,
            [precision](double radius) { return shownRadius(radius, precision); }));
    }
    return shown;
}

int unconfirmedCount(const std::vector<ShownRoot> &shown)
{
    int count = 0;
    for (const ShownRoot &root : shown)
        count += root.confirmed ? 0 : 1;
    return count;
}

int degreeOf(const Record &record)
{
    return static_cast<int>(record.coefficients.size()) - 1 - record.droppedLeadingZeros;
}

} // namespace

int beyondRangeCount(const RootReport &report)
{
    int count = 0;
    for (const ListedRoot &root : report.roots)
        count += finiteValue(root) ? 0 : 1;
    return count;
}

const char *statusName(const Record &record)
{
    // Uncertified, a value that is no number can only be called what it is.
    if (!record.certified)
        return beyondRangeCount(record.report) > 0 ? "beyond-range" : "search-only";
    switch (record.report.status) {
    case CompletionStatus::complete:
        return "complete";
    case CompletionStatus::unsettled:
        return "unsettled";
    case CompletionStatus::beyondRange:
        return "beyond-range";
    case CompletionStatus::invalidInput:
        break;
    }
    return "invalid-input";
}

void appendNumber(std::string &out, double value, int precision)
{
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    char buffer[64];
    char *const end = buffer + sizeof buffer;
    const std::to_chars_result result = precision == 0
        ? std::to_chars(buffer, end, value)
        : std::to_chars(buffer, end, value, std::chars_format::general, precision);
    out.append(buffer, result.ptr);
}

std::string radiusText(double radius, int precision)
{
    std::string text = numberText(radius, precision);
    if (!std::isfinite(radius) || readBack(text) >= radius)
        return text;
    // One unit more in the last printed digit: the digits of the scientific form as an integer.
    char buffer[64];
    const std::to_chars_result result = std::to_chars(
        buffer, buffer + sizeof buffer, radius, std::chars_format::scientific, precision - 1);
    *result.ptr = '\0';
    char *exponentMark = std::strchr(buffer, 'e');
    const int exponent = std::atoi(exponentMark + 1);
    long long digits = 0;
    for (const char *c = buffer; c != exponentMark; ++c)
        if (*c >= '0' && *c <= '9')
            digits = digits * 10 + (*c - '0');
    const std::string larger
        = std::to_string(digits + 1) + "e" + std::to_string(exponent - (precision - 1));
    // Reading the larger decimal rounds to nearest, so the double is still at least the radius;
    // printing that double again gives the decimal back at up to 15 digits. Above, where it may
    // not, the full digits do.
    text = numberText(readBack(larger), precision);
    if (readBack(text) < radius)
        text = numberText(radius, 17);
    return text;
}

void appendText(std::string &out, const Record &record, int precision)
{
    const RootReport &report = record.report;
    const std::vector<ShownRoot> shown = shownRoots(record, precision);
    out += "# line ";
    out += std::to_string(record.lineNumber);
    out += ", degree ";
    out += std::to_string(degreeOf(record));
    if (record.droppedLeadingZeros > 0) {
        out += " (";
        out += std::to_string(record.droppedLeadingZeros);
        out += record.droppedLeadingZeros == 1 ? " leading zero coefficient dropped)"
                                               : " leading zero coefficients dropped)";
    }
    out += ": search ";
    out += std::to_string(report.searchCount);
    if (record.certified) {
        out += ", completion ";
        out += std::to_string(report.addedCount);
        out += ", unconfirmed ";
        out += std::to_string(unconfirmedCount(shown));
        if (report.status == CompletionStatus::invalidInput)
            out += " (completion did not run)";
    } else {
        out += " (search only: not certified)";
    }
    if (const int beyond = beyondRangeCount(report); beyond > 0) {
        out += ", beyond range ";
        out += std::to_string(beyond);
    }
    out += '\n';
    if (!record.searchRun)
        out += "# the search did not run (it runs up to degree " + std::to_string(searchMaxDegree)
            + "): every root is from the certified stages\n";
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &root = report.roots[i];
        if (finiteValue(root)) {
            appendNumber(out, root.value.re, precision);
            out += ' ';
            appendNumber(out, root.value.im, precision);
        } else {
            out += "beyond-range beyond-range";
        }
        out += ' ';
        out += stageName(root.stage);
        if (record.certified) {
            out += shown[i].confirmed ? " confirmed " : " unconfirmed ";
            out += radiusText(shown[i].radius, precision);
            out += ' ';
            out += std::to_string(shown[i].multiplicity);
            out += ' ';
            if (root.nearest) {
                appendNearestPart(out, root.nearest->re);
                out += ',';
                appendNearestPart(out, root.nearest->im);
            } else {
                out += '-';
            }
        }
        out += '\n';
    }
    out += '\n';
}

void appendJson(std::string &out, const Record &record, int precision)
{
    const RootReport &report = record.report;
    const bool known = record.certified;
    const std::vector<ShownRoot> shown = shownRoots(record, precision);
    out += "{\"line\":";
    appendInteger(out, record.lineNumber);
    out += ",\"degree\":";
    appendInteger(out, degreeOf(record));
    // The coefficients as read, in full whatever the precision: they are the input.
    out += ",\"coefficients\":[";
    for (std::size_t i = 0; i < record.coefficients.size(); ++i) {
        if (i)
            out += ',';
        appendShownNumber(out, record.coefficients[i], 0);
    }
    out += "],\"leadingReplaced\":";
    out += record.leadingReplaced ? "true" : "false";
    out += ",\"droppedLeadingZeros\":";
    appendInteger(out, record.droppedLeadingZeros);
    out += ",\"searchRun\":";
    out += record.searchRun ? "true" : "false";
    out += ",\"roots\":[";
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &root = report.roots[i];
        const bool finite = finiteValue(root);
        out += i ? ",{\"re\":" : "{\"re\":";
        appendShownNumber(out, finite ? root.value.re : NAN, precision);
        out += ",\"im\":";
        appendShownNumber(out, finite ? root.value.im : NAN, precision);
        out += ",\"stage\":\"";
        out += stageName(root.stage);
        out += "\",\"confirmed\":";
        out += !known ? "null" : shown[i].confirmed ? "true" : "false";
        out += ",\"radius\":";
        if (known && std::isfinite(shown[i].radius))
            appendShownNumber(out, shownRadius(shown[i].radius, precision), 0);
        else
            out += "null";
        out += ",\"multiplicity\":";
        if (known)
            appendInteger(out, shown[i].multiplicity);
        else
            out += "null";
        out += ",\"nearestRe\":";
        if (known && root.nearest)
            appendNearestPart(out, root.nearest->re);
        else
            out += "null";
        out += ",\"nearestIm\":";
        if (known && root.nearest)
            appendNearestPart(out, root.nearest->im);
        else
            out += "null";
        out += '}';
    }
    out += "],\"found\":{\"search\":";
    appendInteger(out, report.searchCount);
    out += ",\"completion\":";
    if (known)
        appendInteger(out, report.addedCount);
    else
        out += "null";
    out += "},\"unconfirmed\":";
    if (known)
        appendInteger(out, unconfirmedCount(shown));
    else
        out += "null";
    out += ",\"status\":\"";
    out += statusName(record);
    out += "\"}\n";
}

void appendCsvHeader(std::string &out)
{
    out += "line,real,imaginary,radius,multiplicity,stage,confirmed,status,nearest_real,"
           "nearest_imaginary\n";
}

void appendCsv(std::string &out, const Record &record, int precision)
{
    const bool known = record.certified;
    const char *status = statusName(record);
    const std::vector<ShownRoot> shown = shownRoots(record, precision);
    for (std::size_t i = 0; i < record.report.roots.size(); ++i) {
        const ListedRoot &root = record.report.roots[i];
        appendInteger(out, record.lineNumber);
        out += ',';
        if (finiteValue(root)) {
            appendNumber(out, root.value.re, precision);
            out += ',';
            appendNumber(out, root.value.im, precision);
        } else {
            out += ',';
        }
        out += ',';
        if (known && std::isfinite(shown[i].radius))
            out += radiusText(shown[i].radius, precision);
        out += ',';
        if (known)
            appendInteger(out, shown[i].multiplicity);
        out += ',';
        out += stageName(root.stage);
        out += ',';
        if (known)
            out += shown[i].confirmed ? "true" : "false";
        out += ',';
        out += status;
        out += ',';
        if (known && root.nearest) {
            appendNearestPart(out, root.nearest->re);
            out += ',';
            appendNearestPart(out, root.nearest->im);
        } else {
            out += ',';
        }
        out += '\n';
    }
}

} // namespace polyroots::cli
