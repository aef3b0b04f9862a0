#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verbonik {

// Where Debian's package festvox-ru puts the dictionary of its Russian voice, and the package.
inline constexpr std::string_view FestvoxDictionaryPath =
    "/usr/share/festival/voices/russian/msu_ru_nsh_clunits/dict/msu_ru_nsh_dict.scm";
inline constexpr std::string_view FestvoxPackage = "festvox-ru";

// The stress of a word form: the number of its stressed vowel, counted from 1 over the whole
// form (hyphenated parts included), and whether that vowel is read "ё". Vowel 0: none known.
struct FormStress {
    std::uint8_t vowel = 0;
    bool yo = false;

    bool known() const { return vowel != 0; }
    bool operator==(const FormStress&) const = default;
};

// What the dictionary says of one spelling: the stress of the common word and the stress of
// the name (first name, patronymic, surname) spelled so; either may be missing, or ambiguous
// when its entries disagree.
struct DictionaryEntry {
    FormStress common;
    FormStress name;
    bool commonAmbiguous = false;
    bool nameAmbiguous = false;
};

// The word forms of a Festival lexicon in its Scheme notation, one entry a line:
//   ("абажур" n (3))          the form, its part of speech, the number of the stressed vowel
//   ("аксенов" surname (2) fix_yo)   the stressed "е" is read "ё"
// Forms are kept in lower case with "ё" read as "е", so a text with or without the dots finds
// them. Whatever is not such an entry (a header line, a broken line) is passed over.
class StressDictionary {
public:
    StressDictionary();
    StressDictionary(StressDictionary&&) noexcept;
    StressDictionary& operator=(StressDictionary&&) noexcept;
    ~StressDictionary();

    // Reads the entries as the stream gives them, piece by piece.
    static StressDictionary read(std::istream& in);
    // Reads a file; throws Error with the reason when it cannot be read.
    static StressDictionary load(const std::filesystem::path& path);

    // The entry of a form given in lower case with "ё" read as "е"; nullptr when unknown.
    const DictionaryEntry* find(std::string_view foldedForm) const;
    // The number of distinct spellings.
    std::size_t size() const { return entries_.size(); }

    // One line of the file (without its line end): its entries go in.
    void addLine(std::string_view line);

private:
    void add(std::string_view form, std::string_view partOfSpeech, unsigned vowel, bool fixYo);
    std::string_view keep(std::string_view key);

    // The keys live in blocks that never move, so the table can hold views of them.
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0;
    std::unordered_map<std::string_view, DictionaryEntry> entries_;
};

// The dictionary of a file, read on the first call and kept for the rest of the run (by path);
// nullptr when the file is missing or unreadable, and then asked again at the next call, so a
// package installed meanwhile is found. Safe to call from any thread.
std::shared_ptr<const StressDictionary> sharedStressDictionary(const std::filesystem::path& path);

} // namespace verbonik
