#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

using Lines = std::vector<std::string>;

// Splits a text at CR LF, LF and CR alike. A line break at the very end does not start
// another line, and an empty text has no lines.
Lines splitLines(std::string_view text);
// The same lines handed one by one to `take`, as views into `text`.
void forEachLine(std::string_view text, const std::function<void(std::string_view line)>& take);

// Where a piece of `text` starting at `start` ends: just after the first line feed at least
// `pieceBytes` on, or at the text's end. Pieces cut so never cut a line (nor a word).
std::size_t linePieceEnd(std::string_view text, std::size_t start, std::size_t pieceBytes);

// Joins lines with line feeds, without a line feed after the last one.
std::string joinLines(const Lines& lines);

// `prefix`, then every line followed by a line feed: the lines as a file holds them.
std::string linesWithLineFeeds(const Lines& lines, std::string_view prefix = {});

// Replaces every occurrence of `from` (non-empty) by `to`, left to right, in one pass.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace verbonik
