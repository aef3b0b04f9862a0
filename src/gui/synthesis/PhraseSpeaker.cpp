/*
 * Runs speech synthesis off the GUI thread and plays the result. say raises a request number and
 * queues a render to a SynthesisWorker living on thread_. The worker's result is queued back to
 * the speaker's thread, where spoken drops it unless its number is still current. The atomic
 * request_ is the state both threads share: the worker reads it through the stopped callback to
 * abandon stale work, and stop, say and the destructor each raise it. busy_ changes only through
 * setBusy; the sink's finished signal clears it when the sound ends.
 */
#include "synthesis/PhraseSpeaker.h"

#include "synthesis/AudioSink.h"

#include <QMetaObject>
#include <QPointer>

namespace {

// The synthesizer's side: lives on the speaker's thread, makes the synthesizer on first use.
class SynthesisWorker : public QObject {
public:
    explicit SynthesisWorker(verbonik::SynthesizerFactory make) : make_(std::move(make)) {}

    using Done = std::function<void(std::shared_ptr<verbonik::Audio>, QString, bool)>;

    void render(const verbonik::SpeechScript& script, const std::function<bool()>& stopped, const Done& done)
    {
        try {
            // The synthesizer is made on the first render and kept, so later texts skip that wait.
            if (!synthesizer_)
                synthesizer_ = make_();
            done(std::make_shared<verbonik::Audio>(synthesizer_->render(script, stopped)), {}, false);
        } catch (const verbonik::SynthesisStopped&) {
        } catch (const verbonik::SynthesizerMissing& missing) {
            // A stopped render calls done not at all; the stop or newer say that stopped it has
            // already set busy. A missing synthesizer reports missing as true, and any other
            // failure reports it as false.
            done(nullptr, QString::fromUtf8(missing.what()), true);
        } catch (const std::exception& failure) {
            // A synthesizer that failed is made anew for the next text.
            synthesizer_.reset();
            done(nullptr, QString::fromUtf8(failure.what()), false);
        }
    }

private:
    verbonik::SynthesizerFactory make_;
    std::unique_ptr<verbonik::Synthesizer> synthesizer_;
};

} // namespace

PhraseSpeaker::PhraseSpeaker(verbonik::SynthesizerFactory makeSynthesizer, std::unique_ptr<AudioSink> sink,
                             QObject* parent)
    : QObject(parent)
{
    thread_.setObjectName(QStringLiteral("PhraseSpeaker"));
    thread_.start();
    replace(std::move(makeSynthesizer), std::move(sink));
}

PhraseSpeaker::~PhraseSpeaker()
{
    // Raising the number makes a render in flight see itself stopped, so the thread can finish.
    // The worker is deleted only after the thread has ended.
    ++request_;
    if (sink_)
        sink_->stop();
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void PhraseSpeaker::replace(verbonik::SynthesizerFactory makeSynthesizer, std::unique_ptr<AudioSink> sink)
{
    stop();
    if (worker_ != nullptr) {
        // The old worker goes once it has finished what it does.
        QMetaObject::invokeMethod(worker_, [worker = worker_] { delete worker; }, Qt::QueuedConnection);
        worker_ = nullptr;
    }
    auto* worker = new SynthesisWorker(std::move(makeSynthesizer));
    worker->moveToThread(&thread_);
    worker_ = worker;
    sink_ = std::move(sink);
    // Each new sink's finished signal clears busy. The old sink is destroyed by the assignment
    // above, and its connection goes with it.
    connect(sink_.get(), &AudioSink::finished, this, [this] { setBusy(false); });
}

void PhraseSpeaker::say(const verbonik::SpeechScript& script)
{
    stop();
    // Example: the previous say got 4, stop raises the number to 5 and this line to 6. The old
    // render's stopped() then returns true, and if its result still arrives, spoken drops it.
    const quint64 request = ++request_;
    setBusy(true);
    // The QPointer lets the callback, which runs on the worker thread, skip delivery once the
    // speaker is destroyed.
    QPointer<PhraseSpeaker> self(this);
    // Asked by the worker before each text: a later request or a stop makes it give up.
    const auto stopped = [this, request] { return request_ != request; };
    auto* worker = static_cast<SynthesisWorker*>(worker_);
    QMetaObject::invokeMethod(worker_, [worker, script, stopped, self, request] {
        worker->render(script, stopped, [self, request](std::shared_ptr<verbonik::Audio> audio, QString failure,
                                                        bool missing) {
            if (!self)
                return;
            // The result is queued back so that spoken and the sink run on the speaker's thread;
            // self is checked again there because the speaker may be gone by then.
            QMetaObject::invokeMethod(
                self.data(),
                [self, request, audio, failure, missing] {
                    if (self)
                        self->spoken(request, audio, failure, missing);
                },
                Qt::QueuedConnection);
        });
    }, Qt::QueuedConnection);
}

void PhraseSpeaker::spoken(quint64 request, const std::shared_ptr<verbonik::Audio>& audio, const QString& failure,
                           bool missing)
{
    // The result of a superseded or stopped request is dropped.
    if (request != request_)
        return;
    if (!audio) {
        setBusy(false);
        emit failed(failure, missing);
        return;
    }
    // Empty audio ends quietly, without touching the sink.
    if (audio->samples.empty()) {
        setBusy(false);
        return;
    }
    QString why;
    if (!sink_->play(*audio, why)) {
        setBusy(false);
        emit failed(why, false);
    }
}

void PhraseSpeaker::stop()
{
    // Stopping also invalidates any render in flight, not only the sound.
    ++request_;
    if (sink_)
        sink_->stop();
    setBusy(false);
}

void PhraseSpeaker::setBusy(bool busy)
{
    // busyChanged is emitted only on a real change.
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged(busy);
}
