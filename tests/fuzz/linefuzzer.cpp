// libFuzzer entry for the console solver's line reader: any bytes as one input line, in either
// form.
#include "cli/inputline.h"
#include "polynomialtext/limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

[[noreturn]] void fail(const char *what, std::string_view line)
{
    std::fprintf(stderr, "line parser: %s, on a line of %zu bytes\n", what, line.size());
    std::abort();
}

// Valid UTF-8 without control characters: what a message may quote of the line.
bool printableText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead < 0x20 || lead == 0x7F || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4
            || i + length > text.size())
            return false;
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint >= 0x80 && codePoint < 0xA0)
            return false;
        i += length;
    }
    return true;
}

// Whether a line of the text is read: not blank, not a comment, and not marked "# not confirmed",
// as Copy Roots marks a value that is no root.
bool holdsContent(std::string_view line)
{
    constexpr std::string_view blank = " \t\r\v\f";
    const std::size_t first = line.find_first_not_of(blank);
    if (first == std::string_view::npos || line[first] == '#')
        return false;
    const std::size_t hash = line.find('#');
    if (hash == std::string_view::npos)
        return true;
    std::string_view note = line.substr(hash + 1);
    const std::size_t from = note.find_first_not_of(blank);
    note = from == std::string_view::npos
        ? std::string_view()
        : note.substr(from, note.find_last_not_of(blank) - from + 1);
    return note != "not confirmed";
}

} // namespace

// Checks that every line is exactly one of skipped, a polynomial of an allowed degree with finite
// coefficients, or bad with a printable message; and that a polynomial written back in full reads
// back to the same doubles.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using polyroots::cli::ParsedLine;
    const std::string_view line(reinterpret_cast<const char *>(data), size);
    ParsedLine parsed;
    polyroots::cli::parseLine(line, parsed);
    switch (parsed.kind) {
    case ParsedLine::Kind::skipped: {
        // A byte-order mark that starts the line is no content, as in a file saved with one.
        std::string_view text = line;
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        // Line breaks inside count as spaces between lines, each of which must hold nothing.
        bool content = false;
        for (std::size_t start = 0; start <= text.size() && !content;) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            content = holdsContent(text.substr(start, end - start));
            start = end + 1;
        }
        if (content)
            fail("a line with content skipped", line);
        return 0;
    }
    case ParsedLine::Kind::bad:
        if (parsed.read.message.empty())
            fail("a bad line without a message", line);
        if (!printableText(parsed.read.message))
            fail("a message with a control character or a byte that is no UTF-8", line);
        if (parsed.read.message.size() > 400)
            fail("a message that quotes more than a short excerpt", line);
        return 0;
    case ParsedLine::Kind::polynomial:
        break;
    }
    const std::size_t count = parsed.read.coefficients.size();
    if (count < polyroots::minDegree + 1 || count > polyroots::consoleMaxDegree + 1)
        fail("a degree outside the allowed range", line);
    std::string written;
    for (const double c : parsed.read.coefficients) {
        if (!std::isfinite(c))
            fail("a coefficient that is not finite", line);
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, c);
        written.append(buffer, result.ptr).append(", ");
    }
    written.resize(written.size() - 2);
    ParsedLine again;
    polyroots::cli::parseLine(written, again);
    if (again.kind != ParsedLine::Kind::polynomial || again.read.coefficients.size() != count
        || std::memcmp(again.read.coefficients.data(), parsed.read.coefficients.data(),
               count * sizeof(double))
            != 0)
        fail("coefficients that do not read back from their own text", line);
    return 0;
}
