// One input line from text to output.
#include "cli/linesolver.h"

#include "engine/certifiedsolve.h"
#include "engine/highdegree.h"

#include <utility>

namespace polyroots::cli {

namespace {

// Takes one line from text to formatted record and messages. solve() parses it and settles skipped
// and bad lines itself; a polynomial goes on to solvePolynomial(), which drops leading zeros,
// checks the degree, runs solveCertified(), gathers warnings and formats the record. The members
// parsed, solution and record pass their storage along by swaps and are reused by the next line,
// so a LineSolver works on one line at a time.
void appendMessage(std::string &err, const std::string &where, const std::string &message)
{
    err += "polyroots-solve: ";
    err += where;
    err += ": ";
    err += message;
    err += '\n';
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
    // Both texts stay empty and failed stays false; main() recognises arguments without any
    // coefficient by exactly this.
    if (parsed.kind == ParsedLine::Kind::skipped)
        return;
    if (parsed.kind == ParsedLine::Kind::bad) {
        appendMessage(outcome.err, where, parsed.read.message);
        outcome.failed = true;
        return;
    }
    record.lineNumber = lineNumber;
    solvePolynomial(where, outcome);
}

void LineSolver::solvePolynomial(const std::string &where, LineOutcome &outcome)
{
    const std::vector<double> &read = parsed.read.coefficients;
    // A leading 0 is no coefficient of the polynomial: x − 1 typed as "0 0 1 -1" is x − 1.
    std::size_t zeros = 0;
    // For "0 0 1 -1" zeros stops at 2 and the degree is 4 - 2 - 1 = 1. "0 5" gives degree 0 and "0
    // 0" gives -1; both are refused below, with different messages. A -0 compares equal to 0 and
    // is dropped too.
    while (zeros < read.size() && read[zeros] == 0.0)
        ++zeros;
    const int degree = static_cast<int>(read.size() - zeros) - 1;
    if (degree < minDegree) {
        appendMessage(outcome.err, where,
            zeros == read.size()
                ? "every coefficient is 0: that is no polynomial of degree 1 or more"
                : "without its leading zero coefficients this is a constant, of degree 0: the "
                  "degree must be 1 or more");
        outcome.failed = true;
        return;
    }
    // Checked after the zeros are dropped, so the degree that counts is the real one. Without
    // --search-only such a polynomial is still solved, by the certified stages alone.
    if (options.searchOnly && degree > searchMaxDegree) {
        appendMessage(outcome.err, where,
            "--search-only: the search runs up to degree " + std::to_string(searchMaxDegree)
                + ", and this polynomial has degree " + std::to_string(degree));
        outcome.failed = true;
        return;
    }
    record.droppedLeadingZeros = static_cast<int>(zeros);
    // Unlike the refusals above, a warning leaves outcome.failed false and the line goes on to be
    // solved.
    if (zeros > 0)
        appendMessage(outcome.err, where,
            "warning: " + std::to_string(zeros)
                + (zeros == 1 ? " leading zero coefficient was" : " leading zero coefficients were")
                + " dropped: the polynomial has degree " + std::to_string(degree));
    // The pointer skips the leading zeros inside parsed's own vector, so that vector must stay
    // untouched until the call returns.
    solveCertified(degree, read.data() + zeros,
        {options.polish, options.reverse, !options.searchOnly, options.jobs}, solution);
    record.searchRun = solution.searchRun;
    record.leadingReplaced = solution.leadingReplaced;
    if (record.leadingReplaced) {
        std::string message = "warning: the leading coefficient, ";
        // Must come before the swap below: `read` is a reference to parsed's vector, and after the
        // swap it would show what record held before.
        appendNumber(message, read[zeros], 0);
        message += ", has modulus below " + shortNumberText(minLeadingModulus)
            + ": the search ran with 1 in its place, and its values belong to that polynomial; "
              "the roots certified and added are those of the polynomial as given";
        appendMessage(outcome.err, where, message);
    }

    // The record gets the coefficients as read, leading zeros included; droppedLeadingZeros says
    // how many of them are not part of the polynomial.
    record.coefficients.swap(parsed.read.coefficients);
    record.certified = !options.searchOnly;
    // From here on the report is read through record, since solution now holds what record held
    // before.
    std::swap(record.report, solution.report);
    if (!options.searchOnly) {
        // At most one of these three warnings is given. Roots left unconfirmed come first, so the
        // message about discs holding several roots appears only when addedUnconfirmed is 0.
        if (record.report.status == CompletionStatus::unsettled
            && record.report.addedUnconfirmed > 0)
            appendMessage(outcome.err, where,
                "warning: " + std::to_string(record.report.addedUnconfirmed)
                    + " of the roots added by completion are not confirmed: its iteration did "
                      "not settle for them");
        else if (record.report.status == CompletionStatus::unsettled)
            // Every disc proven, but some hold several roots that 4096 bits did not part.
            appendMessage(outcome.err, where,
                std::string("warning: completion did not part every root from its neighbours, ")
                    + (solution.searchRun ? "even at 4096 bits" : "at its highest precision")
                    + ": some confirmed discs hold several roots, as many as their multiplicity "
                      "says");
        else if (record.report.status == CompletionStatus::invalidInput)
            appendMessage(outcome.err, where,
                "warning: completion could not run on these coefficients (their values overflow "
                "in double arithmetic); only the search's roots are listed");
    }
    if (const int beyond = beyondRangeCount(record.report); beyond > 0)
        appendMessage(outcome.err, where,
            "warning: " + std::to_string(beyond) + (beyond == 1 ? " root lies" : " roots lie")
                + " beyond the range of double: its value is not finite, and it is listed as "
                  "beyond-range, not as a number");
    switch (options.format) {
    case OutputFormat::text:
        appendText(outcome.out, record, options.precision);
        break;
    case OutputFormat::json:
        appendJson(outcome.out, record, options.precision);
        break;
    case OutputFormat::csv:
        appendCsv(outcome.out, record, options.precision);
        break;
    }
    // Hand the storage back for the next line.
    parsed.read.coefficients.swap(record.coefficients);
}

} // namespace polyroots::cli
