/*
 * Builds the edited text in one pass, copying the unchanged runs between edits and putting each
 * replacement in place of its run.
 */
#include "text/TextEdits.h"

namespace verbonik {

std::string applyEdits(std::string_view text, const TextEdits& edits)
{
    std::size_t size = text.size();
    // The final size is known beforehand, so the result is allocated once.
    for (const TextEdit& edit : edits)
        size = size - edit.length + edit.replacement.size();
    std::string result;
    result.reserve(size);
    std::size_t copied = 0;
    for (const TextEdit& edit : edits) {
        result.append(text, copied, edit.start - copied);
        result += edit.replacement;
        copied = edit.start + edit.length;
    }
    result.append(text, copied);
    return result;
}

} // namespace verbonik
