// The polynomial file reader's fuzz case: refused with a message, or read within the bounds and
// saved and read again to the same bits.
#include "tests/fuzz/polynomialfilefuzzcase.h"

#include "app/polynomialfile.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace polyroots::fuzz {

// Runs the file reader twice: once on the raw bytes, and, if those are accepted, again on the text
// polynomialFileText writes for the coefficients read. The first broken rule ends the run and
// comes back as text; an empty string means that all held. A refusal counts as a pass when it
// carries no coefficients.
std::string polynomialFileFuzzFault(const std::uint8_t *data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char *>(data), size);
    const PolynomialFile file = readPolynomialFile(content);
    if (!file.ok())
        return file.coefficients.empty() ? std::string()
                                         : "refused with coefficients: " + file.message;
    if (size > maxPolynomialFileSize)
        return "read a file above the size limit";

    const std::vector<double> &coefficients = file.coefficients;
    if (coefficients.size() < 2 || coefficients.size() > 23)
        return "read with " + std::to_string(coefficients.size()) + " coefficients";
    for (const double value : coefficients) {
        if (!std::isfinite(value) || std::fabs(value) > 1e10)
            return "a coefficient beyond the bound";
    }
    if (std::fabs(coefficients[0]) < 0.01)
        return "leading coefficient below the minimum";

    const std::string saved = polynomialFileText(coefficients);
    const PolynomialFile again = readPolynomialFile(saved);
    // A second reading that is refused without coefficients fails here too, and equal sizes keep
    // the index below in range for both vectors.
    if (again.coefficients.size() != coefficients.size())
        return "the saved file reads back as: " + again.message + "\n" + saved;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        // −0.0 == 0.0 is true, so −0 becomes an expected +0 while other values keep their bits for
        // the bytewise comparison.
        const double expected = coefficients[i] == 0.0 ? 0.0 : coefficients[i];
        if (std::memcmp(&again.coefficients[i], &expected, sizeof expected) != 0)
            return "the saved file reads back otherwise at " + std::to_string(i) + "\n" + saved;
    }
    return {};
}

} // namespace polyroots::fuzz
