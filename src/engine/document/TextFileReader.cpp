#include "document/TextFileReader.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "text/Encodings.h"
#include "text/PrepareText.h"

namespace verbonik {

std::string normaliseOpenedText(std::string_view text)
{
    static constexpr std::string_view replacements[][2] = {
        {"\xC2\xA0", " "},  // no-break space
        {"\xE2\x80\xA6", "..."},  // ellipsis character; first, so "?…" also ends as "?.."
        {"?...", "?.."},
        {"?!...", "?!.."},
        {"!...", "!.."},
        {",-", ", -"},
    };
    std::string result(text);
    for (const auto& [from, to] : replacements)
        if (result.find(from) != std::string::npos)
            result = replaceAll(result, from, to);
    return result;
}

OpenedTextFile prepareTextFileBytes(std::string_view bytes, std::string_view systemEncoding)
{
    const TextEncoding encoding = detectTextEncoding(bytes);
    OpenedTextFile opened;
    opened.encodingCaption = encodingCaption(encoding, bytes, systemEncoding);
    opened.encoding = encoding;
    const std::string text = normaliseOpenedText(decodeText(bytes, encoding));
    if (text.size() > MaxDocumentBytes)
        throw Error("Текст слишком велик: в файле больше 1 ГБ текста, программа не может его открыть.");
    opened.endsWithLineBreak = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    opened.preparedLines = PrepareText(splitLines(text), true);
    return opened;
}

OpenedTextFile readTextFile(const std::filesystem::path& path, std::string_view systemEncoding)
{
    return prepareTextFileBytes(readFileBytes(path), systemEncoding);
}

} // namespace verbonik
