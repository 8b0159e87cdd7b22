// Replays fuzz inputs with the normal compiler: every file named, or found in a folder named, on
// the command line is run as one fuzz case. A broken case aborts with its file named last.
#include "fuzzcase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path argument(argv[i]);
        if (std::filesystem::is_directory(argument)) {
            for (const auto &entry : std::filesystem::directory_iterator(argument))
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                    inputs.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(argument)) {
            inputs.push_back(argument);
        } else {
            std::fprintf(stderr, "no such fuzz input: %s\n", argv[i]);
            return 1;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no fuzz inputs given\n");
        return 1;
    }
    for (const auto &input : inputs) {
        std::printf("%s\n", input.filename().c_str());
        std::fflush(stdout);
        const std::vector<std::uint8_t> bytes = readFile(input);
        polyroots::fuzz::runFuzzCase(bytes.data(), bytes.size());
    }
    const polyroots::fuzz::PlotCounts &plots = polyroots::fuzz::plotsSoFar();
    std::printf("%zu inputs replayed; %ld plots computed, %ld skipped over the sweep budget\n",
        inputs.size(), plots.computed, plots.skipped);
    return 0;
}
