// The console solver's command line: every option declared once, in one table.
#include "cli/options.h"

#include "cli/linereader.h"

#include "engine/polynomialsolver.h"
#include "polynomialtext/limits.h"
#include "polynomialtext/numbertext.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace polyroots::cli {

namespace {

// Turns the command line into Options and prints the help, both from the one table of
// declarations. parseOptions() sorts each argument with looksLikeOption(): polynomial text is
// collected in options.coefficients, anything else is looked up with find(), given its value and
// passed to the entry's apply function. usageText() walks the same table, so a new entry is parsed
// and documented at once. The first bad option ends the parse with a message in error, and options
// then holds whatever was set before it.
bool readCount(const std::string &text, int low, int high, int &value)
{
    const char *end = text.data() + text.size();
    // from_chars takes no leading blank and no '+', and ignores the locale. The number is stored
    // before the range is checked, so value may already have changed when this returns false.
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    // `stop == end` refuses "4x", where reading stops after the 4; an empty text or a number too
    // large for int fails through status.
    return status == std::errc() && stop == end && value >= low && value <= high;
}

// Sets what the option means; false with `error` set for a bad value.
using Apply = bool (*)(Options &options, const std::string &value, std::string &error);

struct OptionDeclaration
{
    // Must not be null: find() compares it and usageText() builds a string from it.
    const char *name;
    const char *shortName; // or nullptr
    // Decides two things: whether parseOptions() demands a value or refuses one, and whether the
    // help shows a placeholder after the name.
    const char *valueName; // nullptr for an option without a value
    const char *help; // lines after the first start with '\n'
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes in through the parameters.
    Apply apply;
};

bool countOption(
    const char *name, const std::string &value, int low, int high, int &target, std::string &error)
{
    if (readCount(value, low, high, target))
        return true;
    error = std::string(name) + " needs a whole number from " + std::to_string(low) + " to "
        + std::to_string(high) + ", not \"" + value + "\"";
    return false;
}

// The order here is the order in the help text. Options are applied as they come on the command
// line, so a later one wins: "--json --format csv" gives csv.
const OptionDeclaration declarations[] = {
    {"--format", nullptr, "FORMAT",
        "text (default), json (one JSON object per polynomial,\nJSON Lines) or csv (one row per "
        "root, under a header)",
        [](Options &options, const std::string &value, std::string &error) {
            if (value == "text")
                options.format = OutputFormat::text;
            else if (value == "json")
                options.format = OutputFormat::json;
            else if (value == "csv")
                options.format = OutputFormat::csv;
            else {
                error = "--format needs text, json or csv, not \"" + value + "\"";
                return false;
            }
            return true;
        }},
    {"--json", nullptr, nullptr, "the same as --format json",
        [](Options &options, const std::string &, std::string &) {
            options.format = OutputFormat::json;
            return true;
        }},
    {"--no-polish", nullptr, nullptr, "no Newton polishing (the main window's \"Polish Roots\")",
        [](Options &options, const std::string &, std::string &) {
            options.polish = false;
            return true;
        }},
    {"--reverse", nullptr, nullptr, "reverse deflation (the main window's \"Reverse Deflation\")",
        [](Options &options, const std::string &, std::string &) {
            options.reverse = true;
            return true;
        }},
    {"--search-only", nullptr, nullptr, "the search's roots alone: no certification, no completion",
        [](Options &options, const std::string &, std::string &) {
            options.searchOnly = true;
            return true;
        }},
    {"--jobs", "-j", "N",
        "solve N lines at a time (default: one per core), and share\nthe sweeps and proofs of "
        "a polynomial of degree 1000 or more\namong N threads; the output stays in input order",
        [](Options &options, const std::string &value, std::string &error) {
            // The lower bound is 1 because main() takes a jobs of 0 to mean one thread per core;
            // "--jobs 0" is refused.
            return countOption("--jobs", value, 1, maxJobs, options.jobs, error);
        }},
    {"--precision", nullptr, "N",
        "significant digits, 1 to 17 (default 17: reads back the same\ndouble); 0 prints the "
        "shortest text that reads back the same",
        [](Options &options, const std::string &value, std::string &error) {
            return countOption("--precision", value, 0, maxPrecision, options.precision, error);
        }},
    {"--help", "-h", nullptr, "show this text",
        [](Options &options, const std::string &, std::string &) {
            options.help = true;
            return true;
        }},
    {"--version", nullptr, nullptr, "show the version",
        [](Options &options, const std::string &, std::string &) {
            options.version = true;
            return true;
        }},
};

// Names must match in full: there are no abbreviations, and "-j4" is an unknown option, while "-j
// 4" and "-j=4" both work.
const OptionDeclaration *find(const std::string &name)
{
    for (const OptionDeclaration &declaration : declarations) {
        if (name == declaration.name || (declaration.shortName && name == declaration.shortName))
            return &declaration;
    }
    return nullptr;
}

// "-v" and "--x" are options, but "-5", "-.5" and "-inf" are numbers (the last one a bad
// coefficient rather than an unknown option), and "-x^2 + 1" and "-x" are polynomials: no short
// option holds an x.
bool looksLikeOption(const char *argument)
{
    // A lone "-" goes to the polynomial text.
    if (argument[0] != '-' || argument[1] == '\0')
        return false;
    // Settles "-5" and "-.5": after a single dash only a letter can begin an option.
    if (!std::isalpha(static_cast<unsigned char>(argument[1])) && argument[1] != '-')
        return false;
    // Only for a single dash, so that a mistyped long option with an x in it is still reported as
    // unknown.
    if (argument[1] != '-' && std::strpbrk(argument, "xX") != nullptr)
        return false;
    double value = 0.0;
    const char *end = argument + std::strlen(argument);
    // What is left is a dash and a letter, or two dashes. from_chars reads "-inf" and "-nan" to
    // their last character, so they count as numbers; for "-v" it stops at the start, and that is
    // an option.
    const std::from_chars_result read = std::from_chars(argument, end, value);
    return read.ptr != end;
}

} // namespace

bool parseOptions(int argc, const char *const *argv, Options &options, std::string &error)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Options and coefficients may be mixed in any order; the coefficients keep theirs.
        if (optionsEnded || !looksLikeOption(argv[i])) {
            options.coefficients.push_back(argument);
            continue;
        }
        // Only the first "--" is swallowed. A second one arrives with optionsEnded set and becomes
        // polynomial text.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A value either after '=' or in the next argument.
        std::string name = argument;
        std::string value;
        bool hasValue = false;
        // Cut at the first '=', so a value may hold further ones. "--jobs=" counts as having a
        // value, an empty one, which the option itself then refuses.
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        const OptionDeclaration *declaration = find(name);
        if (!declaration) {
            error = "unknown option " + name;
            return false;
        }
        const bool takesValue = declaration->valueName != nullptr;
        if (takesValue && !hasValue) {
            if (i + 1 == argc) {
                error = "option " + name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like: "--format --json" complains about
            // the value "--json" and does not switch to JSON.
            value = argv[++i];
        } else if (!takesValue && hasValue) {
            error = "option " + name + " takes no value";
            return false;
        }
        // Nothing is acted on here, not even --help: a bad option after it still makes the whole
        // parse fail.
        if (!declaration->apply(options, value, error))
            return false;
    }
    return true;
}

std::string usageText()
{
    const std::string degrees
        = std::to_string(minDegree) + " to " + std::to_string(consoleMaxDegree);
    // The raw strings are broken only to insert constants, so the help follows a changed limit.
    // Line breaks next to the seams are part of the printed text.
    std::string text = R"(Usage: polyroots-solve [OPTION]... [COEFFICIENT]...
Finds every real and complex root of a polynomial with real coefficients, of
degree )"
        + degrees + R"(.

A polynomial is its coefficients, highest power first, or a formula in x:
`polyroots-solve 1 -2 -5 6` and `polyroots-solve "x^3 - 2x^2 - 5x + 6"` both
solve x^3 - 2x^2 - 5x + 6. The arguments are joined with spaces into one
polynomial. Without them, each line of standard input is one polynomial:
numbers separated by spaces, tabs or commas, or a formula (products, powers
such as x^2 or x², parentheses); blank lines and lines starting with '#' are
skipped; a line ends at a line feed, a carriage return, or both, and holds at
most )" + std::to_string(maxLineLength)
        + R"( bytes. Numbers are read in the C locale (1e5, -2.5E-3, −3,
0x1p-3) and must be finite; one that would underflow to 0 is refused.

The roots are the root search's, as the main window lists them, each certified
on the polynomial itself, then those that a completion step finds where the
search came up short. Text output has, for each polynomial, a comment line,
one line per root and a blank line. A root's line holds its real part,
imaginary part, stage (search or completion), confirmed or unconfirmed,
certified radius (inf when nothing is proven) and multiplicity (the number of
roots within that radius); a root beyond the range of double has beyond-range
for its two parts. The JSON and CSV fields are described in
docs/console-output.md.

Above degree )"
        + std::to_string(maxDegree)
        + R"( the search does not run: every root comes from the certified
stages (starting values from the Newton polygon, sweeps and proofs in doubles,
balls where they do not suffice), the record says so, and --search-only is
refused.

Options:
)";
    for (const OptionDeclaration &declaration : declarations) {
        std::string names = declaration.shortName
            ? std::string(declaration.shortName) + ", " + declaration.name
            : std::string(declaration.name);
        if (declaration.valueName)
            names += std::string(" ") + declaration.valueName;
        std::string line = "  " + names;
        // Help starts in column 19, counted from 0: "  -j, --jobs N" has 14 characters and gets 5
        // blanks. Names of 19 characters or more would get one blank and push their first line out
        // of the column.
        line.append(line.size() < 19 ? 19 - line.size() : 1, ' ');
        // Each line break in a help text is followed by 19 blanks, to keep its later lines under
        // the first.
        for (const char *c = declaration.help; *c; ++c)
            line += *c == '\n' ? std::string("\n") + std::string(19, ' ') : std::string(1, *c);
        text += line + '\n';
    }
    // Written by hand because parseOptions() handles "--" itself and the table has no entry for
    // it; its blanks have to follow the column width used above.
    text += "  --               the arguments after it are the polynomial\n\n";
    text += "Leading zero coefficients are dropped, and the degree falls. A leading "
            "coefficient\nof modulus below "
        + shortNumberText(minLeadingModulus)
        + " is replaced by 1 for the search alone, with a\nwarning; the roots certified are those "
          "of the polynomial as given. "
        + R"(Exit status: 0 when every line was solved, 1 when some
line was not a polynomial (each gets a message with its line number on
standard error) or the output could not be written, 2 for a bad option.
)";
    return text;
}

} // namespace polyroots::cli
