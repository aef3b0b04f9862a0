#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace verbonik {

// The text without its tags: every "<" with the first ">" after it on the same line (not
// past a line feed) removed, as the expression "<.*?>" does, in one linear scan. `tags`
// receives the number removed.
std::string stripTags(std::string_view text, std::size_t* tags = nullptr);

// The five predefined XML entities and numeric character references decoded, left to right;
// anything else that starts with "&" stays as it is.
std::string decodeXmlEntities(std::string_view text);

} // namespace verbonik
