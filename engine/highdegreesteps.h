// The steps of the high-degree stages, one room each: starting values (highdegreestart.cpp), the
// sweeps (highdegreesweeps.cpp) and the proof and its listing (highdegreediscs.cpp).
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <memory>
#include <thread>
#include <vector>

namespace polyroots::highdegree {

// The polynomial with a constant term that is not 0, by power (byPower[k] belongs to z^k),
// multiplied by a power of two so that its largest coefficient lies in [1, 2) wherever that is
// exact. Every root and every ratio the proof forms is the input's.
struct ScaledPolynomial
{
    std::vector<double> byPower;
    int degree;
    bool even; // p(−z) = p(z)
    bool odd; // p(−z) = −p(z)
};
ScaledPolynomial scaledPolynomial(const double *highestFirst, int degree);

// Ehrlich–Aberth sweeps from `roots`, each root stopped on its own once its value is within the
// rounding of its evaluation: Horner's scheme on p for |z| ≤ 1, on the reversed polynomial at
// 1/z beyond. All roots of one sweep are updated from the previous sweep's values, so that the
// result does not depend on `jobs`.
void aberthSweeps(const ScaledPolynomial &p, std::vector<Complex> &roots, int jobs);

// Compensated Horner's scheme from the leading coefficient in a frame of its own (the values are
// value·2^exponent): p(z) with the bound of compensated::boundedValue, the derivative in doubles
// with its bound, Σ C(k,2)·|c_k|·w^(k−2) and Σ C(k,3)·|c_k|·w^(k−3) at w = |z|·(1 + 2^-29) and
// |p''(z)/2| from above, for Taylor's remainder. The
// frame is rescaled by 2^∓600 whenever the modulus sum leaves 2^±600; rescaled coefficients and
// products may underflow, each rounding then losing at most a subnormal unit, which grows no
// faster than the modulus sum from then on, and is bounded so.
struct CompensatedValue
{
    Complex value, slope;
    double valueError, slopeError, second;
    double size; // ≥ |z|
    long exponent;
    bool valid;
    double halfAbove = 0.0; // ≥ |p''(z)/2|
    double third = 0.0; // Σ C(k,3)·|c_k|·w^(k−3)
};
// With `compensatedSlope` the derivative too is compensated Horner's scheme, on the coefficients
// k·c_k split exactly.
CompensatedValue compensatedAt(const ScaledPolynomial &p, Complex z, bool compensatedSlope);

// Aberth sweeps with the Newton ratio from compensatedAt(), for the roots marked `needed` (the
// others stay, and count in the sums): for roots that the doubles' evaluation cannot place.
void compensatedSweeps(const ScaledPolynomial &p, std::vector<Complex> &roots,
    const std::vector<char> &needed, int jobs);

// m·2^e.
struct Scaled
{
    double mantissa;
    long exponent;
};

// Π_{j≠i} |c_i − c_j| from below for centres c_j within shiftSize[j] of roots[j], each distance
// |roots[i] − roots[j]| less both shifts, as m·2^e whatever its range; 0 where nothing is proven.
Scaled productBelow(const std::vector<Complex> &roots, const std::vector<double> &shiftSize, int i);

// m·2^e as a double rounded up (+infinity beyond the range).
double roundedUp(double mantissa, long exponent);

class BallPolynomial;

// An inclusion disc of the approximations as a set: centre `at` + `shift` (a Newton step from
// compensated values, or 0), radius ≥ n·|p(c)| / |lead·Π(c − c_j)|. The union of the discs holds
// every root and a connected component of m discs holds m roots, whatever the approximations.
struct ProvenDisc
{
    Complex at;
    Complex shift;
    double radius; // +infinity where nothing is proven
};
// With `balls`, the roots marked in `inBalls` have the centres roots[i] + ballShifts[i] exactly,
// and their bounds come from balls.
std::vector<ProvenDisc> provenDiscs(const ScaledPolynomial &p, const std::vector<Complex> &roots,
    int jobs, BallPolynomial *balls = nullptr, const std::vector<char> *inBalls = nullptr,
    const std::vector<Complex> *ballShifts = nullptr);

// The components of the discs as listed roots: a lone disc as one entry of multiplicity 1 with
// its nearest value where its disc lies inside one rounding cell (a part proven 0 by symmetry),
// a component of m discs as m entries of one disc that encloses them. Appended to `listed`.
void listProven(const ScaledPolynomial &p, const std::vector<Complex> &roots,
    const std::vector<ProvenDisc> &discs, BallPolynomial &balls, std::vector<ListedRoot> &listed);

// The pair of doubles nearest to the one root that a proven disc (centre at + shift exactly,
// `radius`) holds, from Newton steps in balls at 128 + 4·log2(n) bits and more, doubled up to
// about 8192 + 2n; `real` and `imaginary` say which part is proven 0. `radius` of the result: the
// disc about `nearest` that holds the root.
struct BallNearest
{
    bool found = false;
    Complex nearest {0.0, 0.0};
    double radius = 0.0;
};
class BallPolynomial
{
public:
    explicit BallPolynomial(const ScaledPolynomial &p);
    ~BallPolynomial();
    BallPolynomial(const BallPolynomial &) = delete;
    BallPolynomial &operator=(const BallPolynomial &) = delete;
    BallNearest nearest(Complex at, Complex shift, double radius, bool real, bool imaginary);

    // Aberth steps in balls on the roots marked `loose`, at 256 + n/8 bits, each root's centre
    // kept as roots[i] + shifts[i] exactly (a pair of doubles), until its step is below that
    // pair's resolution; the other roots count in the sums as they are.
    void sweep(
        std::vector<Complex> &roots, std::vector<Complex> &shifts, const std::vector<char> &loose);
    // Two roots known to lie in the disc about the real `centre` of `radius`, proven real and
    // within one rounding cell where p changes sign on both sides of its critical point between
    // them (Newton on p' in balls, at 256 bits doubled up to 8192 + 4n or 16384): then the
    // nearest double of both, and the disc about it that holds them.
    BallNearest realPair(double centre, double radius);
    // |p(at + shift)| from above, as mantissa·2^exponent, at the sweeps' precision.
    bool valueBound(Complex at, Complex shift, double &mantissa, long &exponent);

private:
    void prepare();
    // Doubles' resolution twice over, and room for the roundings of n steps and the conditioning
    // of roots that doubles could not place.
    long precision() const { return 256 + source.degree / 8; }

    struct Storage; // the polynomial and its derivative in balls, made at the first call
    const ScaledPolynomial &source;
    std::unique_ptr<Storage> storage;
};

// body(from, to) on [0, count) in `jobs` contiguous slices, one thread each.
template<class Body>
void forSlices(int count, int jobs, const Body &body)
{
    if (jobs <= 1 || count < 64 * jobs) {
        body(0, count);
        return;
    }
    std::vector<std::thread> threads;
    for (int t = 1; t < jobs; ++t)
        threads.emplace_back([&body, count, jobs, t] {
            body(static_cast<int>(static_cast<long>(count) * t / jobs),
                static_cast<int>(static_cast<long>(count) * (t + 1) / jobs));
        });
    body(0, static_cast<int>(static_cast<long>(count) / jobs));
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace polyroots::highdegree
