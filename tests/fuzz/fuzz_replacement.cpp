// The search pattern and the replacement: the first line of the input is the stored pattern,
// the second the homograph, the rest the text with its one record.
#include "Error.h"
#include "FuzzInput.h"
#include "review/HomographPattern.h"
#include "review/Replacement.h"
#include "text/Lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Fewer than three lines cannot give a pattern, a homograph and a text, so such inputs are
    // skipped.
    const verbonik::Lines parts = verbonik::splitLines(fuzzBytes(data, size));
    if (parts.size() < 3)
        return 0;
    const std::string& pattern = parts[0];
    const std::string& homograph = parts[1];
    std::string text;
    // Each text line gets its newline back, so the text always ends with a newline.
    for (std::size_t i = 2; i < parts.size(); ++i)
        text += parts[i] + "\n";
    // Only the first "$$" is replaced with the escaped homograph; a pattern without "$$" becomes
    // the bare escaped homograph.
    const std::size_t placeholder = pattern.find("$$");
    const std::string expression = placeholder == std::string::npos
                                       ? verbonik::escapedForPattern(homograph)
                                       : pattern.substr(0, placeholder) + verbonik::escapedForPattern(homograph) +
                                             pattern.substr(placeholder + 2);
    try {
        const verbonik::Regex regex(verbonik::translatePattern(expression, verbonik::ReplacementSeparators), true);
        verbonik::FoundTable table;
        // Two records that differ only in their first field, both carrying the first text line.
        table.append({true, homograph, "0", parts[2], std::nullopt});
        table.append({false, homograph, "0", parts[2], std::nullopt});
        table.setFilter([](const verbonik::FoundRecord&) { return true; });
        table.setFiltered(true);
        const std::vector<std::string> variants = {homograph, homograph, homograph};
        std::string lower = verbonik::lowerTextOf(text);
        verbonik::ReplacementContext context{text, lower, regex, variants, verbonik::ReplacementSeparators};
        // Modes 0 to 3 each start again from the first record, so every mode sees the same table
        // position.
        for (int mode = 0; mode < 4; ++mode) {
            table.first();
            verbonik::ReplaceSelect(table, context, static_cast<verbonik::ReplaceMode>(mode), 1);
        }
    } catch (const verbonik::Error&) {
    }
    return 0;
}
