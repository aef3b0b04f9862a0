// A homograph list file, and the variant list of each of its lines.
#include "FuzzInput.h"
#include "homographs/HomographList.h"
#include "review/Variants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const verbonik::HomographList list = verbonik::parseHomographList(fuzzBytes(data, size));
    for (const std::string& line : list.lines) {
        verbonik::splitVariants(line);
        verbonik::findHomographLine(list.lines, verbonik::homographKey(line));
    }
    return 0;
}
