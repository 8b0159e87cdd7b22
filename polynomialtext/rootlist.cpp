// Reading a list of roots and expanding their product.
#include "polynomialtext/rootlist.h"

#include "polynomialtext/coefficientlist.h"
#include "polynomialtext/numbertext.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace polyroots {

namespace {

// One listed root as read, in list order; its index plus one is the number that messages give it.
struct Root
{
    double re = 0.0;
    double im = 0.0;
    // A byte offset into the whole text, not into its line, so that a root refused during pairing
    // can still be located.
    std::size_t offset = 0; // where it starts in the text
};

// Three bytes in UTF-8, so a sign's length varies and signAt returns it instead of a yes or no.
constexpr std::string_view minusSign = "\xE2\x88\x92"; // U+2212

std::size_t skipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && isListBlank(text[i]))
        ++i;
    return i;
}

// The length of a sign at text[i], 0 when none; `negative` tells which.
std::size_t signAt(std::string_view text, std::size_t i, bool &negative)
{
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        return 1;
    }
    // At i == text.size() substr gives an empty view and no sign is found; a larger i would throw,
    // so callers keep i within the text.
    if (text.substr(i, minusSign.size()) == minusSign) {
        negative = true;
        return minusSign.size();
    }
    return 0;
}

// A signed number at text[i]: its end, or i when there is none.
std::size_t signedNumber(std::string_view text, std::size_t i, NumberReading &number)
{
    // The sign is taken here and scanNumber starts after it. `number` is written only when digits
    // were found, so a caller must compare the returned end with i before using it.
    bool negative = false;
    const std::size_t sign = signAt(text, i, negative);
    const std::size_t end = scanNumber(text, i + sign);
    if (end == i + sign)
        return i;
    number = numberValue(text.substr(i + sign, end - (i + sign)));
    if (negative)
        number.value = -number.value;
    return end;
}

bool sameBits(double a, double b)
{
    // Unlike ==, this tells -0.0 from 0.0: "-0 +2i" does not pair with "0 -2i".
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string rootText(double re, double im)
{
    // The sign comes from signbit and the digits from fabs, so a negative part reads "0.5 -0.866i"
    // and not "0.5 +-0.866i".
    return shortNumberText(re) + (std::signbit(im) ? " -" : " +") + shortNumberText(std::fabs(im))
        + "i";
}

} // namespace

ParsedPolynomial parseRootList(
    std::string_view text, const PolynomialLimits &limits, LoneRoots lone)
{
    ParsedPolynomial parsed;
    parsed.form = PolynomialForm::rootList;
    // Turns a byte offset into a character position; npos stands for a fault of the whole list and
    // gives 0. In "−1, x" the x is at byte 6 but is character 5, as the U+2212 takes three bytes.
    // Coefficients are assigned only at the very end, so every refusal leaves them empty.
    const auto refuse = [&](std::string message, std::size_t offset) {
        parsed.message = std::move(message);
        parsed.position
            = offset == std::string_view::npos ? 0 : characterCount(text.substr(0, offset)) + 1;
        return parsed;
    };

    std::vector<Root> roots;
    const std::size_t maxRoots = static_cast<std::size_t>(limits.maxDegree);
    const std::string tooMany = "more than " + std::to_string(maxRoots)
        + " roots: the degree is above the largest allowed, " + std::to_string(limits.maxDegree);
    // The <= lets an empty text or last line run once as an empty line; lineStart then passes
    // text.size() and ends the loop.
    for (std::size_t lineStart = 0; lineStart <= text.size();) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        // npos is the largest size_t, so min picks the line's end when there is no '#', or when
        // the next one stands on a later line.
        const std::size_t contentEnd = std::min(text.find('#', lineStart), lineEnd);
        const std::string_view line = text.substr(lineStart, contentEnd - lineStart);
        // Looked for after the comment is cut off, so a comma inside a comment does not make a
        // blank line an error.
        const bool hasComma = line.find(',') != std::string_view::npos;
        // The <= also visits the empty entry after a trailing comma: "1," has a second entry at
        // line.size(), which is refused.
        for (std::size_t entryStart = 0; entryStart <= line.size();) {
            const std::size_t comma = std::min(line.find(',', entryStart), line.size());
            const std::string_view entry = line.substr(entryStart, comma - entryStart);
            const std::size_t offset = lineStart + entryStart;
            const std::size_t first = skipBlanks(entry, 0);
            if (first == entry.size()) {
                if (hasComma)
                    return refuse("a comma with no root beside it", lineStart + comma);
            } else {
                const std::size_t at = offset + first;
                const std::string label = "root " + std::to_string(roots.size() + 1) + ", ";
                const std::string badForm = label + quotedExcerpt(entry.substr(first))
                    + ", is not a number: write a root as 2, -0.5 +0.866i or 2i";
                Root root;
                root.offset = at;
                NumberReading first_part;
                // The first number may turn out to be the real part or, if an 'i' follows, the
                // whole imaginary part; which one is settled below.
                std::size_t i = signedNumber(entry, first, first_part);
                if (i == first)
                    return refuse(badForm, at);
                NumberReading imaginary;
                i = skipBlanks(entry, i);
                bool pureImaginary = false;
                if (i < entry.size() && entry[i] == 'i') {
                    pureImaginary = true;
                    i = skipBlanks(entry, i + 1);
                } else if (i < entry.size()) {
                    bool negative = false;
                    const std::size_t sign = signAt(entry, i, negative);
                    if (sign == 0)
                        return refuse(badForm, at);
                    // Blanks may stand between the sign and the digits, so "1 + 2i" is read, but
                    // here the 'i' must follow the digits directly.
                    const std::size_t begin = skipBlanks(entry, i + sign);
                    const std::size_t end = scanNumber(entry, begin);
                    if (end == begin || end == entry.size() || entry[end] != 'i')
                        return refuse(badForm, at);
                    imaginary = numberValue(entry.substr(begin, end - begin));
                    if (negative)
                        imaginary.value = -imaginary.value;
                    i = skipBlanks(entry, end + 1);
                } else {
                    imaginary.fault = NumberReading::Fault::none;
                }
                // Anything left after a complete root, as in "1 +2i 3", refuses the entry.
                if (i != entry.size())
                    return refuse(badForm, at);
                // Range faults are looked at only once the form is accepted, so a malformed entry
                // gets the message about its form.
                for (const NumberReading *part : {&first_part, &imaginary}) {
                    if (part->fault == NumberReading::Fault::overflow)
                        return refuse(label + quotedExcerpt(entry.substr(first))
                                + ", is out of range for a double (overflow)",
                            at);
                    if (part->fault == NumberReading::Fault::underflow)
                        return refuse(label + quotedExcerpt(entry.substr(first))
                                + ", is out of range for a double (underflow: it would read "
                                  "as 0)",
                            at);
                }
                root.re = pureImaginary ? 0.0 : first_part.value;
                root.im = pureImaginary ? first_part.value : imaginary.value;
                // Tested before adding, so with a limit of 22 the position is that of the 23rd
                // root.
                if (roots.size() == maxRoots)
                    return refuse(tooMany, at);
                roots.push_back(root);
            }
            entryStart = comma + 1;
        }
        lineStart = lineEnd + 1;
    }
    if (roots.empty())
        return refuse("no roots", std::string_view::npos);

    // Each non-real root's partner, by index; a lone one gets its conjugate or refuses the list.
    std::vector<std::size_t> partner(roots.size(), std::string_view::npos);
    // Takes the first free match, and each root is used once, so repeated pairs work: in i, i, -i,
    // -i written as 1i and -1i, the first pairs with the third and the second with the fourth.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].im == 0.0 || partner[i] != std::string_view::npos)
            continue;
        for (std::size_t j = i + 1; j < roots.size(); ++j) {
            if (partner[j] == std::string_view::npos && sameBits(roots[j].re, roots[i].re)
                && roots[j].im == -roots[i].im) {
                partner[i] = j;
                partner[j] = i;
                break;
            }
        }
        if (partner[i] != std::string_view::npos)
            continue;
        if (lone == LoneRoots::refuse)
            return refuse("root " + std::to_string(i + 1) + ", "
                    + rootText(roots[i].re, roots[i].im) + ", has no conjugate "
                    + rootText(roots[i].re, -roots[i].im)
                    + " in the list: the polynomial must be real",
                roots[i].offset);
        ++parsed.conjugatesAdded;
        partner[i] = i; // stands for both
    }
    // Added conjugates raise the degree too: 22 roots with one lone non-real root make 23.
    if (roots.size() + static_cast<std::size_t>(parsed.conjugatesAdded) > maxRoots)
        return refuse(tooMany, std::string_view::npos);

    // Highest power first; each factor multiplied in from the highest power down.
    std::vector<double> product {1.0};
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const Root &root = roots[i];
        const std::size_t n = product.size();
        if (root.im == 0.0) {
            product.push_back(0.0);
            // Downwards, so that product[k - 1] still holds its old value. For {1, -1} and the
            // root -2: {1, -1, 0} becomes -2 at k = 2, then 1 at k = 1, giving {1, 1, -2}.
            for (std::size_t k = n; k >= 1; --k)
                product[k] = product[k] - root.re * product[k - 1];
            continue;
        }
        // A root standing for both has itself as partner, so it is not skipped.
        if (partner[i] < i)
            continue; // multiplied in with its partner
        // The sign of the imaginary part drops out in the square, so either root of the pair gives
        // the same factor: 1 ± 2i gives -2 and 5.
        const double linear = -(root.re + root.re);
        const double constant = root.re * root.re + root.im * root.im;
        product.push_back(0.0);
        product.push_back(0.0);
        for (std::size_t k = n + 1; k >= 2; --k)
            product[k] = (product[k] + linear * product[k - 1]) + constant * product[k - 2];
        // Kept out of the loop because there is no product[-1]; it comes last, since the step for
        // k = 2 needs the old product[1].
        product[1] = product[1] + linear * product[0];
    }
    // This does not check the degree, which the tests for no roots and too many roots have already
    // bounded.
    if (std::string problem = coefficientBoundsProblem(product, limits); !problem.empty())
        return refuse(std::move(problem), std::string_view::npos);
    parsed.coefficients = std::move(product);
    return parsed;
}

} // namespace polyroots
