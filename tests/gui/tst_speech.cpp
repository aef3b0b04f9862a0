// Speech: "Прослушать" on the review page and "Озвучить части..." from the menu "Файл".
#include "app/Forms.h"
#include "app/TForm1.h"
#include "support/FoundGrid.h"
#include "support/ProgramUnderTest.h"
#include "synthesis/AudioSink.h"
#include "synthesis/FestivalSynthesizer.h"
#include "synthesis/PhraseSpeaker.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

// Two homographs, each with two variants in which the capital letter marks the stressed vowel.
const QByteArray SmallList = "\xEF\xBB\xBF" "замок=зАмок,замОк\nмука=мУка,мукА\n";

// Opens `text` with the small list and runs "Поиск всех омографов".
void searchIn(ProgramUnderTest& program, const QString& text)
{
    ::searchIn(program, SmallList, text);
}

// What the window handed to the synthesizer, and a gate the synthesizer waits at.
struct Spoken {
    // The mutex guards both texts and gateOpen, because the synthesizer writes them on another
    // thread while the test reads them.
    std::mutex mutex;
    // Signalled when the gate opens, waking any speak call blocked on it.
    std::condition_variable changed;
    QStringList texts;
    // While false, every speak call waits. Tests that close it set it before any synthesis starts.
    bool gateOpen = true;

    void open()
    {
        // The flag is set under the lock before notifying, so a waiter that checks it cannot miss
        // the change.
        std::lock_guard lock(mutex);
        gateOpen = true;
        changed.notify_all();
    }
    QStringList said()
    {
        // Returns a copy taken under the lock, so the caller can read it while speak keeps
        // appending.
        std::lock_guard lock(mutex);
        return texts;
    }
};

class RecordingSynthesizer : public verbonik::Synthesizer {
public:
    explicit RecordingSynthesizer(Spoken& spoken) : spoken_(spoken) {}
    verbonik::Audio speak(std::string_view text) override
    {
        std::unique_lock lock(spoken_.mutex);
        // Waits until the test opens the gate. Only then is the text recorded, so text abandoned
        // while waiting still reaches said once the gate opens.
        spoken_.changed.wait(lock, [this] { return spoken_.gateOpen; });
        spoken_.texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // Every text gives the same fixed 1600-sample buffer, so tests count played buffers rather
        // than check their content.
        return {16000, std::vector<std::int16_t>(1600, 100)};
    }

private:
    Spoken& spoken_;
};

// Keeps what it is given to play until the test ends the sound.
class RecordingSink : public AudioSink {
public:
    // Play always succeeds and leaves the error text untouched. Each buffer is kept, so
    // played.size() counts the sounds started.
    bool play(const verbonik::Audio& audio, QString&) override
    {
        played.push_back(audio);
        playing_ = true;
        return true;
    }
    void stop() override { playing_ = false; }
    bool playing() const override { return playing_; }
    // Stands in for a sound reaching its end. Emitting finished is what lets the window set its
    // button back to "Прослушать".
    void end()
    {
        playing_ = false;
        emit finished();
    }
    std::vector<verbonik::Audio> played;

private:
    bool playing_ = false;
};

RecordingSink* listenWith(const verbonik::SynthesizerFactory& factory)
{
    auto sink = std::make_unique<RecordingSink>();
    RecordingSink* recording = sink.get();
    // The window takes ownership of the sink. The returned pointer stays usable only while the
    // window keeps it.
    Form1->setSpeech(factory, std::move(sink));
    return recording;
}

} // namespace

class SpeechTest : public QObject {
    Q_OBJECT
private slots:
    void listenSpeaksThePhraseWithTheSelectedVariant();
    void listenNeverWaitsForTheSynthesizer();
    void aMissingSynthesizerIsOneMessage();
    void speakPartsWritesOneAudioFilePerPart();
    void cancelledSpeakingChangesNoFile();
};

void SpeechTest::listenSpeaksThePhraseWithTheSelectedVariant()
{
    ProgramUnderTest program;
    searchIn(program, QStringLiteral("Старый замок стоит.\nГде вОды? Тут мука."));
    Spoken spoken;
    RecordingSink* sink = listenWith([&spoken] { return std::make_unique<RecordingSynthesizer>(spoken); });
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->OmografTabSheet);
    QCOMPARE(Form1->ListenButton->text(), QStringLiteral("Прослушать"));

    // A variant row of 0 leaves the phrase as written. Rows 1 and 2 put "+" before the stressed
    // vowel, for example "зАмок" becomes "з+амок".
    const struct {
        std::string homograph;
        int variant;
        QString said;
    } cases[] = {
        {"замок", 1, QStringLiteral("Старый з+амок стоит.")},
        {"замок", 2, QStringLiteral("Старый зам+ок стоит.")},
        {"замок", 0, QStringLiteral("Старый замок стоит.")},
        // Another stressed word of the phrase keeps its stress.
        {"мука", 1, QStringLiteral("Где в+оды? Тут м+ука.")},
    };
    for (const auto& c : cases) {
        std::size_t record = 0;
        // A linear search finds the first record of the homograph. The QVERIFY after it fails the
        // test if none was found.
        while (record < Form1->Table1.recordCount() && Form1->Table1.record(record).omograph != c.homograph)
            ++record;
        QVERIFY(record < Form1->Table1.recordCount());
        Form1->Table1.moveTo(record);
        Form1->OmographList->setCurrentRow(c.variant);
        const std::size_t before = sink->played.size();
        QTest::keyClick(Form1, Qt::Key_F5);
        // Synthesis runs off the window's thread, so the test waits for the sound to reach the
        // sink.
        QTRY_COMPARE(sink->played.size(), before + 1);
        QCOMPARE(spoken.said().last(), c.said);
        QCOMPARE(Form1->ListenButton->text(), QStringLiteral("Остановить"));
        // The sound plays to its end: the button is ready again.
        sink->end();
        QCOMPARE(Form1->ListenButton->text(), QStringLiteral("Прослушать"));
    }

    // A second press stops the sound.
    Form1->ListenButton->click();
    // A click starts the same phrase again, and the test waits until the sink is playing before
    // stopping it.
    QTRY_VERIFY(sink->playing());
    Form1->ListenButton->click();
    QVERIFY(!sink->playing());
    QCOMPARE(Form1->ListenButton->text(), QStringLiteral("Прослушать"));
    // None of the listening above showed a message or dialog.
    QVERIFY(program.prompts.shown.isEmpty());

    // On the page "Файл" F5 says nothing.
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    const qsizetype said = spoken.said().size();
    QTest::keyClick(Form1, Qt::Key_F5);
    // The short wait gives a wrongly started synthesis time to record a text before the count is
    // compared.
    QTest::qWait(50);
    QCOMPARE(spoken.said().size(), said);
}

void SpeechTest::listenNeverWaitsForTheSynthesizer()
{
    ProgramUnderTest program;
    searchIn(program, QStringLiteral("Старый замок стоит."));
    Spoken spoken;
    // With the gate closed, speak blocks, so the key press must return while synthesis is still
    // pending.
    spoken.gateOpen = false;
    RecordingSink* sink = listenWith([&spoken] { return std::make_unique<RecordingSynthesizer>(spoken); });
    // The key returns while the synthesizer still works; a second press gives up on it.
    QTest::keyClick(Form1, Qt::Key_F5);
    QCOMPARE(Form1->ListenButton->text(), QStringLiteral("Остановить"));
    QTest::keyClick(Form1, Qt::Key_F5);
    QCOMPARE(Form1->ListenButton->text(), QStringLiteral("Прослушать"));
    // Opening the gate lets the abandoned speak call finish. After 100 ms nothing has been played,
    // so a result arriving after the second press is thrown away.
    spoken.open();
    QTest::qWait(100);
    QVERIFY(sink->played.empty());
    // The next press is heard.
    QTest::keyClick(Form1, Qt::Key_F5);
    // The gate is now open, so this press is heard at once.
    QTRY_COMPARE(sink->played.size(), std::size_t{1});
}

void SpeechTest::aMissingSynthesizerIsOneMessage()
{
    ProgramUnderTest program;
    searchIn(program, QStringLiteral("Старый замок стоит."));
    // Festival as the program starts it, from a PATH where it is not.
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    // PATH points at an empty folder while the synthesizer is made and run, and is restored once
    // the notice has appeared.
    qputenv("PATH", empty.path().toLocal8Bit());
    RecordingSink* sink = listenWith([] { return std::make_unique<verbonik::FestivalSynthesizer>(); });
    QTest::keyClick(Form1, Qt::Key_F5);
    QTRY_COMPARE(program.prompts.texts(QStringLiteral("notice")).size(), qsizetype{1});
    qputenv("PATH", path);
    const QString message = program.prompts.texts(QStringLiteral("notice")).first();
    QCOMPARE(message, QString::fromUtf8(verbonik::FestivalMissingMessage));
    QVERIFY(message.contains(QStringLiteral("festival festvox-ru")));
    // Exactly one prompt in all means the missing synthesizer is reported once, and nothing else
    // was shown.
    QCOMPARE(program.prompts.shown.size(), qsizetype{1});
    QVERIFY(sink->played.empty());
    QCOMPARE(Form1->ListenButton->text(), QStringLiteral("Прослушать"));
}

void SpeechTest::speakPartsWritesOneAudioFilePerPart()
{
    ProgramUnderTest program;
    QTemporaryDir parts;
    QTemporaryDir audio;
    // QVERIFY inside the lambda returns only from the lambda, though a failure is still recorded
    // for the test.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(parts.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("Книга_001.txt"), "Старый зАмок.\n<silence msec=\"300\"/>\n");
    write(QStringLiteral("Книга_002.txt"), "\xEF\xBB\xBFВнизу река.\n<silence msec=\"300\"/>\n");
    Spoken spoken;
    listenWith([&spoken] { return std::make_unique<RecordingSynthesizer>(spoken); });
    // The answers go in order to the parts folder, the audio folder and the format choice.
    program.prompts.answers << parts.path() << audio.path() << QStringLiteral("WAV");
    Form1->SpeakPartsMenuItem->trigger();
    QCOMPARE(QDir(audio.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("Книга_001.wav"), QStringLiteral("Книга_002.wav")}));
    // Sorting makes the check independent of the order in which the parts were spoken. The silence
    // tags are not sent as text, and "зАмок" is sent as "з+амок".
    QStringList said = spoken.said();
    said.sort();
    QCOMPARE(said, (QStringList{QStringLiteral("Внизу река."), QStringLiteral("Старый з+амок.")}));
    QCOMPARE(Form1->status(), QStringLiteral("Озвучено частей: 2."));
    // Only the format question appears among the choices.
    QCOMPARE(program.prompts.texts(QStringLiteral("choice")).size(), qsizetype{1});

    // A folder without parts says so.
    program.prompts.answers << audio.path() << audio.path() << QStringLiteral("OGG");
    Form1->SpeakPartsMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).size(), qsizetype{1});
}

void SpeechTest::cancelledSpeakingChangesNoFile()
{
    ProgramUnderTest program;
    QTemporaryDir parts;
    QTemporaryDir audio;
    for (const QString& name : {QStringLiteral("Книга_001.txt"), QStringLiteral("Книга_002.txt")}) {
        QFile file(parts.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Первая строка.\nВторая строка.\nТретья строка.\n");
    }
    // An existing output file with known content, used to prove that cancelling changes nothing
    // already written.
    QFile old(audio.filePath(QStringLiteral("Книга_001.wav")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    Spoken spoken;
    // The closed gate keeps the first part's synthesis waiting, so the progress dialog is still
    // open when the timer fires.
    spoken.gateOpen = false;
    listenWith([&spoken] { return std::make_unique<RecordingSynthesizer>(spoken); });
    // "Отмена" in the progress dialog while the synthesizer waits, then it may go on.
    QTimer::singleShot(50, [&spoken] {
        auto* dialog = Form1->findChild<QProgressDialog*>(QStringLiteral("SpeakPartsProgress"));
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        auto* cancel = dialog->findChild<QPushButton*>();
        QVERIFY(cancel != nullptr);
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        cancel->click();
        spoken.open();
    });
    // SpeakParts reports the cancelled run with false.
    QVERIFY(!Form1->SpeakParts(parts.path(), audio.path(), verbonik::AudioFormat::Wav));
    // Listing hidden files and folders as well shows that no partial or extra files were left in
    // the audio folder.
    QCOMPARE(QDir(audio.path()).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Книга_001.wav")});
    QFile kept(audio.filePath(QStringLiteral("Книга_001.wav")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The old file keeps its bytes, so it was not replaced by a new sound.
    QCOMPARE(kept.readAll(), QByteArray("old"));
    QCOMPARE(Form1->status(), QStringLiteral("Озвучивание прервано: звуковые файлы не изменены."));
}

// QTEST_MAIN builds the application object the forms need and runs every slot of SpeechTest.
QTEST_MAIN(SpeechTest)
#include "tst_speech.moc"
