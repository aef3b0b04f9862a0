#pragma once

#include "synthesis/Audio.h"

#include <QObject>
#include <QString>

// Where spoken sound is played. The program uses the sound card (SpeakerSink); tests put a
// recording one in its place.
class AudioSink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts playing `audio`, stopping what played before; returns at once. False, with `why`
    // set, when there is nothing to play it on.
    virtual bool play(const verbonik::Audio& audio, QString& why) = 0;
    // Stops playing; nothing happens when nothing plays.
    virtual void stop() = 0;
    virtual bool playing() const = 0;

signals:
    // The sound has played to its end (not after `stop`).
    void finished();
};
