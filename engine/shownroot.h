// What a listed root's certificate says of its value written with fewer digits: the one rule for
// every text that rounds a value, on the console, in the window and in its files.
#pragma once

#include "engine/rootreport.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace polyroots {

struct ShownRoot
{
    Complex value; // the value as shown
    double radius; // a disc about it that holds the proven disc; +infinity when none is known
    int multiplicity; // how many roots that disc holds; 0 with no disc
    bool confirmed;
    // The proven disc grown about the shown value, whatever it may also reach: within it lies a
    // root of the proven disc, the nearest root at most this far. +infinity with no disc.
    double reach = std::numeric_limits<double>::infinity();
};

// The certificate of report.roots[index] for `shown`, the doubles that its printed parts read
// back as. Shown exactly, the entry's own disc. Otherwise the radius grows by the distance from
// the printed decimals to the proven disc's centre (each decimal within half a unit in the last
// place of its double), rounded up. The disc as printed, grown or with its radius rounded up to
// fewer digits, keeps the entry's multiplicity only when every other root it may reach is one
// the proven disc already held: each root of the polynomial lies in the disc of a confirmed or an
// added entry, and the printed disc must meet none of those but ones inside the proven disc.
// Where it may, nothing is known about the shown value: no disc (+infinity, multiplicity 0), not
// confirmed. Either way the entry stays confirmed only when the radius as the caller prints it
// (`printedRadius`: the double its text, rounded up to its digits, reads back as) still confirms
// the shown value.
template<class PrintedRadius>
ShownRoot shownRoot(
    const RootReport &report, std::size_t index, Complex shown, PrintedRadius printedRadius)
{
    const ListedRoot &root = report.roots[index];
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const bool exact = shown.re == root.value.re && shown.im == root.value.im;
    if (exact && !std::isfinite(root.radius))
        return {shown, root.radius, root.multiplicity, false, root.radius};
    const ShownRoot unknown {shown, infinity, 0, false};
    if (!exact && (!isFinite(shown) || !isFinite(root.value) || !std::isfinite(root.radius)))
        return unknown;
    constexpr double u = std::numeric_limits<double>::epsilon() / 2;
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    // Each difference is rounded once (relative error u), each decimal lies within u·|part| of
    // its double, and hypot and the sum add an error of about one unit each: 8u covers them all.
    const double a = std::fabs(shown.re - root.value.re) * (1 + 2 * u) + u * std::fabs(shown.re);
    const double b = std::fabs(shown.im - root.value.im) * (1 + 2 * u) + u * std::fabs(shown.im);
    const double grown = exact
        ? root.radius
        : std::nextafter((root.radius + std::hypot(a + tiny, b + tiny)) * (1 + 8 * u), infinity);
    // The disc as printed, whose radius is rounded up further, is the one that must not reach
    // another root.
    const double printed = printedRadius(grown);
    if (exact && printed == root.radius)
        return {shown, root.radius, root.multiplicity,
            root.confirmed && confirmsRoot(printed, shown), root.radius};
    // Where the printed disc may reach other roots its count is lost, but not its nearest root.
    const ShownRoot reaching {shown, infinity, 0, false, root.multiplicity > 0 ? grown : infinity};
    for (std::size_t j = 0; j < report.roots.size(); ++j) {
        const ListedRoot &other = report.roots[j];
        const bool holdsRoots = other.confirmed || other.stage == RootStage::completion;
        if (j == index || !holdsRoots
            || (other.value.re == root.value.re && other.value.im == root.value.im
                && other.radius == root.radius))
            continue;
        if (!isFinite(other.value)) {
            // A root beyond the doubles: only a disc that reaches that far meets it.
            if (modulus(shown) + printed > std::numeric_limits<double>::max() / 2)
                return reaching;
            continue;
        }
        if (!std::isfinite(other.radius))
            return reaching; // a root whose place is not known
        // Margins against the rounding of the distances: a meeting is never missed, a disc is
        // taken to lie inside only when it clearly does.
        const bool meets
            = modulus(other.value - shown) * (1 - 8 * u) <= (printed + other.radius) * (1 + 8 * u);
        const bool inside
            = (modulus(other.value - root.value) * (1 + 8 * u) + other.radius) * (1 + 8 * u)
            <= root.radius;
        if (meets && !inside)
            return reaching;
    }
    return {shown, grown, root.multiplicity, root.confirmed && confirmsRoot(printed, shown), grown};
}

} // namespace polyroots
