#pragma once

#include <cstddef>
#include <string>

namespace verbonik {

// Makes room for `bytes` in `text` at once. A buffer of megabytes is asked to be backed by
// large memory pages: filled a small page at a time, a text of tens of megabytes costs the
// system thousands of page faults, more than the work done on it.
void reserveLarge(std::string& text, std::size_t bytes);

// Gives the memory of the first `bytes` of a large buffer back to the system (whole pages
// only; they read as zeros afterwards): a buffer consumed from its start need not be held
// whole until it is freed.
void releaseLargePrefix(std::string& text, std::size_t bytes);

} // namespace verbonik
