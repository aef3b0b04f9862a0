#pragma once

#include "document/FileStamp.h"

#include <QString>

#include <optional>

// The file the open document was last read from or written to, and what it was then, so that
// a change made by another program since is noticed before it is overwritten or while the
// window is away.
class FileOnDisk {
public:
    // The document now matches the file at `path` as it is (just opened or saved).
    void remember(const QString& path);
    // The same with a stamp taken earlier (a restored recovery copy).
    void remember(const QString& path, std::optional<verbonik::FileStamp> stamp);
    // No file holds the document any more.
    void forget();

    const QString& path() const { return path_; }
    const std::optional<verbonik::FileStamp>& stamp() const { return stamp_; }
    // `target` is that file: the same path, or the same file under another name.
    bool concerns(const QString& target) const;
    // Another program has changed the file since it was remembered.
    bool changed() const;
    // Changed, and this change was not offered for reload before.
    bool changeNotOffered() const;
    // The change as it is now was offered; it is not offered again unless the file changes again.
    void changeOffered();

private:
    QString path_;
    std::optional<verbonik::FileStamp> stamp_;
    std::optional<verbonik::FileStamp> offered_;
};
