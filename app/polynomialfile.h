// The polynomial file: a small UTF-8 text file that holds one polynomial as the definition
// dialog's text line writes it, under a '#' comment header. Its reader and writer, without Qt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace polyroots {

// The largest file read. A saved polynomial takes well under 1 KB; anything beyond this is not one
// of ours, and is refused before it is read whole.
inline constexpr std::size_t maxPolynomialFileSize = 64 * 1024;

struct PolynomialFile
{
    // Highest power first, degree + 1 entries (2 to 23), all finite; empty when the file was
    // refused.
    std::vector<double> coefficients;
    // Why the file was refused, such as "line 3: unexpected ')' at 7"; empty on success.
    std::string message;

    bool ok() const { return message.empty(); }
};

// Reads a file's content by readTypedText(), as the dialog's text line reads it, within its
// limits (degree 1 to 22, coefficients within ±1e10, a leading coefficient of magnitude 0.01 or
// more): a byte-order mark, comments and the lines marked "# not confirmed" left out, a list of
// roots where it holds an imaginary unit or a note of Copy Roots, and a text that reads both ways
// taken as roots when more than one line holds it (what Copy Roots writes), as a polynomial
// otherwise. Refused, with a message: content above maxPolynomialFileSize, bytes that are not
// text (NUL or other control characters, malformed UTF-8), no polynomial, and whatever the
// readers refuse, with the line's number where the fault has one.
PolynomialFile readPolynomialFile(std::string_view content);

// The file's text for the coefficients (highest power first, 2 or more, all finite): a comment
// header naming the degree, then the exact text form, which reads back to the same doubles (−0
// as +0). Lines end in LF.
std::string polynomialFileText(const std::vector<double> &coefficients);

} // namespace polyroots
