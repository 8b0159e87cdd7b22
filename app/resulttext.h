// The texts of the main window's results: one complex number, the polynomial and the root list.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <QString>

// The real part alone when |im| < 1e-12, otherwise "(re + (im)I)"; every part with
// QString::number(…, 'g', 12). A NaN imaginary part takes the long form.
QString complexText(polyroots::Complex z);

// The rich text of the equation: every term from the highest power down, also zero ones, the
// constant in parentheses, then " = 0". Requires count >= 2; coefficients highest power first.
QString polynomialText(int count, const polyroots::Complex *coefficients);

// Each of the first count roots followed by "<br>", in array order; empty for no roots.
QString solutionsText(int count, const polyroots::Complex *roots);

// The root list with what is proven about it. The search's roots come first, as solutionsText()
// writes them; one that is not confirmed is struck through in red with its disc. The roots that
// completion added follow under a heading, in grey, each with its radius ("± r") and, above 1,
// its multiplicity. When every search root is confirmed and nothing was added, this is exactly
// solutionsText() of the search's roots.
QString reportText(const polyroots::RootReport &report);

// Every listed root with its certified radius and multiplicity, for the list's tooltip.
QString certificateText(const polyroots::RootReport &report);

// One sentence for the status bar on what the search missed or listed falsely and what
// completion added; empty when the search found every root and all are confirmed.
QString outcomeText(const polyroots::RootReport &report, int degree);
