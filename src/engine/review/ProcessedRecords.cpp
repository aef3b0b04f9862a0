#include "review/ProcessedRecords.h"

#include "text/Trim.h"

namespace verbonik {

bool isProcessed(const FoundRecord& record)
{
    return record.phrase.find(trimControlAndSpace(record.omograph)) == std::string::npos;
}

void deleteProcessedRecords(FoundTable& table, const std::function<void()>& step)
{
    table.suspendUpdates();
    table.setFiltered(false);
    table.removeIf([&step](const FoundRecord& record) {
        if (step)
            step();
        return isProcessed(record);
    });
    table.first();
    table.resumeUpdates();
}

} // namespace verbonik
