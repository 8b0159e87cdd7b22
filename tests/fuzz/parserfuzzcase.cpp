// The reader's fuzz case: refused with a message, or read within the bounds and back again from
// its exact text, in each form the reader takes.
#include "tests/fuzz/parserfuzzcase.h"

#include "polynomialtext/polynomialreader.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace polyroots::fuzz {

namespace {

bool sameBits(const std::vector<double> &a, const std::vector<double> &b)
{
    return a.size() == b.size()
        && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The checks every reading must pass; `what` names the reader in the fault.
std::string readingFault(const char *what, const ParsedPolynomial &parsed, std::string_view text,
    const PolynomialLimits &limits)
{
    const std::string reader = std::string(what) + ": ";
    if (!parsed.ok()) {
        if (!parsed.coefficients.empty())
            return reader + "refused with coefficients: " + parsed.message;
        // Characters are at most bytes; one past the end points at a text that stops too early.
        if (parsed.position < 0 || parsed.position > characterCount(text) + 1)
            return reader + "position " + std::to_string(parsed.position) + " outside the text";
        return {};
    }
    const std::vector<double> &coefficients = parsed.coefficients;
    if (coefficients.size() < 2 || coefficients.size() > std::size_t(limits.maxDegree) + 1)
        return reader + "read with " + std::to_string(coefficients.size()) + " coefficients";
    for (const double value : coefficients) {
        if (!std::isfinite(value) || std::fabs(value) > limits.maxCoefficient)
            return reader + "coefficient " + shortNumberText(value) + " beyond the bound";
    }
    if (std::fabs(coefficients[0]) < limits.minLeadingModulus)
        return reader + "leading coefficient " + shortNumberText(coefficients[0])
            + " below the minimum";

    // −0 reads back as +0, the one difference the exact text allows.
    std::vector<double> expected = coefficients;
    for (double &value : expected)
        value = value == 0.0 ? 0.0 : value;
    const std::string exact = exactPolynomialText(coefficients);
    const ParsedPolynomial again = readPolynomial(exact, limits);
    if (!sameBits(again.coefficients, expected))
        return reader + "exact text \"" + exact + "\" reads back otherwise: " + again.message;
    std::string list;
    for (const double value : coefficients)
        list += (list.empty() ? "" : ", ") + shortNumberText(value);
    if (!sameBits(readPolynomial(list, limits).coefficients, coefficients))
        return reader + "list \"" + list + "\" reads back otherwise";
    return {};
}

} // namespace

std::string parserFuzzFault(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const PolynomialLimits limits = dialogLimits();

    // A coefficient box and the text line read a number alike.
    if (const NumberReading number = readNumber(text);
        number.ok() && std::fabs(number.value) <= limits.maxCoefficient) {
        const std::string sum = "x + (" + std::string(text) + ")";
        const ParsedPolynomial read = parsePolynomial(sum, limits);
        if (read.coefficients.size() != 2 || read.coefficients[1] != number.value)
            return "the number " + shortNumberText(number.value) + " reads otherwise in \"" + sum
                + "\": " + read.message;
    }

    const ParsedPolynomial expression = parsePolynomial(text, limits);
    if (std::string fault = readingFault("text form", expression, text, limits); !fault.empty())
        return fault;

    const ParsedPolynomial either = readPolynomial(text, limits);
    if (std::string fault = readingFault("either form", either, text, limits); !fault.empty())
        return fault;
    if (expression.ok() && !sameBits(either.coefficients, expression.coefficients))
        return "the text form reads otherwise through readPolynomial";
    const ParsedPolynomial console = readPolynomial(text, consoleLimits());
    if (either.ok() && !sameBits(console.coefficients, either.coefficients))
        return "the console's limits read otherwise than the dialog's";

    const ParsedPolynomial roots = parseRootList(text, limits, LoneRoots::addConjugate);
    if (std::string fault = readingFault("root list", roots, text, limits); !fault.empty())
        return fault;
    if (roots.ok() && roots.coefficients[0] != 1.0)
        return "a root list with a leading coefficient other than 1";
    const ParsedPolynomial strict = parseRootList(text, limits, LoneRoots::refuse);
    if (strict.ok() != (roots.ok() && roots.conjugatesAdded == 0)
        || (strict.ok() && !sameBits(strict.coefficients, roots.coefficients)))
        return "a root list read otherwise when lone roots are refused";
    return {};
}

} // namespace polyroots::fuzz
