// Reading polynomials in the text form: a lexer over UTF-8, a recursive-descent parser that
// expands as it goes, the bounds checks, and the exact text form.
#include "polynomialtext/polynomialparser.h"

#include "polynomialtext/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace polyroots {

namespace {

// Far beyond any degree a power may reach; saturating there keeps n·degree within 64 bits.
constexpr std::int64_t exponentCap = 1000000000;
// Deep enough for any polynomial written by hand, shallow enough for the stack of a text line
// that holds a pasted page of parentheses.
constexpr int maxNesting = 100;

bool isDigit(char c)
{
    // ASCII digits only, whatever the locale: factor() subtracts '0' from the characters this
    // accepts.
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    // A newline is not skipped: the lexer makes it a Bad token, which is reported as "unexpected
    // character".
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A token as written, its first 40 characters at most, for a message.
std::string tokenExcerpt(std::string_view text)
{
    constexpr int shown = 40;
    std::size_t end = 0;
    int characters = 0;
    // Each round takes a lead byte with its continuation bytes, so the cut never splits a
    // character. The count is tested before the next one is taken: exactly 40 characters are shown
    // whole, without the dots.
    while (end < text.size()) {
        if (characters == shown)
            return "'" + std::string(text.substr(0, end)) + "...'";
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    return "'" + std::string(text) + "'";
}

// One code point of UTF-8 at text[i]: its value and its length in bytes; a byte that starts no
// valid sequence counts as one character of value -1.
std::pair<std::int32_t, std::size_t> decode(std::string_view text, std::size_t i)
{
    // text[i] must exist: the lead byte is read without a bounds test, so callers never pass an
    // empty text.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    std::int32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {-1, 1};
    }
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (i + length > text.size())
        return {-1, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {-1, 1};
        // Each continuation byte adds its low six bits. For E2 88 92 the value goes 0x2, 0x88,
        // 0x2212, the minus sign.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    return {value, length};
}

// The digit a superscript character stands for, or -1.
int superscriptDigit(std::int32_t codePoint)
{
    switch (codePoint) {
    case 0x2070:
        return 0;
    case 0x00B9:
        return 1;
    case 0x00B2:
        return 2;
    case 0x00B3:
        return 3;
    default:
        // From 4 to 9 the superscripts are contiguous, so the digit is the distance from U+2070;
        // 1, 2 and 3 lie apart, in Latin-1, and need the cases above.
        return codePoint >= 0x2074 && codePoint <= 0x2079 ? codePoint - 0x2070 : -1;
    }
}

// Bad lets the lexer pass on a character it does not know; the parser reports it where it meets
// it, with its position.
enum class Kind { Number, X, Plus, Minus, Times, Power, Superscript, Open, Close, End, Bad };

// `text` is a view into the text being parsed, which must outlive the token.
struct Token
{
    Kind kind = Kind::End;
    std::string_view text; // as written
    int position = 0; // 1-based code point
    std::int64_t superscript = 0; // the exponent a Superscript token stands for
};

// Cuts the text into tokens on demand. `offset` counts bytes and `position` characters; both move
// only in step(), which keeps them together. Once the text is used up, every further next() gives
// End.
class Lexer
{
public:
    explicit Lexer(std::string_view text)
        : text(text)
    { }

    Token next()
    {
        while (offset < text.size() && isBlank(text[offset]))
            step(1);
        Token token;
        // Taken after the blanks, so a message points at the token itself; for End it is one past
        // the last character.
        token.position = position;
        if (offset == text.size())
            return token; // End
        const std::size_t begin = offset;
        const char c = text[offset];
        // Tried first, so that "0x1F" is one hexadecimal number, while "2x" gives 2 and then X. A
        // sign is never part of the number: it becomes its own token, for sum() to handle.
        if (const std::size_t end = scanNumber(text, offset); end != offset) {
            token.kind = Kind::Number;
            // Must come before the switch, which would read "**" as two Times.
            step(end - offset);
        } else if (c == '*' && offset + 1 < text.size() && text[offset + 1] == '*') {
            token.kind = Kind::Power;
            step(2);
        } else if (static_cast<unsigned char>(c) < 0x80) {
            switch (c) {
            case 'x':
            case 'X':
                token.kind = Kind::X;
                break;
            case '+':
                token.kind = Kind::Plus;
                break;
            case '-':
                token.kind = Kind::Minus;
                break;
            case '*':
                token.kind = Kind::Times;
                break;
            case '^':
                token.kind = Kind::Power;
                break;
            case '(':
                token.kind = Kind::Open;
                break;
            case ')':
                token.kind = Kind::Close;
                break;
            default:
                token.kind = Kind::Bad;
            }
            // Unknown characters are stepped over too, so each call moves on until the end.
            step(1);
        } else {
            const auto [codePoint, length] = decode(text, offset);
            token.kind = Kind::Bad;
            if (codePoint == 0x2212) {
                token.kind = Kind::Minus;
            } else if (codePoint == 0x00B7 || codePoint == 0x00D7) {
                token.kind = Kind::Times;
            } else if (superscriptDigit(codePoint) >= 0) {
                // The run is read from its first digit again: "¹²" gives 1, then 1·10 + 2 = 12. A
                // blank or any other character ends it.
                token.kind = Kind::Superscript;
                // A run of superscript digits is one exponent.
                while (offset < text.size()) {
                    const auto [digitPoint, digitLength] = decode(text, offset);
                    const int digit = superscriptDigit(digitPoint);
                    if (digit < 0)
                        break;
                    token.superscript
                        = std::min<std::int64_t>(token.superscript * 10 + digit, exponentCap);
                    step(digitLength);
                }
            }
            // The run has already stepped over its own digits; another step would skip the
            // character after it.
            if (token.kind != Kind::Superscript)
                step(length);
        }
        token.text = text.substr(begin, offset - begin);
        return token;
    }

private:
    void step(std::size_t bytes)
    {
        // Positions count characters, not bytes; a continuation byte adds none.
        for (std::size_t k = offset; k < offset + bytes; ++k)
            position += (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80 ? 0 : 1;
        offset += bytes;
    }

    std::string_view text;
    std::size_t offset = 0;
    int position = 1;
};

// Coefficients in increasing power; the size is the structural degree + 1.
using Terms = std::vector<double>;

// One token of lookahead drives the descent: sum() calls term(), term() factor(), factor()
// primary(), and primary() sum() again inside parentheses. Each leaves `token` at the first one it
// does not take. A false return means fail() has set the message, and callers pass it up at once,
// so the first fault is the one reported.
class Parser
{
public:
    Parser(std::string_view text, const PolynomialLimits &limits)
        : lexer(text)
        , limits(limits)
    {
        // The rules look at `token` before they advance, so the first one must be there from the
        // start.
        token = lexer.next();
    }

    // The whole text as one sum; false with `message` and `position` set when it is not read.
    bool parse(Terms &result)
    {
        if (!sum(result, 0))
            return false;
        // sum() stops at any token that cannot go on with it: "x 2" leaves the 2 and "x)" the
        // parenthesis, both refused here.
        if (token.kind != Kind::End)
            return unexpected();
        return true;
    }

    std::string message;
    int position = 0;

private:
    void advance() { token = lexer.next(); }

    // Returns false in every case, so that a rule can record its fault and give up in one return
    // statement.
    bool fail(std::string text, int at)
    {
        message = std::move(text);
        position = at;
        return false;
    }

    bool unexpected()
    {
        // End comes first because its text is empty, and decode() below needs a byte.
        if (token.kind == Kind::End)
            return fail(
                "unexpected end of text at " + std::to_string(token.position), token.position);
        // Control characters and bytes that are no UTF-8 are named, not quoted.
        const std::int32_t codePoint = decode(token.text, 0).first;
        // Only a Bad token can hold a control character: below 0x20, 0x7F, or 0x80 to 0x9F. The -1
        // of a byte that is no UTF-8 fails the first comparison.
        const bool printable = token.kind != Kind::Bad
            || (codePoint >= 0x20 && codePoint != 0x7F && (codePoint < 0x80 || codePoint >= 0xA0));
        const std::string what = printable ? tokenExcerpt(token.text) : std::string("character");
        return fail("unexpected " + what + " at " + std::to_string(token.position), token.position);
    }

    // Called before the multiplication it guards, so a degree above the limit costs no work and no
    // memory.
    bool degreeAllowed(std::int64_t degree, int at)
    {
        if (degree <= limits.maxDegree)
            return true;
        return fail("degree " + std::to_string(degree) + " is above the maximum of "
                + std::to_string(limits.maxDegree),
            at);
    }

    bool sum(Terms &result, int depth)
    {
        // The sign is read here and not in factor(), so it applies to the whole first term: "-x^2"
        // is -(x^2). After an operator no sign is taken: "x*-2" is refused at the minus.
        bool negate = false;
        if (token.kind == Kind::Plus || token.kind == Kind::Minus) {
            negate = token.kind == Kind::Minus;
            advance();
        }
        if (!term(result, depth))
            return false;
        // Subtracting from 0.0 rather than flipping signs keeps zeros positive: "-x" gives {0.0,
        // -1.0}, with no -0.0.
        if (negate)
            result = combine({0.0}, result, -1.0);
        while (token.kind == Kind::Plus || token.kind == Kind::Minus) {
            const double sign = token.kind == Kind::Minus ? -1.0 : 1.0;
            advance();
            Terms next;
            if (!term(next, depth))
                return false;
            // The size never shrinks when terms cancel: "x^2 - x^2 + x" keeps three coefficients,
            // the highest 0, and coefficientBoundsProblem() decides about that zero.
            result = combine(result, next, sign);
        }
        return true;
    }

    bool term(Terms &result, int depth)
    {
        if (!factor(result, depth))
            return false;
        // A factor may follow without a '*' only when it starts with x or '(': "2x(x + 1)" is
        // three factors, but in "2 3" the term ends after the 2. The product is built from left to
        // right.
        for (;;) {
            const int at = token.position;
            if (token.kind == Kind::Times)
                advance();
            else if (token.kind != Kind::X && token.kind != Kind::Open)
                return true;
            Terms next;
            if (!factor(next, depth))
                return false;
            // With a limit of 22, "x^20 * x^3" is refused at the '*' with degree 23, before
            // product() runs.
            if (!degreeAllowed(degreeOf(result) + degreeOf(next), at))
                return false;
            result = product(result, next);
        }
    }

    bool factor(Terms &result, int depth)
    {
        if (!primary(result, depth))
            return false;
        // At most one exponent is taken: in "x^2^3" the second '^' is left over and refused as
        // unexpected.
        std::int64_t exponent = 0;
        const int at = token.position;
        if (token.kind == Kind::Superscript) {
            exponent = token.superscript;
            advance();
        } else if (token.kind == Kind::Power) {
            advance();
            // A Number token may also be "2.0", "1e2" or "0x3"; only plain decimal digits count as
            // an exponent.
            const bool whole = token.kind == Kind::Number
                && std::all_of(token.text.begin(), token.text.end(), isDigit);
            if (!whole)
                return fail(
                    "expected a whole number after '^' at " + std::to_string(token.position),
                    token.position);
            // Saturates at exponentCap after each digit, so an exponent of any length cannot
            // overflow the 64 bits.
            for (const char c : token.text)
                exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), exponentCap);
            advance();
        } else {
            return true;
        }
        // For a constant the degree product is 0, so "2^1000" passes with any exponent; "x^1000"
        // is refused here.
        if (!degreeAllowed(exponent * degreeOf(result), at))
            return false;
        result = power(result, exponent);
        return true;
    }

    bool primary(Terms &result, int depth)
    {
        switch (token.kind) {
        case Kind::Number: {
            const NumberReading number = numberValue(token.text);
            // The lexer took the text from scanNumber(), so its form is right, and what remains to
            // refuse is its size.
            if (!number.ok()) {
                const bool large = number.fault == NumberReading::Fault::overflow;
                return fail("number " + tokenExcerpt(token.text) + " at "
                        + std::to_string(token.position)
                        + (large ? " is too large" : " is too small: it would read as 0"),
                    token.position);
            }
            result = {number.value};
            advance();
            return true;
        }
        case Kind::X:
            // Lowest power first: 0 for the constant, 1 for x.
            result = {0.0, 1.0};
            advance();
            return true;
        case Kind::Open: {
            const int open = token.position;
            // Bounds the recursion: `depth` counts the parentheses already open, so 100 may be
            // nested and the 101st is refused.
            if (depth == maxNesting)
                return fail("parentheses nested deeper than " + std::to_string(maxNesting) + " at "
                        + std::to_string(open),
                    open);
            advance();
            if (!sum(result, depth + 1))
                return false;
            // The message names the '(' left open, while the position given is the end of the
            // text, where the ')' was expected.
            if (token.kind == Kind::End)
                return fail("missing ')' for the '(' at " + std::to_string(open), token.position);
            if (token.kind != Kind::Close)
                return unexpected();
            advance();
            return true;
        }
        default:
            return unexpected();
        }
    }

    static std::int64_t degreeOf(const Terms &terms)
    {
        // Terms hold at least one coefficient once a rule has succeeded, so the degree is 0 or
        // more.
        return static_cast<std::int64_t>(terms.size()) - 1;
    }

    // a + sign·b, coefficient by coefficient; a missing coefficient is 0.0.
    static Terms combine(const Terms &a, const Terms &b, double sign)
    {
        Terms result(std::max(a.size(), b.size()), 0.0);
        for (std::size_t k = 0; k < result.size(); ++k) {
            const double left = k < a.size() ? a[k] : 0.0;
            const double right = k < b.size() ? b[k] : 0.0;
            // Only the sign of `sign` matters: it chooses between subtracting and adding, and is
            // not multiplied in.
            result[k] = sign < 0 ? left - right : left + right;
        }
        return result;
    }

    // Convolution: coefficient k sums a[i]·b[k − i]. For (x + 1)(x − 2), {1, 1} and {-2, 1} give
    // -2, then 1 − 2 = -1, then 1. Both operands need at least one coefficient, or the size would
    // be wrong.
    static Terms product(const Terms &a, const Terms &b)
    {
        Terms result(a.size() + b.size() - 1, 0.0);
        for (std::size_t k = 0; k < result.size(); ++k) {
            double sum = 0.0;
            // Starts where k − i is still an index of b: with two coefficients each, k = 2 begins
            // at i = 1 and takes a[1]·b[1] alone.
            const std::size_t first = k < b.size() ? 0 : k - (b.size() - 1);
            for (std::size_t i = first; i <= k && i < a.size(); ++i)
                sum += a[i] * b[k - i];
            result[k] = sum;
        }
        return result;
    }

    static Terms power(const Terms &base, std::int64_t exponent)
    {
        // Anything to the power 0 is the constant 1, "0^0" too, and the result has degree 0
        // whatever the base.
        if (exponent == 0)
            return {1.0};
        // A constant's exponent is limited by exponentCap alone, so it is raised by repeated
        // squaring, in at most 30 rounds. For 3^5: the result becomes 3, the square goes 9, 81,
        // and the result ends at 3·81 = 243.
        if (base.size() == 1) {
            double result = 1.0;
            double square = base[0];
            for (std::int64_t n = exponent; n > 0; n >>= 1) {
                if (n & 1)
                    result *= square;
                // The last squaring is not used, so an overflow in it does not reach the result.
                square *= square;
            }
            return {result};
        }
        // The base has degree 1 or more here, so degreeAllowed() has already held the exponent to
        // maxDegree, and plain repeated multiplication stays short.
        Terms result = base;
        for (std::int64_t n = 1; n < exponent; ++n)
            result = product(result, base);
        return result;
    }

    Lexer lexer;
    // A reference, so the limits must live as long as the parser does.
    const PolynomialLimits &limits;
    Token token;
};

std::string powerName(std::size_t power)
{
    if (power == 0)
        return "constant term";
    if (power == 1)
        return "coefficient of x";
    return "coefficient of x^" + std::to_string(power);
}

} // namespace

ParsedPolynomial parsePolynomial(std::string_view text, const PolynomialLimits &limits)
{
    // Its coefficients are filled only at the very end, so a refusal returns none.
    ParsedPolynomial parsed;
    const auto refuse = [&](std::string message, int position) {
        parsed.message = std::move(message);
        parsed.position = position;
        return parsed;
    };

    Parser parser(text, limits);
    Terms terms;
    if (!parser.parse(terms))
        return refuse(parser.message, parser.position);

    // The structural degree counts: "5" is refused here, but "x - x" has two coefficients and goes
    // on to the test of its leading 0.
    if (terms.size() < 2)
        return refuse("degree 0 is below the minimum of " + std::to_string(minDegree), 0);
    // The parser keeps the lowest power first, the result the highest: {6, -5, -2, 1} becomes 1,
    // -2, -5, 6.
    std::vector<double> coefficients(terms.rbegin(), terms.rend());
    if (std::string problem = coefficientBoundsProblem(coefficients, limits); !problem.empty())
        return refuse(std::move(problem), 0);
    parsed.coefficients = std::move(coefficients);
    return parsed;
}

std::string coefficientBoundsProblem(
    const std::vector<double> &coefficients, const PolynomialLimits &limits)
{
    // Needs at least one coefficient, since size() - 1 would wrap for none; both readers refuse
    // shorter lists before they call. Faults are looked for from the highest power down, and the
    // first is returned.
    const std::size_t degree = coefficients.size() - 1;
    for (std::size_t i = 0; i <= degree; ++i) {
        const double value = coefficients[i];
        const std::size_t power = degree - i;
        // Must precede the bound: a NaN, as from infinity minus infinity, compares false and would
        // pass it.
        if (!std::isfinite(value))
            return powerName(power) + " overflows";
        if (std::fabs(value) > limits.maxCoefficient)
            return powerName(power) + " is " + shortNumberText(value) + ", beyond ±"
                + shortNumberText(limits.maxCoefficient);
    }
    const double leading = coefficients[0];
    // A zero gets its own message when a minimum is set. With a minimum of 0 neither test can
    // fire, and any leading coefficient passes.
    if (limits.minLeadingModulus > 0 && leading == 0.0)
        return "the leading coefficient must not be 0";
    if (std::fabs(leading) < limits.minLeadingModulus)
        return "the leading coefficient " + shortNumberText(leading) + " is below "
            + shortNumberText(limits.minLeadingModulus) + " in magnitude";
    return {};
}

std::string exactPolynomialText(const std::vector<double> &coefficients)
{
    std::string text;
    const std::size_t degree = coefficients.size() - 1;
    for (std::size_t i = 0; i <= degree; ++i) {
        const double value = coefficients[i];
        const std::size_t power = degree - i;
        // Zero terms are left out, except the leading one: {0, 1, 2} gives "0x^2 + x + 2", so the
        // text is never empty and reads back with the same degree.
        if (value == 0.0 && i != 0)
            continue;
        // A leading -0.0 is written as plain 0: its sign bit alone does not count.
        const bool negative = std::signbit(value) && value != 0.0;
        if (text.empty())
            text += negative ? "-" : "";
        else
            text += negative ? " - " : " + ";
        const double magnitude = std::fabs(value);
        // A factor of 1 is left out before x, but a constant 1 must be written: {1, -2, 1} gives
        // "x^2 - 2x + 1".
        if (magnitude != 1.0 || power == 0) {
            char digits[32];
            // 17 significant digits bring back the same double when read: 0.1 is written as
            // 0.10000000000000001. With a point and an exponent such as e-308 they fit in the 32
            // characters.
            const auto result = std::to_chars(
                digits, digits + sizeof digits, magnitude, std::chars_format::general, 17);
            text.append(digits, result.ptr);
        }
        if (power >= 1)
            text += "x";
        if (power >= 2)
            text += "^" + std::to_string(power);
    }
    return text;
}

} // namespace polyroots
