// The polynomial file reader's fuzz case on every seed in polynomialfile-corpus/, with the normal
// compiler, in every run of the suite.
#include "tests/fuzz/polynomialfilefuzzcase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

TEST(PolynomialFileCorpus, everySeedHoldsTheFuzzCase)
{
    int seeds = 0;
    for (const auto &entry :
        std::filesystem::directory_iterator(POLYROOTS_POLYNOMIAL_FILE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes {
            std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(polyroots::fuzz::polynomialFileFuzzFault(bytes.data(), bytes.size()), "")
            << entry.path().filename();
        ++seeds;
    }
    EXPECT_GE(seeds, 8);
}
