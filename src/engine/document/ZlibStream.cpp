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
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
        throw Error("Ошибка сжатия: не удалось начать сжатие");
    std::string stream;
    stream.reserve(bytes.size() / 8 + 64);
    char block[65536];
    std::size_t done = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        const std::size_t slice = std::min(CompressSlice, bytes.size() - done);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + done));
        z.avail_in = static_cast<uInt>(slice);
        const int flush = done + slice == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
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
        done += slice;
        if (progress)
            progress(done, bytes.size());
    }
    deflateEnd(&z);
    return stream;
}

std::string inflateZlib(std::string_view stream, std::size_t maxBytes, const InflatedSizeCheck& check,
                        const WorkProgress& progress)
{
    bool sizeKnown = !check;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw ZlibError("не удалось начать распаковку");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string bytes;
    char block[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = sizeof block;
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            const std::string reason = result == Z_BUF_ERROR ? std::string("данные обрываются")
                                                             : (z.msg ? z.msg : zError(result));
            inflateEnd(&z);
            throw ZlibError(reason);
        }
        bytes.append(block, sizeof block - z.avail_out);
        if (progress)
            progress(stream.size() - z.avail_in, stream.size());
        if (!sizeKnown) {
            std::optional<std::size_t> size;
            try {
                size = check(bytes);
            } catch (...) {
                inflateEnd(&z);
                throw;
            }
            if (size) {
                sizeKnown = true;
                maxBytes = std::min(maxBytes, *size);
                // Room for all of it at once: growing by doubling would hold up to twice as much.
                bytes.reserve(maxBytes);
            }
        }
        if (bytes.size() > maxBytes) {
            inflateEnd(&z);
            throw ZlibError("данных больше, чем может быть (" + std::to_string(maxBytes) + " байт)");
        }
    }
    inflateEnd(&z);
    return bytes;
}

} // namespace verbonik
