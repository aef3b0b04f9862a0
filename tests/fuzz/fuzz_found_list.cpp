// A found-homograph file (.omo): the zlib stream, inflated and read piece by piece as a file
// is loaded, or the table image inside it.
#include "Error.h"
#include "FuzzInput.h"
#include "review/FoundListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzzBytes(data, size);
    try {
        if (!bytes.empty() && bytes[0] == 'x')
            verbonik::readFoundListStream(bytes);
        else
            verbonik::readTableImage(bytes);
    } catch (const verbonik::Error&) {
    }
    return 0;
}
