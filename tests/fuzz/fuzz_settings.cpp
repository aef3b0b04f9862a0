// The settings file, read and written again.
#include "Error.h"
#include "FuzzInput.h"
#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        verbonik::SettingsStore::parse(fuzzBytes(data, size), "settings").bytes();
    } catch (const verbonik::Error&) {
    }
    return 0;
}
