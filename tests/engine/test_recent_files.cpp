/*
 * Tests the recent-files list, which keeps the newest path first, each path at most once, and no
 * more than Capacity paths. A kept list is loaded with empty and repeated paths dropped, and
 * removeMissing drops paths whose files are gone and returns how many it dropped.
 */
#include "document/RecentFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace verbonik;

TEST(RecentFiles, TheNewestComesFirstEachOnceAtMostTen)
{
    RecentFiles files;
    // Twelve paths are added, so the two oldest fall off the end.
    for (int i = 1; i <= 12; ++i)
        files.add("/книги/" + std::to_string(i) + ".txt");
    ASSERT_EQ(files.paths().size(), RecentFiles::Capacity);
    EXPECT_EQ(files.paths().front(), "/книги/12.txt");
    EXPECT_EQ(files.paths().back(), "/книги/3.txt");

    // A file opened again moves to the front from where it stood.
    files.add("/книги/7.txt");
    EXPECT_EQ(files.paths().front(), "/книги/7.txt");
    EXPECT_EQ(files.paths().size(), RecentFiles::Capacity);
    EXPECT_EQ(std::count(files.paths().begin(), files.paths().end(), "/книги/7.txt"), 1);

    files.remove("/книги/12.txt");
    // After 7 moved to the front, 12 stood second; removing it shifts 11 up into its place.
    EXPECT_EQ(files.paths()[1], "/книги/11.txt");
}

TEST(RecentFiles, AKeptListIsTakenAsItComesCleanedUp)
{
    // Dropping the empty path and the repeated "/a.txt" leaves 12 paths, cut to ten, so "/n7.txt"
    // ends the list.
    Lines kept = {"/a.txt", "", "/b.fb2", "/a.txt"};
    for (int i = 0; i < 10; ++i)
        kept.push_back("/n" + std::to_string(i) + ".txt");
    const RecentFiles files(kept);
    EXPECT_EQ(files.paths().size(), RecentFiles::Capacity);
    EXPECT_EQ(files.paths()[0], "/a.txt");
    EXPECT_EQ(files.paths()[1], "/b.fb2");
    EXPECT_EQ(files.paths()[2], "/n0.txt");
    EXPECT_EQ(files.paths().back(), "/n7.txt");
}

TEST(RecentFiles, MissingFilesAreTakenOff)
{
    TempFolder folder;
    const std::string kept = folder.write("книга.txt", "текст").string();
    const std::string gone = (folder.path() / "нет.txt").string();
    RecentFiles files(Lines{gone, kept, gone + ".omo"});
    // Both the missing file and the ".omo" name beside it are gone, so two paths are removed.
    EXPECT_EQ(files.removeMissing(), 2u);
    EXPECT_EQ(files.paths(), Lines{kept});
}
