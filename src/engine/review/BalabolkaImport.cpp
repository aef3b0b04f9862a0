/*
 * Builds found-table records from a decoded list, one per line, split at each line's first "=".
 */
#include "review/BalabolkaImport.h"

#include "text/Encodings.h"
#include "text/Lines.h"
#include "text/Trim.h"

namespace verbonik {

std::vector<FoundRecord> parseBalabolkaList(std::string_view bytes)
{
    std::vector<FoundRecord> records;
    for (const auto& line : splitLines(decodeListText(bytes))) {
        const std::size_t equals = line.find('=');
        // A line without "=" becomes the phrase whole.
        std::string_view phrase = equals == std::string::npos ? std::string_view(line)
                                                              : std::string_view(line).substr(equals + 1);
        // Only the phrase's start is stripped; its end keeps any trailing blanks.
        while (!phrase.empty() && static_cast<unsigned char>(phrase.front()) <= 32)
            phrase.remove_prefix(1);
        const std::string_view omograph =
            equals == std::string::npos ? std::string_view() : trimControlAndSpace(std::string_view(line).substr(0, equals));
        records.push_back({std::nullopt, std::string(omograph), "0", std::string(phrase), std::nullopt});
    }
    return records;
}

} // namespace verbonik
