#include "settings/SettingsStore.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/SystemError.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>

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
    if (!parsed || !root)
        throw Error("Файл настроек \"" + path + "\" повреждён: " +
                    (parsed ? std::string("нет элемента settings") : std::string(parsed.description())));
    SettingsStore store;
    for (const pugi::xml_node& window : root.children("window")) {
        const std::string windowName = window.attribute("name").value();
        for (const pugi::xml_node& property : window.children("property")) {
            const std::string name = property.attribute("name").value();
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
        const bool changed = found == atStart.end() || found->second != value;
        if (changed || !result.contains(key))
            result[key] = value;
    }
    return result;
}

bool fileIsThere(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

SettingsStore SettingsStore::merged(const SettingsStore& onDisk, const SettingsStore& atStart, const SettingsStore& now)
{
    SettingsStore result;
    result.values_ = mergedEntries(onDisk.values_, atStart.values_, now.values_);
    result.lines_ = mergedEntries(onDisk.lines_, atStart.lines_, now.lines_);
    return result;
}

void SettingsStore::saveChanges(const std::string& path, const SettingsStore& atStart, const SettingsStore& now)
{
    SettingsStore onDisk;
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
    if (std::rename(path.c_str(), kept.c_str()) == 0) {
        loaded.problem = "Файл настроек \"" + path + "\" повреждён и не прочитан; он сохранён как \"" + kept +
                         "\". Используются настройки по умолчанию.";
        return loaded;
    }
    loaded.problem = "Файл настроек \"" + path + "\" повреждён и не прочитан, а сохранить его как \"" + kept +
                     "\" не удалось: " + systemErrorText(errno) +
                     ". Используются настройки по умолчанию; при выходе файл настроек не перезаписывается.";
    loaded.mayWrite = false;
    return loaded;
}

std::string SettingsStore::bytes() const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("settings");
    std::map<std::string, pugi::xml_node> windows;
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
