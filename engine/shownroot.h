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
    double radius; // a disc about it that holds the proven disc
    bool confirmed;
};

// The certificate of report.roots[index] for `shown`, the doubles that its printed parts read
// back as. Shown exactly, the entry's own radius. Otherwise the radius grows by the distance from
// the printed decimals to the proven disc's centre (each decimal within half a unit in the last
// place of its double), rounded up, and the grown disc must meet no other entry's disc that the
// proven one kept apart, so that its multiplicity still counts every root in it. Either way the
// entry stays confirmed only when the radius as the caller prints it (`printedRadius`: the double
// its text, rounded up to its digits, reads back as) still confirms the shown value.
template<class PrintedRadius>
ShownRoot shownRoot(
    const RootReport &report, std::size_t index, Complex shown, PrintedRadius printedRadius)
{
    const ListedRoot &root = report.roots[index];
    if (shown.re == root.value.re && shown.im == root.value.im)
        return {
            shown, root.radius, root.confirmed && confirmsRoot(printedRadius(root.radius), shown)};
    if (!isFinite(shown) || !isFinite(root.value) || !std::isfinite(root.radius))
        return {shown, std::numeric_limits<double>::infinity(), false};
    constexpr double u = std::numeric_limits<double>::epsilon() / 2;
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    // Each difference is rounded once (relative error u), each decimal lies within u·|part| of
    // its double, and hypot and the sum add an error of about one unit each: 8u covers them all.
    const double a = std::fabs(shown.re - root.value.re) * (1 + 2 * u) + u * std::fabs(shown.re);
    const double b = std::fabs(shown.im - root.value.im) * (1 + 2 * u) + u * std::fabs(shown.im);
    const double grown
        = std::nextafter((root.radius + std::hypot(a + tiny, b + tiny)) * (1 + 8 * u),
            std::numeric_limits<double>::infinity());
    bool confirmed = root.confirmed && confirmsRoot(printedRadius(grown), shown);
    for (std::size_t j = 0; j < report.roots.size() && confirmed; ++j) {
        const ListedRoot &other = report.roots[j];
        if (j == index || !std::isfinite(other.radius) || other.multiplicity < 1)
            continue;
        const double apart = modulus(other.value - root.value);
        if (apart <= root.radius + other.radius)
            continue; // one group, or discs the proof had already let meet
        // A margin against the rounding of the distances: a meeting is never missed.
        confirmed = modulus(other.value - shown) * (1 - 8 * u) > grown + other.radius;
    }
    return {shown, grown, confirmed};
}

} // namespace polyroots
