#pragma once

#include <string>

namespace verbonik {

// What a system error number means, in Russian: the common file errors have their own text,
// any other keeps the system's text after a Russian lead.
std::string systemErrorText(int error);

} // namespace verbonik
