#pragma once

#include "safety/UnsavedWork.h"
#include "document/RecoveryStore.h"
#include "homographs/FoundTable.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The work as it stands, taken on the window's thread for the recovery copy.
struct RecoverySnapshot {
    std::string documentText;     // the view's text once it was edited, else the document string
    // The version of the text taken, where its source counts its changes (the view does).
    std::optional<std::uint64_t> textVersion;
    // The copy already holds this version of the text, so it was not taken again.
    bool textAsInCopy = false;
    UnsavedWork unsaved;          // tells on the worker whether the text is unsaved
    std::uint64_t tableRevision = 0;
    // The table, when its records changed since the last copy: the worker reads them from it
    // (so they are never copied), unless they change again first.
    const verbonik::FoundTable* table = nullptr;
    std::size_t tableRecords = 0;
    verbonik::RecoveryInfo info;  // textUnsaved is decided on the worker
};

// Keeps a recovery copy of unsaved work: a few seconds after a change has settled (at once
// after a change of the whole table) it takes a snapshot on the window's thread and writes it
// on a worker of its own, so the window never waits for the disk. When nothing is unsaved the
// copy goes; closing the window normally removes it too.
class RecoveryKeeper : public QObject, public verbonik::FoundTable::Listener {
    Q_OBJECT

public:
    // `snapshot` gets the table revision and the text version already in the copy (none before
    // the first) and whether the window may repaint while it is taken (not so when the program
    // ends); it returns nothing when nothing is unsaved.
    using SnapshotMaker = std::function<std::optional<RecoverySnapshot>(
        std::optional<std::uint64_t> tableRevisionInCopy, std::optional<std::uint64_t> textVersionInCopy,
        bool windowMayRepaint)>;

    RecoveryKeeper(QObject* parent, std::filesystem::path root, SnapshotMaker snapshot);
    ~RecoveryKeeper() override;

    // Something changed: a copy follows once changes have settled for a few seconds.
    void changed();
    // Much changed at once: a copy follows right away.
    void changedInBulk();
    // Takes the snapshot now and waits until it is written (normal exit, tests).
    void writeNow();
    // The program closes normally: no copy is left, and none is made any more.
    void discard();

    // The table's changes, heard as one of its listeners.
    void tableReset() override { changedInBulk(); }
    void recordChanged(std::size_t) override { changed(); }
    void cursorMoved() override {}

signals:
    // A copy was written, or removed because nothing is unsaved.
    void copyUpdated();
    // A copy could not be written; said once per run.
    void writeFailed(const QString& message);

private:
    void takeSnapshot(bool windowMayRepaint);
    void write(RecoverySnapshot snapshot);
    void removeCopy();

    SnapshotMaker snapshot_;
    QTimer settle_;
    QThreadPool worker_;
    std::optional<std::uint64_t> tableInCopy_;
    bool discarded_ = false;
    bool taking_ = false;  // a snapshot is being taken (the window may repaint meanwhile)
    std::atomic<bool> writing_ = false;  // the worker writes a snapshot
    // The version of the text in the copy, set by the worker; NoVersion when unknown.
    static constexpr std::uint64_t NoVersion = ~std::uint64_t{0};
    std::atomic<std::uint64_t> textVersionInCopy_ = NoVersion;
    // Touched only on the worker.
    verbonik::RecoveryStore store_;
    struct TextInCopy {
        std::size_t size = 0;
        std::size_t fingerprint = 0;
    };
    std::optional<TextInCopy> textInCopy_;
    bool failureTold_ = false;
};
