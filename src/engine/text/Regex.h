#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct pcre2_real_code_8;

namespace verbonik {

// A compiled PCRE2 expression over UTF-8 text.
class Regex {
public:
    // Throws Error when the pattern does not compile.
    explicit Regex(std::string_view pattern, bool caseless = false);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool matches(std::string_view subject) const;
    // Every match, left to right, as (byte offset, byte length).
    std::vector<std::pair<std::size_t, std::size_t>> allMatches(std::string_view subject) const;
    // Every match replaced by `replacement` (taken literally); `replaced`, when given,
    // receives the number of matches.
    std::string replaceAll(std::string_view subject, std::string_view replacement, int* replaced = nullptr) const;

private:
    pcre2_real_code_8* code_ = nullptr;
};

} // namespace verbonik
