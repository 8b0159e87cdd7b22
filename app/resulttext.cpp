// The texts of the main window's results: one complex number, the polynomial and the root list,
// and the plain texts that its Edit menu copies.
#include "app/resulttext.h"

#include "dialog/polynomialparser.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace polyroots::resulttext {

namespace {

QString numberText(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace

QString complexText(Complex z)
{
    if (std::fabs(z.im) < 1e-12)
        return numberText(z.re);
    return QStringLiteral("(") + numberText(z.re) + QStringLiteral(" + (") + numberText(z.im)
        + QStringLiteral(")I)");
}

QString polynomialText(int count, const Complex *coefficients)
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

QString solutionsText(int count, const Complex *roots)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += complexText(roots[i]) + QStringLiteral("<br>");
    return text;
}

namespace {

QString radiusText(double radius)
{
    return std::isfinite(radius) ? QString::number(radius, 'g', 2) : QStringLiteral("\u221e");
}

QString discText(const ListedRoot &root)
{
    QString text = QStringLiteral("\u00b1 ") + radiusText(root.radius);
    if (root.multiplicity > 1)
        text += QStringLiteral(", \u00d7") + QString::number(root.multiplicity);
    return text;
}

// One sentence's worth of a count: "1 root", "3 roots".
QString rootsCount(int count)
{
    return QString::number(count)
        + (count == 1 ? QStringLiteral(" root") : QStringLiteral(" roots"));
}

} // namespace

QString reportText(const RootReport &report)
{
    QString text;
    bool heading = false;
    for (const ListedRoot &root : report.roots) {
        if (root.stage == RootStage::search) {
            if (root.confirmed) {
                text += complexText(root.value) + QStringLiteral("<br>");
                continue;
            }
            const QString why = std::isfinite(root.radius) && root.radius > 0.0
                    && root.radius <= confirmationRatio * modulus(root.value)
                ? QStringLiteral("listed more often than its multiplicity %1")
                      .arg(root.multiplicity)
                : QStringLiteral("not a root: the nearest may be %1 away")
                      .arg(radiusText(root.radius));
            text += QStringLiteral("<span style=\"color:#c00000\"><s>") + complexText(root.value)
                + QStringLiteral("</s> <small>(") + why + QStringLiteral(")</small></span><br>");
            continue;
        }
        if (!heading) {
            text += QStringLiteral("<br><i>Found by completion (not by the search):</i><br>");
            heading = true;
        }
        text += QStringLiteral("<span style=\"color:#606060\"><i>") + complexText(root.value)
            + QStringLiteral("</i> <small>") + discText(root)
            + (root.confirmed ? QString() : QStringLiteral(", not confirmed"))
            + QStringLiteral("</small></span><br>");
    }
    return text;
}

QString certificateText(const RootReport &report)
{
    QString text;
    for (const ListedRoot &root : report.roots) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += complexText(root.value) + QStringLiteral("  ") + discText(root)
            + (root.stage == RootStage::search ? QStringLiteral("  search")
                                               : QStringLiteral("  completion"))
            + (root.confirmed ? QStringLiteral(", confirmed") : QStringLiteral(", not confirmed"));
    }
    return text;
}

QString outcomeText(const RootReport &report, int degree)
{
    if (report.status == CompletionStatus::invalidInput)
        return QStringLiteral("The coefficients are not all finite: no root can be confirmed.");
    const int falseRoots = report.searchCount - report.searchConfirmed;
    if (falseRoots == 0 && report.addedCount == 0)
        return QString();
    QString text;
    if (falseRoots == 0) {
        text = QStringLiteral("The search found %1 of %2 roots; completion found the other %3.")
                   .arg(report.searchCount)
                   .arg(degree)
                   .arg(report.addedCount);
    } else {
        text = QStringLiteral("The search listed %1; %2 of them %3 not %4 of this polynomial")
                   .arg(rootsCount(report.searchCount))
                   .arg(falseRoots)
                   .arg(falseRoots == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                   .arg(falseRoots == 1 ? QStringLiteral("a root") : QStringLiteral("roots"));
        if (report.addedCount > 0) {
            text += report.addedCount == falseRoots
                ? QStringLiteral(", and completion found the %1 true ones.").arg(report.addedCount)
                : QStringLiteral(", and completion found the %1 missing.")
                      .arg(rootsCount(report.addedCount));
        } else {
            text += QStringLiteral(".");
        }
    }
    if (report.addedUnconfirmed > 0) {
        text += QStringLiteral(" %1 of the added roots could not be confirmed.")
                    .arg(report.addedUnconfirmed);
    }
    return text;
}

namespace {

// 17 significant digits: enough for every double to read back to itself.
QString exactNumberText(double value)
{
    char digits[32];
    const auto result
        = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    return QString::fromLatin1(digits, static_cast<int>(result.ptr - digits));
}

} // namespace

QString copiedRootsText(const RootReport &report)
{
    QString text;
    for (const ListedRoot &root : report.roots) {
        text += exactNumberText(root.value.re);
        // Written whenever it is not 0, also below the list's 1e-12, so that it reads back.
        if (root.value.im != 0.0) {
            text += std::signbit(root.value.im) ? QStringLiteral(" -") : QStringLiteral(" +");
            text += exactNumberText(std::fabs(root.value.im)) + QLatin1Char('i');
        }
        const bool added = root.stage == RootStage::completion;
        if (added && root.confirmed)
            text += QStringLiteral("  # completion");
        else if (added)
            text += QStringLiteral("  # completion, not confirmed");
        else if (!root.confirmed)
            text += QStringLiteral("  # not confirmed");
        text += QLatin1Char('\n');
    }
    return text;
}

QString copiedPolynomialText(int count, const Complex *coefficients)
{
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back(coefficients[i].re);
    return QString::fromStdString(exactPolynomialText(values));
}

} // namespace polyroots::resulttext
