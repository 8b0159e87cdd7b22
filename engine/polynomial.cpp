// Evaluation of a polynomial at a complex point, from given powers, in one pass with the division
// by a linear factor, and at real points in real arithmetic.
//
// Every function here carries the power from term to term, or reads it from a table: the very
// products of forming each power afresh (docs/bit-identity.md, "Carrying powers").
#include "engine/polynomial.h"

#include <cmath>
#include <cstring>

namespace polyroots {

Complex evaluate(const Polynomial &polynomial, Complex z)
{
    const Complex *constantTerm = polynomial.coefficients + polynomial.offset + polynomial.degree;
    Complex result = *constantTerm;
    Complex power {1.0, 0.0};
    for (int i = 1; i <= polynomial.degree; ++i) {
        power = power * z;
        result = result + power * constantTerm[-i];
    }
    return result;
}

void extendPowers(Complex z, Complex *powers, int from, int to)
{
    Complex power = from == 0 ? Complex {1.0, 0.0} : powers[from - 1];
    for (int i = from; i < to; ++i) {
        power = power * z;
        powers[i] = power;
    }
}

Complex evaluateWithPowers(const Polynomial &polynomial, const Complex *powers)
{
    const Complex *constantTerm = polynomial.coefficients + polynomial.offset + polynomial.degree;
    Complex result = *constantTerm;
    for (int i = 1; i <= polynomial.degree; ++i)
        result = result + powers[i - 1] * constantTerm[-i];
    return result;
}

Complex evaluateAndDivide(
    const Polynomial &polynomial, Complex root, Complex *quotient, Complex *powers)
{
    const int n = polynomial.degree;
    const Complex *c = polynomial.coefficients + polynomial.offset;
    Complex value = c[n];
    Complex power {1.0, 0.0};
    quotient[0] = c[0];
    for (int i = 1; i <= n; ++i) {
        power = power * root;
        powers[i - 1] = power;
        value = value + power * c[n - i];
        quotient[i] = quotient[i - 1] * root + c[i];
    }
    return value;
}

Complex evaluateWithPowersAndDivide(
    const Polynomial &polynomial, Complex root, const Complex *powers, Complex *quotient)
{
    const int n = polynomial.degree;
    const Complex *c = polynomial.coefficients + polynomial.offset;
    Complex value = c[n];
    quotient[0] = c[0];
    for (int i = 1; i <= n; ++i) {
        value = value + powers[i - 1] * c[n - i];
        quotient[i] = quotient[i - 1] * root + c[i];
    }
    return value;
}

namespace {

bool hasRealCoefficients(const Polynomial &polynomial)
{
    const Complex *c = polynomial.coefficients + polynomial.offset;
    bool real = true;
    for (int k = 0; k <= polynomial.degree; ++k)
        real = real && c[k].im == 0.0;
    return real;
}

// With real coefficients a finite real sum differs from the complex path's real part at most in
// the sign of a zero, so a non-zero one stands (docs/bit-identity.md, "Real arithmetic at real
// points").
bool realResultStands(double result)
{
    return std::isfinite(result) && result != 0.0;
}

// Vectors per block, one lane per point: the scalar loop's products and sums, lane by lane. Zero
// terms are skipped, so a result stands only with a finite last power (docs/bit-identity.md,
// "Blocks of points").
constexpr int vectors = 8;

template<typename Lanes, int width>
inline __attribute__((always_inline)) void evaluateRealBlock(
    const Polynomial &polynomial, const double *x, double *values)
{
    const Complex *constantTerm = polynomial.coefficients + polynomial.offset + polynomial.degree;
    Lanes at[vectors];
    Lanes power[vectors];
    Lanes result[vectors];
    // Filled lane by lane: no arithmetic touches the constant term or the points.
    for (int v = 0; v < vectors; ++v)
        for (int j = 0; j < width; ++j) {
            at[v][j] = x[width * v + j];
            power[v][j] = 1.0;
            result[v][j] = constantTerm->re;
        }
    for (int i = 1; i <= polynomial.degree; ++i) {
        const double c = constantTerm[-i].re;
#pragma GCC unroll 8
        for (int v = 0; v < vectors; ++v)
            power[v] = power[v] * at[v];
        if (c == 0.0)
            continue;
        Lanes coefficient;
        for (int j = 0; j < width; ++j)
            coefficient[j] = c;
#pragma GCC unroll 8
        for (int v = 0; v < vectors; ++v)
            result[v] = result[v] + power[v] * coefficient;
    }
    // a − a is 0 exactly when a is finite.
    const Lanes zero {};
    decltype(zero == zero) stands[vectors];
    for (int v = 0; v < vectors; ++v)
        stands[v]
            = (power[v] - power[v] == zero) & (result[v] - result[v] == zero) & (result[v] != zero);
    auto everywhere = stands[0];
    for (int v = 1; v < vectors; ++v)
        everywhere = everywhere & stands[v];
    bool all = true;
    for (int j = 0; j < width; ++j)
        all = all && everywhere[j] != 0;
    if (all) {
        for (int v = 0; v < vectors; ++v)
            std::memcpy(values + width * v, &result[v], sizeof result[v]);
        return;
    }
    for (int v = 0; v < vectors; ++v)
        for (int j = 0; j < width; ++j)
            values[width * v + j]
                = stands[v][j] ? result[v][j] : evaluate(polynomial, {at[v][j], 0.0}).re;
}

// Two doubles per vector (detail::Lanes, as evaluatePair's), the width of every x86-64 processor.
constexpr int narrowBlock = 2 * vectors;

void evaluateNarrowBlock(const Polynomial &polynomial, const double *x, double *values)
{
    evaluateRealBlock<detail::Lanes, 2>(polynomial, x, values);
}

// POLYROOTS_PORTABLE_EVALUATION leaves the wide form out, so that a build can check the two-lane
// form everywhere the wide one would run.
#if defined(__x86_64__) && !defined(POLYROOTS_PORTABLE_EVALUATION)
// Four where the processor has AVX2: the same operations, twice as many at a time.
typedef double FourLanes __attribute__((vector_size(4 * sizeof(double))));
constexpr int wideBlock = 4 * vectors;

__attribute__((target("avx2"))) void evaluateWideBlock(
    const Polynomial &polynomial, const double *x, double *values)
{
    evaluateRealBlock<FourLanes, 4>(polynomial, x, values);
}
#endif

// Blocks of `size` points, and the last points padded to a block.
void evaluateRealBlocks(const Polynomial &polynomial, const double *x, double *values, long count,
    void (*block)(const Polynomial &, const double *, double *), int size)
{
    long k = 0;
    for (; k + size <= count; k += size)
        block(polynomial, x + k, values + k);
    if (k < count) {
        double lastX[4 * vectors] = {};
        double lastValues[4 * vectors];
        for (long j = k; j < count; ++j)
            lastX[j - k] = x[j];
        block(polynomial, lastX, lastValues);
        for (long j = k; j < count; ++j)
            values[j] = lastValues[j - k];
    }
}

} // namespace

double evaluateReal(const Polynomial &polynomial, double x)
{
    const Complex *constantTerm = polynomial.coefficients + polynomial.offset + polynomial.degree;
    double power = 1.0;
    double result = constantTerm->re;
    bool real = constantTerm->im == 0.0;
    for (int i = 1; i <= polynomial.degree; ++i) {
        power = power * x;
        result = result + power * constantTerm[-i].re;
        real = real & (constantTerm[-i].im == 0.0);
    }
    return real && realResultStands(result) ? result : evaluate(polynomial, {x, 0.0}).re;
}

void evaluateReal(const Polynomial &polynomial, const double *x, double *values, long count)
{
#if defined(__x86_64__) && !defined(POLYROOTS_PORTABLE_EVALUATION)
    if (hasRealCoefficients(polynomial) && __builtin_cpu_supports("avx2")) {
        evaluateRealBlocks(polynomial, x, values, count, evaluateWideBlock, wideBlock);
        return;
    }
#endif
    evaluateRealPortably(polynomial, x, values, count);
}

void evaluateRealPortably(const Polynomial &polynomial, const double *x, double *values, long count)
{
    if (!hasRealCoefficients(polynomial)) {
        for (long k = 0; k < count; ++k)
            values[k] = evaluate(polynomial, {x[k], 0.0}).re;
        return;
    }
    evaluateRealBlocks(polynomial, x, values, count, evaluateNarrowBlock, narrowBlock);
}

} // namespace polyroots
