// Evaluation benchmarks: each iteration evaluates one polynomial at 64 points.
#include "bench/benchmarks.h"
#include "bench/benchpolynomials.h"
#include "tests/support/literalengine.h"

#include "engine/polynomial.h"
#include "engine/polynomialsolver.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace polyroots;

namespace {

// Each degree adds eight benchmarks, four for complex points and four for real ones, which makes
// 40 in all.
constexpr int degrees[] = {2, 5, 10, 15, 22};

// The literal forms as functions of their own, called like the engine's rather than inlined into
// the benchmark's loop.
__attribute__((noinline)) Complex literalEvaluate(const Polynomial &p, Complex z)
{
    return literal::evaluate(p, z);
}

__attribute__((noinline)) double literalEvaluateReal(const Polynomial &p, double x)
{
    return literal::evaluateReal(p, x);
}

// Joins the parts with slashes, as in evaluate/22/ours, so the variants of one item and degree
// differ in the last part alone.
std::string name(const char *item, int degree, const char *variant)
{
    return std::string(item) + "/" + std::to_string(degree) + "/" + variant;
}

// Hands the points over two at a time, so that single and paired evaluation share one loop and do
// the same amount of work. The callable is a template parameter, which lets the compiler inline it
// and spares the loop an indirect call.
template<typename Evaluate>
void registerComplex(const char *item, int degree, const char *variant, Evaluate evaluateAt)
{
    benchmark::RegisterBenchmark(
        name(item, degree, variant).c_str(), [degree, evaluateAt](benchmark::State &state) {
            // The polynomial and the points are made before the loop over `state`, so their
            // construction is not timed.
            std::vector<Complex> c = monicComplexPolynomial(degree);
            const Polynomial p {c.data(), degree, 0};
            const std::vector<Complex> points = searchPoints();
            for (auto _ : state)
                for (std::size_t k = 0; k + 1 < points.size(); k += 2)
                    evaluateAt(p, points[k], points[k + 1]);
            // Counts evaluations, 64 per iteration, so the reported rate is per point. This holds
            // while the number of points is even: the pair loop would skip a last odd one that is
            // still counted here.
            state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
        });
}

// Passes the whole solver because `evaluateReal` is called as its member, while the literal
// variant reads the polynomial out of the same solver. Both thus work on the same coefficients.
template<typename Evaluate>
void registerReal(int degree, const char *variant, Evaluate evaluateAt)
{
    benchmark::RegisterBenchmark(name("evaluateReal", degree, variant).c_str(),
        [degree, evaluateAt](benchmark::State &state) {
            const std::vector<Complex> c = realPolynomial(degree);
            const PolynomialSolver solver(degree, c.data());
            const std::vector<double> points = realPoints();
            for (auto _ : state)
                for (const double x : points)
                    evaluateAt(solver, x);
            state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
        });
}

// `evaluateAll` receives bare pointers and no length. Its callers below assume 64 points, so
// `realPoints` must return at least that many, and `values` is sized to match.
template<typename Evaluate>
void registerRealBlock(int degree, const char *variant, Evaluate evaluateAll)
{
    benchmark::RegisterBenchmark(name("evaluateRealBlock", degree, variant).c_str(),
        [degree, evaluateAll](benchmark::State &state) {
            std::vector<Complex> c = realPolynomial(degree);
            const Polynomial p {c.data(), degree, 0};
            const std::vector<double> points = realPoints();
            std::vector<double> values(points.size());
            for (auto _ : state) {
                evaluateAll(p, points.data(), values.data());
                // Nothing reads the values afterwards. Exposing the pointer and then clobbering
                // memory makes the compiler treat the stored values as used, so it cannot drop the
                // writes.
                benchmark::DoNotOptimize(values.data());
                benchmark::ClobberMemory();
            }
            state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
        });
}

} // namespace

void registerEvaluateBenchmarks()
{
    for (const int degree : degrees) {
        // One point at a time, as acceptRoot evaluates.
        registerComplex("evaluate", degree, "ours", [](const Polynomial &p, Complex a, Complex b) {
            // Each result goes through `DoNotOptimize`, since an evaluation whose result is unused
            // could be removed and the loop would then time nothing.
            benchmark::DoNotOptimize(evaluate(p, a));
            benchmark::DoNotOptimize(evaluate(p, b));
        });
        registerComplex(
            "evaluate", degree, "literal", [](const Polynomial &p, Complex a, Complex b) {
                benchmark::DoNotOptimize(literalEvaluate(p, a));
                benchmark::DoNotOptimize(literalEvaluate(p, b));
            });
        // Two points in one pass, as the secant search evaluates.
        registerComplex(
            "evaluatePair", degree, "ours", [](const Polynomial &p, Complex a, Complex b) {
                // `evaluatePair` returns its two values through these references, so both are kept
                // alive separately afterwards.
                Complex atA;
                Complex atB;
                evaluatePair(p, a, b, atA, atB);
                benchmark::DoNotOptimize(atA);
                benchmark::DoNotOptimize(atB);
            });
        registerComplex(
            "evaluatePair", degree, "literal", [](const Polynomial &p, Complex a, Complex b) {
                // The literal side of the pair is two separate calls, one for each point, so the
                // ratio shows what the single pass gains for the same two values.
                benchmark::DoNotOptimize(literalEvaluate(p, a));
                benchmark::DoNotOptimize(literalEvaluate(p, b));
            });
        registerReal(degree, "ours", [](const PolynomialSolver &solver, double x) {
            benchmark::DoNotOptimize(solver.evaluateReal(x));
        });
        registerReal(degree, "literal", [](const PolynomialSolver &solver, double x) {
            benchmark::DoNotOptimize(literalEvaluateReal(solver.polynomial, x));
        });
        // The 64 points at once, as the plot's sweep evaluates.
        registerRealBlock(degree, "ours", [](const Polynomial &p, const double *x, double *values) {
            // This is the free function that takes arrays and a count, not the solver's member
            // used above.
            evaluateReal(p, x, values, 64);
        });
        registerRealBlock(
            degree, "literal", [](const Polynomial &p, const double *x, double *values) {
                // One call for each point: `literalEvaluateReal` is never inlined, so the literal
                // side pays for 64 calls where ours makes one.
                for (int k = 0; k < 64; ++k)
                    values[k] = literalEvaluateReal(p, x[k]);
            });
    }
}
