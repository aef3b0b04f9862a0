#pragma once

#include "homographs/FoundTable.h"
#include "review/StressedVariants.h"

#include <functional>

namespace verbonik {

// A record is processed when the user has reviewed its occurrence: the occurrence carries a
// stress (one of its homograph's stressed variants as written, an upper-case vowel after the
// first letter, or an "ё" where the homograph has "е"), or it is written in capitals, which
// cannot show a stress, and has had a variant chosen. A capitalised word at a sentence start
// is not processed by its capital alone. A record that knows where its occurrence stands in
// the phrase is judged by that word; one read from a file, by every occurrence of its
// homograph in the phrase (all of them reviewed, or, once a variant was chosen, one of them).
// A record without a homograph, or whose phrase no longer holds it in any form, is processed.
bool isProcessed(const FoundRecord& record, const StressedVariants& variants);

// Switches the table's filtering off and deletes every processed record; `step` runs once
// per record examined. The first record is current afterwards.
void deleteProcessedRecords(FoundTable& table, const StressedVariants& variants,
                            const std::function<void()>& step = {});

// The second pass of the two-pass search: the records whose phrase lacks their homograph as
// the list writes it (exactly, letter case included) go, as do records without a homograph.
bool lacksListedHomograph(const FoundRecord& record);
void deleteRecordsLackingListedHomograph(FoundTable& table, const std::function<void()>& step = {});

} // namespace verbonik
