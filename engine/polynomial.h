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

// evaluate() at two points in one pass, the two points side by side in vector lanes. Defined
// below, inline: the search calls it once a step, most often on low degrees.
void evaluatePair(const Polynomial &polynomial, Complex a, Complex b, Complex &atA, Complex &atB);

// Continues the powers of z that evaluate() forms: for i = from … to − 1, powers[i] := z^(i+1),
// made as powers[i − 1] × z, and powers[0] as (1 + 0i) × z. Requires powers[0 … from − 1] to
// hold the earlier ones.
void extendPowers(Complex z, Complex *powers, int from, int to);

// evaluate() at the point whose powers are given (powers[i − 1] = z^i, at least `degree` of them,
// as extendPowers() makes them): the same sums without forming the powers again.
Complex evaluateWithPowers(const Polynomial &polynomial, const Complex *powers);

// evaluate() at root and PolynomialSolver::deflate() by root in one pass, each to the bit
// (docs/bit-identity.md, "Evaluating and dividing in one pass"). Returns the value at root; the
// quotient goes to quotient[0 … n − 1] (n the degree), the remainder to quotient[n], and
// root^1 … root^n to powers[0 … n − 1]. The polynomial is only read.
Complex evaluateAndDivide(
    const Polynomial &polynomial, Complex root, Complex *quotient, Complex *powers);

// The same from the powers of root made earlier (powers[i − 1] = root^i, at least n of them, as
// extendPowers() makes them); only the quotient and remainder are written.
Complex evaluateWithPowersAndDivide(
    const Polynomial &polynomial, Complex root, const Complex *powers, Complex *quotient);

// The real part of evaluate() at (x, 0). In real arithmetic whenever that gives the same double,
// otherwise through evaluate().
double evaluateReal(const Polynomial &polynomial, double x);

// evaluateReal() at x[0 … count − 1] into values[0 … count − 1], several points at a time: four
// to a vector where the processor has AVX2, otherwise as evaluateRealPortably().
void evaluateReal(const Polynomial &polynomial, const double *x, double *values, long count);
// The same with two points to a vector, as every x86-64 processor can; also what the tests
// compare where the processor would take the wider path.
void evaluateRealPortably(
    const Polynomial &polynomial, const double *x, double *values, long count);

namespace detail {
// Two doubles side by side, one per point: element by element the very products and sums of the
// scalar code, in two lanes of one instruction.
typedef double Lanes __attribute__((vector_size(2 * sizeof(double))));
} // namespace detail

inline void evaluatePair(
    const Polynomial &polynomial, Complex a, Complex b, Complex &atA, Complex &atB)
{
    using detail::Lanes;
    const Complex *constantTerm = polynomial.coefficients + polynomial.offset + polynomial.degree;
    const Lanes zRe {a.re, b.re};
    const Lanes zIm {a.im, b.im};
    Lanes powerRe {1.0, 1.0};
    Lanes powerIm {0.0, 0.0};
    Lanes resultRe {constantTerm->re, constantTerm->re};
    Lanes resultIm {constantTerm->im, constantTerm->im};
    for (int i = 1; i <= polynomial.degree; ++i) {
        const Complex c = constantTerm[-i];
        const Lanes cRe {c.re, c.re};
        const Lanes cIm {c.im, c.im};
        // power := power × z and result := result + power × c, as Complex's product and sum.
        const Lanes re = powerRe * zRe - powerIm * zIm;
        const Lanes im = powerRe * zIm + powerIm * zRe;
        powerRe = re;
        powerIm = im;
        resultRe = resultRe + (powerRe * cRe - powerIm * cIm);
        resultIm = resultIm + (powerRe * cIm + powerIm * cRe);
    }
    atA = {resultRe[0], resultIm[0]};
    atB = {resultRe[1], resultIm[1]};
}

} // namespace polyroots
