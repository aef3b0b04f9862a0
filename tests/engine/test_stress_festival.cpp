// Festival's Russian voice reads the program's "+" output with the stress where the variant
// puts it. festvox-ru names a stressed vowel's segment with the letter doubled ("aa", "oo")
// and sets its syllable's stress to 1; an unstressed vowel keeps a plain or reduced name.
#include "stress/StressNotation.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace verbonik {
namespace {

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string runFestival(const std::filesystem::path& script)
{
    const std::string command = "festival --batch '" + script.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        ::pclose(pipe);
    }
    return output;
}

// The script prints, for each text, the line "TEXT <text>" and then one line per vowel
// segment: its name and its syllable's stress.
std::string festivalScript(const std::vector<std::string>& texts)
{
    std::string script = R"((if (not (member 'msu_ru_nsh_clunits (voice.list)))
  (begin (format t "NO RUSSIAN VOICE\n") (exit)))
(voice_msu_ru_nsh_clunits)
(define (show text)
  (let ((u (utt.synth (eval (list 'Utterance 'Text text)))))
    (format t "TEXT %s\n" text)
    (mapcar (lambda (s)
              (if (string-equal (item.feat s 'ph_vc) "+")
                  (format t "%s %s\n" (item.name s) (item.feat s 'R:SylStructure.parent.stress))))
            (utt.relation.items u 'Segment))))
)";
    for (const std::string& text : texts)
        script += "(show \"" + text + "\")\n";
    return script;
}

struct Vowel {
    std::string name;
    std::string stress;
};

// The vowel segments Festival printed for `text`.
std::vector<Vowel> vowelsOf(const std::string& output, const std::string& text)
{
    std::vector<Vowel> vowels;
    std::istringstream lines(output);
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("TEXT ", 0) == 0) {
            inside = line == "TEXT " + text;
            continue;
        }
        std::istringstream fields(line);
        Vowel vowel;
        if (inside && fields >> vowel.name >> vowel.stress)
            vowels.push_back(vowel);
    }
    return vowels;
}

TEST(FestivalReadsPlusStresses, TheStressedVowelIsWhereTheVariantPutsIt)
{
    if (!onPath("festival"))
        GTEST_SKIP() << "Festival is not installed (scripts/setup installs festival and festvox-ru)";
    const std::string firstSyllable = writeStressesAs("зАмок", StressNotation::Plus);
    const std::string secondSyllable = writeStressesAs("замОк", StressNotation::Plus);
    ASSERT_EQ(firstSyllable, "з+амок");
    ASSERT_EQ(secondSyllable, "зам+ок");

    TempFolder folder;
    const std::string output =
        runFestival(folder.write("stress.scm", festivalScript({firstSyllable, secondSyllable})));
    if (output.find("NO RUSSIAN VOICE") != std::string::npos)
        GTEST_SKIP() << "Festival has no Russian voice (festvox-ru is not installed)";

    // The stressed vowel: a doubled name and stress 1; the other one neither.
    const struct {
        std::string text;
        std::size_t stressed;  // which of the two vowels
        std::string name;
    } expected[] = {{firstSyllable, 0, "aa"}, {secondSyllable, 1, "oo"}};
    for (const auto& e : expected) {
        const std::vector<Vowel> vowels = vowelsOf(output, e.text);
        ASSERT_EQ(vowels.size(), 2u) << output;
        EXPECT_EQ(vowels[e.stressed].name, e.name) << e.text;
        EXPECT_EQ(vowels[e.stressed].stress, "1") << e.text;
        const Vowel& other = vowels[1 - e.stressed];
        EXPECT_EQ(other.stress, "0") << e.text;
        EXPECT_TRUE(other.name != "aa" && other.name != "oo") << e.text << ": " << other.name;
    }
}

} // namespace
} // namespace verbonik
