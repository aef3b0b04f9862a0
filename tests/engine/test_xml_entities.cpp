/*
 * Tests EntityExpansion, which replaces references to internal entities declared in a document's
 * DOCTYPE with their values, and startOfOpenChild. An expansion is built from a text and a byte
 * budget. expanded() tells whether replacement text was produced and text() gives it. error() and
 * stoppedAt() say why and where expansion stopped, and documentOffset() leads a position in the
 * output back to the input.
 */
#include "speech/XmlEntities.h"

#include <gtest/gtest.h>

using namespace verbonik;

namespace {

constexpr std::size_t npos = std::string::npos;
// The budget, 1 MiB, is also what the bomb's error message quotes.
constexpr std::size_t Budget = 1 << 20;

// Wraps an internal subset and a body in a prolog, a DOCTYPE and a lexicon root, so expected
// results can be built the same way.
std::string document(const std::string& subset, const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE lexicon [\n" + subset + "\n]>\n<lexicon>" + body + "</lexicon>";
}

// The text the expansion gives: the document itself when nothing needed expanding.
std::string expandedText(const std::string& text, std::size_t budget = Budget)
{
    const EntityExpansion expansion(text, budget);
    return expansion.expanded() ? expansion.text() : text;
}

// Ten levels of ten references each: ten billion "ха" from a few hundred bytes.
std::string entityBomb()
{
    // Only the declarations are built here. A reference to l10 must run into the budget long
    // before its text could be produced.
    std::string subset = "<!ENTITY l0 \"ха\">";
    for (int level = 1; level <= 10; ++level) {
        subset += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            subset += "&l" + std::to_string(level - 1) + ";";
        subset += "\">";
    }
    return subset;
}

} // namespace

TEST(XmlEntities, InternalEntitiesAreExpandedWhereAReaderWouldExpandThem)
{
    // The subset checks several rules. The first declaration of st wins over the commented and
    // repeated ones. A '>' inside a quoted ATTLIST default does not end the subset. Single-quoted
    // values work, and a parameter entity with its reference is passed over.
    const std::string subset =
        "<!ENTITY st \"st\">\n<!-- <!ENTITY st \"comment\"> -->\n<!ENTITY st \"second declaration\">"
        "<!ELEMENT lexicon ANY><!ATTLIST lexicon alphabet CDATA \"x>y\">"
        "<!ENTITY nested 'a&st;b'><!ENTITY pair \"<grapheme>я</grapheme>\"><!ENTITY % pe \"ignored\">%pe;";
    struct Case {
        std::string name;
        std::string body;
        std::string expanded;
    };
    const Case cases[] = {
        {"in text", "<p>mʲɪ&st;tro</p>", "<p>mʲɪsttro</p>"},
        {"nested", "<p>&nested;&nested;</p>", "<p>astbastb</p>"},
        {"markup in the value", "<l>&pair;</l>", "<l><grapheme>я</grapheme></l>"},
        {"in an attribute", "<p a=\"&st;\"/>", "<p a=\"st\"/>"},
        {"predefined and characters stay", "<p>&amp;&lt;&#x430;&#1072;</p>", "<p>&amp;&lt;&#x430;&#1072;</p>"},
        {"not references", "<p>a & b &st b;</p>", "<p>a & b &st b;</p>"},
        {"comments, CDATA and instructions stay",
         "<!-- &nope; --><p><![CDATA[&nope;]]></p><?pi &nope;?>", "<!-- &nope; --><p><![CDATA[&nope;]]></p><?pi &nope;?>"},
    };
    for (const auto& c : cases) {
        const std::string text = document(subset, c.body);
        EXPECT_EQ(expandedText(text), document(subset, c.expanded)) << c.name;
        // npos from stoppedAt means expansion ran to the end of the document.
        EXPECT_EQ(EntityExpansion(text, Budget).stoppedAt(), npos) << c.name;
    }
    // Nothing to expand: the document is used as it is.
    EXPECT_FALSE(EntityExpansion("<a>&amp;</a>", Budget).expanded());
    EXPECT_FALSE(EntityExpansion(document(subset, "<p>ничего</p>"), Budget).expanded());
}

TEST(XmlEntities, ExpansionStopsAtAReferenceItCannotExpand)
{
    struct Case {
        std::string name;
        std::string subset;
        std::string error;
    };
    // Each case puts the reference "&x;" in the same place, so a fault found while expanding a
    // nested value is still reported at that outer reference.
    const Case cases[] = {
        {"undeclared", "", "сущность &x; не объявлена"},
        {"external", "<!ENTITY x SYSTEM \"file:///etc/passwd\">", "внешняя сущность &x; не загружается"},
        {"public", "<!ENTITY x PUBLIC \"-//A//B\" \"http://example.com/x\">", "внешняя сущность &x; не загружается"},
        {"itself", "<!ENTITY x \"a&y;\"><!ENTITY y \"&x;\">", "сущность &x; ссылается сама на себя"},
        {"undeclared inside", "<!ENTITY x \"a&z;b\">", "сущность &z; не объявлена"},
        {"bomb", entityBomb() + "<!ENTITY x \"&l10;\">",
         "подстановка сущностей даёт больше " + std::to_string(Budget) + " байт текста"},
    };
    for (const auto& c : cases) {
        const std::string before = document(c.subset, "<p>раз</p>\n<p>");
        const std::string text = before + "&x;</p>";
        const EntityExpansion expansion(text, Budget);
        EXPECT_EQ(expansion.error(), c.error) << c.name;
        // stoppedAt is the byte offset in the input of the reference that could not be expanded.
        EXPECT_EQ(expansion.stoppedAt(), before.size()) << c.name;
        // What was read before stays, and nothing of the reference that stopped it.
        ASSERT_TRUE(expansion.expanded()) << c.name;
        EXPECT_EQ(expansion.text(), before) << c.name;
    }
}

TEST(XmlEntities, EveryExpansionIsChargedSoEmptyEntitiesCannotRunForever)
{
    // A million references to an empty entity make no text, but still cost their work.
    std::string refs;
    for (int i = 0; i < 1000; ++i)
        refs += "&e;";
    // The body makes 999 direct references to e plus two to d, each d holding a thousand more. No
    // text comes of it, yet a 4000 budget is exceeded while 10000 suffices.
    const std::string text =
        document("<!ENTITY e \"\"><!ENTITY d \"" + refs + "\">", "<p>" + refs.substr(0, 3 * 999) + "&d;&d;</p>");
    const EntityExpansion expansion(text, 4000);
    EXPECT_NE(expansion.error().find("подстановка сущностей"), npos) << expansion.error();
    EXPECT_EQ(EntityExpansion(text, 10000).stoppedAt(), npos);
}

TEST(XmlEntities, AMalformedDoctypeStopsBeforeIt)
{
    const std::string prolog = "<?xml version=\"1.0\"?>\n<!-- c -->\n";
    // The three DOCTYPEs are unclosed, followed by junk after the declarations, or missing the
    // final '>'.
    for (const char* doctype : {"<!DOCTYPE a [<!ENTITY x \"1\">", "<!DOCTYPE a [<!ENTITY x \"1\"> junk]>",
                                       "<!DOCTYPE a [<!ENTITY x \"1\">]"}) {
        const EntityExpansion expansion(prolog + doctype + "<a>&x;</a>", Budget);
        // Nothing from the DOCTYPE on is used, and the prolog before it is kept as text.
        EXPECT_EQ(expansion.stoppedAt(), prolog.size()) << doctype;
        EXPECT_EQ(expansion.text(), prolog) << doctype;
        EXPECT_EQ(expansion.error(), "ошибка в объявлении типа документа (DOCTYPE)");
    }
}

TEST(XmlEntities, OffsetsInTheExpandedTextLeadBackToTheDocument)
{
    const std::string text = document("<!ENTITY lines \"1\n2\n3\n\">", "<p>&lines;</p>\n<q>&lines;x</q>");
    const EntityExpansion expansion(text, Budget);
    ASSERT_TRUE(expansion.expanded());
    const std::string& out = expansion.text();
    const std::size_t first = text.find("&lines;");
    const std::size_t second = text.find("&lines;", first + 1);
    // An offset inside an expanded value leads to the start of its reference. An offset outside
    // one leads to the matching input byte, allowing for the length change of each earlier
    // reference.
    EXPECT_EQ(expansion.documentOffset(3), 3u);                                      // before any
    EXPECT_EQ(expansion.documentOffset(out.find("2\n3", out.find("<p>"))), first);  // inside the first
    EXPECT_EQ(expansion.documentOffset(out.find("</p>")), text.find("</p>"));        // between
    EXPECT_EQ(expansion.documentOffset(out.rfind("2\n3")), second);                  // inside the second
    EXPECT_EQ(expansion.documentOffset(out.find("x</q>")), text.find("x</q>"));      // after
}

TEST(XmlEntities, TheOpenChildOfTheRootIsWhereACutDocumentStops)
{
    const std::string head = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"<b>\">]><l>";
    const std::string done = "<lexeme a=\"x>y\"><g>раз</g><br/></lexeme><!-- <lexeme> --><empty/>";
    struct Case {
        std::string tail;
        std::size_t expected;  // npos: the whole text
    };
    // A cut inside a child gives that child's start, just after done. A complete child, or a tag
    // cut short at the root's level, gives the whole text. "</lexeme>" inside CDATA does not close
    // the child.
    const Case cases[] = {
        {"", npos},
        {"<lexeme><g>два</g><p>dv", head.size() + done.size()},
        {"<lexeme><g>два</g><p>dva</p></lexeme>", npos},
        {"<lexeme><g>два</g></lexeme>\n<lexe", npos},  // a tag cut short at the root's level
        {"<lexeme><![CDATA[</lexeme>]]><g>", head.size() + done.size()},
    };
    for (const auto& c : cases) {
        const std::string text = head + done + c.tail;
        // The head declares an entity whose value is a tag, but the raw text is scanned here, so
        // "<b>" never opens a child.
        EXPECT_EQ(startOfOpenChild(text), c.expected == npos ? text.size() : c.expected) << c.tail;
    }
}
