// One accounting by matching: the search's values against the proven roots, and completion.
#include "engine/accounting.h"

#include "engine/inclusiondiscs.h"
#include "engine/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

namespace polyroots {

namespace {

bool operator==(Complex a, Complex b)
{
    return a.re == b.re && a.im == b.im;
}

ListedRoot listed(Complex value, RootStage stage, const DiscCertificate &certificate)
{
    return {value, stage, certificate.multiplicity > 0 && confirmsRoot(certificate.radius, value),
        certificate.radius, certificate.multiplicity};
}

double squaredDistance(Complex a, Complex b)
{
    const double re = a.re - b.re, im = a.im - b.im;
    return re * re + im * im;
}

// Which of the roots its disc holds each matched entry stands for changes no count, so the
// matching is moved, keeping its size, toward each entry's nearest root: an entry takes a closer
// root with a slot free, or two entries trade roots where that brings them closer in sum. Each
// step lowers the sum of squared distances; the passes are bounded all the same, against ties
// in rounding.
void standForNearest(const std::vector<KnownRoot> &roots, int searchCount,
    const Complex *searchRoots, const std::vector<std::vector<char>> &reaches,
    const std::vector<int> &groupOf, std::vector<int> &matchedTo, std::vector<int> &taken)
{
    const auto distance = [&](int entry, int root) {
        return isFinite(roots[static_cast<std::size_t>(root)].value)
            ? squaredDistance(searchRoots[entry], roots[static_cast<std::size_t>(root)].value)
            : infinity;
    };
    const auto holds = [&](int entry, int root) {
        return reaches[static_cast<std::size_t>(groupOf[entry])][static_cast<std::size_t>(root)]
            != 0;
    };
    const int rootCount = static_cast<int>(roots.size());
    bool moved = true;
    for (int pass = 0; moved && pass < 4 * (searchCount + 1); ++pass) {
        moved = false;
        for (int e = 0; e < searchCount; ++e) {
            const int a = matchedTo[e];
            if (a < 0)
                continue;
            for (int c = 0; c < rootCount; ++c) {
                if (c == a || !holds(e, c) || taken[c] >= roots[c].multiplicity
                    || !(distance(e, c) < distance(e, a)))
                    continue;
                --taken[a];
                ++taken[c];
                matchedTo[e] = c;
                moved = true;
                break;
            }
        }
        for (int e = 0; e < searchCount; ++e) {
            for (int f = e + 1; f < searchCount; ++f) {
                const int a = matchedTo[e], b = matchedTo[f];
                if (a < 0 || b < 0 || a == b || !holds(e, b) || !holds(f, a))
                    continue;
                if (distance(e, b) + distance(f, a) < distance(e, a) + distance(f, b)) {
                    std::swap(matchedTo[e], matchedTo[f]);
                    moved = true;
                }
            }
        }
    }
}

} // namespace

void account(const std::vector<KnownRoot> &roots, int searchCount, const Complex *searchRoots,
    RootReport &report)
{
    // Every root with a finite value is a disc holding it (docs/certification.md, "Discs"); those
    // beyond the largest double lie outside every finite disc that is not huge.
    DiscComponents discs;
    std::vector<int> rootOf;
    bool beyondLargest = false;
    for (std::size_t r = 0; r < roots.size(); ++r) {
        if (!isFinite(roots[r].value)) {
            beyondLargest = true;
            continue;
        }
        discs.add(roots[r].value, roots[r].radius, roots[r].multiplicity);
        rootOf.push_back(static_cast<int>(r));
    }
    discs.group();
    const auto certify = [&](Complex z, std::vector<int> *held) {
        DiscCertificate certificate = discs.around(z, held);
        if (beyondLargest
            && !(modulus(z) + certificate.radius < 0.5 * std::numeric_limits<double>::max())) {
            certificate = {};
            if (held)
                held->clear();
        }
        return certificate;
    };

    // The nearest value of an entry: the one all the roots its disc holds round to, if there is.
    const auto commonNearest = [&](const std::vector<char> &inside) -> std::optional<Complex> {
        std::optional<Complex> common;
        for (std::size_t r = 0; r < roots.size(); ++r) {
            if (!inside[r])
                continue;
            const std::optional<Complex> &nearest = roots[r].nearest;
            if (!nearest || (common && !(*common == *nearest)))
                return std::nullopt;
            common = nearest;
        }
        return common;
    };
    const auto heldRoots = [&](const std::vector<int> &held) {
        std::vector<char> inside(roots.size(), 0);
        for (int c : held)
            for (int d : discs.members[c])
                inside[rootOf[d]] = 1;
        return inside;
    };

    // Identical search values are one value listed several times: certified once.
    std::vector<int> groupOf(static_cast<std::size_t>(searchCount), -1);
    std::vector<DiscCertificate> certificates;
    std::vector<std::vector<char>> reaches; // per group, per root: inside the group's disc
    for (int i = 0; i < searchCount; ++i) {
        if (groupOf[i] >= 0)
            continue;
        const int group = static_cast<int>(certificates.size());
        for (int j = i; j < searchCount; ++j)
            if (searchRoots[j] == searchRoots[i])
                groupOf[j] = group;
        std::vector<int> held;
        const Complex z = searchRoots[i];
        const DiscCertificate certificate = isFinite(z) ? certify(z, &held) : DiscCertificate {};
        certificates.push_back(certificate);
        reaches.push_back(certificate.multiplicity > 0 && confirmsRoot(certificate.radius, z)
                ? heldRoots(held)
                : std::vector<char>(roots.size(), 0));
    }

    // A maximum matching of entries to roots' slots (docs/certification.md, "Accounting") (each
    // root as often as its multiplicity), by augmenting paths: no two entries ever stand for one
    // root.
    std::vector<int> taken(roots.size(), 0);
    std::vector<std::vector<int>> holders(roots.size());
    std::vector<int> matchedTo(static_cast<std::size_t>(searchCount), -1);
    std::vector<char> visited;
    const std::function<bool(int)> augment = [&](int entry) {
        const std::vector<char> &inside = reaches[groupOf[entry]];
        for (std::size_t r = 0; r < roots.size(); ++r) {
            if (!inside[r] || visited[r])
                continue;
            visited[r] = 1;
            if (taken[r] < roots[r].multiplicity) {
                ++taken[r];
                holders[r].push_back(entry);
                matchedTo[entry] = static_cast<int>(r);
                return true;
            }
            for (int &holder : holders[r]) {
                if (augment(holder)) {
                    holder = entry;
                    matchedTo[entry] = static_cast<int>(r);
                    return true;
                }
            }
        }
        return false;
    };
    for (int i = 0; i < searchCount; ++i) {
        visited.assign(roots.size(), 0);
        augment(i);
    }
    standForNearest(roots, searchCount, searchRoots, reaches, groupOf, matchedTo, taken);
    report.searchConfirmed = 0;
    for (int i = 0; i < searchCount; ++i) {
        const DiscCertificate &certificate = certificates[groupOf[i]];
        ListedRoot &root = report.roots[i];
        root.radius = certificate.radius;
        root.multiplicity = certificate.multiplicity;
        root.confirmed = matchedTo[i] >= 0;
        // Where the disc's roots round apart, the one root the entry stands for gives its value.
        if (root.confirmed) {
            root.nearest = commonNearest(reaches[groupOf[i]]);
            if (!root.nearest)
                root.nearest = roots[static_cast<std::size_t>(matchedTo[i])].nearest;
        }
        report.searchConfirmed += root.confirmed ? 1 : 0;
    }

    // Completion: every slot no entry stands for, as the double nearest its root.
    std::vector<ListedRoot> added;
    for (std::size_t r = 0; r < roots.size(); ++r) {
        const KnownRoot &root = roots[r];
        ListedRoot entry = isFinite(root.value) && !root.beyondRange
            ? listed(root.value, RootStage::completion, certify(root.value, nullptr))
            : ListedRoot {root.value, RootStage::completion, false, infinity, 0};
        // The entry lists this root: its nearest value, whichever others the wider certificate
        // takes in.
        if (entry.confirmed)
            entry.nearest = root.nearest;
        added.insert(added.end(), static_cast<std::size_t>(root.multiplicity - taken[r]), entry);
    }
    // Read left to right; a non-real root directly before its conjugate.
    std::stable_sort(added.begin(), added.end(), [](const ListedRoot &a, const ListedRoot &b) {
        if (a.value.re != b.value.re)
            return a.value.re < b.value.re;
        if (std::fabs(a.value.im) != std::fabs(b.value.im))
            return std::fabs(a.value.im) < std::fabs(b.value.im);
        return a.value.im > b.value.im;
    });
    report.addedCount = static_cast<int>(added.size());
    report.addedUnconfirmed = 0;
    for (const ListedRoot &root : added)
        report.addedUnconfirmed += root.confirmed ? 0 : 1;
    report.roots.insert(report.roots.end(), added.begin(), added.end());
}

} // namespace polyroots
