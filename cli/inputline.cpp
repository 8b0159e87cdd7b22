// One input line of the console solver read into a polynomial.
#include "cli/inputline.h"

#include "polynomialtext/typedtext.h"

#include <utility>

namespace polyroots::cli {

void parseLine(std::string_view line, ParsedLine &result)
{
    TypedTextOptions options;
    options.limits = consoleLimits();
    options.rootLists = false;
    TypedText read = readTypedText(line, options);
    if (read.empty) {
        result.kind = ParsedLine::Kind::skipped;
        result.read.coefficients.clear();
        result.read.message.clear();
        return;
    }
    result.read = std::move(read.parsed);
    result.kind = result.read.ok() ? ParsedLine::Kind::polynomial : ParsedLine::Kind::bad;
}

} // namespace polyroots::cli
