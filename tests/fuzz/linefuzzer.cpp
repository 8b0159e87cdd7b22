// libFuzzer entry for the console solver's line reader: any bytes as one input line, in either
// form.
#include "cli/inputline.h"
#include "polynomialtext/limits.h"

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
        const std::size_t first = line.find_first_not_of(" \t\n\r\v\f");
        if (first != std::string_view::npos && line[first] != '#')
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
