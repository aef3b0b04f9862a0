// A found-homograph file (.omo): the zlib stream and the table image inside it. Half the
// inputs are taken as the stream, half as the image itself.
#include "Error.h"
#include "FuzzInput.h"
#include "review/FoundListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzzBytes(data, size);
    try {
        if (!bytes.empty() && bytes[0] == 'x')
            verbonik::readTableImage(verbonik::inflateImage(bytes));
        else
            verbonik::readTableImage(bytes);
    } catch (const verbonik::Error&) {
    }
    return 0;
}
