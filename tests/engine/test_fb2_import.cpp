/*
 * Tests FB2 import. OpenFb2 takes the file's raw bytes and picks their encoding from a byte-order
 * mark or the XML declaration. It collects the authors, book title and annotation from title-info
 * and converts the bodies into indented text in fb2Text. normaliseFb2Text then splits that text
 * into lines and folds blank ones. readerError records that the XML reader could not accept the
 * document, yet the text is still produced. The helpers assemble a book from a header and a body,
 * re-encode text through ICU, and split UTF-8 into code points to build UTF-16 by hand. Two markup
 * helpers, stripTags and decodeXmlEntities, are checked on their own.
 */
#include "Error.h"
#include "document/Fb2Import.h"
#include "document/Fb2Markup.h"
#include "text/Encodings.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

using namespace verbonik;

namespace {

// Tests that cut or overwrite the declaration rely on its size, so it is kept apart from the
// opening tag.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const std::string Opening = "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">";

std::string description(const std::string& titleInfo)
{
    return "<description>\n<title-info>\n" + titleInfo + "\n</title-info>\n</description>";
}

// Author, title and annotation: with a non-blank annotation these become the first three lines of
// the result, each followed by a blank line.
const std::string PetrovHeader = description(
    "<author><first-name>Иван</first-name><last-name>Петров</last-name></author>\n"
    "<book-title>Книга</book-title>\n<annotation><p>Аннотация.</p></annotation>");

// The body is pasted in as given, so a case may leave <body> unclosed and still get its text.
std::string book(const std::string& header, const std::string& body)
{
    return Declaration + "\n" + Opening + "\n" + header + "\n" + body + "\n</FictionBook>";
}

// What the user ends up with: the converted text split into lines and folded.
Lines import(const std::string& bytes)
{
    return normaliseFb2Text(OpenFb2(bytes).fb2Text);
}

// The text in another encoding, by ICU.
std::string namedUtf8ToBytes(const std::string& text, const char* encoding)
{
    // ucnv_convert writes at most the buffer's size and returns the length it produced. The string
    // is cut to that length, or emptied when ICU reports an error such as overflow, so a failed
    // conversion shows up as a missing result rather than zero bytes.
    std::string out(text.size() * 4 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_convert(encoding, "UTF-8", out.data(), static_cast<int32_t>(out.size()), text.data(),
                                        static_cast<int32_t>(text.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

// Decodes valid UTF-8 only; the lead byte gives the length and nothing is checked.
std::vector<char32_t> utf8ToCodePoints(const std::string& text)
{
    std::vector<char32_t> codePoints;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8CharLength(static_cast<unsigned char>(text[at]));
        // The mask 0xFF >> (length + 1) keeps 5, 4 or 3 payload bits of a 2-, 3- or 4-byte lead.
        // For П, encoded D0 9F, this gives (0x10 << 6) | 0x1F = 0x41F.
        char32_t c = length == 1 ? static_cast<unsigned char>(text[at]) : static_cast<unsigned char>(text[at]) & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        codePoints.push_back(c);
        at += length;
    }
    return codePoints;
}

} // namespace

TEST(Fb2Import, WorkedExample)
{
    const std::string body =
        "<body>\n"
        "<title><p>Глава 1</p></title>\n"
        "<section>\n"
        "<p>Первый абзац.</p>\n"
        "<p>Второй <emphasis>абзац</emphasis>.</p>\n"
        "<empty-line/>\n"
        "<poem>\n"
        "<stanza>\n"
        "<v>Строка один,</v>\n"
        "<v>строка два.</v>\n"
        "</stanza>\n"
        "</poem>\n"
        "<subtitle>* * *</subtitle>\n"
        "<p>Третий абзац.</p>\n"
        "</section>\n"
        "</body>\n"
        "<body name=\"notes\">\n"
        "<section><title><p>1</p></title></section>\n"
        "</body>\n"
        "<binary id='i1'>...</binary>";
    const Fb2Book result = OpenFb2(book(PetrovHeader, body));
    EXPECT_FALSE(result.readerError);
    EXPECT_EQ(result.authors, "Иван Петров");
    EXPECT_EQ(result.bookTitle, "Книга");
    EXPECT_EQ(result.annotation, "Аннотация.");
    // Prose paragraphs and titles get four spaces and verse lines five. The subtitle stays flush.
    // A blank line follows each header item, title, stanza, empty-line and section end. The notes
    // body's name appears as a line of its own, and nothing of <binary> appears.
    const Lines expected = {
        "    Иван Петров", "", "    Книга", "", "    Аннотация.", "", "    Глава 1", "", "    Первый абзац.",
        "    Второй абзац.", "", "     Строка один,", "     строка два.", "", "* * *", "", "    Третий абзац.", "",
        "notes", "", "    1", ""};
    EXPECT_EQ(normaliseFb2Text(result.fb2Text), expected);
}

TEST(Fb2Import, HeaderCases)
{
    struct Case {
        std::string name;
        std::string titleInfo;
        std::string firstLine;  // of the result; the body is one paragraph
    };
    // Authors are joined with commas, their name parts in document order, and the nickname is left
    // out; without a non-blank annotation no header is written at all.
    const Case cases[] = {
        {"no annotation drops the header", "<author><first-name>Иван</first-name></author><book-title>Книга</book-title>",
         "    Текст."},
        {"blank annotation drops the header", "<book-title>Книга</book-title><annotation> <p> </p> </annotation>",
         "    Текст."},
        {"two authors",
         "<author><first-name>Иван</first-name><last-name>Петров</last-name></author>"
         "<author><first-name>Пётр</first-name><middle-name>Ильич</middle-name><last-name>Сидоров</last-name>"
         "<nickname>пс</nickname></author><annotation><p>А.</p></annotation>",
         "    Иван Петров, Пётр Ильич Сидоров"},
        {"last name first", "<author><last-name>Петров</last-name><first-name>Иван</first-name></author>"
                            "<annotation><p>А.</p></annotation>",
         "    Петров Иван"},
        // An author without name parts gives an empty name; its line is blank and folds away.
        {"author without name parts", "<author><email>a@b</email></author><annotation><p>А.</p></annotation>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines lines = import(book(description(c.titleInfo), "<body>\n<p>Текст.</p>\n</body>"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.firstLine);
    }
}

TEST(Fb2Import, AnnotationParagraphsStartIndentedLines)
{
    const Fb2Book result = OpenFb2(book(
        description("<annotation><p>Один <emphasis>два</emphasis>.</p><empty-line/><cite><p>Три.</p></cite></annotation>"),
        "<body>\n</body>"));
    // Annotation paragraphs are joined by "\r\n", and every one after the first starts with four
    // spaces; <empty-line/> yields an indented blank line.
    EXPECT_EQ(result.annotation, "Один два.\r\n    \r\n    Три.");
}

TEST(Fb2Import, APrettyPrintedBookComesOutAsBefore)
{
    // One block per line, indented as common tools write it: the conversion is the original one.
    const std::string body =
        "  <body>\n"
        "    <title>\n"
        "      <p>Часть первая</p>\n"
        "    </title>\n"
        "    <section>\n"
        "      <epigraph>\n"
        "        <p>Эпиграф.</p>\n"
        "        <text-author>Автор</text-author>\n"
        "      </epigraph>\n"
        "      <p>Абзац <strong>один</strong>.</p>\n"
        "      <p>Абзац два.</p>\n"
        "      <cite>\n"
        "        <p>Цитата.</p>\n"
        "      </cite>\n"
        "    </section>\n"
        "  </body>";
    // The source indentation is added to the usual four spaces. The title's <p> at six spaces
    // gives 10, and the epigraph's and cite's <p> at eight give 12. The text-author keeps only its
    // own eight.
    const Lines expected = {"", "          Часть первая", "", "            Эпиграф.", "        Автор", "",
                            "          Абзац один.", "          Абзац два.", "", "            Цитата.", ""};
    EXPECT_EQ(import(book(description(""), body)), expected);
}

TEST(Fb2Import, BodyCases)
{
    struct Case {
        std::string name;
        std::string body;
        Lines lines;
    };
    // Only a paragraph's first line is indented. Everything after <binary> is dropped, including a
    // later notes body. Known entities and numeric references are decoded, and an unknown one
    // stays as written. Both literal and referenced no-break spaces turn into plain spaces.
    const Case cases[] = {
        {"indentation adds up", "<body>\n  <p>Текст.</p>", {"      Текст."}},
        {"a paragraph wrapped across lines keeps every line", "<body>\n<p>Начало\nсередина\nконец.</p>",
         {"    Начало", "середина", "конец."}},
        {"text after binary is not converted",
         "<body>\n<p>Текст.</p>\n<binary id=\"1\">AAAA</binary>\n<body name=\"notes\">\n<p>Сноска.</p>",
         {"    Текст."}},
        {"body start tag with attributes", "<body xmlns:l=\"http://www.w3.org/1999/xlink\">\n<p>Текст.</p>",
         {"    Текст."}},
        {"body start tag in capitals", "<BODY>\n<p>Текст.</p>", {"    Текст."}},
        {"text before the body tag on its line is dropped", "<p>Вне.</p><body><p>Текст.</p>", {"    Текст."}},
        {"epigraph and cite set off", "<body>\n<epigraph>\n<p>Э.</p>\n</epigraph>\n<p>Т.</p>",
         {"", "    Э.", "", "    Т."}},
        {"a tag broken across lines", "<body>\n<p>Слово <a l:href=\"#n1\"\n type=\"note\">[1]</a> дальше.</p>",
         {"    Слово [1] дальше."}},
        {"entities and character references", "<body>\n<p>&lt;тег&gt; &amp; &quot;з&#x430;мок&quot; &#1040; &apos;x&apos; &#x301; &bad;</p>",
         {"    <тег> & \"замок\" А 'x' \xCC\x81 &bad;"}},
        {"no-break spaces become spaces", "<body>\n<p>\xE2\x80\x94\xC2\xA0Замок&#160;стоит.</p>",
         {"    \xE2\x80\x94 Замок стоит."}},
        {"the notes body with its attributes", "<body>\n<p>Т.</p>\n</body>\n<body name='notes' xmlns=\"x\">\n<p>С.</p>",
         {"    Т.", "notes", "    С."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No annotation: the result is the body alone.
        EXPECT_EQ(import(book(description(""), c.body)), c.lines);
    }
}

TEST(Fb2Import, BooksOnOneOrTwoLinesComeOutPrettyPrinted)
{
    const std::string oneLineBody = "<body><title><p>Глава</p></title><section><p>Один.</p><p>Два "
                                    "<emphasis>слова</emphasis>.</p><empty-line/><poem><stanza><v>Строка,</v>"
                                    "<v>строка.</v></stanza></poem><p>Конец.</p></section></body>"
                                    "<body name=\"notes\"><section><p>Сноска.</p></section></body>"
                                    "<binary id=\"i\">AAAA</binary>";
    const Lines expected = {"    Иван Петров", "", "    Книга", "", "    Аннотация.", "", "    Глава", "",
                            "    Один.",       "    Два слова.", "", "     Строка,", "     строка.", "",
                            "    Конец.",      "", "notes", "    Сноска.", ""};
    const std::string twoLines = Declaration + "\n" + Opening + PetrovHeader + oneLineBody + "</FictionBook>";
    EXPECT_EQ(import(twoLines), expected);
    std::string oneLine = twoLines;
    // Replacing the line feed after the declaration with a space puts the whole book on one line.
    oneLine[Declaration.size()] = ' ';
    EXPECT_EQ(import(oneLine), expected);
}

TEST(Fb2Import, EveryDeclarationSpellingAndMarkDecodes)
{
    // The book without its declaration, so that each spelling below can be put in front.
    const std::string text = book(PetrovHeader, "<body>\n<p>Текст.</p>\n</body>").substr(Declaration.size());
    for (const std::string declaration :
         {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>",
          "<?xml version='1.0' encoding='cp1251'?>", "<?xml version=\"1.0\" encoding = \"WINDOWS-1251\" standalone=\"yes\"?>"}) {
        SCOPED_TRACE(declaration);
        // The declaration is converted along with the text, so the encoding it names really
        // describes the bytes.
        const Fb2Book result = OpenFb2(utf8ToWindows1251(declaration + text));
        EXPECT_FALSE(result.readerError);
        const Lines lines = normaliseFb2Text(result.fb2Text);
        EXPECT_EQ(lines.front(), "    Иван Петров");
        EXPECT_EQ(lines.back(), "    Текст.");
    }
    const std::string koi8 = "<?xml version=\"1.0\" encoding=\"koi8-r\"?>";
    EXPECT_EQ(import(namedUtf8ToBytes(koi8 + text, "koi8-r")).back(), "    Текст.");

    // UTF-16 with its mark, both byte orders.
    const std::string utf8 = Declaration + text;
    // The mark comes first, in each byte order, before the units.
    std::string little = "\xFF\xFE";
    std::string big = "\xFE\xFF";
    // Every code point in this text lies below U+10000, so each one becomes a single unit of two
    // bytes.
    for (const char32_t c : utf8ToCodePoints(utf8)) {
        little += static_cast<char>(c & 0xFF);
        little += static_cast<char>(c >> 8);
        big += static_cast<char>(c >> 8);
        big += static_cast<char>(c & 0xFF);
    }
    EXPECT_EQ(import(little).back(), "    Текст.");
    EXPECT_EQ(import(big).back(), "    Текст.");

    // Declared UTF-8 (or nothing declared) but not UTF-8: the reader's notice, the text kept.
    const Fb2Book wrong = OpenFb2(Declaration + utf8ToWindows1251(text));
    EXPECT_TRUE(wrong.readerError);
}

// 100000 nested tags are too deep to process recursively, and the import must still end with the
// inner word.
TEST(Fb2Import, NoDepthOrLengthStopsTheImport)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<emphasis>";
    deep += "глубоко";
    for (int i = 0; i < 100000; ++i)
        deep += "</emphasis>";
    const Fb2Book annotation = OpenFb2(book(description("<annotation><p>" + deep + "</p></annotation>"),
                                            "<body>\n<p>Текст.</p>\n</body>"));
    EXPECT_FALSE(annotation.readerError);
    EXPECT_EQ(annotation.annotation, "глубоко");
    const Fb2Book author = OpenFb2(book(description("<author><first-name>" + deep +
                                                    "</first-name></author><annotation><p>А.</p></annotation>"),
                                        "<body>\n<p>Текст.</p>\n</body>"));
    EXPECT_EQ(author.authors, "глубоко");

    // 12u << 20 is 12 × 1048576 bytes of comment; it and the CDATA block below vanish, and the
    // paragraphs on either side come through.
    const std::string comment = "<!--" + std::string(12u << 20, 'x') + "-->";
    const Lines lines = import(book(description(""), "<body>\n<p>До.</p>" + comment + "<p>После.</p>\n</body>"));
    EXPECT_EQ(lines, (Lines{"    До.", "    После."}));
    const std::string cdata = "<![CDATA[" + std::string(12u << 20, 'y') + "]]>";
    EXPECT_EQ(import(book(description(""), "<body>\n<p>До.</p>" + cdata + "<p>После.</p>\n</body>")),
              (Lines{"    До.", "    После."}));
    // Unclosed "<" by the million on one line: the scan stays linear.
    const Lines unclosed = import(book(description(""), "<body>\n<p>Т.</p>\n" + std::string(4u << 20, '<') + "\n</body>"));
    EXPECT_EQ(unclosed.front(), "    Т.");
}

TEST(Fb2Import, MarkupHelpers)
{
    std::size_t tags = 0;
    // Only <b> and </b> count as tags, so the count is 2; a "<" followed by a space, and one whose
    // ">" lies past a line break, stay as text.
    EXPECT_EQ(stripTags("a<b>c</b> < d <e\nf> g", &tags), "ac < d <e\nf> g");
    EXPECT_EQ(tags, 2u);
    // Entities are decoded once, so &amp;lt; becomes &lt;. &#0; and a reference above U+10FFFF
    // stay as written, as does a trailing lone "&".
    EXPECT_EQ(decodeXmlEntities("&amp;lt; &#0; &#x110000; &#65;&#x42;&"), "&lt; &#0; &#x110000; AB&");
}

TEST(Fb2Import, BrokenDocumentKeepsHeaderAndFullText)
{
    // A stray </section> breaks the XML, yet the header and every paragraph survive, and the
    // unclosed "Два" becomes a line of its own.
    const Fb2Book result =
        OpenFb2(book(PetrovHeader, "<body>\n<p>Один.</p>\n<p>Два</section>\n<p>Три.</p>\n</body>"));
    EXPECT_TRUE(result.readerError);
    EXPECT_EQ(normaliseFb2Text(result.fb2Text),
              (Lines{"    Иван Петров", "", "    Книга", "", "    Аннотация.", "", "    Один.", "    Два", "    Три."}));
}

TEST(Fb2Import, DocumentWithoutDescriptionStillGivesItsBody)
{
    const Fb2Book result = OpenFb2(Declaration + "\n<FictionBook>\n<body>\n<p>Текст.</p>\n</body>\n</FictionBook>");
    EXPECT_FALSE(result.readerError);
    EXPECT_EQ(normaliseFb2Text(result.fb2Text), Lines{"    Текст."});
    // Not XML at all: the reader reports an error, and the lines after <body> are still converted,
    // including the plain line "конец" with no indent.
    const Fb2Book notXml = OpenFb2("просто текст\n<body>\n<p>Текст.</p>\nконец");
    EXPECT_TRUE(notXml.readerError);
    EXPECT_EQ(normaliseFb2Text(notXml.fb2Text), (Lines{"    Текст.", "конец"}));
}

TEST(Fb2Import, ExternalEntitiesAreNeverLoaded)
{
    // The DOCTYPE declares an external entity that points at a system file, and the annotation
    // uses it.
    const std::string withEntity = Declaration + "\n<!DOCTYPE FictionBook [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n" +
                                   Opening + "\n" +
                                   description("<annotation><p>А &secret; Б</p></annotation>") +
                                   "\n<body>\n<p>Т.</p>\n</body>\n</FictionBook>";
    const Fb2Book result = OpenFb2(withEntity);
    // Only the letter А around the reference is expected; the named file's contents must not
    // appear.
    EXPECT_EQ(result.annotation.find("root:"), std::string::npos);
    EXPECT_NE(result.annotation.find("А"), std::string::npos);
}

TEST(Fb2Import, EmptyFileIsAnError)
{
    // No bytes at all means there is no encoding to pick, and the import throws.
    EXPECT_THROW(OpenFb2(""), Error);
}

TEST(Fb2Import, BlankLinesFold)
{
    // The folding keeps a final blank line, as the items' text has a break after each item.
    EXPECT_EQ(normaliseFb2Text({"a", "", ""}), (Lines{"a", ""}));
    // A lone blank line between text lines is dropped, and a run of three becomes one. A line of a
    // single space counts as blank, but a tab line does not.
    EXPECT_EQ(normaliseFb2Text({"a", "", "b", "", "", "", "c", " ", "\t", "d"}), (Lines{"a", "b", "", "c", "\t", "d"}));
    // Items are split at "\r\n". The blank line between a and b folds away, and a break that ends
    // an item adds no line.
    EXPECT_EQ(normaliseFb2Text({"a\r\n\r\nb", "c\r\n"}), (Lines{"a", "b", "c"}));
}
