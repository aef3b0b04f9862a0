/*
 * Tests the stress survey against a dictionary fixture, a three-entry user list and three
 * homograph lines, all built in the fixture. surveyStresses sorts each multi-vowel word of a text
 * into one group: known with its stress, unknown, already stressed, homograph or capitals.
 * stressEdits turns the chosen stressed spellings into edits, and applyEdits writes them back into
 * the text. stressedLike copies a pattern's stress into a word's own case.
 */
#include "stress/WordStresses.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace verbonik {
namespace {

// The fixture's folder comes from a build-time definition, so the tests depend on that path
// holding stresses.scm.
const std::filesystem::path Fixture = std::filesystem::path(VERBONIK_FIXTURES_DIR) / "stresses.scm";

class WordStressesTest : public ::testing::Test {
protected:
    // sources_ keeps raw pointers to the two members declared before it. They must live as long as
    // sources_ does, which they do because all three are members of the same fixture.
    WordStressesTest()
        : dictionary_(StressDictionary::load(Fixture)),
          userList_(UserStresses::parse("молоко=мОлоко\nкракозябра=кракозЯбра\nпароход=пАроход\n"))
    {
        sources_.dictionary = &dictionary_;
        sources_.userList = &userList_;
        // "все" is listed as a homograph, yet the case table expects it ignored because it has one
        // vowel.
        sources_.homographs = homographKeys({"замок=зАмок,замОк", "мука=мУка,мукА", "все=всЁ"});
    }

    StressDictionary dictionary_;
    UserStresses userList_;
    StressSources sources_;
};

// What becomes of one word standing alone in a text.
enum class Outcome { Stressed, Unknown, AlreadyStressed, Homograph, Capitals, Ignored };

// One expected outcome per word. stressed and source are checked only for Stressed, and the
// default source is the dictionary.
struct WordCase {
    const char* word;
    Outcome outcome;
    const char* stressed = "";
    StressSource source = StressSource::Dictionary;
};

TEST_F(WordStressesTest, EachWordGetsItsStressOrIsLeftForAReason)
{
    // The multi-vowel count is 1 for every outcome but Ignored, so one-vowel words, Latin words
    // and words with a Latin letter stay out of every tally. Each other counter is 1 only for its
    // own outcome.
    const WordCase cases[] = {
        {"абажур", Outcome::Stressed, "абажУр"},
        {"Абажур", Outcome::Stressed, "АбажУр"},                   // capitalised
        {"москва", Outcome::Stressed, "москвА"},
        {"августа", Outcome::Stressed, "Августа"},                 // the month: its first vowel
        {"Августа", Outcome::Stressed, "АвгУста", StressSource::Name},  // a capital prefers the name
        {"аксенов", Outcome::Stressed, "аксЁнов", StressSource::Name},  // the only entry is a name's
        {"елку", Outcome::Stressed, "Ёлку"},                       // ё folded for the look-up
        {"Елку", Outcome::Stressed, "Ёлку"},
        {"ангел", Outcome::Stressed, "Ангел"},
        {"Ангел", Outcome::AlreadyStressed},                       // its capital is its stress
        {"кто-нибудь", Outcome::Stressed, "ктО-нибудь"},           // hyphenated, known whole
        {"собака-кошка", Outcome::Stressed, "собАка-кОшка"},       // known part by part
        {"кто-кракозябра", Outcome::Stressed, "кто-кракозЯбра", StressSource::UserList},
        {"собака-кракен", Outcome::Unknown},                      // a part unknown
        {"молоко", Outcome::Stressed, "мОлоко", StressSource::UserList},  // the user's list wins
        {"Пароход", Outcome::Stressed, "ПАроход", StressSource::UserList},
        {"кракозябра", Outcome::Stressed, "кракозЯбра", StressSource::UserList},
        {"броня", Outcome::Unknown},                               // the dictionary disagrees
        {"осел", Outcome::Unknown},                                // "осел" or "осёл"
        {"колобок", Outcome::Unknown},
        {"замок", Outcome::Homograph},
        {"Замок", Outcome::Homograph},
        {"замок-собака", Outcome::Homograph},                      // a part is a homograph
        {"ёлку", Outcome::AlreadyStressed},
        {"молОко", Outcome::AlreadyStressed},
        {"Окно", Outcome::Stressed, "ОкнО"},
        {"ОкнО", Outcome::AlreadyStressed},
        {"окн+о", Outcome::AlreadyStressed},
        {"окно\xCC\x81", Outcome::AlreadyStressed},                // the acute accent
        {"ОКНО", Outcome::Capitals},
        {"кот", Outcome::Ignored},                                 // one vowel
        {"все", Outcome::Ignored},
        {"window", Outcome::Ignored},
        {"окнo", Outcome::Ignored},                                // a Latin "o"
    };
    for (const WordCase& c : cases) {
        const StressSurvey survey = surveyStresses(c.word, sources_);
        const bool multiVowel = c.outcome != Outcome::Ignored;
        EXPECT_EQ(survey.multiVowelWords, multiVowel ? 1u : 0u) << c.word;
        EXPECT_EQ(survey.known.size(), c.outcome == Outcome::Stressed ? 1u : 0u) << c.word;
        EXPECT_EQ(survey.unknown.size(), c.outcome == Outcome::Unknown ? 1u : 0u) << c.word;
        EXPECT_EQ(survey.alreadyStressed, c.outcome == Outcome::AlreadyStressed ? 1u : 0u) << c.word;
        EXPECT_EQ(survey.homographWords, c.outcome == Outcome::Homograph ? 1u : 0u) << c.word;
        EXPECT_EQ(survey.capitalWords, c.outcome == Outcome::Capitals ? 1u : 0u) << c.word;
        // The size checks above already report a wrong count, so these guards only keep a failed
        // case from indexing an empty vector.
        if (c.outcome == Outcome::Stressed && !survey.known.empty()) {
            EXPECT_EQ(survey.known[0].word, c.word);
            EXPECT_EQ(survey.known[0].stressed, c.stressed) << c.word;
            EXPECT_EQ(survey.known[0].source, c.source) << c.word;
        }
        if (c.outcome == Outcome::Unknown && !survey.unknown.empty()) {
            EXPECT_EQ(survey.unknown[0].word, c.word);
            EXPECT_EQ(survey.unknown[0].stressed, "");
            EXPECT_EQ(survey.unknown[0].source, StressSource::Unknown);
        }
    }
}

TEST_F(WordStressesTest, DistinctSpellingsAreCountedInTheOrderTheyCome)
{
    // Punctuation, guillemets, dashes and line breaks separate words. Each spelling is counted
    // separately, case included.
    const StressSurvey survey =
        surveyStresses("Окно, окно и «окно»!\nМосква — колобок, окно-то; колобок 12окно замок.", sources_);
    ASSERT_EQ(survey.known.size(), 4u);
    EXPECT_EQ(survey.known[0].word, "Окно");
    EXPECT_EQ(survey.known[0].count, 1u);
    EXPECT_EQ(survey.known[1].word, "окно");
    EXPECT_EQ(survey.known[1].count, 3u);  // "12окно": digits end a word
    EXPECT_EQ(survey.known[2].word, "Москва");
    EXPECT_EQ(survey.known[2].stressed, "МосквА");
    EXPECT_EQ(survey.known[3].word, "окно-то");  // "то" has one vowel
    EXPECT_EQ(survey.known[3].stressed, "окнО-то");
    ASSERT_EQ(survey.unknown.size(), 1u);
    EXPECT_EQ(survey.unknown[0].word, "колобок");
    EXPECT_EQ(survey.unknown[0].count, 2u);
    EXPECT_EQ(survey.homographWords, 1u);
    // The nine are: Окно, окно, окно, Москва, колобок, окно-то, колобок, окно (from "12окно") and
    // замок. "и" has one vowel, so it is not counted.
    EXPECT_EQ(survey.multiVowelWords, 9u);
}

TEST_F(WordStressesTest, TheSurveysPlacesTakeTheChosenStresses)
{
    const std::string text = "Окно, окно и колобок; окно-то, замок и Москва окно";
    const StressSurvey survey = surveyStresses(text, sources_);
    // Known: Окно, окно, окно-то, Москва; unknown: колобок.
    ASSERT_EQ(survey.known.size(), 4u);
    ASSERT_EQ(survey.unknown.size(), 1u);
    // The six places are Окно, окно, колобок, окно-то, Москва and окно. The homograph замок gets
    // none.
    EXPECT_EQ(survey.places.size(), 6u);  // not the homograph
    std::size_t words = 0;
    // Choices follow the known entries, then the unknown ones. An empty string leaves "Окно" as it
    // is, and the last choice supplies the stress for the unknown колобок.
    const std::vector<std::string> chosen = {"", survey.known[1].stressed, survey.known[2].stressed,
                                             survey.known[3].stressed, "колобОк"};
    EXPECT_EQ(applyEdits(text, stressEdits(text, survey, chosen, &words)),
              "Окно, окнО и колобОк; окнО-то, замок и МосквА окнО");
    // The count is of distinct spellings that got an edit: окно, колобок, окно-то and Москва.
    EXPECT_EQ(words, 4u);
    // Another text is left as it is where it differs from the survey's.
    const std::string changed = "Окно, торт и колобок; окно-то, замок и Москва окно";
    // Only places that still hold the surveyed spelling take a stress. "торт" stands where the
    // second "окно" was, so nothing is written there.
    EXPECT_EQ(applyEdits(changed, stressEdits(changed, survey, chosen)),
              "Окно, торт и колобОк; окнО-то, замок и МосквА окнО");
}

// The dictionary pointer stays null here. Look-ups use the user list alone, so абажур, known only
// to the dictionary, falls to unknown.
TEST_F(WordStressesTest, WithoutADictionaryTheUsersListStillServes)
{
    StressSources userOnly;
    userOnly.userList = &userList_;
    const StressSurvey survey = surveyStresses("молоко и абажур", userOnly);
    ASSERT_EQ(survey.known.size(), 1u);
    EXPECT_EQ(survey.known[0].stressed, "мОлоко");
    ASSERT_EQ(survey.unknown.size(), 1u);
    EXPECT_EQ(survey.unknown[0].word, "абажур");
}

// The result is nullopt when the pattern would change nothing, as with "Ангел", or when its
// letters do not match the word's. A ё in the pattern replaces the word's е.
TEST(StressedLike, WritesThePatternsStressIntoTheWordsOwnCase)
{
    EXPECT_EQ(stressedLike("Москва", "москвА"), "МосквА");
    EXPECT_EQ(stressedLike("елка", "Ёлка"), "Ёлка");
    EXPECT_EQ(stressedLike("елка", "ёлка"), "ёлка");
    EXPECT_EQ(stressedLike("Ангел", "Ангел"), std::nullopt);
    EXPECT_EQ(stressedLike("окно", "дверь"), std::nullopt);
    EXPECT_EQ(stressedLike("окно", "окн"), std::nullopt);
}

TEST(StressEdits, EveryOccurrenceOfAChosenSpellingAndNothingElse)
{
    const std::string text = "Окно, окно и окнами; подоконник окно-то окно\nокно";
    std::size_t words = 0;
    const TextEdits edits = stressEdits(text, {{"окно", "окнО"}, {"Окно", "ОкнО"}, {"дверь", "дверь"},
                                               {"кошка-собака", "кОшка-собАка"}}, &words);
    EXPECT_EQ(applyEdits(text, edits), "ОкнО, окнО и окнами; подоконник окно-то окнО\nокнО");
    // Only whole listed spellings change. "окнами", "подоконник" and "окно-то" stay as they are,
    // and "дверь" mapped to itself makes no edit.
    EXPECT_EQ(edits.size(), 4u);
    EXPECT_EQ(words, 2u);
    // Edits come in text order, and each replaces just the stressed letter. Offset 6 with length 2
    // covers the last "о" of the leading "Окно", whose four Cyrillic letters take two bytes each.
    EXPECT_EQ(edits[0], (TextEdit{6, 2, "О"}));  // the stressed letter alone
    const std::string pets = "кошка-собака и елку";
    const TextEdits two = stressEdits(pets, {{"кошка-собака", "кОшка-собАка"}, {"елку", "Ёлку"}}, &words);
    EXPECT_EQ(applyEdits(pets, two), "кОшка-собАка и Ёлку");
    // The three edits are two stresses inside кошка-собака and one for Ёлку, which replaces е with
    // Ё. words counts the two spellings.
    EXPECT_EQ(two.size(), 3u);  // a stress each
    EXPECT_EQ(words, 2u);
    EXPECT_TRUE(stressEdits(text, {}).empty());
}

} // namespace
} // namespace verbonik
