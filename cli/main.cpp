// polyroots-solve: the engine's roots of polynomials given as arguments or as lines of input.
#include "cli/batchrunner.h"
#include "cli/linesolver.h"
#include "cli/options.h"
#include "cli/outputstream.h"
#include "cli/record.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <unistd.h>

using namespace polyroots::cli;

namespace {

// The message for a failed write, with the errno of the write itself; on standard error unless
// that is what failed.
int writeFailure(const OutputStream &failed, OutputStream &err)
{
    if (&failed != &err) {
        err.write("polyroots-solve: cannot write the output: "
            + std::string(std::strerror(failed.error())) + "\n");
        err.flush();
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    OutputStream out(STDOUT_FILENO);
    OutputStream err(STDERR_FILENO);
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        err.write("polyroots-solve: " + error + "\nTry 'polyroots-solve --help'.\n");
        err.flush();
        return 2;
    }
    if (options.help || options.version) {
        const std::string text
            = options.help ? usageText() : "polyroots-solve " POLYROOTS_VERSION "\n";
        if (!out.write(text) || !out.flush())
            return writeFailure(out, err);
        return 0;
    }
    if (options.jobs == 0)
        options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (options.format == OutputFormat::csv) {
        std::string header;
        appendCsvHeader(header);
        out.write(header);
    }

    bool allSolved = true;
    if (!options.coefficients.empty()) {
        // The arguments are one line of input: commas and blanks inside them work as there.
        std::string line;
        for (const std::string &argument : options.coefficients)
            line += (line.empty() ? "" : " ") + argument;
        LineSolver solver(options);
        LineOutcome outcome;
        solver.solve(1, "arguments", line, outcome);
        if (outcome.out.empty() && outcome.err.empty()) {
            outcome.err = "polyroots-solve: arguments: no coefficients\n";
            outcome.failed = true;
        }
        writeOutcome(outcome, out, err);
        allSolved = !outcome.failed;
    } else {
        allSolved = runBatch(STDIN_FILENO, options, out, err);
    }
    out.flush();
    if (out.failed())
        return writeFailure(out, err);
    if (!err.flush())
        return 1;
    return allSolved ? 0 : 1;
}
