#pragma once

#include <cstdint>
#include <string>

namespace verbonik {

// Elapsed time between two instants in milliseconds, as "nn:ss.zzz" (minutes, seconds,
// milliseconds; whole hours are dropped).
std::string Times(std::int64_t beginMs, std::int64_t endMs);

} // namespace verbonik
