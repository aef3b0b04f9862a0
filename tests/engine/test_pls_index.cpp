/*
 * Exercises the pronunciation dictionary chain: reading PLS lexicons into name=value entries,
 * keeping them in a PLSIndex, and storing an index as a zlib-compressed file. A name resolves to
 * the last line that carries it, compared on its first 255 bytes. readPlsDictionary reports errors
 * in Russian with a line number, and indexPlsFile adds the file name and writes a .dmp file beside
 * a broken dictionary. The helpers at the top build lexicon XML one lexeme per line, so the
 * expected line numbers follow from how the pieces are stacked.
 */
#include "Error.h"
#include "document/FileBytes.h"
#include "document/ZlibStream.h"
#include "speech/DictionaryList.h"
#include "speech/PLSIndex.h"
#include "speech/PlsDictionary.h"
#include "speech/PlsIndexFile.h"

#include "support/TempFolder.h"
#include "text/Encodings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unordered_map>

using namespace verbonik;
namespace fs = std::filesystem;

namespace {

std::string lexicon(const std::string& lexemes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<lexicon version=\"1.0\" xmlns=\"http://www.w3.org/2005/01/pronunciation-lexicon\" "
           "alphabet=\"x-sampa\" xml:lang=\"ru\">\n" +
           lexemes + "</lexicon>\n";
}

std::string lexeme(const std::string& grapheme, const std::string& phoneme)
{
    // Each lexeme ends in a newline and so takes exactly one line of the file.
    return "<lexeme><grapheme>" + grapheme + "</grapheme><phoneme>" + phoneme + "</phoneme></lexeme>\n";
}

// A lexicon cut off after `lexemes`, its root never closed.
std::string cutOffLexicon(const std::string& lexemes)
{
    const std::string whole = lexicon(lexemes);
    // Cuts at the last closing root tag and drops it and the newline after it, so reading runs
    // into the end of the file with tags still open.
    return whole.substr(0, whole.rfind("</lexicon>"));
}


// A lexicon with the declaration `declaration` (and whatever follows it up to the root).
std::string declaredLexicon(const std::string& declaration, const std::string& lexemes)
{
    // The declaration may span several lines (the DTD below takes 15), and the root starts on the
    // line after it.
    return declaration + "\n<lexicon version=\"1.0\" alphabet=\"x-sampa\">\n" + lexemes + "</lexicon>\n";
}

std::string valueOf(const PLSIndex& index, const std::string& name)
{
    const auto value = index.valueOf(name);
    return value ? std::string(*value) : std::string("<none>");
}

} // namespace

// Every appended line is counted, even one without "=".
TEST(PLSIndex, LookUpYieldsTheLastLineOfAName)
{
    PLSIndex index;
    index.append("замок=zamok1");
    index.append("дом=dom");
    index.append("замок=zamok2");
    index.append("без знака равенства");
    EXPECT_EQ(index.count(), 4u);
    EXPECT_EQ(index.indexOfName("замок"), 2);
    EXPECT_EQ(valueOf(index, "замок"), "zamok2");
    EXPECT_EQ(index.indexOfName("Замок"), -1);                // case-sensitive
    EXPECT_EQ(index.indexOfName("без знака равенства"), -1);  // a line without "=" has no name
    index.clear();
    EXPECT_EQ(index.count(), 0u);
    EXPECT_EQ(index.indexOfName("дом"), -1);
}

// The first 255 bytes of each name are compared, so 255 a's followed by b and by c are one name.
// 254 a's differ from that prefix and find nothing.
TEST(PLSIndex, NamesAreComparedOnTheirFirst255Bytes)
{
    PLSIndex index;
    const std::string longName(255, 'a');
    index.append(longName + "b=first");
    EXPECT_EQ(valueOf(index, longName + "c"), "first");
    EXPECT_EQ(valueOf(index, std::string(254, 'a')), "<none>");
}

TEST(PLSIndex, ManyLinesAreFoundAsTheLastOfTheirNameWhetherAppendedOrTakenWhole)
{
    // Names repeat, some lines have none, long names share their first 255 bytes.
    const std::string longName(255, 'x');
    PLSIndex appended;
    std::string text;
    std::unordered_map<std::string, long> last;
    for (int i = 0; i < 50000; ++i) {
        std::string line;
        // Every 97th line has no name. Other multiples of 101 get a long name; they all share the
        // first 255 bytes, so they act as one name. The rest repeat слово0…слово19999.
        if (i % 97 == 0)
            line = "без имени " + std::to_string(i);
        else if (i % 101 == 0)
            line = longName + std::to_string(i % 3) + "=long" + std::to_string(i);
        else
            line = "слово" + std::to_string(i % 20000) + "=ph" + std::to_string(i);
        if (line.find('=') != std::string::npos)
            last[std::string(PLSIndex::nameOf(line)).substr(0, PLSIndex::NameBytes)] = i;
        appended.append(line);
        text += line + "\n";
    }
    // fromText must build from the whole text the same index that appending line by line builds.
    // text() must give back the lines each followed by a newline.
    const PLSIndex whole = PLSIndex::fromText(text);
    EXPECT_EQ(appended.text(), text);
    EXPECT_EQ(whole.count(), 50000u);
    for (const PLSIndex* index : {static_cast<const PLSIndex*>(&appended), &whole}) {
        for (const auto& [name, line] : last)
            ASSERT_EQ(index->indexOfName(name), line) << name;
        // 123 is a multiple of neither 97 nor 101, so its line is the plain слово one.
        EXPECT_EQ(index->line(123), "слово123=ph123");
        EXPECT_EQ(index->indexOfName("без имени 97"), -1);
        // i % 20000 stops at 19999, so this name never occurs.
        EXPECT_EQ(index->indexOfName("слово20000"), -1);
        // Any name with the long prefix resolves to the last multiple of 101 below 50000 that 97
        // does not divide: 101 × 495 = 49995, and 49995 % 97 = 40.
        EXPECT_EQ(valueOf(*index, longName + "anything"), "long49995");
    }
}

TEST(PlsDictionary, EachLexemeGivesItsFirstGraphemeAndTheFirstPhonemeAfterIt)
{
    // The cases cover a comment, extra graphemes and phonemes, "=" inside both parts, spaces kept
    // around a grapheme, and a phoneme with no grapheme. They also cover a grapheme with no
    // phoneme, alias and example elements, an empty first grapheme, an empty first phoneme, and
    // line breaks inside text.
    const PlsDictionary dictionary = readPlsDictionary(lexicon(
        "<!-- a comment -->\n"
        "<lexeme><grapheme>ёлка</grapheme><grapheme>елка</grapheme><phoneme>jolka</phoneme>"
        "<phoneme>second</phoneme></lexeme>\n"
        "<lexeme><grapheme>a=b</grapheme><phoneme>x=y</phoneme></lexeme>\n"
        "<lexeme><grapheme> пробел </grapheme><phoneme>p r o b</phoneme></lexeme>\n"
        "<lexeme><phoneme>orphan</phoneme></lexeme>\n"
        "<lexeme><grapheme>без фонемы</grapheme></lexeme>\n"
        "<lexeme><grapheme>псевдоним</grapheme><alias>alias</alias><example>пример</example>"
        "<phoneme>psevdanim</phoneme></lexeme>\n"
        "<lexeme><grapheme/><grapheme>второй</grapheme><phoneme>empty-first</phoneme></lexeme>\n"
        "<lexeme><grapheme>пусто</grapheme><phoneme/><phoneme>pusta</phoneme></lexeme>\n"
        "<lexeme><grapheme>перенос\n\tстроки</grapheme><phoneme>a\r\nb</phoneme></lexeme>\n"));
    EXPECT_TRUE(dictionary.error.empty());
    // The grapheme of "без фонемы" is not carried over to the next lexeme's phoneme.
    const Lines expected = {"ёлка=jolka",      "a=b=x=y",      " пробел =p r o b", "псевдоним=psevdanim",
                            "пусто=pusta", "перенос  строки=a b"};
    // Only the first grapheme counts, and an empty one yields no entry. An empty phoneme is passed
    // over for the next one. Newline and tab each become a space, and \r\n arrives as one newline
    // under XML line-end handling, giving "a b".
    EXPECT_EQ(dictionary.entries, expected);

    PLSIndex index;
    for (const auto& entry : dictionary.entries)
        index.append(entry);
    // Only the first grapheme of a lexeme is indexed, so елка is not found.
    EXPECT_EQ(valueOf(index, "ёлка"), "jolka");
    EXPECT_EQ(valueOf(index, "елка"), "<none>");
    // The name ends at the first "=", so "a=b=x=y" has the name a and the value b=x=y.
    EXPECT_EQ(valueOf(index, "a"), "b=x=y");
    // The spaces around пробел belong to its name.
    EXPECT_EQ(valueOf(index, "пробел"), "<none>");
}

TEST(PlsDictionary, WalkStartsAtTheFirstLexemeAndTakesEveryNodeAfterIt)
{
    // The meta element comes before the first lexeme and is skipped. The other element after it is
    // read like a lexeme, and both один entries are kept in order.
    const PlsDictionary dictionary = readPlsDictionary(
        "<lexicon><meta><grapheme>до</grapheme><phoneme>before</phoneme></meta>"
        "<lexeme><grapheme>один</grapheme><phoneme>1</phoneme></lexeme>"
        "<other><grapheme>два</grapheme><phoneme>2</phoneme></other>"
        "<lexeme><grapheme>один</grapheme><phoneme>last</phoneme></lexeme></lexicon>");
    const Lines expected = {"один=1", "два=2", "один=last"};
    EXPECT_EQ(dictionary.entries, expected);
}

TEST(PlsDictionary, ExternalEntitiesAreNeverLoaded)
{
    const PlsDictionary dictionary = readPlsDictionary(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lexicon [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
        "<lexicon><lexeme><grapheme>тайна</grapheme><phoneme>&secret;</phoneme></lexeme></lexicon>");
    // Passes when no entry holds text from the file the entity names.
    for (const auto& entry : dictionary.entries)
        EXPECT_EQ(entry.find("root:"), std::string::npos) << entry;
}

TEST(PlsDictionary, ABrokenDictionaryKeepsTheEntriesBeforeTheErrorAndIsDumped)
{
    TempFolder folder;
    // The третий lexeme closes lexeme over an open phoneme, so reading fails there, after раз and
    // два.
    const fs::path file = folder.write("ru.pls", lexicon(lexeme("раз", "raz") + lexeme("два", "dva") +
                                                         "<lexeme><grapheme>три</grapheme><phoneme>tri</lexeme>\n" +
                                                         lexeme("четыре", "chetyre")));
    PLSIndex index;
    index.append("старое=old");
    // indexPlsFile adds the entries read before the error to an index that already has lines, and
    // keeps those lines.
    const IndexedDictionary outcome = indexPlsFile(file, index);
    EXPECT_FALSE(outcome.missing);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(valueOf(index, "раз"), "raz");
    EXPECT_EQ(valueOf(index, "два"), "dva");
    EXPECT_EQ(valueOf(index, "четыре"), "<none>");
    EXPECT_EQ(valueOf(index, "старое"), "old");
    // The dump sits beside the dictionary with .dmp added. It holds what was parsed before the
    // error, nothing after it, and parses cleanly on its own.
    const std::string dump = readFileBytes(folder.path() / "ru.pls.dmp");
    EXPECT_NE(dump.find("<grapheme>два</grapheme>"), std::string::npos);
    EXPECT_EQ(dump.find("четыре"), std::string::npos);
    EXPECT_EQ(readPlsDictionary(dump).error, "");  // the dump is well-formed XML

    // A file that does not exist is reported as missing rather than as an error in its contents.
    const IndexedDictionary missing = indexPlsFile(folder.path() / "нет.pls", index);
    EXPECT_TRUE(missing.missing);
}

TEST(PlsDictionary, DictionariesAreDecodedAsTheirMarkOrDeclarationSays)
{
    // UTF-8 text that declares UTF-16; the UTF-16 cases convert it, and the last case reads it as
    // it is.
    const std::string utf8 = declaredLexicon("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", lexeme("замок", "zamok"));
    struct Case {
        std::string name;
        std::string bytes;
    };
    // Each case's bytes must read as замок=zamok. The encoding comes from a byte-order mark, from
    // the declaration (in either quotes and any letter case), from the shape of unmarked UTF-16LE,
    // or defaults to UTF-8 with no declaration.
    const Case cases[] = {
        {"windows-1251", utf8ToWindows1251(declaredLexicon("<?xml version=\"1.0\" encoding=\"windows-1251\"?>",
                                                           lexeme("замок", "zamok")))},
        {"Windows-1251, single quotes",
         utf8ToWindows1251(declaredLexicon("<?xml version='1.0' encoding='Windows-1251' standalone='yes'?>",
                                           lexeme("замок", "zamok")))},
        {"KOI8-R", declaredLexicon("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>", lexeme("\xDA\xC1\xCD\xCF\xCB", "zamok"))},
        {"ISO-8859-5", declaredLexicon("<?xml version=\"1.0\" encoding=\"iso-8859-5\"?>", lexeme("\xD7\xD0\xDC\xDE\xDA", "zamok"))},
        {"cp866", declaredLexicon("<?xml version=\"1.0\" encoding=\"cp866\"?>", lexeme("\xA7\xA0\xAC\xAE\xAA", "zamok"))},
        {"UTF-8 mark", "\xEF\xBB\xBF" + lexicon(lexeme("замок", "zamok"))},
        {"UTF-16LE mark", "\xFF\xFE" + utf8ToUtf16Le(utf8)},
        {"UTF-16BE mark", "\xFE\xFF" + utf8ToUtf16Be(utf8)},
        {"UTF-16LE without a mark", utf8ToUtf16Le(utf8)},
        {"no declaration", "<lexicon>" + lexeme("замок", "zamok") + "</lexicon>"},
        // A single-byte declaration cannot be right about UTF-16: the file is UTF-8.
        {"UTF-16 declared, UTF-8 written", utf8},
    };
    for (const auto& c : cases) {
        const PlsDictionary dictionary = readPlsDictionary(c.bytes);
        EXPECT_EQ(dictionary.error, "") << c.name;
        EXPECT_EQ(dictionary.entries, Lines{"замок=zamok"}) << c.name;
    }
}

TEST(PlsDictionary, BytesNotInTheEncodingStopTheReadingAtTheirLine)
{
    const std::string first = lexeme("dom", "dom");  // line 3
    struct Case {
        std::string name;
        std::string bytes;
        std::size_t line;
        std::string error;
    };
    const Case cases[] = {
        {"Windows-1251 in a UTF-8 file", lexicon(first + utf8ToWindows1251(lexeme("замок", "zamok"))), 4,
         "байты, недопустимые в кодировке utf-8"},
        {"a stray byte inside a phoneme", lexicon(first + lexeme("замок", "za\xFFmok")), 4,
         "байты, недопустимые в кодировке utf-8"},
        {"no declaration", "<lexicon>\n\n" + first + lexeme("замок", "\xFF") + "</lexicon>", 4,
         "байты, недопустимые в кодировке UTF-8"},
        {"a byte ASCII has not", declaredLexicon("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", first + lexeme("\xDA", "z")),
         4, "байты, недопустимые в кодировке us-ascii"},
        {"unknown encoding", declaredLexicon("<?xml version=\"1.0\" encoding=\"koi9\"?>", first), 1,
         "неизвестная кодировка koi9"},
    };
    for (const auto& c : cases) {
        const PlsDictionary dictionary = readPlsDictionary(c.bytes);
        EXPECT_EQ(dictionary.error, c.error) << c.name;
        EXPECT_EQ(dictionary.errorLine, c.line) << c.name;
        // The lexeme the bytes stopped in gives nothing, not an entry cut short.
        const Lines expected = c.error.starts_with("неизвестная") ? Lines{} : Lines{"dom=dom"};
        EXPECT_EQ(dictionary.entries, expected) << c.name;
    }
}

TEST(PlsDictionary, EntitiesOfTheDtdAreExpandedAndNeverLeftAsWritten)
{
    // lol is three two-byte letters, 6 bytes; each level multiplies by ten. So lol3 is 100 copies
    // (600 bytes) and lol7 is a million copies, 6,000,000 bytes, above the 1048576-byte cap. nl
    // holds two newlines.
    const std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE lexicon [\n  <!ENTITY st \"st\">\n"
                                "  <!ENTITY secret SYSTEM \"file:///etc/passwd\">\n  <!ENTITY lol \"лол\">\n"
                                "  <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                                "  <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
                                "  <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
                                "  <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
                                "  <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
                                "  <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
                                "  <!ENTITY nl \"a\nb\nc\">\n"
                                "]>";  // 15 lines, the root on line 16
    // &st; expands to st, &amp; to &, and &#x430; to а, giving the two entries every case keeps.
    const std::string good = lexeme("метро", "mʲɪ&st;tro") + lexeme("а&amp;б", "&#x430;");  // lines 17 and 18
    struct Case {
        std::string name;
        std::string reference;
        std::string error;
    };
    const Case cases[] = {
        {"external", "&secret;", "внешняя сущность &secret; не загружается"},
        {"undeclared", "&nbsp;", "сущность &nbsp; не объявлена"},
        {"bomb", "&lol7;", "подстановка сущностей даёт больше 1048576 байт текста"},
    };
    for (const auto& c : cases) {
        const PlsDictionary dictionary =
            readPlsDictionary(declaredLexicon(doctype, good + lexeme("тайна", "a" + c.reference) + lexeme("ещё", "x")));
        EXPECT_EQ(dictionary.error, c.error) << c.name;
        EXPECT_EQ(dictionary.errorLine, 19u) << c.name;
        EXPECT_EQ(dictionary.entries, (Lines{"метро=mʲɪsttro", "а&б=а"})) << c.name;
    }
    // An XML error after expansions, some of several lines, is told at its own line of the file.
    const PlsDictionary broken = readPlsDictionary(
        declaredLexicon(doctype, lexeme("много", "&lol3;&nl;") + "<lexeme><grapheme>x</lexeme>\n"));
    EXPECT_EQ(broken.errorLine, 18u);
    EXPECT_EQ(broken.error, "закрывающий тег не соответствует открывающему");
    ASSERT_EQ(broken.entries.size(), 1u);
    // lol3 gives 100 copies of лол, and the newlines of nl become spaces.
    EXPECT_EQ(broken.entries[0], "много=" + [] {
        std::string lols;
        for (int i = 0; i < 100; ++i)
            lols += "лол";
        return lols;
    }() + "a b c");
}

TEST(PlsDictionary, MessagesAreRussianAndNameTheFileAndTheLine)
{
    TempFolder folder;
    PLSIndex index;
    struct Case {
        std::string file;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"обрыв.pls", cutOffLexicon(lexeme("раз", "raz") + "<lexeme>\n<grapheme>два"),
         "строка 5: файл обрывается, не все теги закрыты."},
        {"тег.pls", lexicon(lexeme("раз", "raz") + "<lexeme>\n<grapheme>два</phoneme>"),
         "строка 5: закрывающий тег не соответствует открывающему."},
        {"пусто.pls", "", "строка 1: в файле нет ни одного элемента."},
        {"кодировка.pls", declaredLexicon("<?xml version='1.0' encoding='koi9'?>", ""), "строка 1: неизвестная кодировка koi9."},
    };
    for (const auto& c : cases) {
        const fs::path file = folder.write(c.file, c.bytes);
        // indexPlsFile adds the file's path in quotes ahead of the parser's message.
        EXPECT_EQ(indexPlsFile(file, index).error, "Ошибка в словаре \"" + file.string() + "\", " + c.message) << c.file;
    }
}

TEST(PlsDictionary, ADeepUnclosedDictionaryGivesADumpOfAFewTimesItsSize)
{
    TempFolder folder;
    std::string deep = cutOffLexicon(lexeme("раз", "raz") + "<lexeme>");
    // 100000 nested unclosed elements.
    for (int i = 0; i < 100000; ++i)
        deep += "<x>";
    const fs::path file = folder.write("глубокий.pls", deep);
    PLSIndex index;
    const IndexedDictionary outcome = indexPlsFile(file, index);
    EXPECT_NE(outcome.error.find("файл обрывается"), std::string::npos) << outcome.error;
    EXPECT_EQ(valueOf(index, "раз"), "raz");
    const std::string dump = readFileBytes(folder.path() / "глубокий.pls.dmp");
    // The dump stays within three times the input plus 100 bytes, with each node on its own line
    // rather than indented by depth. It still closes every open tag, since it parses without
    // error.
    EXPECT_LE(dump.size(), 3 * deep.size() + 100);
    EXPECT_NE(dump.find("\n<x>\n<x>\n"), std::string::npos);  // a node a line, not indented by depth
    EXPECT_EQ(readPlsDictionary(dump).error, "");                // and well-formed XML
}

TEST(PlsDictionary, ALaterDictionaryAndALaterRunWin)
{
    TempFolder folder;
    const fs::path first = folder.write("a.pls", lexicon(lexeme("замок", "first") + lexeme("дом", "dom")));
    const fs::path second = folder.write("b.pls", lexicon(lexeme("замок", "second")));
    PLSIndex index;
    for (const fs::path& path : {first, second})
        indexPlsFile(path, index);
    EXPECT_EQ(valueOf(index, "замок"), "second");
    EXPECT_EQ(index.count(), 3u);
    for (const fs::path& path : {first, second})
        indexPlsFile(path, index);
    // Indexing the same files again appends all three lines again rather than replacing them; the
    // last line of each name is still the same.
    EXPECT_EQ(index.count(), 6u);
    EXPECT_EQ(valueOf(index, "замок"), "second");
    EXPECT_EQ(valueOf(index, "дом"), "dom");
}

TEST(PlsIndexFile, RoundTripKeepsEveryLineInOrder)
{
    TempFolder folder;
    PLSIndex index;
    for (const std::string line : {"замок=zAmak", "ёж=jOsh", "замок=zamOk", "a=b=c", " пробел =p r"})
        index.append(line);
    const fs::path file = folder.path() / "IndexPLS.index";
    // The file is the zlib-compressed text, each line followed by "\n", in the order appended.
    saveIndexFile(file, index);
    const std::string text = inflateZlib(readFileBytes(file));
    EXPECT_EQ(text, "замок=zAmak\nёж=jOsh\nзамок=zamOk\na=b=c\n пробел =p r\n");
    EXPECT_EQ(loadIndexFile(file).text(), index.text());
    EXPECT_EQ(valueOf(loadIndexFile(file), "замок"), "zamOk");
    // Lines of a file written elsewhere may end in CR LF or CR, the last one in nothing.
    for (const char* written : {"a=1\r\nb=2\rc=3\n", "a=1\r\nb=2\rc=3", "a=1\r\nb=2\rc=3\r"}) {
        const PLSIndex loaded = indexFromFileBytes(compressZlib(written), file);
        EXPECT_EQ(loaded.text(), "a=1\nb=2\nc=3\n") << written;
        EXPECT_EQ(loaded.count(), 3u);
        EXPECT_EQ(valueOf(loaded, "c"), "3");
    }
    EXPECT_EQ(indexFromFileBytes(compressZlib(""), file).count(), 0u);
    // "\n\r\n" is two empty lines; an empty text has none.
    EXPECT_EQ(indexFromFileBytes(compressZlib("\n\r\n"), file).count(), 2u);  // two blank lines
}

TEST(PlsIndexFile, AnIndexWhoseLinesWouldNotFitInMemoryIsRefusedByTheirCost)
{
    const fs::path file = "/путь/IndexPLS.index";
    // The limit passed here is 4 MB. oneLine and shortLines are the same 1 MB of bytes, but one
    // line against 262144 lines.
    constexpr std::size_t limit = 4 << 20;
    std::string shortLines;
    for (int i = 0; i < (1 << 18); ++i)
        shortLines += "a=b\n";  // 1 MB of text, 256 K lines
    const std::string oneLine = "a=" + std::string(shortLines.size() - 3, 'b') + "\n";
    ASSERT_EQ(oneLine.size(), shortLines.size());

    EXPECT_EQ(indexFromFileBytes(compressZlib(oneLine), file, limit).count(), 1u);
    // The same short lines load under a limit four times larger, so the cost grows with the number
    // of lines, not only the bytes.
    EXPECT_EQ(indexFromFileBytes(compressZlib(shortLines), file, 4 * limit).count(), 1u << 18);
    try {
        indexFromFileBytes(compressZlib(shortLines), file, limit);
        ADD_FAILURE() << "an index of too many lines was loaded";
    } catch (const Error& failure) {
        // The message names the path and gives the limit in MB.
        EXPECT_EQ(std::string(failure.what()), "Файл \"/путь/IndexPLS.index\" повреждён или не является индексом "
                                                "PLS-словарей (его строки заняли бы больше 4 МБ памяти).");
    }
    // The machine's share is a quarter of its memory, never nothing.
    EXPECT_GE(indexMemoryLimit(), std::size_t{64} << 20);
}

TEST(PlsIndexFile, ADamagedFileNamesItself)
{
    TempFolder folder;
    PLSIndex index;
    index.append("a=b");
    const std::string good = indexFileBytes(index);
    // Bytes that are not zlib and a stream cut short by three bytes must both throw an Error whose
    // message holds the file name.
    for (const std::string& bytes : {std::string("not zlib at all"), good.substr(0, good.size() - 3)}) {
        const fs::path file = folder.write("IndexPLS.index", bytes);
        try {
            loadIndexFile(file);
            ADD_FAILURE() << "no error for a damaged file";
        } catch (const Error& failure) {
            EXPECT_NE(std::string(failure.what()).find("IndexPLS.index"), std::string::npos) << failure.what();
        }
    }
}

TEST(DictionaryList, LinesRoundTripAndBlankLinesStay)
{
    TempFolder folder;
    const fs::path file = folder.path() / "список.lst";
    // Each path is written on its own line ending in "\n", and a blank path is kept as a blank
    // line.
    writeDictionaryList(file, {"/a/ru.pls", "", "/b/en.pls"});
    EXPECT_EQ(readFileBytes(file), "/a/ru.pls\n\n/b/en.pls\n");
    EXPECT_EQ(readDictionaryList(file), (Lines{"/a/ru.pls", "", "/b/en.pls"}));
    // A UTF-8 byte-order mark and CR LF line ends are removed on reading.
    const fs::path windows = folder.write("windows.cfg", "\xEF\xBB\xBF/a/ru.pls\r\n/b/en.pls\r\n");
    EXPECT_EQ(readDictionaryList(windows), (Lines{"/a/ru.pls", "/b/en.pls"}));
}

TEST(DictionaryList, DictionariesAreFoundInEverySubfolder)
{
    TempFolder folder;
    folder.write("b.pls", "x");
    folder.write("sub/deeper/A.PLS", "x");
    folder.write("sub/notes.txt", "x");
    folder.write("sub/c.pls.dmp", "x");
    // The search goes into every subfolder and matches the extension in any letter case (A.PLS).
    // ".pls.dmp" and other extensions are left out, and b.pls comes before the deeper file.
    const Lines found = findFilesRecursively(folder.path(), ".pls");
    const Lines expected = {(folder.path() / "b.pls").string(), (folder.path() / "sub/deeper/A.PLS").string()};
    EXPECT_EQ(found, expected);
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(findFilesRecursively(folder.path() / "missing", ".pls").empty());
}
