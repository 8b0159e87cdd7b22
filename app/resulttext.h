// The texts of the main window's results: one complex number, the polynomial and the root list,
// and the plain texts that its Edit menu copies.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <QString>

namespace polyroots::resulttext {

// The real part alone when |im| < 1e-12, otherwise "(re + (im)I)"; every part with
// QString::number(…, 'g', 12). A NaN imaginary part takes the long form.
QString complexText(Complex z);

// The rich text of the equation: every term from the highest power down, also zero ones, the
// constant in parentheses, then " = 0". Requires count >= 2; coefficients highest power first.
QString polynomialText(int count, const Complex *coefficients);

// Each of the first count roots followed by "<br>", in array order; empty for no roots.
QString solutionsText(int count, const Complex *roots);

// The root list with what is proven about it. The search's roots come first, as solutionsText()
// writes them; one that is not confirmed is struck through in red with its disc. The roots that
// completion added follow under a heading, in grey, each with its radius ("± r") and, above 1,
// its multiplicity. When every search root is confirmed and nothing was added, this is exactly
// solutionsText() of the search's roots.
QString reportText(const RootReport &report);

// Every listed root with its certified radius and multiplicity, for the list's tooltip.
QString certificateText(const RootReport &report);

// One sentence for the status bar on what the search missed or listed falsely and what
// completion added; empty when the search found every root and all are confirmed.
QString outcomeText(const RootReport &report, int degree);

// The listed roots as plain text for the clipboard, one line each in the list's order, every line
// ending in '\n'. Numbers have 17 significant digits in the C locale's form, so that strtod reads
// back the same doubles: a root whose imaginary part is exactly 0 is its real part alone ("-2",
// "0.10000000000000001"), any other "re +imi" or "re -imi" ("-0.5 +0.8660254037844386i"). A root
// that completion added or that is not confirmed carries a note as a comment: "  # completion",
// "  # completion, not confirmed" or "  # not confirmed".
QString copiedRootsText(const RootReport &report);

// The polynomial (real parts of count coefficients, highest power first) as a text the definition
// dialog's text line reads back to the same doubles: "x^3 - 2x^2 - 5x + 6".
QString copiedPolynomialText(int count, const Complex *coefficients);

} // namespace polyroots::resulttext
