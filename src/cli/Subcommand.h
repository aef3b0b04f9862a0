#pragma once

#include "Arguments.h"
#include "Console.h"

#include <string>
#include <vector>

// One subcommand: its name, how it is called, what it does (its --help) and its work.
struct Subcommand {
    std::string name;
    std::string synopsis;  // the arguments after the name, as the help shows them
    std::string summary;   // one line for the list of subcommands
    std::string details;   // the rest of its help: what it does, its options
    std::vector<OptionSpec> options;
    std::size_t fewestArguments = 0;
    std::size_t mostArguments = 0;
    void (*run)(Console& console, const Arguments& arguments) = nullptr;
};

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& subcommands();

// The subcommands of each group, defined beside their work.
std::vector<Subcommand> documentSubcommands();   // convert
std::vector<Subcommand> reviewSubcommands();     // search, apply
std::vector<Subcommand> speechSubcommands();     // phonemes, index, split
std::vector<Subcommand> textToolSubcommands();   // hyphens, paragraphs, names, contents
std::vector<Subcommand> cleanupSubcommands();    // foreign, spaced, notes
std::vector<Subcommand> stressSubcommands();     // stress
std::vector<Subcommand> synthesisSubcommands();  // speak

// The value of -o, which every subcommand that writes needs.
std::string requiredOutput(const Arguments& arguments);
// The file of the shipped homograph list, or -l's.
std::string homographListPath(const Arguments& arguments);
