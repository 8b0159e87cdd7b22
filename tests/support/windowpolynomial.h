// Putting a polynomial into the main window from a test or a benchmark.
#pragma once

#include <vector>

class MainWindow;

namespace polyroots::testing {

// Writes the coefficients (highest power first, real) into the window as the definition dialog
// hands them over, without recomputing.
void installPolynomial(MainWindow &window, const std::vector<double> &coefficients);

// installPolynomial(), then the window's recompute(): what the dialog's submit leads to.
void definePolynomial(MainWindow &window, const std::vector<double> &coefficients);

} // namespace polyroots::testing
