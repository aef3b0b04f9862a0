#pragma once

#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/Words.h"

#include <cstdint>
#include <random>
#include <string>

// Some words of the text get a stressed (capital) vowel or a capital first letter, as a text
// half-way through its review has.
inline std::string stressSome(const std::string& text, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::string out;
    std::size_t last = 0;
    verbonik::forEachWord(text, verbonik::searchDelimiters(), [&](std::string_view word, std::size_t at) {
        out.append(text, last, at - last);
        last = at + word.size();
        const unsigned roll = random() % 6;
        if (roll == 0 && word.size() > 2)
            out += verbonik::toUpperUtf8(word.substr(0, 2)) + std::string(word.substr(2));  // first letter
        else if (roll == 1 && word.size() > 4)
            out += std::string(word.substr(0, 2)) + verbonik::toUpperUtf8(word.substr(2, 2)) +
                   std::string(word.substr(4));
        else
            out += word;
    });
    out.append(text, last);
    return out;
}
