/*
 * Remembers the text and the table as last opened or saved and answers whether the current ones
 * differ. The text is kept only as its size and a std::hash fingerprint, so textDiffers compares
 * those two numbers. textMayDiffer is a cheap check first, from the view-edited flag and the table
 * revision recorded with the text.
 */
#include "safety/UnsavedWork.h"

#include <functional>
#include <string>

std::size_t UnsavedWork::fingerprint(std::string_view text)
{
    return std::hash<std::string_view>{}(text);
}

void UnsavedWork::textSaved(std::string_view text, std::uint64_t tableRevision)
{
    textKnown_ = true;
    textSize_ = text.size();
    textFingerprint_ = fingerprint(text);
    tableRevisionAtText_ = tableRevision;
    viewEdited_ = false;
}

void UnsavedWork::textNeverSaved()
{
    textKnown_ = false;
}

bool UnsavedWork::textMayDiffer(std::uint64_t tableRevision) const
{
    // If the text was saved at table revision 4 and the view is untouched, revision 4 gives false
    // and 5 gives true.
    return !textKnown_ || viewEdited_ || tableRevision != tableRevisionAtText_;
}

bool UnsavedWork::textDiffers(std::string_view text) const
{
    return textDiffers(text.size(), fingerprint(text));
}

bool UnsavedWork::textDiffers(std::size_t size, std::size_t fingerprint) const
{
    // Equal size and fingerprint count as the same text; after textNeverSaved every text differs
    // until textSaved runs again.
    return !textKnown_ || size != textSize_ || fingerprint != textFingerprint_;
}

void UnsavedWork::tableSaved(std::uint64_t revision)
{
    tableKnown_ = true;
    tableRevision_ = revision;
}

void UnsavedWork::tableNeverSaved()
{
    tableKnown_ = false;
}

bool UnsavedWork::tableUnsaved(std::uint64_t revision, std::size_t records) const
{
    // An empty table holds no work of the user's.
    return records > 0 && (!tableKnown_ || revision != tableRevision_);
}
