// Starting values (the search's, companion eigenvalues) and Aberth–Ehrlich sweeps in doubles.
#include "engine/startingvalues.h"

#include "engine/certification.h"
#include "engine/compensated.h"
#include "engine/inclusiondiscs.h"
#include "engine/rootreport.h"
#include "engine/rounding.h"

#include <unsupported/Eigen/Polynomials>

#include <Eigen/Core>
#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <vector>

namespace polyroots {

namespace {

using Values = std::vector<Complex>;

constexpr double epsilon = std::numeric_limits<double>::epsilon();

bool operator==(Complex a, Complex b)
{
    return a.re == b.re && a.im == b.im;
}

// Horner's scheme for the value and the derivative, coefficients highest power first.
void horner(const Values &c, Complex z, Complex &value, Complex &derivative)
{
    value = c[0];
    derivative = {0.0, 0.0};
    for (std::size_t k = 1; k < c.size(); ++k) {
        derivative = derivative * z + value;
        value = value * z + c[k];
    }
}

// Aberth–Ehrlich sweeps (each root corrected in turn with the others' newest values). A root
// stops when its correction is below the rounding of its value or stops shrinking, and goes back
// to where it was when its last step made the polynomial's value much larger, as happens inside
// a cluster where the value is mostly rounding noise; at most `sweeps` sweeps.
void aberth(const Values &c, Values &z, bool compensated, int sweeps)
{
    const std::size_t n = z.size();
    std::vector<double> last(n, infinity), lastValue(n, infinity);
    Values previous = z;
    std::vector<char> stopped(n, 0);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (stopped[i])
                continue;
            Complex value, derivative;
            horner(c, z[i], value, derivative);
            if (compensated)
                value = compensated::value(c, z[i]);
            const double size = quickModulus(value);
            if (!(size <= 4.0 * lastValue[i])) {
                z[i] = previous[i];
                stopped[i] = 1;
                continue;
            }
            if (!isFinite(value) || !isFinite(derivative) || size == 0.0) {
                stopped[i] = 1;
                continue;
            }
            lastValue[i] = size;
            const Complex newton = value / derivative;
            Complex repulsion {0.0, 0.0};
            for (std::size_t j = 0; j < n; ++j) {
                const Complex d = z[i] - z[j];
                if (j != i && (d.re != 0.0 || d.im != 0.0))
                    repulsion = repulsion + Complex {1.0, 0.0} / d;
            }
            Complex step = newton / (Complex {1.0, 0.0} - newton * repulsion);
            if (!isFinite(step))
                step = newton;
            const double stepSize = quickModulus(step);
            // Early sweeps may grow before they settle; later, growth is rounding noise.
            if (!std::isfinite(stepSize) || (sweep >= 5 && stepSize >= last[i])) {
                stopped[i] = 1;
                continue;
            }
            previous[i] = z[i];
            z[i] = z[i] - step;
            last[i] = stepSize;
            moved = true;
            if (stepSize <= 0.5 * epsilon * quickModulus(z[i]))
                stopped[i] = 1;
        }
        if (!moved)
            break;
    }
}

// p(z) and p'(z) by compensated Horner: both recurrences split into rounded steps and their
// exact errors, whose own Horner sums are added at the end, so that each is as accurate as
// Horner's scheme in twice the working precision. Inside a cluster the plain derivative is mostly
// rounding noise, and Newton's correction with it. Returns Σ|a_k|·|z|^k, which scales the error.
double compensatedHorner(const Values &c, Complex z, Complex &value, Complex &derivative)
{
    using compensated::Split;
    using compensated::twoProduct;
    using compensated::twoSum;
    // a·z + b as a rounded complex value and the sum of its exact errors.
    const auto step = [&](Complex a, Complex b, Complex &error) {
        const Split rr = twoProduct(a.re, z.re), ii = twoProduct(a.im, z.im);
        const Split ri = twoProduct(a.re, z.im), ir = twoProduct(a.im, z.re);
        const Split re = twoSum(rr.high, -ii.high), im = twoSum(ri.high, ir.high);
        const Split reSum = twoSum(re.high, b.re), imSum = twoSum(im.high, b.im);
        error = {rr.low - ii.low + re.low + reSum.low, ri.low + ir.low + im.low + imSum.low};
        return Complex {reSum.high, imSum.high};
    };
    Complex s = c[0], d {0.0, 0.0}, sError {0.0, 0.0}, dError {0.0, 0.0};
    const double size = quickModulus(z);
    double sum = quickModulus(c[0]);
    for (std::size_t k = 1; k < c.size(); ++k) {
        sum = sum * size + quickModulus(c[k]);
        Complex local;
        d = step(d, s, local);
        dError = dError * z + sError + local;
        s = step(s, c[k], local);
        sError = sError * z + local;
    }
    value = s + sError;
    derivative = d + dError;
    return sum;
}

// Aberth–Ehrlich sweeps on the approximations marked `moving`, the others held where they are,
// with compensated values and derivatives, for a cluster that the sweeps above left unresolved.
// Patient: a root stops only when its step is within about two of its rounding units, as the
// iteration is slow and its steps uneven while the approximations sort themselves out among
// the cluster's roots, or when its value is within twice γ_2n²·Σ|a_k|·|z|^k, about the
// compensated scheme's rounding error, where the steps are noise. False, and at once, where the
// sweeps cannot give every root a disc of its own in doubles, or would take long to.
bool clusterAberth(const Values &c, Values &z, const std::vector<char> &moving, int sweeps)
{
    const double noise = 2.0 * compensated::gamma(2 * static_cast<int>(c.size()))
        * compensated::gamma(2 * static_cast<int>(c.size()));
    const std::size_t n = z.size();
    std::vector<char> stopped(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        stopped[i] = moving[i] ? 0 : 1;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (stopped[i])
                continue;
            Complex value, derivative;
            const double sum = compensatedHorner(c, z[i], value, derivative);
            if (!isFinite(value) || !isFinite(derivative) || !(quickModulus(value) > noise * sum)) {
                stopped[i] = 1;
                continue;
            }
            // Far from every root the terms do not cancel: the sweeps would take long to come
            // near, from where the doubles' iteration stopped. Where the compensated value has
            // no bound (its errors near underflow, or huge), no disc in doubles can be proven.
            if (sweep == 0
                && (quickModulus(value) >= 0.125 * sum
                    || !compensated::boundedValue(c, z[i]).valid))
                return false;
            const Complex newton = value / derivative;
            Complex repulsion {0.0, 0.0};
            double product = quickModulus(c[0]), nearest = infinity;
            for (std::size_t j = 0; j < n; ++j) {
                const Complex d = z[i] - z[j];
                if (j != i && (d.re != 0.0 || d.im != 0.0))
                    repulsion = repulsion + Complex {1.0, 0.0} / d;
                if (j != i) {
                    const double apart = quickModulus(d);
                    product *= apart;
                    nearest = std::min(nearest, apart);
                }
            }
            // The least radius an inclusion disc could have here, from the value's rounding
            // error alone, against the room about the root: once past the first sweeps, a root
            // without room cannot get a disc of its own in doubles.
            if (sweep >= 2 && !(static_cast<double>(n) * noise * sum < 0.25 * nearest * product))
                return false;
            Complex step = newton / (Complex {1.0, 0.0} - newton * repulsion);
            if (!isFinite(step))
                step = newton;
            if (!isFinite(step)) {
                stopped[i] = 1;
                continue;
            }
            z[i] = z[i] - step;
            moved = true;
            if (quickModulus(step) <= 2.0 * epsilon * quickModulus(z[i]))
                stopped[i] = 1;
        }
        if (!moved)
            break;
    }
    return true;
}

// Whether every disc of radius reach[i] about z[i] is finite and apart from the others by
// discsApart(), as isolateInDoubles() decides it (whose test of distinct approximations the
// finite radii imply: coinciding ones have unbounded discs), in about n log n steps where the
// discs are small against their distances: only pairs whose real parts lie within four times the
// two largest reaches' sum are tested, the others being apart with room to spare for the
// roundings. A pair left untested can only make this say "isolated" where the full test would
// not, never the other way round.
bool discsIsolated(const Values &z, const std::vector<double> &reach)
{
    const std::size_t n = z.size();
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(reach[i]))
            return false;
        largest = std::max(largest, reach[i]);
    }
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return z[a].re < z[b].re; });
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t i = order[p];
        const double room = 4.0 * (reach[i] + largest);
        for (std::size_t q = p + 1; q < n && z[order[q]].re - z[i].re <= room; ++q)
            if (!discsApart(z[i], reach[i], z[order[q]], reach[order[q]]))
                return false;
    }
    return true;
}

// Points on a circle enclosing every root, for when the eigenvalues are not finite.
Values circleStart(const Values &c)
{
    const int n = static_cast<int>(c.size()) - 1;
    double logRadius = -infinity;
    for (int k = 1; k <= n; ++k) {
        if (c[k].re != 0.0 || c[k].im != 0.0)
            logRadius
                = std::max(logRadius, (std::log(modulus(c[k])) - std::log(modulus(c[0]))) / k);
    }
    const double radius = std::isfinite(logRadius) ? 2.0 * std::exp(logRadius) : 1.0;
    Values z(n);
    for (int j = 0; j < n; ++j) {
        const double angle = 2.0 * M_PI * j / n + 0.4;
        z[j] = {radius * std::cos(angle), radius * std::sin(angle)};
    }
    return z;
}

} // namespace

// The eigenvalues of the balanced companion matrix. Only for coefficients whose ratios to the
// leading one stay far inside the double range: beyond it the QR iterations meet infinities,
// and Eigen's complex Schur form then reads outside its matrix. Points on a circle otherwise.
Values eigenvalueStart(const Values &c, bool real)
{
    const int n = static_cast<int>(c.size()) - 1;
    const double lead = modulus(c[0]);
    for (int k = 1; k <= n; ++k) {
        const double ratio = modulus(c[k]) / lead;
        if (!(ratio <= 1e150 && (ratio == 0.0 || ratio >= 1e-150)))
            return circleStart(c);
    }
    if (n == 1)
        return {-(c[1] / c[0])};
    // Eigenvalues only: the solver's eigenvectors would cost half as much again.
    Values z;
    z.reserve(n);
    if (real) {
        Eigen::VectorXd increasing(n + 1);
        for (int k = 0; k <= n; ++k)
            increasing[k] = c[n - k].re;
        Eigen::internal::companion<double, Eigen::Dynamic> companion(increasing);
        companion.balance();
        const Eigen::EigenSolver<Eigen::MatrixXd> solver(companion.denseMatrix(), false);
        if (solver.info() == Eigen::Success)
            for (const auto &root : solver.eigenvalues())
                z.push_back({root.real(), root.imag()});
    } else {
        Eigen::VectorXcd increasing(n + 1);
        for (int k = 0; k <= n; ++k)
            increasing[k] = {c[n - k].re, c[n - k].im};
        Eigen::internal::companion<std::complex<double>, Eigen::Dynamic> companion(increasing);
        companion.balance();
        const Eigen::ComplexEigenSolver<Eigen::MatrixXcd> solver(companion.denseMatrix(), false);
        if (solver.info() == Eigen::Success)
            for (const auto &root : solver.eigenvalues())
                z.push_back({root.real(), root.imag()});
    }
    const bool usable
        = static_cast<int>(z.size()) == n && std::all_of(z.begin(), z.end(), isFinite);
    return usable ? z : circleStart(c);
}

namespace {

// Starting values: the search's roots where it found some (a value it listed m times spread on
// a tiny circle, so that Aberth's iteration can tell the copies apart), and for the rest the
// eigenvalues of the polynomial divided by them, a smaller companion matrix. False search roots
// only make poorer starting values, which the iteration moves. Without search roots, or when they
// would leave nothing to divide, the eigenvalues of the whole polynomial.
Values startingValues(const Values &q, bool real, int searchCount, const Complex *searchRoots)
{
    const int n = static_cast<int>(q.size()) - 1;
    // For a real polynomial only real roots and conjugate pairs divide it, so that the quotient
    // stays real; a non-real root listed without its conjugate is left to the eigenvalues.
    Values known;
    std::vector<char> used(static_cast<std::size_t>(searchCount), 0);
    for (int i = 0; i < searchCount; ++i) {
        const Complex z = searchRoots[i];
        if (used[i] || !isFinite(z) || z == Complex {0.0, 0.0})
            continue;
        used[i] = 1;
        if (!real || z.im == 0.0) {
            known.push_back(z);
            continue;
        }
        for (int j = i + 1; j < searchCount; ++j) {
            if (!used[j] && searchRoots[j] == conjugate(z)) {
                used[j] = 1;
                known.push_back(z);
                known.push_back(conjugate(z));
                break;
            }
        }
    }
    if (known.empty() || static_cast<int>(known.size()) >= n)
        return eigenvalueStart(q, real);
    Values quotient = q;
    for (std::size_t i = 0; i < known.size(); ++i) {
        const Complex z = known[i];
        if (real && z.im != 0.0) {
            // By (x − z)(x − z̄) = x² − 2 Re z·x + |z|², in real arithmetic; z̄ comes next.
            const double b = -2.0 * z.re, c = z.re * z.re + z.im * z.im;
            for (std::size_t k = 1; k + 2 < quotient.size(); ++k) {
                quotient[k].re -= b * quotient[k - 1].re;
                if (k >= 2)
                    quotient[k].re -= c * quotient[k - 2].re;
            }
            quotient.resize(quotient.size() - 2);
            ++i;
            continue;
        }
        // Synthetic division by (x − z), the remainder dropped.
        for (std::size_t k = 1; k + 1 < quotient.size(); ++k)
            quotient[k] = quotient[k] + quotient[k - 1] * z;
        quotient.pop_back();
    }
    const bool realQuotient
        = std::all_of(quotient.begin(), quotient.end(), [](Complex c) { return c.im == 0.0; });
    if (!std::all_of(quotient.begin(), quotient.end(), isFinite))
        return eigenvalueStart(q, real);
    Values start = eigenvalueStart(quotient, realQuotient);
    for (std::size_t i = 0; i < known.size(); ++i) {
        int copy = 0;
        for (std::size_t j = 0; j < i; ++j)
            copy += known[j] == known[i] ? 1 : 0;
        const double spread = 1e-8 * std::max(modulus(known[i]), 1e-300);
        const double angle = 2.0 * M_PI * copy / 7.0 + 0.3;
        start.push_back({known[i].re + (copy > 0 ? spread * std::cos(angle) : 0.0),
            known[i].im + (copy > 0 ? spread * std::sin(angle) : 0.0)});
    }
    return start;
}

} // namespace

std::vector<Complex> doubleApproximations(const ExactFactor &factor, int searchCount,
    const Complex *searchRoots, std::vector<RefinedDisc> *refined)
{
    const Values &c = factor.doubles;
    if (c.size() < 2)
        return {};
    Values z = factor.multiplicity == 1 && searchCount > 0
        ? startingValues(c, factor.real, searchCount, searchRoots)
        : eigenvalueStart(c, factor.real);
    aberth(c, z, false, 60);
    aberth(c, z, true, 24);
    if (!std::all_of(z.begin(), z.end(), isFinite))
        return {};
    // Approximations of a real polynomial that are exact mirror images stay so under the
    // iteration, and so cannot settle on two close real roots: where a disc proves nothing,
    // the approximation is moved off its mirror by a tenth of its distance to the nearest other
    // one, and the sweeps run again.
    const std::vector<RefinedDisc> discs = refinedInclusionDiscs(c, z);
    bool moved = false;
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (std::isfinite(discs[i].radius) && confirmsRoot(discs[i].radius, z[i]))
            continue;
        double nearest = infinity;
        for (std::size_t j = 0; j < z.size(); ++j)
            if (j != i)
                nearest = std::min(nearest, quickModulus(z[i] - z[j]));
        if (!std::isfinite(nearest))
            continue;
        const double angle = 0.9 + 2.4 * static_cast<double>(i);
        z[i] = z[i] + Complex {0.1 * nearest * std::cos(angle), 0.1 * nearest * std::sin(angle)};
        moved = true;
    }
    if (moved)
        aberth(c, z, true, 24);
    if (!std::all_of(z.begin(), z.end(), isFinite))
        return {};
    // Where the discs still do not isolate the roots, the roots whose discs prove nothing or meet
    // another's get patient sweeps with compensated derivatives. Taken only where they isolate
    // every root: otherwise what follows (clusters, balls) starts from the values above.
    std::vector<RefinedDisc> formed;
    if (moved)
        formed = refinedInclusionDiscs(c, z);
    const std::vector<RefinedDisc> &again = moved ? formed : discs;
    if (refined)
        *refined = again;
    // isolateInDoubles()'s reach, or a little less (quickModulus() within (1 + u)² of the modulus
    // where hypot is within 1 − u): a pair found not apart here is not apart there either, so
    // that the sweeps below never run where isolateInDoubles() would isolate the roots.
    std::vector<double> reach(z.size());
    for (std::size_t i = 0; i < z.size(); ++i)
        reach[i] = (quickModulus(again[i].correction) * below(4) * above(8) + again[i].radius)
            * above(4);
    if (discsIsolated(z, reach))
        return z;
    std::vector<char> moving(z.size(), 0), proves(z.size(), 0);
    for (std::size_t i = 0; i < z.size(); ++i)
        proves[i] = std::isfinite(reach[i]) && confirmsRoot(again[i].radius, z[i]);
    for (std::size_t i = 0; i < z.size(); ++i) {
        moving[i] = !proves[i];
        // A disc that proves nothing may meet every other: it moves, not they.
        for (std::size_t j = 0; j < z.size() && !moving[i]; ++j)
            moving[i] = j != i && proves[j] && !discsApart(z[i], reach[i], z[j], reach[j]);
    }
    // Where most roots have no disc of their own the factor is mostly clusters, which these
    // sweeps rarely part where the first ones did not: the clusters' step and balls take it.
    const auto count = std::count(moving.begin(), moving.end(), 1);
    if (count == 0 || 3 * count > 2 * static_cast<std::ptrdiff_t>(z.size()))
        return z;
    Values rescued = z;
    if (!clusterAberth(c, rescued, moving, 16) || !usableStart(rescued, rescued.size()))
        return z;
    std::vector<RefinedDisc> rescuedDiscs = refinedInclusionDiscs(c, rescued);
    if (!isolateInDoubles(c, rescued, &rescuedDiscs).isolated)
        return z;
    if (refined)
        *refined = std::move(rescuedDiscs);
    return rescued;
}

} // namespace polyroots
