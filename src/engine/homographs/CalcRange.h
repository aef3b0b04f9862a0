#pragma once

#include "homographs/FoundTable.h"

namespace verbonik {

// Gives every shown record the length of its run of consecutive records with the same
// homograph (`count`) and sets `maxCount` to the largest; an empty table leaves `maxCount`.
void CalcRange(FoundTable& table, int& maxCount);

} // namespace verbonik
