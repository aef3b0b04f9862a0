/*
 * Formats an interval as minutes, seconds and milliseconds within the hour.
 */
#include "homographs/Times.h"

#include <cstdio>

namespace verbonik {

std::string Times(std::int64_t beginMs, std::int64_t endMs)
{
    constexpr std::int64_t Day = 24LL * 3600 * 1000;
    // A negative difference wraps within a day: end 1000 and begin 3000 give "59:58.000".
    std::int64_t elapsed = (endMs - beginMs) % Day;
    if (elapsed < 0)
        elapsed += Day;
    const std::int64_t withinHour = elapsed % (3600 * 1000);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d.%03d", static_cast<int>(withinHour / 60000),
                  static_cast<int>(withinHour / 1000 % 60), static_cast<int>(withinHour % 1000));
    return text;
}

} // namespace verbonik
