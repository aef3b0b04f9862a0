#pragma once

#include "text/Lines.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace verbonik {

// The persisted properties of the windows: values and line lists by window and property
// name, kept in one XML file.
class SettingsStore {
public:
    void set(const std::string& window, const std::string& property, const std::string& value);
    void setLines(const std::string& window, const std::string& property, const Lines& lines);
    std::optional<std::string> get(const std::string& window, const std::string& property) const;
    std::optional<Lines> getLines(const std::string& window, const std::string& property) const;

    // Reads a settings file; throws Error when it cannot be read or parsed.
    static SettingsStore load(const std::string& path);
    // The same from the file's bytes; `path` names it in the message.
    static SettingsStore parse(std::string_view bytes, const std::string& path);
    // Writes the file through a temporary file renamed into place; throws Error.
    void save(const std::string& path) const;
    // The file's bytes.
    std::string bytes() const;

private:
    using Key = std::pair<std::string, std::string>;
    std::map<Key, std::string> values_;
    std::map<Key, Lines> lines_;
};

} // namespace verbonik
