#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the user has not saved: the document's text against the text last opened or saved, and
// the found table against its revision when it was last saved or loaded.
class UnsavedWork {
public:
    // The text as its file holds it now (just opened or saved); `tableRevision` is the table's
    // revision at that moment, since a replacement edits the text along with the table.
    void textSaved(std::string_view text, std::uint64_t tableRevision);
    // A text that no file is known to hold (restored after a crash): unsaved until saved.
    void textNeverSaved();
    // The view was edited; until then the text can only have changed through the table.
    void viewEdited() { viewEdited_ = true; }
    // Cheap: false when nothing can have changed the text since it was saved.
    bool textMayDiffer(std::uint64_t tableRevision) const;
    // Exact: `text` is not what was last opened or saved.
    bool textDiffers(std::string_view text) const;
    // The same for a text known only by its size and fingerprint.
    bool textDiffers(std::size_t size, std::size_t fingerprint) const;
    static std::size_t fingerprint(std::string_view text);

    void tableSaved(std::uint64_t revision);
    void tableNeverSaved();
    // The table holds records that no file holds as they are now.
    bool tableUnsaved(std::uint64_t revision, std::size_t records) const;

private:
    bool textKnown_ = true;
    std::size_t textSize_ = 0;
    std::size_t textFingerprint_ = fingerprint({});
    std::uint64_t tableRevisionAtText_ = 0;
    bool viewEdited_ = false;
    bool tableKnown_ = true;
    std::uint64_t tableRevision_ = 0;
};
