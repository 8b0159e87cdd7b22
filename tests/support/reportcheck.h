// A certified report held against the exact roots: whether every claim is true, whether the
// confirmed entries stand for distinct roots, and how much of the truth they pin down how tightly.
#pragma once

#include "engine/rootreport.h"
#include "tests/support/exactroots.h"

#include <string>
#include <vector>

namespace polyroots::testing {

struct ReportCheck
{
    // Entries with a finite radius, each claiming "exactly `multiplicity` roots within `radius`
    // of `value`", and those the truth shows false (a claim about a value that is not finite
    // included), each described in falseClaims.
    int certificates = 0;
    int falseCertificates = 0;
    std::vector<std::string> falseClaims;
    // Claims that the truth's own discs, touching the boundary, left open.
    int undecided = 0;
    // Confirmed entries, and those that no distinct true root is left for once the others are
    // matched (counted with multiplicity): a root counted twice, or a confirmed non-root.
    int confirmed = 0;
    int doubleCounts = 0;
    // True roots, with multiplicity, that are doubles, and how many of them a confirmed entry's
    // disc is matched to.
    int representableRoots = 0;
    int rootsInConfirmedDiscs = 0;
    // Matched confirmed entries whose radius is at most twice the value's distance to its root
    // plus two units in the last place of its larger part.
    int tightRadii = 0;
};

// The truth must be isolated().
ReportCheck checkReport(const RootReport &report, const ExactRoots &truth);

} // namespace polyroots::testing
