#pragma once

#include "Arguments.h"
#include "Console.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The options of commands that write numbered part files into a folder.
OptionSpec partsFolderOption();
OptionSpec partsNameOption();

// Writes the parts `write` makes for the name the parts are named after (-o FOLDER joined
// with --name, by default the input's file name): the folder is made first. A part that
// cannot be written, or a folder that cannot be made, is a write failure.
std::vector<std::string> writeParts(const Arguments& arguments, const std::string& input,
                                    const std::function<std::vector<std::string>(const std::filesystem::path&)>& write);
