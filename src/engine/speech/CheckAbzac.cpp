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

void addParagraphPause(std::string& line)
{
    if (endsWithSentencePunctuation(line) && lastWordEndsWithMarkup(line)) {
        line += ' ';
        line += ParagraphPause;
    }
}

// A line a hyphen join may continue into the next one: it ends with a hyphen or a soft hyphen.
bool endsOpenToJoin(std::string_view text)
{
    return (!text.empty() && text.back() == '-') || (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xAD");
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
        addParagraphPause(lines[i]);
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

CheckAbzacInPieces::CheckAbzacInPieces(std::function<void(std::string_view piece)> take) : take_(std::move(take)) {}

void CheckAbzacInPieces::add(Lines lines, bool last)
{
    for (std::size_t i = 0; i + (last ? 1 : 0) < lines.size(); ++i)
        addParagraphPause(lines[i]);
    for (const std::string& line : lines) {
        held_ += line;
        held_ += '\n';
    }
    // The blanks at the end may turn out to end the text, and the lines open to a join may be
    // joined with the next: they wait. A join never reaches over a line feed that ends a line
    // closed to it, nor over a line's last character that is no blank.
    std::size_t handed = trimEndForSpeech(held_).size();
    while (handed > 0) {
        const std::size_t lineEnd = held_[handed - 1] == '\n' ? handed - 1 : handed;
        const std::size_t lineFeed = lineEnd == 0 ? std::string::npos : held_.rfind('\n', lineEnd - 1);
        const std::size_t lineStart = lineFeed == std::string::npos ? 0 : lineFeed + 1;
        if (!endsOpenToJoin(std::string_view(held_).substr(lineStart, lineEnd - lineStart)))
            break;
        handed = lineStart;
    }
    if (handed == 0)
        return;
    handOn(std::string_view(held_).substr(0, handed));
    held_.erase(0, handed);
}

void CheckAbzacInPieces::finish()
{
    held_.resize(trimEndForSpeech(held_).size());
    if (held_.empty()) {
        // The text ends in a line already handed on: its line feed.
        if (lineOpen_)
            take_("\n");
        lineOpen_ = false;
        return;
    }
    held_ += '\n';
    // As CheckAbzac's lines come out: every line ends with a line feed, the last too.
    std::string joined = joinHyphenatedLines(held_);
    if (!joined.empty() && joined.back() != '\n')
        joined += '\n';
    take_(joined);
    held_.clear();
    lineOpen_ = false;
}

void CheckAbzacInPieces::handOn(std::string_view text)
{
    take_(joinHyphenatedLines(text));
    lineOpen_ = text.back() != '\n';
}

} // namespace verbonik
