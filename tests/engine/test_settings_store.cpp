#include "Error.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
