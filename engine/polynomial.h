// A polynomial with complex coefficients as a view onto an array, and its evaluation.
#pragma once

#include "engine/complex.h"

namespace polyroots {

// Coefficients highest power first: coefficients[offset + k] belongs to z^(degree − k), so the
// leading coefficient stands at `offset` and the constant term at `offset + degree`. The record
// owns nothing; a copy shares the array. Entries past `offset + degree` are ignored by every
// operation, whatever they hold.
struct Polynomial
{
    Complex *coefficients;
    int degree;
    int offset;
};

// Sums the terms from the constant one upward, each power of z formed from 1 + 0i by repeated
// multiplication. This is deliberately not Horner's scheme: the search and verification
// tolerances are tuned to the rounding of exactly this order. A degree-0 polynomial yields its
// constant term.
Complex evaluate(const Polynomial &polynomial, Complex z);

} // namespace polyroots
