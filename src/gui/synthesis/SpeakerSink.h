#pragma once

#include "synthesis/AudioSink.h"

#include <QByteArray>
#include <QBuffer>
#include <memory>

class QAudioSink;

// Plays sound on the system's default audio output through Qt Multimedia.
class SpeakerSink : public AudioSink {
    Q_OBJECT
public:
    explicit SpeakerSink(QObject* parent = nullptr);
    ~SpeakerSink() override;

    bool play(const verbonik::Audio& audio, QString& why) override;
    void stop() override;
    bool playing() const override;

private:
    void release();

    QAudioSink* sink_ = nullptr;
    QByteArray samples_;
    QBuffer buffer_;
};
