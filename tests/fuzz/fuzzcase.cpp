// Decoding of a fuzz input and the properties every solve must keep.
#include "fuzzcase.h"

#include "engine/complex.h"
#include "engine/polynomialsolver.h"
#include "plot/plotgeometry.h"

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

bool isFinite(Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

PlotCounts plotCounts;

// What the plot window computes from the main window's state after a solve without reverse
// deflation: ranges, tick interval, the 81 samples and the placement of axes, dots and value.
void plotResult(
    const PolynomialSolver &solver, int degree, int rootCount, const Complex *roots, bool polish)
{
    // The main window's root array: degree entries, zero-filled before the solve.
    std::vector<Complex> mainRoots(static_cast<std::size_t>(degree), Complex {0.0, 0.0});
    std::copy(roots, roots + rootCount, mainRoots.begin());

    if (!(rangeSweepPointBound(degree + 1, rootCount, mainRoots.data()) <= sweepBudget)) {
        ++plotCounts.skipped;
        return;
    }
    ++plotCounts.computed;
    PlotGeometry geometry;
    computeRanges(geometry, solver, degree + 1, rootCount, mainRoots.data());
    geometry.tickInterval = tickIntervalFor(geometry.xRange);
    double sink = 0.0;
    PlotPoint samples[sampleCount];
    for (int i = 0; i < sampleCount; ++i) {
        samples[i] = samplePoint(geometry, solver, i);
        sink += samples[i].x + samples[i].y;
    }
    sink += isPlottable(geometry, samples);
    const TickLayout layout = tickLayout(geometry);
    if (layout.hasDots) {
        // The window draws one dot per index: where the indices are exact enough to count, the
        // range holds at most 11 of them, which also bounds the drawing loop.
        constexpr double exactIndex = 1099511627776.0; // 2^40
        const double first = geometry.xMin / geometry.tickInterval;
        const double last = geometry.xMax / geometry.tickInterval;
        if (std::fabs(first) < exactIndex && std::fabs(last) < exactIndex) {
            if (layout.lastIndex - layout.firstIndex > 10)
                fail("more than 11 tick dots", degree, polish, false);
            for (std::int64_t i = layout.firstIndex; i <= layout.lastIndex; ++i)
                sink += dotColumn(geometry, i);
        }
    }
    // Keeps the computations from being optimised away.
    volatile double keep = sink;
    (void)keep;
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
                if (degree >= 1)
                    plotResult(solver, degree, rootCount, roots.get(), polish);
            }
        }
}

} // namespace polyroots::fuzz
