// The randomised tests' seed and draws: fixed, printed, and replaceable to replay a failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace polyroots::testing {

// POLYROOTS_TEST_SEED, when set, replaces the fixed seed.
inline std::uint64_t testSeed()
{
    const char *text = std::getenv("POLYROOTS_TEST_SEED");
    const std::uint64_t value = text ? std::strtoull(text, nullptr, 10) : 20261231;
    std::printf("seed %llu (set POLYROOTS_TEST_SEED to change it)\n",
        static_cast<unsigned long long>(value));
    return value;
}

// A whole number in from … to, both included.
inline int between(std::mt19937_64 &random, int from, int to)
{
    return std::uniform_int_distribution<int>(from, to)(random);
}

// A double in from … to.
inline double uniform(std::mt19937_64 &random, double from, double to)
{
    return std::uniform_real_distribution<double>(from, to)(random);
}

} // namespace polyroots::testing
