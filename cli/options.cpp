// The console solver's command line.
#include "cli/options.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace polyroots::cli {

namespace {

bool readCount(const std::string &text, int low, int high, int &value)
{
    const char *end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    return status == std::errc() && stop == end && value >= low && value <= high;
}

// "-x" and "--x" are options, but "-5", "-.5" and "-inf" are numbers (the last one a bad
// coefficient rather than an unknown option).
bool looksLikeOption(const char *argument)
{
    if (argument[0] != '-' || argument[1] == '\0')
        return false;
    if (!std::isalpha(static_cast<unsigned char>(argument[1])) && argument[1] != '-')
        return false;
    double value = 0.0;
    const char *end = argument + std::strlen(argument);
    const std::from_chars_result read = std::from_chars(argument, end, value);
    return read.ptr != end;
}

} // namespace

bool parseOptions(int argc, const char *const *argv, Options &options, std::string &error)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded || !looksLikeOption(argv[i])) {
            options.coefficients.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A value either after '=' or in the next argument.
        std::string name = argument;
        std::string value;
        bool hasValue = false;
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        const bool takesValue = name == "--jobs" || name == "-j" || name == "--precision";
        if (takesValue && !hasValue) {
            if (i + 1 == argc) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = argv[++i];
            hasValue = true;
        } else if (!takesValue && hasValue) {
            error = "option " + name + " takes no value";
            return false;
        }

        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--json") {
            options.json = true;
        } else if (name == "--no-polish") {
            options.polish = false;
        } else if (name == "--reverse") {
            options.reverse = true;
        } else if (name == "--search-only") {
            options.searchOnly = true;
        } else if (name == "--jobs" || name == "-j") {
            if (!readCount(value, 1, maxJobs, options.jobs)) {
                error = "--jobs needs a whole number from 1 to " + std::to_string(maxJobs)
                    + ", not \"" + value + "\"";
                return false;
            }
        } else if (name == "--precision") {
            if (!readCount(value, 0, maxPrecision, options.precision)) {
                error = "--precision needs a whole number from 0 to " + std::to_string(maxPrecision)
                    + ", not \"" + value + "\"";
                return false;
            }
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    return true;
}

const char *usageText()
{
    return R"(Usage: polyroots-solve [OPTION]... [COEFFICIENT]...
Finds every real and complex root of a polynomial with real coefficients, of
degree 1 to 22.

Coefficients come highest power first: `polyroots-solve 1 -2 -5 6` solves
x^3 - 2x^2 - 5x + 6. Without coefficients, each line of standard input is one
polynomial: numbers separated by spaces, tabs or commas; blank lines and lines
starting with '#' are skipped. Numbers are read in the C locale (1e5, -2.5E-3,
0x1p-3) and must be finite.

The roots are the root search's, as the main window lists them, each certified
on the polynomial itself, then those that a completion step finds where the
search came up short. Text output has, for each polynomial, a comment line,
one line per root and a blank line. A root's line holds its real part,
imaginary part, stage (search or completion), confirmed or unconfirmed,
certified radius (inf when nothing is proven) and multiplicity (the number of
roots within that radius).

Options:
  --json           one JSON object per polynomial (JSON Lines) instead of text
  --no-polish      no Newton polishing (the main window's "Polish Roots")
  --reverse        reverse deflation (the main window's "Reverse Deflation")
  --search-only    the search's roots alone: no certification, no completion
  -j, --jobs N     solve N lines at a time (default: one per core); the output
                   stays in input order
  --precision N    significant digits, 1 to 17 (default 17: reads back the same
                   double); 0 prints the shortest text that reads back the same
  -h, --help       show this text
  --               the arguments after it are coefficients

A leading coefficient of modulus below 0.01 is replaced by 1, as the search
does, with a warning. Exit status: 0 when every line was solved, 1 when some
line was not a polynomial (each gets a message with its line number on
standard error), 2 for a bad option.
)";
}

} // namespace polyroots::cli
