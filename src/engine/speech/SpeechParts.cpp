/*
 * Turns prepared speech lines into the text files written to disk. SpliteCurrentWindow runs
 * CheckAbzac on the lines, puts each one in final form, and then either writes the whole text as
 * part 0 or has splitIntoParts cut it into parts. Each part is encoded by partFileBytes and handed
 * with the others to writePartBatch through writePartFiles, while partFileName derives every path
 * from the chosen name.
 */
#include "speech/SpeechParts.h"

#include "document/FileWriter.h"
#include "speech/CheckAbzac.h"
#include "speech/PartBatch.h"
#include "text/Utf8.h"

#include <cstdio>

namespace verbonik {

std::string finalForm(std::string_view line)
{
    std::string result;
    const std::size_t first = line.find("-<");
    if (first == std::string_view::npos) {
        result = line;
    } else {
        // p is the character position (from 1) of the first "-<".
        const std::size_t p = codePointCount(line.substr(0, first)) + 1;
        std::size_t from = 0;
        // Past the fifth character, from stays 0 and every "-<" in the line loses its hyphen.
        if (p <= 5) {
            result.append(line, 0, first);
            result += "- <";
            from = first + 2;
        }
        result += replaceAll(line.substr(from), "-<", "<");
    }
    for (char& c : result)
        if (c == '_')
            c = ' ';
    return result;
}

std::vector<Lines> splitIntoParts(const Lines& lines, int splitSizeKb)
{
    const std::size_t limit = static_cast<std::size_t>(splitSizeKb) * 1024;
    // Only line sizes are subtracted later, so the line feeds of the whole text stay in the
    // remainder.
    std::size_t remainder = 0;  // R: the bytes of the lines not yet taken, plus every line feed
    for (const std::string& line : lines)
        remainder += line.size() + 1;

    std::vector<Lines> parts;
    Lines buffer;
    std::size_t bufferBytes = 0;  // the buffer's lines joined by line feeds
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bufferBytes += (buffer.empty() ? 0 : 1) + lines[i].size();
        buffer.push_back(lines[i]);
        remainder -= lines[i].size();
        // With splitSizeKb 0 the limit is 0, so every line closes a part until the tail test
        // holds.
        if (bufferBytes < limit)
            continue;
        // The tail test uses a fixed 1024 bytes whatever the limit; with 600-byte lines and a 1 KB
        // limit, the part closes after two lines.
        if (remainder > 1024) {
            buffer.emplace_back(FilePause);
            parts.push_back(std::move(buffer));
            buffer.clear();
            bufferBytes = 0;
            continue;
        }
        // A short tail joins this part.
        buffer.insert(buffer.end(), lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end());
        buffer.emplace_back(FilePause);
        parts.push_back(std::move(buffer));
        return parts;
    }
    if (!buffer.empty()) {
        buffer.emplace_back();
        buffer.emplace_back(FilePause);
        parts.push_back(std::move(buffer));
    }
    return parts;
}

std::filesystem::path partFileName(const std::filesystem::path& chosen, int number)
{
    char suffix[16];
    // "%03d" pads to three digits, so 7 gives "_007.txt" and 1000 gives "_1000.txt".
    std::snprintf(suffix, sizeof suffix, "_%03d.txt", number);
    std::filesystem::path base = chosen;
    // "book.txt" becomes "book", so part 1 is "book_001.txt".
    base.replace_extension();
    base += suffix;
    return base;
}

std::string partFileBytes(const Lines& part)
{
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    // A first line that already starts with the mark gets no second one.
    const bool marked = !part.empty() && part.front().rfind(Mark, 0) == 0;
    return linesWithLineFeeds(part, marked ? "" : Mark);
}


std::vector<std::filesystem::path> SpliteCurrentWindow(Lines& preparedLines, const std::filesystem::path& chosen,
                                                       bool split, int splitSizeKb, std::string* earlierRunCutShort)
{
    CheckAbzac(preparedLines);
    Lines finalLines;
    finalLines.reserve(preparedLines.size() + 2);
    for (const std::string& line : preparedLines)
        finalLines.push_back(finalForm(line));

    std::vector<std::filesystem::path> written;
    if (!split) {
        finalLines.emplace_back();
        finalLines.emplace_back(FilePause);
        // The unsplit file is written with no mark added.
        writeFileAtomically(partFileName(chosen, 0), linesWithLineFeeds(finalLines, ""));
        written.push_back(partFileName(chosen, 0));
        return written;
    }
    return writePartFiles(chosen, splitIntoParts(finalLines, splitSizeKb), earlierRunCutShort);
}

std::vector<std::filesystem::path> writePartFiles(const std::filesystem::path& chosen, const std::vector<Lines>& parts,
                                                  std::string* earlierRunCutShort)
{
    // The parts go to disk together (one sync for all of them) and replace the name's parts.
    std::vector<std::string> bytes;
    bytes.reserve(parts.size());
    for (const Lines& part : parts)
        bytes.push_back(partFileBytes(part));
    WrittenParts batch = writePartBatch(chosen, std::move(bytes));
    // The message is handed back only when the caller passed a place for it.
    if (earlierRunCutShort != nullptr)
        *earlierRunCutShort = std::move(batch.earlierRunCutShort);
    return std::move(batch.files);
}

} // namespace verbonik
