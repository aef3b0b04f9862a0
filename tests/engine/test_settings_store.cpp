#include "Error.h"
#include "settings/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace verbonik;

TEST(SettingsStore, RoundTripsValuesAndLines)
{
    const auto path = std::filesystem::temp_directory_path() / "verbonik_settings.xml";
    SettingsStore store;
    store.set("Form2", "LabeledEdit1.Text", "Мой список.hmg");
    store.set("Form4", "RegExpPatternEdit.Text", "((^)|(\\s))($$) <&> \"");
    store.setLines("Form2", "List2.Lines", {"/словари/a.pls", "", "/b & c.pls", "  ", "a\rb", "\tтаб "});
    store.set("Form2", "Blanks", "  два\tпробела\r ");
    store.setLines("Form2", "Empty.Lines", {});
    store.save(path.string());

    const SettingsStore loaded = SettingsStore::load(path.string());
    EXPECT_EQ(loaded.get("Form2", "LabeledEdit1.Text"), std::optional<std::string>("Мой список.hmg"));
    EXPECT_EQ(loaded.get("Form4", "RegExpPatternEdit.Text"), std::optional<std::string>("((^)|(\\s))($$) <&> \""));
    // Every value comes back exactly: blanks, tabs and carriage returns included.
    EXPECT_EQ(loaded.getLines("Form2", "List2.Lines"),
              std::optional<Lines>(Lines{"/словари/a.pls", "", "/b & c.pls", "  ", "a\rb", "\tтаб "}));
    EXPECT_EQ(loaded.get("Form2", "Blanks"), std::optional<std::string>("  два\tпробела\r "));
    EXPECT_EQ(loaded.getLines("Form2", "Empty.Lines"), std::optional<Lines>(Lines{}));
    EXPECT_EQ(loaded.get("Form1", "Missing"), std::nullopt);
    std::filesystem::remove(path);
}

TEST(SettingsStore, BrokenOrMissingFilesAreErrors)
{
    const auto path = std::filesystem::temp_directory_path() / "verbonik_broken_settings.xml";
    std::ofstream(path) << "<settings><window name=\"Form1\"><property";
    EXPECT_THROW(SettingsStore::load(path.string()), Error);
    std::ofstream(path) << "<other/>";
    EXPECT_THROW(SettingsStore::load(path.string()), Error);
    std::filesystem::remove(path);
    EXPECT_THROW(SettingsStore::load(path.string()), Error);
}

namespace {

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Two instances: the one that exits last writes only what it changed over what the other
// wrote meanwhile.
TEST(SettingsStore, AtExitOnlyThisRunsChangesGoOverTheFile)
{
    TempFolder folder;
    const std::string path = (folder.path() / ".verbonik").string();
    SettingsStore first;
    first.set("Form1", "A", "1");
    first.set("Form1", "B", "1");
    first.set("Form2", "C", "1");
    first.setLines("Form2", "List2.Lines", {"/a.pls"});
    first.save(path);

    const SettingsStore atStart = SettingsStore::load(path);
    SettingsStore now = atStart;
    now.set("Form1", "B", "ours");
    now.set("Form4", "New", "ours");  // a value the file never had

    // The other instance exits meanwhile with its own changes.
    SettingsStore other = atStart;
    other.set("Form1", "A", "theirs");
    other.set("Form1", "B", "theirs");
    other.setLines("Form2", "List2.Lines", {"/b.pls", "/c.pls"});
    other.set("Form9", "Unknown", "kept");
    other.save(path);

    SettingsStore::saveChanges(path, atStart, now);
    const SettingsStore written = SettingsStore::load(path);
    EXPECT_EQ(written.get("Form1", "A"), std::optional<std::string>("theirs"));
    EXPECT_EQ(written.get("Form1", "B"), std::optional<std::string>("ours"));  // changed by both: the last exit wins
    EXPECT_EQ(written.get("Form2", "C"), std::optional<std::string>("1"));
    EXPECT_EQ(written.getLines("Form2", "List2.Lines"), std::optional<Lines>(Lines{"/b.pls", "/c.pls"}));
    EXPECT_EQ(written.get("Form4", "New"), std::optional<std::string>("ours"));
    EXPECT_EQ(written.get("Form9", "Unknown"), std::optional<std::string>("kept"));

    // A file gone or damaged by then: this run's values are written whole.
    for (const char* meanwhile : {"", "<settings><window"}) {
        SCOPED_TRACE(meanwhile);
        std::filesystem::remove(path);
        if (*meanwhile)
            std::ofstream(path) << meanwhile;
        SettingsStore::saveChanges(path, atStart, now);
        EXPECT_EQ(SettingsStore::load(path).bytes(), now.bytes());
    }
}

TEST(SettingsStore, ADamagedOrUnreadableFileIsKeptAsBakOnce)
{
    TempFolder folder;
    const std::string path = (folder.path() / ".verbonik").string();
    const std::string kept = path + ".bak";

    const StartUpSettings missing = loadSettingsAtStart(path);
    EXPECT_TRUE(missing.problem.empty());
    EXPECT_TRUE(missing.mayWrite);
    EXPECT_EQ(missing.store.bytes(), SettingsStore().bytes());

    const std::string told = "Файл настроек \"" + path + "\" повреждён и не прочитан; он сохранён как \"" + kept +
                             "\". Используются настройки по умолчанию.";
    const std::string broken = "<settings><window name=\"Form2\"><property name=\"LabeledEdit1.Text\" value=\"x";
    std::ofstream(path, std::ios::binary) << broken;
    const StartUpSettings damaged = loadSettingsAtStart(path);
    EXPECT_EQ(damaged.problem, told);
    EXPECT_TRUE(damaged.mayWrite);
    EXPECT_EQ(damaged.store.get("Form2", "LabeledEdit1.Text"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(fileBytes(kept), broken);
    // Told once: the next start finds no file and says nothing.
    EXPECT_TRUE(loadSettingsAtStart(path).problem.empty());

    // Unreadable: something that is no file at all stands in its place.
    std::filesystem::remove(kept);
    std::filesystem::create_directory(path);
    EXPECT_EQ(loadSettingsAtStart(path).problem, told);
    EXPECT_TRUE(std::filesystem::is_directory(kept));

    // Where it cannot be kept aside it is not to be overwritten either.
    std::ofstream(kept + "/inside") << "x";
    std::ofstream(path, std::ios::binary) << broken;
    const StartUpSettings stuck = loadSettingsAtStart(path);
    EXPECT_FALSE(stuck.mayWrite);
    EXPECT_TRUE(stuck.problem.starts_with("Файл настроек \"" + path + "\" повреждён и не прочитан, а сохранить его как"))
        << stuck.problem;
    EXPECT_EQ(fileBytes(path), broken);
}

namespace {

constexpr const char* Window = "Form1";
constexpr const char* Recent = "RecentFilesMenuItem.Files";

SettingsStore withRecent(const Lines& files, bool byEntry)
{
    SettingsStore store;
    store.setLines(Window, Recent, files);
    if (byEntry)
        store.mergeByEntry(Window, Recent, 3);
    return store;
}

} // namespace

// The recent files are merged entry by entry: what this run put in front or took out since it
// last wrote goes over the file's list, the other instance's entries keep their places.
TEST(SettingsStore, ARecentListIsMergedEntryByEntry)
{
    struct Case {
        const char* name;
        Lines onDisk, atStart, now, merged;
    };
    const Case cases[] = {
        {"both added one", {"y", "a", "b"}, {"a", "b"}, {"x", "a", "b"}, {"x", "y", "a"}},
        {"ours opened again", {"y", "a"}, {"a", "b"}, {"b", "a"}, {"b", "y", "a"}},
        {"ours took one out", {"y", "a", "b"}, {"a", "b"}, {"a"}, {"y", "a"}},
        {"ours cleared", {"y", "a", "b"}, {"a", "b"}, {}, {"y"}},
        {"theirs took one out", {"a"}, {"a", "b"}, {"a", "b"}, {"a"}},
        {"ours added two", {"a", "b"}, {"a", "b"}, {"x", "z", "a"}, {"x", "z", "a"}},
        {"first write", {}, {}, {"x"}, {"x"}},
    };
    for (const Case& c : cases) {
        const SettingsStore merged = SettingsStore::merged(withRecent(c.onDisk, false), withRecent(c.atStart, false),
                                                           withRecent(c.now, true));
        EXPECT_EQ(merged.getLines(Window, Recent), std::optional<Lines>(c.merged)) << c.name;
    }
    // A file without the list takes this run's whole.
    EXPECT_EQ(SettingsStore::merged(SettingsStore(), withRecent({"a"}, false), withRecent({"x", "a"}, true))
                  .getLines(Window, Recent),
              std::optional<Lines>(Lines{"x", "a"}));
}

// Many instances write at the same moment, each one value and one recent file of its own:
// under the lock none of them is lost.
TEST(SettingsStore, InstancesWritingAtOnceKeepEachOthersChanges)
{
    TempFolder folder;
    const std::string path = (folder.path() / ".verbonik").string();
    constexpr int Instances = 8;
    for (int round = 0; round < 3; ++round) {
        SettingsStore first;
        first.setLines(Window, Recent, {});
        first.save(path);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < Instances; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(go[1]);
                const SettingsStore atStart = SettingsStore::load(path);
                SettingsStore now = atStart;
                now.set("Form9", "instance" + std::to_string(i), "1");
                // The book opened goes in front of the list as this instance read it (which
                // may already hold another instance's book, if that one wrote first).
                Lines recent = atStart.getLines(Window, Recent).value_or(Lines{});
                recent.insert(recent.begin(), "/книга" + std::to_string(i) + ".txt");
                now.setLines(Window, Recent, recent);
                now.mergeByEntry(Window, Recent, 10);
                char byte = 0;
                // All start writing when the pipe closes.
                while (::read(go[0], &byte, 1) > 0) {
                }
                SettingsStore::saveChanges(path, atStart, now);
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const SettingsStore written = SettingsStore::load(path);
        const std::optional<Lines> recent = written.getLines(Window, Recent);
        ASSERT_TRUE(recent);
        EXPECT_EQ(recent->size(), static_cast<std::size_t>(Instances)) << "round " << round;
        for (int i = 0; i < Instances; ++i)
            EXPECT_EQ(written.get("Form9", "instance" + std::to_string(i)), std::optional<std::string>("1"))
                << "round " << round;
        EXPECT_TRUE(std::filesystem::exists(path + ".lock"));
    }
}
