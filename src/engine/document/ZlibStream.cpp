#include "document/ZlibStream.h"

#include "Error.h"

#include <zlib.h>

#include <algorithm>

namespace verbonik {

std::string compressZlib(std::string_view bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string stream(size, '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                                 Z_BEST_COMPRESSION);
    if (result != Z_OK)
        throw Error(std::string("Ошибка сжатия: ") + zError(result));
    stream.resize(size);
    return stream;
}

std::string inflateZlib(std::string_view stream, std::size_t maxBytes, const InflatedSizeCheck& check)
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
