#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <string_view>

#include "Error.h"

namespace verbonik {

// A file the user has no right to write: it is refused, never replaced behind the rights' back.
class ReadOnlyFileError : public Error {
public:
    explicit ReadOnlyFileError(const std::filesystem::path& path);
};

// Writes `bytes` as the file the user means: through a symbolic link its target is written;
// normally into a temporary file beside it that is renamed over it, so a failed write never
// leaves a truncated file where a good one stood; an existing file keeps its permission bits,
// owner and group. A file the user may not write is refused (ReadOnlyFileError). Where no
// temporary file can be made beside it, where its owner or group cannot be given to a new
// file, or where it has several hard links, the file itself is written, its previous content kept meanwhile in
// the user's cache folder (see PreviousVersion). The temporary files carry the writing
// process in their names, and those beside the file left by writers that no longer run are
// removed. A device or a pipe (/dev/null, a FIFO) is written into as it is. Throws Error with
// a Russian message.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same for bytes made piece by piece, so they never need to be whole in memory:
// `produce` hands every piece, in order, to the sink it is given. When `produce` throws, the
// file stays as it was and the exception passes on.
using ByteSink = std::function<void(std::string_view piece)>;
void writeFileAtomically(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce);

// Several files written as one: every file's temporary first, all of them synced to disk
// together, then each renamed into place — still never a half file after a crash, at the cost
// of one sync instead of one per file. A file that must be written in place (several hard
// links, a folder without create right) is written on its own as above, after the others.
// When a file cannot be written, the temporaries go and no file of the batch is replaced; a
// rename that fails leaves the files before it replaced.
// Removes from `folder` the temporaries that writers no longer running (killed mid-write) left
// for the files whose names `belongs` accepts (a long name as it was cut for the temporary).
void removeStaleTemporaries(const std::filesystem::path& folder,
                            const std::function<bool(std::string_view fileName)>& belongs);

struct FileToWrite {
    std::filesystem::path path;
    std::string bytes;
};
void writeFilesAtomically(const std::vector<FileToWrite>& files);

} // namespace verbonik
