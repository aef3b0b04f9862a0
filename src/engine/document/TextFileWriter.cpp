/*
 * Encodes document text in the chosen save encoding and writes it through a file renamed into
 * place.
 */
#include "document/TextFileWriter.h"

#include "document/FileWriter.h"
#include "text/Encodings.h"

namespace verbonik {

std::string encodeTextForSaving(std::string_view text, SaveEncoding encoding)
{
    if (encoding == SaveEncoding::Utf8)
        return std::string(text);
    // A UTF-8 byte-order mark is dropped before converting, so UTF-16LE gets only FF FE and
    // Windows-1251 gets no mark.
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.substr(0, mark.size()) == mark)
        text.remove_prefix(mark.size());
    if (encoding == SaveEncoding::Utf16Le)
        return "\xFF\xFE" + utf8ToUtf16Le(text);
    return utf8ToWindows1251(text);
}

void saveTextFile(const std::filesystem::path& path, std::string_view text, SaveEncoding encoding)
{
    writeFileAtomically(path, encodeTextForSaving(text, encoding));
}

} // namespace verbonik
