// One input line from text to output: parsed, solved, certified and completed, formatted.
#pragma once

#include "cli/inputline.h"
#include "cli/options.h"
#include "cli/record.h"
#include "engine/certifiedsolve.h"

#include <string>
#include <string_view>
#include <vector>

namespace polyroots::cli {

// What one line puts on standard output and standard error, each whole or empty.
struct LineOutcome
{
    std::string out;
    std::string err;
    bool failed = false; // the line was not a polynomial
};

// Holds the scratch storage of one thread, reused from line to line; the options are shared.
class LineSolver
{
public:
    explicit LineSolver(const Options &options);

    // Clears `outcome` and fills it for the line. A skipped line leaves it empty. `where` names
    // the line in messages ("line 12"); `lineNumber` goes into the record.
    void solve(
        long lineNumber, const std::string &where, std::string_view text, LineOutcome &outcome);

private:
    void solvePolynomial(const std::string &where, LineOutcome &outcome);

    const Options &options;
    ParsedLine parsed;
    Record record;
    CertifiedSolve solution;
};

} // namespace polyroots::cli
