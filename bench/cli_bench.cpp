// Batch throughput of the console solver: the real program on a file of 100,000 polynomials,
// with one thread and with every core, beside a loop over GSL's gsl_poly_complex_solve reading
// the same file on one core; the share of parsing and formatting in one thread's time; and the
// program's peak memory for a tenth of the file and for all of it.
#include "cli/inputline.h"
#include "cli/record.h"
#include "engine/polynomialsolver.h"
#include "engine/rootreport.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace polyroots;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int lineCount = 100000;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Half degree 10, half degree 22, alternating; normal random coefficients written in full.
void writeInput(const std::string &path, int lines)
{
    std::mt19937_64 random(20261231);
    std::normal_distribution<double> normal;
    std::string text;
    for (int line = 0; line < lines; ++line) {
        const int degree = line % 2 ? 22 : 10;
        for (int i = 0; i <= degree; ++i) {
            if (i)
                text += ' ';
            cli::appendNumber(text, normal(random), 17);
        }
        text += '\n';
    }
    std::ofstream(path, std::ios::binary) << text;
}

struct ChildRun
{
    double seconds;
    double processorSeconds; // user and system time of all its threads
    long peakKilobytes;
};

// The program with its input from `path` and both outputs to /dev/null: the file's random
// coefficients put a leading one below 0.01 on one line in about 125, each with its warning.
ChildRun runSolver(const std::string &path, const std::vector<std::string> &options)
{
    std::vector<std::string> arguments {POLYROOTS_SOLVE_PATH};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(path.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double seconds = secondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // Every line of the file is a polynomial: any other status is a failure.
        std::fprintf(stderr, "polyroots-solve failed on %s\n", path.c_str());
        std::exit(1);
    }
    const auto toSeconds = [](timeval t) { return t.tv_sec + 1e-6 * t.tv_usec; };
    return {seconds, toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime), usage.ru_maxrss};
}

// Reads the file line by line, solves each polynomial with GSL and formats its roots as the
// console solver would, 17 digits each, into a buffer that is then dropped. A failed QR counts.
double runGsl(const std::string &path, long &failures)
{
    gsl_set_error_handler_off();
    const Clock::time_point start = Clock::now();
    std::FILE *in = std::fopen(path.c_str(), "r");
    std::vector<char> line(65536);
    std::vector<double> lowestFirst, roots;
    std::string out;
    failures = 0;
    std::FILE *sink = std::fopen("/dev/null", "w");
    while (std::fgets(line.data(), static_cast<int>(line.size()), in)) {
        std::vector<double> coefficients;
        char *position = line.data();
        while (true) {
            char *end = nullptr;
            const double value = std::strtod(position, &end);
            if (end == position)
                break;
            coefficients.push_back(value);
            position = end;
        }
        const std::size_t size = coefficients.size();
        lowestFirst.assign(coefficients.rbegin(), coefficients.rend());
        roots.assign(2 * (size - 1), 0.0);
        gsl_poly_complex_workspace *work = gsl_poly_complex_workspace_alloc(size);
        if (gsl_poly_complex_solve(lowestFirst.data(), size, work, roots.data()) != GSL_SUCCESS)
            ++failures;
        gsl_poly_complex_workspace_free(work);
        out.clear();
        for (std::size_t i = 0; i + 1 < roots.size(); i += 2) {
            cli::appendNumber(out, roots[i], 17);
            out += ' ';
            cli::appendNumber(out, roots[i + 1], 17);
            out += '\n';
        }
        std::fwrite(out.data(), 1, out.size(), sink);
    }
    std::fclose(sink);
    std::fclose(in);
    return secondsSince(start);
}

// The console solver's own steps on one thread, each timed over the whole file: the parser, the
// search with certification and completion, and the text formatting, as one line goes through
// them in the program.
void timePhases(const std::string &path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    double parsing = 0, solving = 0, formatting = 0, formattingJson = 0;
    cli::ParsedLine parsed;
    cli::Record record;
    std::vector<Complex> coefficients, roots;
    std::string out;
    long bytes = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Clock::time_point start = Clock::now();
        cli::parseLine(lines[i], parsed);
        parsing += secondsSince(start);

        start = Clock::now();
        const int degree = static_cast<int>(parsed.read.coefficients.size()) - 1;
        coefficients.clear();
        for (double c : parsed.read.coefficients)
            coefficients.push_back({c, 0.0});
        PolynomialSolver solver(degree, coefficients.data());
        Polynomial guarded {coefficients.data(), degree, 0};
        solver.guardLeadingCoefficient(guarded);
        roots.assign(degree, Complex {0.0, 0.0});
        int rootCount = 0;
        solver.solve(true, false, rootCount, roots.data());
        record.report = completeRoots(degree, coefficients.data(), rootCount, roots.data());
        solving += secondsSince(start);

        start = Clock::now();
        record.lineNumber = static_cast<long>(i) + 1;
        record.coefficients = parsed.read.coefficients;
        out.clear();
        cli::appendText(out, record, 17);
        bytes += static_cast<long>(out.size());
        formatting += secondsSince(start);

        start = Clock::now();
        out.clear();
        cli::appendJson(out, record, 17);
        formattingJson += secondsSince(start);
    }
    const double total = parsing + solving + formatting;
    std::printf(
        "one thread, by step (in process, %zu lines, %ld bytes of text):\n", lines.size(), bytes);
    std::printf("  parsing     %8.3f s  %5.2f %%\n", parsing, 100 * parsing / total);
    std::printf("  solving     %8.3f s  %5.2f %%  (search, certification, completion)\n", solving,
        100 * solving / total);
    std::printf("  formatting  %8.3f s  %5.2f %%\n", formatting, 100 * formatting / total);
    std::printf("  parsing and formatting together: %.2f %% of the time\n",
        100 * (parsing + formatting) / total);
    const double totalJson = parsing + solving + formattingJson;
    std::printf("  with JSON: formatting %.3f s; parsing and formatting %.2f %% of the time\n",
        formattingJson, 100 * (parsing + formattingJson) / totalJson);
}

void printRate(const char *label, double seconds, int lines, double processorSeconds = 0)
{
    std::printf("  %-44s %8.3f s  %9.0f polynomials/s", label, seconds, lines / seconds);
    if (processorSeconds > 0)
        std::printf("  (processor time %.3f s)", processorSeconds);
    std::printf("\n");
}

} // namespace

int main()
{
    char directory[] = "/tmp/polyroots-cli-bench-XXXXXX";
    if (!mkdtemp(directory))
        return 1;
    const std::string full = std::string(directory) + "/all.txt";
    const std::string tenth = std::string(directory) + "/tenth.txt";
    writeInput(full, lineCount);
    writeInput(tenth, lineCount / 10);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::string every = std::to_string(cores);

    std::printf("%d polynomials, degrees 10 and 22 alternating, %u cores\n", lineCount, cores);
    long failures = 0;
    const double gsl = runGsl(full, failures);
    const ChildRun one = runSolver(full, {"--jobs", "1"});
    const ChildRun all = runSolver(full, {"--jobs", every});
    const ChildRun searchOne = runSolver(full, {"--search-only", "--jobs", "1"});
    const ChildRun searchAll = runSolver(full, {"--search-only", "--jobs", every});
    const ChildRun jsonAll = runSolver(full, {"--json", "--jobs", every});
    printRate("GSL gsl_poly_complex_solve loop, one core", gsl, lineCount);
    printRate("polyroots-solve --jobs 1", one.seconds, lineCount, one.processorSeconds);
    printRate(
        ("polyroots-solve --jobs " + every).c_str(), all.seconds, lineCount, all.processorSeconds);
    printRate(("polyroots-solve --json --jobs " + every).c_str(), jsonAll.seconds, lineCount,
        jsonAll.processorSeconds);
    printRate("polyroots-solve --search-only --jobs 1", searchOne.seconds, lineCount,
        searchOne.processorSeconds);
    printRate(("polyroots-solve --search-only --jobs " + every).c_str(), searchAll.seconds,
        lineCount, searchAll.processorSeconds);
    std::printf("  GSL's QR failed on %ld polynomials\n", failures);
    std::printf("  every core against the GSL loop: %.2f times its rate\n", gsl / all.seconds);

    const ChildRun tenthAll = runSolver(tenth, {"--jobs", every});
    std::printf("peak resident memory, --jobs %s: %ld kB for %d lines, %ld kB for %d lines\n",
        every.c_str(), tenthAll.peakKilobytes, lineCount / 10, all.peakKilobytes, lineCount);
    std::printf(
        "peak resident memory, --jobs 1: %ld kB for %d lines\n", one.peakKilobytes, lineCount);

    timePhases(full);
    std::remove(full.c_str());
    std::remove(tenth.c_str());
    rmdir(directory);
    return 0;
}
