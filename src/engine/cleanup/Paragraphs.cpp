#include "cleanup/Paragraphs.h"

#include "speech/CheckAbzac.h"
#include "speech/HyphenJoin.h"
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

} // namespace verbonik
