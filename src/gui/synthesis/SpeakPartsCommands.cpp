// "Озвучить части...": the part files of a folder rendered to audio files.
#include "app/TForm1.h"

#include "app/Prompts.h"
#include "synthesis/SpeakParts.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

namespace {

std::filesystem::path localPath(const QString& path)
{
    // QFile::encodeName passes non-ASCII folder names to std::filesystem in the local 8-bit
    // encoding.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

void TForm1::SpeakPartsMenuItemClick()
{
    // The parts are written beside the book: the choice starts there.
    const QString bookFolder = DocumentPath.isEmpty() ? QString() : QFileInfo(DocumentPath).path();
    const QString parts = prompts().folderName(this, QStringLiteral("Папка с частями для озвучивания"), bookFolder);
    if (parts.isEmpty())
        return;
    const QString audio = prompts().folderName(this, QStringLiteral("Папка для звуковых файлов"), parts);
    if (audio.isEmpty())
        return;
    const int chosen = prompts().choose(this, QStringLiteral("В каком формате записать звуковые файлы?"),
                                        {QStringLiteral("OGG"), QStringLiteral("WAV"), QStringLiteral("Отмена")}, 0, 2);
    // Answer 2 is "Отмена"; answer 0 gives OGG, and the remaining answer gives WAV.
    if (chosen == 2)
        return;
    SpeakParts(parts, audio, chosen == 0 ? verbonik::AudioFormat::Ogg : verbonik::AudioFormat::Wav);
}

bool TForm1::SpeakParts(const QString& partsFolder, const QString& audioFolder, verbonik::AudioFormat format)
{
    const std::vector<verbonik::PartAudio> parts =
        verbonik::partsOfFolder(localPath(partsFolder), format, verbonik::StressedSpellings(HomographLines));
    // The notice tells the naming the part files need.
    if (parts.empty()) {
        prompts().notice(this, QStringLiteral("В папке «%1» нет частей (файлов ИМЯ_001.txt, ИМЯ_002.txt, ...).")
                                   .arg(partsFolder));
        return false;
    }
    // The parts are rendered on workers, all cores at once; the window waits in its own loop
    // and repaints, the dialog's "Отмена" stops the workers before their next text.
    QProgressDialog dialog(QStringLiteral("Озвучивание частей: %1").arg(parts.size()), QStringLiteral("Отмена"), 0, 0,
                           this);
    dialog.setObjectName(QStringLiteral("SpeakPartsProgress"));
    dialog.setWindowTitle(QStringLiteral("Озвучивание"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    // The stop flag is shared with the worker thread, so it is atomic.
    std::atomic<bool> stop = false;
    connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        stop = true;
        dialog.setLabelText(QStringLiteral("Остановка..."));
    });
    QEventLoop loop;
    bool finished = false;
    std::exception_ptr failure;
    // There is always at least one job.
    const unsigned jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    std::thread worker([&] {
        try {
            finished = verbonik::speakParts(
                parts, localPath(audioFolder), {format, jobs}, synthesizerFactory_,
                [&dialog](std::size_t done, std::size_t total) {
                    // Progress is reported on worker threads, so the dialog update is queued to
                    // its own thread. The dialog outlives these calls because the thread is joined
                    // before it goes.
                    QMetaObject::invokeMethod(&dialog, [&dialog, done, total] {
                        dialog.setMaximum(static_cast<int>(total));
                        dialog.setValue(static_cast<int>(done));
                    }, Qt::QueuedConnection);
                },
                stop);
        } catch (...) {
            failure = std::current_exception();
        }
        // The quit is queued, so the loop still ends even when the work finishes before loop.exec
        // starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    dialog.show();
    loop.exec();
    // The thread refers to locals by reference, so it must be joined before they leave scope.
    worker.join();
    dialog.close();
    if (failure) {
        try {
            // Only SynthesizerMissing is handled here; any other exception leaves this method.
            std::rethrow_exception(failure);
        } catch (const verbonik::SynthesizerMissing& missing) {
            prompts().notice(this, QString::fromUtf8(missing.what()));
            return false;
        }
    }
    // finished is false when the run was stopped before it completed.
    if (!finished) {
        setStatus(QStringLiteral("Озвучивание прервано: звуковые файлы не изменены."));
        return false;
    }
    setStatus(QStringLiteral("Озвучено частей: %1.").arg(parts.size()));
    return true;
}
