#include "review/Replacement.h"

#include "Error.h"
#include "text/CaseMapping.h"
#include "text/FindBytes.h"
#include "text/Lines.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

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
    const std::string phrase = lowerTextOf(segment);
    const std::string key = lowerTextOf(record.omograph);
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
    // Kept in step, so later look-ups stay right even if a variant's length differs. A variant
    // folds to its homograph, so the copy normally stays as it was; where it does not (a
    // variant of other letters or length), the places found in it are found again.
    const std::string lowered = lowerTextOf(rewrite.text);
    if (lowered.size() != length || context.lowerText.compare(pos, length, lowered) != 0)
        context.placesKnown = false;
    context.fileText.replace(pos, length, rewrite.text);
    context.lowerText.replace(pos, length, lowered);
    return {true, pos + rewrite.text.size(), {}};
}

RecordOutcome phraseNotFound(const FoundRecord& record, std::size_t start)
{
    return {false, start, "Фраза не найдена в тексте: " + record.phrase};
}

// Whether `phrase`, standing at `pos` of `text`, is not part of a longer word: a phrase that
// begins or ends with a letter or digit must not continue one in the text.
bool standsAsWhole(std::string_view text, std::size_t pos, std::string_view phrase)
{
    if (isLetterOrDigit(codePointAt(phrase, 0)) && isLetterOrDigit(codePointBefore(text, pos)))
        return false;
    return !(isLetterOrDigit(codePointBefore(phrase, phrase.size())) &&
             isLetterOrDigit(codePointAt(text, pos + phrase.size())));
}

// The first place of `phrase` at or after `from` that stands as a whole.
std::size_t findPlace(std::string_view text, std::string_view phrase, std::size_t from)
{
    for (std::size_t pos = text.find(phrase, from); pos != std::string_view::npos; pos = text.find(phrase, pos + 1))
        if (standsAsWhole(text, pos, phrase))
            return pos;
    return std::string_view::npos;
}

// The n-th place (from 1) of `phrase` in `text` at `from` or later, looked for only where the
// record's homograph stands (a phrase without its homograph is looked for by scanning).
std::size_t indexedPlace(ReplacementContext& context, const FoundRecord& record, std::string_view text,
                         std::string_view phrase, std::size_t from, std::size_t n)
{
    const std::string key = lowerTextOf(record.omograph);
    const std::string foldedPhrase = lowerTextOf(phrase);
    const std::size_t offset = key.empty() ? std::string::npos : foldedPhrase.find(key);
    if (context.scanWholeText || offset == std::string::npos) {
        std::size_t pos = findPlace(text, phrase, from);
        for (; pos != std::string_view::npos && n > 1; --n)
            pos = findPlace(text, phrase, pos + 1);
        return pos;
    }
    if (!context.placesKnown || context.places.key() != key) {
        context.places.find(context.lowerText, key);
        context.placesKnown = true;
    }
    const std::string_view folded = foldedPhrase;
    const std::vector<std::size_t>& places =
        context.places.candidates(folded.substr(0, offset), folded.substr(offset + key.size()));
    for (auto it = std::lower_bound(places.begin(), places.end(), from + offset); it != places.end(); ++it) {
        const std::size_t pos = *it - offset;
        if (text.compare(pos, phrase.size(), phrase) != 0 || !standsAsWhole(text, pos, phrase))
            continue;
        if (--n == 0)
            return pos;
    }
    return std::string_view::npos;
}

} // namespace

std::string lowerTextOf(std::string_view fileText)
{
    return toLowerWithYoAsYe(fileText);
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
    std::size_t pos = indexedPlace(context, *record, context.fileText, record->phrase, start, 1);
    if (pos == std::string::npos)
        pos = indexedPlace(context, *record, context.lowerText, lowerTextOf(record->phrase), start, 1);
    if (pos == std::string::npos)
        return phraseNotFound(*record, start);
    return rewriteAt(table, context, variant, pos, record->phrase.size(), start);
}

namespace {

// The current record replaced at the exactRank-th place of its phrase as written, or else the
// lowerRank-th place of its phrase in the lower-cased copy.
RecordOutcome replaceAtRank(FoundTable& table, ReplacementContext& context, int variant, std::size_t exactRank,
                            std::size_t lowerRank)
{
    const FoundRecord* record = table.currentRecord();
    if (record->phrase.empty())
        return phraseNotFound(*record, 0);
    const std::string lowerPhrase = lowerTextOf(record->phrase);
    std::size_t pos = indexedPlace(context, *record, context.fileText, record->phrase, 0, exactRank);
    // The text's letters may have changed case since the search (the lower-case mode, a
    // neighbouring homograph stressed meanwhile): then in any case, with ё read as е.
    if (pos == std::string::npos)
        pos = indexedPlace(context, *record, context.lowerText, lowerPhrase, 0, lowerRank);
    if (pos == std::string::npos)
        return phraseNotFound(*record, 0);
    return rewriteAt(table, context, variant, pos, lowerPhrase.size(), 0);
}

// How many records of one homograph have each phrase, as written and lower-cased, counted
// as a walk in table order passes them.
struct PhraseCounts {
    std::unordered_map<std::string, std::size_t> exact;
    std::unordered_map<std::string, std::size_t> lower;

    void add(const std::string& phrase)
    {
        ++exact[phrase];
        ++lower[lowerTextOf(phrase)];
    }
    std::size_t exactRank(const std::string& phrase) const
    {
        const auto found = exact.find(phrase);
        return 1 + (found == exact.end() ? 0 : found->second);
    }
    std::size_t lowerRank(const std::string& phrase) const
    {
        const auto found = lower.find(lowerTextOf(phrase));
        return 1 + (found == lower.end() ? 0 : found->second);
    }
};

} // namespace

RecordOutcome replaceOwnOccurrence(FoundTable& table, ReplacementContext& context, int variant)
{
    const FoundRecord* record = table.currentRecord();
    if (record == nullptr)
        return {false, 0, {}};
    // Records of one homograph lie in text order, and a record's phrase is the text of its
    // place as it stands now (replaced or not): its rank among the records before it with the
    // same phrase is the rank of its place among the places of that phrase.
    PhraseCounts before;
    for (std::size_t i = 0; i < table.current(); ++i)
        if (table.record(i).omograph == record->omograph)
            before.add(table.record(i).phrase);
    return replaceAtRank(table, context, variant, before.exactRank(record->phrase), before.lowerRank(record->phrase));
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
    if (mode == ReplaceMode::BySelection) {
        // Every record of the table in order: the records before a marked one are final when
        // it is reached, so the ranks are counted as the walk goes.
        std::unordered_map<std::string, PhraseCounts> counts;
        for (std::size_t index = 0; index < table.recordCount(); ++index) {
            const FoundRecord& record = table.record(index);
            PhraseCounts& seen = counts[record.omograph];
            if (table.isShown(index) && record.check.value_or(false)) {
                table.moveTo(index);
                count(replaceAtRank(table, context, selected, seen.exactRank(record.phrase),
                                    seen.lowerRank(record.phrase)));
                if (step)
                    step();
            }
            seen.add(table.record(index).phrase);
        }
        return summary;
    }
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
            break;  // walked above, over every record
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
