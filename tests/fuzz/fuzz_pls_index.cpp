// The PLS index file, and phoneme replacement of a text with what it holds.
#include "Error.h"
#include "FuzzInput.h"
#include "speech/PhonemeReplacement.h"
#include "speech/PlsIndexFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    verbonik::PLSIndex index;
    try {
        index = verbonik::indexFromFileBytes(fuzzBytes(data, size), "IndexPLS.index");
    } catch (const verbonik::Error&) {
        return 0;
    }
    std::string text;
    for (std::size_t i = 0; i < index.count() && i < 64; ++i)
        text += std::string(verbonik::PLSIndex::nameOf(index.line(i))) + "-слово... ";
    verbonik::SearchPLSWords(text, index);
    return 0;
}
