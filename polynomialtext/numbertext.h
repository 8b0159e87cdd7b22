// Numbers as every reader of typed polynomials reads them, and the short forms in which messages
// write numbers and quote what was typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace polyroots {

struct NumberReading
{
    enum class Fault {
        none,
        notANumber, // not in the form below, to the last character
        overflow, // beyond the range of double
        underflow // not 0, yet below half the smallest subnormal: it would read as 0
    };
    Fault fault = Fault::notANumber;
    double value = 0.0; // the nearest double (a subnormal too); 0 unless ok()

    bool ok() const { return fault == Fault::none; }
};

// Reads one number such as "1e5", "-2.5E-3", "+.5", "−3" (U+2212), "0x1p-3" or "  12.  ", in the
// C locale's form whatever the process locale: an optional sign ('+', '-' or U+2212), then a
// decimal number (digits with an optional point, an optional exponent "e-3") or a hexadecimal
// one ("0x" and hexadecimal digits with an optional point, an optional binary exponent "p-3"),
// spaces and tabs around. Nothing else: no group separators, no "inf" or "nan". The value is the
// correctly rounded double, as strtod gives it; a subnormal is kept, and a value that overflows
// or that would underflow to 0 is refused. The one number reader of the coefficient boxes, the
// coefficient lists, the root lists and the text form.
NumberReading readNumber(std::string_view text);

// The end of the longest unsigned number (as above, without sign and blanks) that starts at
// `begin`, or `begin` when none does.
std::size_t scanNumber(std::string_view text, std::size_t begin);

// The value of an unsigned number exactly as scanNumber delimits it.
NumberReading numberValue(std::string_view lexeme);

// A number in the shortest form that reads back to it, exponent without '+' or leading zeros:
// "2e11", "0.001", "-2.5e-7". The form of the numbers in the readers' messages.
std::string shortNumberText(double value);

// What the user typed, for a message: between double quotes, its first 40 bytes at most (then
// "..."), with every byte that is not printable ASCII, and '"' and '\', written as "\xNN".
std::string quotedExcerpt(std::string_view text);

// The characters (code points) of UTF-8 text: the bytes that are not continuation bytes.
int characterCount(std::string_view text);

} // namespace polyroots
