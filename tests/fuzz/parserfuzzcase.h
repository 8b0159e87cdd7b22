// One fuzz case of the typed-polynomial reader: any bytes as the text of the dialog's text line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace polyroots::fuzz {

// Reads the bytes with parsePolynomial under the dialog's limits and returns what broke, or an
// empty text when nothing did. Either the text is refused, with a message, a position from 0 to
// one past its last character and no coefficients; or it is read, without a message, to 2 to 23
// finite coefficients within ±1e10 whose leading one has a magnitude of at least 0.01, and then
// the exact text of those coefficients reads back to the same bits. Where readNumber reads the
// bytes as a number within the bound, "x + (bytes)" must read with that number as its constant.
std::string parserFuzzFault(const std::uint8_t *data, std::size_t size);

} // namespace polyroots::fuzz
