// The listed roots as CSV and JSON.
#include "app/rootexport.h"

#include "cli/record.h"
#include "engine/polynomialsolver.h"

#include <cmath>

namespace polyroots {

std::string rootsCsv(const RootReport &report)
{
    std::string out = "real,imaginary,radius,multiplicity,stage,confirmed\n";
    for (const ListedRoot &root : report.roots) {
        // Precision 0: the shortest text that reads back the same double, so the radius printed
        // is the proven one, not a rounded-down bound.
        cli::appendNumber(out, root.value.re, 0);
        out += ',';
        cli::appendNumber(out, root.value.im, 0);
        out += ',';
        cli::appendNumber(out, root.radius, 0);
        out += ',';
        out += std::to_string(root.multiplicity);
        out += root.stage == RootStage::search ? ",search," : ",completion,";
        out += root.confirmed ? "true\n" : "false\n";
    }
    return out;
}

std::string rootsJson(const std::vector<double> &coefficients, const RootReport &report)
{
    cli::Record record;
    record.lineNumber = 1;
    record.coefficients = coefficients;
    record.leadingReplaced
        = !coefficients.empty() && std::fabs(coefficients[0]) < minLeadingModulus;
    record.certified = true;
    record.report = report;
    std::string out;
    cli::appendJson(out, record, 0);
    return out;
}

} // namespace polyroots
