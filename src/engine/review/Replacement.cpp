#include "review/Replacement.h"

#include "Error.h"
#include "review/PhraseOccurrences.h"
#include "review/VariantCase.h"
#include "text/CaseMapping.h"
#include "text/Utf8.h"

#include <algorithm>
#include <unordered_map>

namespace verbonik {
namespace {

const std::string& variantItem(const ReplacementContext& context, const FoundRecord& record, int variant)
{
    if (variant < 0 || static_cast<std::size_t>(variant) >= context.variants.size())
        throw Error("Для омографа \"" + record.omograph +
                    "\" в списке вариантов нет нужного варианта: проверьте список омографов и выбор варианта.");
    return context.variants[static_cast<std::size_t>(variant)];
}

PhraseOccurrences occurrencesOf(const ReplacementContext& context, const FoundRecord& record)
{
    return findOccurrences(record, context.expression, context.extraSpaceChars);
}

RecordOutcome phraseNotFound(const FoundRecord& record, std::size_t start)
{
    return {false, start, "Фраза не найдена в тексте: " + record.phrase};
}

// Writes the variant over the record's own occurrence inside its phrase standing at `pos`,
// leaving the phrase's other occurrences to their own records.
RecordOutcome rewriteOwn(FoundTable& table, ReplacementContext& context, const PhraseOccurrences& occurrences,
                         int variant, std::size_t pos, std::size_t start)
{
    const FoundRecord& record = *table.currentRecord();
    if (!occurrences.hasOwn())
        return {false, start, "Во фразе нет омографа " + record.omograph};
    const Letters own = occurrences.letters[occurrences.own];
    const std::size_t from = pos + own.from;
    const std::size_t length = own.to - own.from;
    const std::string_view letters = std::string_view(context.fileText).substr(from, length);
    if (endsInsideWord(context.fileText, from + length) || (!holdsYo(record.omograph) && holdsYo(letters)))
        return {false, start, "Во фразе нет омографа " + record.omograph};
    // A capital the occurrence has (a sentence start, a word in capitals) stays.
    const std::string variantText = variantInCaseOf(letters, variantItem(context, record, variant));

    FoundRecord edited = record;
    edited.phrase = context.fileText.substr(pos, own.from) + variantText +
                    context.fileText.substr(from + length, occurrences.folded.size() - own.to);
    edited.index = std::to_string(variant);
    edited.homographAt = static_cast<std::uint16_t>(own.from);
    table.edit(table.current(), std::move(edited));
    // Kept in step, so later look-ups stay right even if a variant's length differs. A variant
    // folds to its homograph, so the copy normally stays as it was; where it does not (a
    // variant of other letters or length), the places found in it are found again.
    const std::string lowered = lowerTextOf(variantText);
    if (lowered.size() != length || context.lowerText.compare(from, length, lowered) != 0)
        context.placesKnown = false;
    context.fileText.replace(from, length, variantText);
    context.lowerText.replace(from, length, lowered);
    return {true, from + variantText.size(), {}};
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

// Whether the record's phrase stands at `pos`: in any letter case with ё read as е, as a whole;
// `asWritten` also asks for the letters the record has, except in the phrase's other
// occurrences of the homograph, which their own records may have stressed meanwhile.
bool phraseStandsAt(const ReplacementContext& context, const FoundRecord& record, const PhraseOccurrences& occurrences,
                    std::size_t pos, bool asWritten)
{
    const std::string& folded = occurrences.folded;
    if (context.lowerText.compare(pos, folded.size(), folded) != 0 || !standsAsWhole(context.lowerText, pos, folded))
        return false;
    if (!asWritten)
        return true;
    const std::string_view text = context.fileText;
    const std::string_view phrase = record.phrase;
    std::size_t at = 0;
    for (std::size_t i = 0; i < occurrences.letters.size(); ++i) {
        if (i == occurrences.own)
            continue;
        const Letters other = occurrences.letters[i];
        if (text.substr(pos + at, other.from - at) != phrase.substr(at, other.from - at))
            return false;
        at = other.to;
    }
    return text.substr(pos + at, phrase.size() - at) == phrase.substr(at);
}

// The n-th place (from 1) at `from` or later where the record's phrase stands, looked for only
// where the record's homograph stands (a phrase without it is looked for by scanning).
std::size_t nthPlace(ReplacementContext& context, const FoundRecord& record, const PhraseOccurrences& occurrences,
                     bool asWritten, std::size_t from, std::size_t n)
{
    const std::string key = lowerTextOf(record.omograph);
    const std::string_view folded = occurrences.folded;
    const std::size_t offset = key.empty() ? std::string::npos : folded.find(key);
    const auto isNth = [&](std::size_t pos) {
        return phraseStandsAt(context, record, occurrences, pos, asWritten) && --n == 0;
    };
    if (context.scanWholeText || offset == std::string::npos) {
        for (std::size_t pos = context.lowerText.find(folded, from); pos != std::string::npos;
             pos = context.lowerText.find(folded, pos + 1))
            if (isNth(pos))
                return pos;
        return std::string::npos;
    }
    if (!context.placesKnown || context.places.key() != key) {
        context.places.find(context.lowerText, key);
        context.placesKnown = true;
    }
    const std::vector<std::size_t>& places =
        context.places.candidates(folded.substr(0, offset), folded.substr(offset + key.size()));
    for (auto it = std::lower_bound(places.begin(), places.end(), from + offset); it != places.end(); ++it)
        if (isNth(*it - offset))
            return *it - offset;
    return std::string::npos;
}

// How many places of the record's phrase to pass over: one for each record before it that
// has the same phrase with its own occurrence at the same spot (such records lie in text
// order), counted as written and in any letter case.
struct PlaceRanks {
    std::size_t asWritten = 1;
    std::size_t folded = 1;
};

// The records of one homograph passed so far, by their lower-cased phrase. A record's
// occurrences are found only once another record with the same phrase asks for its ranks.
class RecordsBefore {
public:
    void add(std::string folded, std::size_t index) { phrases_[std::move(folded)].pending.push_back(index); }

    PlaceRanks ranksOf(const FoundTable& table, const ReplacementContext& context, const FoundRecord& record,
                       const PhraseOccurrences& occurrences)
    {
        const auto same = phrases_.find(occurrences.folded);
        if (same == phrases_.end())
            return {};
        SamePhrase& phrase = same->second;
        for (const std::size_t index : phrase.pending) {
            const FoundRecord& before = table.record(index);
            const PhraseOccurrences theirs = occurrencesOf(context, before);
            OwnOccurrence& own = phrase.byOwn[theirs.ownFrom()];
            ++own.records;
            ++own.asWritten[asWrittenKey(before.phrase, theirs)];
        }
        phrase.pending.clear();
        const auto own = phrase.byOwn.find(occurrences.ownFrom());
        if (own == phrase.byOwn.end())
            return {};
        const auto written = own->second.asWritten.find(asWrittenKey(record.phrase, occurrences));
        return {1 + (written == own->second.asWritten.end() ? 0 : written->second), 1 + own->second.records};
    }

private:
    // The records whose own occurrence begins at one spot of the phrase, and how many of
    // them have each text as written.
    struct OwnOccurrence {
        std::size_t records = 0;
        std::unordered_map<std::string, std::size_t> asWritten;
    };
    struct SamePhrase {
        std::vector<std::size_t> pending;
        std::unordered_map<std::size_t, OwnOccurrence> byOwn;
    };
    std::unordered_map<std::string, SamePhrase> phrases_;
};

// The current record replaced at its own place, told by the records of its homograph before
// it: as written, or else in any letter case (a neighbouring homograph stressed meanwhile,
// the lower-case mode).
RecordOutcome replaceAtRank(FoundTable& table, ReplacementContext& context, int variant, RecordsBefore& before)
{
    const FoundRecord& record = *table.currentRecord();
    if (record.phrase.empty())
        return phraseNotFound(record, 0);
    const PhraseOccurrences occurrences = occurrencesOf(context, record);
    const PlaceRanks ranks = before.ranksOf(table, context, record, occurrences);
    std::size_t pos = nthPlace(context, record, occurrences, true, 0, ranks.asWritten);
    if (pos == std::string::npos)
        pos = nthPlace(context, record, occurrences, false, 0, ranks.folded);
    if (pos == std::string::npos)
        return phraseNotFound(record, 0);
    return rewriteOwn(table, context, occurrences, variant, pos, 0);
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
    const PhraseOccurrences occurrences = occurrencesOf(context, *record);
    // The phrase may begin before `start`: it is its own occurrence that comes after the
    // previous record's.
    const std::size_t ownFrom = occurrences.hasOwn() ? occurrences.ownFrom() : 0;
    const std::size_t from = start > ownFrom ? start - ownFrom : 0;
    // The phrase as it was found; failing that, in any letter case and with ё read as е.
    std::size_t pos = nthPlace(context, *record, occurrences, true, from, 1);
    if (pos == std::string::npos)
        pos = nthPlace(context, *record, occurrences, false, from, 1);
    if (pos == std::string::npos)
        return phraseNotFound(*record, start);
    return rewriteOwn(table, context, occurrences, variant, pos, start);
}

RecordOutcome replaceOwnOccurrence(FoundTable& table, ReplacementContext& context, int variant)
{
    const FoundRecord* record = table.currentRecord();
    if (record == nullptr)
        return {false, 0, {}};
    const std::string folded = lowerTextOf(record->phrase);
    RecordsBefore before;
    for (std::size_t i = 0; i < table.current(); ++i)
        if (const FoundRecord& earlier = table.record(i); earlier.omograph == record->omograph)
            if (lowerTextOf(earlier.phrase) == folded)
                before.add(folded, i);
    return replaceAtRank(table, context, variant, before);
}

ReplaceSummary ReplaceSelect(FoundTable& table, ReplacementContext& context, ReplaceMode mode, int selected,
                             const std::function<void()>& step)
{
    ReplaceSummary summary;
    // What the current record was before it is replaced, then how its replacement went.
    bool wasProcessed = false;
    // A record the user decided before carries the number of the variant written then.
    const auto before = [&table, &wasProcessed] {
        const std::string& index = table.currentRecord()->index;
        wasProcessed = !index.empty() && index != "0";
    };
    const auto count = [&summary, &wasProcessed](const RecordOutcome& outcome) {
        if (outcome.replaced) {
            ++summary.replaced;
            summary.replacedAgain += wasProcessed;
        } else if (!outcome.failure.empty()) {
            ++summary.failed;
            summary.lastFailure = outcome.failure;
        }
        return outcome.next;
    };
    if (mode == ReplaceMode::UnderCursor) {
        before();
        count(replaceOwnOccurrence(table, context, selected));
        return summary;
    }
    if (!table.filtered())
        return summary;
    if (mode == ReplaceMode::BySelection) {
        // Every record of the table in order: the records before a marked one are final when
        // it is reached, so they are noted as the walk goes.
        std::unordered_map<std::string, RecordsBefore> seen;
        for (std::size_t index = 0; index < table.recordCount(); ++index) {
            RecordsBefore& placesBefore = seen[table.record(index).omograph];
            if (table.isShown(index) && table.record(index).check.value_or(false)) {
                table.moveTo(index);
                before();
                count(replaceAtRank(table, context, selected, placesBefore));
                if (step)
                    step();
            }
            placesBefore.add(lowerTextOf(table.record(index).phrase), index);
        }
        return summary;
    }
    const int other = selected < 2 ? selected + 1 : selected - 1;
    std::size_t position = 0;
    for (std::size_t row = 0; row < table.shownCount(); ++row) {
        table.moveTo(table.shownRecord(row));
        before();
        const bool marked = table.currentRecord()->check.value_or(false);
        position = count(CurrentOmographRecord(table, context, marked || mode == ReplaceMode::All ? selected : other,
                                               position));
        if (step)
            step();
    }
    return summary;
}

} // namespace verbonik
