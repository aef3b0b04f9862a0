#include "synthesis/FestivalText.h"
#include "synthesis/PhraseToSpeak.h"
#include "synthesis/PlusText.h"
#include "synthesis/SpeechScript.h"

#include "review/HomographPattern.h"
#include "review/Replacement.h"

#include <gtest/gtest.h>

using namespace verbonik;

namespace {

SpeechPiece text(const std::string& words)
{
    return {words, 0};
}

SpeechPiece pause(int milliseconds)
{
    return {std::string(), milliseconds};
}

} // namespace

TEST(PlusText, CapitalVowelStressesBecomePlusBeforeTheVowel)
{
    const struct {
        const char* text;
        const char* plus;
    } cases[] = {
        {"замОк", "зам+ок"},
        {"зАмок", "з+амок"},
        {"Старый зАмок стоял.", "Старый з+амок стоял."},
        {"кто-тО пришёл", "кто-т+о пришёл"},
        {"Вина и ВИНА", "Вина и ВИНА"},        // capitalised and all-capital words tell no stress
        {"замок", "замок"},                    // no stress written
        {"вОдЫ", "в+од+ы"},                    // every capital vowel of a stressed word
        {"Atlas Атлас", "Atlas Атлас"},
        {"", ""},
        // Already in "+" or U+0301: the same "+" text.
        {"зам+ок и за\u0301мок", "зам+ок и з+амок"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plusText(c.text), c.plus) << c.text;
    // A word spelt as a stressed variant of the list carries its stress, a first vowel too.
    const StressedSpellings spellings(Lines{"атлас=Атлас,атлАс"});
    EXPECT_EQ(plusText("Атлас и атлАс", spellings), "+атлас и атл+ас");
    EXPECT_EQ(plusText("Атлас и атлАс"), "Атлас и атл+ас");
}

TEST(SpeechScript, PausesLinesMarkupAndStresses)
{
    const struct {
        const char* text;
        SpeechScript script;
    } cases[] = {
        {"Старый зАмок стоял.", {text("Старый з+амок стоял.")}},
        {"Первая строка.\nВторая строка.\n", {text("Первая строка."), text("Вторая строка.")}},
        {"Первая. <silence msec=\"300\"/>\n", {text("Первая. "), pause(300)}},
        {"Один<silence_msec=\"100\"/>два", {text("Один"), pause(100), text("два")}},
        {"<silence msec=\"1200\"/>\nГлава первая\n\n<silence msec=\"500\"/>",
         {pause(1200), text("Глава первая"), pause(500)}},
        // Phoneme transcriptions are for another engine: left out, the words beside kept apart.
        {"Слово<phoneme ph=\"s l o v a\"/>рядом", {text("Слово рядом")}},
        {"Слово <phoneme_ph=\"x_y\"/>.", {text("Слово  .")}},
        // Not markup: a lone "<", an unclosed one, a pause without its attribute.
        {"3 < 5 и <b", {text("3 < 5 и <b")}},
        {"<silence/>x", {text(" x")}},
        {"<silence msec=\"99999999\"/>", {pause(LongestPauseMs)}},
        {"\n \n\t\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scriptOfText(c.text), c.script) << c.text;
}

TEST(FestivalText, KeepsWhatTheRussianVoiceReads)
{
    const struct {
        const char* plus;
        const char* festival;
    } cases[] = {
        {"Старый з+амок стоял на горе.", "Старый з+амок стоял на горе."},
        {"Он сказал: «зам+ок» — и ушёл…", "Он сказал: зам+ок, и ушёл."},
        {"кто-то - где-то", "кто-то, где-то"},
        {"Глава 12, стр. 5", "Глава 12, стр. 5"},
        {"№5 100% $ & @ _ ~ ^ | < > = * / \\ \" ( )", "5 100"},
        {"+ 5 + 3 +", "5 3"},
        {"слово , слово .", "слово, слово."},
        {"\xEF\xBB\xBFТекст", "Текст"},
        {"(system \"touch /tmp/x\")", "system touch tmp x"},
        {"ЁЛКА ёлка Ivona", "ЁЛКА ёлка Ivona"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(festivalText(c.plus), c.festival) << c.plus;
}

TEST(FestivalText, SchemeStringsEscapeQuotesAndBackslashes)
{
    EXPECT_EQ(schemeString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(schemeString("/tmp/файл 1.wav"), "\"/tmp/файл 1.wav\"");
}

TEST(PhraseToSpeak, ThePhraseWithEachVariantInPlusNotation)
{
    const auto expression = [](const std::string& homograph) {
        const std::string pattern(DefaultSearchPattern);
        const std::size_t hole = pattern.find("$$");
        return Regex(translatePattern(pattern.substr(0, hole) + escapedForPattern(homograph) + pattern.substr(hole + 2),
                                      ReplacementSeparators),
                     true);
    };
    FoundRecord castle{std::nullopt, "замок", "0", "Старый замок стоял на горе, и замок висел", std::nullopt, 13};
    FoundRecord written{std::nullopt, "замок", "1", "в зАмок <phoneme_ph=\"v_o_d_a\"/> вОды", std::nullopt};
    FoundRecord lost{std::nullopt, "атлас", "0", "Слово без омографа, но с вОдой", std::nullopt};
    const struct {
        const FoundRecord* record;
        const char* variant;
        const char* spoken;
    } cases[] = {
        {&castle, "замок", "Старый замок стоял на горе, и замок висел"},
        {&castle, "зАмок", "Старый з+амок стоял на горе, и замок висел"},
        {&castle, "замОк", "Старый зам+ок стоял на горе, и замок висел"},
        // A record read from a file knows no place: the occurrence nearest the middle; other
        // stressed words of the phrase keep their stresses, transcriptions are left out.
        {&written, "замОк", "в зам+ок   в+оды"},
        {&written, "зАмок", "в з+амок   в+оды"},
        {&lost, "Атлас", "Слово без омографа, но с в+одой"},
    };
    for (const auto& c : cases) {
        const SpeechScript script = phraseToSpeak(*c.record, expression(c.record->omograph), ReplacementSeparators, c.variant);
        ASSERT_EQ(script.size(), 1u) << c.spoken;
        EXPECT_EQ(script[0].text, c.spoken);
    }
    // A variant stressed on its first letter is known by the list's spellings.
    const FoundRecord atlas{std::nullopt, "атлас", "0", "Новый атлас мира", std::nullopt, 11};
    const StressedSpellings spellings(Lines{"атлас=Атлас,атлАс"});
    const auto spoken = [&](const char* variant) {
        return phraseToSpeak(atlas, expression("атлас"), ReplacementSeparators, variant, spellings).at(0).text;
    };
    EXPECT_EQ(spoken("Атлас"), "Новый +атлас мира");
    EXPECT_EQ(spoken("атлАс"), "Новый атл+ас мира");
}
