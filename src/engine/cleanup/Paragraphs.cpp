#include "cleanup/Paragraphs.h"

#include "speech/CheckAbzac.h"
#include "speech/HyphenJoin.h"
#include "text/Encodings.h"
#include "text/Trim.h"

#include <algorithm>

namespace verbonik {
namespace {

// Where each line of the text begins; a line feed at the very end starts no line.
std::vector<std::size_t> lineStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        const std::size_t lineFeed = text.find('\n', at);
        at = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
    }
    return starts;
}

std::string_view lineAt(std::string_view text, std::size_t start)
{
    return text.substr(start, text.find('\n', start) - start);
}

// Two sorted lists of edits that touch different places, as one.
TextEdits merged(TextEdits first, TextEdits second)
{
    TextEdits all;
    all.reserve(first.size() + second.size());
    std::merge(std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()),
               std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()), std::back_inserter(all),
               [](const TextEdit& a, const TextEdit& b) {
                   return a.start < b.start || (a.start == b.start && a.length < b.length);
               });
    return all;
}

} // namespace

TextEdits sentenceParagraphEdits(std::string_view text)
{
    // Everything after the last character that is not white space goes; no other change
    // reaches into that end.
    const std::size_t end = trimEndForSpeech(text).size();
    const std::vector<std::size_t> starts = lineStarts(text);
    TextEdits paragraphs;
    bool sentenceEnded = false;
    for (std::size_t i = 0; i + 1 < starts.size() && starts[i] < end; ++i) {
        std::string_view line = lineAt(text, starts[i]);
        if (sentenceEnded) {
            if (trimControlAndSpace(line).empty()) {
                if (!line.empty())
                    paragraphs.push_back({starts[i], line.size(), {}});
                line = {};
            } else {
                paragraphs.push_back({starts[i], 0, "\n"});
            }
        }
        sentenceEnded = !line.empty() && std::string_view(".?!:;").find(line.back()) != std::string_view::npos;
    }
    // The joins never touch a line changed above: such a line follows a sentence end, a
    // joined one follows a hyphen.
    TextEdits edits = merged(std::move(paragraphs), hyphenJoinEdits(text.substr(0, end)));
    if (end < text.size())
        edits.push_back({end, text.size() - end, {}});
    return edits;
}

std::string separateSentenceParagraphs(std::string_view text)
{
    return applyEdits(text, sentenceParagraphEdits(text));
}

void separateIndentedParagraphs(Lines& lines)
{
    Lines separated;
    separated.reserve(lines.size());
    bool afterText = false;  // the line before is not blank
    for (std::string& line : lines) {
        const bool blank = trimControlAndSpace(line).empty();
        if (afterText && line.starts_with(' '))
            separated.emplace_back();
        afterText = !blank;
        separated.push_back(std::move(line));
    }
    lines = std::move(separated);
}

TextEdits indentedParagraphEdits(std::string_view text)
{
    const std::vector<std::size_t> starts = lineStarts(text);
    TextEdits edits;
    for (std::size_t i = 1; i < starts.size(); ++i)
        if (text[starts[i]] == ' ' && !trimControlAndSpace(lineAt(text, starts[i - 1])).empty())
            edits.push_back({starts[i], 0, "\n"});
    return edits;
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
