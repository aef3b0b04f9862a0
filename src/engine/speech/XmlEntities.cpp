#include "speech/XmlEntities.h"

#include <algorithm>
#include <unordered_map>

namespace verbonik {
namespace {

constexpr std::size_t npos = std::string_view::npos;
// Entities within entities deeper than this are no dictionary's doing.
constexpr std::size_t MaxNesting = 64;

bool startsAt(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.substr(std::min(at, text.size()), prefix.size()) == prefix;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t after(std::string_view text, std::size_t from, std::string_view close)
{
    const std::size_t found = text.find(close, from);
    return found == npos ? npos : found + close.size();
}

// Where a comment, processing instruction or CDATA section starting at `at` ends (just after
// it): `at` itself when none starts there, npos when it is never closed. Their text holds no
// references.
std::size_t afterUnparsed(std::string_view text, std::size_t at)
{
    if (startsAt(text, at, "<!--"))
        return after(text, at + 4, "-->");
    if (startsAt(text, at, "<![CDATA["))
        return after(text, at + 9, "]]>");
    if (startsAt(text, at, "<?"))
        return after(text, at + 2, "?>");
    return at;
}

// The first of `stops` from `at` on that stands outside quoted strings, or text.size().
std::size_t firstUnquoted(std::string_view text, std::size_t at, std::string_view stops)
{
    char quote = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (stops.find(c) != std::string_view::npos) {
            return i;
        }
    }
    return text.size();
}

// Just after the ">" that ends the tag or declaration starting at `at`, passing over quoted
// strings; npos when it is never closed.
std::size_t afterMarkup(std::string_view text, std::size_t at)
{
    const std::size_t close = firstUnquoted(text, at, ">");
    return close < text.size() ? close + 1 : npos;
}

struct Entity {
    std::string value;
    bool external = false;
};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using Entities = std::unordered_map<std::string, Entity, NameHash, std::equal_to<>>;

// The text of an entity declaration between "<!ENTITY" and ">". Parameter entities serve the
// DTD alone and are passed over; the first declaration of a name is the one that counts.
void declareEntity(std::string_view declaration, Entities& entities)
{
    std::size_t at = 0;
    while (at < declaration.size() && isSpace(declaration[at]))
        ++at;
    if (at == 0 || at >= declaration.size() || declaration[at] == '%')
        return;
    std::size_t nameEnd = at;
    while (nameEnd < declaration.size() && !isSpace(declaration[nameEnd]))
        ++nameEnd;
    const std::string_view name = declaration.substr(at, nameEnd - at);
    at = nameEnd;
    while (at < declaration.size() && isSpace(declaration[at]))
        ++at;
    Entity entity;
    if (at < declaration.size() && (declaration[at] == '"' || declaration[at] == '\'')) {
        const std::size_t close = declaration.find(declaration[at], at + 1);
        if (close == npos)
            return;
        entity.value = declaration.substr(at + 1, close - at - 1);
    } else {
        entity.external = true;  // SYSTEM or PUBLIC: a file or a web address
    }
    entities.try_emplace(std::string(name), std::move(entity));
}

// The declarations of an internal subset that starts at `at` (just after its "["); returns
// the offset just after its "]", npos when it is malformed.
std::size_t readInternalSubset(std::string_view text, std::size_t at, Entities& entities)
{
    while (at < text.size()) {
        if (isSpace(text[at])) {
            ++at;
        } else if (text[at] == ']') {
            return at + 1;
        } else if (text[at] == '%') {
            at = after(text, at, ";");  // a parameter entity brings nothing that is read here
            if (at == npos)
                return npos;
        } else if (const std::size_t next = afterUnparsed(text, at); next != at) {
            if (next == npos)
                return npos;
            at = next;
        } else {
            if (!startsAt(text, at, "<!"))
                return npos;
            const std::size_t end = afterMarkup(text, at);
            if (end == npos)
                return npos;
            if (startsAt(text, at, "<!ENTITY"))
                declareEntity(text.substr(at + 8, end - 1 - (at + 8)), entities);
            at = end;
        }
    }
    return npos;
}

// What comes before the root element: declaration, comments, processing instructions and the
// DOCTYPE with its entities.
struct Prolog {
    Entities entities;
    std::size_t bodyStart = 0;             // just after the DOCTYPE, or where it would stand
    std::size_t malformedDoctype = npos;   // where a DOCTYPE that cannot be read starts
};

Prolog readProlog(std::string_view text)
{
    Prolog prolog;
    std::size_t at = startsAt(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        const std::size_t next = afterUnparsed(text, at);
        if (next == at || next == npos)
            break;
        at = next;
    }
    prolog.bodyStart = at;
    if (!startsAt(text, at, "<!DOCTYPE"))
        return prolog;
    // The root's name and an external identifier (never loaded), up to the internal subset.
    std::size_t end = firstUnquoted(text, at + 9, "[>");
    if (end < text.size() && text[end] == '[') {
        end = readInternalSubset(text, end + 1, prolog.entities);
        while (end < text.size() && isSpace(text[end]))
            ++end;
    }
    if (end >= text.size() || text[end] != '>') {
        prolog.malformedDoctype = at;
        return prolog;
    }
    prolog.bodyStart = end + 1;
    return prolog;
}

bool isPredefined(std::string_view name)
{
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

// Copies text to `out` with the references to declared internal entities expanded.
class Expander {
public:
    Expander(const Entities& entities, std::size_t budget, std::string& out)
        : entities_(entities), budget_(budget), limit_(budget), out_(out)
    {
    }

    // Copies `text`; on a reference it cannot expand, sets `error`, leaves the output as it
    // stood before that reference and returns the reference's offset in `text` (npos when
    // all went well). The expansions are noted in `noted` when it is given.
    std::size_t copy(std::string_view text, std::size_t depth,
                     std::vector<EntityExpansion::Substitution>* noted = nullptr)
    {
        std::size_t copied = 0;
        std::size_t at = 0;
        while ((at = text.find_first_of("&<", at)) != npos) {
            if (text[at] == '<') {
                const std::size_t next = afterUnparsed(text, at);
                at = next == at ? at + 1 : std::min(next, text.size());
                continue;
            }
            // "&#...;" is a character reference; a "&" without its ";" is no reference.
            const std::size_t nameEnd = text.find_first_of(";&<>\"' \t\r\n", at + 1);
            if (nameEnd == npos || text[nameEnd] != ';' || nameEnd == at + 1 || text[at + 1] == '#') {
                ++at;
                continue;
            }
            const std::string_view name = text.substr(at + 1, nameEnd - at - 1);
            if (isPredefined(name)) {
                at = nameEnd + 1;
                continue;
            }
            out_.append(text.substr(copied, at - copied));
            const std::size_t start = out_.size();
            if (!expand(name, depth)) {
                out_.resize(start);
                return at;
            }
            if (noted != nullptr)
                noted->push_back({start, out_.size() - start, at, nameEnd + 1 - at});
            at = copied = nameEnd + 1;
        }
        out_.append(text.substr(copied));
        return npos;
    }

    const std::string& error() const { return error_; }

private:
    bool expand(std::string_view name, std::size_t depth)
    {
        const auto reference = [name] { return "&" + std::string(name) + ";"; };
        const auto found = entities_.find(name);
        if (found == entities_.end())
            return fail("сущность " + reference() + " не объявлена");
        if (found->second.external)
            return fail("внешняя сущность " + reference() + " не загружается");
        if (std::find(open_.begin(), open_.end(), name) != open_.end())
            return fail("сущность " + reference() + " ссылается сама на себя");
        if (depth >= MaxNesting)
            return fail("сущности вложены друг в друга глубже " + std::to_string(MaxNesting) + " раз");
        const std::size_t cost = found->second.value.size() + 1;
        if (cost > budget_)
            return fail("подстановка сущностей даёт больше " + std::to_string(limit_) + " байт текста");
        budget_ -= cost;
        open_.push_back(name);
        const bool expanded = copy(found->second.value, depth + 1) == npos;
        open_.pop_back();
        return expanded;
    }

    bool fail(std::string error)
    {
        error_ = std::move(error);
        return false;
    }

    const Entities& entities_;
    std::size_t budget_;
    const std::size_t limit_;
    std::string& out_;
    std::vector<std::string_view> open_;  // the entities being expanded, outermost first
    std::string error_;
};

} // namespace

EntityExpansion::EntityExpansion(std::string_view document, std::size_t budget)
{
    const Prolog prolog = readProlog(document);
    if (prolog.malformedDoctype != npos) {
        expanded_ = true;
        text_ = document.substr(0, prolog.malformedDoctype);
        stoppedAt_ = prolog.malformedDoctype;
        error_ = "ошибка в объявлении типа документа (DOCTYPE)";
        return;
    }
    if (document.find('&', prolog.bodyStart) == npos)
        return;

    text_.reserve(document.size());
    text_ = document.substr(0, prolog.bodyStart);
    Expander expander(prolog.entities, budget, text_);
    const std::size_t stopped = expander.copy(document.substr(prolog.bodyStart), 0, &substitutions_);
    for (Substitution& s : substitutions_)
        s.documentStart += prolog.bodyStart;
    if (stopped != npos) {
        stoppedAt_ = prolog.bodyStart + stopped;
        error_ = expander.error();
    }
    expanded_ = !substitutions_.empty() || stopped != npos;
    if (!expanded_)
        text_ = std::string();
}

std::size_t EntityExpansion::documentOffset(std::size_t textOffset) const
{
    const auto next = std::upper_bound(substitutions_.begin(), substitutions_.end(), textOffset,
                                       [](std::size_t offset, const Substitution& s) { return offset < s.textStart; });
    if (next == substitutions_.begin())
        return textOffset;
    const Substitution& s = *(next - 1);
    if (textOffset < s.textStart + s.textLength)
        return s.documentStart;
    return s.documentStart + s.documentLength + (textOffset - s.textStart - s.textLength);
}

std::size_t startOfOpenChild(std::string_view document)
{
    std::size_t depth = 0;
    std::size_t openChild = npos;
    std::size_t at = readProlog(document).bodyStart;
    while ((at = document.find('<', at)) != npos) {
        const std::size_t next = afterUnparsed(document, at);
        if (next == npos)
            break;
        if (next != at) {
            at = next;
            continue;
        }
        const std::size_t end = afterMarkup(document, at);
        if (end == npos)
            break;  // a tag cut short
        if (document[at + 1] == '/') {
            if (depth > 0 && --depth == 1)
                openChild = npos;
        } else if (document[at + 1] != '!' && document[end - 2] != '/') {
            if (++depth == 2)
                openChild = at;
        }
        at = end;
    }
    return depth >= 2 && openChild != npos ? openChild : document.size();
}

} // namespace verbonik
