#pragma once

#include "text/Lines.h"

#include <functional>
#include <string>
#include <string_view>

namespace verbonik {

// The 100 ms pause of a paragraph end, in working form.
inline constexpr std::string_view ParagraphPause = "<silence_msec=\"100\"/>";

// The text without spaces, control characters and no-break spaces at its end.
std::string_view trimEndForSpeech(std::string_view text);
// The same at both ends.
std::string_view trimForSpeech(std::string_view text);

// Paragraph pauses and hyphen joins: every line but the last that ends in sentence
// punctuation right after markup gets a 100 ms pause; trailing blank lines go; lines broken
// after a hyphen are joined. Running it again on its result changes nothing.
void CheckAbzac(Lines& lines);

// The same over a text given a few lines at a time, its result handed to `take` as text (each
// line followed by a line feed) a piece at a time: the pieces joined are what CheckAbzac's
// lines make, each followed by a line feed. Only the end of the text and lines still open to a
// hyphen join are held back.
class CheckAbzacInPieces {
public:
    explicit CheckAbzacInPieces(std::function<void(std::string_view piece)> take);
    // The next lines; `last`: they end the text.
    void add(Lines lines, bool last);
    // After the last lines: hands on what was held back.
    void finish();

private:
    void handOn(std::string_view text);

    std::function<void(std::string_view)> take_;
    std::string held_;  // not handed on yet: trailing blanks, lines a hyphen may join
    bool lineOpen_ = false;  // what was handed on ends inside a line
};

} // namespace verbonik
