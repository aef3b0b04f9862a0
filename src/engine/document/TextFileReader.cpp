#include "document/TextFileReader.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "text/Encodings.h"
#include "text/LargeBuffer.h"
#include "text/PrepareText.h"
#include "text/TextRecognition.h"
#include "text/Utf8.h"

#include <algorithm>

namespace verbonik {

std::string normaliseStepByStep(std::string_view text)
{
    static constexpr std::string_view replacements[][2] = {
        {"\xC2\xA0", " "},  // no-break space
        {"\xE2\x80\xA6", "..."},  // ellipsis character; first, so "?…" also ends as "?.."
        {"?...", "?.."},
        {"?!...", "?!.."},
        {"!...", "!.."},
        {",-", ", -"},
    };
    std::string result(text);
    for (const auto& [from, to] : replacements)
        if (result.find(from) != std::string::npos)
            result = replaceAll(result, from, to);
    return result;
}

namespace {

// The characters the replacements read: no-break space, "…", and ? ! . , -; a replacement
// only ever writes these and the space, so it never reaches past a run of them.
std::size_t normalisedUnitAt(std::string_view text, std::size_t i)
{
    switch (text[i]) {
    case '?': case '!': case '.': case ',': case '-':
        return 1;
    case '\xC2':
        return text.substr(i, 2) == "\xC2\xA0" ? 2 : 0;
    case '\xE2':
        return text.substr(i, 3) == "\xE2\x80\xA6" ? 3 : 0;
    default:
        return 0;
    }
}

bool mayStartUnit(char c)
{
    switch (c) {
    case '?': case '!': case '.': case ',': case '-': case '\xC2': case '\xE2':
        return true;
    default:
        return false;
    }
}

} // namespace

std::string normaliseOpenedText(std::string_view text)
{
    // One pass: the text is copied as it is up to a run of those characters that one of the
    // replacements changes; such a run gets the replacements in their order, which is what
    // they do to it in the whole text.
    std::string result;
    reserveLarge(result, text.size() + text.size() / 64);
    std::size_t copiedTo = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!mayStartUnit(text[i]) || normalisedUnitAt(text, i) == 0) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        for (std::size_t unit; i < text.size() && (unit = normalisedUnitAt(text, i)) > 0;)
            i += unit;
        // A single character is never changed: every replacement reads two or more bytes.
        if (i - start == 1)
            continue;
        const std::string_view run = text.substr(start, i - start);
        // Only a run holding one of these can change (the "?..." forms need the dots).
        const bool changes = run.find("\xC2\xA0") != std::string_view::npos ||
                             run.find("\xE2\x80\xA6") != std::string_view::npos ||
                             run.find("...") != std::string_view::npos || run.find(",-") != std::string_view::npos;
        if (!changes)
            continue;
        result.append(text, copiedTo, start - copiedTo);
        // The two runs books hold most, written at once; any other goes step by step.
        if (run == ",-")
            result += ", -";
        else if (run == "\xE2\x80\xA6")
            result += "...";
        else
            result += normaliseStepByStep(run);
        copiedTo = i;
    }
    result.append(text, copiedTo, text.size() - copiedTo);
    return result;
}

namespace {

Error tooLargeText()
{
    return Error("Текст слишком велик: в файле больше 1 ГБ текста, программа не может его открыть.");
}

// The bytes decoded from `encoding` and normalised; `opened` gets the caption and encoding.
template <typename Opened>
std::string decodeOpenedText(std::string_view bytes, TextEncoding encoding, std::string_view systemEncoding,
                             Opened& opened)
{
    opened.encodingCaption = encodingCaption(encoding, bytes, systemEncoding);
    opened.encoding = encoding;
    std::string text = normaliseOpenedText(decodeText(bytes, encoding));
    if (text.size() > MaxDocumentBytes)
        throw tooLargeText();
    return text;
}

bool endsWithLineBreak(std::string_view text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

OpenedTextDocument preparedDocument(std::string text, OpenedTextDocument opened)
{
    const bool lineBreakAtEnd = endsWithLineBreak(text);
    opened.text = prepareTextJoined(text, true);
    if (lineBreakAtEnd)
        opened.text += '\n';
    return opened;
}

} // namespace

TextEncoding textFileEncoding(std::string_view bytes, const std::string& fileName)
{
    const TextRecognition recognised = recogniseText(bytes);
    if (!recognised.encoding)
        throw Error(notTextMessage(recognised.firstBadByte, fileName));
    return *recognised.encoding;
}

OpenedTextFile prepareTextFileBytes(std::string_view bytes, std::string_view systemEncoding)
{
    return prepareTextFileBytes(bytes, textFileEncoding(bytes), systemEncoding);
}

OpenedTextFile prepareTextFileBytes(std::string_view bytes, TextEncoding encoding, std::string_view systemEncoding)
{
    OpenedTextFile opened;
    const std::string text = decodeOpenedText(bytes, encoding, systemEncoding, opened);
    opened.endsWithLineBreak = endsWithLineBreak(text);
    opened.preparedLines = prepareTextLines(text, true);
    return opened;
}

OpenedTextFile readTextFile(const std::filesystem::path& path, std::string_view systemEncoding)
{
    const std::string bytes = readFileBytes(path);
    return prepareTextFileBytes(bytes, textFileEncoding(bytes, path.string()), systemEncoding);
}

OpenedTextDocument prepareTextDocumentBytes(std::string_view bytes, std::string_view systemEncoding)
{
    OpenedTextDocument opened;
    std::string text = decodeOpenedText(bytes, textFileEncoding(bytes), systemEncoding, opened);
    return preparedDocument(std::move(text), std::move(opened));
}

OpenedTextDocument prepareTextDocumentBytes(std::string&& bytes, TextEncoding encoding, std::string_view systemEncoding)
{
    OpenedTextDocument opened;
    std::string text = decodeOpenedText(bytes, encoding, systemEncoding, opened);
    // The bytes go as soon as they are decoded.
    std::string().swap(bytes);
    return preparedDocument(std::move(text), std::move(opened));
}

OpenedTextDocument readTextDocument(const std::filesystem::path& path, std::string_view systemEncoding)
{
    OpenedTextDocument opened;
    std::string text;
    {
        // The file's bytes go as soon as they are decoded.
        const std::string bytes = readFileBytes(path);
        text = decodeOpenedText(bytes, textFileEncoding(bytes, path.string()), systemEncoding, opened);
    }
    return preparedDocument(std::move(text), std::move(opened));
}

namespace {

// Whether preparing a text changes nothing: its lines end in line feeds alone and none is
// longer than a prepared line may be.
bool preparedAsItIs(std::string_view text)
{
    if (text.find('\r') != std::string_view::npos)
        return false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lineFeed = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, lineFeed - start);
        if (line.size() > MaxPreparedLineChars && codePointCount(line) > MaxPreparedLineChars)
            return false;
        start = lineFeed + 1;
    }
    return true;
}

} // namespace

void prepareTextDocumentInPieces(std::string_view bytes, TextEncoding encoding,
                                 const std::function<void(std::string_view piece)>& take,
                                 const std::function<void(std::size_t bytes)>& consumed, std::size_t pieceBytes)
{
    // UTF-16 has no line-break byte to cut at: its text is decoded whole and cut as UTF-8.
    if (encoding != TextEncoding::Utf8 && encoding != TextEncoding::Utf8WithMark &&
        encoding != TextEncoding::Windows1251) {
        const std::string text = decodeText(bytes, encoding);
        if (consumed)
            consumed(bytes.size());
        prepareTextDocumentInPieces(text, TextEncoding::Utf8, take, {}, pieceBytes);
        return;
    }
    // Nothing the reading does reaches across a line feed: the decoding goes character by
    // character, the punctuation runs and the cut of long lines end at line breaks, and a
    // piece ending in one ends with its line feed as the whole text would.
    std::size_t normalisedSize = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = linePieceEnd(bytes, start, pieceBytes);
        const std::string_view piece = bytes.substr(start, end - start);
        const std::string text = normaliseOpenedText(decodeText(piece, encoding));
        normalisedSize += text.size();
        if (normalisedSize > MaxDocumentBytes)
            throw tooLargeText();
        // Most pieces have no line to cut: they go on as they are.
        if (preparedAsItIs(text)) {
            take(text);
        } else {
            std::string prepared = prepareTextJoined(text, true);
            if (endsWithLineBreak(text))
                prepared += '\n';
            take(prepared);
        }
        if (consumed)
            consumed(end);
        start = end;
    }
}

} // namespace verbonik
