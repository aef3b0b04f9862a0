#include "document/ZlibStream.h"

#include "Error.h"

#include <zlib.h>

#include <algorithm>

namespace verbonik {

namespace {

// Input handed to the compressor at a time, so progress can be told.
constexpr std::size_t CompressSlice = std::size_t{1} << 20;

} // namespace

std::string compressZlib(std::string_view bytes, const WorkProgress& progress)
{
    std::size_t done = 0;
    bool started = false;
    return compressZlibPieces([&](std::string& piece) {
        if (started && progress)
            progress(done, bytes.size());
        if (started && done == bytes.size())
            return false;
        started = true;
        const std::size_t slice = std::min(CompressSlice, bytes.size() - done);
        piece.assign(bytes.substr(done, slice));
        done += slice;
        return true;
    });
}

std::string compressZlibPieces(const PieceSource& nextPiece)
{
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
        throw Error("Ошибка сжатия: не удалось начать сжатие");
    std::string stream;
    std::string piece;
    char block[65536];
    const auto deflateAll = [&](int flush) {
        int result = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(block);
            z.avail_out = sizeof block;
            result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) {
                deflateEnd(&z);
                throw Error(std::string("Ошибка сжатия: ") + zError(result));
            }
            stream.append(block, sizeof block - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    };
    try {
        while (nextPiece(piece)) {
            // A piece over 4 GiB is handed over in parts zlib's counters can hold.
            for (std::size_t done = 0; done < piece.size();) {
                const std::size_t part = std::min<std::size_t>(piece.size() - done, 1u << 30);
                z.next_in = reinterpret_cast<Bytef*>(piece.data() + done);
                z.avail_in = static_cast<uInt>(part);
                deflateAll(Z_NO_FLUSH);
                done += part;
            }
        }
    } catch (...) {
        deflateEnd(&z);
        throw;
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    deflateAll(Z_FINISH);
    deflateEnd(&z);
    return stream;
}

std::string inflateZlib(std::string_view stream, std::size_t maxBytes, const InflatedSizeCheck& check,
                        const WorkProgress& progress)
{
    std::string bytes;
    InflatedSizeCheck reserving;
    if (check)
        reserving = [&](std::string_view inflatedSoFar) {
            const std::optional<std::size_t> size = check(inflatedSoFar);
            // Room for all of it at once: growing by doubling would hold up to twice as much.
            if (size)
                bytes.reserve(std::min(maxBytes, *size));
            return size;
        };
    inflateZlibInto(stream, [&bytes](std::string_view block) { bytes.append(block); }, maxBytes, reserving, progress);
    return bytes;
}

void inflateZlibInto(std::string_view stream, const InflatedSink& sink, std::size_t maxBytes,
                     const InflatedSizeCheck& check, const WorkProgress& progress)
{
    bool sizeKnown = !check;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw ZlibError("не удалось начать распаковку");
    const auto fail = [&z](auto&& error) {
        inflateEnd(&z);
        throw error;
    };
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string head;  // the first blocks, until `check` can tell the size
    std::size_t total = 0;
    char block[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = sizeof block;
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            fail(ZlibError(result == Z_BUF_ERROR ? std::string("данные обрываются")
                                                 : std::string(z.msg ? z.msg : zError(result))));
        const std::string_view inflated(block, sizeof block - z.avail_out);
        total += inflated.size();
        if (progress)
            progress(stream.size() - z.avail_in, stream.size());
        if (total > maxBytes)
            fail(ZlibError("данных больше, чем может быть (" + std::to_string(maxBytes) + " байт)"));
        try {
            if (sizeKnown) {
                sink(inflated);
                continue;
            }
            head.append(inflated);
            if (const std::optional<std::size_t> size = check(head)) {
                sizeKnown = true;
                maxBytes = std::min(maxBytes, *size);
                if (total > maxBytes)
                    throw ZlibError("данных больше, чем может быть (" + std::to_string(maxBytes) + " байт)");
                sink(head);
                head = std::string();
            }
        } catch (...) {
            inflateEnd(&z);
            throw;
        }
    }
    inflateEnd(&z);
    if (!head.empty())
        sink(head);
}

} // namespace verbonik
