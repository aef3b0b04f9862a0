// A PLS dictionary, its entries put into an index and looked up.
#include "FuzzInput.h"
#include "speech/PLSIndex.h"
#include "speech/PlsDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    verbonik::PLSIndex index;
    for (std::string& entry : verbonik::readPlsDictionary(fuzzBytes(data, size)).entries)
        index.append(std::move(entry));
    for (std::size_t i = 0; i < index.count(); ++i)
        index.valueOf(verbonik::PLSIndex::nameOf(index.line(i)));
    return 0;
}
