// Text and JSON forms of one solved polynomial.
#include "cli/record.h"

#include <nlohmann/json.hpp>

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

// A value as JSON shows it with `precision` digits: nlohmann writes the shortest text that reads
// back the same double, which for a value rounded to N ≤ 15 digits is those N digits at most.
nlohmann::ordered_json shownNumber(double value, int precision)
{
    if (!std::isfinite(value))
        return nullptr;
    if (precision == 0 || precision == 17)
        return value;
    return readBack(numberText(value, precision));
}

const char *stageName(RootStage stage)
{
    return stage == RootStage::search ? "search" : "completion";
}

const char *statusName(const Record &record)
{
    if (!record.certified)
        return "search-only";
    switch (record.report.status) {
    case CompletionStatus::complete:
        return "complete";
    case CompletionStatus::unsettled:
        return "unsettled";
    case CompletionStatus::invalidInput:
        break;
    }
    return "invalid-input";
}

int unconfirmedCount(const RootReport &report)
{
    int count = 0;
    for (const ListedRoot &root : report.roots)
        count += root.confirmed ? 0 : 1;
    return count;
}

int degreeOf(const Record &record)
{
    return static_cast<int>(record.coefficients.size()) - 1;
}

} // namespace

void appendNumber(std::string &out, double value, int precision)
{
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    char buffer[64];
    const std::to_chars_result result = precision == 0
        ? std::to_chars(buffer, buffer + sizeof buffer, value)
        : std::to_chars(
            buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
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
    out += "# line ";
    out += std::to_string(record.lineNumber);
    out += ", degree ";
    out += std::to_string(degreeOf(record));
    out += ": search ";
    out += std::to_string(report.searchCount);
    if (record.certified) {
        out += ", completion ";
        out += std::to_string(report.addedCount);
        out += ", unconfirmed ";
        out += std::to_string(unconfirmedCount(report));
        if (report.status == CompletionStatus::invalidInput)
            out += " (completion did not run)";
    } else {
        out += " (search only: not certified)";
    }
    out += '\n';
    for (const ListedRoot &root : report.roots) {
        appendNumber(out, root.value.re, precision);
        out += ' ';
        appendNumber(out, root.value.im, precision);
        out += ' ';
        out += stageName(root.stage);
        if (record.certified) {
            out += root.confirmed ? " confirmed " : " unconfirmed ";
            out += radiusText(root.radius, precision);
            out += ' ';
            out += std::to_string(root.multiplicity);
        }
        out += '\n';
    }
    out += '\n';
}

void appendJson(std::string &out, const Record &record, int precision)
{
    using Json = nlohmann::ordered_json;
    const RootReport &report = record.report;
    const bool known = record.certified;
    // Objects filled member by member in reserved storage: nlohmann's initializer lists copy
    // every value and were most of the time of formatting a record.
    const auto object = [](std::size_t size) {
        Json value(Json::value_t::object);
        value.get_ref<Json::object_t &>().reserve(size);
        return value;
    };
    Json roots(Json::value_t::array);
    roots.get_ref<Json::array_t &>().reserve(report.roots.size());
    for (const ListedRoot &root : report.roots) {
        Json entry = object(6);
        Json::object_t &members = entry.get_ref<Json::object_t &>();
        members.emplace("re", shownNumber(root.value.re, precision));
        members.emplace("im", shownNumber(root.value.im, precision));
        members.emplace("stage", stageName(root.stage));
        members.emplace("confirmed", known ? Json(root.confirmed) : Json(nullptr));
        members.emplace("radius",
            known && std::isfinite(root.radius) ? Json(readBack(radiusText(root.radius, precision)))
                                                : Json(nullptr));
        members.emplace("multiplicity", known ? Json(root.multiplicity) : Json(nullptr));
        roots.push_back(std::move(entry));
    }
    Json found = object(2);
    found.get_ref<Json::object_t &>().emplace("search", report.searchCount);
    found.get_ref<Json::object_t &>().emplace(
        "completion", known ? Json(report.addedCount) : Json(nullptr));

    Json result = object(9);
    Json::object_t &members = result.get_ref<Json::object_t &>();
    members.emplace("line", record.lineNumber);
    members.emplace("degree", degreeOf(record));
    // The coefficients as read, in full whatever the precision: they are the input.
    members.emplace("coefficients", record.coefficients);
    members.emplace("leadingReplaced", record.leadingReplaced);
    members.emplace("roots", std::move(roots));
    members.emplace("found", std::move(found));
    members.emplace("unconfirmed", known ? Json(unconfirmedCount(report)) : Json(nullptr));
    members.emplace("status", statusName(record));
    out += result.dump();
    out += '\n';
}

} // namespace polyroots::cli
