// Reading a polynomial written as its coefficients.
#include "polynomialtext/coefficientlist.h"

#include "polynomialtext/numbertext.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace polyroots {

namespace {

// strtod's spellings of values without digits, which the console once read and refused as not
// finite: named so, rather than "not a number".
bool spellsNonFinite(std::string_view field)
{
    // One sign is dropped, so "-inf" is named like "inf"; in "--inf" a sign remains, and the field
    // is "not a number".
    if (!field.empty() && (field.front() == '+' || field.front() == '-'))
        field.remove_prefix(1);
    std::string lower;
    // Nine characters are enough: "infinity" has eight, so a ninth tells "infinityx" from it, and
    // a long field is not copied whole.
    for (const char c : field.substr(0, 9))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // rfind from position 0 can match only at the start, so "nan(1)" counts as well as "nan".
    return lower == "inf" || lower == "infinity" || lower.rfind("nan", 0) == 0;
}

const char *faultText(NumberReading::Fault fault, std::string_view field)
{
    switch (fault) {
    case NumberReading::Fault::overflow:
        return "is out of range for a double (overflow)";
    case NumberReading::Fault::underflow:
        return "is out of range for a double (underflow: it would read as 0)";
    case NumberReading::Fault::none:
    case NumberReading::Fault::notANumber:
        break;
    }
    return spellsNonFinite(field) ? "is not finite" : "is not a number";
}

} // namespace

bool isListBlank(char c)
{
    // A newline is not a blank here: it stays inside its field, which readNumber() then refuses.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

void parseCoefficientList(
    std::string_view text, const PolynomialLimits &limits, ParsedPolynomial &result)
{
    // `result` may hold an earlier reading, so its fields are reset before anything can be
    // refused; clear() keeps the vector's storage.
    result.coefficients.clear();
    result.message.clear();
    result.position = 0;
    result.form = PolynomialForm::coefficientList;
    result.conjugatesAdded = 0;
    // Drops the coefficients read so far, so a refusal never leaves a partial list. The byte
    // offset becomes a 1-based character: in "1, abc" the field at offset 3 has position 4. npos
    // gives 0, for a fault of the whole text.
    const auto refuse = [&](std::string message, std::size_t offset) {
        result.coefficients.clear();
        result.message = std::move(message);
        result.position
            = offset == std::string_view::npos ? 0 : characterCount(text.substr(0, offset)) + 1;
    };
    // Blanks and commas alone are caught here, so "," is "no coefficients" and not a misplaced
    // comma. The set must stay that of isListBlank() plus the comma.
    if (text.find_first_not_of(" \t\r\v\f,") == std::string_view::npos) {
        refuse("no coefficients", std::string_view::npos);
        return;
    }

    // Commas cut the text into segments and blanks cut a segment into fields: "1, 2" and "1 2"
    // are the same, but a segment without a field is a missing value, not nothing.
    const std::size_t maxCount = static_cast<std::size_t>(limits.maxDegree) + 1;
    std::size_t segmentStart = 0;
    while (true) {
        // Without a further comma find() gives npos, which min() turns into the end of the text:
        // the last segment ends there.
        const std::size_t comma = std::min(text.find(',', segmentStart), text.size());
        const std::size_t before = result.coefficients.size();
        std::size_t position = segmentStart;
        while (true) {
            while (position < comma && isListBlank(text[position]))
                ++position;
            if (position == comma)
                break;
            std::size_t end = position;
            while (end < comma && !isListBlank(text[end]))
                ++end;
            // Tested before the field is read, so one too many is refused for the count even when
            // it is no number. With maxDegree 22, 23 fields pass and the 24th is refused.
            if (result.coefficients.size() == maxCount) {
                refuse("more than " + std::to_string(maxCount)
                        + " coefficients: the degree is above the largest allowed, "
                        + std::to_string(limits.maxDegree),
                    position);
                return;
            }
            const std::string_view field = text.substr(position, end - position);
            const NumberReading number = readNumber(field);
            if (!number.ok()) {
                refuse("coefficient " + std::to_string(result.coefficients.size() + 1) + ", "
                        + quotedExcerpt(field) + ", " + faultText(number.fault, field),
                    position);
                return;
            }
            result.coefficients.push_back(number.value);
            position = end;
        }
        // No field was added in this segment. For "1,,2" the second comma is reported, at 3. For
        // "1, 2," the last segment starts past the end, so segmentStart - 1 points back to the
        // trailing comma, at 5.
        if (result.coefficients.size() == before) {
            if (before == 0)
                refuse("a comma before the first coefficient", comma);
            else if (comma == text.size())
                refuse("a comma after the last coefficient", segmentStart - 1);
            else
                refuse("two commas with no number between them, after coefficient "
                        + std::to_string(before),
                    comma);
            return;
        }
        if (comma == text.size())
            break;
        segmentStart = comma + 1;
    }
    // Every segment gave a field, so at least one coefficient exists here;
    // coefficientBoundsProblem() below reads the first one unasked.
    if (result.coefficients.size() < static_cast<std::size_t>(minDegree) + 1) {
        refuse("a single coefficient is a constant, of degree 0: the degree must be "
                + std::to_string(minDegree) + " to " + std::to_string(limits.maxDegree),
            std::string_view::npos);
        return;
    }
    if (std::string problem = coefficientBoundsProblem(result.coefficients, limits);
        !problem.empty())
        refuse(std::move(problem), std::string_view::npos);
}

} // namespace polyroots
