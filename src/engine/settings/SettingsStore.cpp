/*
 * Keeps window settings in two maps keyed by window and property name, one for single values and
 * one for line lists, and stores them as an XML file through pugixml. saveChanges reloads the file
 * under a lock and writes what merged() builds from it. loadSettingsAtStart reads the file once
 * and moves a damaged one aside.
 */
#include "settings/SettingsStore.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileLock.h"
#include "document/FileWriter.h"
#include "document/SystemError.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <filesystem>
#include <sstream>

#include <fcntl.h>

namespace verbonik {

void SettingsStore::set(const std::string& window, const std::string& property, const std::string& value)
{
    values_[{window, property}] = value;
}

void SettingsStore::setLines(const std::string& window, const std::string& property, const Lines& lines)
{
    lines_[{window, property}] = lines;
}

std::optional<std::string> SettingsStore::get(const std::string& window, const std::string& property) const
{
    const auto found = values_.find({window, property});
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<Lines> SettingsStore::getLines(const std::string& window, const std::string& property) const
{
    const auto found = lines_.find({window, property});
    return found == lines_.end() ? std::nullopt : std::optional<Lines>(found->second);
}

SettingsStore SettingsStore::load(const std::string& path)
{
    return parse(readFileBytes(path), path);
}

SettingsStore SettingsStore::parse(std::string_view bytes, const std::string& path)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    const pugi::xml_node root = document.child("settings");
    // A buffer that does not parse reports pugixml's description; one that parses without a
    // settings root gets the fixed message.
    if (!parsed || !root)
        throw Error("Файл настроек \"" + path + "\" повреждён: " +
                    (parsed ? std::string("нет элемента settings") : std::string(parsed.description())));
    SettingsStore store;
    for (const pugi::xml_node& window : root.children("window")) {
        const std::string windowName = window.attribute("name").value();
        for (const pugi::xml_node& property : window.children("property")) {
            const std::string name = property.attribute("name").value();
            // A value attribute makes the property a single value. Without one, its line children
            // form a list, so a property with no lines reads back as the empty list that bytes()
            // writes for one.
            if (property.attribute("value")) {
                store.set(windowName, name, property.attribute("value").value());
                continue;
            }
            Lines lines;
            for (const pugi::xml_node& line : property.children("line"))
                lines.emplace_back(line.attribute("value") ? line.attribute("value").value() : line.text().get());
            store.setLines(windowName, name, lines);
        }
    }
    return store;
}

void SettingsStore::save(const std::string& path) const
{
    writeFileAtomically(path, bytes());
}

namespace {

// `now`'s entries that differ from `atStart` over `onDisk`; `onDisk`'s other entries stay.
template <typename Map>
Map mergedEntries(const Map& onDisk, const Map& atStart, const Map& now)
{
    Map result = onDisk;
    for (const auto& [key, value] : now) {
        const auto found = atStart.find(key);
        // The entry is taken from now when this run changed it or the file lacks it; otherwise the
        // file's value stays. For example, with x=1 at start and x=2 on disk, now x=1 keeps 2 and
        // now x=3 writes 3.
        const bool changed = found == atStart.end() || found->second != value;
        if (changed || !result.contains(key))
            result[key] = value;
    }
    return result;
}

bool fileIsThere(const std::string& path)
{
    // The error_code overload gives false instead of throwing when the path cannot be checked.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

namespace {

// `now` is `atStart` with some entries put in front (added or opened again) and some taken
// out; the same changes are made to `onDisk`, whose other entries keep their places.
Lines mergedList(const Lines& onDisk, const Lines& atStart, const Lines& now, std::size_t capacity)
{
    // The entries put in front: those before the longest tail of `now` that keeps `atStart`'s
    // order.
    std::size_t front = now.size();
    std::size_t inStart = atStart.size();
    // Walks now from its end, searching each entry only before the place in atStart where the
    // previous one was found. For example, with atStart [a,b,c] and now [c,a,b]: b is found at 1
    // and a at 0, then c has nothing left to search, so front is 1 and only c counts as put in
    // front.
    while (front > 0) {
        const auto found = std::find(atStart.begin(), atStart.begin() + static_cast<std::ptrdiff_t>(inStart), now[front - 1]);
        if (found == atStart.begin() + static_cast<std::ptrdiff_t>(inStart))
            break;
        inStart = static_cast<std::size_t>(found - atStart.begin());
        --front;
    }
    const std::set<std::string> kept(now.begin(), now.end());
    Lines merged;
    const auto add = [&merged](const std::string& entry) {
        if (std::find(merged.begin(), merged.end(), entry) == merged.end())
            merged.push_back(entry);
    };
    for (std::size_t i = 0; i < front; ++i)
        add(now[i]);
    // The file's entries follow, except those this run took out (in atStart but not in now); add
    // skips duplicates. Continuing the example with disk [x,a,b,c]: c comes first, then x, a and
    // b, and the second c is skipped, giving [c,x,a,b].
    for (const std::string& entry : onDisk) {
        const bool takenOut = !kept.contains(entry) && std::find(atStart.begin(), atStart.end(), entry) != atStart.end();
        if (!takenOut)
            add(entry);
    }
    // Cuts from the end, so the entries put in front are kept first; a capacity of 0 empties the
    // list.
    if (merged.size() > capacity)
        merged.resize(capacity);
    return merged;
}

} // namespace

void SettingsStore::mergeByEntry(const std::string& window, const std::string& property, std::size_t capacity)
{
    // merged reads only now's registrations, and neither bytes() nor operator== sees them.
    mergedByEntry_[{window, property}] = capacity;
}

SettingsStore SettingsStore::merged(const SettingsStore& onDisk, const SettingsStore& atStart, const SettingsStore& now)
{
    SettingsStore result;
    result.values_ = mergedEntries(onDisk.values_, atStart.values_, now.values_);
    result.lines_ = mergedEntries(onDisk.lines_, atStart.lines_, now.lines_);
    for (const auto& [key, capacity] : now.mergedByEntry_) {
        const auto ours = now.lines_.find(key);
        const auto theirs = onDisk.lines_.find(key);
        // A list missing from now or from the file keeps what mergedEntries chose. A missing start
        // list counts as empty, so every entry of now counts as put in front.
        if (ours == now.lines_.end() || theirs == onDisk.lines_.end())
            continue;
        const auto before = atStart.lines_.find(key);
        result.lines_[key] =
            mergedList(theirs->second, before == atStart.lines_.end() ? Lines{} : before->second, ours->second, capacity);
    }
    return result;
}

void SettingsStore::saveChanges(const std::string& path, const SettingsStore& atStart, const SettingsStore& now)
{
    // The lock file beside the settings file is held while the file is read, merged and written,
    // so that two instances writing at once each keep the other's changes.
    const FileLock lock(path + ".lock", O_RDWR | O_CREAT | O_NOFOLLOW, std::chrono::seconds(5));
    SettingsStore onDisk;
    // A missing file leaves onDisk empty, and merged then writes every entry of now.
    if (fileIsThere(path)) {
        try {
            onDisk = load(path);
        } catch (const Error&) {
            // Nothing of it can be kept: this run's values are written whole.
        }
    }
    merged(onDisk, atStart, now).save(path);
}

StartUpSettings loadSettingsAtStart(const std::string& path)
{
    StartUpSettings loaded;
    if (!fileIsThere(path))
        return loaded;
    try {
        loaded.store = SettingsStore::load(path);
        return loaded;
    } catch (const Error&) {
    }
    const std::string kept = path + ".bak";
    // Moving the damaged file aside keeps its content and lets a later save write a fresh file at
    // the path.
    if (std::rename(path.c_str(), kept.c_str()) == 0) {
        loaded.problem = "Файл настроек \"" + path + "\" повреждён и не прочитан; он сохранён как \"" + kept +
                         "\". Используются настройки по умолчанию.";
        return loaded;
    }
    loaded.problem = "Файл настроек \"" + path + "\" повреждён и не прочитан, а сохранить его как \"" + kept +
                     "\" не удалось: " + systemErrorText(errno) +
                     ". Используются настройки по умолчанию; при выходе файл настроек не перезаписывается.";
    // Without the copy, the damaged file is the only one left, so the caller is told not to write
    // over it.
    loaded.mayWrite = false;
    return loaded;
}

std::string SettingsStore::bytes() const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("settings");
    std::map<std::string, pugi::xml_node> windows;
    // Creates a window element the first time a name is used, so each window appears once. Within
    // a window its values come before its lists, both in the maps' sorted order.
    const auto windowNode = [&](const std::string& name) {
        auto [entry, added] = windows.try_emplace(name);
        if (added) {
            entry->second = root.append_child("window");
            entry->second.append_attribute("name") = name.c_str();
        }
        return entry->second;
    };
    for (const auto& [key, value] : values_) {
        pugi::xml_node property = windowNode(key.first).append_child("property");
        property.append_attribute("name") = key.second.c_str();
        property.append_attribute("value") = value.c_str();
    }
    for (const auto& [key, lines] : lines_) {
        pugi::xml_node property = windowNode(key.first).append_child("property");
        property.append_attribute("name") = key.second.c_str();
        // As attributes: their control characters are written as references and every
        // character comes back, blanks and carriage returns included.
        for (const auto& line : lines)
            property.append_child("line").append_attribute("value") = line.c_str();
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace verbonik
