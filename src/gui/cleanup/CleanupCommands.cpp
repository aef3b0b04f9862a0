// The clean-ups of the "Поиск" menu: foreign letters and letter-spaced words, with the words
// dialog and the question panel.
#include "app/BackgroundWork.h"
#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "cleanup/TWordsListForm.h"
#include "document/ViewEdits.h"

#include "cleanup/ForeignLetters.h"
#include "cleanup/SpacedWords.h"
#include "text/Lines.h"

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

QStringList qStrings(const verbonik::Lines& lines)
{
    QStringList strings;
    strings.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        strings.append(toQString(line));
    return strings;
}

// The items of WorkList whose lines are ticked in the words dialog, in list order.
verbonik::Lines tickedItems(const verbonik::Lines& items)
{
    verbonik::Lines ticked;
    for (int row = 0; row < WordsListForm->WordsCheckListBox->count(); ++row)
        if (WordsListForm->isTicked(row) && static_cast<std::size_t>(row) < items.size())
            ticked.push_back(items[static_cast<std::size_t>(row)]);
    return ticked;
}

// One place of the view to rewrite: the view's positions and the new text.
struct ViewRewrite {
    int from = 0;
    int to = 0;
    std::string replacement;
};

// The ticked items with a question each in the question panel: `next` gives an item's place
// (nothing when it has none), `accepted` is told of each "Да". The view shows each change
// before the next question; all of them are one step for "Отменить". The number rewritten.
std::size_t rewriteWithQuestions(TForm1& form, const verbonik::Lines& ticked,
                                 const std::function<std::optional<ViewRewrite>(const std::string& item)>& next,
                                 const std::function<void()>& accepted)
{
    std::size_t rewritten = 0;
    for (const std::string& item : ticked) {
        const std::optional<ViewRewrite> place = next(item);
        if (!place)
            continue;
        QTextCursor selection(form.ViewText->document());
        selection.setPosition(place->from);
        selection.setPosition(place->to, QTextCursor::KeepAnchor);
        form.ViewText->setTextCursor(selection);
        form.ViewText->setFocus();
        const int answer = form.askControlPanel();
        if (answer == 2)
            break;
        if (answer != 6)
            continue;
        if (rewritten > 0)
            selection.joinPreviousEditBlock();
        else
            selection.beginEditBlock();
        selection.insertText(toViewText(place->replacement));
        selection.endEditBlock();
        accepted();
        ++rewritten;
    }
    return rewritten;
}

// A pass works on the page "Файл", where the view holds the document: the page is switched
// before the text is taken, as switching may fill the view anew.
void showFilePage(TForm1& form)
{
    if (form.PageControl1->currentWidget() != form.FileTabSheet)
        form.PageControl1->setCurrentWidget(form.FileTabSheet);
}

// The state the question panel and the dialog are left in after a pass.
void endWordsPass(TForm1& form)
{
    form.ControlPanel->hide();
    form.ControlPanelTag = 0;
    WordsListForm->ConfirmationCheckBox->setChecked(false);
    form.ViewText->setFocus();
}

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
                                          const QString& noneFound, bool (*marked)(std::string_view))
{
    WorkList.clear();
    WordsListForm->setWindowTitle(title);
    WordsListForm->YesButton->setText(yesText);
    WordsListForm->WordsCheckListBox->clear();
    std::vector<bool> marks;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QStringLiteral("Поиск слов. Ждите..."));
        const std::string text = takeViewText(background);
        background.run([&](const BackgroundProgress&) {
            WorkList = find(verbonik::splitLines(text));
            if (marked != nullptr)
                for (const std::string& item : WorkList)
                    marks.push_back(marked(item));
        });
    }
    if (WorkList.empty()) {
        prompts().notice(this, noneFound);
        return WordsOffer::NoneFound;
    }
    WordsListForm->setWords(qStrings(WorkList), marks);
    return prompts().execDialog(WordsListForm) == QDialog::Accepted ? WordsOffer::Accepted : WordsOffer::Declined;
}

void TForm1::ReplacenotRussianMenuItemClick()
{
    // The "c" of the caption is the Latin letter.
    const WordsOffer offer = offerWordsFound(QStringLiteral("Слова c иностранными символами"), QStringLiteral("Замена"),
                                             verbonik::foreignWords, QStringLiteral("Слова не найдены."),
                                             verbonik::mixesLatinAndCyrillic);
    if (offer == WordsOffer::Declined)
        ViewText->setFocus();
    if (offer == WordsOffer::Accepted)
        ReplaceForeignWords();
}

void TForm1::ReplaceForeignWords()
{
    showFilePage(*this);
    const verbonik::Lines ticked = tickedItems(WorkList);
    const bool confirm = WordsListForm->ConfirmationCheckBox->isChecked();
    ControlPanel->setVisible(confirm);
    std::size_t replaced = 0;
    if (confirm) {
        // The replacements keep every character's place, so the places found in the text as
        // it was stay right in the view.
        const std::string text = viewText();
        verbonik::ForeignWordPass pass(text);
        replaced = rewriteWithQuestions(
            *this, ticked,
            [&](const std::string& word) -> std::optional<ViewRewrite> {
                const std::optional<verbonik::TextEdit> edit = pass.next(word);
                if (!edit)
                    return std::nullopt;
                const std::vector<int> places = viewPositions(text, {edit->start, edit->start + edit->length});
                return ViewRewrite{places[0], places[1], edit->replacement};
            },
            [] {});
    } else {
        replaced = changeViewText([&ticked](std::string_view text) { return verbonik::foreignWordEdits(text, ticked); });
    }
    endWordsPass(*this);
    setStatus(QStringLiteral("Заменено слов: ") + QString::number(replaced));
}

void TForm1::SearchBadWordsMenuItemClick()
{
    if (offerWordsFound(QStringLiteral("Слова в разрядку"), QStringLiteral("Сжать"), verbonik::spacedOutCandidates,
                        QStringLiteral("Слова в разрядку не найдены.")) == WordsOffer::Accepted)
        CompressSpacedWords();
}

void TForm1::CompressSpacedWords()
{
    showFilePage(*this);
    const verbonik::Lines ticked = tickedItems(WorkList);
    const bool confirm = WordsListForm->ConfirmationCheckBox->isChecked();
    ControlPanel->setVisible(confirm);
    std::size_t compressed = 0;
    if (confirm) {
        verbonik::SpacedRunPass pass(viewText());
        std::optional<verbonik::SpacedRunPass::Run> run;
        compressed = rewriteWithQuestions(
            *this, ticked,
            [&](const std::string& candidate) -> std::optional<ViewRewrite> {
                run = pass.next(candidate);
                if (!run)
                    return std::nullopt;
                const std::string text = pass.text();
                const std::vector<int> places = viewPositions(text, {run->start, run->start + run->length});
                return ViewRewrite{places[0], places[1],
                                   verbonik::compressedRun(std::string_view(text).substr(run->start, run->length))};
            },
            [&] { pass.compress(*run); });
    } else {
        changeViewText([&](std::string_view text) { return verbonik::spacedRunEdits(text, ticked, &compressed); });
    }
    endWordsPass(*this);
    QTextCursor caret = ViewText->textCursor();
    caret.clearSelection();
    ViewText->setTextCursor(caret);
    setStatus(QStringLiteral("Сжато слов: ") + QString::number(compressed));
}
