// One input line of the console solver read into a polynomial.
#include "cli/inputline.h"

namespace polyroots::cli {

void parseLine(std::string_view line, ParsedLine &result)
{
    std::size_t first = 0;
    while (first < line.size() && isListBlank(line[first]))
        ++first;
    if (first == line.size() || line[first] == '#') {
        result.kind = ParsedLine::Kind::skipped;
        result.read.coefficients.clear();
        result.read.message.clear();
        return;
    }
    readPolynomial(line, consoleLimits(), result.read);
    result.kind = result.read.ok() ? ParsedLine::Kind::polynomial : ParsedLine::Kind::bad;
}

} // namespace polyroots::cli
