// A Balabolka txt list imported as found records.
#include "FuzzInput.h"
#include "review/BalabolkaImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    verbonik::parseBalabolkaList(fuzzBytes(data, size));
    return 0;
}
