// The texts of the main window's results: one complex number, the polynomial and the root list.
#pragma once

#include "engine/complex.h"

#include <QString>

// The real part alone when |im| < 1e-12, otherwise "(re + (im)I)"; every part with
// QString::number(…, 'g', 12). A NaN imaginary part takes the long form.
QString complexText(polyroots::Complex z);

// The rich text of the equation: every term from the highest power down, also zero ones, the
// constant in parentheses, then " = 0". Requires count >= 2; coefficients highest power first.
QString polynomialText(int count, const polyroots::Complex *coefficients);

// Each of the first count roots followed by "<br>", in array order; empty for no roots.
QString solutionsText(int count, const polyroots::Complex *roots);
