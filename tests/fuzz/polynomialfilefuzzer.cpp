// libFuzzer entry for the polynomial file reader: every input is the content of one file.
#include "tests/fuzz/polynomialfilefuzzcase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string fault = polyroots::fuzz::polynomialFileFuzzFault(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "polynomial file fuzz case: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
