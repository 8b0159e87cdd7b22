// Certification and completion beside the search: their time on the search's own degree-22 set,
// and the share of true roots each method lists, ours confirmed, GSL's and Eigen's as returned.
#include "bench/benchmarks.h"
#include "bench/benchpolynomials.h"
#include "bench/gslroots.h"

#include "engine/polynomialsolver.h"
#include "engine/rootreport.h"

#include <Eigen/Core>
#include <benchmark/benchmark.h>
#include <unsupported/Eigen/Polynomials>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace polyroots;

namespace {

// A polynomial with the search's result stored beside it, so that certification and completion can
// be timed without running the search again. The root list may be shorter than the degree.
struct Solved
{
    std::vector<Complex> coefficients;
    std::vector<Complex> roots; // the search's
};

std::vector<Complex> search(const std::vector<Complex> &coefficients)
{
    const int degree = static_cast<int>(coefficients.size()) - 1;
    PolynomialSolver solver(degree, coefficients.data());
    // The solver writes into this buffer, which has room for `degree` roots, and it is cut to the
    // number found afterwards. Without the cut, the unused places would pass for listed roots.
    std::vector<Complex> roots(static_cast<std::size_t>(degree));
    int count = 0;
    solver.solve(true, false, count, roots.data());
    roots.resize(static_cast<std::size_t>(count));
    return roots;
}

RootReport certifyAndComplete(const Solved &p)
{
    return completeRoots(static_cast<int>(p.coefficients.size()) - 1, p.coefficients.data(),
        static_cast<int>(p.roots.size()), p.roots.data());
}

// Runs the work 15 times and returns the middle time, which a few slow runs hardly move. With an
// odd number of runs, index 7 has seven times on either side, so nothing needs averaging.
// `nth_element` puts just that one in its place, and the index has to follow if the number of runs
// changes.
template<typename Work>
double medianMicroseconds(Work work)
{
    std::vector<double> times;
    for (int run = 0; run < 15; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + 7, times.end());
    return times[7];
}

// The median over the set of each polynomial's median time, search and new stages apart.
void medianCounters(benchmark::State &state, const std::vector<Solved> &set)
{
    std::vector<double> searchTimes, stageTimes;
    for (const Solved &p : set) {
        searchTimes.push_back(
            medianMicroseconds([&] { benchmark::DoNotOptimize(search(p.coefficients)); }));
        // Works from the roots stored in `p`, so the search's time stays out of this figure.
        stageTimes.push_back(
            medianMicroseconds([&] { benchmark::DoNotOptimize(certifyAndComplete(p)); }));
    }
    // Takes its vector by value because `nth_element` reorders it. For an even size it picks the
    // upper of the two middle values: index 16 for 32 polynomials. The vector must not be empty.
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["search_us"] = median(searchTimes);
    state.counters["stages_us"] = median(stageTimes);
}

// True roots that a distinct listed root lies within 1e-6 of (relative above modulus 1), as a
// share of all: listed roots are matched greedily, nearest first.
long matched(const std::vector<Complex> &truth, std::vector<Complex> listed)
{
    // `listed` is the function's own copy, since matched roots are removed from it.
    long count = 0;
    for (const Complex t : truth) {
        // A true root of modulus 3 gets a tolerance of 3e-6, one of modulus 0.5 gets 1e-6.
        const double tolerance = 1e-6 * std::max(1.0, modulus(t));
        auto nearest = listed.end();
        double best = tolerance;
        for (auto it = listed.begin(); it != listed.end(); ++it) {
            const double d = modulus(*it - t);
            // `best` starts at the tolerance, so this one test both limits the distance and finds
            // the nearest root. A distance equal to the tolerance still counts.
            if (d <= best) {
                best = d;
                nearest = it;
            }
        }
        if (nearest != listed.end()) {
            // Removing the match keeps one listed root from counting for two true ones. The
            // iterators this invalidates are not used again, as the next true root starts a new
            // scan.
            listed.erase(nearest);
            ++count;
        }
    }
    return count;
}

template<typename Roots>
void trueShare(benchmark::State &state, const std::vector<KnownRootsPolynomial> &set, Roots roots)
{
    long found = 0, total = 0;
    for (auto _ : state) {
        // Both sums start afresh in each iteration, so the share does not depend on how many
        // iterations the library chooses to run.
        found = total = 0;
        for (const KnownRootsPolynomial &p : set) {
            found += matched(p.roots, roots(p.coefficients));
            total += static_cast<long>(p.roots.size());
        }
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(total);
}

std::vector<Complex> confirmedRoots(const std::vector<Complex> &coefficients)
{
    const RootReport report = certifyAndComplete({coefficients, search(coefficients)});
    std::vector<Complex> roots;
    for (const ListedRoot &root : report.roots) {
        // Unconfirmed roots are dropped before the matching, so one that lies close to a true root
        // still does not count as found.
        if (root.confirmed)
            roots.push_back(root.value);
    }
    return roots;
}

// Passes on the real parts alone, which loses nothing for the real coefficients of these sets. The
// `bench::` in the call selects the function from bench/gslroots.h over this one of the same name.
std::vector<Complex> gslRoots(const std::vector<Complex> &coefficients)
{
    std::vector<double> real;
    for (const Complex &c : coefficients)
        real.push_back(c.re);
    return bench::gslRoots(real);
}

std::vector<Complex> eigenRoots(const std::vector<Complex> &coefficients)
{
    const Eigen::Index size = static_cast<Eigen::Index>(coefficients.size());
    Eigen::VectorXd lowestFirst(size);
    // Eigen wants the constant term first, so the order is reversed: at degree 22, entry 0 comes
    // from coefficient 22 and entry 22 from the leading one.
    for (Eigen::Index i = 0; i < size; ++i)
        lowestFirst[i] = coefficients[static_cast<std::size_t>(size - 1 - i)].re;
    // The namespace has to be written out because polyroots has a `PolynomialSolver` too.
    const Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(lowestFirst);
    std::vector<Complex> roots;
    for (const auto &r : solver.roots())
        roots.push_back({r.real(), r.imag()});
    return roots;
}

} // namespace

void registerCompletionBenchmarks()
{
    // The set is searched once, at registration. The lambdas below capture it by value because
    // they run after this function has returned.
    std::vector<Solved> solved;
    for (const BenchPolynomial &p : solveSet(22))
        solved.push_back({p.coefficients, search(p.coefficients)});

    benchmark::RegisterBenchmark("stages/22/ours", [solved](benchmark::State &state) {
        for (auto _ : state) {
            for (const Solved &p : solved)
                benchmark::DoNotOptimize(search(p.coefficients));
        }
    });
    benchmark::RegisterBenchmark("stages/22/certify+complete", [solved](benchmark::State &state) {
        for (auto _ : state) {
            for (const Solved &p : solved)
                benchmark::DoNotOptimize(certifyAndComplete(p));
        }
        // Comes after the timed loop, so its own repeated runs do not enter the benchmark's time.
        medianCounters(state, solved);
    });

    // 32 polynomials from each of two families, 64 × 22 = 1408 true roots in all. The four methods
    // below are measured on copies of this one set.
    const auto known = knownRootSet(22, 32);
    benchmark::RegisterBenchmark("true-roots/22/ours",
        [known](benchmark::State &state) { trueShare(state, known, confirmedRoots); });
    benchmark::RegisterBenchmark("true-roots/22/search",
        [known](benchmark::State &state) { trueShare(state, known, search); });
    benchmark::RegisterBenchmark("true-roots/22/gsl",
        [known](benchmark::State &state) { trueShare(state, known, gslRoots); });
    benchmark::RegisterBenchmark("true-roots/22/eigen",
        [known](benchmark::State &state) { trueShare(state, known, eigenRoots); });
}
