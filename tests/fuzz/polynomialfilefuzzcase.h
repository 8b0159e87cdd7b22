// One fuzz case of the polynomial file reader: any bytes as the content of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace polyroots::fuzz {

// Reads the bytes with readPolynomialFile and returns what broke, or an empty text when nothing
// did. Either the file is refused, with a message and no coefficients; or it is read, without a
// message, to 2 to 23 finite coefficients within ±1e10 whose leading one has a magnitude of at
// least 0.01, and the file text written for them reads back to the same bits (−0 as +0).
std::string polynomialFileFuzzFault(const std::uint8_t *data, std::size_t size);

} // namespace polyroots::fuzz
