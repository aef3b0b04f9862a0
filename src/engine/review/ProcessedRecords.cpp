#include "review/ProcessedRecords.h"

#include "text/Trim.h"

namespace verbonik {

bool isProcessed(const FoundRecord& record)
{
    const std::string_view omograph = trimControlAndSpace(record.omograph);
    if (omograph.empty())
        return true;
    if (record.homographAt && record.index != "0" && *record.homographAt <= record.phrase.size())
        return std::string_view(record.phrase).substr(*record.homographAt, omograph.size()) != omograph;
    return record.phrase.find(omograph) == std::string::npos;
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
