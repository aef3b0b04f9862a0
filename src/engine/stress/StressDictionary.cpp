/*
 * Builds a stress lookup from a Festival lexicon. read splits the stream into bounded lines,
 * addLine parses each entry, and add folds the form and merges its stress into one DictionaryEntry
 * per spelling. Each key is copied once into fixed-size blocks by keep, so the hash table can key
 * on string views that stay valid for the dictionary's life, moves included.
 * sharedStressDictionary caches loaded dictionaries per path behind a mutex.
 */
#include "stress/StressDictionary.h"

#include "Error.h"
#include "document/SystemError.h"
#include "stress/RussianWord.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>

namespace verbonik {
namespace {

// Blocks are 1 MiB. Every key comes from a line no longer than LongestLine, so a key always fits
// in a fresh block.
constexpr std::size_t KeyBlockSize = std::size_t{1} << 20;
// Entries are short; a longer line is no entry and is passed over without being held whole.
constexpr std::size_t LongestLine = 4096;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// A cursor over one line of the lexicon.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    bool atEnd() const { return at_ >= line_.size(); }
    void skipBlanks()
    {
        while (at_ < line_.size() && isBlank(line_[at_]))
            ++at_;
    }
    bool take(char c)
    {
        skipBlanks();
        if (at_ < line_.size() && line_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // The text up to the next `end` (which is passed), or nothing when there is none.
    bool takeUntil(char end, std::string_view& text)
    {
        const std::size_t stop = line_.find(end, at_);
        if (stop == std::string_view::npos)
            return false;
        text = line_.substr(at_, stop - at_);
        at_ = stop + 1;
        return true;
    }
    // A run of characters up to a blank or a parenthesis.
    std::string_view token()
    {
        skipBlanks();
        const std::size_t start = at_;
        while (at_ < line_.size() && !isBlank(line_[at_]) && line_[at_] != '(' && line_[at_] != ')')
            ++at_;
        return line_.substr(start, at_ - start);
    }
    // To the next "(" that may open an entry.
    bool seekEntry()
    {
        at_ = line_.find('(', at_);
        return at_ != std::string_view::npos;
    }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

bool isNameTag(std::string_view partOfSpeech)
{
    return partOfSpeech == "name" || partOfSpeech == "surname" || partOfSpeech == "sname";
}

// Joins one more entry's stress into what is known for the spelling.
void merge(FormStress& known, bool& ambiguous, FormStress stress)
{
    // The first known stress wins. A later, different stress only raises the flag, and a repeat of
    // the same stress changes nothing. Two entries for 'замок' with (2) and then (1) keep vowel 2
    // and mark it ambiguous.
    if (!known.known())
        known = stress;
    else if (!(known == stress))
        ambiguous = true;
}

// The N-th vowel (from 1) of a form and whether it is written or marked "ё".
bool stressedVowel(std::string_view form, unsigned vowel, bool fixYo, bool& yo)
{
    unsigned seen = 0;
    // Walks the form as written, not folded, so a written 'ё' is still seen. Hyphens and other
    // bytes are skipped, and vowels are counted across all hyphenated parts.
    for (std::size_t at = 0; at < form.size(); ++at) {
        const char32_t letter = russianLetterAt(form, at);
        if (letter == 0)
            continue;
        ++at;
        if (!isRussianVowelLetter(letter) || ++seen != vowel)
            continue;
        // fix_yo turns a stressed 'е' into 'ё'; no other stressed vowel is read as 'ё'.
        yo = letter == U'ё' || (fixYo && letter == U'е');
        return true;
    }
    return false;
}

} // namespace

StressDictionary::StressDictionary() = default;
StressDictionary::StressDictionary(StressDictionary&&) noexcept = default;
StressDictionary& StressDictionary::operator=(StressDictionary&&) noexcept = default;
StressDictionary::~StressDictionary() = default;

StressDictionary StressDictionary::read(std::istream& in)
{
    StressDictionary dictionary;
    dictionary.entries_.reserve(200000);
    std::array<char, 1 << 16> buffer{};
    std::string line;
    bool overlong = false;
    const auto endLine = [&] {
        if (!overlong)
            dictionary.addLine(line);
        line.clear();
        overlong = false;
    };
    // read fails on the last partial chunk, yet gcount still counts its bytes, so the loop ends
    // only when a read yields nothing.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(in.gcount()));
        for (std::size_t at = 0; at < piece.size();) {
            const std::size_t end = piece.find('\n', at);
            const std::string_view part = piece.substr(at, end == std::string_view::npos ? piece.size() - at : end - at);
            // A line that grows past LongestLine is marked overlong and its later pieces are
            // dropped. endLine then discards it whole rather than parsing a truncated entry.
            if (!overlong && line.size() + part.size() <= LongestLine)
                line += part;
            else
                overlong = true;
            if (end == std::string_view::npos)
                break;
            endLine();
            at = end + 1;
        }
    }
    // The text after the last newline is a line too; an empty one adds nothing.
    endLine();
    return dictionary;
}

StressDictionary StressDictionary::load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("Не удалось прочитать словарь ударений " + path.string() + ": " + systemErrorText(errno));
    StressDictionary dictionary = read(in);
    // The read loop always ends with eof and fail set, so only bad signals a read error.
    if (in.bad())
        throw Error("Не удалось прочитать словарь ударений " + path.string() + ": " + systemErrorText(errno));
    return dictionary;
}

void StressDictionary::addLine(std::string_view line)
{
    LineReader reader(line);
    while (reader.seekEntry()) {
        std::string_view form;
        std::string_view vowel;
        // seekEntry stopped on a '(', so take('(') succeeds and the cursor moves past it. A
        // failing entry therefore never loops, and the next search starts where parsing stopped.
        if (!reader.take('(') || !reader.take('"') || !reader.takeUntil('"', form))
            continue;
        const std::string_view partOfSpeech = reader.token();
        if (partOfSpeech.empty() || !reader.take('(') || !reader.takeUntil(')', vowel))
            continue;
        // One stressed vowel, a number of a digit or two; anything else tells no single stress.
        if (vowel.empty() || vowel.size() > 2 || vowel.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        bool fixYo = false;
        // Flags run until the closing ')'; only fix_yo matters, and any other flag is read and
        // ignored.
        for (std::string_view flag = reader.token(); !flag.empty(); flag = reader.token())
            fixYo = fixYo || flag == "fix_yo";
        if (!reader.take(')'))
            continue;
        // The number has at most two digits, so stoul gets a value up to 99 and neither throws nor
        // overflows the uint8_t later.
        add(form, partOfSpeech, static_cast<unsigned>(std::stoul(std::string(vowel))), fixYo);
    }
}

void StressDictionary::add(std::string_view form, std::string_view partOfSpeech, unsigned vowel, bool fixYo)
{
    std::string folded;
    bool yo = false;
    // The entry is dropped when its vowel is 0, when the form holds anything other than Russian
    // letters and inner hyphens, or when the form has fewer vowels than the number.
    if (vowel == 0 || !foldRussianWord(form, folded) || !stressedVowel(form, vowel, fixYo, yo))
        return;
    auto found = entries_.find(folded);
    if (found == entries_.end())
        found = entries_.emplace(keep(folded), DictionaryEntry{}).first;
    DictionaryEntry& entry = found->second;
    const FormStress stress{static_cast<std::uint8_t>(vowel), yo};
    // Name, surname and sname entries go to the name slot, so a surname never makes the common
    // word ambiguous.
    if (isNameTag(partOfSpeech))
        merge(entry.name, entry.nameAmbiguous, stress);
    else
        merge(entry.common, entry.commonAmbiguous, stress);
}

std::string_view StressDictionary::keep(std::string_view key)
{
    if (blocks_.empty() || blockUsed_ + key.size() > KeyBlockSize) {
        blocks_.push_back(std::make_unique<char[]>(KeyBlockSize));
        blockUsed_ = 0;
    }
    char* place = blocks_.back().get() + blockUsed_;
    // Blocks are neither freed nor moved while the dictionary lives. Growing the vector moves only
    // the owning pointers, so the views handed out stay valid.
    key.copy(place, key.size());
    blockUsed_ += key.size();
    return {place, key.size()};
}

const DictionaryEntry* StressDictionary::find(std::string_view foldedForm) const
{
    const auto found = entries_.find(foldedForm);
    return found == entries_.end() ? nullptr : &found->second;
}

std::shared_ptr<const StressDictionary> sharedStressDictionary(const std::filesystem::path& path)
{
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<const StressDictionary>> loaded;
    // The lock is held through the load, so callers racing on one path wait and then share one
    // dictionary.
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = loaded.find(path); found != loaded.end())
        return found->second;
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure))
        return nullptr;
    try {
        auto dictionary = std::make_shared<const StressDictionary>(StressDictionary::load(path));
        // Only successful loads are stored; paths are compared as written.
        loaded.emplace(path, dictionary);
        return dictionary;
    } catch (const Error&) {
        return nullptr;
    }
}

} // namespace verbonik
