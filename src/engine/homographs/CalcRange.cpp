#include "homographs/CalcRange.h"

#include <algorithm>

namespace verbonik {

void CalcRange(FoundTable& table, int& maxCount)
{
    const std::size_t rows = table.shownCount();
    if (rows == 0)
        return;
    table.suspendUpdates();
    maxCount = 0;

    // Forward: the last record of each run receives the run's length.
    int k = 0;
    std::string previous = table.record(table.shownRecord(0)).omograph;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t record = table.shownRecord(row);
        if (table.record(record).omograph == previous) {
            ++k;
        } else {
            previous = table.record(record).omograph;
            table.setCount(table.shownRecord(row - 1), k);
            k = 1;  // the record starts the new run
        }
    }
    table.setCount(table.shownRecord(rows - 1), k);

    // Backward: the other records of a run take the length from the run's last record.
    k = table.record(table.shownRecord(rows - 1)).count.value_or(0);
    for (std::size_t row = rows - 1; row-- > 0;) {
        const std::size_t record = table.shownRecord(row);
        const std::optional<int> count = table.record(record).count;
        if (!count || *count == 0)
            table.setCount(record, k);
        else
            k = *count;
    }

    for (std::size_t row = 0; row < rows; ++row)
        maxCount = std::max(maxCount, table.record(table.shownRecord(row)).count.value_or(0));
    table.first();
    table.resumeUpdates();
}

} // namespace verbonik
