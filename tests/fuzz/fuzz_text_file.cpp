// Opening a text file: encoding recognition, decoding, normalisation, line cutting.
#include "Error.h"
#include "FuzzInput.h"
#include "document/TextFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const std::string_view bytes = fuzzBytes(data, size);
        verbonik::prepareTextFileBytes(bytes, "ISO-8859-1");
        verbonik::prepareTextDocumentBytes(bytes, "ISO-8859-1");
    } catch (const verbonik::Error&) {
    }
    return 0;
}
