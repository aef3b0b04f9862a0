#include "homographs/CountedFoundRecords.h"

#include "review/ProcessedRecords.h"

namespace verbonik {

CountedFoundRecords::CountedFoundRecords(const HomographOccurrences& found, bool secondPass,
                                         const SearchProgress& progress)
    : found_(&found), secondPass_(secondPass)
{
    // A run is what CalcRange counts: consecutive records with the same homograph, as the
    // table stores it, once the second pass has deleted its records.
    std::string previous;
    for (HomographOccurrences::Cursor cursor = found.records(progress); cursor.next();) {
        // Only the second pass needs the phrase.
        if (secondPass && lacksListedHomograph(cursor.record()))
            continue;
        if (runs_.empty() || cursor.omograph() != previous) {
            previous = cursor.omograph();
            runs_.push_back(0);
        }
        ++runs_.back();
        ++count_;
    }
}

CountedFoundRecords::Reader::Reader(const CountedFoundRecords& records)
    : records_(&records), cursor_(records.found_->records(records.quiet_))
{
}

bool CountedFoundRecords::Reader::next(FoundRecord& record)
{
    while (cursor_.next()) {
        record = cursor_.record();
        if (records_->secondPass_ && lacksListedHomograph(record))
            continue;
        if (leftInRun_ == 0)
            leftInRun_ = records_->runs_[run_++];
        --leftInRun_;
        record.count = static_cast<int>(records_->runs_[run_ - 1]);
        return true;
    }
    return false;
}

} // namespace verbonik
