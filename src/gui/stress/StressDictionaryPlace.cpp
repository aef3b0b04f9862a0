/*
 * Keeps the stress dictionary's path in one function-local static, which starts as the Festival
 * path and is read or replaced through the two functions below.
 */
#include "stress/StressDictionaryPlace.h"

#include "stress/StressDictionary.h"

namespace {

std::filesystem::path& place()
{
    static std::filesystem::path path{std::string(verbonik::FestvoxDictionaryPath)};
    return path;
}

} // namespace

std::filesystem::path stressDictionaryPath()
{
    return place();
}

void setStressDictionaryPath(const std::filesystem::path& path)
{
    place() = path;
}
