#include "text/Regex.h"

#include "Error.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <utility>

namespace verbonik {
namespace {

struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    pcre2_match_data* data;
};

PCRE2_SPTR bytes(std::string_view text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

} // namespace

Regex::Regex(std::string_view pattern, bool caseless)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    const uint32_t options = PCRE2_UTF | PCRE2_UCP | (caseless ? PCRE2_CASELESS : 0);
    code_ = pcre2_compile(bytes(pattern), pattern.size(), options, &error, &offset, nullptr);
    if (code_ == nullptr) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw Error("Ошибка в регулярном выражении \"" + std::string(pattern) +
                    "\": " + reinterpret_cast<const char*>(message));
    }
    // Compiled to machine code where PCRE2 can; where it cannot, matching is interpreted
    // with the same results.
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
}

Regex::~Regex()
{
    pcre2_code_free(code_);
}

Regex::Regex(Regex&& other) noexcept : code_(std::exchange(other.code_, nullptr)) {}

Regex& Regex::operator=(Regex&& other) noexcept
{
    std::swap(code_, other.code_);
    return *this;
}

bool Regex::matches(std::string_view subject) const
{
    MatchData match(code_);
    return pcre2_match(code_, bytes(subject), subject.size(), 0, 0, match.data, nullptr) >= 0;
}

std::vector<std::pair<std::size_t, std::size_t>> Regex::allMatches(std::string_view subject) const
{
    std::vector<std::pair<std::size_t, std::size_t>> found;
    MatchData match(code_);
    PCRE2_SIZE start = 0;
    uint32_t options = 0;
    uint32_t checked = 0;
    while (start <= subject.size()) {
        int result = pcre2_match(code_, bytes(subject), subject.size(), start, options | checked, match.data, nullptr);
        // Machine code has a small stack of its own; the interpreter goes further with the heap.
        if (result == PCRE2_ERROR_JIT_STACKLIMIT)
            result = pcre2_match(code_, bytes(subject), subject.size(), start, options | checked | PCRE2_NO_JIT,
                                 match.data, nullptr);
        if (result == PCRE2_ERROR_NOMATCH && options != 0) {
            // No non-empty match at an empty match's place: step over one character.
            options = 0;
            ++start;
            while (start < subject.size() && (static_cast<unsigned char>(subject[start]) & 0xC0) == 0x80)
                ++start;
            continue;
        }
        if (result == PCRE2_ERROR_NOMATCH)
            break;
        if (result < 0) {
            // A match limit or another engine failure: the matches are not all known.
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(result, message, sizeof message);
            throw Error(std::string("ошибка регулярного выражения: ") + reinterpret_cast<const char*>(message));
        }
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(match.data);
        found.emplace_back(vector[0], vector[1] - vector[0]);
        start = vector[1];
        options = vector[0] == vector[1] ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
        // The first call checked the whole subject is UTF-8; checking it again on every call
        // would make a text with many matches cost its length times theirs.
        checked = PCRE2_NO_UTF_CHECK;
    }
    return found;
}

std::string Regex::replaceAll(std::string_view subject, std::string_view replacement, int* replaced) const
{
    const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string out(subject.size() + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int result = pcre2_substitute(code_, bytes(subject), subject.size(), 0, options, nullptr, nullptr,
                                            bytes(replacement), replacement.size(),
                                            reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (result >= 0) {
            out.resize(length);
            if (replaced != nullptr)
                *replaced = result;
            return out;
        }
        if (result != PCRE2_ERROR_NOMEMORY)
            throw Error("Ошибка при замене по регулярному выражению");
        out.assign(length, '\0');  // the length needed, the terminating zero included
    }
    throw Error("Ошибка при замене по регулярному выражению");
}

} // namespace verbonik
