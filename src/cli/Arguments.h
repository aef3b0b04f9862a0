#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// An option a subcommand takes: its long name ("output"), its one-letter name ('o', or 0 for
// none), whether a value follows it, and whether it may be given more than once.
struct OptionSpec {
    std::string name;
    char letter = 0;
    bool takesValue = false;
    bool repeatable = false;
};

// The words of a command line sorted into options and the other arguments.
class Arguments {
public:
    // Throws a usage failure for an unknown option, a missing value or an option given twice.
    // "-" alone is an argument (standard input or output); after "--" every word is one.
    static Arguments parse(const std::vector<std::string>& words, const std::vector<OptionSpec>& options);

    const std::vector<std::string>& positionals() const { return positionals_; }
    bool has(const std::string& name) const { return values_.count(name) > 0; }
    // The value of a single option, if given.
    std::optional<std::string> value(const std::string& name) const;
    // Every value of a repeatable option, in order.
    std::vector<std::string> values(const std::string& name) const;
    // One of `choices`, or `fallback` when the option is absent.
    std::string choice(const std::string& name, const std::vector<std::string>& choices,
                       const std::string& fallback) const;
    // A whole number within [low, high], or `fallback` when the option is absent.
    int number(const std::string& name, int low, int high, int fallback) const;

private:
    std::vector<std::string> positionals_;
    std::map<std::string, std::vector<std::string>> values_;
};
