// Solve benchmarks: each iteration solves every polynomial of a seeded set once.
#include "bench/benchmarks.h"
#include "bench/benchpolynomials.h"
#include "tests/support/literalengine.h"

#include "engine/polynomialsolver.h"

#include <Eigen/Core>
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>
#include <unsupported/Eigen/Polynomials>

#include <string>

using namespace polyroots;

namespace {

// Times four solvers on the same polynomial sets and reports, beside the time, what share of the
// roots each returned. registerSet ties a set to one benchmark per solver; each benchmark solves
// the whole set per iteration, allocations included, then passes its count to reportFound. The
// sets are built at registration, outside the timed loops.
constexpr int degrees[] = {2, 5, 10, 15, 22};

// Roots found over the set, as a share of the degrees summed: the counter "found".
void reportFound(benchmark::State &state, long found, const std::vector<BenchPolynomial> &set)
{
    // A polynomial of k coefficients has degree k - 1. With two of degree 5 the total is 10, so 9
    // roots found give 0.9.
    long total = 0;
    for (const BenchPolynomial &p : set)
        total += static_cast<long>(p.coefficients.size()) - 1;
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(total);
}

// Our solve, or the literal form of it: `solve` is called as solve(solver, reverse, count, roots).
template<typename Solve>
void solveSet(benchmark::State &state, const std::vector<BenchPolynomial> &set, Solve solve)
{
    long found = 0;
    for (auto _ : state) {
        // Starting again at zero keeps the count that of one pass; otherwise it would grow with
        // the number of iterations.
        found = 0;
        for (const BenchPolynomial &p : set) {
            const int degree = static_cast<int>(p.coefficients.size()) - 1;
            PolynomialSolver solver(degree, p.coefficients.data());
            std::vector<Complex> roots(static_cast<std::size_t>(degree), Complex {0, 0});
            int count = 0;
            solve(solver, count, roots.data());
            benchmark::DoNotOptimize(roots.data());
            found += count;
        }
    }
    reportFound(state, found, set);
}

// gsl_poly_complex_solve: the eigenvalues of the companion matrix by the QR algorithm. A failed
// QR counts no root.
void solveGsl(benchmark::State &state, const std::vector<BenchPolynomial> &set)
{
    // GSL's default handler aborts the program; with it off, a failed QR comes back as a status
    // and the run continues.
    gsl_set_error_handler_off();
    long found = 0;
    for (auto _ : state) {
        found = 0;
        for (const BenchPolynomial &p : set) {
            const std::size_t size = p.coefficients.size();
            std::vector<double> lowestFirst(size);
            for (std::size_t i = 0; i < size; ++i)
                lowestFirst[i] = p.coefficients[size - 1 - i].re;
            // GSL packs each root as real part, then imaginary part: 6 coefficients mean 5 roots
            // and 10 doubles.
            std::vector<double> roots(2 * (size - 1));
            gsl_poly_complex_workspace *work = gsl_poly_complex_workspace_alloc(size);
            const int status = gsl_poly_complex_solve(lowestFirst.data(), size, work, roots.data());
            gsl_poly_complex_workspace_free(work);
            benchmark::DoNotOptimize(roots.data());
            if (status == GSL_SUCCESS)
                found += static_cast<long>(size) - 1;
        }
    }
    reportFound(state, found, set);
}

// Eigen's PolynomialSolver: the eigenvalues of the companion matrix (balanced, real Schur).
void solveEigen(benchmark::State &state, const std::vector<BenchPolynomial> &set)
{
    long found = 0;
    for (auto _ : state) {
        found = 0;
        for (const BenchPolynomial &p : set) {
            const Eigen::Index size = static_cast<Eigen::Index>(p.coefficients.size());
            Eigen::VectorXd lowestFirst(size);
            for (Eigen::Index i = 0; i < size; ++i)
                lowestFirst[i] = p.coefficients[static_cast<std::size_t>(size - 1 - i)].re;
            Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(lowestFirst);
            benchmark::DoNotOptimize(solver.roots().data());
            // Eigen returns as many roots as the degree, so this share is 1 however accurate they
            // are.
            found += solver.roots().size();
        }
    }
    reportFound(state, found, set);
}

// The lambdas run after this function has returned, so each holds its own copy of the set. Only
// ours and literal receive `reverse`; gsl and eigen do the same work for either value. The part of
// the name after the last slash is the variant, which RatioReporter compares with "ours".
void registerSet(const std::string &item, const std::vector<BenchPolynomial> &set, bool reverse)
{
    benchmark::RegisterBenchmark((item + "/ours").c_str(), [set, reverse](benchmark::State &state) {
        solveSet(state, set, [reverse](PolynomialSolver &solver, int &count, Complex *roots) {
            solver.solve(true, reverse, count, roots);
        });
    });
    benchmark::RegisterBenchmark(
        (item + "/literal").c_str(), [set, reverse](benchmark::State &state) {
            solveSet(state, set, [reverse](PolynomialSolver &solver, int &count, Complex *roots) {
                literal::solve(solver, true, reverse, count, roots);
            });
        });
    benchmark::RegisterBenchmark(
        (item + "/gsl").c_str(), [set](benchmark::State &state) { solveGsl(state, set); });
    benchmark::RegisterBenchmark(
        (item + "/eigen").c_str(), [set](benchmark::State &state) { solveEigen(state, set); });
}

} // namespace

void registerSolveBenchmarks()
{
    for (const int degree : degrees) {
        // One argument selects the set builder, not the three-argument benchmark template above;
        // both directions then share the set.
        const auto set = solveSet(degree);
        registerSet("solve/" + std::to_string(degree), set, false);
        registerSet("solve-reverse/" + std::to_string(degree), set, true);
    }
    registerSet("solve-all-found/22", completeSolveSet(22), false);
}
