// The texts of the main window's results: one complex number, the polynomial and the root list.
#include "app/resulttext.h"

#include <cmath>

namespace {

QString numberText(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace

QString complexText(polyroots::Complex z)
{
    if (std::fabs(z.im) < 1e-12)
        return numberText(z.re);
    return QStringLiteral("(") + numberText(z.re) + QStringLiteral(" + (") + numberText(z.im)
        + QStringLiteral(")I)");
}

QString polynomialText(int count, const polyroots::Complex *coefficients)
{
    QString text;
    for (int i = 1; i <= count - 2; ++i) {
        text += complexText(coefficients[i - 1]) + QStringLiteral(" x<sup>")
            + QString::number(count - i) + QStringLiteral("</sup> &nbsp; + &nbsp; ");
    }
    text += complexText(coefficients[count - 2]) + QStringLiteral(" x &nbsp; + &nbsp; ");
    text += QStringLiteral("(") + complexText(coefficients[count - 1])
        + QStringLiteral(") &nbsp; = &nbsp; 0");
    return text;
}

QString solutionsText(int count, const polyroots::Complex *roots)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += complexText(roots[i]) + QStringLiteral("<br>");
    return text;
}
