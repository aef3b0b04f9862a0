// The clean-ups of the "Утилиты" menu, the contents split, the notes and the paragraph batch,
// each through its dialog with real files written and read back.
#include "app/DetailsQuestion.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "cleanup/TListForm.h"
#include "speech/TBatchForm.h"
#include "speech/TContentsForm.h"
#include "speech/TNotesForm.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Opens a text; an edited text before it is let go.
void openText(ProgramUnderTest& program, const QString& text)
{
    Form1->show();
    // An answer is queued only when a prompt will actually come; otherwise it would stay in the
    // queue and answer some later prompt. Every call writes "книга.txt" again.
    if (Form1->textUnsaved())
        program.prompts.answers.enqueue(QStringLiteral("Не сохранять"));
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), text.toUtf8()));
}

QString view()
{
    // This reads the program's own view text through toQString rather than reading the widget.
    return toQString(Form1->viewText());
}

// Puts the caret before the first `marker` of the view.
void putCaretBefore(const QString& marker)
{
    QTextCursor caret = Form1->ViewText->textCursor();
    // The caret goes to the marker's index in the plain text.
    caret.setPosition(static_cast<int>(Form1->ViewText->toPlainText().indexOf(marker)));
    Form1->ViewText->setTextCursor(caret);
}

QString textAfterCaret()
{
    const QTextCursor caret = Form1->ViewText->textCursor();
    // This returns the text from the caret to the end, which shows whether the caret kept its
    // place.
    return Form1->ViewText->toPlainText().mid(caret.position());
}

// "Отменить" with the view focused, as after a command.
void undo()
{
    // The view is focused first so that the undo acts on the view's document.
    Form1->ViewText->setFocus();
    Form1->UndoMenuItem->trigger();
}

} // namespace

class TextToolsTest : public QObject {
    Q_OBJECT

private slots:
    void contentsSplitWithPauses();
    void notesInsertedInStyleTwo();
    void notesQuestionFitsASmallScreen();
    void paragraphBatchOfThreeFilesOneUtf16();
    void nameListSaved();
    void hyphensAndParagraphsInTheView();
    void cleanupUndoneByOneUndoKeepsTheCaret_data();
    void cleanupUndoneByOneUndoKeepsTheCaret();
    void notesOfAnImportedBookReplaceTheirSection();
};

void TextToolsTest::contentsSplitWithPauses()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Роман\nПролог\nТекст пролога.\nГлава 1. Начало\nПервая.\nГлава 2\nВторая."));
    const QString chosen = QDir(program.currentFolder()).filePath(QStringLiteral("части.txt"));
    // The QCOMPAREs run inside an inner lambda that is called at once. A failed check then leaves
    // only that lambda, and the script still sets the options and returns a result.
    program.prompts.dialogs.enqueue([&](QDialog*) {
        [&] {
            QCOMPARE(ContentsForm->windowTitle(), QStringLiteral("Оглавление"));
            QCOMPARE(ContentsForm->ContentsCheckListBox->count(), 4);  // Роман, Пролог, Глава 1, Глава 2
            QCOMPARE(ContentsForm->ContentsCheckListBox->item(2)->text(), QStringLiteral("Глава 1"));
            QVERIFY(ContentsForm->SelectAllCheckBox->isChecked());
        }();
        ContentsForm->ContentsCheckListBox->item(1)->setCheckState(Qt::Unchecked);  // Пролог stays in part 1
        ContentsForm->PauseCheckBox->setChecked(true);
        // A 700 ms pause is requested; it is written as a silence tag after each part's heading
        // line.
        ContentsForm->PauseSpinEdit->setValue(700);
        ContentsForm->SaveButton->click();
        return ContentsForm->result();
    });
    // The queued path answers the file prompt that the split asks after Save.
    program.prompts.answers.enqueue(chosen);
    Form1->ContentsMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(),
             QStringLiteral("Разбивка файла по оглавлению завершена."));
    const QString pause = QStringLiteral("<silence msec=\"700\"/>\n");
    const QString folder = program.currentFolder();
    // Three checked headings (Роман, Глава 1, Глава 2) give three parts. Each part starts with the
    // UTF-8 byte-order mark, keeps the full heading line ("Глава 1. Начало") and ends with a
    // newline, even the last line "Вторая.".
    QCOMPARE(bytesOf(folder + QStringLiteral("/части_001.txt")),
             QByteArray("\xEF\xBB\xBF") + (QStringLiteral("Роман\n") + pause + QStringLiteral("Пролог\nТекст пролога.\n")).toUtf8());
    QCOMPARE(bytesOf(folder + QStringLiteral("/части_002.txt")),
             QByteArray("\xEF\xBB\xBF") + (QStringLiteral("Глава 1. Начало\n") + pause + QStringLiteral("Первая.\n")).toUtf8());
    QCOMPARE(bytesOf(folder + QStringLiteral("/части_003.txt")),
             QByteArray("\xEF\xBB\xBF") + (QStringLiteral("Глава 2\n") + pause + QStringLiteral("Вторая.\n")).toUtf8());
    QVERIFY(!QFile::exists(folder + QStringLiteral("/части_004.txt")));
    // Splitting writes files only; the view keeps the original text.
    QCOMPARE(view(), QStringLiteral("Роман\nПролог\nТекст пролога.\nГлава 1. Начало\nПервая.\nГлава 2\nВторая."));
}

void TextToolsTest::notesInsertedInStyleTwo()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Он ушёл[1], она осталась[2].\nПримечания\n1\nВ город.\n[2] Дома."));
    // The queued answers come in order: true to the insertion question, Style2 in the notes
    // dialog, then false to the removal question.
    program.prompts.answers.enqueue(true);
    program.prompts.dialogs.enqueue([](QDialog*) {
        NotesForm->Style2->setChecked(true);
        return int(QDialog::Accepted);
    });
    program.prompts.answers.enqueue(false);  // the notes section stays
    Form1->NotesMenuItem->trigger();
    // The first prompt shown is the insertion question. Its details list both notes as "[n]=text",
    // whether a note was written as "1" on its own line followed by the text, or as "[2] Дома.".
    const auto question = program.prompts.shown.at(0);
    QCOMPARE(question.caption, QStringLiteral("Найдено примечаний: 2. Вставить в текст?"));
    QCOMPARE(question.text, QStringLiteral("Найдено примечаний: 2. Вставить в текст?"));
    QCOMPARE(question.details, QStringLiteral("Примечания\n[1]=В город.\n[2]=Дома."));
    QCOMPARE(program.prompts.texts(QStringLiteral("question")).last(), QStringLiteral("Удалить раздел примечаний из текста?"));
    QCOMPARE(Form1->status(), QStringLiteral("Вставлено примечаний: 2"));
    // In Style2 each marker becomes " [примечание: …]" with a space before it. The section stays
    // because the answer was false.
    QCOMPARE(view(), QStringLiteral("Он ушёл [примечание: В город.], она осталась [примечание: Дома.].\n"
                                    "Примечания\n1\nВ город.\n[2] Дома."));
    QVERIFY(NotesForm->Style2->isChecked());  // the choice stays

    openText(program, QStringLiteral("Без примечаний."));
    // Without notes only a notice is shown, so nothing is queued for this run.
    Form1->NotesMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Примечания в тексте не найдены."));

    // No note matches a marker: nothing changes, and the section is not offered for removal.
    openText(program, QStringLiteral("Текст[1].\nПримечания\n2\nДругое."));
    program.prompts.answers.enqueue(true);
    program.prompts.dialogs.enqueue([](QDialog*) { return int(QDialog::Accepted); });
    const qsizetype asked = program.prompts.texts(QStringLiteral("question")).size();
    Form1->NotesMenuItem->trigger();
    // Exactly one more question is asked, the insertion question. The removal question is never
    // reached.
    QCOMPARE(program.prompts.texts(QStringLiteral("question")).size(), asked + 1);
    QCOMPARE(view(), QStringLiteral("Текст[1].\nПримечания\n2\nДругое."));
}

void TextToolsTest::notesQuestionFitsASmallScreen()
{
    ProgramUnderTest program;
    Form1->show();
    // 1 500 notes, as a large book has.
    QString notes = QStringLiteral("Примечания");
    for (int n = 1; n <= 1500; ++n)
        notes += QStringLiteral("\n[%1]=Примечание номер %1, довольно длинное, чтобы занять целую строку окна.").arg(n);
    const QString caption = QStringLiteral("Найдено примечаний: 1500. Вставить в текст?");
    // DetailsQuestion is built directly with 1500 long lines, so its layout is measured with no
    // program command involved.
    DetailsQuestion box(Form1, caption, caption, notes);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QSize fits(1024, 600 - 40);  // the title bar and a panel take the rest
    // Both the size hint and the real frame must fit inside 1024×560.
    QVERIFY(box.sizeHint().width() <= fits.width() && box.sizeHint().height() <= fits.height());
    QVERIFY(box.frameGeometry().width() <= fits.width() && box.frameGeometry().height() <= fits.height());
    QCOMPARE(box.windowTitle(), caption);
    QCOMPARE(box.Text->text(), caption);
    // Every note is there, and the area scrolls to them.
    QCOMPARE(box.Details->toPlainText(), notes);
    // A scroll range above zero means the text is taller than its area and is reached by
    // scrolling.
    QVERIFY(box.Details->verticalScrollBar()->maximum() > 0);
    QVERIFY(box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes)->isVisible());
}

void TextToolsTest::paragraphBatchOfThreeFilesOneUtf16()
{
    ProgramUnderTest program;
    Form1->show();
    const QString in = program.currentFolder() + QStringLiteral("/вход");
    const QString out = program.currentFolder() + QStringLiteral("/выход");
    QDir().mkpath(in);
    QDir().mkpath(out);
    // The input uses CRLF line breaks, and the outputs below use LF only.
    const QByteArray text = "Начало.\r\n Абзац.\r\n Ещё.";
    QFile::copy(program.writeFile(QStringLiteral("a.txt"), text), in + QStringLiteral("/a.txt"));
    const QByteArray ansi = "\xCF\xF0\xE8\xE2\xE5\xF2.\n \xC4\xE0.";  // "Привет.\n Да." in Windows-1251
    QFile::copy(program.writeFile(QStringLiteral("b.txt"), ansi), in + QStringLiteral("/b.txt"));
    // The UTF-16 file starts with its byte-order mark, followed by each QChar's two bytes as they
    // lie in memory.
    QByteArray utf16 = "\xFF\xFE";
    for (const QChar c : QStringLiteral("Строка.\n Отступ."))
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    QFile::copy(program.writeFile(QStringLiteral("c.txt"), utf16), in + QStringLiteral("/c.txt"));

    // The paragraph batch hides the split and whole-file options. FilesButton takes the file list
    // and then true for all files of the folder, so b.txt and c.txt join a.txt.
    program.prompts.dialogs.enqueue([&](QDialog*) {
        [&] {
            QVERIFY(!BatchForm->SplitCheckBox->isVisibleTo(BatchForm));
            QVERIFY(!BatchForm->WholeCheckBox->isVisibleTo(BatchForm));
        }();
        program.prompts.answers.enqueue(QStringList{in + QStringLiteral("/a.txt")});
        program.prompts.answers.enqueue(true);  // all files of the folder
        BatchForm->FilesButton->click();
        BatchForm->DirectoryEdit1->setText(out);
        BatchForm->OkBitBtn->click();
        return BatchForm->result();
    });
    Form1->RedLinePacketMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Пакетная обработка завершена"));
    // Each line that starts with a space gets an empty line before it, and a final newline is
    // added. For example, "Начало.\r\n Абзац." becomes "Начало.\n\n Абзац.".
    QCOMPARE(bytesOf(out + QStringLiteral("/a.txt")), QByteArray("Начало.\n\n Абзац.\n\n Ещё.\n"));
    // The Windows-1251 input comes out in the same encoding, with the same paragraph rule applied.
    QCOMPARE(bytesOf(out + QStringLiteral("/b.txt")), QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2.\n\n \xC4\xE0.\n"));
    QByteArray expected16 = "\xFF\xFE";
    for (const QChar c : QStringLiteral("Строка.\n\n Отступ.\n"))
        expected16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    QCOMPARE(bytesOf(out + QStringLiteral("/c.txt")), expected16);
    // After the batch the form shows its split option again for the other batch commands.
    QVERIFY(BatchForm->SplitCheckBox->isVisibleTo(BatchForm));

    // Cancelled: nothing written, the message all the same, the controls back.
    QFile::remove(out + QStringLiteral("/a.txt"));
    // a.txt was removed just before, so its absence now shows this run wrote nothing. No dialog
    // script is queued for this run.
    Form1->RedLinePacketMenuItem->trigger();
    QVERIFY(!QFile::exists(out + QStringLiteral("/a.txt")));
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Пакетная обработка завершена"));
    QVERIFY(BatchForm->WholeCheckBox->isVisibleTo(BatchForm));
}

void TextToolsTest::nameListSaved()
{
    ProgramUnderTest program;
    // The expected list is sorted (Ивана, Москва, Петрова, США), not in text order. The
    // sentence-start words "Вчера" and "Потом" and the repeated "МОСКВА" add no entry.
    openText(program, QStringLiteral("Вчера мы видели Ивана Петрова и Москва. Потом пришли в МОСКВА США."));
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("имена.txt"));
    program.prompts.dialogs.enqueue([&](QDialog*) {
        [&] {
            QCOMPARE(ListForm->windowTitle(), QStringLiteral("Список названий, имен и аббревиатур"));
            // "МОСКВЕ" later in the text is the same name: the first form stays.
            QCOMPARE(ListForm->Memo1->toPlainText(), QStringLiteral("Ивана\nМосква\nПетрова\nСША"));
        }();
        // The queued path answers the save prompt that BitBtn1 opens.
        program.prompts.answers.enqueue(saved);
        ListForm->BitBtn1->click();
        return ListForm->result();
    });
    Form1->NameListMenuItem->trigger();
    QCOMPARE(Form1->status(), QStringLiteral("Всего : 4"));
    // The saved list matches the window's list with a final newline added.
    QCOMPARE(bytesOf(saved), QStringLiteral("Ивана\nМосква\nПетрова\nСША\n").toUtf8());
}

void TextToolsTest::hyphensAndParagraphsInTheView()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("пере-\nнос, 1941-\n1945. Дальше"));
    Form1->NoWrapMenuItem->trigger();
    // "пере-" joins with "нос" and drops its hyphen. "1941-" joins with "1945" and keeps its
    // hyphen. That makes the two removals counted.
    QCOMPARE(view(), QStringLiteral("перенос, 1941-1945. Дальше"));
    QCOMPARE(Form1->status(), QStringLiteral("Удалено переносов: 2"));
    openText(program, QStringLiteral("Первый.\nВторой.\nТретий"));
    Form1->AbzacMenuItem->trigger();
    // The last line is never separated from the one before it.
    QCOMPARE(view(), QStringLiteral("Первый.\n\nВторой.\nТретий"));
    QCOMPARE(Form1->status(), QStringLiteral("Отделено абзацев: 1"));
    // A hyphen join on the way is no paragraph.
    openText(program, QStringLiteral("Первый.\nпере-\nнос.\nТретий"));
    Form1->AbzacMenuItem->trigger();
    // The "пере-"/"нос" lines are joined rather than split into paragraphs, so one paragraph is
    // still counted, after "Первый.".
    QCOMPARE(view(), QStringLiteral("Первый.\n\nперенос.\nТретий"));
    QCOMPARE(Form1->status(), QStringLiteral("Отделено абзацев: 1"));
    openText(program, QStringLiteral("Текст.\n Отступ."));
    Form1->SeperateParagraphMenuItem->trigger();
    // The line that starts with a space is separated by an empty line.
    QCOMPARE(view(), QStringLiteral("Текст.\n\n Отступ."));
    QCOMPARE(Form1->status(), QStringLiteral("Отделено абзацев: 1"));
}

void TextToolsTest::cleanupUndoneByOneUndoKeepsTheCaret_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    // Each row ends with "Xвост", which marks the caret's place. In the hyphens row, the spaces or
    // tab that begin the next line go away with the join.
    QTest::newRow("hyphens") << QStringLiteral("NoWrapMenuItem")
                             << QStringLiteral("Определены при-\n    оритетиые направления раз-\n\tвития. Xвост")
                             << QStringLiteral("Определены приоритетиые направления развития. Xвост");
    QTest::newRow("sentence ends") << QStringLiteral("AbzacMenuItem") << QStringLiteral("Первый.\nВторой.\nXвост")
                                   << QStringLiteral("Первый.\n\nВторой.\nXвост");
    QTest::newRow("indents") << QStringLiteral("SeperateParagraphMenuItem")
                             << QStringLiteral("Текст.\n Отступ.\n Xвост") << QStringLiteral("Текст.\n\n Отступ.\n\n Xвост");
}

void TextToolsTest::cleanupUndoneByOneUndoKeepsTheCaret()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    ProgramUnderTest program;
    openText(program, text);
    putCaretBefore(QStringLiteral("Xвост"));
    // The command is found by the QAction's object name given in the data row.
    Form1->findChild<QAction*>(command)->trigger();
    QCOMPARE(view(), cleaned);
    // The caret stays before the marker even though the cleanup has changed the text before it.
    QCOMPARE(textAfterCaret(), QStringLiteral("Xвост"));
    undo();
    QCOMPARE(view(), text);
    QVERIFY(!Form1->ViewText->document()->isUndoAvailable());  // the whole command was one step
}

void TextToolsTest::notesOfAnImportedBookReplaceTheirSection()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("повесть.fb2"), QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\" xmlns:l=\"http://www.w3.org/1999/xlink\">\n"
        "<description><title-info><book-title>Повесть</book-title></title-info></description>\n"
        "<body>\n"
        "<section>\n<title>\n<p>Глава 1</p>\n</title>\n"
        "<p>Ergo <a l:href=\"#n_1\" type=\"note\">[1]</a>, его держат здесь.</p>\n"
        "<p>Ipso facto <a l:href=\"#n_2\" type=\"note\">[2]</a>, так.</p>\n"
        "</section>\n"
        "</body>\n"
        "<body name=\"notes\">\n"
        "<title>\n<p>Примечания</p>\n</title>\n"
        "<section id=\"n_1\">\n<title>\n<p>1</p>\n</title>\n<p>Следовательно</p>\n</section>\n"
        "<section id=\"n_2\">\n<title>\n<p>2</p>\n</title>\n<p>В силу самого факта (лат.).</p>\n</section>\n"
        "</body>\n"
        "</FictionBook>\n")));
    const QString imported = view();
    // The notes body appears in the imported view as a line "notes".
    QVERIFY(imported.contains(QStringLiteral("\nnotes\n")));

    // The contents offer the notes as one part, not their title and numbers.
    program.prompts.dialogs.enqueue([](QDialog*) {
        QStringList items;
        for (int row = 0; row < ContentsForm->ContentsCheckListBox->count(); ++row)
            items.append(ContentsForm->ContentsCheckListBox->item(row)->text());
        // The list is an untitled first item, "Глава 1" and "notes", so the notes section is one
        // item. The dialog is then rejected, so nothing is written.
        [&] { QCOMPARE(items, (QStringList{QString(), QStringLiteral("Глава 1"), QStringLiteral("notes")})); }();
        return int(QDialog::Rejected);
    });
    Form1->ContentsMenuItem->trigger();

    // The caret is put before "Ipso" so the check below can show it keeps its place after the
    // notes change the text.
    putCaretBefore(QStringLiteral("Ipso"));
    // The queued answers come in order: true to insert the notes, Style3 in the notes dialog, then
    // true to remove the section.
    program.prompts.answers.enqueue(true);
    program.prompts.dialogs.enqueue([](QDialog*) {
        NotesForm->Style3->setChecked(true);
        return int(QDialog::Accepted);
    });
    program.prompts.answers.enqueue(true);  // the section goes
    Form1->NotesMenuItem->trigger();
    QList<ScriptedPrompts::Shown> questions;
    for (const auto& shown : program.prompts.shown)
        if (shown.kind == QStringLiteral("question"))
            questions.append(shown);
    // Only the two question prompts are kept: the insertion question and the removal question,
    // which has the caption "Вербоник".
    QCOMPARE(questions.size(), 2);
    QCOMPARE(questions.at(0).caption, QStringLiteral("Найдено примечаний: 2. Вставить в текст?"));
    const auto removal = questions.at(1);
    QCOMPARE(removal.caption, QStringLiteral("Вербоник"));
    QCOMPARE(removal.text, QStringLiteral("Удалить раздел примечаний из текста?"));
    // Style3 replaces each "[n]" link with " [note text]", which leaves two spaces. The notes
    // section is removed and the import's indented layout stays.
    QCOMPARE(view(), QStringLiteral("\n    Глава 1\n\n    Ergo  [Следовательно], его держат здесь.\n"
                                    "    Ipso facto  [В силу самого факта (лат.).], так.\n"));
    QVERIFY(textAfterCaret().startsWith(QStringLiteral("Ipso")));
    undo();
    // One undo brings back the imported text exactly, since the insertion and the section removal
    // were a single step.
    QCOMPARE(view(), imported);
    QVERIFY(!Form1->ViewText->document()->isUndoAvailable());
}

QTEST_MAIN(TextToolsTest)
#include "tst_text_tools.moc"
