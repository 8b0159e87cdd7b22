// Reading one input line into a polynomial's coefficients.
#include "cli/lineparser.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace polyroots::cli {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The C locale, made once: strtod alone would follow whatever setlocale() chose.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// The field as the user wrote it, short and printable, for a message.
std::string quoted(std::string_view field)
{
    constexpr std::size_t shown = 40;
    std::string text = "\"";
    for (std::size_t i = 0; i < field.size() && i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            text += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 15];
        }
    }
    if (field.size() > shown)
        text += "...";
    return text + "\"";
}

std::string coefficientProblem(std::size_t index, std::string_view field, const char *what)
{
    return "coefficient " + std::to_string(index) + ", " + quoted(field) + ", " + what;
}

// Reads one field; false with the problem set when it is not an acceptable value.
bool readNumber(std::string_view field, std::size_t index, std::string &buffer, double &value,
    std::string &problem)
{
    // strtod needs a terminated string; an embedded NUL then ends the number early and is caught
    // by the length check below.
    buffer.assign(field.data(), field.size());
    char *end = nullptr;
    errno = 0;
    value = strtod_l(buffer.c_str(), &end, cLocale());
    const int error = errno;
    if (end != buffer.c_str() + buffer.size()) {
        problem = coefficientProblem(index, field, "is not a number");
        return false;
    }
    if (error == ERANGE && std::isinf(value)) {
        problem = coefficientProblem(index, field, "is out of range for a double (overflow)");
        return false;
    }
    if (!std::isfinite(value)) {
        problem = coefficientProblem(index, field, "is not finite");
        return false;
    }
    // glibc reports ERANGE for every inexact subnormal too; only a value lost entirely is an
    // error, since a subnormal result is still the nearest double.
    if (error == ERANGE && value == 0.0) {
        problem = coefficientProblem(
            index, field, "is out of range for a double (underflow: it would read as 0)");
        return false;
    }
    return true;
}

} // namespace

void parseLine(std::string_view line, ParsedLine &result)
{
    result.coefficients.clear();
    result.problem.clear();
    std::size_t position = 0;
    while (position < line.size() && isBlank(line[position]))
        ++position;
    if (position == line.size() || line[position] == '#') {
        result.kind = ParsedLine::Kind::skipped;
        return;
    }
    result.kind = ParsedLine::Kind::bad;
    if (line.find_first_not_of(" \t\r\v\f,") == std::string_view::npos) {
        result.problem = "no coefficients";
        return;
    }

    std::string buffer;
    // Commas cut the line into segments and blanks cut a segment into fields: "1, 2" and "1 2"
    // are the same, but a segment without a field is a missing value, not nothing.
    std::size_t segmentStart = 0;
    while (true) {
        const std::size_t comma = std::min(line.find(',', segmentStart), line.size());
        const std::size_t before = result.coefficients.size();
        std::size_t position = segmentStart;
        while (true) {
            while (position < comma && isBlank(line[position]))
                ++position;
            if (position == comma)
                break;
            std::size_t end = position;
            while (end < comma && !isBlank(line[end]))
                ++end;
            if (result.coefficients.size() == maxDegree + 1) {
                result.problem = "more than " + std::to_string(maxDegree + 1)
                    + " coefficients: the degree is above the largest allowed, "
                    + std::to_string(maxDegree);
                return;
            }
            double value = 0.0;
            if (!readNumber(line.substr(position, end - position), result.coefficients.size() + 1,
                    buffer, value, result.problem))
                return;
            result.coefficients.push_back(value);
            position = end;
        }
        if (result.coefficients.size() == before) {
            if (before == 0)
                result.problem = "a comma before the first coefficient";
            else if (comma == line.size())
                result.problem = "a comma after the last coefficient";
            else
                result.problem = "two commas with no number between them, after coefficient "
                    + std::to_string(before);
            return;
        }
        if (comma == line.size())
            break;
        segmentStart = comma + 1;
    }
    const int degree = static_cast<int>(result.coefficients.size()) - 1;
    if (degree < minDegree) {
        result.problem = "a single coefficient is a constant, of degree 0: the degree must be "
            + std::to_string(minDegree) + " to " + std::to_string(maxDegree);
        return;
    }
    result.kind = ParsedLine::Kind::polynomial;
}

} // namespace polyroots::cli
