/*
 * Sorts command-line words into positional arguments and option values, then reads those values
 * back with checks. parse walks the words once, matches each option word against the specs through
 * findOption and stores its values under the option's long name. value, values, choice and number
 * only read that map, so they give answers only after parse has filled it. Unknown options,
 * repeats, missing or unexpected values and out-of-range choices or numbers throw usage errors.
 */
#include "Arguments.h"

#include "Failures.h"

#include <algorithm>
#include <charconv>

namespace {

const OptionSpec* findOption(const std::vector<OptionSpec>& options, const std::string& word)
{
    const auto found = std::find_if(options.begin(), options.end(), [&word](const OptionSpec& option) {
        // A two-character word such as "-o" matches by letter, skipping specs whose letter is 0; a
        // longer word matches by what follows its first two characters, so "--output" finds
        // "output".
        return word.size() == 2 ? option.letter != 0 && word[1] == option.letter : word.substr(2) == option.name;
    });
    return found == options.end() ? nullptr : &*found;
}

} // namespace

Arguments Arguments::parse(const std::vector<std::string>& words, const std::vector<OptionSpec>& options)
{
    Arguments parsed;
    bool onlyArguments = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        // Once "--" has been seen, every later word, "--" included, is positional.
        if (onlyArguments || word == "-" || word.empty() || word[0] != '-') {
            parsed.positionals_.push_back(word);
            continue;
        }
        if (word == "--") {
            onlyArguments = true;
            continue;
        }
        // "--name=value" carries its value within the word, and so does "-oVALUE".
        std::optional<std::string> inlineValue;
        if (word.rfind("--", 0) == 0) {
            const std::size_t equals = word.find('=');
            if (equals != std::string::npos) {
                inlineValue = word.substr(equals + 1);
                word.erase(equals);
            }
        } else if (word.size() > 2) {
            // "-oVALUE" is split only when that letter takes a value, and the remainder is its
            // value.
            const OptionSpec* letter = findOption(options, word.substr(0, 2));
            if (letter != nullptr && letter->takesValue) {
                inlineValue = word.substr(2);
                word.erase(2);
            }
        }
        // A single-dash word longer than two characters that was not split above, such as "-vx",
        // is never looked up and is reported as unknown.
        const OptionSpec* option = (word.rfind("--", 0) == 0 || word.size() == 2) ? findOption(options, word) : nullptr;
        if (option == nullptr)
            throw usageError("неизвестный параметр «" + word + "».");
        if (!option->repeatable && parsed.has(option->name))
            throw usageError("параметр «" + word + "» указан дважды.");
        std::string value;
        if (option->takesValue) {
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < words.size())
                value = words[++i];
            else
                throw usageError("после параметра «" + word + "» нужно значение.");
        } else if (inlineValue) {
            throw usageError("параметр «" + word + "» не принимает значения.");
        }
        // A flag stores an empty string so that has() finds it; each repeat of a repeatable option
        // appends in command-line order.
        parsed.values_[option->name].push_back(value);
    }
    return parsed;
}

std::optional<std::string> Arguments::value(const std::string& name) const
{
    const auto found = values_.find(name);
    if (found == values_.end())
        return std::nullopt;
    // For a repeatable option given several times, this is the first value.
    return found->second.front();
}

std::vector<std::string> Arguments::values(const std::string& name) const
{
    const auto found = values_.find(name);
    return found == values_.end() ? std::vector<std::string>{} : found->second;
}

std::string Arguments::choice(const std::string& name, const std::vector<std::string>& choices,
                              const std::string& fallback) const
{
    const std::optional<std::string> given = value(name);
    if (!given)
        return fallback;
    if (std::find(choices.begin(), choices.end(), *given) == choices.end()) {
        std::string allowed;
        for (const std::string& choice : choices)
            allowed += (allowed.empty() ? "" : ", ") + choice;
        throw usageError("--" + name + ": значение «" + *given + "» не подходит; возможны: " + allowed + ".");
    }
    return *given;
}

int Arguments::number(const std::string& name, int low, int high, int fallback) const
{
    const std::optional<std::string> given = value(name);
    if (!given)
        return fallback;
    int number = 0;
    const char* end = given->data() + given->size();
    // The whole text must parse: "12a" stops at 'a' and fails, and so do "+5" and " 5", since
    // from_chars takes no sign or space.
    const auto [stop, failure] = std::from_chars(given->data(), end, number);
    if (failure != std::errc() || stop != end || number < low || number > high)
        throw usageError("--" + name + ": нужно целое число от " + std::to_string(low) + " до " +
                         std::to_string(high) + ", а не «" + *given + "».");
    return number;
}
