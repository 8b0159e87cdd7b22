// The one reader of pasted, typed and saved text: the definition dialog's line, the main window's
// files and the console solver's lines all go through readTypedText(), so that a text means the
// same wherever it is given. Plain C++ without Qt; texts are UTF-8.
#pragma once

#include "polynomialtext/polynomialreader.h"

#include <string_view>

namespace polyroots {

// How a text that reads both as a polynomial and as a list of roots ("1, -2", or "1", "-2" and
// "3" on lines of their own) is taken.
enum class AmbiguousText {
    polynomial,
    roots,
    rootsOnSeveralLines // roots when more than one line holds some, as Copy Roots writes them
};

struct TypedTextOptions
{
    PolynomialLimits limits = dialogLimits();
    bool rootLists = true; // false: only a polynomial is read, never a list of roots
    AmbiguousText ambiguous = AmbiguousText::polynomial;
    LoneRoots lone = LoneRoots::refuse;
};

struct TypedText
{
    // The polynomial, or why the text was refused. Positions count the characters of the text
    // as given, the byte-order mark included.
    ParsedPolynomial parsed;
    bool empty = false; // nothing but blanks, comments and lines left out: `parsed` is refused
    bool asRoots = false; // read (or refused) as a list of roots
    bool ambiguous = false; // it reads the other way too; the option decided
    int leftOut = 0; // lines marked "# not confirmed", left out as no roots
    int lines = 0; // lines that hold something to read
    int firstLine = 0; // the 1-based number of the first of them
};

// Reads `text`:
// - a UTF-8 byte-order mark at its start is skipped;
// - from '#' to the end of its line is a comment, and a line whose comment is "not confirmed" (a
//   false root, as Copy Roots marks it) is left out whole;
// - line breaks separate numbers as blanks do, so that a text reads the same on one line or
//   several: typed "1 -2 3" and pasted "1", "-2", "3" are alike;
// - it lists roots, and is read by parseRootList() alone, when it holds an imaginary unit or a
//   note that Copy Roots writes ("not confirmed", "completion", "completion, not confirmed");
//   otherwise it is read by readPolynomial() as a polynomial or a coefficient list, and, with
//   `rootLists`, by parseRootList() too: what only one of them reads is taken that way, and what
//   both read is `ambiguous` and taken as the option says. A text that neither reads is refused
//   with the message of the reading the option prefers.
TypedText readTypedText(std::string_view text, const TypedTextOptions &options);

} // namespace polyroots
