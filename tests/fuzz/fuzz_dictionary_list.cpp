// A list of PLS dictionaries (.lst, .cfg), as "Загрузить список" reads it.
#include "FuzzInput.h"
#include "speech/DictionaryList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    verbonik::parseDictionaryList(fuzzBytes(data, size));
    return 0;
}
