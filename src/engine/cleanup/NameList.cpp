/*
 * Gathers likely proper names from lines of text. Each line is cut into sentences at ! . : ; ? and
 * each sentence into words, and collectSentence keeps the capitalised words that stand past the
 * sentence's opening. nameList then sorts everything gathered, ignoring case.
 */
#include "cleanup/NameList.h"

#include "homographs/HomographList.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/Trim.h"
#include "text/Utf8.h"
#include "text/Words.h"

namespace verbonik {
namespace {

const DelimiterSet& nameWordDelimiters()
{
    // '-' is no delimiter, so a hyphenated name stays one word, while a dash standing alone is a
    // word of its own.
    static const DelimiterSet set(true, " \"'(),./:;[\\]`{}");
    return set;
}

void eraseFirst(std::string& word, std::string_view quote)
{
    const std::size_t at = word.find(quote);
    if (at != std::string::npos)
        word.erase(at, quote.size());
}

void collectSentence(std::string_view sentence, Lines& names)
{
    std::vector<std::string_view> words;
    forEachWord(sentence, nameWordDelimiters(), [&words](std::string_view word, std::size_t) { words.push_back(word); });
    bool skip = false;
    for (std::size_t k = 2; k < words.size(); ++k) {
        const std::string_view word = trimControlAndSpace(words[k]);
        // The skip flag set by a dash drops exactly one word, the one right after it.
        if (skip) {
            skip = false;
            continue;
        }
        if (word == "—" || word == "–") {
            skip = true;
            continue;
        }
        // A word equal to its lower-case form holds no capital. Words of one or two code points
        // are dropped too, so "Я" or an initial such as "А." never counts.
        if (toLowerUtf8(word) == word || codePointCount(word) <= 2)
            continue;
        std::string name(word);
        for (const std::string_view quote : {"«", "»", "„", "“"})
            eraseFirst(name, quote);
        names.emplace_back(trimControlAndSpace(name));
    }
}

} // namespace

Lines nameList(const Lines& lines)
{
    Lines names;
    for (const std::string& line : lines) {
        std::size_t start = 0;
        // i runs up to line.size() itself, so the text after the last stop becomes a sentence too.
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && std::string_view("!.:;?").find(line[i]) == std::string_view::npos)
                continue;
            const std::string_view sentence = trimControlAndSpace(std::string_view(line).substr(start, i - start));
            if (!sentence.empty())
                collectSentence(sentence, names);
            start = i + 1;
        }
    }
    // Sorted ignoring case, the first form of each name kept.
    return sortIgnoringCase(names);
}

} // namespace verbonik
