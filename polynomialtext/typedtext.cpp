// Reading a typed, pasted or saved text in the one way every caller shares.
#include "polynomialtext/typedtext.h"

#include <algorithm>
#include <string>
#include <utility>

namespace polyroots {

namespace {

constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\v\f");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\v\f") - first + 1);
}

// Appends the text blanked, one space a character, so that every later character keeps its
// position: UTF-8 continuation bytes give none.
void appendBlanked(std::string &out, std::string_view text)
{
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
            out += ' ';
}

// The text with its byte-order mark, comments and left-out lines blanked, line breaks kept.
struct Cleaned
{
    std::string text;
    int leftOut = 0;
    int lines = 0;
    int firstLine = 0;
    bool copyRootsNote = false;
};

Cleaned cleaned(std::string_view text)
{
    Cleaned result;
    result.text.reserve(text.size());
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) {
        result.text += ' ';
        text.remove_prefix(byteOrderMark.size());
    }
    for (std::size_t start = 0, number = 1; start <= text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::size_t hash = line.find('#');
        const std::string_view note
            = hash == std::string_view::npos ? std::string_view() : trimmed(line.substr(hash + 1));
        if (note == "not confirmed") {
            appendBlanked(result.text, line);
            ++result.leftOut;
            result.copyRootsNote = true;
        } else {
            result.copyRootsNote = result.copyRootsNote || note == "completion"
                || note == "completion, not confirmed";
            const std::string_view kept = line.substr(0, hash);
            result.text += kept;
            if (hash != std::string_view::npos)
                appendBlanked(result.text, line.substr(hash));
            if (!trimmed(kept).empty() && result.lines++ == 0)
                result.firstLine = static_cast<int>(number);
        }
        if (end == text.size())
            break;
        result.text += '\n';
        start = end + 1;
    }
    return result;
}

} // namespace

TypedText readTypedText(std::string_view text, const TypedTextOptions &options)
{
    TypedText result;
    Cleaned clean = cleaned(text);
    result.leftOut = clean.leftOut;
    result.lines = clean.lines;
    result.firstLine = clean.firstLine;
    if (clean.lines == 0) {
        result.empty = true;
        result.asRoots = clean.copyRootsNote;
        result.parsed.message = clean.leftOut > 0
            ? "no roots: every line is marked \"# not confirmed\""
            : "no polynomial";
        return result;
    }
    const bool onlyRoots
        = options.rootLists && (clean.copyRootsNote || clean.text.find('i') != std::string::npos);
    const auto readRoots = [&] { return parseRootList(clean.text, options.limits, options.lone); };
    if (onlyRoots) {
        result.asRoots = true;
        result.parsed = readRoots();
        return result;
    }
    // Line breaks are blanks to a polynomial, as they look in a one-line field. A polynomial on
    // one line among blank ones is read from its line's start, so that "at 7" counts in its line.
    std::size_t from = 0;
    int before = 0;
    if (clean.lines == 1) {
        from = clean.text.find_first_not_of(" \t\r\v\f\n");
        from = clean.text.rfind('\n', from);
        from = from == std::string::npos ? 0 : from + 1;
        before = characterCount(std::string_view(clean.text).substr(0, from));
    }
    std::string oneLine = clean.text.substr(from);
    for (char &c : oneLine)
        if (c == '\n')
            c = ' ';
    ParsedPolynomial polynomial = readPolynomial(oneLine, options.limits);
    if (!polynomial.ok() && polynomial.position > 0)
        polynomial.position += before;
    if (!options.rootLists) {
        result.parsed = std::move(polynomial);
        return result;
    }
    ParsedPolynomial roots = readRoots();
    const bool rootsPreferred = options.ambiguous == AmbiguousText::roots
        || (options.ambiguous == AmbiguousText::rootsOnSeveralLines && clean.lines > 1);
    result.ambiguous = polynomial.ok() && roots.ok();
    result.asRoots = polynomial.ok() != roots.ok() ? roots.ok() : rootsPreferred;
    result.parsed = std::move(result.asRoots ? roots : polynomial);
    return result;
}

} // namespace polyroots
