// The homograph search over any text, with the shipped list's first entries and the phrase
// windows of every width: into the table, and as the records verbonik-cli writes one at a time.
#include "FuzzInput.h"
#include "homographs/CountedFoundRecords.h"
#include "homographs/HomographList.h"
#include "homographs/SearchHomographs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const verbonik::Lines list = verbonik::sortIgnoringCase(
        {"замок=зАмок,замОк", "мука=мУка,мукА", "все=всЕ,всЁ", "Москва=МосквА", "а=А,а", "x=X,x"});
    const std::string_view text = fuzzBytes(data, size);
    for (int around = 1; around <= 4; ++around) {
        verbonik::FoundTable table;
        verbonik::SearchHomographs({text, list, around % 2 == 0, around}, table);
        const verbonik::HomographOccurrences found({text, list, around % 2 == 0, around});
        const verbonik::CountedFoundRecords counted(found, around % 2 == 0);
        verbonik::FoundRecord record;
        std::size_t read = 0;
        for (verbonik::CountedFoundRecords::Reader reader = counted.read(); reader.next(record);)
            ++read;
        if (read != counted.count())
            __builtin_trap();
    }
    return 0;
}
