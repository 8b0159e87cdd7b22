// The typed-polynomial reader's fuzz case: refused with a message, or read within the bounds and
// back again from its exact text.
#include "tests/fuzz/parserfuzzcase.h"

#include "polynomialtext/polynomialreader.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace polyroots::fuzz {

std::string parserFuzzFault(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const PolynomialLimits limits;
    const ParsedPolynomial parsed = parsePolynomial(text, limits);

    // A coefficient box and the text line read a number alike.
    if (const NumberReading number = readNumber(text);
        number.ok() && std::fabs(number.value) <= limits.maxCoefficient) {
        const std::string sum = "x + (" + std::string(text) + ")";
        const ParsedPolynomial read = parsePolynomial(sum, limits);
        if (read.coefficients.size() != 2 || read.coefficients[1] != number.value)
            return "the number " + shortNumberText(number.value) + " reads otherwise in \"" + sum
                + "\": " + read.message;
    }

    if (!parsed.ok()) {
        if (!parsed.coefficients.empty())
            return "refused with coefficients: " + parsed.message;
        // Characters are at most bytes; one past the end points at a text that stops too early.
        if (parsed.position < 0 || static_cast<std::size_t>(parsed.position) > size + 1)
            return "position " + std::to_string(parsed.position) + " outside the text";
        return {};
    }

    const std::vector<double> &coefficients = parsed.coefficients;
    if (coefficients.size() < 2 || coefficients.size() > std::size_t(limits.maxDegree) + 1)
        return "read with " + std::to_string(coefficients.size()) + " coefficients";
    for (const double value : coefficients) {
        if (!std::isfinite(value) || std::fabs(value) > limits.maxCoefficient)
            return "coefficient " + shortNumberText(value) + " beyond the bound";
    }
    if (std::fabs(coefficients[0]) < limits.minLeadingModulus)
        return "leading coefficient " + shortNumberText(coefficients[0]) + " below the minimum";

    const std::string exact = exactPolynomialText(coefficients);
    const ParsedPolynomial again = parsePolynomial(exact, limits);
    if (again.coefficients.size() != coefficients.size())
        return "exact text \"" + exact + "\" reads back as: " + again.message;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        // −0 reads back as +0, the one difference the exact text allows.
        const double expected = coefficients[i] == 0.0 ? 0.0 : coefficients[i];
        if (std::memcmp(&again.coefficients[i], &expected, sizeof expected) != 0)
            return "exact text \"" + exact + "\" reads back otherwise at " + std::to_string(i);
    }
    return {};
}

} // namespace polyroots::fuzz
