// The listed roots as CSV and JSON, in the console solver's forms.
#include "app/rootexport.h"

#include "cli/record.h"
#include "engine/polynomialsolver.h"

#include <cmath>

namespace polyroots {

namespace {

// The window's polynomial as the console solver's line 1, certified as the window certifies it.
cli::Record recordOf(const std::vector<double> &coefficients, const RootReport &report)
{
    cli::Record record;
    record.lineNumber = 1;
    record.coefficients = coefficients;
    record.leadingReplaced
        = !coefficients.empty() && std::fabs(coefficients[0]) < minLeadingModulus;
    record.certified = true;
    record.report = report;
    return record;
}

} // namespace

std::string rootsCsv(const std::vector<double> &coefficients, const RootReport &report)
{
    std::string out;
    cli::appendCsvHeader(out);
    // Precision 0: the shortest text that reads back the same double, so the radius written is
    // the proven one itself.
    cli::appendCsv(out, recordOf(coefficients, report), 0);
    return out;
}

std::string rootsJson(const std::vector<double> &coefficients, const RootReport &report)
{
    std::string out;
    cli::appendJson(out, recordOf(coefficients, report), 0);
    return out;
}

} // namespace polyroots
