#include "review/ReviewReplay.h"

#include "homographs/HomographList.h"
#include "review/HomographPattern.h"
#include "review/PhraseOccurrences.h"
#include "review/Replacement.h"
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
// record shows it: the occurrence spelt as its variant. Of several such, the one nearest the
// phrase's middle, around which the search built the phrase.
std::optional<std::uint16_t> decidedOccurrence(const FoundRecord& record, const Regex& expression,
                                               std::string_view separators, const std::string& variant)
{
    const PhraseOccurrences occurrences = findOccurrences(record, expression, separators);
    std::optional<std::uint16_t> best;
    std::size_t bestDistance = 0;
    for (const Letters& letters : occurrences.letters) {
        if (record.phrase.compare(letters.from, letters.to - letters.from, variant) != 0)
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

} // namespace

ReviewReplaySummary replayReview(const std::vector<FoundRecord>& records, const ReviewReplayRequest& request)
{
    const std::size_t placeholder = request.pattern.find("$$");
    const std::string_view prefix = request.pattern.substr(0, placeholder);
    const std::string_view suffix =
        placeholder == std::string_view::npos ? std::string_view() : request.pattern.substr(placeholder + 2);

    FoundTable table;
    table.assign(records);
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
