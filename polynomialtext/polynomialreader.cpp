// Choosing the form of a typed polynomial.
#include "polynomialtext/polynomialreader.h"

#include <utility>

namespace polyroots {

namespace {

// A character that only the text form has, outside its numbers; U+00B7, U+00D7 and the
// superscript digits are told by their UTF-8 lead bytes 0xC2, 0xC3 and 0xE2 ("²", "·", "×",
// "⁴"), which no number holds.
bool looksLikeTextForm(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = scanNumber(text, i);
        if (end != i) {
            i = end;
            continue;
        }
        const char c = text[i];
        if (c == 'x' || c == 'X' || c == '^' || c == '*' || c == '(' || c == ')')
            return true;
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == 0xC2 || byte == 0xC3 || (byte == 0xE2 && text.substr(i, 3) != "\xE2\x88\x92"))
            return true;
        ++i;
    }
    return false;
}

} // namespace

void readPolynomial(std::string_view text, const PolynomialLimits &limits, ParsedPolynomial &result)
{
    parseCoefficientList(text, limits, result);
    if (result.ok())
        return;
    ParsedPolynomial expression = parsePolynomial(text, limits);
    if (expression.ok() || looksLikeTextForm(text))
        result = std::move(expression);
}

} // namespace polyroots
