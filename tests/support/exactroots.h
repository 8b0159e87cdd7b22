// The roots of a polynomial whose double coefficients are taken exactly, each isolated in a
// tiny disc with Arb: the truth that tests and benchmarks hold the engine's reports against. 200
// bits leave room to decide a claim whose radius was rounded up by one unit in its last place.
#pragma once

#include "engine/complex.h"

#include <acb.h>
#include <flint/fmpz_poly.h>

#include <vector>

namespace polyroots::testing {

class ExactRoots
{
public:
    // Real coefficients, highest power first, leading one nonzero. The polynomial is the exact
    // integer polynomial they are a power of two times; its squarefree factors are isolated at
    // 128, 256, … bits up to maxBits, which bounds the time taken on any input.
    explicit ExactRoots(const std::vector<double> &coefficients, long maxBits = 8192);
    ~ExactRoots();
    ExactRoots(const ExactRoots &) = delete;
    ExactRoots &operator=(const ExactRoots &) = delete;

    // Every distinct root is in a disc of its own, accurate to at least 200 bits relative (a
    // root 0 exactly). False when maxBits did not suffice: then nothing below is meaningful.
    bool isolated() const { return complete; }
    int degree() const { return totalDegree; }
    int distinctCount() const { return static_cast<int>(multiplicities.size()); }
    // A ball that holds the i-th distinct root and no other root, and its multiplicity.
    const acb_struct *root(int i) const { return roots + i; }
    int multiplicity(int i) const { return multiplicities[static_cast<std::size_t>(i)]; }
    // Whether the i-th root is proven purely imaginary: it is a root of gcd(f(x), f(−x)) for its
    // factor f, whose roots come in pairs ζ, −ζ̄, and no other root's disc meets its mirror
    // image in the imaginary axis.
    bool purelyImaginary(int i) const;
    // The i-th root in a ball isolated afresh at `prec` bits, for parts far smaller than the
    // root's modulus; false where that isolation fails or does not tell which ball is the root's.
    bool narrowed(int i, long prec, acb_t out) const;
    // Whether the i-th root's modulus lies beyond the largest finite double.
    bool beyondDoubles(int i) const;
    // The multiplicity of `value` as a root, decided in exact integer arithmetic: 0 when it is
    // not a root. Also the index of that root among the distinct ones (-1 when none).
    int multiplicityAt(Complex value, int *index = nullptr) const;
    // The bits the hardest factor took, for reports.
    long bitsUsed() const { return bits; }

private:
    fmpz_poly_factor_t factors; // squarefree, x's power apart
    int zeroMultiplicity = 0;
    std::vector<int> factorOf; // per distinct root, its factor (-1 for the root 0)
    std::vector<int> multiplicities;
    acb_ptr roots = nullptr;
    int totalDegree = 0;
    bool complete = false;
    long bits = 0;
};

} // namespace polyroots::testing
