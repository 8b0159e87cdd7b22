// Reading numbers in the C locale's form, and writing them and typed text short for messages.
#include "polynomialtext/numbertext.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace polyroots {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The C locale, made once: strtod alone would follow whatever setlocale() chose.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Digits with an optional point and digits, at least one digit in all; then an optional exponent
// whose mark is `mark` (either case) and whose digits are decimal. Returns `begin` for none.
template<typename Digit>
std::size_t scanMantissaAndExponent(
    std::string_view text, std::size_t begin, Digit digit, char mark)
{
    std::size_t i = begin;
    bool digits = false;
    while (i < text.size() && digit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && digit(text[j])) {
            ++j;
            digits = true;
        }
        if (!digits)
            return begin; // a point alone
        i = j;
    }
    if (!digits)
        return begin;
    if (i < text.size() && (text[i] == mark || text[i] == mark - 'a' + 'A')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j; // without digits the mark is not part of the number
        }
    }
    return i;
}

} // namespace

std::size_t scanNumber(std::string_view text, std::size_t begin)
{
    // "0x" starts a hexadecimal number only when a digit follows, as in strtod: "0x" alone and
    // "0x^2" are a 0 and an x.
    if (begin + 2 < text.size() && text[begin] == '0'
        && (text[begin + 1] == 'x' || text[begin + 1] == 'X')) {
        const std::size_t end = scanMantissaAndExponent(text, begin + 2, isHexDigit, 'p');
        if (end != begin + 2)
            return end;
    }
    return scanMantissaAndExponent(text, begin, isDigit, 'e');
}

NumberReading numberValue(std::string_view lexeme)
{
    // strtod needs a terminated string; it reads the same grammar as scanNumber, so it stops at
    // the end.
    const std::string buffer(lexeme);
    char *end = nullptr;
    errno = 0;
    const double value = strtod_l(buffer.c_str(), &end, cLocale());
    const int error = errno;
    NumberReading reading;
    if (end != buffer.c_str() + buffer.size() || buffer.empty())
        return reading;
    if (std::isinf(value)) {
        reading.fault = NumberReading::Fault::overflow;
        return reading;
    }
    // glibc reports ERANGE for every inexact subnormal too; only a value lost entirely is
    // refused, since a subnormal result is still the nearest double.
    if (error == ERANGE && value == 0.0) {
        reading.fault = NumberReading::Fault::underflow;
        return reading;
    }
    reading.fault = NumberReading::Fault::none;
    reading.value = value;
    return reading;
}

NumberReading readNumber(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    constexpr std::string_view minusSign = "\xE2\x88\x92"; // U+2212
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (text.substr(0, minusSign.size()) == minusSign) {
        negative = true;
        text.remove_prefix(minusSign.size());
    }
    if (text.empty() || scanNumber(text, 0) != text.size())
        return {};
    NumberReading reading = numberValue(text);
    if (negative)
        reading.value = -reading.value;
    return reading;
}

std::string shortNumberText(double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, result.ptr);
    // "2e+11" → "2e11", "1e-05" → "1e-5".
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::size_t exponent = e + 1;
    if (exponent < text.size() && text[exponent] == '+')
        text.erase(exponent, 1);
    else if (exponent < text.size() && text[exponent] == '-')
        ++exponent;
    while (exponent + 1 < text.size() && text[exponent] == '0')
        text.erase(exponent, 1);
    return text;
}

std::string quotedExcerpt(std::string_view text)
{
    constexpr std::size_t shown = 40;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            quoted += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += hex[c >> 4];
            quoted += hex[c & 15];
        }
    }
    if (text.size() > shown)
        quoted += "...";
    return quoted + "\"";
}

int characterCount(std::string_view text)
{
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return count;
}

} // namespace polyroots
