// libFuzzer entry: every input is one fuzz case.
#include "fuzzcase.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    polyroots::fuzz::runFuzzCase(data, size);
    return 0;
}
