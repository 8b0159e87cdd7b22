// The polynomial file's reader and writer.
#include "app/polynomialfile.h"

#include "polynomialtext/polynomialreader.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace polyroots {

namespace {

// The one door through which a file's polynomial is read: as the dialog's text line reads it,
// within its limits.
ParsedPolynomial readPolynomialText(std::string_view text)
{
    return readPolynomial(text, dialogLimits());
}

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

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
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
    constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";
    if (content.substr(0, byteOrderMark.size()) == byteOrderMark)
        content.remove_prefix(byteOrderMark.size());

    // The lines that hold text; those that Copy Roots marks as no roots are blanked, to the same
    // length, so that the root list's positions still name their lines.
    std::string roots(content);
    std::vector<int> textLines;
    std::string_view polynomial;
    int line = 0;
    for (std::size_t start = 0; start < content.size();) {
        ++line;
        const std::size_t end = std::min(content.find('\n', start), content.size());
        std::string_view text = content.substr(start, end - start);
        const std::size_t comment = text.find('#');
        if (comment != std::string_view::npos
            && trimmed(text.substr(comment + 1)) == "not confirmed") {
            roots.replace(start, end - start, end - start, ' ');
            start = end + 1;
            continue;
        }
        start = end + 1;
        text = text.substr(0, comment);
        if (text.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        // A CR before the LF belongs to the line end; one elsewhere is the reader's to refuse.
        if (text.back() == '\r')
            text.remove_suffix(1);
        polynomial = text;
        textLines.push_back(line);
    }
    if (textLines.empty()) {
        file.message = "no polynomial in the file";
        return file;
    }
    ParsedPolynomial parsed;
    // As the text line takes it: more than one line, or an imaginary unit, is a list of roots
    // (what Copy Roots writes); one line a polynomial, or its root when it is no polynomial.
    const bool onlyRoots = textLines.size() > 1 || polynomial.find('i') != std::string_view::npos;
    if (!onlyRoots) {
        parsed = readPolynomialText(polynomial);
        if (!parsed.ok()) {
            ParsedPolynomial root = parseRootList(polynomial, dialogLimits());
            if (root.ok())
                parsed = std::move(root);
        }
        if (!parsed.ok()) {
            file.message = lineName(textLines.front()) + ": " + parsed.message;
            return file;
        }
    } else {
        parsed = parseRootList(roots, dialogLimits());
        if (!parsed.ok()) {
            // The line of the root at fault; none for the degree or a bound.
            const int faultLine = lineOfCharacter(roots, parsed.position);
            file.message = (faultLine == 0 ? std::string() : lineName(faultLine) + ", ")
                + "read as a list of roots: " + parsed.message;
            return file;
        }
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
