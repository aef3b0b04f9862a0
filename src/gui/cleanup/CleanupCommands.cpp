// The clean-ups of the "Поиск" menu: foreign letters and letter-spaced words, with the words
// dialog and the question panel.
#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "cleanup/TWordsListForm.h"

#include "cleanup/ForeignLetters.h"
#include "cleanup/SpacedWords.h"
#include "text/Lines.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QStringList qStrings(const verbonik::Lines& lines)
{
    QStringList strings;
    for (const std::string& line : lines)
        strings.append(toQString(line));
    return strings;
}

// The hourglass for the length of a scope.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

int TForm1::askControlPanel()
{
    ControlPanelTag = 0;
    QEventLoop wait;
    controlPanelWait_ = &wait;
    for (QPushButton* button : {ControlYesButton, ControlNoButton, ControlCancelButton})
        connect(button, &QPushButton::clicked, &wait, &QEventLoop::quit);
    wait.exec();
    controlPanelWait_ = nullptr;
    return ControlPanelTag;
}

TForm1::WordsOffer TForm1::offerWordsFound(const QString& title, const QString& yesText,
                                          const std::function<verbonik::Lines(const verbonik::Lines&)>& find,
                                          const QString& noneFound)
{
    {
        BusyCursor busy;
        WorkList.clear();
        WordsListForm->setWindowTitle(title);
        WordsListForm->YesButton->setText(yesText);
        WordsListForm->WordsCheckListBox->clear();
        WorkList = find(verbonik::splitLines(viewText()));
    }
    if (WorkList.empty()) {
        prompts().notice(this, noneFound);
        return WordsOffer::NoneFound;
    }
    WordsListForm->setWords(qStrings(WorkList));
    return prompts().execDialog(WordsListForm) == QDialog::Accepted ? WordsOffer::Accepted : WordsOffer::Declined;
}

void TForm1::ReplacenotRussianMenuItemClick()
{
    // The "c" of the caption is the Latin letter.
    const WordsOffer offer = offerWordsFound(QStringLiteral("Слова c иностранными символами"), QStringLiteral("Замена"),
                                             verbonik::foreignWords, QStringLiteral("Cлова не найдены."));
    if (offer == WordsOffer::Declined)
        ViewText->setFocus();
    if (offer == WordsOffer::Accepted)
        ReplaceForeignWords();
}

void TForm1::ReplaceForeignWords()
{
    const std::size_t replaced = rewriteTickedWords(
        [this](const QString& word, int& position) {
            const int hit = FindInMemo(word, position, true);
            if (hit == 0)
                return false;  // nothing of it is left to select
            position = hit + characterCount(word);
            return true;
        },
        [](const std::string& word) { return verbonik::ReplaceLatChar(word); });
    setStatus(QStringLiteral("Заменено слов: ") + QString::number(replaced));
}

std::size_t TForm1::rewriteTickedWords(const std::function<bool(const QString& item, int& position)>& selectNext,
                                const std::function<std::string(const std::string& selected)>& rewrite)
{
    const bool confirm = WordsListForm->ConfirmationCheckBox->isChecked();
    ControlPanel->setVisible(confirm);
    // The pass is one edit for "Отменить". With questions the view shows each change before
    // the next question, so each one is joined to those before it.
    QTextCursor block(ViewText->document());
    if (!confirm)
        block.beginEditBlock();
    std::size_t rewritten = 0;
    int position = 1;
    for (int row = 0; row < WordsListForm->WordsCheckListBox->count(); ++row) {
        if (!WordsListForm->isTicked(row))
            continue;
        if (!selectNext(WordsListForm->WordsCheckListBox->item(row)->text(), position))
            continue;
        if (confirm) {
            const int answer = askControlPanel();
            if (answer == 2)
                break;
            if (answer != 6)
                continue;
        }
        QTextCursor selection = ViewText->textCursor();
        if (confirm && rewritten > 0)
            selection.joinPreviousEditBlock();
        selection.insertText(toViewText(rewrite(toUtf8String(fromViewRawText(selection.selectedText())))));
        if (confirm && rewritten > 0)
            selection.endEditBlock();
        ++rewritten;
    }
    if (!confirm)
        block.endEditBlock();
    ControlPanel->hide();
    ControlPanelTag = 0;
    WordsListForm->ConfirmationCheckBox->setChecked(false);
    ViewText->setFocus();
    return rewritten;
}

void TForm1::SearchBadWordsMenuItemClick()
{
    if (offerWordsFound(QStringLiteral("Слова в разрядку"), QStringLiteral("Сжать"), verbonik::spacedOutCandidates,
                        QStringLiteral("Cлова в разрядку не найдены.")) == WordsOffer::Accepted)
        CompressSpacedWords();
}

void TForm1::CompressSpacedWords()
{
    const std::size_t compressed = rewriteTickedWords(
        [this](const QString& item, int& position) {
            // The run with its leading space gives the place; the run itself is then selected.
            const std::string candidate = toUtf8String(item);
            position = FindInMemo(toQString(candidate), position, true);
            return FindInMemo(toQString(verbonik::trimmedCandidate(candidate)), position, true) != 0;
        },
        [](const std::string& run) { return verbonik::compressedRun(run); });
    QTextCursor caret = ViewText->textCursor();
    caret.clearSelection();
    ViewText->setTextCursor(caret);
    setStatus(QStringLiteral("Сжато слов: ") + QString::number(compressed));
}
