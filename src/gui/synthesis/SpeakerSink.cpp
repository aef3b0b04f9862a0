/*
 * Plays one Audio at a time through a QAudioSink reading a QBuffer over a copy of the samples.
 * release tears down the current sink and closes the buffer. It runs before each play, on stop,
 * when the sound ends or fails, and in the destructor. playing only tells whether a sink exists.
 */
#include "synthesis/SpeakerSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

SpeakerSink::SpeakerSink(QObject* parent) : AudioSink(parent) {}

SpeakerSink::~SpeakerSink()
{
    release();
}

void SpeakerSink::release()
{
    if (sink_ != nullptr) {
        // It may be the one whose signal is being handled.
        sink_->disconnect(this);
        sink_->stop();
        sink_->deleteLater();
        sink_ = nullptr;
    }
    buffer_.close();
}

bool SpeakerSink::play(const verbonik::Audio& audio, QString& why)
{
    release();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        why = QStringLiteral("Нет устройства для вывода звука.");
        return false;
    }
    QAudioFormat format;
    // The device must accept mono 16-bit samples at the audio's own rate, or play refuses.
    format.setSampleRate(audio.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        why = QStringLiteral("Устройство вывода звука не воспроизводит звук синтезатора (%1 Гц, моно).")
                  .arg(audio.sampleRate);
        return false;
    }
    // The samples are copied into samples_, which the buffer reads while the sound plays.
    samples_ = QByteArray(reinterpret_cast<const char*>(audio.samples.data()),
                          static_cast<qsizetype>(audio.samples.size() * sizeof(std::int16_t)));
    buffer_.setData(samples_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle: the buffer has been played out.
        if (state == QAudio::IdleState) {
            release();
            emit finished();
        } else if (state == QAudio::StoppedState && sink_ != nullptr && sink_->error() != QAudio::NoError) {
            release();
            emit finished();
        }
    });
    sink_->start(&buffer_);
    // A sink that fails at once is released, and play reports why.
    if (sink_->error() != QAudio::NoError) {
        release();
        why = QStringLiteral("Не удалось начать вывод звука.");
        return false;
    }
    return true;
}

void SpeakerSink::stop()
{
    release();
}

bool SpeakerSink::playing() const
{
    return sink_ != nullptr;
}
