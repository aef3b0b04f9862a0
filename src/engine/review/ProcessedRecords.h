#pragma once

#include "homographs/FoundTable.h"

#include <functional>

namespace verbonik {

// A record is processed when its phrase no longer holds its homograph exactly; a record
// without a homograph counts as processed. A record that has had its variant written and
// knows where its own occurrence stands in the phrase is processed by that word alone: the
// phrase's other occurrences have records of their own.
bool isProcessed(const FoundRecord& record);

// Switches the table's filtering off and deletes every processed record; `step` runs once
// per record examined. The first record is current afterwards.
void deleteProcessedRecords(FoundTable& table, const std::function<void()>& step = {});

} // namespace verbonik
