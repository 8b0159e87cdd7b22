// Polynomials built from their roots.
#include "tests/support/expansion.h"

namespace polyroots::testing {

// Multiplies out one linear factor per root; expandRoots and expandRealRoots prepare or trim data
// around this same product.
std::vector<Complex> expandComplexRoots(const std::vector<Complex> &roots)
{
    std::vector<Complex> c {{1.0, 0.0}};
    for (const Complex r : roots) {
        c.push_back({0.0, 0.0});
        // Going downwards, c[j − 1] still has its old value: with root 2, {1, −1, 0} becomes {1,
        // −3, 2}.
        for (std::size_t j = c.size() - 1; j >= 1; --j)
            c[j] = c[j] - c[j - 1] * r;
    }
    return c;
}

std::vector<Complex> expandRoots(const std::vector<Complex> &roots)
{
    std::vector<Complex> c = expandComplexRoots(roots);
    for (Complex &z : c)
        z.im = 0.0;
    return c;
}

std::vector<Complex> expandRealRoots(const std::vector<double> &roots)
{
    std::vector<Complex> complexRoots;
    for (const double r : roots)
        complexRoots.push_back({r, 0.0});
    return expandRoots(complexRoots);
}

} // namespace polyroots::testing
