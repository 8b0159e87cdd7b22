// The texts of the main window's results: one complex number, the polynomial and the root list,
// and the plain texts that its Edit menu copies.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"
#include "engine/shownroot.h"

#include <QColor>
#include <QString>

class QPalette;

namespace polyroots::resulttext {

// The real part alone when |im| < 1e-12, otherwise "(re + (im)I)"; every part with
// QString::number(…, 'g', 12). A NaN imaginary part takes the long form.
QString complexText(Complex z);

// The rich text of the equation: every term from the highest power down, also zero ones, the
// constant in parentheses, then " = 0". Requires count >= 2; coefficients highest power first.
QString polynomialText(int count, const Complex *coefficients);

// Each of the first count roots followed by "<br>", in array order; empty for no roots.
QString rootLinesText(int count, const Complex *roots);

// A proven radius in at most two significant digits, rounded up so that the text never claims
// less than was proven: 3.8463 gives "3.9", 4.2265e-05 "4.3e-05", the double 0.1 (just above
// 1/10) "0.11". The form is QString::number's 'g'; "\u221e" for infinity or NaN.
QString radiusText(double radius);

// The two colours of the root list, as "#rrggbb": the added roots' grey and the false roots' red.
struct ReportColours
{
    QColor added {0x60, 0x60, 0x60};
    QColor falseRoot {0xc0, 0x00, 0x00};
};

// The list's colours for a palette, whose Window and WindowText the list is drawn in: the grey
// 5/8 of the way from Window to WindowText (#606060 for black on white), the red dark on a light
// Window and light on a dark one, both at least 4.5:1 against Window so that light and dark
// styles read alike.
ReportColours reportColours(const QPalette &palette);

// The root list with what is proven about it. The search's roots come first, as rootLinesText()
// writes them; one that is not confirmed is struck through in red with its disc. The roots that
// completion added follow under a heading, in grey, each with its radius ("\u00b1 r"). The k
// entries of a root or cluster of multiplicity k above 1 (listed one after another, with one
// disc) read as one group: "k roots within r" on the first entry, nothing on the others. A value
// that is not finite (beyond the range of doubles: a root there, or a value that overflowed) is
// never shown as a number, nor confirmed. Radii and confirmations are those of the values as shown
// (shownRoot()): a confirmed root whose 12 digits are too few for its disc is struck through too.
// When every search root is confirmed as shown and nothing was added, this is exactly
// rootLinesText() of the search's roots.
QString reportText(const RootReport &report, const ReportColours &colours = {});

// Every listed root with its certified radius for the value shown, its group as in reportText(),
// its stage and whether it is confirmed as shown, one line each, for the list's tooltip; where
// the proven nearest double differs from the listed value, "nearest double" and that value as
// copiedRootsText() writes it.
QString certificateText(const RootReport &report);

// The certificate of report.roots[index] for its value as the list shows it, 12 digits (an
// imaginary part below 1e-12 shown as 0), by the one rule for a value written with fewer digits.
ShownRoot shownCertificate(const RootReport &report, std::size_t index);

// One sentence for the status bar on what the search missed or listed falsely and what
// completion added, and on listed values beyond the range of doubles; empty when the search found
// every root and all are confirmed.
QString outcomeText(const RootReport &report, int degree);

// The listed roots as plain text for the clipboard, one line each in the list's order, every line
// ending in '\n': each root's proven nearest double where it has one, else its listed value.
// Numbers have 17 significant digits in the C locale's form, so that strtod reads
// back the same doubles: a root whose imaginary part is exactly 0 is its real part alone ("-2",
// "0.10000000000000001"), any other "re +imi" or "re -imi" ("-0.5 +0.8660254037844386i"). A root
// that completion added or that is not confirmed carries a note as a comment: "  # completion",
// "  # completion, not confirmed" or "  # not confirmed".
QString copiedRootsText(const RootReport &report);

// The polynomial (real parts of count coefficients, highest power first) as a text the definition
// dialog's text line reads back to the same doubles: "x^3 - 2x^2 - 5x + 6".
QString copiedPolynomialText(int count, const Complex *coefficients);

} // namespace polyroots::resulttext
