/*
 * Tests the sound side of speaking a book: WAV and Ogg encoding, rendering a script of texts and
 * pauses into one sound, finding numbered part files, and speaking them into an audio folder. That
 * folder is replaced as a whole batch only when every part succeeds and no stop is asked.
 * ToneSynthesizer answers each text with a tone of ten samples per UTF-8 byte, so expected lengths
 * follow from the texts. The Festival tests drive the installed program and Russian voice, or a
 * shell script that hangs, to check time limits, stops and restarts.
 */
#include "synthesis/AudioFile.h"
#include "synthesis/FestivalSynthesizer.h"
#include "synthesis/FestivalText.h"
#include "synthesis/SpeakParts.h"

#include "document/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

using namespace verbonik;
namespace fs = std::filesystem;

namespace {

// Speaks every text as a tone as long as the text, so results can be told apart and counted.
class ToneSynthesizer : public Synthesizer {
public:
    using Synthesizer::speak;
    // An empty failOn_ never fails; otherwise any text containing it as a substring throws Error,
    // so one part of a batch can be made to fail while the others speak.
    explicit ToneSynthesizer(std::string failOn = {}) : failOn_(std::move(failOn)) {}
    Audio speak(std::string_view text) override
    {
        if (!failOn_.empty() && text.find(failOn_) != std::string_view::npos)
            throw Error("не вышло: " + std::string(text));
        // At 8000 Hz, "раз" is 6 UTF-8 bytes and gives 60 samples. The samples alternate between
        // +1000 and -1000, so none is zero and longestSilence measures only the pauses.
        Audio audio{8000, {}};
        for (std::size_t i = 0; i < text.size() * 10; ++i)
            audio.samples.push_back(static_cast<std::int16_t>(i % 2 == 0 ? 1000 : -1000));
        return audio;
    }
    // Looks at `stopped` while it speaks, as an engine that can be interrupted does.
    Audio speak(std::string_view text, const std::function<bool()>& stopped) override
    {
        // stopped() is asked three times before any sound is made, so a stop that is already true
        // throws SynthesisStopped without speaking.
        for (int look = 0; look < 3; ++look)
            if (stopped())
                throw SynthesisStopped{};
        return speak(text);
    }

private:
    std::string failOn_;
};

SynthesizerFactory tones(std::string failOn = {})
{
    // failOn is captured by value, so every synthesizer this factory makes fails on the same text.
    return [failOn] { return std::make_unique<ToneSynthesizer>(failOn); };
}

SynthesizerFactory festival()
{
    return [] { return std::make_unique<FestivalSynthesizer>(); };
}

// The longest run of zero samples.
std::size_t longestSilence(const Audio& audio)
{
    // For example, samples 0, 0, 5, 0 give a longest run of 2, since any non-zero sample resets
    // the run.
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::int16_t sample : audio.samples) {
        run = sample == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Festival's own reading of a text, as its text2wave writes it.
Audio text2wave(const TempFolder& folder, const std::string& text)
{
    const fs::path input = folder.write("own.txt", text);
    const fs::path output = folder.path() / "own.wav";
    // The voice is chosen by an -eval of voice_ plus FestivalRussianVoice, the paths are
    // single-quoted, and stderr is discarded. A non-zero exit fails the test, but the output file
    // is still read.
    const std::string command = "text2wave -eval '(voice_" + std::string(FestivalRussianVoice) + ")' '" +
                                input.string() + "' -o '" + output.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return readAudioFile(output);
}

// Never set, so runs given it are not stopped.
const std::atomic<bool> NoStop = false;

} // namespace

// Three minutes of sound, as a long part gives: the encoder is handed it in pieces (libvorbis
// overflows the stack when its first piece is minutes long).
TEST(AudioFile, APartOfMinutesIsEncoded)
{
    // 16000 Hz for 180 s is 2,880,000 samples, with values kept within -10000..9999. Only the
    // length is compared, because Ogg is lossy.
    Audio audio{16000, std::vector<std::int16_t>(16000u * 180)};
    for (std::size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
    const Audio decoded = decodeAudio(encodeAudio(audio, AudioFormat::Ogg));
    EXPECT_EQ(decoded.samples.size(), audio.samples.size());
}

TEST(AudioFile, WavKeepsEverySampleAndOggKeepsTheLength)
{
    Audio audio{16000, {}};
    for (int i = 0; i < 16000; ++i)
        audio.samples.push_back(static_cast<std::int16_t>((i * 37) % 20000 - 10000));
    const Audio wav = decodeAudio(encodeAudio(audio, AudioFormat::Wav));
    EXPECT_EQ(wav.sampleRate, 16000);
    EXPECT_EQ(wav.samples, audio.samples);

    const std::string ogg = encodeAudio(audio, AudioFormat::Ogg);
    ASSERT_TRUE(ogg.starts_with("OggS"));
    // The Ogg must be smaller than raw 16-bit PCM: 16000 samples at 2 bytes each is 32000 bytes.
    EXPECT_LT(ogg.size(), audio.samples.size() * 2);
    const Audio decoded = decodeAudio(ogg);
    EXPECT_EQ(decoded.sampleRate, 16000);
    EXPECT_EQ(decoded.samples.size(), audio.samples.size());

    EXPECT_THROW(decodeAudio("not a sound"), Error);
    // Format names match without regard to case, and an unknown name gives nullopt rather than an
    // error.
    EXPECT_EQ(audioFormatNamed("OGG"), AudioFormat::Ogg);
    EXPECT_EQ(audioFormatNamed("wav"), AudioFormat::Wav);
    EXPECT_EQ(audioFormatNamed("mp3"), std::nullopt);
}

TEST(Synthesizer, RendersPausesAsSilenceOfTheirLength)
{
    ToneSynthesizer tone;
    const Audio audio = tone.render({{"раз", 0}, {"", 250}, {"два", 0}});
    ASSERT_EQ(audio.sampleRate, 8000);
    // "раз" and "два" are 6 bytes each, giving 60 samples apiece. The 250 ms pause at 8000 Hz is
    // 2000 zero samples, so the total is 2120.
    EXPECT_EQ(audio.samples.size(), 6 * 10 + 2000 + 6 * 10);
    EXPECT_EQ(longestSilence(audio), 2000u);

    const Audio onlyPause = tone.render({{"", 500}});
    // With no text to set the rate, FallbackSampleRate is used, and a 500 ms pause is half of it
    // in samples.
    EXPECT_EQ(onlyPause.sampleRate, FallbackSampleRate);
    EXPECT_EQ(onlyPause.samples.size(), static_cast<std::size_t>(FallbackSampleRate / 2));

    EXPECT_THROW(tone.render({{"раз", 0}}, [] { return true; }), SynthesisStopped);
}

TEST(SpeakParts, FindsNumberedPartsInOrder)
{
    TempFolder folder;
    // Only Книга_001, Книга_002 and Книга_1000 are kept, ordered by number so 1000 follows 002.
    // Книга.txt, Книга_01.txt, Книга_abc.txt, Другая_001.TXT and _001.txt are all left out.
    for (const char* name : {"Книга_002.txt", "Книга_001.txt", "Книга_1000.txt", "Книга.txt", "Книга_01.txt",
                             "Книга_abc.txt", "Другая_001.TXT", "_001.txt"})
        folder.write(name, "текст");
    const std::vector<PartAudio> parts = partsOfFolder(folder.path(), AudioFormat::Ogg);
    std::vector<std::string> names;
    for (const PartAudio& part : parts)
        names.push_back(part.part.filename().string() + " " + part.audioName);
    EXPECT_EQ(names, (std::vector<std::string>{"Книга_001.txt Книга_001.ogg", "Книга_002.txt Книга_002.ogg",
                                               "Книга_1000.txt Книга_1000.ogg"}));
    // A folder that does not exist throws Error instead of giving an empty list.
    EXPECT_THROW(partsOfFolder(folder.path() / "нет", AudioFormat::Wav), Error);
}

TEST(SpeakParts, ReplacesTheWholeBatchOrNothing)
{
    TempFolder parts;
    TempFolder audio;
    // Only the third part contains "сломана", so tones("сломана") fails on it alone. The second
    // part starts with a UTF-8 byte order mark.
    parts.write("Книга_001.txt", "Первая часть.\n<silence msec=\"300\"/>\n");
    parts.write("Книга_002.txt", "\xEF\xBB\xBFВторая часть.\n<silence msec=\"300\"/>\n");
    parts.write("Книга_003.txt", "Третья сломана.\n<silence msec=\"300\"/>\n");
    // An earlier batch of this book, including a higher part number, and a file of another book
    // are already in the audio folder.
    audio.write("Книга_001.wav", "old 1");
    audio.write("Книга_004.wav", "old 4");
    audio.write("Другая_001.wav", "other book");
    const std::vector<PartAudio> list = partsOfFolder(parts.path(), AudioFormat::Wav);

    // One part fails: nothing is replaced, nothing is left behind.
    EXPECT_THROW(speakParts(list, audio.path(), {AudioFormat::Wav, 2}, tones("сломана"), {}, NoStop), Error);
    EXPECT_EQ(readFileBytes(audio.path() / "Книга_001.wav"), "old 1");
    // Three files means the old ones are untouched and no new or temporary file is left.
    EXPECT_EQ(audio.fileCount(), 3u);

    // Stopped: the same.
    const std::atomic<bool> stop = true;
    // A stop that is already set makes speakParts return false rather than throw, and the folder
    // stays as it was.
    EXPECT_FALSE(speakParts(list, audio.path(), {AudioFormat::Wav, 2}, tones(), {}, stop));
    EXPECT_EQ(readFileBytes(audio.path() / "Книга_001.wav"), "old 1");
    EXPECT_EQ(audio.fileCount(), 3u);

    // Done: every part replaced, the earlier batch's higher number gone, another book kept;
    // the progress told once for each text spoken.
    std::vector<std::size_t> told;
    std::size_t lastTotal = 0;
    EXPECT_TRUE(speakParts(list, audio.path(), {AudioFormat::Wav, 2}, tones(),
                           [&](std::size_t done, std::size_t total) {
                               told.push_back(done);
                               lastTotal = total;
                           },
                           NoStop));
    // Each part here holds one text, so progress is told three times with done = 1, 2, 3 and total
    // = 3.
    EXPECT_EQ(told, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(lastTotal, 3u);
    EXPECT_FALSE(fs::exists(audio.path() / "Книга_004.wav"));
    EXPECT_EQ(readFileBytes(audio.path() / "Другая_001.wav"), "other book");
    // Four files: the three new parts plus Другая_001.wav, with Книга_004.wav removed.
    EXPECT_EQ(audio.fileCount(), 4u);
    const Audio second = readAudioFile(audio.path() / "Книга_002.wav");
    // The byte order mark is not spoken. "Вторая часть." is 24 UTF-8 bytes, giving 240 samples,
    // plus 300 ms at 8000 Hz, giving 2400, for 2640 in all.
    EXPECT_EQ(second.samples.size(), std::string("Вторая часть.").size() * 10 + 8000 * 300 / 1000);
}

TEST(SpeakParts, AFolderThatCannotBeMadeIsAnError)
{
    TempFolder parts;
    parts.write("Книга_001.txt", "Часть.");
    // A plain file stands where the audio folder's parent should be, so the folder "звук" under it
    // cannot be created.
    const fs::path blocked = parts.write("файл", "not a folder");
    EXPECT_THROW(speakParts(partsOfFolder(parts.path(), AudioFormat::Wav), blocked / "звук", {AudioFormat::Wav, 1},
                            tones(), {}, NoStop),
                 Error);
}

TEST(Festival, AMissingProgramOrVoiceNamesThePackages)
{
    // The checks run in the constructor. Both a missing program and a missing voice throw
    // SynthesizerMissing with the same message, which names the festvox-ru package.
    for (const auto& make : {std::function([] { FestivalSynthesizer("verbonik-no-such-festival"); }),
                             std::function([] { FestivalSynthesizer("festival", "verbonik_no_such_voice"); })}) {
        try {
            make();
            ADD_FAILURE() << "no failure";
        } catch (const SynthesizerMissing& missing) {
            EXPECT_STREQ(missing.what(), FestivalMissingMessage);
            EXPECT_NE(std::string(missing.what()).find("festvox-ru"), std::string::npos);
        }
    }
}

// A Festival that loads its voice and then never finishes a text: it is ended when its time is
// up or when the user stops, and started again for the next text.
TEST(Festival, AHungFestivalIsEndedByItsTimeLimitOrAStop)
{
    TempFolder folder;
    const fs::path starts = folder.path() / "starts";
    // The script appends a line to starts each time it is launched. It answers only a line
    // mentioning current-voice, writing the voice name to stderr, and otherwise reads forever
    // without answering a text.
    const fs::path hanging = folder.write("festival", "#!/bin/sh\n"
                                                      "echo started >> '" + starts.string() + "'\n"
                                                      "while read -r line; do\n"
                                                      "  case \"$line\" in *current-voice*)\n"
                                                      "    echo 'verbonik-voice msu_ru_nsh_clunits' >&2;;\n"
                                                      "  esac\n"
                                                      "done\n");
    fs::permissions(hanging, fs::perms::owner_all);
    // A 300 ms limit for each text.
    FestivalSynthesizer festival(hanging.string(), std::string(FestivalRussianVoice), std::chrono::milliseconds(300));
    try {
        festival.speak("з+амок");
        ADD_FAILURE() << "no failure";
    } catch (const Error& failure) {
        // When the limit runs out, the Error names that Festival did not answer ("не ответил").
        EXPECT_NE(std::string(failure.what()).find("не ответил"), std::string::npos) << failure.what();
    }

    const auto asked = std::chrono::steady_clock::now();
    bool stopCalled = false;
    // Records that the stop was consulted and asks to stop at once.
    const auto stopAtOnce = [&] { return stopCalled = true; };
    EXPECT_THROW(festival.speak("зам+ок", stopAtOnce), SynthesisStopped);
    EXPECT_TRUE(stopCalled);
    // The stop must end the wait before the 300 ms limit would, so stopping is not just waiting
    // for the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(290));
    // Started once at first and once again for the text after the hang.
    EXPECT_EQ(readFileBytes(starts, 1000), "started\nstarted\n");
}

TEST(Festival, SpeaksTheStressItIsGivenAndAnyCharacters)
{
    FestivalSynthesizer festival;
    // The same word with two stresses must sound different, and the same text spoken twice must
    // give identical samples.
    const Audio castle = festival.speak("з+амок");
    const Audio lock = festival.speak("зам+ок");
    EXPECT_EQ(castle.sampleRate, 16000);
    EXPECT_GT(castle.seconds(), 0.3);
    EXPECT_LT(castle.seconds(), 3.0);
    EXPECT_NE(castle.samples, lock.samples);
    EXPECT_EQ(festival.speak("з+амок").samples, castle.samples);

    // Characters the voice's rules do not know, and Scheme in the text, are read as words.
    const fs::path trap = fs::temp_directory_path() / "verbonik-festival-trap";
    fs::remove(trap);
    // The text mixes quotes, a backslash and a Scheme (system "touch …") call. If it were
    // evaluated rather than read, the trap file would appear.
    const Audio hostile = festival.speak("«Слово» — №5; 100 % \\\") (system \"touch " + trap.string() + "\")");
    EXPECT_GT(hostile.seconds(), 0.5);
    EXPECT_FALSE(fs::exists(trap));
    // A text of only punctuation the voice does not read yields no samples.
    EXPECT_TRUE(festival.speak("«» — …").samples.empty());
}

TEST(Festival, APartSoundsAsLongAsFestivalsOwnReadingWithItsPauses)
{
    TempFolder parts;
    TempFolder audio;
    const std::string first = "Старый зАмок стоял на высокой горе.";
    const std::string second = "Внизу шумела река.";
    // The first part has a 700 ms pause inside the line after its first sentence, and a 300 ms
    // pause at the end.
    parts.write("Книга_001.txt", first + " <silence msec=\"700\"/>\n" + second + "\n<silence msec=\"300\"/>\n");
    parts.write("Книга_002.txt", "\xEF\xBB\xBFМы пошли туда вечером.\n<silence msec=\"300\"/>\n");
    parts.write("Книга_003.txt", "И долго смотрели на воду.\n<silence msec=\"300\"/>\n");
    const std::vector<PartAudio> list = partsOfFolder(parts.path(), AudioFormat::Wav);
    // The same parts are spoken twice, into folders that do not yet exist, with 1 and then 2 as
    // the second option. The files are then compared byte for byte.
    ASSERT_TRUE(speakParts(list, audio.path() / "один", {AudioFormat::Wav, 1}, festival(), {}, NoStop));
    ASSERT_TRUE(speakParts(list, audio.path() / "два", {AudioFormat::Wav, 2}, festival(), {}, NoStop));

    // In parallel the files are the same as one at a time.
    for (const PartAudio& part : list)
        EXPECT_EQ(readFileBytes(audio.path() / "два" / part.audioName),
                  readFileBytes(audio.path() / "один" / part.audioName))
            << part.audioName;

    const Audio part = readAudioFile(audio.path() / "один" / "Книга_001.wav");
    // The reference is Festival reading both sentences, with the stress already in "+" form. The
    // part minus its 1.0 s of pauses must be within 10% of that length.
    const double own = text2wave(audio, "Старый з+амок стоял на высокой горе.\n" + second).seconds();
    const double pauses = 0.7 + 0.3;
    EXPECT_NEAR(part.seconds() - pauses, own, own * 0.10);
    // The 700 ms pause is a run of silence at least that long (the voice's own quiet adds to it).
    EXPECT_GE(longestSilence(part), static_cast<std::size_t>(part.sampleRate * 7 / 10));
    EXPECT_LT(longestSilence(part), static_cast<std::size_t>(part.sampleRate * 11 / 10));
}
