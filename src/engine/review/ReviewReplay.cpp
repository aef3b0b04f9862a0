#include "review/ReviewReplay.h"

#include "homographs/HomographList.h"
#include "homographs/SearchHomographs.h"
#include "review/HomographPattern.h"
#include "review/PhraseOccurrences.h"
#include "review/Replacement.h"
#include "review/VariantCase.h"
#include "review/Variants.h"
#include "text/Regex.h"

#include <charconv>
#include <map>

namespace verbonik {
namespace {

// The variant item a record was given in the review, if any.
std::optional<int> decidedVariant(const FoundRecord& record)
{
    int variant = 0;
    const char* end = record.index.data() + record.index.size();
    const auto [stop, failure] = std::from_chars(record.index.data(), end, variant);
    if (failure != std::errc() || stop != end || variant < 1)
        return std::nullopt;
    return variant;
}

// A found list does not store where in its phrase a record's occurrence stands; a decided
// record shows it: the occurrence spelt as its variant (with the capitals the occurrence had). Of several such, the one nearest the
// phrase's middle, around which the search built the phrase.
std::optional<std::uint16_t> decidedOccurrence(const FoundRecord& record, const Regex& expression,
                                               std::string_view separators, const std::string& variant)
{
    const PhraseOccurrences occurrences = findOccurrences(record, expression, separators);
    std::optional<std::uint16_t> best;
    std::size_t bestDistance = 0;
    for (const Letters& letters : occurrences.letters) {
        // Written over a capitalised occurrence, the variant kept its capital.
        const std::string_view written = std::string_view(record.phrase).substr(letters.from, letters.to - letters.from);
        if (written != variantInCaseOf(written, variant))
            continue;
        const std::size_t centre = letters.from + letters.to;
        const std::size_t distance = centre > record.phrase.size() ? centre - record.phrase.size()
                                                                   : record.phrase.size() - centre;
        if (!best || distance < bestDistance) {
            best = static_cast<std::uint16_t>(letters.from);
            bestDistance = distance;
        }
    }
    return best;
}

// An undecided record holds its homograph as the text does, so its phrase does not show which
// of its occurrences the record stands for. The search builds the same phrase from the same
// lines again and knows it: the text is searched with each number of words around (the usual
// three first), and a record takes the place the search gives its phrase when that is
// unambiguous — one such phrase, as many such phrases as records, or as many spelt as the
// homograph itself (a search of lower-case words only) as records. The rest keep the guess.
void placeUndecided(FoundTable& table, std::string_view text, const Lines& homographLines)
{
    using Key = std::pair<std::string, std::string>;  // homograph, phrase
    std::map<Key, std::vector<std::size_t>> waiting;
    for (std::size_t i = 0; i < table.recordCount(); ++i)
        if (!decidedVariant(table.record(i)))
            waiting[{table.record(i).omograph, table.record(i).phrase}].push_back(i);
    if (waiting.empty())
        return;
    const Lines sorted = sortIgnoringCase(homographLines);
    for (const int wordsAround : {3, 1, 2, 4}) {
        FoundTable found;
        SearchHomographs({text, sorted, true, wordsAround}, found);
        std::map<Key, std::vector<std::uint16_t>> places;
        for (const FoundRecord& record : found.records())
            if (record.homographAt)
                places[{record.omograph, record.phrase}].push_back(*record.homographAt);
        for (auto entry = waiting.begin(); entry != waiting.end();) {
            const auto place = places.find(entry->first);
            if (place == places.end()) {
                ++entry;
                continue;
            }
            std::vector<std::uint16_t> offsets = place->second;
            const std::vector<std::size_t>& records = entry->second;
            if (offsets.size() > 1 && offsets.size() != records.size()) {
                const std::string& key = entry->first.first;
                const std::string& phrase = entry->first.second;
                std::erase_if(offsets, [&](std::uint16_t at) { return phrase.compare(at, key.size(), key) != 0; });
            }
            if (offsets.size() != records.size() && !(offsets.size() == 1 && place->second.size() == 1)) {
                ++entry;
                continue;
            }
            for (std::size_t k = 0; k < records.size(); ++k) {
                FoundRecord record = table.record(records[k]);
                record.homographAt = offsets[std::min(k, offsets.size() - 1)];
                table.edit(records[k], std::move(record));
            }
            entry = waiting.erase(entry);
        }
        if (waiting.empty())
            return;
    }
}

} // namespace

ReviewReplaySummary replayReview(const std::vector<FoundRecord>& records, const ReviewReplayRequest& request)
{
    const std::size_t placeholder = request.pattern.find("$$");
    const std::string_view prefix = request.pattern.substr(0, placeholder);
    const std::string_view suffix =
        placeholder == std::string_view::npos ? std::string_view() : request.pattern.substr(placeholder + 2);

    FoundTable table;
    table.assign(records);
    if (request.variantForUndecided)
        placeUndecided(table, request.fileText, request.homographLines);
    // The records of each homograph, in table order (which is text order), homographs in the
    // order they first appear.
    std::vector<std::string> homographs;
    std::map<std::string, std::vector<std::size_t>> recordsOf;
    for (std::size_t i = 0; i < table.recordCount(); ++i) {
        auto& list = recordsOf[table.record(i).omograph];
        if (list.empty())
            homographs.push_back(table.record(i).omograph);
        list.push_back(i);
    }

    ReviewReplaySummary summary;
    std::string lowerText = lowerTextOf(request.fileText);
    for (const std::string& homograph : homographs) {
        const std::string* line = findHomographLine(request.homographLines, homograph);
        const std::vector<std::string> variants = line != nullptr ? splitVariants(*line) : std::vector<std::string>{};
        const Regex expression(translatePattern(std::string(prefix) + escapedForPattern(homograph) + std::string(suffix),
                                                request.extraSpaceChars),
                               true);
        ReplacementContext context{request.fileText, lowerText, expression, variants, request.extraSpaceChars};
        std::size_t position = 0;
        for (const std::size_t index : recordsOf[homograph]) {
            std::optional<int> variant = decidedVariant(table.record(index));
            const bool decided = variant.has_value();
            if (!decided)
                variant = request.variantForUndecided;
            if (!variant)
                continue;
            if (static_cast<std::size_t>(*variant) >= variants.size()) {
                ++summary.failed;
                summary.lastFailure = "Для омографа \"" + homograph + "\" в списке омографов нет варианта " +
                                      std::to_string(*variant) + ".";
                continue;
            }
            if (decided) {
                FoundRecord record = table.record(index);
                record.homographAt = decidedOccurrence(record, expression, request.extraSpaceChars,
                                                       variants[static_cast<std::size_t>(*variant)]);
                table.edit(index, std::move(record));
            }
            table.moveTo(index);
            const RecordOutcome outcome = CurrentOmographRecord(table, context, *variant, position);
            if (outcome.replaced) {
                ++summary.replaced;
                position = outcome.next;
            } else {
                ++summary.failed;
                summary.lastFailure = outcome.failure;
            }
        }
    }
    return summary;
}

} // namespace verbonik
