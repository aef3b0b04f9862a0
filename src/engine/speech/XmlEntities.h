#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// A document with the references to the entities its internal DTD subset declares
// (<!ENTITY name "value">) expanded, as an XML reader that honours them would read it; the XML
// reader itself leaves such references as written. The five predefined entities and character
// references are left to the XML reader. External entities are never loaded.
//
// The expansion stops at the first reference it cannot expand: an entity nobody declared, an
// external one, one that refers to itself, or one whose text would exceed the budget (an
// "entity bomb"). Every expansion is charged the length of the entity's value, so the work
// done and the text made are both bounded by the budget.
class EntityExpansion {
public:
    EntityExpansion(std::string_view document, std::size_t budget);

    // False when the document needs no expansion and stands as it is (`text` is then empty).
    bool expanded() const { return expanded_; }
    // The document with its references expanded, up to the reference that stopped it.
    const std::string& text() const { return text_; }
    // Where in the document the expansion stopped (npos when it went to the end), and why.
    std::size_t stoppedAt() const { return stoppedAt_; }
    const std::string& error() const { return error_; }

    // The offset in the document of an offset in `text()`; an offset inside an entity's text
    // gives the offset of its reference.
    std::size_t documentOffset(std::size_t textOffset) const;

    struct Substitution {
        std::size_t textStart;       // where the entity's text begins in `text_`
        std::size_t textLength;
        std::size_t documentStart;   // where its reference stands in the document
        std::size_t documentLength;  // the length of the reference, "&" to ";"
    };

private:
    bool expanded_ = false;
    std::string text_;
    std::size_t stoppedAt_ = std::string::npos;
    std::string error_;
    std::vector<Substitution> substitutions_;
};

// Where reading a document cut short at its end should stop so that no child of its root
// element is taken half-read: the start of the root's child that is still open at the end,
// or the end itself when none is.
std::size_t startOfOpenChild(std::string_view document);

} // namespace verbonik
