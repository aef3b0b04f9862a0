#include "document/Fb2Import.h"

#include "Error.h"
#include "document/Fb2Encoding.h"
#include "document/Fb2Lines.h"
#include "document/Fb2Markup.h"
#include "text/Trim.h"

#include <pugixml.hpp>

#include <string_view>

namespace verbonik {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view NoBreakSpace = "\xC2\xA0";
constexpr std::string_view Indent = "    ";

bool isText(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool named(const pugi::xml_node& node, std::string_view name)
{
    return node.type() == pugi::node_element && name == node.name();
}

// The next node after `node` in document order within `root`, or an empty node. Walking
// this way needs no recursion, so no depth of nesting can exhaust the stack.
pugi::xml_node nextInside(pugi::xml_node node, const pugi::xml_node& root)
{
    if (node.first_child())
        return node.first_child();
    while (node != root) {
        if (node.next_sibling())
            return node.next_sibling();
        node = node.parent();
    }
    return {};
}

// All text below a node, in document order.
std::string textContent(const pugi::xml_node& node)
{
    if (isText(node))
        return node.value();
    std::string text;
    for (pugi::xml_node at = nextInside(node, node); at; at = nextInside(at, node))
        if (isText(at))
            text += at.value();
    return text;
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

// Every node below the annotation in document order: a paragraph or empty line after some
// text starts a new indented line, and a node without children gives its value.
void ReadAnnotation(const pugi::xml_node& annotationNode, std::string& annotation)
{
    for (pugi::xml_node at = nextInside(annotationNode, annotationNode); at; at = nextInside(at, annotationNode)) {
        if ((named(at, "p") || named(at, "empty-line")) && !annotation.empty())
            annotation += "\r\n" + std::string(Indent);
        if (!at.first_child())
            annotation += at.value();
    }
}

std::string withSpaces(std::string text)
{
    return text.find(NoBreakSpace) == std::string::npos ? text : replaceAll(text, NoBreakSpace, " ");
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
    book.authors = withSpaces(std::move(book.authors));
    book.bookTitle = withSpaces(std::move(book.bookTitle));
    book.annotation = withSpaces(std::move(book.annotation));
    const std::string lines[] = {std::string(Indent) + book.authors, "", "",
                                 std::string(Indent) + book.bookTitle, "", "",
                                 std::string(Indent) + book.annotation, "", ""};
    book.fb2Text.assign(std::begin(lines), std::end(lines));
}

// One body line with its markup turned into indentation and blank lines.
void convertBodyLine(std::string line, Lines& out)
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
    } else if (isNotesBodyStart(trimmed)) {
        out.emplace_back("notes");
    } else {
        if (opensSubtitle)
            out.emplace_back();
        // A line without tags continues the paragraph around it and stays as it is.
        out.push_back(withSpaces(decodeXmlEntities(stripTags(line))));
        if (closesSubtitle)
            out.emplace_back();
    }
}

void convertBody(const Lines& lines, Lines& out)
{
    std::size_t body = 0;
    while (body < lines.size() && bodyStartIn(lines[body]) == std::string::npos)
        ++body;
    for (std::size_t i = body; i < lines.size(); ++i) {
        const std::string_view line =
            i == body ? std::string_view(lines[i]).substr(bodyStartIn(lines[i])) : std::string_view(lines[i]);
        const std::size_t before = out.size();
        for (std::string& piece : splitCrowdedLine(line)) {
            if (piece.find("<binary") != std::string::npos)
                return;
            convertBodyLine(std::move(piece), out);
        }
        // The file's last line (the closing tag of a pretty-printed book) adds no blank tail.
        if (i + 1 == lines.size())
            while (out.size() > before && trimControlAndSpace(out.back()).empty())
                out.pop_back();
    }
}

} // namespace

Fb2Book OpenFb2(std::string_view bytes)
{
    if (bytes.empty())
        throw Error("Файл пуст: в нём нет ни одной строки.");
    Fb2Text decoded = decodeFb2(bytes);
    std::string_view text = decoded.text;
    if (text.substr(0, Utf8Mark.size()) == Utf8Mark)
        text.remove_prefix(Utf8Mark.size());

    pugi::xml_document document;
    // The reader keeps what it parsed before an error, and it never loads external entities.
    // The text is UTF-8 now, whatever its declaration still says.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);

    Fb2Book book;
    book.readerError = !parsed || decoded.malformed;
    readHeader(document, book);
    document.reset();
    if (trimControlAndSpace(book.annotation).empty())
        book.fb2Text.clear();
    convertBody(joinBrokenTags(splitLines(text)), book.fb2Text);
    return book;
}

Lines normaliseFb2Text(const Lines& fb2Text)
{
    Lines folded;
    int blanks = 0;
    // The text of the items has a line break after every item, so a blank last item stays.
    for (auto& line : splitLines(linesWithLineFeeds(fb2Text))) {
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
