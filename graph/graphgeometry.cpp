// The graph window's arithmetic, free of the toolkit.
#include "graph/graphgeometry.h"

#include "engine/compensated.h"
#include "engine/polynomialsolver.h"
#include "polynomialtext/numbertext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace polyroots::graph {

namespace {

// Half the gap between 1 and the next double, 2^-53: the most relative error that one rounded
// operation adds in the normal range.
constexpr double unitRoundoff = std::numeric_limits<double>::epsilon() / 2;
// The x and y ranges a view keeps within.
constexpr double largestRange = 1e300;
constexpr double ln10 = 2.30258509299404568402;

// The compensated evaluation takes complex coefficients, so the real ones get a zero imaginary
// part; their order stays the same.
std::vector<Complex> complexCoefficients(const std::vector<double> &coefficients)
{
    std::vector<Complex> c;
    c.reserve(coefficients.size());
    for (const double a : coefficients)
        c.push_back({a, 0.0});
    return c;
}

} // namespace

std::vector<double> solvedPolynomial(int count, const Complex *coefficients)
{
    std::vector<double> c;
    for (int i = 0; i < count; ++i)
        c.push_back(coefficients[i].re);
    // The test looks at the modulus of the complex coefficient passed in, but only the copy
    // changes. A count of 0 leaves the list empty, and there is then no leading coefficient to
    // read.
    if (!c.empty() && modulus(coefficients[0]) < minLeadingModulus)
        c[0] = 1.0;
    return c;
}

Evaluation evaluate(const std::vector<double> &coefficients, Complex z)
{
    const compensated::BoundedValue v
        = compensated::boundedValue(complexCoefficients(coefficients), z);
    return {v.value, v.error, v.valid};
}

Evaluation evaluateDerivative(const std::vector<double> &coefficients, Complex z)
{
    const int n = static_cast<int>(coefficients.size()) - 1;
    // A constant or an empty list has the derivative 0 exactly, so the bound is 0 and holds.
    if (n < 1)
        return {{0.0, 0.0}, 0.0, true};
    std::vector<Complex> d;
    // Each k·a_k is off by at most u·|k·a_k|; over |z| ≤ size their sum moves p′ by at most
    // u·Σ|d_k|·size^(n−1−k), which Horner forms here rounded up by a margin.
    double rounding = 0.0;
    // Raised a little to allow for the rounding in the modulus, because the sum below needs an
    // upper bound on |z|.
    const double size = modulus(z) * (1.0 + 2.0 * unitRoundoff);
    for (int k = 0; k < n; ++k) {
        // Index k holds the power n − k. For x³ − 2x² − 5x + 6, n is 3 and the dk are 3, −4 and
        // −5; the constant term is never reached.
        const double dk = static_cast<double>(n - k) * coefficients[static_cast<std::size_t>(k)];
        d.push_back({dk, 0.0});
        // Horner on the moduli: with 3, −4, −5 and size 2 it runs 3, 10, 25, which is 3·4 + 4·2 +
        // 5.
        rounding = rounding * size + std::fabs(dk);
    }
    const compensated::BoundedValue v = compensated::boundedValue(d, z);
    // The evaluation's own bound covers only the rounded coefficients, so the share from rounding
    // them is added. The last factor grows with the degree, as the number of roundings in the loop
    // does.
    const double error = (v.error + unitRoundoff * rounding) * (1.0 + 4.0 * n * unitRoundoff);
    // The sum of moduli can overflow where the value does not; a bound that is not finite makes
    // the result invalid too.
    return {v.value, error, v.valid && std::isfinite(error)};
}

// An empty list gives 0. Overflow comes out as an infinity or NaN, which the sampling and curve
// functions here test for and leave out.
double curveValue(const std::vector<double> &coefficients, double x)
{
    double s = 0.0;
    for (const double a : coefficients)
        s = s * x + a;
    return s;
}

// The scale is odd: the logarithm is taken of |y| and the sign put back. With threshold 1, y = 999
// gives s = 3 and y = −999 gives −3. The threshold must be above 0.
double scaled(const YMapping &mapping, double y)
{
    if (mapping.scale == YScale::linear)
        return y;
    // log1p and expm1 keep |y| far below the threshold as accurate as the rest.
    const double s = std::log1p(std::fabs(y) / mapping.threshold) / ln10;
    return y < 0 ? -s : s;
}

// The inverse of scaled(): with threshold 1, s = 3 goes back to 10³ − 1 = 999.
double unscaled(const YMapping &mapping, double s)
{
    if (mapping.scale == YScale::linear)
        return s;
    const double y = mapping.threshold * std::expm1(std::fabs(s) * ln10);
    return s < 0 ? -y : y;
}

// The inverse of xAt(). Nothing is clamped, so an x outside the range gives a column below 0 or
// beyond the width. xMax must differ from xMin.
double columnOf(const GraphView &view, double x)
{
    return (x - view.xMin) / (view.xMax - view.xMin) * view.width;
}

double xAt(const GraphView &view, double column)
{
    return view.xMin + column / view.width * (view.xMax - view.xMin);
}

// Measured down from sMax because rows grow downwards: with s from −1 to 1 and a height of 100, s
// = 0.5 lands on row 25.
double rowOf(const GraphView &view, double y)
{
    return (view.sMax - scaled(view.mapping, y)) / (view.sMax - view.sMin) * view.height;
}

double yAt(const GraphView &view, double row)
{
    return unscaled(view.mapping, view.sMax - row / view.height * (view.sMax - view.sMin));
}

std::vector<double> realParts(const RootReport &report)
{
    std::vector<double> xs;
    for (const ListedRoot &root : report.roots) {
        // Complex roots count with their real part as well. Values that are not finite are
        // dropped, as they would spoil the minimum and maximum that fittedXRange() takes.
        if (isFinite(root.value))
            xs.push_back(root.value.re);
    }
    return xs;
}

void fittedXRange(const std::vector<double> &xs, double &xMin, double &xMax)
{
    if (xs.empty()) {
        xMin = -2.0;
        xMax = 2.0;
        return;
    }
    // The values −2, 1 and 3 span 5 and give −2.5 … 3.5. A single 10, or several equal to it, has
    // span 0 and gives 5 … 15.
    const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
    const double span = *high - *low;
    const double margin
        = span > 0 ? span / 10 : std::max(1.0, std::max(std::fabs(*low), std::fabs(*high)) / 2);
    // Held within ±1e300 so that a margin about a huge value cannot carry the range beyond what
    // rangeAllowed() accepts.
    xMin = std::max(-largestRange, *low - margin);
    xMax = std::min(largestRange, *high + margin);
}

namespace {

// |p| at evenly spaced points of the range, the finite ones.
std::vector<double> sampledModuli(
    const std::vector<double> &coefficients, double xMin, double xMax, int samples)
{
    std::vector<double> moduli;
    for (int i = 0; i < samples; ++i) {
        // Dividing by samples − 1 puts the first and last points on the ends of the range, so
        // there must be at least two samples.
        const double x = xMin + (xMax - xMin) * i / (samples - 1);
        const double y = std::fabs(curveValue(coefficients, x));
        if (std::isfinite(y))
            moduli.push_back(y);
    }
    return moduli;
}

} // namespace

double decadesSpanned(
    const std::vector<double> &coefficients, double xMin, double xMax, int samples)
{
    std::vector<double> moduli = sampledModuli(coefficients, xMin, xMax, samples);
    if (moduli.size() < 2)
        return 0.0;
    // Only the middle element has to be in its place, so a partial ordering does instead of a full
    // sort. With an even count this is the upper of the two middle values.
    const auto middle = moduli.begin() + static_cast<std::ptrdiff_t>(moduli.size() / 2);
    std::nth_element(moduli.begin(), middle, moduli.end());
    const double median = *middle;
    // The reordering above does not matter to the maximum. Moduli of 1, 10 and 100000 have median
    // 10 and span 4 decades, enough for fittedView() to choose symlog.
    const double largest = *std::max_element(moduli.begin(), moduli.end());
    if (!(largest > 0))
        return 0.0;
    // A median of 0 (p vanishing on most of the range) spans every decade.
    return median > 0 ? std::log10(largest / median) : HUGE_VAL;
}

YMapping mappingFor(YScale scale, const std::vector<double> &coefficients, double xMin, double xMax)
{
    if (scale == YScale::linear)
        return {};
    double smallest = std::numeric_limits<double>::infinity(), largest = 0.0;
    for (const double m : sampledModuli(coefficients, xMin, xMax, 512)) {
        // Exact zeros are passed over because they have no logarithm and would drag the smallest
        // value to 0.
        if (m > 0) {
            smallest = std::min(smallest, m);
            largest = std::max(largest, m);
        }
    }
    // Reached when no sample is both finite and non-zero; there is no size to go by, so the
    // threshold is 1.
    if (!(largest > 0))
        return {YScale::symlog, 1.0};
    // A largest modulus of 5e4 gives top 4. A smallest of 3e-3 then gives decade −3 and threshold
    // 0.001, while a smallest of 1e-40 is held at 4 − 30 = −26.
    const double top = std::floor(std::log10(largest));
    const double decade = std::max(std::floor(std::log10(smallest)), top - 30.0);
    // Keeping the exponent at −300 or above keeps the threshold a normal, non-zero double, which
    // scaled() can divide by.
    return {YScale::symlog, std::pow(10.0, std::max(-300.0, decade))};
}

GraphView viewFor(const YMapping &mapping, const std::vector<double> &coefficients, double xMin,
    double xMax, int width, int height)
{
    GraphView view;
    view.mapping = mapping;
    view.xMin = xMin;
    view.xMax = xMax;
    // At least one pixel each way, since the pixel mappings and rangeAllowed() divide by the size.
    view.width = std::max(1, width);
    view.height = std::max(1, height);
    // Both start at 0 rather than at the first sample, which is what keeps the x axis in the
    // range.
    double low = 0.0, high = 0.0;
    const int samples = 512;
    for (int i = 0; i < samples; ++i) {
        const double s
            = scaled(mapping, curveValue(coefficients, xMin + (xMax - xMin) * i / (samples - 1)));
        if (std::isfinite(s)) {
            low = std::min(low, s);
            high = std::max(high, s);
        }
    }
    low = std::max(low, -scaled(mapping, largestRange));
    high = std::min(high, scaled(mapping, largestRange));
    // Happens when every usable sample is 0; an empty range would make rowOf() divide by 0.
    if (high - low <= 0) {
        low = -1.0;
        high = 1.0;
    }
    // Samples from −8 to 12 get a margin of 1 and show −9 … 13.
    const double margin = (high - low) / 20;
    view.sMin = low - margin;
    view.sMax = high + margin;
    return view;
}

GraphView fittedView(const std::vector<double> &coefficients, const RootReport &report, int width,
    int height, std::optional<YScale> scale)
{
    double xMin = 0.0, xMax = 0.0;
    // The x range comes first because the choice of scale, the threshold and the s range are all
    // sampled over it.
    fittedXRange(realParts(report), xMin, xMax);
    // A scale passed in wins over the measured one, though decadesSpanned() runs either way, as
    // the argument of value_or() is evaluated before the call.
    const YScale chosen = scale.value_or(
        decadesSpanned(coefficients, xMin, xMax) > symlogDecades ? YScale::symlog : YScale::linear);
    return viewFor(
        mappingFor(chosen, coefficients, xMin, xMax), coefficients, xMin, xMax, width, height);
}

namespace {

// Whether a range of this width about this centre still gives each of `pixels` pixels a width
// that doubles tell apart, and stays within the largest range.
bool rangeAllowed(double low, double high, int pixels)
{
    // Can overflow to infinity when the ends are huge and of opposite sign; the test for a finite
    // width then refuses the range, as it does for NaN.
    const double width = high - low;
    const double size = std::max(std::fabs(low), std::fabs(high));
    // At size 1 a pixel must be wider than about 1.4e-14, so a picture of 1000 pixels stops at a
    // range of about 1.4e-11.
    return std::isfinite(width) && width > 0 && size <= largestRange
        && width / pixels > size * 64 * std::numeric_limits<double>::epsilon();
}

} // namespace

// Each edge's distance from the fixed point is divided by the factor, so that point keeps its
// share of the width. With x from 0 to 10, the point 2 and factor 2 give 1 … 6, and 2 is still a
// fifth of the way across.
GraphView zoomedView(const GraphView &view, double column, double row, double factor)
{
    GraphView zoomed = view;
    const double x = xAt(view, column);
    const double s = view.sMax - row / view.height * (view.sMax - view.sMin);
    zoomed.xMin = x - (x - view.xMin) / factor;
    zoomed.xMax = x + (view.xMax - x) / factor;
    zoomed.sMin = s - (s - view.sMin) / factor;
    zoomed.sMax = s + (view.sMax - s) / factor;
    // The limit on y is carried into s, because the s range is in the units of the mapping.
    const double sLimit = scaled(view.mapping, largestRange);
    const bool sAllowed = zoomed.sMin >= -sLimit && zoomed.sMax <= sLimit
        && rangeAllowed(zoomed.sMin, zoomed.sMax, view.height);
    // When either axis is refused the whole step is, so the two never zoom by different factors.
    if (!rangeAllowed(zoomed.xMin, zoomed.xMax, view.width) || !sAllowed)
        return view;
    return zoomed;
}

GraphView pannedView(const GraphView &view, double dx, double dy)
{
    GraphView panned = view;
    // Dragging right brings smaller x into sight, hence the minus: 10 of 100 pixels over 0 … 10
    // gives −1 … 9. Rows grow downwards, so dragging down raises s instead.
    const double ux = -dx / view.width * (view.xMax - view.xMin);
    const double us = dy / view.height * (view.sMax - view.sMin);
    panned.xMin += ux;
    panned.xMax += ux;
    panned.sMin += us;
    panned.sMax += us;
    const double sLimit = scaled(view.mapping, largestRange);
    if (!rangeAllowed(panned.xMin, panned.xMax, view.width) || panned.sMin < -sLimit
        || panned.sMax > sLimit || !rangeAllowed(panned.sMin, panned.sMax, view.height))
        return view;
    return panned;
}

GraphView boxedView(const GraphView &view, double left, double top, double right, double bottom)
{
    if (std::fabs(right - left) < 4 || std::fabs(bottom - top) < 4)
        return view;
    GraphView boxed = view;
    // The corners may come in any order, as a box can be drawn in any direction; the smaller
    // column is the left edge.
    boxed.xMin = xAt(view, std::min(left, right));
    boxed.xMax = xAt(view, std::max(left, right));
    // Stays in s instead of going through yAt(), so the box is not rounded by a trip to y and
    // back.
    const auto sAt
        = [&view](double r) { return view.sMax - r / view.height * (view.sMax - view.sMin); };
    // The smaller row is the higher one on the screen and so becomes the top of the range.
    boxed.sMax = sAt(std::min(top, bottom));
    boxed.sMin = sAt(std::max(top, bottom));
    if (!rangeAllowed(boxed.xMin, boxed.xMax, view.width)
        || !rangeAllowed(boxed.sMin, boxed.sMax, view.height))
        return view;
    return boxed;
}

GraphView resizedView(const GraphView &view, int width, int height)
{
    GraphView resized = view;
    resized.width = std::max(1, width);
    resized.height = std::max(1, height);
    return resized;
}

Ticks linearTicks(double low, double high, double pixelsPerUnit, double minSpacing)
{
    Ticks ticks;
    // Written as negated comparisons so that NaN in an argument also ends here, with no ticks.
    if (!(high > low) || !(pixelsPerUnit > 0) || !std::isfinite(high - low))
        return ticks;
    // The smallest step that keeps the spacing. With 90 pixels at 200 pixels a unit it is 0.45;
    // the power is 0.1, and 0.1 and 0.2 are too small, so the step is 0.5.
    const double least = minSpacing / pixelsPerUnit;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    double step = power;
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= least)
            break;
    }
    const double size = std::max(std::fabs(low), std::fabs(high));
    if (!(step > size * 16 * std::numeric_limits<double>::epsilon()))
        return ticks;
    ticks.step = step;
    // Ticks are whole multiples k·step, not a running sum, so rounding does not build up along the
    // axis. A low of −0.7 with step 0.5 starts at k = −1.
    const double first = std::ceil(low / step);
    const double last = std::floor(high / step);
    for (double k = first; k <= last && ticks.values.size() < 1000; ++k)
        ticks.values.push_back(k * step);
    // Digits from the largest tick's leading one down to the step's.
    const double top = std::floor(std::log10(std::max(size, step)));
    // A range reaching 1250 with step 5 needs 3 − 0 + 1 = 4 digits; 17 are enough to tell any two
    // doubles apart.
    ticks.precision = std::max(1, static_cast<int>(top - std::floor(std::log10(step))) + 1);
    ticks.precision = std::min(ticks.precision, 17);
    return ticks;
}

Ticks yTicks(const GraphView &view, double minSpacing)
{
    // Pixels per unit of s. In the linear scale that is a unit of y, in symlog nearly a decade
    // away from 0.
    const double pixelsPerUnit = view.height / (view.sMax - view.sMin);
    if (view.mapping.scale == YScale::linear)
        return linearTicks(view.sMin, view.sMax, pixelsPerUnit, minSpacing);
    // Decades beyond the threshold: s = log10(1 + 10^k/t), nearly k − log10 t away from 0.
    Ticks ticks;
    const double t = std::log10(view.mapping.threshold);
    int every = 1;
    // At 12 pixels a decade and a spacing of 40, steps of 1 and 2 give 12 and 24 pixels, so 5 is
    // taken. If none is wide enough, 200 stays.
    for (const int m : {1, 2, 5, 10, 20, 50, 100, 200}) {
        every = m;
        if (m * pixelsPerUnit >= minSpacing)
            break;
    }
    ticks.step = every;
    ticks.precision = 1;
    ticks.powers = true;
    if (view.sMin <= 0 && view.sMax >= 0)
        ticks.values.push_back(0.0);
    // Rounded up to a multiple of the step, so no tick lies below the threshold and 10^0 is always
    // on the grid: t = −3 with step 5 starts at 0, then 5, 10.
    const int first = static_cast<int>(std::ceil(t / every)) * every;
    // 10^308 is the largest power of ten a double holds.
    for (int k = first; k <= 308; k += every) {
        const double y = std::pow(10.0, k);
        for (const double v : {y, -y}) {
            const double s = scaled(view.mapping, v);
            // Near the threshold the decades crowd; one tick less rather than two on top.
            const bool apart = std::fabs(s) * pixelsPerUnit >= minSpacing;
            if (s >= view.sMin && s <= view.sMax && apart)
                ticks.values.push_back(v);
        }
    }
    // The values were added as 0 and then in pairs of opposite sign, so they are put in ascending
    // order here.
    std::sort(ticks.values.begin(), ticks.values.end());
    return ticks;
}

std::string tickText(double value, int precision)
{
    if (value == 0)
        return "0";
    char text[48];
    const auto result = std::to_chars(
        text, text + sizeof text, value, std::chars_format::general, std::clamp(precision, 1, 17));
    // to_chars() writes no terminating zero and ignores the locale; the returned pointer marks the
    // end.
    std::string s(text, result.ptr);
    // "1e+05" as "1e5", "5e-05" as "5e-5".
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
        std::string exponent = s.substr(e + 1);
        const bool negative = exponent[0] == '-';
        // Strips the sign and the leading zeros, so 100 at precision 1 goes from "1e+02" to "1e2".
        // The minus was noted beforehand and is put back.
        exponent.erase(0, exponent.find_first_not_of("+-0"));
        s = s.substr(0, e + 1) + (negative ? "-" : "") + (exponent.empty() ? "0" : exponent);
    }
    return s;
}

std::string tickLabel(double value, const Ticks &ticks)
{
    if (value == 0)
        return "0";
    // Taken over all the ticks, not this value alone, so that the labels of one axis share a
    // notation.
    double size = 0.0;
    for (const double v : ticks.values)
        size = std::max(size, std::fabs(v));
    if (ticks.powers || size >= 1e6 || ticks.step < 1e-4)
        return tickText(value, ticks.precision);
    // Steps are 1, 2 or 5 × 10^k: k < 0 gives −k decimals.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(ticks.step) + 1e-9)));
    char text[48];
    // A step of 0.05 has a logarithm near −1.3, whose floor −2 gives two decimals, as in "0.10".
    // The small addend above guards powers such as 0.01 against a logarithm that falls just short
    // of the whole number.
    const auto result
        = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::vector<std::vector<CurvePoint>> curveRuns(
    const std::vector<double> &coefficients, const GraphView &view)
{
    // Starts with one empty run so that back() is valid from the first column on.
    std::vector<std::vector<CurvePoint>> runs(1);
    const double far = 1e6;
    for (int c = 0; c <= view.width; ++c) {
        const double y = curveValue(coefficients, xAt(view, c));
        const double row = rowOf(view, y);
        if (!std::isfinite(row)) {
            // Several bad values in a row open only one new run, because an empty one is used
            // again.
            if (!runs.back().empty())
                runs.emplace_back();
            continue;
        }
        runs.back().push_back({static_cast<double>(c), std::clamp(row, -far, view.height + far)});
    }
    // The last run is empty when the curve ends on a bad value or has no finite one. Once it is
    // dropped, every run returned holds at least one point.
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}

std::optional<Complex> readPoint(std::string_view text)
{
    // Blanks go, but not from inside a number: "1 2" is no point, "1 - 2i" and "2 i" are.
    std::string s;
    // The cast matters: the cctype functions are undefined for negative values, which a plain char
    // can hold.
    const auto numberPart
        = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.'; };
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !s.empty() && numberPart(s.back())
            && (std::isdigit(static_cast<unsigned char>(c)) || c == '.'))
            return std::nullopt;
        blank = false;
        s += c;
    }
    if (s.empty())
        return std::nullopt;
    // Reads the factor before the "i", where a missing number means 1: "i" gives 1 and "1 - i"
    // gives −1.
    const auto number = [](const std::string &part) -> std::optional<double> {
        if (part == "+" || part.empty())
            return 1.0;
        if (part == "-")
            return -1.0;
        const NumberReading reading = readNumber(part);
        if (!reading.ok())
            return std::nullopt;
        return reading.value;
    };
    // Without a final "i" the whole text has to be one real number.
    if (s.back() != 'i') {
        const NumberReading reading = readNumber(s);
        if (!reading.ok())
            return std::nullopt;
        return Complex {reading.value, 0.0};
    }
    s.pop_back();
    // The sign that starts the imaginary part: the last '+' or '-' that is no exponent's.
    std::size_t split = std::string::npos;
    // Runs from the end and stops before index 0, where a sign belongs to the first number.
    // "-0.5+0.866" splits at index 4; in "2+1e-5" the minus follows an "e" and is skipped, so the
    // split is at index 1.
    for (std::size_t i = s.size(); i-- > 1;) {
        if ((s[i] == '+' || s[i] == '-')
            && std::string("eEpP").find(s[i - 1]) == std::string::npos) {
            split = i;
            break;
        }
    }
    if (split == std::string::npos) {
        const auto im = number(s);
        if (!im)
            return std::nullopt;
        return Complex {0.0, *im};
    }
    const NumberReading re = readNumber(s.substr(0, split));
    // The part keeps its sign, so a lone "+" or "-" reaches the helper as ±1.
    const auto im = number(s.substr(split));
    if (!re.ok() || !im)
        return std::nullopt;
    return Complex {re.value, *im};
}

ShownValue shownValue(double value, double error, int maxDigits)
{
    // No bound can be stated for such a value, so the error is infinite.
    if (!std::isfinite(value))
        return {value > 0 ? "inf" : (value < 0 ? "-inf" : "nan"),
            std::numeric_limits<double>::infinity()};
    if (value == 0.0)
        return {"0", error};
    // Clamped as a double: the ratio may overflow to infinity.
    const double sure = error > 0 ? std::floor(std::log10(std::fabs(value) / error)) : HUGE_VAL;
    // 3.14159 with error 0.002 has a ratio near 1571, so three digits are sure and "3.14" is
    // shown. An error of 0 allows maxDigits, which must be at least 1.
    const int digits = static_cast<int>(std::clamp(sure, 1.0, static_cast<double>(maxDigits)));
    // The decimal read back is the double nearest it, within half an ulp; that double's distance
    // from the value is exact where they are within a factor 2 (Sterbenz), rounded otherwise.
    const std::string text = tickText(value, digits);
    // Starts as the value itself, which from_chars() leaves in place if it fails.
    double shown = value;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    const double halfUlp = 0.5
        * (std::nextafter(std::fabs(shown), std::numeric_limits<double>::infinity())
            - std::fabs(shown));
    // For 3.14159 shown as "3.14" with error 0.002 this is about 0.0036. The factor covers the
    // roundings of the sum itself.
    const double total = (error + std::fabs(shown - value) + halfUlp) * (1.0 + 4.0 * unitRoundoff);
    return {text, total};
}

} // namespace polyroots::graph
