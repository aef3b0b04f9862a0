// Find and replace in the view, the clipboard entries, and the clean-ups of the "Поиск" menu.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "cleanup/TWordsListForm.h"
#include "document/TFindDialog.h"
#include "document/TReplaceDialog.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Each call writes the text to "книга.txt" as UTF-8 and opens it. When a test opens a second text
// after editing, it first queues "Не сохранять" for the save prompt.
void openText(ProgramUnderTest& program, const QString& text)
{
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), text.toUtf8()));
}

QString view()
{
    return toQString(Form1->viewText());
}

QString selection()
{
    // QTextCursor::selectedText returns line breaks as U+2029. Comparisons here therefore use
    // selections within a single line.
    return Form1->ViewText->textCursor().selectedText();
}

// Selects the view's characters from `from` to `to`, or places the caret when they are equal.
void selectInView(int from, int to)
{
    // The anchor is set at `from` and the caret moved to `to`, so `from` greater than `to` selects
    // backwards.
    QTextCursor cursor = Form1->ViewText->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    Form1->ViewText->setTextCursor(cursor);
}

} // namespace

class FindReplaceTest : public QObject {
    Q_OBJECT

private slots:
    void findWalksDownAndUp();
    void aMissStartsAgainAndAClickMovesTheStart();
    void replaceAndReplaceAll();
    void replaceAllStartsAtTheCaret_data();
    void replaceAllStartsAtTheCaret();
    void clipboardEntries();
    void foreignLettersListedAndReplaced();
    void foreignLettersWithConfirmation();
    void mixedWordsSetApartAndTickedAlone();
    void spacedOutWordsCompressed();
    void spacedOutWordsWithConfirmation();
};

// Going down, FindPos ends up just past each hit; going up, it ends up at the hit's start.
void FindReplaceTest::findWalksDownAndUp()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("абаба\nаба"));
    // The find dialog opens searching down, with match case ticked but disabled and whole word
    // disabled.
    Form1->FindMenuItem->trigger();
    QCOMPARE(Form1->FindDialog->windowTitle(), QStringLiteral(" Найти"));
    QVERIFY(Form1->FindDialog->DownRadio->isChecked());
    QVERIFY(Form1->FindDialog->MatchCaseCheckBox->isChecked());
    QVERIFY(!Form1->FindDialog->MatchCaseCheckBox->isEnabled());
    QVERIFY(!Form1->FindDialog->WholeWordCheckBox->isEnabled());
    Form1->FindDialog->FindText->setText(QStringLiteral("аба"));
    QList<int> hits;
    for (int i = 0; i < 2; ++i) {
        Form1->FindDialog->FindButton->click();
        hits.append(Form1->FindPos);
    }
    // Touching occurrences at 1 and 7 ("аба" at 3 overlaps the first and is passed over).
    QCOMPARE(hits, (QList<int>{3, 9}));
    QCOMPARE(selection(), QStringLiteral("аба"));
    Form1->FindDialog->UpRadio->setChecked(true);
    Form1->FindDialog->FindButton->click();
    QCOMPARE(Form1->FindPos, 6);
    Form1->FindDialog->FindButton->click();
    QCOMPARE(Form1->FindPos, 2);
    // Nothing ends at or before position 2: a miss.
    Form1->FindDialog->FindButton->click();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Не найдено."));
    // After a miss FindPos is reset to 0, so the next find starts from the beginning.
    QCOMPARE(Form1->FindPos, 0);
}

// In "один два один" the downward hits end at 4 and 13. A third find misses, hides the dialog and
// resets FindPos.
void FindReplaceTest::aMissStartsAgainAndAClickMovesTheStart()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("один два один"));
    Form1->FindMenuItem->trigger();
    Form1->FindDialog->FindText->setText(QStringLiteral("один"));
    Form1->FindDialog->FindButton->click();
    Form1->FindDialog->FindButton->click();
    QCOMPARE(Form1->FindPos, 13);
    Form1->FindDialog->FindButton->click();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Не найдено."));
    QVERIFY(!Form1->FindDialog->isVisible());
    QCOMPARE(Form1->FindPos, 0);

    // A click in the view moves the start of the next find.
    const QRect place = Form1->ViewText->cursorRect([] {
        QTextCursor c = Form1->ViewText->textCursor();
        c.setPosition(6);
        return c;
    }());
    QTest::mouseClick(Form1->ViewText->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(Form1->FindPos, 6);
    Form1->FindMenuItem->trigger();
    Form1->FindDialog->FindButton->click();
    // The find starts from the clicked position 6, so it selects the second "один" at 9 rather
    // than the one at 0.
    QCOMPARE(Form1->ViewText->textCursor().selectionStart(), 9);
}

void FindReplaceTest::replaceAndReplaceAll()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Замок и ЗАМОК\nзамок"));
    selectInView(0, 5);
    // With a selection in place, opening Replace fills the find field with the selected text.
    Form1->ReplaceMenuItem->trigger();
    TReplaceDialog* dialog = Form1->ReplaceDialog1;
    QCOMPARE(dialog->windowTitle(), QStringLiteral(" Заменить"));
    QCOMPARE(dialog->size(), QSize(480, 184));
    QCOMPARE(dialog->FindText->text(), QStringLiteral("Замок"));
    QVERIFY(!dialog->MatchCaseCheckBox->isChecked());
    QVERIFY(!dialog->EntireScopeCheckBox->isChecked());

    // Find is case-insensitive; replace changes the selection and selects the next one.
    Form1->FindPos = 0;
    dialog->FindButton->click();
    QCOMPARE(selection(), QStringLiteral("Замок"));
    dialog->ReplaceText->setText(QStringLiteral("дом"));
    // Replace swaps the selected match and then selects the next one, "ЗАМОК".
    dialog->ReplaceButton->click();
    QCOMPARE(view(), QStringLiteral("дом и ЗАМОК\nзамок"));
    QCOMPARE(selection(), QStringLiteral("ЗАМОК"));
    // Without a selection nothing happens.
    QTextCursor none = Form1->ViewText->textCursor();
    none.clearSelection();
    Form1->ViewText->setTextCursor(none);
    dialog->ReplaceButton->click();
    QCOMPARE(view(), QStringLiteral("дом и ЗАМОК\nзамок"));

    // Replace all in the whole text, then one undo takes it all back.
    dialog->EntireScopeCheckBox->setChecked(true);
    // Only the two remaining matches are counted, as the status "Заменено: 2" shows.
    dialog->ReplaceAllButton->click();
    QCOMPARE(view(), QStringLiteral("дом и дом\nдом"));
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Замены завершены."));
    QCOMPARE(Form1->status(), QStringLiteral("Заменено: 2"));
    QVERIFY(!dialog->isVisible());
    Form1->ViewText->setFocus();
    // The whole replace-all pass is one undo step.
    Form1->UndoMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("дом и ЗАМОК\nзамок"));

    // Not found: the replace dialog's own message.
    Form1->ReplaceMenuItem->trigger();
    dialog->FindText->setText(QStringLiteral("нет такого"));
    dialog->FindButton->click();
    // The replace dialog reports a miss under its own caption, unlike the find dialog's "Не
    // найдено." notice.
    QCOMPARE(program.prompts.shown.last().caption, QStringLiteral("Вербоник. Замена"));
    QCOMPARE(program.prompts.shown.last().text, QStringLiteral("Текст не найден."));
    dialog->CancelButton->click();
}

void FindReplaceTest::replaceAllStartsAtTheCaret_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("a few lines") << QString();
    // So many lines that the view packs them into shared paragraphs.
    QTest::newRow("very many lines") << QStringLiteral("а\n").repeated(120000);
}

void FindReplaceTest::replaceAllStartsAtTheCaret()
{
    QFETCH(QString, before);
    ProgramUnderTest program;
    openText(program, before + QStringLiteral("замок\nзамок замок\nзамок\n"));
    // The caret on the second line, after its first word.
    const int caret = static_cast<int>(before.size() + QStringLiteral("замок\nзамок ").size());
    selectInView(caret, caret);
    Form1->ReplaceMenuItem->trigger();
    TReplaceDialog* dialog = Form1->ReplaceDialog1;
    dialog->FindText->setText(QStringLiteral("замок"));
    dialog->ReplaceText->setText(QStringLiteral("дом"));
    QVERIFY(!dialog->EntireScopeCheckBox->isChecked());
    dialog->ReplaceAllButton->click();
    QCOMPARE(view(), before + QStringLiteral("замок\nзамок дом\nдом\n"));
}

// Copies "Старый", then pastes at 12, the end of the 12-character text. The clipboard keeps its
// content afterwards.
void FindReplaceTest::clipboardEntries()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Старый замок"));
    selectInView(0, 6);
    Form1->CopyToClipboardMenuItem->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Старый"));
    selectInView(12, 12);
    Form1->CopyFromClipboardMenuItem->trigger();
    QCOMPARE(toQString(Form1->FileText), QStringLiteral("Старый замокСтарый"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Старый"));  // kept for the user
}

void FindReplaceTest::foreignLettersListedAndReplaced()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Он сказал пpивет и Hello.\nДом №5 «ёлка» и снова пpивет."));
    // Each queued handler runs when a dialog is shown and returns that dialog's result. The checks
    // sit in an inner void lambda because QCOMPARE returns on failure, which the int-returning
    // handler could not do.
    program.prompts.dialogs.enqueue([](QDialog*) {
        [] {
            QCOMPARE(WordsListForm->windowTitle(), QStringLiteral("Слова c иностранными символами"));
            QCOMPARE(WordsListForm->YesButton->text(), QStringLiteral("Замена"));
            QCOMPARE(WordsListForm->StatusBar1->text(), QStringLiteral("Всего : 3"));
            QCOMPARE(WordsListForm->WordsCheckListBox->item(0)->text(), QStringLiteral("пpивет"));
        }();
        // Rows 0 and 1 are ticked. The result changes two words and leaves the later "пpивет"
        // untouched.
        WordsListForm->setTicked(0, true);
        WordsListForm->setTicked(1, true);
        WordsListForm->YesButton->click();
        return WordsListForm->result();
    });
    Form1->ReplacenotRussianMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("Он сказал привет и Неllо.\nДом №5 «ёлка» и снова пpивет."));
    QCOMPARE(Form1->status(), QStringLiteral("Заменено слов: 2"));
    // A pass without confirmation leaves the control panel hidden.
    QVERIFY(!Form1->ControlPanel->isVisible());

    // "Выбрать все" then "Выйти": nothing changes.
    program.prompts.dialogs.enqueue([](QDialog*) {
        WordsListForm->SelectAllCheckBox->setChecked(true);
        [] { QVERIFY(WordsListForm->isTicked(0)); }();
        WordsListForm->CloseButton->click();
        return WordsListForm->result();
    });
    Form1->ReplacenotRussianMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("Он сказал привет и Неllо.\nДом №5 «ёлка» и снова пpивет."));

    // Undo takes the whole pass back. The edited text is let go.
    program.prompts.answers.enqueue(QStringLiteral("Не сохранять"));
    openText(program, QStringLiteral("пpивет и пpивет"));
    program.prompts.dialogs.enqueue([](QDialog*) {
        WordsListForm->SelectAllCheckBox->setChecked(true);
        WordsListForm->YesButton->click();
        return WordsListForm->result();
    });
    Form1->ReplacenotRussianMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("привет и привет"));
    Form1->UndoMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("пpивет и пpивет"));

    openText(program, QStringLiteral("Всё по-русски."));
    // With nothing to list, no dialog appears, only the notice.
    Form1->ReplacenotRussianMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Слова не найдены."));
}

void FindReplaceTest::foreignLettersWithConfirmation()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("pаз, pаз, pаз, pаз"));
    program.prompts.dialogs.enqueue([](QDialog*) {
        WordsListForm->SelectAllCheckBox->setChecked(true);
        WordsListForm->ConfirmationCheckBox->setChecked(true);
        WordsListForm->YesButton->click();
        return WordsListForm->result();
    });
    // Да, Нет, Да, then Отмена for the last one.
    int asked = 0;
    QPushButton* answers[] = {Form1->ControlYesButton, Form1->ControlNoButton, Form1->ControlYesButton,
                              Form1->ControlCancelButton};
    // A std::function lets the lambda call itself. It lives until the test ends, which outlasts
    // every timer scheduled here.
    std::function<void()> next = [&] {
        if (asked < 4) {
            QPushButton* button = answers[asked++];
            QTimer::singleShot(0, button, [button, &next] {
                button->click();
                next();
            });
        }
    };
    next();
    Form1->ReplacenotRussianMenuItem->trigger();
    // All four answers were given, so the pass asked about each of the four words.
    QCOMPARE(asked, 4);
    QCOMPARE(view(), QStringLiteral("раз, pаз, раз, pаз"));
    QVERIFY(!Form1->ControlPanel->isVisible());
    // The confirmation box is unticked again once the pass ends.
    QVERIFY(!WordsListForm->ConfirmationCheckBox->isChecked());
    // Both answers "Да" are taken back by one "Отменить".
    Form1->UndoMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("pаз, pаз, pаз, pаз"));
    // After that one undo nothing remains to undo, so the pass added exactly one step.
    QVERIFY(!Form1->ViewText->document()->isUndoAvailable());
}

void FindReplaceTest::mixedWordsSetApartAndTickedAlone()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Fighting и пpивет, café и Coюз."));
    program.prompts.dialogs.enqueue([](QDialog*) {
        [] {
            QListWidget* list = WordsListForm->WordsCheckListBox;
            QCOMPARE(list->count(), 4);
            // Rows 1 and 3 are the mixed ones, and they are also the only words that end up
            // changed.
            const bool mixed[] = {false, true, false, true};
            for (int row = 0; row < 4; ++row) {
                QCOMPARE(WordsListForm->isMixed(row), mixed[row]);
                // A screen reader is told too, not only shown the colour.
                QCOMPARE(list->item(row)->data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral(", смешанное")),
                         mixed[row]);
                // Only mixed rows are drawn in a colour different from row 0, which is not mixed.
                QCOMPARE(list->item(row)->foreground() == list->item(0)->foreground(), !mixed[row]);
            }
            QVERIFY(WordsListForm->SelectMixedButton->isVisibleTo(WordsListForm));
            QCOMPARE(WordsListForm->SelectMixedButton->text(), QStringLiteral("Выбрать смешанные"));
            QCOMPARE(WordsListForm->MixedLabel->text(), QStringLiteral("Смешанных (выделены): 2"));
            // "Выбрать все" first, then only the mixed ones.
            WordsListForm->SelectAllCheckBox->setChecked(true);
            WordsListForm->SelectMixedButton->click();
            for (int row = 0; row < 4; ++row)
                QCOMPARE(WordsListForm->isTicked(row), mixed[row]);
            QVERIFY(!WordsListForm->SelectAllCheckBox->isChecked());
        }();
        WordsListForm->YesButton->click();
        return WordsListForm->result();
    });
    Form1->ReplacenotRussianMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("Fighting и привет, café и Союз."));
    QCOMPARE(Form1->status(), QStringLiteral("Заменено слов: 2"));

    // The spaced-out words have no mixed ones to offer.
    program.prompts.answers.enqueue(QStringLiteral("Не сохранять"));
    openText(program, QStringLiteral("Это с л о в о здесь"));
    program.prompts.dialogs.enqueue([](QDialog*) {
        [] { QVERIFY(!WordsListForm->SelectMixedButton->isVisibleTo(WordsListForm)); }();
        // The handler cancels the dialog. The empty queue afterwards proves the dialog was shown.
        return int(QDialog::Rejected);
    });
    Form1->SearchBadWordsMenuItem->trigger();
    QVERIFY(program.prompts.dialogs.isEmpty());
}

// "с л о в о" starts at 4 on the first line, and each prompt records where its selection starts.
void FindReplaceTest::spacedOutWordsWithConfirmation()
{
    ProgramUnderTest program;
    // Both lines give the same candidate; after "Нет" the second is looked for from the
    // first one's place, so the first run is asked for again.
    openText(program, QStringLiteral("Это с л о в о здесь\nс л о в о там"));
    program.prompts.dialogs.enqueue([](QDialog*) {
        WordsListForm->SelectAllCheckBox->setChecked(true);
        WordsListForm->ConfirmationCheckBox->setChecked(true);
        WordsListForm->YesButton->click();
        return WordsListForm->result();
    });
    QList<int> asked;
    QPushButton* answers[] = {Form1->ControlNoButton, Form1->ControlYesButton};
    std::function<void()> next = [&] {
        if (asked.size() < 2) {
            QPushButton* button = answers[asked.size()];
            QTimer::singleShot(0, button, [button, &next, &asked] {
                QCOMPARE(selection(), QStringLiteral("с л о в о"));
                asked.append(Form1->ViewText->textCursor().selectionStart());
                button->click();
                next();
            });
        }
    };
    next();
    Form1->SearchBadWordsMenuItem->trigger();
    // Both prompts start at 4. After "Нет" the same run was offered again, and "Да" then
    // compressed it, leaving the second line as is.
    QCOMPARE(asked, (QList<int>{4, 4}));
    QCOMPARE(view(), QStringLiteral("Это слово здесь\nс л о в о там"));
    QCOMPARE(Form1->status(), QStringLiteral("Сжато слов: 1"));
    QVERIFY(!Form1->ControlPanel->isVisible());
}

void FindReplaceTest::spacedOutWordsCompressed()
{
    ProgramUnderTest program;
    // "* * *" is not a candidate, so the list holds two items: the letters and the digits.
    openText(program, QStringLiteral("Это с л о в о здесь\n* * *\nГод 1 9 4 5 был"));
    program.prompts.dialogs.enqueue([](QDialog*) {
        [] {
            QCOMPARE(WordsListForm->windowTitle(), QStringLiteral("Слова в разрядку"));
            QCOMPARE(WordsListForm->YesButton->text(), QStringLiteral("Сжать"));
            QCOMPARE(WordsListForm->WordsCheckListBox->count(), 2);
        }();
        WordsListForm->SelectAllCheckBox->setChecked(true);
        WordsListForm->YesButton->click();
        return WordsListForm->result();
    });
    Form1->SearchBadWordsMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("Это слово здесь\n* * *\nГод 1945 был"));
    QCOMPARE(Form1->status(), QStringLiteral("Сжато слов: 2"));
    // After compressing, no selection is left in the view.
    QVERIFY(!Form1->ViewText->textCursor().hasSelection());

    program.prompts.answers.enqueue(QStringLiteral("Не сохранять"));
    // With only "* * *" to offer, the pass ends with a notice and no dialog.
    openText(program, QStringLiteral("Нечего * * * сжимать"));
    Form1->SearchBadWordsMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Слова в разрядку не найдены."));
}

// The test runs inside a full widget application.
QTEST_MAIN(FindReplaceTest)
#include "tst_find_replace.moc"
