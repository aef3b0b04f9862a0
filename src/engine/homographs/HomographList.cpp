/*
 * Holds the homograph list in two orders: the decoded lines as they came, and the same lines
 * sorted by a Russian ICU collator that ignores case, with lines equal under it collapsed to the
 * first. A line's key is its text before the first "=", trimmed, and lookups compare keys
 * lower-cased, one line at a time.
 */
#include "homographs/HomographList.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "text/CaseMapping.h"
#include "text/Encodings.h"
#include "text/Trim.h"
#include "text/Utf8.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace verbonik {
namespace {


// Throws Error instead of returning null when ICU cannot build the collator.
std::unique_ptr<icu::Collator> caseInsensitiveCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("ru"), status));
    if (U_FAILURE(status) || !collator)
        throw Error("Не удалось подготовить сравнение строк (ICU)");
    collator->setStrength(icu::Collator::SECONDARY);  // letters and accents count, case does not
    return collator;
}

} // namespace

std::string_view homographKey(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {};
    return trimControlAndSpace(line.substr(0, equals));
}

const std::string* findHomographLine(const Lines& lines, std::string_view key)
{
    const std::string wanted = toLowerUtf8(trimControlAndSpace(key));
    // An empty key returns at once, since lines without "=" have an empty key and would otherwise
    // match it.
    if (wanted.empty())
        return nullptr;
    for (const auto& line : lines)
        if (toLowerUtf8(homographKey(line)) == wanted)
            return &line;
    return nullptr;
}

Lines sortIgnoringCase(const Lines& lines)
{
    const auto collator = caseInsensitiveCollator();
    std::vector<std::string> keys(lines.size());
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    // Sort keys are computed once, so the sort compares plain bytes.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(lines[i]);
        // A first call with no buffer only measures the sort key; the second fills a string of
        // that size.
        const int32_t size = collator->getSortKey(text, nullptr, 0);
        keys[i].resize(static_cast<std::size_t>(size));
        collator->getSortKey(text, reinterpret_cast<uint8_t*>(keys[i].data()), size);
    }
    // A stable sort keeps lines with equal keys in file order, so the run check below keeps the
    // earliest of each.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    Lines sorted;
    sorted.reserve(lines.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        if (k == 0 || keys[order[k]] != keys[order[k - 1]])
            sorted.push_back(lines[order[k]]);
    return sorted;
}

HomographList parseHomographList(std::string_view bytes)
{
    HomographList list;
    list.lines = splitLines(decodeListText(bytes));
    list.sorted = sortIgnoringCase(list.lines);
    return list;
}

HomographList loadHomographList(const std::string& path)
{
    return parseHomographList(readFileBytes(path));
}

} // namespace verbonik
