#pragma once

#include "homographs/FoundTable.h"
#include "text/Regex.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// What one replacement command works on.
struct ReplacementContext {
    std::string& fileText;                    // the document, edited in place
    std::string& lowerText;                   // its lower-cased copy, kept in step
    const Regex& expression;                  // prefix + homograph + suffix
    const std::vector<std::string>& variants; // the items of the variant list
    std::string_view extraSpaceChars;         // characters kept in front of a variant
};

// The replacement modes of the "Замена" group.
enum class ReplaceMode { UnderCursor = 0, Smart = 1, BySelection = 2, All = 3 };

// The lower-cased copy phrases are looked up in; its byte positions are the document's.
std::string lowerTextOf(std::string_view fileText);

// Replaces the homograph inside the current record's phrase, at the first place at or after
// byte `start` of the document where the phrase stands, by variant item `variant`, and
// records the variant's number in the record. Returns where the next phrase is looked up:
// just after the new text, or `start` when nothing changed. Throws Error when the variant
// list has no such item.
std::size_t CurrentOmographRecord(FoundTable& table, ReplacementContext& context, int variant, std::size_t start);

// One replacement command: the current record (mode 0), or the records the filter shows
// (modes 1-3, only while the table is filtered). `selected` is the selected variant item;
// `step` runs after each record of a walk.
void ReplaceSelect(FoundTable& table, ReplacementContext& context, ReplaceMode mode, int selected,
                   const std::function<void()>& step = {});

} // namespace verbonik
