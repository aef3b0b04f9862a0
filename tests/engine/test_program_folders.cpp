/*
 * Tests for where the program keeps its files. userDataFolder is derived from XDG_DATA_HOME or
 * HOME, and shippedFolder chooses between an installed data folder and the program's own folder.
 * ProgramFolders looks in the user's folder first and the shipped one second, and seedUserFolder
 * fills the user's folder on first start. ScopedVariable keeps each environment change inside a
 * test's scope, and TempFolder holds the files.
 */
#include "document/FileBytes.h"
#include "document/ProgramFolders.h"
#include "document/UserFolders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace verbonik;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the former value back.
class ScopedVariable {
public:
    // The former value is read before any change, and a null value unsets the variable instead of
    // setting it.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* former = std::getenv(name))
            former_ = former;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Nested instances undo their changes in reverse order, so an outer value returns last.
    ~ScopedVariable()
    {
        if (former_)
            setenv(name_, former_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as the string literals used
    // here do.
    const char* name_;
    // Empty when the variable was unset before, so the destructor unsets it again.
    std::optional<std::string> former_;
};

} // namespace

TEST(ProgramFolders, UserDataFolderFollowsXdgDataHomeOrTheHomeFolder)
{
    ScopedVariable home("HOME", "/home/читатель");
    {
        ScopedVariable data("XDG_DATA_HOME", "/data/мои");
        EXPECT_EQ(userDataFolder(), fs::path("/data/мои/verbonik"));
    }
    {
        // A relative value does not count.
        ScopedVariable data("XDG_DATA_HOME", "relative");
        EXPECT_EQ(userDataFolder(), fs::path("/home/читатель/.local/share/verbonik"));
    }
    // With XDG_DATA_HOME unset, the folder is derived from HOME as .local/share/verbonik.
    ScopedVariable data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(userDataFolder(), fs::path("/home/читатель/.local/share/verbonik"));
}

TEST(ProgramFolders, AnInstallationKeepsItsFilesInTheDataFolderABuildTreeBesideTheProgram)
{
    TempFolder root;
    root.write("usr/bin/verbonik", "");
    root.write("usr/share/verbonik/Homographs.hmg", "ключ=ключ\n");
    // The installed layout holds share/verbonik beside bin, so the relative folder is chosen.
    // Under build/ no such folder exists and the program's own folder is returned.
    EXPECT_EQ(shippedFolder(root.path() / "usr/bin", "../share/verbonik"), root.path() / "usr/share/verbonik");

    root.write("build/bin/verbonik", "");
    EXPECT_EQ(shippedFolder(root.path() / "build/bin", "../share/verbonik"), root.path() / "build/bin");
}

TEST(ProgramFolders, TheUsersFileComesFirstThenTheShippedOne)
{
    TempFolder root;
    const ProgramFolders folders{root.path() / "shipped", root.path() / "user"};
    root.write("shipped/Homographs.hmg", "shipped");
    root.write("shipped/Другой.hmg", "shipped");
    root.write("user/Homographs.hmg", "user");
    root.write("user/Мой.hmg", "user");
    root.write("user/notes.txt", "user");

    // The user's copy hides the shipped file of the same name.
    EXPECT_EQ(folders.find("Homographs.hmg"), root.path() / "user/Homographs.hmg");
    EXPECT_EQ(folders.find("Другой.hmg"), root.path() / "shipped/Другой.hmg");
    // A name that is nowhere points into the user's folder, where its failure is reported.
    EXPECT_EQ(folders.find("Нет.hmg"), root.path() / "user/Нет.hmg");
    // An absolute path is returned as given, without searching either folder.
    EXPECT_EQ(folders.find("/elsewhere/list.hmg"), fs::path("/elsewhere/list.hmg"));

    // Names from both folders are merged, each once, and only those with the suffix are listed, so
    // notes.txt is left out.
    EXPECT_EQ(folders.fileNames(".hmg"), (std::vector<std::string>{"Homographs.hmg", "Другой.hmg", "Мой.hmg"}));
    // Missing folders list nothing and fail nothing.
    const ProgramFolders nowhere{root.path() / "none1", root.path() / "none2"};
    EXPECT_TRUE(nowhere.fileNames(".hmg").empty());
}

TEST(ProgramFolders, TheFirstStartSeedsTheUsersFolderWithWritableCopies)
{
    TempFolder root;
    const ProgramFolders folders{root.path() / "shipped", root.path() / "home/.local/share/verbonik"};
    root.write("shipped/Homographs.hmg", "ключ=ключ\n");
    root.write("shipped/Другой.hmg", "другой\n");
    // The shipped file is read-only, yet its copy must become writable by its owner.
    fs::permissions(folders.shipped / "Homographs.hmg", fs::perms::owner_read | fs::perms::group_read);

    // Only the named files are copied. A name that is not shipped is skipped without failing the
    // seeding.
    ASSERT_TRUE(seedUserFolder(folders, {"Homographs.hmg", "Нет.hmg"}));
    EXPECT_EQ(readFileBytes(folders.user / "Homographs.hmg"), "ключ=ключ\n");
    EXPECT_FALSE(fs::exists(folders.user / "Другой.hmg"));
    EXPECT_FALSE(fs::exists(folders.user / "Нет.hmg"));
    EXPECT_NE(fs::status(folders.user / "Homographs.hmg").permissions() & fs::perms::owner_write, fs::perms::none);
    // Nothing of the filling is left beside the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.user.parent_path()), fs::directory_iterator()), 1);

    // A later start leaves the folder as the user keeps it.
    fs::remove(folders.user / "Homographs.hmg");
    // The folder already exists, so the removed file is not copied back.
    ASSERT_TRUE(seedUserFolder(folders, {"Homographs.hmg"}));
    EXPECT_FALSE(fs::exists(folders.user / "Homographs.hmg"));
}

TEST(ProgramFolders, AFolderThatCannotBeMadeIsReported)
{
    TempFolder root;
    // A plain file named "home" stands where a folder must be made, so seeding returns false.
    root.write("home", "a file where the folder's parent should be");
    const ProgramFolders folders{root.path() / "shipped", root.path() / "home/verbonik"};
    EXPECT_FALSE(seedUserFolder(folders, {"Homographs.hmg"}));
}
