#include "review/Replacement.h"

#include "Error.h"
#include "text/CaseMapping.h"
#include "text/Lines.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace verbonik {
namespace {

const std::string& variantItem(const ReplacementContext& context, const FoundRecord& record, int variant)
{
    if (variant < 0 || static_cast<std::size_t>(variant) >= context.variants.size())
        throw Error("Для омографа \"" + record.omograph +
                    "\" в списке вариантов нет нужного варианта: проверьте список омографов и выбор варианта.");
    return context.variants[static_cast<std::size_t>(variant)];
}

UChar32 codePointAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return U_SENTINEL;
    int32_t i = static_cast<int32_t>(at);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    return c;
}

UChar32 codePointBefore(std::string_view text, std::size_t at)
{
    if (at == 0)
        return U_SENTINEL;
    int32_t i = static_cast<int32_t>(at);
    UChar32 c;
    U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, i, c);
    return c;
}

bool isLetterOrDigit(UChar32 c)
{
    return c >= 0 && u_isalnum(c);
}

// The separator in front of the homograph that is kept when only the match's start is known:
// white space or one of the separators.
std::size_t keptSeparatorLength(std::string_view match, std::string_view separators)
{
    const UChar32 c = codePointAt(match, 0);
    if (c < 0)
        return 0;
    const std::size_t length = static_cast<std::size_t>(U8_LENGTH(c));
    if (u_isUWhiteSpace(c) || separators.find(match.substr(0, length)) != std::string_view::npos)
        return length;
    return 0;
}

std::string foldedYo(std::string text)
{
    return text.find("ё") == std::string::npos ? text : replaceAll(text, "ё", "е");
}

// The new text of the phrase standing at `pos`, or nothing when no match may be replaced.
struct Rewrite {
    bool any = false;
    std::string text;
};

Rewrite rewritePhrase(const ReplacementContext& context, const FoundRecord& record, int variant, std::size_t pos,
                      std::size_t length)
{
    const std::string_view segment = std::string_view(context.fileText).substr(pos, length);
    // "ё" matches a homograph written with "е"; both take two bytes, so positions agree.
    const std::string phrase = foldedYo(toLowerKeepingLayout(segment));
    const std::string key = foldedYo(toLowerKeepingLayout(record.omograph));
    const bool keyHasYo = record.omograph.find("ё") != std::string::npos || record.omograph.find("Ё") != std::string::npos;

    std::vector<std::pair<std::size_t, std::size_t>> matches;
    try {
        matches = context.expression.allMatches(phrase);
    } catch (const Error& failure) {
        throw Error("Замена омографа \"" + record.omograph + "\" остановлена: " + failure.what());
    }
    Rewrite rewrite;
    std::size_t copied = 0;
    for (const auto& [offset, matchLength] : matches) {
        // The homograph's letters within the match; the rest of the match stays as it is.
        const std::string_view match = std::string_view(phrase).substr(offset, matchLength);
        std::size_t from = offset;
        std::size_t to = offset + matchLength;
        if (const std::size_t at = key.empty() ? std::string_view::npos : match.find(key); at != std::string_view::npos) {
            from = offset + at;
            to = from + key.size();
        } else {
            from = offset + keptSeparatorLength(match, context.extraSpaceChars);
        }
        const std::string_view letters = segment.substr(from, to - from);
        const bool endsInsideWord = isLetterOrDigit(codePointBefore(context.fileText, pos + to)) &&
                                    isLetterOrDigit(codePointAt(context.fileText, pos + to));
        const bool spelledWithYo =
            !keyHasYo && (letters.find("ё") != std::string_view::npos || letters.find("Ё") != std::string_view::npos);
        if (from >= to || endsInsideWord || spelledWithYo)
            continue;
        const std::string& variantText = variantItem(context, record, variant);
        rewrite.text.append(segment.substr(copied, from - copied));
        rewrite.text += variantText;
        copied = to;
        rewrite.any = true;
    }
    rewrite.text.append(segment.substr(copied));
    return rewrite;
}

RecordOutcome rewriteAt(FoundTable& table, ReplacementContext& context, int variant, std::size_t pos,
                        std::size_t length, std::size_t start)
{
    const FoundRecord& record = *table.currentRecord();
    Rewrite rewrite = rewritePhrase(context, record, variant, pos, length);
    if (!rewrite.any)
        return {false, start, "Во фразе нет омографа " + record.omograph};

    FoundRecord edited = record;
    edited.phrase = rewrite.text;
    edited.index = std::to_string(variant);
    table.edit(table.current(), std::move(edited));
    context.fileText.replace(pos, length, rewrite.text);
    // Kept in step, so later look-ups stay right even if a variant's length differs.
    context.lowerText.replace(pos, length, lowerTextOf(rewrite.text));
    return {true, pos + rewrite.text.size(), {}};
}

RecordOutcome phraseNotFound(const FoundRecord& record, std::size_t start)
{
    return {false, start, "Фраза не найдена в тексте: " + record.phrase};
}

// The first place of `phrase` at or after `from` that is not part of a longer word: a phrase
// that begins or ends with a letter or digit must not continue one in the text.
std::size_t findPlace(std::string_view text, std::string_view phrase, std::size_t from)
{
    const bool wordAtStart = isLetterOrDigit(codePointAt(phrase, 0));
    const bool wordAtEnd = isLetterOrDigit(codePointBefore(phrase, phrase.size()));
    for (std::size_t pos = text.find(phrase, from); pos != std::string_view::npos; pos = text.find(phrase, pos + 1)) {
        if (wordAtStart && isLetterOrDigit(codePointBefore(text, pos)))
            continue;
        if (wordAtEnd && isLetterOrDigit(codePointAt(text, pos + phrase.size())))
            continue;
        return pos;
    }
    return std::string_view::npos;
}

// The n-th place (from 1) of `phrase` in `text`, or npos.
std::size_t nthPlace(std::string_view text, std::string_view phrase, std::size_t n)
{
    std::size_t pos = findPlace(text, phrase, 0);
    for (; pos != std::string_view::npos && n > 1; --n)
        pos = findPlace(text, phrase, pos + 1);
    return pos;
}

} // namespace

std::string lowerTextOf(std::string_view fileText)
{
    return foldedYo(toLowerKeepingLayout(fileText));
}

RecordOutcome CurrentOmographRecord(FoundTable& table, ReplacementContext& context, int variant, std::size_t start)
{
    const FoundRecord* record = table.currentRecord();
    if (record == nullptr)
        return {false, start, {}};
    if (record->phrase.empty())
        return phraseNotFound(*record, start);
    // The phrase as it was found; failing that, in any letter case and with ё read as е (a
    // neighbouring homograph may have received its stress meanwhile).
    std::size_t pos = findPlace(context.fileText, record->phrase, start);
    if (pos == std::string::npos)
        pos = findPlace(context.lowerText, lowerTextOf(record->phrase), start);
    if (pos == std::string::npos)
        return phraseNotFound(*record, start);
    return rewriteAt(table, context, variant, pos, record->phrase.size(), start);
}

RecordOutcome replaceOwnOccurrence(FoundTable& table, ReplacementContext& context, int variant)
{
    const FoundRecord* record = table.currentRecord();
    if (record == nullptr)
        return {false, 0, {}};
    if (record->phrase.empty())
        return phraseNotFound(*record, 0);
    // Records of one homograph lie in text order, and a record's phrase is the text of its
    // place as it stands now (replaced or not): its rank among the records before it with the
    // same phrase is the rank of its place among the places of that phrase.
    const std::size_t self = table.current();
    std::size_t exactRank = 1;
    std::size_t lowerRank = 1;
    const std::string lowerPhrase = lowerTextOf(record->phrase);
    for (std::size_t i = 0; i < self; ++i) {
        const FoundRecord& other = table.record(i);
        if (other.omograph != record->omograph)
            continue;
        exactRank += other.phrase == record->phrase;
        lowerRank += other.phrase.size() == record->phrase.size() && lowerTextOf(other.phrase) == lowerPhrase;
    }
    std::size_t pos = nthPlace(context.fileText, record->phrase, exactRank);
    // The text's letters may have changed case since the search (the lower-case mode, a
    // neighbouring homograph stressed meanwhile): then in any case, with ё read as е.
    if (pos == std::string::npos)
        pos = nthPlace(context.lowerText, lowerPhrase, lowerRank);
    if (pos == std::string::npos)
        return phraseNotFound(*record, 0);
    return rewriteAt(table, context, variant, pos, lowerPhrase.size(), 0);
}

ReplaceSummary ReplaceSelect(FoundTable& table, ReplacementContext& context, ReplaceMode mode, int selected,
                             const std::function<void()>& step)
{
    ReplaceSummary summary;
    const auto count = [&summary](const RecordOutcome& outcome) {
        if (outcome.replaced) {
            ++summary.replaced;
        } else if (!outcome.failure.empty()) {
            ++summary.failed;
            summary.lastFailure = outcome.failure;
        }
        return outcome.next;
    };
    if (mode == ReplaceMode::UnderCursor) {
        count(replaceOwnOccurrence(table, context, selected));
        return summary;
    }
    if (!table.filtered())
        return summary;
    const int other = selected < 2 ? selected + 1 : selected - 1;
    std::size_t position = 0;
    for (std::size_t row = 0; row < table.shownCount(); ++row) {
        table.moveTo(table.shownRecord(row));
        const bool marked = table.currentRecord()->check.value_or(false);
        switch (mode) {
        case ReplaceMode::Smart:
            position = count(CurrentOmographRecord(table, context, marked ? selected : other, position));
            break;
        case ReplaceMode::BySelection:
            if (marked)
                count(replaceOwnOccurrence(table, context, selected));
            break;
        case ReplaceMode::All:
            position = count(CurrentOmographRecord(table, context, selected, position));
            break;
        case ReplaceMode::UnderCursor:
            break;
        }
        if (step)
            step();
    }
    return summary;
}

} // namespace verbonik
