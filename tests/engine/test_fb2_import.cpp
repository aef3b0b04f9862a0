#include "Error.h"
#include "document/Fb2Import.h"
#include "text/Encodings.h"

#include <gtest/gtest.h>

using namespace verbonik;

namespace {

const std::string Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const std::string Opening = "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">";

std::string description(const std::string& titleInfo)
{
    return "<description>\n<title-info>\n" + titleInfo + "\n</title-info>\n</description>";
}

const std::string PetrovHeader = description(
    "<author><first-name>Иван</first-name><last-name>Петров</last-name></author>\n"
    "<book-title>Книга</book-title>\n<annotation><p>Аннотация.</p></annotation>");

std::string book(const std::string& header, const std::string& body)
{
    return Declaration + "\n" + Opening + "\n" + header + "\n" + body + "\n</FictionBook>";
}

Lines import(const std::string& bytes)
{
    return normaliseFb2Text(OpenFb2(bytes).fb2Text);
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
    EXPECT_EQ(result.annotation, "Один два.\r\n    \r\n    Три.");
}

TEST(Fb2Import, BodyCases)
{
    struct Case {
        std::string name;
        std::string body;
        Lines lines;
    };
    const Case cases[] = {
        {"indentation adds up", "<body>\n  <p>Текст.</p>", {"      Текст."}},
        {"paragraph broken across lines", "<body>\n<p>Начало\nсередина\nконец.</p>", {"    Начало", "конец."}},
        {"text after binary is not converted",
         "<body>\n<p>Текст.</p>\n<binary id=\"1\">AAAA</binary>\n<body name=\"notes\">\n<p>Сноска.</p>",
         {"    Текст."}},
        {"body start tag with attributes", "<body xmlns:l=\"http://www.w3.org/1999/xlink\">\n<p>Текст.</p>", {}},
        {"text before the body tag on its line is dropped", "<p>Вне.</p><body><p>Текст.</p>", {"    Текст."}},
        {"epigraph and cite set off", "<body>\n<epigraph>\n<p>Э.</p>\n</epigraph>\n<p>Т.</p>",
         {"", "    Э.", "", "    Т."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No annotation: the result is the body alone.
        EXPECT_EQ(import(book(description(""), c.body)), c.lines);
    }
}

TEST(Fb2Import, LastLineIsNeverExamined)
{
    const std::string twoLines = Declaration + "\n" + Opening + description("") +
                                 "<body><p>Текст.</p></body></FictionBook>";
    EXPECT_TRUE(import(twoLines).empty());
}

TEST(Fb2Import, Windows1251DeclarationIsConvertedOnlyWhenSpeltExactly)
{
    const std::string declared = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    const std::string text = book(PetrovHeader, "<body>\n<p>Текст.</p>\n</body>").substr(Declaration.size());
    const Lines converted = import(utf8ToWindows1251(declared + text));
    EXPECT_EQ(converted.front(), "    Иван Петров");
    EXPECT_EQ(converted.back(), "    Текст.");

    const std::string capital = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>";
    const Lines raw = import(utf8ToWindows1251(capital + text));
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.back().find("Текст"), std::string::npos);  // the bytes were not converted
}

TEST(Fb2Import, BrokenDocumentKeepsHeaderAndFullText)
{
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
    const Fb2Book notXml = OpenFb2("просто текст\n<body>\n<p>Текст.</p>\nконец");
    EXPECT_TRUE(notXml.readerError);
    EXPECT_EQ(normaliseFb2Text(notXml.fb2Text), Lines{"    Текст."});
}

TEST(Fb2Import, ExternalEntitiesAreNeverLoaded)
{
    const std::string withEntity = Declaration + "\n<!DOCTYPE FictionBook [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n" +
                                   Opening + "\n" +
                                   description("<annotation><p>А &secret; Б</p></annotation>") +
                                   "\n<body>\n<p>Т.</p>\n</body>\n</FictionBook>";
    const Fb2Book result = OpenFb2(withEntity);
    EXPECT_EQ(result.annotation.find("root:"), std::string::npos);
    EXPECT_NE(result.annotation.find("А"), std::string::npos);
}

TEST(Fb2Import, EmptyFileIsAnError)
{
    EXPECT_THROW(OpenFb2(""), Error);
}

TEST(Fb2Import, BlankLinesFold)
{
    EXPECT_EQ(normaliseFb2Text({"a", "", "b", "", "", "", "c", " ", "\t", "d"}), (Lines{"a", "b", "", "c", "\t", "d"}));
    EXPECT_EQ(normaliseFb2Text({"a\r\n\r\nb", "c\r\n"}), (Lines{"a", "b", "c"}));
}
