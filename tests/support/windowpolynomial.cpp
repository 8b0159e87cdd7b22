// Putting a polynomial into the main window from a test or a benchmark.
#include "tests/support/windowpolynomial.h"

#include "app/mainwindow.h"

#include <memory>

namespace polyroots::testing {

void installPolynomial(MainWindow &window, const std::vector<double> &coefficients)
{
    const int count = static_cast<int>(coefficients.size());
    window.coefficientCount = count;
    window.coefficients = std::make_unique<Complex[]>(coefficients.size());
    for (int i = 0; i < count; ++i)
        window.coefficients[i] = {coefficients[static_cast<std::size_t>(i)], 0.0};
}

void definePolynomial(MainWindow &window, const std::vector<double> &coefficients)
{
    installPolynomial(window, coefficients);
    window.recompute();
}

} // namespace polyroots::testing
