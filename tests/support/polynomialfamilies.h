// Seeded families of hard polynomials (clusters, multiple roots, wide ranges of moduli, extreme
// coefficients) and the fixed reproducers of known faults, for the families test and benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace polyroots::testing {

struct FamilyPolynomial
{
    std::string family;
    std::vector<double> coefficients; // highest power first, real, taken exactly
};

// The families' names, in the order polynomialFamilies() lists them.
std::vector<std::string> familyNames();

// perFamily polynomials of each family. Each family draws from its own stream of `seed`, so the
// polynomials of one do not depend on which others are asked for.
std::vector<FamilyPolynomial> polynomialFamilies(std::uint64_t seed, int perFamily);

// The clusters below the doubles' resolution that once took 4096 bits and ended unsettled, each
// its own family: (x² − 1)¹¹ + 10⁻²⁰⁰x¹⁹ and four more.
std::vector<FamilyPolynomial> clusterWorstCases();

// Inputs that once gave wrong or unusable answers, each family named after what went wrong.
// The last, "root beyond the doubles", has a root of modulus 10^309.
std::vector<FamilyPolynomial> reproducers();

} // namespace polyroots::testing
