/*
 * Generates deterministic text from one Mersenne Twister seeded by the caller. Each sentence has 3
 * to 14 words, joined by randomly chosen joints and closed by a random ending. A paragraph ends
 * after a randomly drawn count of 1 to 40 sentences.
 */
#include "RussianTextGenerator.h"

#include <array>
#include <random>
#include <string_view>

namespace verbonik::bench {
namespace {

constexpr std::array<std::string_view, 48> Words = {
    "замок", "мука", "атлас", "белки", "стоит", "дорога", "орган", "кружки", "парить", "полки",
    "он", "она", "они", "был", "была", "в", "на", "и", "но", "что", "как", "когда", "потом",
    "старый", "город", "лес", "река", "дом", "ночь", "утро", "свет", "тень", "ветер", "шёл",
    "сказал", "видел", "думал", "всё", "ещё", "никогда", "сегодня", "вокруг", "вдали", "тихо",
    "Москва", "Пётр", "Анна", "ёлка"};
// The first ten words are homographs.
constexpr std::size_t Homographs = 10;
// Repeated entries weight the draw: a full stop is three times as likely as each other ending, and
// a plain space three times as likely as each other joint.
constexpr std::array<std::string_view, 8> Endings = {". ", ". ", ". ", "! ", "? ", "… ", "?… ", "!.. "};
constexpr std::array<std::string_view, 6> Joints = {" ", " ", " ", ", ", " — ", ",-"};

} // namespace

std::string generateRussianText(std::size_t bytes, std::uint32_t seed, double homographShare)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    const auto nextWord = [&]() -> std::string_view {
        // A negative share means a uniform draw over all 48 words; otherwise a coin with that
        // share decides between the 10 homographs and the other 38.
        if (homographShare < 0)
            return Words[random() % Words.size()];
        if (share(random) < homographShare)
            return Words[random() % Homographs];
        return Words[Homographs + random() % (Words.size() - Homographs)];
    };
    std::string text;
    text.reserve(bytes + 256);
    std::size_t sentencesLeft = 1 + random() % 40;
    // The size is only checked between sentences, so the result overshoots `bytes` by up to one
    // sentence.
    while (text.size() < bytes) {
        const std::size_t words = 3 + random() % 12;
        for (std::size_t i = 0; i < words; ++i) {
            text += nextWord();
            if (i + 1 < words)
                text += Joints[random() % Joints.size()];
        }
        text += Endings[random() % Endings.size()];
        if (--sentencesLeft == 0) {
            // Every ending finishes with a space, which becomes the line feed, so each paragraph
            // ends with punctuation followed by a newline.
            text.back() = '\n';
            sentencesLeft = 1 + random() % 40;
        }
    }
    return text;
}

} // namespace verbonik::bench
