// The roots of a polynomial with real double coefficients, taken exactly, to 300 bits: for tests
// that check certified discs against the truth.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <memory>
#include <vector>

namespace polyroots::testing {

class TrueRoots
{
public:
    // Real coefficients, highest power first, the leading one non-zero. The squarefree factors
    // of the exact integer polynomial, each solved by Arb's own isolation.
    explicit TrueRoots(const std::vector<Complex> &coefficients);
    ~TrueRoots();
    TrueRoots(const TrueRoots &) = delete;
    TrueRoots &operator=(const TrueRoots &) = delete;

    // Every root, as often as its multiplicity, as the double nearest it.
    std::vector<Complex> nearest() const;
    // How many roots, counted with multiplicity, lie within r of z.
    int countWithin(Complex z, double r) const;
    // Whether the confirmed entries can each be given a root of their own inside their disc,
    // a root of multiplicity m going to at most m entries.
    bool confirmedMatchDistinctRoots(const std::vector<ListedRoot> &roots) const;
    // How many roots lie in no confirmed entry's disc.
    int outsideConfirmed(const std::vector<ListedRoot> &roots) const;

private:
    bool within(int root, Complex z, double r) const;

    struct Root;
    std::unique_ptr<std::vector<Root>> roots;
};

} // namespace polyroots::testing
