/*
 * Replaces or finds a search string in text, comparing lower-cased copies when case is ignored.
 * The copies keep every character's position, so a match found in a copy marks the same bytes in
 * the original.
 */
#include "document/ReplaceInText.h"

#include "document/FindText.h"
#include "text/CaseMapping.h"
#include "text/Utf8.h"

namespace verbonik {

std::size_t replaceAllInLines(Lines& lines, std::string_view search, std::string_view replacement, bool matchCase,
                              std::size_t startLine, std::size_t startColumn)
{
    // An empty search would match everywhere, and a line break never lies within a line, so
    // neither search replaces anything.
    if (search.empty() || search.find_first_of("\r\n") != std::string_view::npos)
        return 0;
    const std::string needle = matchCase ? std::string(search) : toLowerKeepingLayout(search);
    std::size_t replaced = 0;
    for (std::size_t i = startLine; i < lines.size(); ++i) {
        std::string& line = lines[i];
        const std::string compared = matchCase ? std::string() : toLowerKeepingLayout(line);
        const std::string_view haystack = matchCase ? std::string_view(line) : std::string_view(compared);
        // Only the first line starts part-way, and the column counts characters, not bytes: column
        // 1 of "ёж" is byte 2.
        std::size_t from = i == startLine ? byteOffsetOfCodePoint(line, startColumn) : 0;
        std::size_t hit = haystack.find(needle, from);
        if (hit == std::string_view::npos)
            continue;
        std::string result(line, 0, from);
        while (hit != std::string_view::npos) {
            result.append(line, from, hit - from);
            result += replacement;
            // The search resumes after the match in the original text, so matches never overlap
            // and a replacement is never searched again.
            from = hit + needle.size();
            ++replaced;
            hit = haystack.find(needle, from);
        }
        result.append(line, from);
        line = std::move(result);
    }
    return replaced;
}

std::size_t findForReplace(std::string_view text, std::string_view search, long startPos, bool matchCase)
{
    if (matchCase)
        return findInText(text, search, startPos, true);
    return findInText(toLowerKeepingLayout(text), toLowerKeepingLayout(search), startPos, true);
}

} // namespace verbonik
