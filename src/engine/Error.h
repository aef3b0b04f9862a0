#pragma once

#include <stdexcept>
#include <string>

namespace verbonik {

// A failure the user should read about: the message is the Russian text shown in the
// error report.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace verbonik
