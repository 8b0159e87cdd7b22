// The polynomial file's reader and writer.
#include "app/polynomialfile.h"

#include "polynomialtext/typedtext.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace polyroots {

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t utf8Length(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xbf; // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf)
            return 0;
    }
    return length;
}

// The number of the first line that holds a byte no text file holds, or 0 when there is none.
int lineOfNonText(std::string_view content)
{
    int line = 1;
    for (std::size_t i = 0; i < content.size();) {
        const char c = content[i];
        if (c == '\n')
            ++line;
        const bool control
            = (static_cast<std::uint8_t>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
            || c == '\x7f';
        const std::size_t length = utf8Length(content, i);
        if (control || length == 0)
            return line;
        i += length;
    }
    return 0;
}

// The line of the 1-based character (code point) `position` of a well-formed UTF-8 text, or 0 for
// position 0.
int lineOfCharacter(std::string_view text, int position)
{
    if (position <= 0)
        return 0;
    int line = 1;
    int character = 0;
    for (const char c : text) {
        if ((static_cast<std::uint8_t>(c) & 0xc0) == 0x80)
            continue;
        if (++character == position)
            break;
        if (c == '\n')
            ++line;
    }
    return line;
}

std::string lineName(int line)
{
    return "line " + std::to_string(line);
}

} // namespace

PolynomialFile readPolynomialFile(std::string_view content)
{
    PolynomialFile file;
    if (content.size() > maxPolynomialFileSize) {
        file.message = "the file holds " + std::to_string(content.size())
            + " bytes, more than a polynomial file's " + std::to_string(maxPolynomialFileSize);
        return file;
    }
    if (const int line = lineOfNonText(content); line != 0) {
        file.message = "not a text file: " + lineName(line) + " holds bytes that are not text";
        return file;
    }
    // Read as the text line reads it; a file of several lines that reads both ways is what Copy
    // Roots writes, a list of roots.
    TypedTextOptions options;
    options.ambiguous = AmbiguousText::rootsOnSeveralLines;
    TypedText read = readTypedText(content, options);
    if (read.empty) {
        file.message = "no polynomial in the file";
        return file;
    }
    ParsedPolynomial &parsed = read.parsed;
    if (!parsed.ok()) {
        // The line of the fault; for the degree or a bound, the polynomial's line if it has one.
        const int faultLine = parsed.position > 0 ? lineOfCharacter(content, parsed.position)
            : !read.asRoots && read.lines == 1    ? read.firstLine
                                                  : 0;
        std::string where = faultLine == 0 ? std::string() : lineName(faultLine);
        if (read.asRoots)
            where += where.empty() ? "read as a list of roots" : ", read as a list of roots";
        file.message = (where.empty() ? std::string() : where + ": ") + parsed.message;
        return file;
    }
    file.coefficients = std::move(parsed.coefficients);
    return file;
}

std::string polynomialFileText(const std::vector<double> &coefficients)
{
    std::string text = "# polyroots polynomial of degree " + std::to_string(coefficients.size() - 1)
        + "\n# Every coefficient has 17 significant digits and reads back to the same double.\n";
    text += exactPolynomialText(coefficients);
    text += '\n';
    return text;
}

} // namespace polyroots
