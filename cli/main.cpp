// polyroots-solve: the engine's roots of polynomials given as arguments or as lines of input.
#include "cli/batchrunner.h"
#include "cli/linesolver.h"
#include "cli/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

using namespace polyroots::cli;

int main(int argc, char **argv)
{
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "polyroots-solve: %s\nTry 'polyroots-solve --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (options.jobs == 0)
        options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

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
        writeOutcome(outcome, stdout, stderr);
        allSolved = !outcome.failed;
    } else {
        allSolved = runBatch(STDIN_FILENO, options, stdout, stderr);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(
            stderr, "polyroots-solve: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return allSolved ? 0 : 1;
}
