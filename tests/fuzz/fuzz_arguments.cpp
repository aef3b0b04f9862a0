// verbonik-cli's command line: the words (separated by zero bytes) sorted into options and
// arguments for a subcommand's option table, then every value asked for as a command asks.
#include "Arguments.h"
#include "Failures.h"
#include "FuzzInput.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words;
    const std::string_view bytes = fuzzBytes(data, size);
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string_view::npos; start = end + 1)
        words.emplace_back(bytes.substr(start, end - start));
    words.emplace_back(bytes.substr(start));
    static const std::vector<OptionSpec> options = {{"output", 'o', true, false},
                                                    {"encoding", 'e', true, false},
                                                    {"dictionary", 'd', true, true},
                                                    {"words", 'w', true, false},
                                                    {"all", 'a', false, false}};
    try {
        const Arguments parsed = Arguments::parse(words, options);
        parsed.value("output");
        parsed.values("dictionary");
        parsed.has("all");
        parsed.choice("encoding", {"utf8", "cp1251"}, "utf8");
        parsed.number("words", 1, 4, 3);
    } catch (const CliFailure&) {
    }
    return 0;
}
