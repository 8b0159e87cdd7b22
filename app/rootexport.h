// The listed roots as files for other programs: CSV, and JSON in the console solver's record
// form. Without Qt.
#pragma once

#include "engine/rootreport.h"

#include <string>
#include <vector>

namespace polyroots {

// A header line "real,imaginary,radius,multiplicity,stage,confirmed", then one line per listed
// root in the list's order: the parts and the certified radius in the shortest form that reads
// back to the same double (a radius without a disc is "inf"), the multiplicity, "search" or
// "completion", "true" or "false". Lines end in LF.
std::string rootsCsv(const RootReport &report);

// One JSON object on one line, exactly as the console solver writes a solved line with --json at
// full precision: line 1, the coefficients (highest power first), the roots with their stage,
// confirmation, radius and multiplicity, the counts and the status.
std::string rootsJson(const std::vector<double> &coefficients, const RootReport &report);

} // namespace polyroots
