// One accounting by matching: which of the proven roots each search value stands for, and the
// roots no search value stands for, listed by completion.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <optional>
#include <vector>

namespace polyroots {

// A distinct root of the polynomial and how often it is a root: its disc (about `value`, a
// double, of `radius`) holds it, and no other disc stands for it. `beyondRange`: no double
// stands for it (docs/certification.md, "Limits").
struct KnownRoot
{
    Complex value;
    double radius;
    int multiplicity;
    bool beyondRange;
    // The double nearest the root, or roots, the disc holds (both parts), where proven.
    std::optional<Complex> nearest {};
};

// Fills in the report's search entries (already holding the search's values) and appends the
// added ones: every search value is certified by the smallest disc around it that holds whole
// components of the roots' discs, and the entries of confirmed values are matched to distinct
// roots, counted with multiplicity; each slot no entry is matched to is listed once. `roots`
// holds every root of the polynomial, each disc holding its own.
void account(const std::vector<KnownRoot> &roots, int searchCount, const Complex *searchRoots,
    RootReport &report);

} // namespace polyroots
