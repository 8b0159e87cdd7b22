// Decoding of a fuzz input and the properties every solve must keep.
#include "fuzzcase.h"

#include "engine/complex.h"
#include "engine/polynomialsolver.h"
#include "engine/rootreport.h"
#include "plot/plotgeometry.h"
#include "tests/support/exactpolynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace polyroots::fuzz {

namespace {

using testing::ExactPolynomial;

class ByteReader
{
public:
    ByteReader(const std::uint8_t *data, std::size_t size)
        : data(data)
        , size(size)
    { }

    std::uint8_t byte() { return position < size ? data[position++] : 0; }

    std::uint64_t word()
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 8 | byte();
        return value;
    }

private:
    const std::uint8_t *data;
    std::size_t size;
    std::size_t position = 0;
};

double fromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double readCoefficient(ByteReader &reader)
{
    const std::uint8_t tag = reader.byte();
    const double sign = (tag & 0x10) != 0 ? -1.0 : 1.0;
    switch (tag & 0x0f) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return -std::numeric_limits<double>::infinity();
    case 3:
        return 0.0;
    case 4:
        return -0.0;
    case 5: {
        constexpr std::uint64_t mantissa = (std::uint64_t {1} << 52) - 1;
        const std::uint64_t bits = reader.word() & mantissa;
        return sign * fromBits(bits == 0 ? 1 : bits);
    }
    case 6:
        return sign * 1e300;
    case 7:
        return sign * 1e-300;
    case 8:
        return fromBits(reader.word());
    case 9:
    case 10:
    case 11:
        return static_cast<std::int8_t>(reader.byte());
    default: {
        // The coefficient boxes hold at most 8 decimals between −1e10 and 1e10.
        constexpr std::uint64_t steps = 2'000'000'000'000'000'000u + 1;
        const auto k = static_cast<std::int64_t>(reader.word() % steps) - 1'000'000'000'000'000'000;
        return static_cast<double>(k) / 1e8;
    }
    }
}

[[noreturn]] void fail(const char *what, int degree, bool polish, bool reverse)
{
    std::fprintf(stderr, "fuzz case broken: %s (degree %d, polish %d, reverse %d)\n", what, degree,
        polish, reverse);
    std::abort();
}

// Each connected component of the confirmed entries' discs must hold at least as many roots as
// it has entries: a component whose enclosing disc Pellet's test proves to hold fewer (checked
// independently in ball arithmetic) means two entries stand for one root.
bool componentsHoldTheirEntries(const ExactPolynomial &p, const std::vector<ListedRoot> &roots)
{
    std::vector<const ListedRoot *> confirmed;
    for (const ListedRoot &root : roots)
        if (root.confirmed)
            confirmed.push_back(&root);
    const std::size_t n = confirmed.size();
    std::vector<int> component(n);
    for (std::size_t i = 0; i < n; ++i)
        component[i] = static_cast<int>(i);
    const auto find = [&](int i) {
        while (component[i] != i)
            i = component[i];
        return i;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (modulus(confirmed[i]->value - confirmed[j]->value)
                <= (confirmed[i]->radius + confirmed[j]->radius) * (1.0 + 1e-12))
                component[find(static_cast<int>(i))] = find(static_cast<int>(j));
    for (std::size_t c = 0; c < n; ++c) {
        if (find(static_cast<int>(c)) != static_cast<int>(c))
            continue;
        int entries = 0;
        double reach = 0.0;
        const Complex center = confirmed[c]->value;
        for (std::size_t i = 0; i < n; ++i) {
            if (find(static_cast<int>(i)) == static_cast<int>(c)) {
                ++entries;
                reach
                    = std::max(reach, modulus(confirmed[i]->value - center) + confirmed[i]->radius);
            }
        }
        const int proven = p.provenRootCount(center, reach * (1.0 + 1e-9));
        if (proven >= 0 && proven < entries)
            return false;
    }
    return true;
}

// What the certified report must keep: the search's roots as solve() left them and first,
// counts that add up, confirmed discs small and able to hold a root, conjugates paired. With
// `deep`, every confirmed disc is checked against the polynomial in ball arithmetic.
RootReport checkReport(const std::vector<Complex> &coefficients, bool finite, int rootCount,
    const Complex *roots, bool polish, bool reverse, bool deep)
{
    const int degree = static_cast<int>(coefficients.size()) - 1;
    const std::vector<Complex> before(roots, roots + rootCount);
    const RootReport report = completeRoots(degree, coefficients.data(), rootCount, roots);
    if (rootCount > 0 && std::memcmp(before.data(), roots, before.size() * sizeof(Complex)) != 0)
        fail("completion changed the search's roots", degree, polish, reverse);
    if (report.searchCount != rootCount
        || report.roots.size() != static_cast<std::size_t>(rootCount + report.addedCount))
        fail("report lists other roots than the search's and the added ones", degree, polish,
            reverse);
    for (int i = 0; i < rootCount; ++i)
        if (std::memcmp(&report.roots[i].value, &roots[i], sizeof(Complex)) != 0
            || report.roots[i].stage != RootStage::search)
            fail("report's search roots differ from solve's", degree, polish, reverse);
    if (!finite || degree < 1 || modulus(coefficients[0]) == 0.0) {
        if (report.status != CompletionStatus::invalidInput || report.addedCount != 0
            || report.searchConfirmed != 0)
            fail("non-finite input or a leading 0 added or confirmed roots", degree, polish,
                reverse);
        return report;
    }
    if (report.searchConfirmed + report.addedCount != degree)
        fail("confirmed search roots and added roots do not make the degree", degree, polish,
            reverse);
    // The roots are those of the polynomial as given, whatever leading coefficient the search
    // used.
    const ExactPolynomial exact(coefficients);
    int confirmedSearch = 0, unconfirmedAdded = 0;
    for (const ListedRoot &root : report.roots) {
        const bool search = root.stage == RootStage::search;
        confirmedSearch += search && root.confirmed;
        unconfirmedAdded += !search && !root.confirmed;
        // Only a root beyond the doubles is listed as infinite, and never confirmed.
        if (!search && !isFinite(root.value)
            && (report.status != CompletionStatus::beyondRange || root.confirmed))
            fail("an added root is not finite", degree, polish, reverse);
        if (!root.confirmed)
            continue;
        if (root.multiplicity < 1 || !confirmsRoot(root.radius, root.value))
            fail("a confirmed root without a small certified disc", degree, polish, reverse);
        if (deep && !exact.mayHoldRoot(root.value, root.radius))
            fail("a confirmed disc holds no root", degree, polish, reverse);
        // A real polynomial's roots are symmetric: the mirror image of a confirmed added root
        // must be listed too, within some listed disc (exactly, wherever the discs prove it).
        const Complex mirror {root.value.re, -root.value.im};
        if (!search && root.value.im != 0.0
            && std::none_of(report.roots.begin(), report.roots.end(), [&](const ListedRoot &r) {
                   return modulus(r.value - mirror) <= (r.radius + root.radius) * (1.0 + 1e-12);
               }))
            fail("a confirmed added root whose mirror image no listed disc holds", degree, polish,
                reverse);
    }
    if (deep && !componentsHoldTheirEntries(exact, report.roots))
        fail("confirmed entries that outnumber their discs' roots", degree, polish, reverse);
    if (confirmedSearch != report.searchConfirmed || unconfirmedAdded != report.addedUnconfirmed)
        fail("report's counts disagree with its roots", degree, polish, reverse);
    return report;
}

PlotCounts plotCounts;

// Every figure the plot window computes from the main window's state after a solve without
// reverse deflation.
void plotResult(const PolynomialSolver &solver, int degree, const RootReport &report, bool polish)
{
    if (!(plot::plotSweepPointBound(degree + 1, report) <= sweepBudget)) {
        ++plotCounts.skipped;
        return;
    }
    ++plotCounts.computed;
    const plot::PlotFigures figures = plot::plotFigures(solver, degree + 1, report);
    const plot::PlotGeometry &geometry = figures.geometry;
    const plot::TickLayout &layout = figures.ticks;
    if (layout.hasDots) {
        // The window draws one dot per index: where the indices are exact enough to count, the
        // range holds at most 11 of them, which also bounds the drawing loop.
        constexpr double exactIndex = 1099511627776.0; // 2^40
        const double first = geometry.xMin / geometry.tickInterval;
        const double last = geometry.xMax / geometry.tickInterval;
        if (std::fabs(first) < exactIndex && std::fabs(last) < exactIndex
            && layout.lastIndex - layout.firstIndex > 10)
            fail("more than 11 tick dots", degree, polish, false);
    }
}

} // namespace

const PlotCounts &plotsSoFar()
{
    return plotCounts;
}

void runFuzzCase(const std::uint8_t *data, std::size_t size)
{
    ByteReader reader(data, size);
    const int degree = reader.byte() % 23;
    std::vector<Complex> coefficients(static_cast<std::size_t>(degree) + 1);
    bool finite = true;
    for (Complex &c : coefficients) {
        c = {readCoefficient(reader), 0.0};
        finite = finite && std::isfinite(c.re);
    }

    // Marks the root entries that solve() must leave alone.
    const Complex untouched {fromBits(0x7ff4'dead'beef'0001), 0.0};
    for (const bool polish : {true, false})
        for (const bool reverse : {false, true}) {
            PolynomialSolver solver(degree, coefficients.data());
            // Exactly `degree` entries, so that a write past them is an out-of-bounds access.
            const auto roots = std::make_unique<Complex[]>(static_cast<std::size_t>(degree));
            for (int i = 0; i < degree; ++i)
                roots[i] = untouched;
            int rootCount = -1;
            solver.solve(polish, reverse, rootCount, roots.get());

            if (rootCount < 0 || rootCount > degree)
                fail("root count outside 0 … degree", degree, polish, reverse);
            for (int i = rootCount; i < degree; ++i)
                if (std::memcmp(&roots[i], &untouched, sizeof untouched) != 0)
                    fail("root array written past the root count", degree, polish, reverse);
            if (solver.chain)
                fail("derivative chain left behind", degree, polish, reverse);
            if (finite)
                for (int i = 0; i < rootCount; ++i)
                    if (!isFinite(roots[i]))
                        fail("finite coefficients gave a root that is not finite", degree, polish,
                            reverse);
            if (!reverse) {
                const Polynomial &own = solver.polynomial;
                if (own.degree != degree || own.offset != 0
                    || std::memcmp(own.coefficients, coefficients.data(),
                           coefficients.size() * sizeof(Complex))
                        != 0)
                    fail("solve without reverse deflation changed the polynomial", degree, polish,
                        reverse);
                const RootReport report = checkReport(
                    coefficients, finite, rootCount, roots.get(), polish, reverse, polish);
                if (degree >= 1)
                    plotResult(solver, degree, report, polish);
            } else {
                checkReport(coefficients, finite, rootCount, roots.get(), polish, reverse, false);
            }
        }
}

} // namespace polyroots::fuzz
