#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// How the bytes of a text file are read.
enum class TextEncoding {
    Utf8WithMark,     // EF BB BF
    Utf16LeWithMark,  // FF FE
    Utf16BeWithMark,  // FE FF
    Utf8,             // no mark, but the bytes are well-formed UTF-8
    Windows1251,      // everything else
    Utf16Le,          // no mark, recognised by its text (see TextRecognition.h)
    Utf16Be,
};

TextEncoding detectTextEncoding(std::string_view bytes);

// The name shown by the "Кодировка" menu for a file read with `encoding`. For files
// without a mark it is a guess for information only: "utf8", the name in a leading
// "{%encoding NAME}" comment, else the system's text encoding (`systemEncoding`), or
// "ISO-8859-1" where the system works in UTF-8.
std::string encodingCaption(TextEncoding encoding, std::string_view bytes,
                            std::string_view systemEncoding);

// The system's own text encoding name, as the locale reports it.
std::string systemTextEncoding();

// The whole file's bytes as UTF-8 text. A byte-order mark stays in the text as U+FEFF.
std::string decodeText(std::string_view bytes, TextEncoding encoding);

// The text of a list file (homograph lists, imported found lists): UTF-8 when the bytes hold
// EF BB BF anywhere, a leading mark dropped; otherwise Windows-1251.
std::string decodeListText(std::string_view bytes);

// Conversions; characters without a code in the target are dropped.
std::string windows1251ToUtf8(std::string_view bytes);
std::string utf8ToWindows1251(std::string_view text);
std::string utf16LeToUtf8(std::string_view bytes);  // an odd trailing byte is ignored
std::string utf16BeToUtf8(std::string_view bytes);
std::string utf8ToUtf16Le(std::string_view text);
std::string utf8ToUtf16Be(std::string_view text);
// From any encoding ICU knows by `name` (as an XML declaration spells it); throws Error when
// ICU has no such encoding.
std::string namedEncodingToUtf8(std::string_view bytes, const std::string& name);

// The bytes in the encoding ICU knows by `name`, read as UTF-8 up to the first bytes that are
// not a character of that encoding: `text` holds what comes before them, `invalidAt` is their
// offset (npos when every byte was read). Throws Error when ICU has no such encoding.
struct StrictDecoding {
    std::string text;
    std::size_t invalidAt = std::string::npos;
};
StrictDecoding decodeStrictly(std::string_view bytes, const std::string& name);

} // namespace verbonik
