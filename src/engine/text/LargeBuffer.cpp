#include "text/LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace verbonik {

namespace {

// Below this a buffer is not worth a call to the system.
constexpr std::size_t LargeBytes = std::size_t{4} << 20;

} // namespace

void reserveLarge(std::string& text, std::size_t bytes)
{
    text.reserve(bytes);
    if (text.capacity() < LargeBytes)
        return;
    // Only whole pages inside the buffer; a refusal (no large pages here) changes nothing.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + text.capacity()) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void releaseLargePrefix(std::string& text, std::size_t bytes)
{
    if (text.capacity() < LargeBytes)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + std::min(bytes, text.size())) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace verbonik
