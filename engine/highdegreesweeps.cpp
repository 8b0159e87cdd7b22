// Ehrlich–Aberth sweeps in doubles for the high-degree stages, each root stopped on its own.
#include "engine/highdegreesteps.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace polyroots::highdegree {

namespace {

constexpr double unitRoundoff = std::numeric_limits<double>::epsilon() / 2;
// Enough for the simple roots of every family measured; a root still moving by then is handed
// to the proof as it is, which proves what it can.
constexpr int maxSweeps = 200;

struct NewtonRatio
{
    Complex ratio; // p(z) / p'(z)
    bool settled; // |p(z)| is within the bound on its evaluation's rounding
    bool valid;
};

// Horner's scheme on p at z for |z| ≤ 1, else on the reversed polynomial R(w) = w^n·p(1/w) at
// w = 1/z, with p/p' = R / (w·(n·R − w·R')): no value leaves the doubles' range, as the
// coefficients are at most 2 and every point used has modulus at most 1.
NewtonRatio newtonRatio(const ScaledPolynomial &p, Complex z)
{
    const double *c = p.byPower.data();
    const int n = p.degree;
    const double size = std::hypot(z.re, z.im);
    Complex value, slope {0.0, 0.0};
    double sum;
    Complex ratio;
    if (size <= 1.0) {
        value = {c[n], 0.0};
        sum = std::fabs(c[n]);
        for (int k = n - 1; k >= 0; --k) {
            slope = slope * z + value;
            value = {value.re * z.re - value.im * z.im + c[k], value.re * z.im + value.im * z.re};
            sum = sum * size + std::fabs(c[k]);
        }
        ratio = value / slope;
    } else {
        const Complex w = Complex {1.0, 0.0} / z;
        const double wSize = 1.0 / size;
        value = {c[0], 0.0};
        sum = std::fabs(c[0]);
        for (int k = 1; k <= n; ++k) {
            slope = slope * w + value;
            value = {value.re * w.re - value.im * w.im + c[k], value.re * w.im + value.im * w.re};
            sum = sum * wSize + std::fabs(c[k]);
        }
        const Complex scaledValue {n * value.re, n * value.im};
        ratio = value / (w * (scaledValue - w * slope));
    }
    const double noise = 4.0 * (2.0 * n + 1.0) * unitRoundoff * sum;
    return {ratio, std::fabs(value.re) + std::fabs(value.im) <= noise, isFinite(ratio)};
}

typedef double Lanes __attribute__((vector_size(4 * sizeof(double))));

// Σ 1/(z − z_j) over j in [from, to), four terms to a vector; the order of the sums is fixed.
Complex reciprocalSum(const double *re, const double *im, int from, int to, Complex z)
{
    Lanes sumRe {0.0, 0.0, 0.0, 0.0}, sumIm {0.0, 0.0, 0.0, 0.0};
    const Lanes zRe {z.re, z.re, z.re, z.re}, zIm {z.im, z.im, z.im, z.im};
    int j = from;
    for (; j + 4 <= to; j += 4) {
        Lanes dRe, dIm;
        __builtin_memcpy(&dRe, re + j, sizeof dRe);
        __builtin_memcpy(&dIm, im + j, sizeof dIm);
        dRe = zRe - dRe;
        dIm = zIm - dIm;
        const Lanes inverse = 1.0 / (dRe * dRe + dIm * dIm);
        sumRe += dRe * inverse;
        sumIm -= dIm * inverse;
    }
    double totalRe = (sumRe[0] + sumRe[1]) + (sumRe[2] + sumRe[3]);
    double totalIm = (sumIm[0] + sumIm[1]) + (sumIm[2] + sumIm[3]);
    for (; j < to; ++j) {
        const double dRe = z.re - re[j], dIm = z.im - im[j];
        const double inverse = 1.0 / (dRe * dRe + dIm * dIm);
        totalRe += dRe * inverse;
        totalIm -= dIm * inverse;
    }
    return {totalRe, totalIm};
}

// Jacobi sweeps of Aberth's correction from `ratio` (a NewtonRatio at z) on the roots marked in
// `moving`, until each has settled or `sweeps` have run.
template<class Ratio>
void sweep(
    std::vector<Complex> &roots, std::vector<char> moving, int sweeps, int jobs, const Ratio &ratio)
{
    const int n = static_cast<int>(roots.size());
    std::vector<double> re(n), im(n), nextRe(n), nextIm(n);
    std::vector<char> settled(n, 0);
    int movingCount = 0;
    for (int i = 0; i < n; ++i) {
        re[i] = roots[i].re;
        im[i] = roots[i].im;
        movingCount += moving[i];
    }
    for (int round = 0; round < sweeps && movingCount > 0; ++round) {
        forSlices(n, jobs, [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                nextRe[i] = re[i];
                nextIm[i] = im[i];
                if (!moving[i])
                    continue;
                const Complex z {re[i], im[i]};
                const NewtonRatio newton = ratio(z);
                settled[i] = newton.settled;
                if (!newton.valid)
                    continue;
                const Complex s = reciprocalSum(re.data(), im.data(), 0, i, z)
                    + reciprocalSum(re.data(), im.data(), i + 1, n, z);
                const Complex correction = newton.ratio / (Complex {1.0, 0.0} - newton.ratio * s);
                if (!isFinite(correction))
                    continue;
                nextRe[i] = z.re - correction.re;
                nextIm[i] = z.im - correction.im;
                // A step below the doubles' resolution moves nothing further.
                if (modulus(correction) <= 0x1p-52 * modulus(z))
                    settled[i] = 1;
            }
        });
        re.swap(nextRe);
        im.swap(nextIm);
        movingCount = 0;
        for (int i = 0; i < n; ++i) {
            moving[i] = moving[i] && !settled[i];
            movingCount += moving[i];
        }
    }
    for (int i = 0; i < n; ++i)
        roots[i] = {re[i], im[i]};
}

} // namespace

void aberthSweeps(const ScaledPolynomial &p, std::vector<Complex> &roots, int jobs)
{
    sweep(roots, std::vector<char>(roots.size(), 1), maxSweeps, jobs,
        [&p](Complex z) { return newtonRatio(p, z); });
}

void compensatedSweeps(const ScaledPolynomial &p, std::vector<Complex> &roots,
    const std::vector<char> &needed, int jobs)
{
    sweep(roots, needed, maxSweeps, jobs, [&p](Complex z) {
        const CompensatedValue at = compensatedAt(p, z, false);
        const Complex ratio = at.value / at.slope;
        return NewtonRatio {ratio, at.valid && modulus(at.value) <= 4.0 * at.valueError,
            at.valid && isFinite(ratio)};
    });
}

} // namespace polyroots::highdegree
