#include "review/Replacement.h"

#include "Error.h"
#include "text/CaseMapping.h"
#include "text/Lines.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace verbonik {
namespace {

const std::string& variantItem(const ReplacementContext& context, const FoundRecord& record, int variant)
{
    if (variant < 0 || static_cast<std::size_t>(variant) >= context.variants.size())
        throw Error("Для омографа \"" + record.omograph +
                    "\" в списке вариантов нет нужного варианта: проверьте список омографов и выбор варианта.");
    return context.variants[static_cast<std::size_t>(variant)];
}

// The separator in front of the homograph is kept: a blank or other white space, or one of
// the extra space characters (hyphen, double quote, brackets).
std::size_t keptSeparatorLength(std::string_view match, std::string_view extraSpaceChars)
{
    if (match.empty())
        return 0;
    if (static_cast<unsigned char>(match[0]) < 128)
        return match[0] == ' ' || match[0] == '\t' || match[0] == '\f' ||
                       extraSpaceChars.find(match[0]) != std::string_view::npos
                   ? 1
                   : 0;
    int32_t i = 0;
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(match.data()), i, static_cast<int32_t>(match.size()), c);
    return c >= 0 && u_isUWhiteSpace(c) ? static_cast<std::size_t>(i) : 0;
}

} // namespace

std::string lowerTextOf(std::string_view fileText)
{
    return toLowerKeepingLayout(fileText);
}

std::size_t CurrentOmographRecord(FoundTable& table, ReplacementContext& context, int variant, std::size_t start)
{
    const FoundRecord* record = table.currentRecord();
    if (record == nullptr)
        return start;
    std::string phrase = toLowerKeepingLayout(record->phrase);
    const std::size_t pos = phrase.empty() ? std::string::npos : context.lowerText.find(phrase, start);
    if (pos == std::string::npos)
        return start;
    const std::string segment = context.fileText.substr(pos, phrase.size());
    // "ё" matches a homograph written with "е"; both take two bytes, so positions agree.
    if (phrase.find("ё") != std::string::npos)
        phrase = replaceAll(phrase, "ё", "е");

    const auto matches = context.expression.allMatches(phrase);
    if (matches.empty())
        return start;
    const std::string& variantText = variantItem(context, *record, variant);
    std::string replaced;
    std::size_t copied = 0;
    for (const auto& [offset, length] : matches) {
        replaced.append(segment, copied, offset - copied);
        replaced.append(segment, offset, keptSeparatorLength(std::string_view(phrase).substr(offset, length),
                                                             context.extraSpaceChars));
        replaced += variantText;
        copied = offset + length;
    }
    replaced.append(segment, copied);

    FoundRecord edited = *record;
    edited.phrase = replaced;
    edited.index = std::to_string(variant);
    table.edit(table.current(), std::move(edited));
    context.fileText.replace(pos, phrase.size(), replaced);
    // Kept in step, so later look-ups stay right even if a variant's length differs.
    context.lowerText.replace(pos, phrase.size(), toLowerKeepingLayout(replaced));
    return pos + replaced.size();
}

void ReplaceSelect(FoundTable& table, ReplacementContext& context, ReplaceMode mode, int selected,
                   const std::function<void()>& step)
{
    if (mode == ReplaceMode::UnderCursor) {
        CurrentOmographRecord(table, context, selected, 0);
        return;
    }
    if (!table.filtered())
        return;
    const int other = selected < 2 ? selected + 1 : selected - 1;
    std::size_t position = 0;
    for (std::size_t row = 0; row < table.shownCount(); ++row) {
        table.moveTo(table.shownRecord(row));
        const bool marked = table.currentRecord()->check.value_or(false);
        switch (mode) {
        case ReplaceMode::Smart:
            position = CurrentOmographRecord(table, context, marked ? selected : other, position);
            break;
        case ReplaceMode::BySelection:
            if (marked)
                CurrentOmographRecord(table, context, selected, 0);
            break;
        case ReplaceMode::All:
            position = CurrentOmographRecord(table, context, selected, position);
            break;
        case ReplaceMode::UnderCursor:
            break;
        }
        if (step)
            step();
    }
}

} // namespace verbonik
