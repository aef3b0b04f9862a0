#include "speech/PlsDictionary.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"

#include <pugixml.hpp>

#include <cstring>
#include <optional>
#include <sstream>

namespace verbonik {
namespace {

// The text of an element: its first child when that is text; nothing otherwise (an empty
// element, or one that starts with another element, contributes nothing).
std::optional<std::string> elementText(const pugi::xml_node& element)
{
    const pugi::xml_node first = element.first_child();
    if (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata)
        return std::nullopt;
    std::string text = first.value();
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return text;
}

Lines walkLexemes(const pugi::xml_document& document)
{
    Lines entries;
    const pugi::xml_node root = document.document_element();
    for (pugi::xml_node lexeme = root.child("lexeme"); lexeme; lexeme = lexeme.next_sibling()) {
        if (!lexeme.first_child())
            continue;
        // The grapheme waiting for its phoneme belongs to this lexeme alone.
        std::optional<std::string> grapheme;
        int graphemes = 0;
        for (const pugi::xml_node& child : lexeme.children()) {
            if (std::strcmp(child.name(), "grapheme") == 0) {
                if (++graphemes == 1)
                    grapheme = elementText(child);
            } else if (std::strcmp(child.name(), "phoneme") == 0 && grapheme) {
                if (const auto phoneme = elementText(child)) {
                    entries.push_back(*grapheme + "=" + *phoneme);
                    grapheme.reset();
                }
            }
        }
    }
    return entries;
}

} // namespace

PlsDictionary readPlsDictionary(std::string_view bytes)
{
    PlsDictionary dictionary;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        dictionary.error = std::string(parsed.description()) + " (байт " + std::to_string(parsed.offset) + ")";
        std::ostringstream xml;
        document.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
        dictionary.partialDocument = xml.str();
    }
    dictionary.entries = walkLexemes(document);
    return dictionary;
}

IndexedDictionary indexPlsFile(const std::filesystem::path& path, PLSIndex& index)
{
    IndexedDictionary outcome;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        outcome.missing = true;
        return outcome;
    }
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const Error& failure) {
        outcome.error = failure.what();
        return outcome;
    }
    PlsDictionary dictionary = readPlsDictionary(bytes);
    bytes = std::string();
    if (!dictionary.error.empty()) {
        outcome.error = dictionary.error;
        std::filesystem::path dump = path;
        dump += ".dmp";
        try {
            writeFileAtomically(dump, dictionary.partialDocument);
        } catch (const Error& failure) {
            outcome.error += "\n";
            outcome.error += failure.what();
        }
    }
    outcome.added = dictionary.entries.size();
    for (std::string& entry : dictionary.entries)
        index.append(std::move(entry));
    return outcome;
}

} // namespace verbonik
