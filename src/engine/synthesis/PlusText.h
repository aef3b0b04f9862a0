#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// The text with every stress written as a capital vowel ("замОк") written the way the
// synthesizers read it, "+" before the stressed vowel ("зам+ок").
std::string plusText(std::string_view text);

} // namespace verbonik
