#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Error.h"

namespace verbonik {

// A stream that cannot be inflated (other errors, such as a size check's, pass as they are).
class ZlibError : public Error {
public:
    using Error::Error;
};

// A Russian text for a zlib status that the program can meet; zlib's own `message`, where it
// says more than the status, in brackets after it.
std::string zlibStatusText(int status, const char* message);

// How far a long piece of work has come: `done` of `total` (bytes, records...). It is called
// on the thread doing the work.
using WorkProgress = std::function<void(std::size_t done, std::size_t total)>;

// A zlib stream (RFC 1950) at the best compression level; `progress` hears of the bytes
// compressed so far, a megabyte at a time.
std::string compressZlib(std::string_view bytes, const WorkProgress& progress = {});

// How hard the compressor works: the files users keep are written at the best level; the
// program's own recovery copies, rewritten after every bulk change, at the fastest.
enum class ZlibLevel { Best, Fastest };

// The same for bytes made piece by piece, so they never need to be whole at once:
// `nextPiece` fills its argument with the next piece and says false when none is left.
using PieceSource = std::function<bool(std::string& piece)>;
std::string compressZlibPieces(const PieceSource& nextPiece, ZlibLevel level = ZlibLevel::Best);
// The same, handing the stream to `sink` as it is made instead of keeping it.
using StreamSink = std::function<void(std::string_view piece)>;
void compressZlibPieces(const PieceSource& nextPiece, const StreamSink& sink, ZlibLevel level = ZlibLevel::Best);

// Most a stream may inflate to.
inline constexpr std::size_t MaxInflatedBytes = std::size_t{1} << 30;

// Once enough of the inflated bytes are there, how many there may be in all (nothing while
// it cannot tell yet); it may throw Error when they already show the stream is not what it
// should be.
using InflatedSizeCheck = std::function<std::optional<std::size_t>(std::string_view inflatedSoFar)>;

// The bytes of a zlib stream, inflated in blocks of 16 384 bytes, at most `maxBytes` (or what
// `check` allows). Throws Error whose message is the reason alone ("данные обрываются" for a
// stream cut short); callers add what the file was. `progress` hears of the stream bytes
// inflated so far.
std::string inflateZlib(std::string_view stream, std::size_t maxBytes = MaxInflatedBytes,
                        const InflatedSizeCheck& check = {}, const WorkProgress& progress = {});

// The same, handing the inflated bytes to `sink` block by block instead of keeping them (the
// first blocks together, once `check` has seen enough of them).
using InflatedSink = std::function<void(std::string_view block)>;
void inflateZlibInto(std::string_view stream, const InflatedSink& sink, std::size_t maxBytes = MaxInflatedBytes,
                     const InflatedSizeCheck& check = {}, const WorkProgress& progress = {});

} // namespace verbonik
