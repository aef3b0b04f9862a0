#include "speech/PLSIndex.h"

namespace verbonik {

std::string_view PLSIndex::nameOf(std::string_view line)
{
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? line : line.substr(0, equals);
}

std::string_view PLSIndex::valueOfLine(std::string_view line)
{
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

void PLSIndex::append(std::string line)
{
    // A line without "=" has no name and is never found by one.
    if (line.find('=') == std::string::npos) {
        lines_.push_back(std::move(line));
        return;
    }
    const std::string_view name = key(nameOf(line));
    const std::size_t index = lines_.size();
    if (const auto found = byName_.find(name); found != byName_.end())
        found->second = index;
    else
        byName_.emplace(std::string(name), index);
    lines_.push_back(std::move(line));
}

void PLSIndex::clear()
{
    lines_.clear();
    byName_.clear();
}

long PLSIndex::indexOfName(std::string_view name) const
{
    const auto found = byName_.find(key(name));
    return found == byName_.end() ? -1 : static_cast<long>(found->second);
}

std::optional<std::string_view> PLSIndex::valueOf(std::string_view name) const
{
    const long index = indexOfName(name);
    if (index < 0)
        return std::nullopt;
    return valueOfLine(lines_[static_cast<std::size_t>(index)]);
}

} // namespace verbonik
