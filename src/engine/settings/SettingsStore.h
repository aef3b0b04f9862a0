#pragma once

#include "text/Lines.h"

#include <cstddef>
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

    // A line list that is merged entry by entry (the recent files): the entries this run put
    // in front or took out go over the file's list, whose other entries keep their order; at
    // most `capacity` are kept. Not stored in the file.
    void mergeByEntry(const std::string& window, const std::string& property, std::size_t capacity);

    bool operator==(const SettingsStore& other) const
    {
        return values_ == other.values_ && lines_ == other.lines_;
    }

    // Reads a settings file; throws Error when it cannot be read or parsed.
    static SettingsStore load(const std::string& path);
    // The same from the file's bytes; `path` names it in the message.
    static SettingsStore parse(std::string_view bytes, const std::string& path);
    // Writes the file through a temporary file renamed into place; throws Error.
    void save(const std::string& path) const;

    // This run's changes over what the file holds by now: every value or line list that `now`
    // holds differently from `atStart` is taken from `now`; every other one keeps what
    // `onDisk` holds (another instance may have written it meanwhile), or `now`'s where the
    // file has none.
    static SettingsStore merged(const SettingsStore& onDisk, const SettingsStore& atStart, const SettingsStore& now);
    // Writes the settings of a run that began with `atStart` and ends with `now`: the file is
    // read again and only this run's changes go over it (a file that cannot be read then is
    // written afresh). The read, the merge and the write hold an advisory lock on the lock
    // file beside the file ("<path>.lock"), so two instances writing at once keep each other's
    // changes. Throws Error.
    static void saveChanges(const std::string& path, const SettingsStore& atStart, const SettingsStore& now);
    // The file's bytes.
    std::string bytes() const;

private:
    using Key = std::pair<std::string, std::string>;
    std::map<Key, std::string> values_;
    std::map<Key, Lines> lines_;
    std::map<Key, std::size_t> mergedByEntry_;
};

// The settings file as read at start-up.
struct StartUpSettings {
    SettingsStore store;
    // For a file that is there but damaged or unreadable, what the user is told once: the
    // file is kept as "<path>.bak" and the defaults are used. Empty otherwise.
    std::string problem;
    // False when the damaged file could not be kept aside: it must not be overwritten then.
    bool mayWrite = true;
};

// Reads the settings file; a missing one gives the defaults without a word.
StartUpSettings loadSettingsAtStart(const std::string& path);

} // namespace verbonik
