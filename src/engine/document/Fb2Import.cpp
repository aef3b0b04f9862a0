#include "document/Fb2Import.h"

#include "Error.h"
#include "text/Encodings.h"
#include "text/Regex.h"
#include "text/Trim.h"
#include "text/Utf8.h"

#include <pugixml.hpp>

#include <string_view>

namespace verbonik {
namespace {

constexpr std::string_view Windows1251Declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
constexpr std::string_view Utf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Indent = "    ";

// All text below a node, in document order.
std::string textContent(const pugi::xml_node& node)
{
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.value();
    std::string text;
    for (const pugi::xml_node& child : node.children())
        text += textContent(child);
    return text;
}

bool named(const pugi::xml_node& node, std::string_view name)
{
    return node.type() == pugi::node_element && name == node.name();
}

std::string AddAuthors(const pugi::xml_node& author)
{
    std::string name;
    for (const pugi::xml_node& part : author.children())
        if (named(part, "first-name") || named(part, "middle-name") || named(part, "last-name"))
            name += textContent(part) + " ";
    return std::string(trimControlAndSpace(name));
}

std::string AddBookTitle(const pugi::xml_node& title)
{
    std::string text;
    for (const pugi::xml_node& child : title.children())
        text += textContent(child) + " ";
    return std::string(trimControlAndSpace(text));
}

void ReadAnnotation(const pugi::xml_node& node, std::string& annotation)
{
    for (const pugi::xml_node& child : node.children()) {
        if ((named(child, "p") || named(child, "empty-line")) && !annotation.empty())
            annotation += "\r\n" + std::string(Indent);
        if (!child.first_child())
            annotation += child.value();
        else
            ReadAnnotation(child, annotation);
    }
}

void readHeader(const pugi::xml_document& document, Fb2Book& book)
{
    const pugi::xml_node titleInfo = document.document_element().child("description").child("title-info");
    bool firstAuthor = true;
    for (const pugi::xml_node& child : titleInfo.children()) {
        if (named(child, "author")) {
            if (!firstAuthor)
                book.authors += ", ";
            firstAuthor = false;
            book.authors += AddAuthors(child);
        } else if (named(child, "book-title")) {
            book.bookTitle = AddBookTitle(child);
        } else if (named(child, "annotation") && child.first_child()) {
            ReadAnnotation(child, book.annotation);
        }
    }
    const std::string lines[] = {std::string(Indent) + book.authors, "", "",
                                 std::string(Indent) + book.bookTitle, "", "",
                                 std::string(Indent) + book.annotation, "", ""};
    book.fb2Text.assign(std::begin(lines), std::end(lines));
}

// One body line with its markup turned into indentation and blank lines.
void convertBodyLine(std::string line, const Regex& tag, Lines& out)
{
    static constexpr std::string_view replacements[][2] = {
        {"<p>", "    <p>"},         {"</epigraph>", "\r\n</epigraph>"}, {"title>", "title>\r\n\r\n"},
        {"</subtitle>", "\r\n</subtitle>"}, {"<v>", "     <v>"},       {"</v>", "</v>\r\n"},
        {"<poem>", "\r\n<poem>"},   {"poem>", "poem>\r\n"},             {"<stanza>", "\r\n<stanza>"},
        {"stanza>", "stanza>\r\n"},
    };
    for (const auto& [from, to] : replacements)
        if (line.find(from) != std::string::npos)
            line = replaceAll(line, from, to);

    const bool opensSubtitle = line.find("<subtitle>") != std::string::npos;
    const bool closesSubtitle = line.find("</subtitle>") != std::string::npos;
    const std::string_view trimmed = trimControlAndSpace(line);
    if (trimmed == "<title>" || trimmed == "<subtitle>" || trimmed == "<epigraph>" || trimmed == "<empty-line/>" ||
        trimmed == "<cite>" || trimmed == "</epigraph>" || trimmed == "</cite>") {
        out.insert(out.end(), {"", ""});
    } else if (trimmed == "<stanza>" || trimmed == "<poem>" || trimmed.empty()) {
        // nothing
    } else if (trimmed == "<body name=\"notes\">") {
        out.emplace_back("notes");
    } else {
        if (opensSubtitle)
            out.emplace_back();
        int tags = 0;
        std::string text = line.find('<') == std::string::npos ? std::string() : tag.replaceAll(line, "", &tags);
        if (tags > 0)
            out.push_back(std::move(text));
        if (closesSubtitle)
            out.emplace_back();
    }
}

void convertBody(const Lines& lines, Lines& out)
{
    // The last line of the file is never examined.
    const std::size_t end = lines.empty() ? 0 : lines.size() - 1;
    std::size_t body = 0;
    while (body < end && lines[body].find("<body>") == std::string::npos)
        ++body;
    if (body == end)
        return;
    const Regex tag("<.*?>");
    for (std::size_t i = body; i < end; ++i) {
        const std::string& line = lines[i];
        if (line.find("<binary") != std::string::npos)
            break;
        convertBodyLine(i == body ? line.substr(line.find("<body>")) : line, tag, out);
    }
}

} // namespace

Fb2Book OpenFb2(std::string_view bytes)
{
    if (bytes.empty())
        throw Error("Файл пуст: в нём нет ни одной строки.");
    Lines lines = splitLines(bytes);
    if (lines.front().find(Windows1251Declaration) != std::string::npos) {
        lines = splitLines(windows1251ToUtf8(joinLines(lines)));
        lines.front() = Utf8Declaration;
    } else {
        // Every string inside the program is UTF-8; stray bytes become U+FFFD.
        for (auto& line : lines)
            line = sanitizeUtf8(line);
    }

    std::string xml = joinLines(lines);
    if (std::string_view(xml).substr(0, Utf8Mark.size()) == Utf8Mark)
        xml.erase(0, Utf8Mark.size());
    pugi::xml_document document;
    // The reader keeps what it parsed before an error, and it never loads external entities.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default,
                                                               pugi::encoding_utf8);

    Fb2Book book;
    book.readerError = !parsed;
    readHeader(document, book);
    if (trimControlAndSpace(book.annotation).empty())
        book.fb2Text.clear();
    convertBody(lines, book.fb2Text);
    return book;
}

Lines normaliseFb2Text(const Lines& fb2Text)
{
    Lines folded;
    int blanks = 0;
    for (auto& line : splitLines(joinLines(fb2Text))) {
        if (!trimControlAndSpace(line).empty()) {
            blanks = 0;
            folded.push_back(std::move(line));
        } else if (++blanks == 2) {
            folded.push_back(std::move(line));
        }
    }
    return folded;
}

} // namespace verbonik
