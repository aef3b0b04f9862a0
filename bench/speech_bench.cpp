// Measures speaking part files with Festival: the batch with one job and with two (the
// scaling on two cores), and the real main window's "Озвучить части..." with the longest gap
// between two ticks of its event loop (a 5 ms timer) while the workers render. The parts are
// made from generated Russian text, each ending with a pause. Not a test: run
// `build/bin/speech_bench [parts] [kilobytes per part]` (offscreen or under X; 8 parts of
// 2 KB by default).
#include "GuiBenchSupport.h"
#include "RussianTextGenerator.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/VerbonikApplication.h"
#include "synthesis/FestivalSynthesizer.h"
#include "synthesis/SpeakParts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void writeParts(const QString& folder, std::size_t parts, std::size_t kilobytes)
{
    for (std::size_t i = 1; i <= parts; ++i) {
        std::string text = verbonik::bench::generateRussianText(kilobytes << 10, static_cast<std::uint32_t>(i), 0.02);
        text += "\n<silence msec=\"300\"/>\n";
        QFile file(QDir(folder).filePath(QStringLiteral("Книга_%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
}

double batchSeconds(const QString& parts, const QString& audio, unsigned jobs)
{
    const auto list = verbonik::partsOfFolder(parts.toStdString(), verbonik::AudioFormat::Ogg);
    const std::atomic<bool> stop = false;
    const auto start = std::chrono::steady_clock::now();
    verbonik::speakParts(list, audio.toStdString(), {verbonik::AudioFormat::Ogg, jobs},
                         [] { return std::make_unique<verbonik::FestivalSynthesizer>(); }, {}, stop);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::size_t parts = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 8;
    const std::size_t kilobytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 2;
    if (parts == 0 || parts > 1000 || kilobytes == 0 || kilobytes > 100) {
        std::fprintf(stderr, "usage: speech_bench [parts, 1 to 1000] [kilobytes per part, 1 to 100]\n");
        return 2;
    }
    VerbonikApplication application(argc, argv);
    QTemporaryDir folder;
    const QString partsFolder = folder.filePath(QStringLiteral("parts"));
    QDir().mkpath(partsFolder);
    writeParts(partsFolder, parts, kilobytes);

    const double one = batchSeconds(partsFolder, folder.filePath(QStringLiteral("one")), 1);
    const double two = batchSeconds(partsFolder, folder.filePath(QStringLiteral("two")), 2);
    std::printf("%zu parts of %zu KB: one job %.2f s, two jobs %.2f s, scaling %.2fx\n", parts, kilobytes, one, two,
                one / two);

    qputenv("HOME", folder.path().toUtf8());
    verbonik::bench::AutoPrompts prompts;
    createForms(prompts, verbonik::bench::oneProgramFolder(folder.path()));
    Form1->show();
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    QElapsedTimer took;
    took.start();
    sinceTick.start();
    ticker.start();
    Form1->SpeakParts(partsFolder, folder.filePath(QStringLiteral("window")), verbonik::AudioFormat::Ogg);
    longest = std::max(longest, sinceTick.elapsed());
    ticker.stop();
    std::printf("window \"Озвучить части...\": %lld ms, longest gap between event-loop ticks %lld ms\n",
                static_cast<long long>(took.elapsed()), static_cast<long long>(longest));
    destroyForms();
    return 0;
}
