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
//
// Every evaluation below gives this one's result to the bit; they differ only in how much work
// they share or skip.
Complex evaluate(const Polynomial &polynomial, Complex z);

// evaluate() at two points in one pass, so that their two chains of dependent products overlap.
void evaluatePair(const Polynomial &polynomial, Complex a, Complex b, Complex &atA, Complex &atB);

// Continues the powers of z that evaluate() forms: for i = from … to − 1, powers[i] := z^(i+1),
// made as powers[i − 1] × z, and powers[0] as (1 + 0i) × z. Requires powers[0 … from − 1] to
// hold the earlier ones.
void extendPowers(Complex z, Complex *powers, int from, int to);

// evaluate() at the point whose powers are given (powers[i − 1] = z^i, at least `degree` of them,
// as extendPowers() makes them): the same sums without forming the powers again.
Complex evaluateWithPowers(const Polynomial &polynomial, const Complex *powers);

// The real part of evaluate() at (x, 0). In real arithmetic whenever that gives the same double,
// otherwise through evaluate().
double evaluateReal(const Polynomial &polynomial, double x);

// evaluateReal() at x[0 … count − 1] into values[0 … count − 1], several points at a time.
void evaluateReal(const Polynomial &polynomial, const double *x, double *values, long count);

} // namespace polyroots
