// The seed of the randomised tests: fixed, printed, and replaceable to replay a failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

} // namespace polyroots::testing
