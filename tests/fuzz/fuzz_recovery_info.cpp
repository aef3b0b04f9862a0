// The info file of a recovery copy, as the next start reads it.
#include "FuzzInput.h"
#include "document/RecoveryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    verbonik::RecoveryInfo info;
    verbonik::parseRecoveryInfo(fuzzBytes(data, size), info);
    return 0;
}
