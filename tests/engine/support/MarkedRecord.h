#pragma once

#include "homographs/FoundTable.h"

#include <cstdint>
#include <optional>
#include <string>

// A record whose phrase marks the occurrence it stands for between "⟨" and "⟩", as the search
// knows it; without the marks the record is as read from a file.
inline verbonik::FoundRecord markedRecord(const std::string& omograph, std::string phrase,
                                          std::optional<bool> check = std::nullopt, const std::string& index = "0")
{
    verbonik::FoundRecord record{check, omograph, index, phrase, std::nullopt};
    if (const std::size_t open = phrase.find("⟨"); open != std::string::npos) {
        phrase.erase(open, std::string("⟨").size());
        phrase.erase(phrase.find("⟩"), std::string("⟩").size());
        record.phrase = phrase;
        record.homographAt = static_cast<std::uint16_t>(open);
    }
    return record;
}
