#include "text/Lines.h"

namespace verbonik {

Lines splitLines(std::string_view text)
{
    Lines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string joinLines(const Lines& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    std::size_t pos = text.find(from);
    if (pos == std::string_view::npos || from.empty())
        return std::string(text);
    out.reserve(text.size());
    std::size_t start = 0;
    while (pos != std::string_view::npos) {
        out.append(text.substr(start, pos - start));
        out.append(to);
        start = pos + from.size();
        pos = text.find(from, start);
    }
    out.append(text.substr(start));
    return out;
}

} // namespace verbonik
