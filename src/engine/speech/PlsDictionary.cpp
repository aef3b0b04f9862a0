#include "speech/PlsDictionary.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "speech/PlsText.h"
#include "speech/XmlEntities.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <optional>

namespace verbonik {
namespace {

constexpr std::size_t npos = std::string::npos;
// Entity expansions may add this much to a small dictionary, and as much as it holds to a
// larger one.
constexpr std::size_t MinEntityBudget = std::size_t{1} << 20;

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

// The XML reader's status in words; `atEnd` says the reader stopped at the end of the text.
std::string statusText(pugi::xml_parse_status status, bool atEnd)
{
    switch (status) {
    case pugi::status_out_of_memory:
        return "не хватает памяти";
    case pugi::status_unrecognized_tag:
        return "нераспознанный тег";
    case pugi::status_bad_pi:
        return "ошибка в инструкции обработки <?…?>";
    case pugi::status_bad_comment:
        return "ошибка в комментарии";
    case pugi::status_bad_cdata:
        return "ошибка в разделе CDATA";
    case pugi::status_bad_doctype:
        return "ошибка в объявлении типа документа (DOCTYPE)";
    case pugi::status_bad_pcdata:
        return "ошибка в тексте";
    case pugi::status_bad_start_element:
        return "ошибка в открывающем теге";
    case pugi::status_bad_attribute:
        return "ошибка в атрибуте тега";
    case pugi::status_bad_end_element:
        return "ошибка в закрывающем теге";
    case pugi::status_end_element_mismatch:
        return atEnd ? "файл обрывается, не все теги закрыты" : "закрывающий тег не соответствует открывающему";
    case pugi::status_no_document_element:
        return "в файле нет ни одного элемента";
    default:
        return "ошибка разбора XML";
    }
}

// The 1-based line of `offset`; CR LF, LF and CR each end a line.
std::size_t lineAt(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

class XmlSink : public pugi::xml_writer {
public:
    explicit XmlSink(const ByteSink& sink) : sink_(sink) {}
    void write(const void* data, std::size_t size) override { sink_({static_cast<const char*>(data), size}); }

private:
    const ByteSink& sink_;
};

// One dictionary read: its entries, and the document the XML reader built for the dump.
class DictionaryReading {
public:
    explicit DictionaryReading(std::string_view bytes)
    {
        const PlsText decoded = decodePlsText(bytes);
        if (decoded.unknownEncoding) {
            dictionary.error = "неизвестная кодировка " + decoded.encoding;
            dictionary.errorLine = 1;
            return;
        }
        const std::string_view text = decoded.text;
        std::size_t stoppedAt = decoded.invalidBytes ? text.size() : npos;
        std::string reason = decoded.invalidBytes ? "байты, недопустимые в кодировке " + decoded.encoding : "";
        const EntityExpansion expansion(text, std::max(MinEntityBudget, text.size()));
        if (expansion.stoppedAt() != npos) {
            stoppedAt = expansion.stoppedAt();
            reason = expansion.error();
        }
        std::string_view read = expansion.expanded() ? std::string_view(expansion.text()) : text;
        if (stoppedAt != npos)
            read = read.substr(0, startOfOpenChild(read));

        const pugi::xml_parse_result parsed =
            document_.load_buffer(read.data(), read.size(), pugi::parse_default, pugi::encoding_utf8);
        parsedSomething_ = true;
        if (stoppedAt == npos && !parsed) {
            const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
            stoppedAt = expansion.documentOffset(offset);
            // The reader names the last character when the text ends with elements still open.
            reason = statusText(parsed.status, offset + 1 >= read.size());
        }
        if (stoppedAt != npos) {
            dictionary.error = reason;
            dictionary.errorLine = lineAt(text, stoppedAt);
        }
        dictionary.entries = walkLexemes(document_);
    }

    // Whether the XML reader built a document, even an empty one, to be dumped.
    bool hasDocument() const { return parsedSomething_; }

    // The document as XML, one node a line without indentation: its size grows with the
    // number of nodes, never with their depth.
    void save(const ByteSink& sink) const
    {
        XmlSink writer(sink);
        document_.save(writer, "", pugi::format_indent, pugi::encoding_utf8);
    }

    PlsDictionary dictionary;

private:
    pugi::xml_document document_;
    bool parsedSomething_ = false;
};

} // namespace

PlsDictionary readPlsDictionary(std::string_view bytes)
{
    return DictionaryReading(bytes).dictionary;
}

std::string dictionaryErrorText(const std::filesystem::path& path, const PlsDictionary& dictionary)
{
    return "Ошибка в словаре \"" + path.string() + "\", строка " + std::to_string(dictionary.errorLine) + ": " +
           dictionary.error + ".";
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
    const DictionaryReading reading(bytes);
    bytes = std::string();
    const PlsDictionary& dictionary = reading.dictionary;
    if (!dictionary.error.empty()) {
        outcome.error = dictionaryErrorText(path, dictionary);
        std::filesystem::path dump = path;
        dump += ".dmp";
        try {
            if (reading.hasDocument())
                writeFileAtomically(dump, [&reading](const ByteSink& sink) { reading.save(sink); });
        } catch (const Error& failure) {
            outcome.error += "\n";
            outcome.error += failure.what();
        }
    }
    outcome.added = dictionary.entries.size();
    for (const std::string& entry : dictionary.entries)
        index.append(entry);
    return outcome;
}

} // namespace verbonik
