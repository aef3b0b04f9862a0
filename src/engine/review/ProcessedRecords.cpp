#include "review/ProcessedRecords.h"

#include "review/PhraseOccurrences.h"
#include "stress/StressedWord.h"
#include "text/CaseMapping.h"
#include "text/Trim.h"
#include "text/Utf8.h"

#include <unicode/uchar.h>

namespace verbonik {
namespace {

bool holdsLowerCaseLetter(std::string_view word)
{
    for (std::size_t at = 0; at < word.size(); at += utf8CharLength(static_cast<unsigned char>(word[at])))
        if (const std::int32_t c = codePointAt(word, at); c >= 0 && u_islower(c))
            return true;
    return false;
}

// What tells whether one occurrence of the homograph was reviewed.
struct Judge {
    std::string_view omograph;
    const std::vector<std::string>& variants;
    bool variantChosen;

    bool reviewed(std::string_view word) const
    {
        if (carriesStress(word, variants))
            return true;
        // "ё" is always stressed: written where the homograph has "е", it tells the stress.
        if (holdsYo(word) && !holdsYo(omograph))
            return true;
        return variantChosen && !holdsLowerCaseLetter(word);
    }
};

// Whether `word` stands whole at `at` of `phrase`, not inside a longer word.
bool standsWhole(std::string_view phrase, std::size_t at, std::size_t length)
{
    return !isLetterOrDigit(codePointBefore(phrase, at)) && !endsInsideWord(phrase, at + length);
}

// Whether the bytes at `at` are the homograph in some letter case, with ё read as е.
bool isHomographAt(std::string_view phrase, std::size_t at, std::string_view omograph, const std::string& folded)
{
    if (at + omograph.size() > phrase.size())
        return false;
    const std::string_view word = phrase.substr(at, omograph.size());
    // Mostly the word is written as the list writes it; lower-casing is needed only otherwise.
    return (word == omograph || toLowerWithYoAsYe(word) == folded) && standsWhole(phrase, at, omograph.size());
}

} // namespace

bool isProcessed(const FoundRecord& record, const StressedVariants& variants)
{
    const std::string_view omograph = trimControlAndSpace(record.omograph);
    if (omograph.empty())
        return true;
    const Judge judge{omograph, variants.of(omograph), !record.index.empty() && record.index != "0"};
    const std::string_view phrase = record.phrase;
    if (record.homographAt) {
        const std::size_t at = *record.homographAt;
        if (at + omograph.size() <= phrase.size()) {
            const std::string_view word = phrase.substr(at, omograph.size());
            if (word == omograph)
                return judge.reviewed(word);
            if (isHomographAt(phrase, at, omograph, toLowerWithYoAsYe(omograph)))
                return judge.reviewed(word);
        }
    }
    // Every occurrence in the phrase, found in its lower-cased copy (same byte positions).
    const std::string folded = toLowerWithYoAsYe(omograph);
    const std::string foldedPhrase = toLowerWithYoAsYe(phrase);
    bool any = false;
    bool all = true;
    for (std::size_t at = foldedPhrase.find(folded); at != std::string::npos; at = foldedPhrase.find(folded, at + 1)) {
        if (!standsWhole(foldedPhrase, at, folded.size()))
            continue;
        const bool reviewed = judge.reviewed(phrase.substr(at, folded.size()));
        any = any || reviewed;
        all = all && reviewed;
        if (!judge.variantChosen && !all)
            return false;
    }
    return judge.variantChosen ? any || all : all;
}

void deleteProcessedRecords(FoundTable& table, const StressedVariants& variants, const std::function<void()>& step)
{
    table.suspendUpdates();
    table.setFiltered(false);
    table.removeIf([&step, &variants](const FoundRecord& record) {
        if (step)
            step();
        return isProcessed(record, variants);
    });
    table.first();
    table.resumeUpdates();
}

bool lacksListedHomograph(const FoundRecord& record)
{
    const std::string_view omograph = trimControlAndSpace(record.omograph);
    return omograph.empty() || record.phrase.find(omograph) == std::string::npos;
}

void deleteRecordsLackingListedHomograph(FoundTable& table, const std::function<void()>& step)
{
    table.suspendUpdates();
    table.setFiltered(false);
    table.removeIf([&step](const FoundRecord& record) {
        if (step)
            step();
        return lacksListedHomograph(record);
    });
    table.first();
    table.resumeUpdates();
}

} // namespace verbonik
