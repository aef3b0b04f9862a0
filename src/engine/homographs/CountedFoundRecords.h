#pragma once

#include "homographs/FoundTable.h"
#include "homographs/HomographOccurrences.h"

#include <cstddef>
#include <vector>

namespace verbonik {

// The records a search leaves in the found table once the second pass of the two-pass search
// (when asked) and CalcRange have run, handed over one at a time instead of held: a first walk
// over the occurrences counts the records and the runs of each homograph, a second makes the
// records again, each with its run's length. `found` must outlive this.
class CountedFoundRecords {
public:
    // `progress.candidateDone` hears of each candidate the first walk passes.
    CountedFoundRecords(const HomographOccurrences& found, bool secondPass, const SearchProgress& progress = {});
    // Its readers point into it.
    CountedFoundRecords(const CountedFoundRecords&) = delete;
    CountedFoundRecords& operator=(const CountedFoundRecords&) = delete;

    std::size_t count() const { return count_; }

    class Reader {
    public:
        // The next record with its count; false after the last.
        bool next(FoundRecord& record);

    private:
        friend class CountedFoundRecords;
        explicit Reader(const CountedFoundRecords& records);

        const CountedFoundRecords* records_;
        HomographOccurrences::Cursor cursor_;
        std::size_t run_ = 0;
        std::size_t leftInRun_ = 0;
    };
    Reader read() const { return Reader(*this); }

private:
    const HomographOccurrences* found_;
    bool secondPass_;
    SearchProgress quiet_;
    std::size_t count_ = 0;
    std::vector<std::size_t> runs_;  // the length of each run of records with one homograph
};

} // namespace verbonik
