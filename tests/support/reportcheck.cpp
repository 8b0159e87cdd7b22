// A certified report held against the exact roots.
#include "tests/support/reportcheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace polyroots::testing {

namespace {

// The distance is known only as an interval; open means that it straddles the radius, so neither
// side is proved.
enum class Place { inside, outside, open };

// Where the true root lies with respect to the closed disc of `radius` about `value`.
Place placeOf(const acb_struct *root, Complex value, double radius)
{
    acb_t difference;
    arb_t distance, bound;
    acb_init(difference);
    arb_init(distance);
    arb_init(bound);
    // Doubles convert exactly, so the uncertainty comes from the root's own ball and the 512-bit
    // rounding.
    acb_set_d_d(difference, value.re, value.im);
    acb_sub(difference, root, difference, 512);
    acb_abs(distance, difference, 512);
    arb_set_d(bound, radius);
    // Arb's comparisons hold only when true for every point of both balls, so both can fail at
    // once, and that case is open.
    const Place place = arb_le(distance, bound) ? Place::inside
        : arb_gt(distance, bound)               ? Place::outside
                                                : Place::open;
    acb_clear(difference);
    arb_clear(distance);
    arb_clear(bound);
    return place;
}

// Takes the midpoint of the distance ball and ignores its error, which is enough for judging
// tightness but proves no claim.
double distanceTo(const acb_struct *root, Complex value)
{
    acb_t difference;
    arb_t distance;
    acb_init(difference);
    arb_init(distance);
    acb_set_d_d(difference, value.re, value.im);
    acb_sub(difference, root, difference, 512);
    acb_abs(distance, difference, 512);
    const double d = arf_get_d(arb_midref(distance), ARF_RND_NEAR);
    acb_clear(difference);
    arb_clear(distance);
    return d;
}

std::string claimText(const ListedRoot &root, int inside, int open)
{
    char text[200];
    // Seventeen significant digits identify a double uniquely, so a reported claim can be replayed
    // exactly.
    std::snprintf(text, sizeof text, "exactly %d within %.17g of %.17g%+.17gi, truth %d (+%d open)",
        root.multiplicity, root.radius, root.value.re, root.value.im, inside, open);
    return text;
}

// Kuhn's augmenting paths from one entry over the roots' units (a root of multiplicity m is m
// units).
bool augment(int entry, const std::vector<std::vector<int>> &unitsOf, std::vector<int> &owner,
    std::vector<char> &seen)
{
    for (const int unit : unitsOf[static_cast<std::size_t>(entry)]) {
        if (seen[static_cast<std::size_t>(unit)])
            continue;
        // Marking before the recursion keeps a search from returning to this unit, which bounds
        // its depth and leaves the holder reference to this call alone.
        seen[static_cast<std::size_t>(unit)] = 1;
        int &holder = owner[static_cast<std::size_t>(unit)];
        // A taken unit can still be won if its holder finds another: entry 0 holding unit 0 moves
        // to unit 1 when entry 1 can use only unit 0.
        if (holder < 0 || augment(holder, unitsOf, owner, seen)) {
            holder = entry;
            return true;
        }
    }
    return false;
}

} // namespace

ReportCheck checkReport(const RootReport &report, const ExactRoots &truth)
{
    ReportCheck check;
    const int distinct = truth.distinctCount();
    // Running sums of the multiplicities: 2, 1, 3 give 0, 2, 3, 6, so root j owns the units from
    // firstUnit[j] up to but not including firstUnit[j + 1].
    std::vector<int> firstUnit(static_cast<std::size_t>(distinct) + 1, 0);
    for (int j = 0; j < distinct; ++j) {
        firstUnit[static_cast<std::size_t>(j) + 1]
            = firstUnit[static_cast<std::size_t>(j)] + truth.multiplicity(j);
        if (!truth.beyondDoubles(j))
            check.representableRoots += truth.multiplicity(j);
    }

    // The units each confirmed entry's disc may hold, and every claim checked on the way.
    std::vector<std::vector<int>> unitsOf;
    std::vector<int> entryOf;
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &root = report.roots[i];
        const bool finite = std::isfinite(root.value.re) && std::isfinite(root.value.im);
        // An infinite or NaN radius fails this test and makes no claim.
        const bool claims = root.radius < std::numeric_limits<double>::infinity();
        std::vector<int> candidates; // distinct roots the disc may hold
        if (claims) {
            ++check.certificates;
            int inside = 0, open = 0;
            if (!finite) {
                // A negative count marks the claim false below, whatever its multiplicity.
                inside = -1;
            } else if (root.radius == 0.0) {
                int index = -1;
                // Radius 0 claims that the value itself is a root. A disc comparison would stay
                // open for a root known only as a ball of nonzero width, so the exact test
                // decides.
                inside = truth.multiplicityAt(root.value, &index);
                if (index >= 0)
                    candidates.push_back(index);
            } else {
                // The value itself may be a root, exactly, which a tiny radius about it holds
                // but the truth's discs, accurate to 200 bits, cannot tell.
                int exact = -2;
                // The exact test is put off until some disc is open; -2 in exact means that it has
                // not been made.
                for (int j = 0; j < distinct; ++j) {
                    Place place = placeOf(truth.root(j), root.value, root.radius);
                    if (place == Place::open && exact == -2)
                        truth.multiplicityAt(root.value, &exact);
                    if (place == Place::open && exact == j)
                        place = Place::inside;
                    if (place == Place::inside)
                        inside += truth.multiplicity(j);
                    if (place == Place::open)
                        open += truth.multiplicity(j);
                    if (place != Place::outside)
                        candidates.push_back(j);
                }
            }
            // The true count lies between inside and inside + open: with 2 inside and 1 open,
            // claims of 2 or 3 stand as undecided and 4 is false.
            if (inside < 0 || root.multiplicity < inside || root.multiplicity > inside + open) {
                ++check.falseCertificates;
                check.falseClaims.push_back(claimText(root, inside, open));
            } else if (open > 0) {
                ++check.undecided;
            }
        }
        if (!root.confirmed)
            continue;
        ++check.confirmed;
        std::vector<int> units;
        // A confirmed entry without a finite radius has no candidates, so it gets no units and
        // ends up among doubleCounts.
        for (const int j : candidates) {
            const std::size_t k = static_cast<std::size_t>(j);
            for (int u = firstUnit[k]; u < firstUnit[k + 1]; ++u)
                units.push_back(u);
        }
        unitsOf.push_back(units);
        // Unconfirmed entries are skipped, so positions in unitsOf differ from those in the
        // report; entryOf leads back.
        entryOf.push_back(static_cast<int>(i));
    }

    std::vector<int> owner(static_cast<std::size_t>(firstUnit.back()), -1);
    // Each entry takes one unit whatever its claimed multiplicity, so a double root can carry two
    // entries but not three. An entry that fails here cannot be matched later, so one pass finds
    // the largest matching.
    for (int e = 0; e < static_cast<int>(unitsOf.size()); ++e) {
        std::vector<char> seen(owner.size(), 0);
        if (!augment(e, unitsOf, owner, seen))
            ++check.doubleCounts;
    }
    for (std::size_t j = 0; j < static_cast<std::size_t>(distinct); ++j) {
        for (int u = firstUnit[j]; u < firstUnit[j + 1]; ++u) {
            const int e = owner[static_cast<std::size_t>(u)];
            if (e < 0)
                continue;
            ++check.rootsInConfirmedDiscs;
            const ListedRoot &root
                = report.roots[static_cast<std::size_t>(entryOf[static_cast<std::size_t>(e)])];
            const double larger = std::max(std::fabs(root.value.re), std::fabs(root.value.im));
            const double ulp
                = std::nextafter(larger, std::numeric_limits<double>::infinity()) - larger;
            // The allowance in ulps keeps an exact value from needing radius 0: at value 1 with
            // distance 0, radii up to about 4.4e-16 count as tight.
            if (root.radius <= 2 * distanceTo(truth.root(j), root.value) + 2 * ulp)
                ++check.tightRadii;
        }
    }
    return check;
}

} // namespace polyroots::testing
