// The search's acceptance and the verification's rejection: the quick decisions through squares
// and their literal forms through hypot, pow and, where both sides overflow, logarithms.
#include "engine/residualbounds.h"

#include <algorithm>

namespace polyroots {

namespace {

// log(1 + m²) for a modulus m, without overflow when m² does not fit in a double.
double logOnePlusSquare(double m)
{
    if (m <= 1.0)
        return std::log1p(m * m);
    return 2.0 * std::log(m) + std::log1p(1.0 / (m * m));
}

// Where both squares overflow, infinity ≥ infinity would accept a value of any size: only then
// through logarithms.
bool withinSearchBoundExactly(Complex z, Complex value, int n, double tolerance)
{
    const double bound = std::max(tolerance / n, std::pow(modulus(z), n - 1) * n * tolerance);
    const double boundSquared = bound * bound;
    const double residualSquared = squaredModulus(value);
    if (!(std::isinf(boundSquared) && std::isinf(residualSquared)))
        return boundSquared >= residualSquared;
    const double residual = modulus(value);
    if (!std::isfinite(residual))
        return false;
    const double logBound = std::max(
        std::log(tolerance / n), (n - 1) * std::log(modulus(z)) + std::log(n * tolerance));
    return std::log(residual) <= logBound;
}

// Where both sides overflow: |P| ≤ n·ε·(1 + |root|²)^((n−1)/2) through logarithms.
bool failsVerificationExactly(Complex root, Complex value, int n, double tolerance)
{
    const double residualSquared = squaredModulus(value);
    const double bound
        = std::pow(squaredModulus(root) + 1.0, n - 1) * (n * n) * (tolerance * tolerance);
    if (!(std::isinf(residualSquared) && std::isinf(bound)))
        return residualSquared > bound;
    const double logBound
        = std::log(n * tolerance) + 0.5 * (n - 1) * logOnePlusSquare(modulus(root));
    return std::log(modulus(value)) > logBound;
}

} // namespace

bool withinSearchBound(Complex z, Complex value, int n, double tolerance)
{
    using namespace detail;
    const double residualSquared = squaredModulus(value);
    const double zSquared = squaredModulus(z);
    if (n <= maxQuickDegree && inSafeRange(residualSquared) && inSafeRange(zSquared)) {
        // B(z)² = max((ε/n)², |z|^(2(n−1))·(nε)²), taking |z|² for the square of hypot(z).
        const double power = repeatedPower(zSquared, n - 1);
        const double floor = tolerance / n;
        const double scale = n * tolerance;
        const double boundSquared = std::max(floor * floor, power * (scale * scale));
        if (inSafeRange(power) && inSafeRange(boundSquared)) {
            const Order order = compareUnlessNearTie(residualSquared, boundSquared);
            if (order != Order::nearTie)
                return order == Order::below;
        }
    }
    return withinSearchBoundExactly(z, value, n, tolerance);
}

bool failsVerification(Complex root, Complex value, int n, double tolerance)
{
    using namespace detail;
    const double residualSquared = squaredModulus(value);
    if (n <= maxQuickDegree && inSafeRange(residualSquared)) {
        const double power = repeatedPower(squaredModulus(root) + 1.0, n - 1);
        const double bound = power * (n * n) * (tolerance * tolerance);
        if (inSafeRange(power) && inSafeRange(bound)) {
            const Order order = compareUnlessNearTie(residualSquared, bound);
            if (order != Order::nearTie)
                return order == Order::above;
        }
    }
    return failsVerificationExactly(root, value, n, tolerance);
}

} // namespace polyroots
