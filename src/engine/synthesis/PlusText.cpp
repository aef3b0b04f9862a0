/*
 * Reads stresses in any notation, then writes them all back as "+".
 */
#include "synthesis/PlusText.h"

#include "stress/StressNotation.h"

namespace verbonik {

std::string plusText(std::string_view text, const StressedSpellings& spellings)
{
    return writeStressesAs(readStressMarks(text, spellings).text, StressNotation::Plus, spellings);
}

} // namespace verbonik
