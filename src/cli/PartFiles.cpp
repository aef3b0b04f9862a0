/*
 * Checks the -o folder and --name options of commands that write numbered parts, creates the
 * folder, and hands the joined path to the caller's writer. The folders that did not exist before
 * are noted before anything is made. They are removed again if the writer returns no names, or if
 * making the folder or writing fails. Either failure becomes a write failure that names the
 * folder.
 */
#include "PartFiles.h"

#include "Failures.h"

#include "Error.h"

OptionSpec partsFolderOption()
{
    return {"output", 'o', true};
}

OptionSpec partsNameOption()
{
    return {"name", 0, true};
}

std::vector<std::string> writeParts(const Arguments& arguments, const std::string& input,
                                    const std::function<std::vector<std::string>(const std::filesystem::path&)>& write)
{
    const std::optional<std::string> folder = arguments.value("output");
    // A missing value, an empty one or "-" is refused, because parts go to files and never to
    // standard output.
    if (!folder || folder->empty() || *folder == "-")
        throw usageError("укажите папку для частей: -o ПАПКА.");
    // With no --name the input's file name is used; standard input ("-") gives an empty name,
    // which the next check refuses.
    const std::string name =
        arguments.value("name").value_or(input == "-" ? "" : std::filesystem::path(input).filename().string());
    if (name.empty() || name.find('/') != std::string::npos)
        throw usageError("укажите имя частей без папки: --name ИМЯ (для стандартного ввода оно обязательно).");
    // The folders this command makes, innermost first: a failure leaves none of them behind.
    std::filesystem::path target = std::filesystem::path(*folder).lexically_normal();
    // A folder given with a trailing slash, such as "out/", has an empty file name, so its parent
    // "out" is used as the folder itself.
    if (target.filename().empty())
        target = target.parent_path();
    std::vector<std::filesystem::path> made;
    std::error_code error;
    // Walks up from the target while each step is missing, innermost first: for "a/b/c" where only
    // "a" exists, made holds "a/b/c" then "a/b". A relative path stops when the parent becomes
    // empty.
    for (std::filesystem::path step = target; !step.empty() && !std::filesystem::exists(step, error);
         step = step.parent_path())
        made.push_back(step);
    const auto removeMade = [&made] {
        std::error_code ignored;
        for (const std::filesystem::path& step : made)
            std::filesystem::remove(step, ignored);  // only while still empty
    };
    try {
        std::filesystem::create_directories(target);
        std::vector<std::string> written = write(target / name);
        // A writer that wrote nothing leaves no empty folders; the callers decide whether an empty
        // result is an error.
        if (written.empty())
            removeMade();
        return written;
    } catch (const std::filesystem::filesystem_error&) {
        removeMade();
        // Reports the folder given on the command line, not the normalised target.
        throw writeError("Не удалось создать папку.", *folder);
    } catch (const verbonik::Error& failure) {
        removeMade();
        throw writeError(failure.what(), *folder);
    }
}
