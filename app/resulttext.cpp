// The texts of the main window's results: one complex number, the polynomial and the root list,
// and the plain texts that its Edit menu copies.
#include "app/resulttext.h"

#include "engine/shownroot.h"
#include "polynomialtext/polynomialreader.h"

#include <QCoreApplication>
#include <QPalette>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace polyroots::resulttext {

namespace {

// The visible sentences and notes; numbers and the copied plain text stay as they are.
QString tr(const char *text)
{
    return QCoreApplication::translate("ResultText", text);
}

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

QString rootLinesText(int count, const Complex *roots)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += complexText(roots[i]) + QStringLiteral("<br>");
    return text;
}

QString radiusText(double radius)
{
    if (!(radius < std::numeric_limits<double>::infinity()))
        return QStringLiteral("\u221e");
    if (radius <= 0.0)
        return QStringLiteral("0");
    // Every double has an exact decimal form of at most 767 significant digits: with all of them
    // written, any nonzero digit past the second means the value lies above its two digits.
    char exact[1024];
    const auto written = std::to_chars(
        exact, exact + sizeof exact - 1, radius, std::chars_format::scientific, 800);
    *written.ptr = '\0';
    const char *e = std::strchr(exact, 'e');
    int exponent = std::atoi(e + 1);
    int mantissa = (exact[0] - '0') * 10 + (exact[2] - '0');
    if (std::find_if(
            static_cast<const char *>(exact + 3), e, [](char digit) { return digit != '0'; })
        != e)
        ++mantissa;
    if (mantissa == 100) {
        mantissa = 10;
        ++exponent;
    }
    QString digits = QString::number(mantissa);
    if (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    // QString::number's 'g' with two digits: scientific below 10^-4 and from 10^2 on.
    if (exponent < -4 || exponent >= 2) {
        QString text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        const QString power = QString::number(std::abs(exponent)).rightJustified(2, '0');
        return text + (exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+")) + power;
    }
    if (exponent == 1)
        return digits.size() > 1 ? digits : digits + QLatin1Char('0');
    if (exponent == 0)
        return digits.size() > 1 ? digits.left(1) + QLatin1Char('.') + digits.mid(1) : digits;
    return QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
}

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

ReportColours reportColours(const QPalette &palette)
{
    // The list is drawn straight on the window's background, not in a field.
    const QColor base = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const auto between
        = [](double from, double to) { return int(std::lround(from + 0.625 * (to - from))); };
    ReportColours colours;
    colours.added = QColor(between(base.red(), text.red()), between(base.green(), text.green()),
        between(base.blue(), text.blue()));
    // The darkest red that still reads on a dark Base, the light style's red otherwise.
    const QColor lightRed(0xff, 0x70, 0x70);
    colours.falseRoot = contrast(colours.falseRoot, base) >= contrast(lightRed, base)
        ? colours.falseRoot
        : lightRed;
    return colours;
}

namespace {

// Where an entry stands in the group of a multiple root or cluster: k > 1 entries listed one
// after another with the same stage, value, radius and multiplicity k. 1 for an entry of its own
// and for the first of a group, 0 for the others.
std::vector<int> groupStarts(const RootReport &report)
{
    std::vector<int> starts(report.roots.size(), 1);
    std::size_t first = 0;
    int taken = 0;
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &root = report.roots[i];
        const ListedRoot &head = report.roots[first];
        const bool sameGroup = i > first && taken < head.multiplicity && head.multiplicity > 1
            && root.stage == head.stage && root.multiplicity == head.multiplicity
            && std::memcmp(&root.value, &head.value, sizeof root.value) == 0
            && std::memcmp(&root.radius, &head.radius, sizeof root.radius) == 0;
        if (sameGroup) {
            starts[i] = 0;
            ++taken;
        } else {
            first = i;
            taken = 1;
        }
    }
    return starts;
}

// A listed value struck through as no root. The strike line runs at the height of a minus sign
// and would hide it: only the digits are struck, and a minus keeps a gap before them.
QString struckValueText(const QString &value)
{
    const QString minus
        = QStringLiteral("<span style=\"text-decoration:none; letter-spacing:3px\">-</span>");
    QString html = QStringLiteral("<s>");
    bool clear = false; // inside a span that lifts the strike
    for (const QChar c : value) {
        const bool digit = c.isDigit() || c == QLatin1Char('.');
        const bool sign = c == QLatin1Char('-');
        if (clear && (digit || sign)) {
            html += QStringLiteral("</span>");
            clear = false;
        }
        if (sign) {
            html += minus;
            continue;
        }
        if (!digit && !clear) {
            html += QStringLiteral("<span style=\"text-decoration:none\">");
            clear = true;
        }
        html += c;
    }
    if (clear)
        html += QStringLiteral("</span>");
    return html + QStringLiteral("</s>");
}

QString beyondRangeText()
{
    return tr("a value beyond the range of doubles");
}

// What an entry's disc about its shown value says: "± r", or for the first entry of a group "k
// roots within r".
QString discText(const ShownRoot &root)
{
    if (root.multiplicity <= 1)
        return QStringLiteral("\u00b1 ") + radiusText(root.radius);
    if (root.radius == 0.0)
        return tr("exact, multiplicity %1").arg(root.multiplicity);
    return tr("%1 roots within %2").arg(root.multiplicity).arg(radiusText(root.radius));
}

// One sentence's worth of a count: "1 root", "3 roots".
QString rootsCount(int count)
{
    return count == 1 ? tr("1 root") : tr("%1 roots").arg(count);
}

} // namespace

// Its radius as radiusText() shows it.
ShownRoot shownCertificate(const RootReport &report, std::size_t index)
{
    const Complex z = report.roots[index].value;
    const Complex shown {
        numberText(z.re).toDouble(), std::fabs(z.im) < 1e-12 ? 0.0 : numberText(z.im).toDouble()};
    return shownRoot(report, index, shown, [](double radius) {
        return std::isfinite(radius) ? radiusText(radius).toDouble() : radius;
    });
}

QString reportText(const RootReport &report, const ReportColours &colours)
{
    const QString red = colours.falseRoot.name(QColor::HexRgb);
    const QString grey = colours.added.name(QColor::HexRgb);
    const std::vector<int> starts = groupStarts(report);
    QString text;
    bool heading = false;
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &root = report.roots[i];
        const bool shown = isFinite(root.value);
        const ShownRoot certificate = shownCertificate(report, i);
        const QString value = shown ? complexText(root.value) : beyondRangeText();
        if (root.stage == RootStage::search) {
            if (certificate.confirmed && shown) {
                text += value + QStringLiteral("<br>");
                continue;
            }
            // A disc that would confirm it, on a root listed once too often; or a root whose
            // digits shown are too few for its disc to confirm them.
            const QString why = root.confirmed && shown && std::isfinite(certificate.radius)
                ? tr("not confirmed as shown: a root lies within %1")
                      .arg(radiusText(certificate.radius))
                : root.confirmed && shown
                ? tr("not confirmed as shown: its digits do not tell it from a neighbouring root")
                : confirmsRoot(root.radius, root.value)
                ? tr("listed more often than its multiplicity %1").arg(root.multiplicity)
                : tr("not a root: the nearest may be %1 away").arg(radiusText(certificate.reach));
            text += QStringLiteral("<span style=\"color:%1\">").arg(red)
                + (shown ? struckValueText(value)
                         : QStringLiteral("<s>") + value + QStringLiteral("</s>"))
                + QStringLiteral(" <small>(") + why + QStringLiteral(")</small></span><br>");
            continue;
        }
        if (!heading) {
            text += QStringLiteral("<br><i>") + tr("Found by completion (not by the search):")
                + QStringLiteral("</i><br>");
            heading = true;
        }
        QString note = shown && starts[i] == 1 ? discText(certificate) : QString();
        if (!certificate.confirmed || !shown)
            note += (note.isEmpty() ? QString() : QStringLiteral(", ")) + tr("not confirmed");
        text += QStringLiteral("<span style=\"color:%1\"><i>").arg(grey) + value
            + QStringLiteral("</i>")
            + (note.isEmpty() ? QString()
                              : QStringLiteral(" <small>") + note + QStringLiteral("</small>"))
            + QStringLiteral("</span><br>");
    }
    return text;
}

namespace {
QString exactComplexText(Complex z);
} // namespace

QString certificateText(const RootReport &report)
{
    const std::vector<int> starts = groupStarts(report);
    QString text;
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &root = report.roots[i];
        const bool shown = isFinite(root.value);
        const ShownRoot certificate = shownCertificate(report, i);
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += shown ? complexText(root.value) : beyondRangeText();
        if (shown) {
            text += QStringLiteral("  ")
                + (starts[i] == 1 ? discText(certificate)
                                  : tr("in the group of %1 above").arg(root.multiplicity));
        }
        text += QStringLiteral("  ")
            + (root.stage == RootStage::search ? tr("search") : tr("completion"))
            + QStringLiteral(", ")
            + (certificate.confirmed && shown ? tr("confirmed") : tr("not confirmed"));
        // The list keeps the search's values; the proven nearest double where it differs.
        if (shown && root.nearest
            && (root.nearest->re != root.value.re || root.nearest->im != root.value.im))
            text += QStringLiteral("  ")
                + tr("nearest double %1").arg(exactComplexText(*root.nearest));
    }
    return text;
}

QString outcomeText(const RootReport &report, int degree)
{
    if (report.status == CompletionStatus::invalidInput)
        return tr("The coefficients are not all finite: no root can be confirmed.");
    const int falseRoots = report.searchCount - report.searchConfirmed;
    const auto beyond = std::count_if(report.roots.begin(), report.roots.end(),
        [](const ListedRoot &root) { return !isFinite(root.value); });
    if (falseRoots == 0 && report.addedCount == 0 && beyond == 0)
        return QString();
    QString text;
    if (falseRoots == 0 && report.addedCount == 0) {
        // Only the beyond-range sentence below.
    } else if (falseRoots == 0) {
        text = tr("The search found %1 of %2 roots; completion found the other %3.")
                   .arg(report.searchCount)
                   .arg(degree)
                   .arg(report.addedCount);
    } else {
        text = falseRoots == 1
            ? tr("The search listed %1; 1 of them is not a root of this polynomial")
                  .arg(rootsCount(report.searchCount))
            : tr("The search listed %1; %2 of them are not roots of this polynomial")
                  .arg(rootsCount(report.searchCount))
                  .arg(falseRoots);
        if (report.addedCount > 0) {
            text += report.addedCount == falseRoots
                ? tr(", and completion found the %1 true ones.").arg(report.addedCount)
                : tr(", and completion found the %1 missing.").arg(rootsCount(report.addedCount));
        } else {
            text += QStringLiteral(".");
        }
    }
    if (report.addedUnconfirmed > 0) {
        text += tr(" %1 of the added roots could not be confirmed.").arg(report.addedUnconfirmed);
    }
    if (beyond > 0) {
        text += (text.isEmpty() ? QString() : QStringLiteral(" "))
            + (beyond == 1 ? tr("1 listed value lies beyond the range of doubles (modulus above "
                                "1.8e+308): it cannot be shown as a number.")
                           : tr("%1 listed values lie beyond the range of doubles (modulus above "
                                "1.8e+308): they cannot be shown as numbers.")
                                 .arg(beyond));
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

// Both parts with 17 significant digits, as Copy Roots writes them: "re", "re +imi", "re -imi".
// The imaginary part is written whenever it is not 0, also below the list's 1e-12, so that it
// reads back.
QString exactComplexText(Complex z)
{
    QString text = exactNumberText(z.re);
    if (z.im != 0.0) {
        text += std::signbit(z.im) ? QStringLiteral(" -") : QStringLiteral(" +");
        text += exactNumberText(std::fabs(z.im)) + QLatin1Char('i');
    }
    return text;
}

} // namespace

QString copiedRootsText(const RootReport &report)
{
    QString text;
    for (const ListedRoot &root : report.roots) {
        // The proven nearest double where there is one, so that the roots pasted back give the
        // polynomial as closely as doubles allow.
        text += exactComplexText(root.nearest ? *root.nearest : root.value);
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
