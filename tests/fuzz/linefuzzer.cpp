// libFuzzer entry for the console solver's line parser: any bytes as one input line.
#include "cli/inputline.h"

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
        const std::size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first != std::string_view::npos && line[first] != '#')
            fail("a line with content skipped", line);
        return 0;
    }
    case ParsedLine::Kind::bad:
        if (parsed.read.message.empty())
            fail("a bad line without a message", line);
        for (const char c : parsed.read.message)
            if (c < 0x20 || c > 0x7e)
                fail("a message with a raw control or non-ASCII byte", line);
        return 0;
    case ParsedLine::Kind::polynomial:
        break;
    }
    const std::size_t count = parsed.read.coefficients.size();
    if (count < polyroots::minDegree + 1 || count > polyroots::maxDegree + 1)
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
