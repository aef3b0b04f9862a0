#include "speech/CheckAbzac.h"

#include "speech/HyphenJoin.h"
#include "text/Delimiters.h"
#include "text/Words.h"

namespace verbonik {
namespace {

bool endsWithNoBreakSpace(std::string_view text)
{
    return text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0";
}

bool endsWithSentencePunctuation(std::string_view line)
{
    const std::string_view trimmed = trimEndForSpeech(line);
    if (trimmed.empty())
        return false;
    const char last = trimmed.back();  // punctuation is one byte; a multi-byte end never matches
    return last == '.' || last == '?' || last == '!' || last == ':' || last == ';';
}

bool lastWordEndsWithMarkup(std::string_view line)
{
    std::string_view lastWord;
    forEachWord(line, searchDelimiters(), [&](std::string_view word, std::size_t) { lastWord = word; });
    return !lastWord.empty() && lastWord.back() == '>';
}

} // namespace

std::string_view trimEndForSpeech(std::string_view text)
{
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.back()) <= 32)
            text.remove_suffix(1);
        else if (endsWithNoBreakSpace(text))
            text.remove_suffix(2);
        else
            break;
    }
    return text;
}

std::string_view trimForSpeech(std::string_view text)
{
    text = trimEndForSpeech(text);
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) <= 32)
            text.remove_prefix(1);
        else if (text.substr(0, 2) == "\xC2\xA0")
            text.remove_prefix(2);
        else
            break;
    }
    return text;
}

void CheckAbzac(Lines& lines)
{
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string& line = lines[i];
        if (endsWithSentencePunctuation(line) && lastWordEndsWithMarkup(line)) {
            line += ' ';
            line += ParagraphPause;
        }
    }
    std::string text = joinLines(lines);
    text.resize(trimEndForSpeech(text).size());
    if (text.empty()) {
        lines.clear();
        return;
    }
    text += '\n';
    lines = splitLines(joinHyphenatedLines(text));
}

} // namespace verbonik
