#include "safety/RecoveryKeeper.h"

#include "app/FailureText.h"
#include "app/TextBridge.h"

#include <QRunnable>

#include <chrono>
#include <exception>

namespace {

// How long changes must settle before a copy is taken, and the wait after a change of the
// whole table (a bulk replacement), which lets the window finish its own reaction first.
constexpr int SettleMilliseconds = 3000;
constexpr int BulkMilliseconds = 200;

} // namespace

RecoveryKeeper::RecoveryKeeper(QObject* parent, std::filesystem::path root, SnapshotMaker snapshot)
    : QObject(parent), snapshot_(std::move(snapshot)), store_(std::move(root))
{
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, [this] { takeSnapshot(true); });
    worker_.setMaxThreadCount(1);  // copies are written one after the other, in order
}

RecoveryKeeper::~RecoveryKeeper()
{
    worker_.waitForDone();
}

void RecoveryKeeper::changed()
{
    if (!discarded_)
        settle_.start(SettleMilliseconds);
}

void RecoveryKeeper::changedInBulk()
{
    if (discarded_)
        return;
    if (!settle_.isActive() || settle_.remainingTime() > BulkMilliseconds)
        settle_.start(BulkMilliseconds);
}

void RecoveryKeeper::writeNow()
{
    settle_.stop();
    // The copy being written goes first, so two snapshots of a large text are never held.
    worker_.waitForDone();
    takeSnapshot(false);
    worker_.waitForDone();
}

void RecoveryKeeper::discard()
{
    discarded_ = true;
    settle_.stop();
    worker_.waitForDone();
    removeCopy();
}

void RecoveryKeeper::takeSnapshot(bool windowMayRepaint)
{
    // A snapshot of a large text lets the window repaint while it is taken; a copy falling due
    // meanwhile waits for the next settling.
    if (taking_ && windowMayRepaint) {
        settle_.start(SettleMilliseconds);
        return;
    }
    // Nor is a snapshot taken while the one before is written: it waits for the worker, so two
    // snapshots of a large text are never held at once.
    if (windowMayRepaint && writing_.load()) {
        settle_.start(BulkMilliseconds);
        return;
    }
    taking_ = true;
    std::optional<RecoverySnapshot> snapshot;
    const std::uint64_t textVersion = textVersionInCopy_.load();
    try {
        snapshot = snapshot_(tableInCopy_, textVersion == NoVersion ? std::nullopt : std::optional(textVersion),
                             windowMayRepaint);
    } catch (...) {
        taking_ = false;
        throw;
    }
    taking_ = false;
    if (!snapshot) {
        tableInCopy_.reset();
        writing_ = true;
        worker_.start([this] {
            removeCopy();
            writing_ = false;
            QMetaObject::invokeMethod(this, &RecoveryKeeper::copyUpdated);
        });
        return;
    }
    if (snapshot->table != nullptr)
        tableInCopy_ = snapshot->tableRevision;
    writing_ = true;
    worker_.start([this, taken = std::move(*snapshot)]() mutable {
        write(std::move(taken));
        writing_ = false;
    });
}

void RecoveryKeeper::write(RecoverySnapshot snapshot)
{
    try {
        if (snapshot.textAsInCopy && !textInCopy_) {
            // The copy lost its text since the snapshot was taken: the next copy takes it.
            QMetaObject::invokeMethod(this, &RecoveryKeeper::changedInBulk);
            return;
        }
        std::string text = std::move(snapshot.documentText);
        const TextInCopy taken = snapshot.textAsInCopy ? *textInCopy_
                                                       : TextInCopy{text.size(), UnsavedWork::fingerprint(text)};
        snapshot.info.textUnsaved = snapshot.unsaved.textDiffers(taken.size, taken.fingerprint);
        if (!snapshot.info.textUnsaved && !snapshot.info.tableUnsaved) {
            removeCopy();
            // The next copy holds the table again, whatever its revision.
            QMetaObject::invokeMethod(this, [this] {
                tableInCopy_.reset();
                emit copyUpdated();
            });
            return;
        }
        if (!textInCopy_ || textInCopy_->size != taken.size || textInCopy_->fingerprint != taken.fingerprint) {
            textVersionInCopy_ = NoVersion;
            store_.writeText(text);
            textInCopy_ = taken;
        }
        textVersionInCopy_ = snapshot.textVersion.value_or(NoVersion);
        // The copy of a large text goes before the table is compressed beside the window's own.
        std::string().swap(text);
        if (snapshot.table != nullptr &&
            !store_.writeTable(*snapshot.table, snapshot.tableRevision, snapshot.tableRecords)) {
            // The table changed while it was read: its change brings the next copy, which
            // writes it again.
            QMetaObject::invokeMethod(this, [this] { tableInCopy_.reset(); });
            return;
        }
        snapshot.info.savedAt =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        store_.writeInfo(snapshot.info);
        QMetaObject::invokeMethod(this, &RecoveryKeeper::copyUpdated);
    } catch (const std::exception& failure) {
        // The next change tries again with everything.
        textInCopy_.reset();
        textVersionInCopy_ = NoVersion;
        QMetaObject::invokeMethod(this, [this, message = failureText(failure)] {
            tableInCopy_.reset();
            if (!failureTold_)
                emit writeFailed(message);
            failureTold_ = true;
        });
    }
}

void RecoveryKeeper::removeCopy()
{
    store_.remove();
    textInCopy_.reset();
    textVersionInCopy_ = NoVersion;
}
