// The listed roots as files for other programs: CSV, and JSON in the console solver's record
// form. Without Qt.
#pragma once

#include "engine/rootreport.h"

#include <string>
#include <vector>

namespace polyroots {

// The console solver's CSV form at full precision: its header line, then one row per listed root
// in the list's order, as line 1: the parts and the certified radius in the shortest form that
// reads back to the same double (a radius without a disc empty), the multiplicity, whether it is
// confirmed, the stage and the status. Lines end in LF.
std::string rootsCsv(const std::vector<double> &coefficients, const RootReport &report);

// One JSON object on one line, exactly as the console solver writes a solved line with --json at
// full precision: line 1, the coefficients (highest power first), the roots with their stage,
// confirmation, radius and multiplicity, the counts and the status.
std::string rootsJson(const std::vector<double> &coefficients, const RootReport &report);

} // namespace polyroots
