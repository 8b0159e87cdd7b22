// Starting values (the search's, companion eigenvalues) and Aberth–Ehrlich sweeps in doubles.
#include "engine/startingvalues.h"

#include "engine/certification.h"
#include "engine/compensated.h"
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
    else if (refined)
        *refined = discs;
    return std::all_of(z.begin(), z.end(), isFinite) ? z : Values {};
}

} // namespace polyroots
