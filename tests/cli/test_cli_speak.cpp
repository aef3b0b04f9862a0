// verbonik-cli speak: part files to audio files.
#include "CliRun.h"

#include "synthesis/AudioFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary folder holding a folder of two part files and an empty folder,
// and every run names its files relative to it.
class CliSpeakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(at("Части"));
        writeBytes(at("Части/Книга_001.txt"), "Старый зАмок.\n<silence msec=\"300\"/>\n");
        // The second part begins with a UTF-8 byte order mark, so marked and unmarked parts must
        // both be read.
        writeBytes(at("Части/Книга_002.txt"), "\xEF\xBB\xBFВнизу река.\n<silence msec=\"300\"/>\n");
        // "пусто" serves as an input folder with no parts, and in the Festival test as a PATH
        // where no program can be found.
        fs::create_directories(at("пусто"));
    }
    fs::path at(const std::string& name) const { return folder_.path() / name; }
    CliRun cli(const std::vector<std::string>& arguments) const { return runCli(folder_.path(), arguments); }

private:
    TemporaryFolder folder_;
};

} // namespace

TEST_F(CliSpeakTest, WritesOneAudioFilePerPart)
{
    // With two jobs the parts may be spoken in parallel; each part must still give one .ogg of the
    // same name in the new folder "Звук".
    const CliRun run = cli({"speak", "Части", "-o", "Звук", "--format", "ogg", "--jobs", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* name : {"Звук/Книга_001.ogg", "Звук/Книга_002.ogg"}) {
        const verbonik::Audio audio = verbonik::readAudioFile(at(name));
        EXPECT_EQ(audio.sampleRate, 16000) << name;
        // Each part is a short sentence plus a 300 ms pause, so more than a second of sound shows
        // the text itself was spoken.
        EXPECT_GT(audio.seconds(), 1.0) << name;
    }
    // Ogg files begin with "OggS", so the format is checked as well as readability.
    EXPECT_TRUE(bytesOf(at("Звук/Книга_001.ogg")).starts_with("OggS"));
}

TEST_F(CliSpeakTest, FailuresAndTheirExitCodes)
{
    // Code 1 stands for bad arguments, code 2 for an input folder that is missing or holds no
    // parts.
    const struct {
        std::vector<std::string> arguments;
        int code;
        std::string message;
    } cases[] = {
        {{"speak", "Части"}, 1, "укажите, куда записать результат"},
        {{"speak", "Части", "-o", "Звук", "--format", "mp3"}, 1, "mp3"},
        {{"speak", "Части", "-o", "Звук", "--jobs", "0"}, 1, "--jobs"},
        {{"speak", "нет", "-o", "Звук"}, 2, "verbonik-cli speak: Не удалось прочитать папку"},
        {{"speak", "пусто", "-o", "Звук"}, 2, "нет частей"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments.back() << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // No failure may leave the output folder behind.
    EXPECT_FALSE(fs::exists(at("Звук")));
}

TEST_F(CliSpeakTest, WithoutFestivalItSaysWhatToInstall)
{
    const std::string path = std::getenv("PATH");
    // PATH is restored before any expectation is checked, so a failing check cannot leave it
    // changed for later tests.
    setenv("PATH", at("пусто").c_str(), 1);
    const CliRun run = cli({"speak", "Части", "-o", "Звук"});
    setenv("PATH", path.c_str(), 1);
    // Code 4 means the synthesizer could not be run; the message names the packages to install.
    EXPECT_EQ(run.code, 4);
    EXPECT_NE(run.err.find("verbonik-cli speak: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("festival и festvox-ru"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(at("Звук")));
}
