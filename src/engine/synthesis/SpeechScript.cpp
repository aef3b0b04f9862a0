#include "synthesis/SpeechScript.h"

#include "synthesis/PlusText.h"

#include <algorithm>
#include <cstring>

namespace verbonik {
namespace {

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The pause markup at the start of `text`, final or working form: its length and the
// milliseconds it asks for; 0 length when it is none.
std::size_t pauseMarkupAt(std::string_view text, int& milliseconds)
{
    constexpr std::string_view Head = "<silence";
    constexpr std::string_view Attribute = "msec=\"";
    if (!text.starts_with(Head) || text.size() <= Head.size())
        return 0;
    std::size_t at = Head.size();
    if (text[at] != ' ' && text[at] != '_')
        return 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '_'))
        ++at;
    if (text.substr(at, Attribute.size()) != Attribute)
        return 0;
    at += Attribute.size();
    long value = 0;
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - digits < 9)
        value = value * 10 + (text[at++] - '0');
    if (at == digits || at >= text.size() || text[at] != '"')
        return 0;
    ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '_'))
        ++at;
    if (text.substr(at, 2) != "/>")
        return 0;
    milliseconds = static_cast<int>(std::min<long>(value, LongestPauseMs));
    return at + 2;
}

// Adds the lines of a stretch of text between markup as texts of their own.
void addLines(SpeechScript& script, std::string_view text, const StressedSpellings& spellings)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!isBlank(line))
            script.push_back({plusText(line, spellings), 0});
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

} // namespace

SpeechScript scriptOfText(std::string_view text, const StressedSpellings& spellings)
{
    SpeechScript script;
    std::string words;   // the text since the last pause, markup left out
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) {
            words.append(text.substr(at));
            break;
        }
        words.append(text.substr(at, open - at));
        int milliseconds = 0;
        if (const std::size_t length = pauseMarkupAt(text.substr(open), milliseconds)) {
            addLines(script, words, spellings);
            words.clear();
            script.push_back({std::string(), milliseconds});
            at = open + length;
            continue;
        }
        // Other markup is for another engine: a space keeps the words beside it apart.
        const std::size_t close = text.find('>', open);
        const std::size_t nextOpen = text.find('<', open + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            words += '<';
            at = open + 1;
            continue;
        }
        words += ' ';
        at = close + 1;
    }
    addLines(script, words, spellings);
    return script;
}

} // namespace verbonik
