// The console solver's command line: its options and the coefficients given as arguments.
#pragma once

#include <string>
#include <vector>

namespace polyroots::cli {

enum class OutputFormat { text, json, csv };

struct Options
{
    bool help = false;
    bool version = false;
    OutputFormat format = OutputFormat::text;
    bool polish = true; // the main window's "Polish Roots", on there by default
    bool reverse = false; // its "Reverse Deflation", off there by default
    bool searchOnly = false;
    int jobs = 0; // solving threads; 0 until resolved to every core
    int precision = 17; // significant digits; 0 is the shortest text that reads back the same
    // Arguments that are not options: one polynomial, joined with spaces, or none to read lines.
    std::vector<std::string> coefficients;
};

inline constexpr int maxJobs = 1024;
inline constexpr int maxPrecision = 17;

// Reads argv[1 …]. Options are recognised by their exact names (`--jobs N` and `--jobs=N` alike),
// each declared once in options.cpp with its value and help line. An argument is part of the
// polynomial unless it starts with "--" or with '-' and a letter, and so is one that reads as a
// number whole ("-inf") or that starts with one '-' and holds an x ("-x^2 + 1"): `1 -2 -5 6`
// needs no "--". After "--" every argument is part of it.
// False with `error` set for an unknown option or a bad value.
bool parseOptions(int argc, const char *const *argv, Options &options, std::string &error);

// The text of --help, its option list made from the declarations.
std::string usageText();

} // namespace polyroots::cli
