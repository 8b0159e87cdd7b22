// libFuzzer entry for the typed-polynomial reader: every input is one text line.
#include "tests/fuzz/parserfuzzcase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string fault = polyroots::fuzz::parserFuzzFault(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "parser fuzz case: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
