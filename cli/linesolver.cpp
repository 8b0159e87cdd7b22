// One input line from text to output.
#include "cli/linesolver.h"

#include "engine/polynomialsolver.h"
#include "engine/rootreport.h"

#include <cmath>
#include <limits>

namespace polyroots::cli {

namespace {

void appendMessage(std::string &err, const std::string &where, const std::string &message)
{
    err += "polyroots-solve: ";
    err += where;
    err += ": ";
    err += message;
    err += '\n';
}

// solve()'s roots as a report that claims nothing about them.
void searchOnlyReport(int rootCount, const Complex *roots, RootReport &report)
{
    report.roots.clear();
    for (int i = 0; i < rootCount; ++i)
        report.roots.push_back(
            {roots[i], RootStage::search, false, std::numeric_limits<double>::infinity(), 0});
    report.searchCount = rootCount;
    report.searchConfirmed = 0;
    report.addedCount = 0;
    report.addedUnconfirmed = 0;
    report.status = CompletionStatus::complete;
}

} // namespace

LineSolver::LineSolver(const Options &options)
    : options(options)
{ }

void LineSolver::solve(
    long lineNumber, const std::string &where, std::string_view text, LineOutcome &outcome)
{
    outcome.out.clear();
    outcome.err.clear();
    outcome.failed = false;
    parseLine(text, parsed);
    if (parsed.kind == ParsedLine::Kind::skipped)
        return;
    if (parsed.kind == ParsedLine::Kind::bad) {
        appendMessage(outcome.err, where, parsed.problem);
        outcome.failed = true;
        return;
    }
    record.lineNumber = lineNumber;
    solvePolynomial(where, outcome);
}

void LineSolver::solvePolynomial(const std::string &where, LineOutcome &outcome)
{
    const int degree = static_cast<int>(parsed.coefficients.size()) - 1;
    guarded.resize(parsed.coefficients.size());
    for (std::size_t i = 0; i < parsed.coefficients.size(); ++i)
        guarded[i] = {parsed.coefficients[i], 0.0};
    PolynomialSolver solver(degree, guarded.data());

    // The very guard that the search applies, so that the warning and the certified polynomial
    // agree with what was solved to the bit.
    Polynomial view {guarded.data(), degree, 0};
    solver.guardLeadingCoefficient(view);
    record.leadingReplaced = guarded[0].re != parsed.coefficients[0] || guarded[0].im != 0.0;
    if (record.leadingReplaced) {
        std::string message = "warning: the leading coefficient, ";
        appendNumber(message, parsed.coefficients[0], 0);
        message += ", has modulus below 0.01 and was replaced by 1, as the search does";
        appendMessage(outcome.err, where, message);
    }

    roots.assign(degree, Complex {0.0, 0.0});
    int rootCount = 0;
    solver.solve(options.polish, options.reverse, rootCount, roots.data());

    record.coefficients.swap(parsed.coefficients);
    record.certified = !options.searchOnly;
    if (options.searchOnly) {
        searchOnlyReport(rootCount, roots.data(), record.report);
    } else {
        record.report = completeRoots(degree, guarded.data(), rootCount, roots.data());
        if (record.report.status == CompletionStatus::unsettled)
            appendMessage(outcome.err, where,
                "warning: " + std::to_string(record.report.addedUnconfirmed)
                    + " of the roots added by completion are not confirmed: its iteration did "
                      "not settle for them");
        else if (record.report.status == CompletionStatus::invalidInput)
            appendMessage(outcome.err, where,
                "warning: completion could not run on these coefficients (their values overflow "
                "in double arithmetic); only the search's roots are listed");
    }
    if (options.json)
        appendJson(outcome.out, record, options.precision);
    else
        appendText(outcome.out, record, options.precision);
    // Hand the storage back for the next line.
    parsed.coefficients.swap(record.coefficients);
}

} // namespace polyroots::cli
