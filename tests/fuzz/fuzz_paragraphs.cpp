// "Отделить абзацы" and "Отделить абзац пустой строкой" on a file's bytes, as the batch and the
// command line read them.
#include "Error.h"
#include "FuzzInput.h"
#include "cleanup/Paragraphs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzzBytes(data, size);
    try {
        verbonik::separateIndentedParagraphsInFile(bytes);
        verbonik::separateSentenceParagraphs(bytes);
    } catch (const verbonik::Error&) {
    }
    return 0;
}
