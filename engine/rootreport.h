// What is proven about a list of roots: the search's, certified on the polynomial itself, and the
// ones a completion step added where the search came up short or listed false roots.
#pragma once

#include "engine/complex.h"

#include <optional>
#include <vector>

namespace polyroots {

// A root is confirmed when its certified radius is at most this share of its modulus. The rule is
// relative throughout, so a listed 0 is confirmed only when it is exactly a root (radius 0).
inline constexpr double confirmationRatio = 1e-6;

// The one rule: a disc of `radius` about `value` confirms it. False for a NaN radius.
inline bool confirmsRoot(double radius, Complex value)
{
    return radius <= confirmationRatio * modulus(value);
}

enum class RootStage { search, completion };

// "Exactly `multiplicity` roots of the polynomial lie within `radius` of `value`", proven with
// rounding taken into account. Radius 0: `value` is exactly a root of that multiplicity. No disc
// found: multiplicity 0 and radius +infinity.
struct ListedRoot
{
    Complex value;
    RootStage stage;
    bool confirmed;
    double radius;
    int multiplicity;
    // The pair of doubles nearest to the root, or roots, the entry stands for: real and imaginary
    // part each correctly rounded (to nearest, ties to even), proven. Where the disc holds roots
    // that round to different doubles, the value of the one root the accounting matched the
    // entry to, so that the entries list each root's value once. Empty for an entry that is not
    // confirmed, or where no value was proven.
    std::optional<Complex> nearest {};
};

enum class CompletionStatus {
    complete, // every listed root is confirmed, or was checked and shown false
    unsettled, // some roots are not isolated: the refinement did not settle, even at 4096 bits
    beyondRange, // some roots lie beyond the doubles: listed as ±infinity in their direction (or,
                 // below the smallest subnormal, as the double nearest), never confirmed
    invalidInput // a coefficient is not finite, the leading one is 0 or the degree is below 1:
                 // nothing was added
};

struct RootReport
{
    // The search's roots first, exactly as solve() reported them and in its order, then the added
    // ones. Nothing is ever moved or dropped: a false search root stays, marked not confirmed.
    std::vector<ListedRoot> roots;
    int searchCount = 0; // solve()'s rootCount
    int searchConfirmed = 0;
    int addedCount = 0; // degree − searchConfirmed unless the input is invalid
    int addedUnconfirmed = 0;
    CompletionStatus status = CompletionStatus::complete;
};

// Proves every root of the polynomial in a disc of its own (exact multiplicities from the exact
// coefficients), confirms each search root that can be matched to a distinct proven root and
// marks the others, then lists the roots no search root is matched to, as often as their
// multiplicity less the search roots matched to them (docs/certification.md). Everything is stated
// for the coefficients as given (highest power first, `degree` + 1 of them), also when the search
// replaced a leading coefficient of modulus below minLeadingModulus by 1: its values are then
// those of another polynomial, and are judged as values for this one. `searchRoots` is what
// solve() wrote, with `searchCount` entries; it is only read. With finite coefficients and a
// leading one other than 0, searchConfirmed + addedCount equals the degree.
RootReport completeRoots(
    int degree, const Complex *coefficients, int searchCount, const Complex *searchRoots);

} // namespace polyroots
