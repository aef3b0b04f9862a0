#include "cleanup/Paragraphs.h"

#include "speech/CheckAbzac.h"
#include "speech/HyphenJoin.h"
#include "text/Encodings.h"
#include "text/Trim.h"

namespace verbonik {

std::string separateSentenceParagraphs(const Lines& input)
{
    Lines lines = input;
    bool sentenceEnded = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (sentenceEnded) {
            if (trimControlAndSpace(lines[i]).empty()) {
                lines[i].clear();
            } else {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), std::string());
                ++i;
            }
        }
        const std::string& line = lines[i];
        sentenceEnded = !line.empty() && std::string_view(".?!:;").find(line.back()) != std::string_view::npos;
    }
    std::string text = joinLines(lines);
    text.resize(trimEndForSpeech(text).size());
    return joinHyphenatedLines(text);
}

void separateIndentedParagraphs(Lines& lines)
{
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& next = lines[i + 1];
        if (!next.empty() && next[0] == ' ' && !trimControlAndSpace(lines[i]).empty()) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::string());
            ++i;
        }
    }
}

std::string separateIndentedParagraphsInFile(std::string_view bytes)
{
    const bool little = bytes.starts_with("\xFF\xFE");
    const bool big = bytes.starts_with("\xFE\xFF");
    const std::string text = little ? utf16LeToUtf8(bytes.substr(2))
                             : big  ? utf16BeToUtf8(bytes.substr(2))
                                    : std::string(bytes);
    Lines lines = splitLines(text);
    separateIndentedParagraphs(lines);
    const std::string result = linesWithLineFeeds(lines);
    if (little)
        return "\xFF\xFE" + utf8ToUtf16Le(result);
    if (big)
        return "\xFE\xFF" + utf8ToUtf16Be(result);
    return result;
}

} // namespace verbonik
