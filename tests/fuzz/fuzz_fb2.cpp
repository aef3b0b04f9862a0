// An FB2 book: decoding, the header from the DOM, the body from the raw lines, the folding.
#include "Error.h"
#include "FuzzInput.h"
#include "document/Fb2Import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        verbonik::normaliseFb2Text(verbonik::OpenFb2(fuzzBytes(data, size)).fb2Text);
    } catch (const verbonik::Error&) {
    }
    return 0;
}
