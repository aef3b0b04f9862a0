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
    if (!folder || folder->empty() || *folder == "-")
        throw usageError("укажите папку для частей: -o ПАПКА.");
    const std::string name =
        arguments.value("name").value_or(input == "-" ? "" : std::filesystem::path(input).filename().string());
    if (name.empty() || name.find('/') != std::string::npos)
        throw usageError("укажите имя частей без папки: --name ИМЯ (для стандартного ввода оно обязательно).");
    try {
        std::filesystem::create_directories(*folder);
        return write(std::filesystem::path(*folder) / name);
    } catch (const std::filesystem::filesystem_error&) {
        throw writeError("Не удалось создать папку " + *folder + ".");
    } catch (const verbonik::Error& failure) {
        throw writeError(failure.what());
    }
}
