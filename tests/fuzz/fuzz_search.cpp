// The homograph search over any text, with the shipped list's first entries and the phrase
// windows of every width.
#include "FuzzInput.h"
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
    }
    return 0;
}
