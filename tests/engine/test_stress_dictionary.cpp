/*
 * Tests reading a Festival Russian lexicon into a StressDictionary, in which each form maps to a
 * common stress and a name stress. Each stress is a vowel number and a flag marking an "е" that is
 * read "ё", along with whether the common reading is ambiguous. Malformed, overlong or stressless
 * lines are skipped. sharedStressDictionary loads a path once and then hands out the same
 * dictionary. UserStresses parses the user's word=stressed lines, and addUserStresses merges new
 * words into that file.
 */
#include "stress/StressDictionary.h"
#include "stress/UserStresses.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace verbonik {
namespace {

// VERBONIK_FIXTURES_DIR is given at build time.
const std::filesystem::path Fixture = std::filesystem::path(VERBONIK_FIXTURES_DIR) / "stresses.scm";

TEST(StressDictionary, ReadsTheFormsOfTheLexiconAndPassesOverTheRest)
{
    const StressDictionary dictionary = StressDictionary::load(Fixture);
    struct Expected {
        const char* form;
        FormStress common;
        FormStress name;
        bool commonAmbiguous;
    };
    // Vowels are counted from one. For example, "абажур" has the vowels а, а, у, so 3 is the final
    // "у", and "августа" is stressed on its first vowel as a month and its second as a name.
    const Expected cases[] = {
        {"абажур", {3, false}, {}, false},
        {"августа", {1, false}, {2, false}, false},   // a month and a name
        {"аксенов", {}, {2, true}, false},            // fix_yo: the stressed "е" is "ё"
        {"елку", {1, true}, {}, false},               // kept without the dots, read "ё"
        {"броня", {2, false}, {}, true},              // two stresses: none to trust
        {"осел", {2, false}, {}, true},               // "осел" and "осёл" meet
        {"кошка", {1, false}, {}, false},             // two entries on one line
        {"собака", {2, false}, {}, false},
        {"кто-нибудь", {1, false}, {}, false},
        {"дорога", {2, false}, {}, false},            // leading blanks
    };
    for (const Expected& c : cases) {
        const DictionaryEntry* entry = dictionary.find(c.form);
        ASSERT_NE(entry, nullptr) << c.form;
        EXPECT_EQ(entry->common, c.common) << c.form;
        EXPECT_EQ(entry->name, c.name) << c.form;
        EXPECT_EQ(entry->commonAmbiguous, c.commonAmbiguous) << c.form;
    }
    // No stress, a vowel the form does not have, a broken line, the header.
    for (const char* absent : {"кот", "длинная", "странный", "слово", "mncl", "ёлку"})
        EXPECT_EQ(dictionary.find(absent), nullptr) << absent;
    // Sixteen counts every form read from the fixture, including ones not listed above.
    EXPECT_EQ(dictionary.size(), 16u);
}

TEST(StressDictionary, ReadsCarriageReturnsAndPassesOverAnOverlongLine)
{
    // CRLF line endings are accepted, and the 10000-character line is skipped without ending the
    // read, which leaves two forms.
    std::string text = "(\"окно\" n (2))\r\n(\"" + std::string(10000, 'x') + "\" n (1))\r\n(\"пароход\" n (3))";
    std::istringstream in(text);
    const StressDictionary dictionary = StressDictionary::read(in);
    EXPECT_EQ(dictionary.size(), 2u);
    ASSERT_NE(dictionary.find("пароход"), nullptr);
    // In "пароход" the vowels are а, о, о, so 3 is the last "о".
    EXPECT_EQ(dictionary.find("пароход")->common, (FormStress{3, false}));
}

TEST(StressDictionary, AMissingFileIsReportedAndNotShared)
{
    EXPECT_THROW(StressDictionary::load("/nonexistent/dict.scm"), std::runtime_error);
    // Unlike load, a missing file gives a null pointer here, and the failure is not kept as a
    // shared result.
    EXPECT_EQ(sharedStressDictionary("/nonexistent/dict.scm"), nullptr);
    const auto first = sharedStressDictionary(Fixture);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sharedStressDictionary(Fixture), first);  // read once
}

TEST(StressDictionary, TheInstalledFestivalDictionary)
{
    // The test is skipped, not failed, when the package is absent.
    if (!std::filesystem::exists(FestvoxDictionaryPath))
        GTEST_SKIP() << "The package festvox-ru is not installed: no " << FestvoxDictionaryPath;
    const StressDictionary dictionary = StressDictionary::load(FestvoxDictionaryPath);
    EXPECT_GT(dictionary.size(), 170000u);
    const DictionaryEntry* lampshade = dictionary.find("абажур");
    ASSERT_NE(lampshade, nullptr);
    EXPECT_EQ(lampshade->common, (FormStress{3, false}));
    const DictionaryEntry* her = dictionary.find("ее");
    ASSERT_NE(her, nullptr);
    // The second vowel of "ее" is flagged as read "ё".
    EXPECT_EQ(her->common, (FormStress{2, true}));
    const DictionaryEntry* august = dictionary.find("августа");
    ASSERT_NE(august, nullptr);
    EXPECT_EQ(august->common, (FormStress{1, false}));
    EXPECT_EQ(august->name, (FormStress{2, false}));
    ASSERT_NE(dictionary.find("по-русски"), nullptr);
}

TEST(UserStresses, KeepsWellFormedLinesOnly)
{
    // The byte order mark, spaces and CR are trimmed, and keys are lowercased. A "+" or a
    // combining acute becomes a capital vowel, so "парох+од" gives "парохОд". A value without a
    // stress, in all capitals, or of another word is dropped, as is a line without "=".
    const UserStresses list = UserStresses::parse("\xEF\xBB\xBF"
                                                  "слово=слОво\n"
                                                  "  Москва = МосквА \r\n"
                                                  "ангел=Ангел\n"
                                                  "елка=ёлка\n"
                                                  "пароход=парох+од\n"
                                                  "облако=о\u0301блако\n"
                                                  "дом=дОм\n"        // one vowel, still a stress
                                                  "окно=окно\n"      // no stress marked
                                                  "окно=ОКНО\n"      // capitals tell nothing
                                                  "рука=нога\n"      // another word
                                                  "без знака равенства\n");
    ASSERT_NE(list.find("слово"), nullptr);
    EXPECT_EQ(*list.find("слово"), "слОво");
    EXPECT_EQ(*list.find("москва"), "москвА");
    EXPECT_EQ(*list.find("ангел"), "Ангел");
    EXPECT_EQ(*list.find("елка"), "ёлка");
    EXPECT_EQ(*list.find("дом"), "дОм");
    EXPECT_EQ(*list.find("пароход"), "парохОд");
    EXPECT_EQ(*list.find("облако"), "Облако");
    EXPECT_EQ(list.find("окно"), nullptr);
    EXPECT_EQ(list.find("рука"), nullptr);
    EXPECT_EQ(list.size(), 7u);
    // Windows-1251: "слово=слОво".
    const UserStresses ansi = UserStresses::parse("\xF1\xEB\xEE\xE2\xEE=\xF1\xEB\xCE\xE2\xEE\n");
    ASSERT_NE(ansi.find("слово"), nullptr);
    EXPECT_EQ(*ansi.find("слово"), "слОво");
}

TEST(UserStresses, AddedWordsJoinTheFileAndReplaceTheirOldLines)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "verbonik" / "Ударения.txt";
    // A missing file loads as an empty list. The folder "verbonik" does not exist yet, so
    // addUserStresses must create it.
    EXPECT_EQ(UserStresses::load(file).size(), 0u);
    // The key is stored lowercased, and the pair without a marked stress ("окно") is not written.
    addUserStresses(file, {{"Кракозябра", "кракозЯбра"}, {"окно", "окно"}});
    addUserStresses(file, {{"пароход", "парохОд"}});
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "кракозябра=кракозЯбра\nпароход=парохОд\n");
    // When the file is rewritten by hand with a comment line, a new entry for an existing key
    // replaces that key's line and keeps the comment.
    folder.write("verbonik/Ударения.txt", "# мои ударения\nкракозябра=кракОзябра\n");
    addUserStresses(file, {{"кракозябра", "кракозЯбра"}});
    std::ifstream again(file);
    text.assign((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "# мои ударения\nкракозябра=кракозЯбра\n");
}

} // namespace
} // namespace verbonik
