#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace verbonik {

enum class SaveEncoding { Utf8, Windows1251, Utf16Le };

// The bytes written for a text: UTF-8 as it is (a leading U+FEFF becomes EF BB BF again);
// Windows-1251 without a leading U+FEFF and without the characters it cannot represent;
// UTF-16LE always with its byte-order mark (FF FE), the only UTF-16 the reader recognises.
std::string encodeTextForSaving(std::string_view text, SaveEncoding encoding);

// Writes the text through a temporary file renamed into place; throws Error.
void saveTextFile(const std::filesystem::path& path, std::string_view text, SaveEncoding encoding);

} // namespace verbonik
