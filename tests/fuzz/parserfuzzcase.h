// One fuzz case of the reader of typed polynomials: any bytes as the text of the dialog's text
// line, and as a pasted list of roots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace polyroots::fuzz {

// Reads the bytes with parsePolynomial, readPolynomial and parseRootList under the dialog's
// limits and returns what broke, or an empty text when nothing did. Each reading is either
// refused, with a message, a position from 0 to one past its last character and no coefficients;
// or read, without a message, to 2 to 23 finite coefficients within ±1e10 whose leading one has a
// magnitude of at least 0.01, and then the exact text of those coefficients, and their list,
// read back to the same bits. What the dialog's limits take the console's take too, to the same
// bits; a root list read without completing conjugates is the one read with it. Where readNumber
// reads the bytes as a number within the bound, "x + (bytes)" must read with that number as its
// constant.
std::string parserFuzzFault(const std::uint8_t *data, std::size_t size);

} // namespace polyroots::fuzz
