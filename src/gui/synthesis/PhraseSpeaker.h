#pragma once

#include "synthesis/SpeechScript.h"
#include "synthesis/Synthesizer.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class AudioSink;

// Speaks short texts for the window without blocking it: the synthesizer works on a thread of
// its own (made on the first text and kept, so only the first waits for the voice to load),
// the sound goes to an audio sink. A new text, or `stop`, silences what is said before.
class PhraseSpeaker : public QObject {
    Q_OBJECT
public:
    PhraseSpeaker(verbonik::SynthesizerFactory makeSynthesizer, std::unique_ptr<AudioSink> sink,
                  QObject* parent = nullptr);
    ~PhraseSpeaker() override;

    // Starts saying `script`.
    void say(const verbonik::SpeechScript& script);
    // Stops the synthesis under way and the sound.
    void stop();
    // Between `say` and the end of the sound (or `stop`).
    bool busy() const { return busy_; }

    // For tests: the synthesizer and the sink used from now on.
    void replace(verbonik::SynthesizerFactory makeSynthesizer, std::unique_ptr<AudioSink> sink);
    AudioSink* sink() const { return sink_.get(); }

signals:
    // Speaking began (busy) or ended (not busy).
    void busyChanged(bool busy);
    // The synthesizer is not installed (`missing`) or failed: `message` says why.
    void failed(const QString& message, bool missing);

private:
    void setBusy(bool busy);
    void spoken(quint64 request, const std::shared_ptr<verbonik::Audio>& audio, const QString& failure,
                bool missing);

    QThread thread_;
    QObject* worker_ = nullptr;  // lives on `thread_`, owns the synthesizer
    std::unique_ptr<AudioSink> sink_;
    std::atomic<quint64> request_ = 0;  // read by the worker too
    bool busy_ = false;
};
