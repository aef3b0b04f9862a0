/*
 * Compresses bytes into a zlib stream and inflates one back, in blocks, so neither side needs
 * everything at once. Compression cuts the input into 1 MiB chunks and deflates up to four of them
 * at once on other threads. Each chunk is primed with the 32 KiB of input before it. Their output
 * is written in input order between the zlib header and a closing empty block, followed by an
 * Adler-32 combined from each chunk's own. Inflation hands 16 KiB blocks to a sink, holding back
 * the first ones until a size check can bound the total.
 */
#include "document/ZlibStream.h"

#include "Error.h"

#include <zlib.h>

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <thread>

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

namespace {

// The image is deflated a chunk at a time, several chunks at once: each chunk starts from the
// window of bytes before it, as one stream would, and ends on a byte boundary, so the
// chunks' deflate data follow one another as one stream.
constexpr std::size_t ChunkBytes = std::size_t{1} << 20;
constexpr std::size_t WindowBytes = std::size_t{1} << 15;

// Adler starts at 1, the Adler-32 of no bytes; the length is needed to fold this chunk's checksum
// into the whole stream's.
struct DeflatedChunk {
    std::string data;
    uLong adler = 1;
    std::size_t length = 0;
};

int zlibLevel(ZlibLevel level)
{
    return level == ZlibLevel::Best ? Z_BEST_COMPRESSION : Z_BEST_SPEED;
}

// Runs on a worker thread. Z_SYNC_FLUSH ends the output on a byte boundary without a final block,
// so the chunks can be joined. The loop calls deflate again only while the 64 KiB buffer came back
// full.
DeflatedChunk deflateChunk(const std::string& window, const std::string& chunk, ZlibLevel level)
{
    z_stream z{};
    // Raw deflate (no header of its own) with zlib's usual memory use.
    if (deflateInit2(&z, zlibLevel(level), Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("Ошибка сжатия: не удалось начать сжатие");
    // The bytes before the chunk become the dictionary, so matches reach back into the previous
    // chunk as in one stream.
    if (!window.empty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(window.data()), static_cast<uInt>(window.size()));
    DeflatedChunk deflated;
    deflated.length = chunk.size();
    deflated.adler = adler32(1, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    z.avail_in = static_cast<uInt>(chunk.size());
    char block[65536];
    do {
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = sizeof block;
        const int result = deflate(&z, Z_SYNC_FLUSH);
        if (result == Z_STREAM_ERROR) {
            deflateEnd(&z);
            throw Error("Ошибка сжатия: " + zlibStatusText(result, z.msg));
        }
        deflated.data.append(block, sizeof block - z.avail_out);
    } while (z.avail_out == 0);
    deflateEnd(&z);
    return deflated;
}

// The empty final block that closes the deflate data.
std::string finalBlock()
{
    // With no input, Z_FINISH writes only the closing block, a few bytes that fit in 16; the level
    // does not matter.
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("Ошибка сжатия: не удалось начать сжатие");
    char block[16];
    z.next_out = reinterpret_cast<Bytef*>(block);
    z.avail_out = sizeof block;
    deflate(&z, Z_FINISH);
    deflateEnd(&z);
    return std::string(block, sizeof block - z.avail_out);
}

} // namespace

// Chunks are collected oldest first, so output reaches `sink` in order. At most `workers` run at
// once, which also bounds the memory held.
void compressZlibPieces(const PieceSource& nextPiece, const StreamSink& sink, ZlibLevel level)
{
    const std::size_t workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    // zlib header: deflate, 32 KiB window, the level's flag (best or fastest compression)
    sink(level == ZlibLevel::Best ? "\x78\xDA" : "\x78\x01");
    uLong adler = 1;
    std::deque<std::future<DeflatedChunk>> running;
    const auto collectOldest = [&] {
        const DeflatedChunk deflated = running.front().get();
        running.pop_front();
        sink(deflated.data);
        adler = adler32_combine64(adler, deflated.adler, static_cast<z_off64_t>(deflated.length));
    };
    // Captured by value in each task, so a running task keeps its strings while these two are
    // replaced for the next chunk.
    auto window = std::make_shared<std::string>();
    auto chunk = std::make_shared<std::string>();
    const auto startChunk = [&] {
        while (running.size() >= workers)
            collectOldest();
        running.push_back(std::async(std::launch::async, [window, chunk, level] { return deflateChunk(*window, *chunk, level); }));
        // Example: a 10 KiB chunk after a full 32 KiB window gives 42 KiB, trimmed to the window's
        // last 22 KiB plus the chunk's 10 KiB.
        const std::string_view tail =
            std::string_view(*chunk).substr(chunk->size() - std::min(chunk->size(), WindowBytes));
        // A chunk shorter than the window takes the rest of the window from before it.
        std::string next = chunk->size() >= WindowBytes ? std::string() : *window;
        next += tail;
        if (next.size() > WindowBytes)
            next.erase(0, next.size() - WindowBytes);
        window = std::make_shared<std::string>(std::move(next));
        chunk = std::make_shared<std::string>();
    };
    try {
        std::string piece;
        while (nextPiece(piece)) {
            for (std::size_t done = 0; done < piece.size();) {
                // Every chunk but the last is exactly 1 MiB. With 0.75 MiB held, a 0.5 MiB piece
                // puts 0.25 MiB in, starts the chunk, and its rest begins the next.
                const std::size_t part = std::min(piece.size() - done, ChunkBytes - chunk->size());
                chunk->append(piece, done, part);
                done += part;
                if (chunk->size() == ChunkBytes)
                    startChunk();
            }
        }
        // An empty input starts no chunk and ends as header, final block and checksum 1.
        if (!chunk->empty())
            startChunk();
        while (!running.empty())
            collectOldest();
    } catch (...) {
        // Destroying a std::async future blocks until its task ends; a chunk's own error arrives
        // here through get().
        running.clear();  // waits for the chunks still being deflated
        throw;
    }
    std::string end = finalBlock();
    // Most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        end += static_cast<char>((adler >> shift) & 0xFF);
    sink(end);
}

std::string compressZlibPieces(const PieceSource& nextPiece, ZlibLevel level)
{
    std::string stream;
    compressZlibPieces(nextPiece, [&stream](std::string_view piece) { stream += piece; }, level);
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

// Without `check`, every block goes straight to `sink`. With it, blocks gather in `head` and are
// passed to `check` whole until it names a size. `head` is handed over then, or after the stream
// ends if no size comes.
void inflateZlibInto(std::string_view stream, const InflatedSink& sink, std::size_t maxBytes,
                     const InflatedSizeCheck& check, const WorkProgress& progress)
{
    bool sizeKnown = !check;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw ZlibError("не удалось начать распаковку");
    // Ends the inflate state before throwing; the catch below does the same for errors from
    // `check` or `sink`.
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
        // A stream cut short ends in Z_BUF_ERROR on the call that can make no progress.
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            fail(ZlibError(zlibStatusText(result, z.msg)));
        const std::string_view inflated(block, sizeof block - z.avail_out);
        total += inflated.size();
        if (progress)
            progress(stream.size() - z.avail_in, stream.size());
        // Checked before the block reaches `sink`, so `sink` never gets more than `maxBytes` in
        // all.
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
                // The size only lowers the caller's limit, never raises it.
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

std::string zlibStatusText(int status, const char* message)
{
    const std::string_view said = message != nullptr ? message : "";
    switch (status) {
    case Z_BUF_ERROR:
        return "данные обрываются";
    case Z_MEM_ERROR:
        return "не хватает памяти";
    case Z_NEED_DICT:
        return "данные сжаты со словарём, которого нет";
    case Z_STREAM_ERROR:
        return "внутренняя ошибка библиотеки сжатия";
    case Z_DATA_ERROR:
        // Told apart by zlib's own message text.
        if (said == "incorrect header check" || said == "unknown compression method" || said == "invalid window size")
            return "это не сжатые данные (неверный заголовок)";
        if (said == "incorrect data check")
            return "контрольная сумма не сходится, данные повреждены";
        // zlib's own words say where the data went wrong; they stay for whoever looks into it.
        return said.empty() ? "сжатые данные повреждены" : "сжатые данные повреждены (" + std::string(said) + ")";
    default:
        return "ошибка библиотеки сжатия (" + std::string(said.empty() ? zError(status) : said) + ")";
    }
}

} // namespace verbonik
