// "Прослушать": the current phrase spoken with the selected variant.
#include "app/TForm1.h"

#include "app/Prompts.h"
#include "review/HomographPattern.h"
#include "synthesis/FestivalSynthesizer.h"
#include "synthesis/PhraseSpeaker.h"
#include "synthesis/PhraseToSpeak.h"
#include "synthesis/SpeakerSink.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Captions of the listen button: busyChanged shows StopCaption while the speaker is busy, so
// pressing the button again stops the speech.
const QString ListenCaption = QStringLiteral("Прослушать");
const QString StopCaption = QStringLiteral("Остановить");

} // namespace

void TForm1::buildSpeech()
{
    // F5 works anywhere in the window because the action is added to the window with
    // Qt::WindowShortcut; the button only triggers this action, so the key and the click both
    // reach ActionListenExecute.
    ActionListen = new QAction(ListenCaption, this);
    ActionListen->setObjectName(QStringLiteral("ActionListen"));
    ActionListen->setShortcut(QKeySequence(Qt::Key_F5));
    ActionListen->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionListen);
    connectCommand(ActionListen, &QAction::triggered, &TForm1::ActionListenExecute);
    ListenButton->setToolTip(QStringLiteral("Прослушать фразу с выбранным вариантом ударения\n<F5>"));
    ListenButton->setCursor(Qt::PointingHandCursor);
    connect(ListenButton, &QPushButton::clicked, ActionListen, &QAction::trigger);

    SpeakPartsMenuItem = new QAction(QStringLiteral("Озв&учить части..."), FileMenu);
    SpeakPartsMenuItem->setObjectName(QStringLiteral("SpeakPartsMenuItem"));
    // The new item is placed just before the item named "RecentFilesMenuItem"; when no such item
    // exists, insertAction gets nullptr and appends it at the end of the File menu.
    const QList<QAction*> items = FileMenu->actions();
    const auto recent = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return item->objectName() == QStringLiteral("RecentFilesMenuItem");
    });
    FileMenu->insertAction(recent != items.end() ? *recent : nullptr, SpeakPartsMenuItem);
    connectCommand(SpeakPartsMenuItem, &QAction::triggered, &TForm1::SpeakPartsMenuItemClick);

    // The window speaks with a FestivalSynthesizer, made by the factory when needed, and plays
    // through the sound card.
    setSpeech([] { return std::make_unique<verbonik::FestivalSynthesizer>(); }, std::make_unique<SpeakerSink>());
}

void TForm1::setSpeech(verbonik::SynthesizerFactory makeSynthesizer, std::unique_ptr<AudioSink> sink)
{
    // The factory is kept for "Озвучить части...". On a later call the existing speaker is reused
    // through replace, so the two connections below are made only once.
    synthesizerFactory_ = makeSynthesizer;
    if (phraseSpeaker_ != nullptr) {
        phraseSpeaker_->replace(std::move(makeSynthesizer), std::move(sink));
        return;
    }
    phraseSpeaker_ = new PhraseSpeaker(std::move(makeSynthesizer), std::move(sink), this);
    connect(phraseSpeaker_, &PhraseSpeaker::busyChanged, this,
            [this](bool busy) { ListenButton->setText(busy ? StopCaption : ListenCaption); });
    connect(phraseSpeaker_, &PhraseSpeaker::failed, this, [this](const QString& message, bool missing) {
        // A synthesizer that is not installed gets a notice, not an error report.
        if (missing)
            prompts().notice(this, message);
        else
            reportError(message);
    });
}

verbonik::SpeechScript TForm1::listenScript() const
{
    const verbonik::FoundRecord* record = Table1.currentRecord();
    // With no current record the script is empty, and ActionListenExecute then says nothing.
    if (record == nullptr)
        return {};
    const verbonik::Regex expression(
        verbonik::translatePattern(PatternPrefix + verbonik::escapedForPattern(record->omograph) + PatternSuffix,
                                   ExtraSpaceChars),
        true);
    // The variants of the list, so one whose stressed vowel is its first letter ("Атлас") is
    // read as stressed too.
    std::string line = record->omograph + "=";
    // The loop starts at item 1, so item 0 is left out; the line reads "omograph=variant,variant,"
    // with a trailing comma.
    for (int i = 1; i < OmographList->count(); ++i)
        line += OmographList->item(i)->text().toStdString() + ",";
    // With no selected variant an empty string is passed.
    const QListWidgetItem* variant = OmographList->currentItem();
    return verbonik::phraseToSpeak(*record, expression, ExtraSpaceChars,
                                   variant != nullptr ? variant->text().toStdString() : std::string(),
                                   verbonik::StressedSpellings(verbonik::Lines{line}));
}

void TForm1::ActionListenExecute()
{
    // A second press stops what is being said.
    if (phraseSpeaker_->busy()) {
        phraseSpeaker_->stop();
        return;
    }
    if (PageControl1->currentWidget() != OmografTabSheet)
        return;
    const verbonik::SpeechScript script = listenScript();
    if (!script.empty())
        phraseSpeaker_->say(script);
}
