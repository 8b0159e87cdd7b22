// The proven nearest double of a root, part by part: the rounding-cell decision, and the
// refinement that makes a root's disc small enough for it. Internal to the engine.
#pragma once

#include "engine/ballarithmetic.h"
#include "engine/certification.h"
#include "engine/complex.h"

#include <memory>
#include <optional>
#include <vector>

namespace polyroots {

// The double nearest every point of the interval x (to nearest, ties to even), where they all
// round to the same one; empty where x straddles a boundary of the doubles' rounding cells or
// reaches beyond the largest double. Rounding is monotonic, so the two ends decide. Zero's cell
// is (−2⁻¹⁰⁷⁵, 2⁻¹⁰⁷⁵) either side of the sign: 0 is given as +0.
std::optional<double> nearestPart(const arb_t x);

// |a − b| + r ≤ bound: the disc of radius r about a lies inside the one of `bound` about b.
bool discInside(const acb_t a, const mag_t r, const acb_t b, const mag_t bound);

// n·|f(c)|/|f′(c)| bounded above, from f(c) and f′(c): some root of f, of degree n, lies within
// it of c.
void newtonRadius(mag_t radius, const acb_t value, const acb_t slope, slong degree);

// Both parts of the ball, each decided as nearestPart(); `real`: the ball holds a root proven
// real, whose imaginary part is then exactly 0; `imaginary`: one proven purely imaginary.
std::optional<Complex> nearestValue(const acb_t z, bool real = false, bool imaginary = false);

// The nearest values of the roots of one polynomial, exactly as given: `f` with exact
// coefficients (for a real polynomial, real ones), `doubles` the same up to a power of two where
// doubles hold it, empty otherwise.
class NearestValues
{
public:
    NearestValues(const acb_poly_t f, const std::vector<Complex> &doubles, bool real);
    ~NearestValues();
    NearestValues(const NearestValues &) = delete;
    NearestValues &operator=(const NearestValues &) = delete;

    // For isolated discs, pairwise apart and each holding exactly one root: the nearest value of
    // each disc's root where it is proven, refining as far as `maxBits` allows. A real
    // polynomial's disc centred on the real axis holds a real root (its mirror image is itself).
    // `fine`: per disc a finer proven disc of the same root where the isolation has one
    // (Isolation::fine), or empty; the compensated Newton step at the listed values otherwise.
    std::vector<std::optional<Complex>> of(const std::vector<ProvenDisc> &discs,
        const std::vector<RefinedDisc> &fine = {}, long maxBits = 4096);

    // The nearest value of the one root in the disc about `centre` of `radius` (exact, the
    // radius from below), refined by Newton's iteration in balls from `start` while its disc
    // straddles a cell; each of its discs holds a root, which is the disc's own where it lies
    // inside.
    std::optional<Complex> refine(
        const acb_t start, const acb_t centre, const mag_t radius, bool real, long maxBits);

    // The roots asked for are those of f shifted by `offset` (exact): the nearest values are of
    // offset + root. Real and purely imaginary roots are then proven by the caller only.
    void shiftBy(const acb_t offset);

private:
    struct Symmetric;
    balls::Ball offset;
    bool shifted = false;
    const acb_poly_struct *exact;
    std::vector<Complex> doubles;
    bool realPolynomial;
    std::unique_ptr<Symmetric> symmetric; // gcd(f(x), f(−x)), formed on first use
    std::vector<std::unique_ptr<balls::BallPolynomial>> rounded; // f at 128, 256, … bits
    const acb_poly_struct *at(slong prec);
    const Symmetric *symmetricPart();
};

} // namespace polyroots
