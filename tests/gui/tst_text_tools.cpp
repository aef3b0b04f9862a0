// The clean-ups of the "Утилиты" menu, the contents split, the notes and the paragraph batch,
// each through its dialog with real files written and read back.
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
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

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
    if (Form1->textUnsaved())
        program.prompts.answers.enqueue(QStringLiteral("Не сохранять"));
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), text.toUtf8()));
}

QString view()
{
    return toQString(Form1->viewText());
}

} // namespace

class TextToolsTest : public QObject {
    Q_OBJECT

private slots:
    void contentsSplitWithPauses();
    void notesInsertedInStyleTwo();
    void paragraphBatchOfThreeFilesOneUtf16();
    void nameListSaved();
    void hyphensAndParagraphsInTheView();
};

void TextToolsTest::contentsSplitWithPauses()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Роман\nПролог\nТекст пролога.\nГлава 1. Начало\nПервая.\nГлава 2\nВторая."));
    const QString chosen = QDir(program.currentFolder()).filePath(QStringLiteral("части.txt"));
    program.prompts.dialogs.enqueue([&](QDialog*) {
        [&] {
            QCOMPARE(ContentsForm->windowTitle(), QStringLiteral("Оглавление"));
            QCOMPARE(ContentsForm->ContentsCheckListBox->count(), 4);  // Роман, Пролог, Глава 1, Глава 2
            QCOMPARE(ContentsForm->ContentsCheckListBox->item(2)->text(), QStringLiteral("Глава 1"));
            QVERIFY(ContentsForm->SelectAllCheckBox->isChecked());
        }();
        ContentsForm->ContentsCheckListBox->item(1)->setCheckState(Qt::Unchecked);  // Пролог stays in part 1
        ContentsForm->PauseCheckBox->setChecked(true);
        ContentsForm->PauseSpinEdit->setValue(700);
        ContentsForm->SaveButton->click();
        return ContentsForm->result();
    });
    program.prompts.answers.enqueue(chosen);
    Form1->ContentsMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(),
             QStringLiteral("Разбивка файла по оглавлению завершена."));
    const QString pause = QStringLiteral("<silence msec=\"700\"/>\n");
    const QString folder = program.currentFolder();
    QCOMPARE(bytesOf(folder + QStringLiteral("/части_001.txt")),
             QByteArray("\xEF\xBB\xBF") + (QStringLiteral("Роман\n") + pause + QStringLiteral("Пролог\nТекст пролога.\n")).toUtf8());
    QCOMPARE(bytesOf(folder + QStringLiteral("/части_002.txt")),
             QByteArray("\xEF\xBB\xBF") + (QStringLiteral("Глава 1. Начало\n") + pause + QStringLiteral("Первая.\n")).toUtf8());
    QCOMPARE(bytesOf(folder + QStringLiteral("/части_003.txt")),
             QByteArray("\xEF\xBB\xBF") + (QStringLiteral("Глава 2\n") + pause + QStringLiteral("Вторая.\n")).toUtf8());
    QVERIFY(!QFile::exists(folder + QStringLiteral("/части_004.txt")));
    QCOMPARE(view(), QStringLiteral("Роман\nПролог\nТекст пролога.\nГлава 1. Начало\nПервая.\nГлава 2\nВторая."));
}

void TextToolsTest::notesInsertedInStyleTwo()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Он ушёл[1], она осталась[2].\nПримечания\n1\nВ город.\n[2] Дома."));
    program.prompts.answers.enqueue(true);
    program.prompts.dialogs.enqueue([](QDialog*) {
        NotesForm->Style2->setChecked(true);
        return int(QDialog::Accepted);
    });
    Form1->NotesMenuItem->trigger();
    const auto question = program.prompts.shown.at(0);
    QCOMPARE(question.caption, QStringLiteral("Найдено примечаний: 2. Вставить в текст?"));
    QCOMPARE(question.text, QStringLiteral("Примечания\n[1]=В город.\n[2]=Дома."));
    QCOMPARE(view(), QStringLiteral("Он ушёл [примечание: В город.], она осталась [примечание: Дома.].\n"
                                    "Примечания\n1\nВ город.\n[2] Дома."));
    QVERIFY(NotesForm->Style2->isChecked());  // the choice stays

    openText(program, QStringLiteral("Без примечаний."));
    Form1->NotesMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Примечания в тексте не найдены."));
}

void TextToolsTest::paragraphBatchOfThreeFilesOneUtf16()
{
    ProgramUnderTest program;
    Form1->show();
    const QString in = program.currentFolder() + QStringLiteral("/вход");
    const QString out = program.currentFolder() + QStringLiteral("/выход");
    QDir().mkpath(in);
    QDir().mkpath(out);
    const QByteArray text = "Начало.\r\n Абзац.\r\n Ещё.";
    QFile::copy(program.writeFile(QStringLiteral("a.txt"), text), in + QStringLiteral("/a.txt"));
    const QByteArray ansi = "\xCF\xF0\xE8\xE2\xE5\xF2.\n \xC4\xE0.";  // "Привет.\n Да." in Windows-1251
    QFile::copy(program.writeFile(QStringLiteral("b.txt"), ansi), in + QStringLiteral("/b.txt"));
    QByteArray utf16 = "\xFF\xFE";
    for (const QChar c : QStringLiteral("Строка.\n Отступ."))
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    QFile::copy(program.writeFile(QStringLiteral("c.txt"), utf16), in + QStringLiteral("/c.txt"));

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
    QCOMPARE(bytesOf(out + QStringLiteral("/a.txt")), QByteArray("Начало.\n\n Абзац.\n\n Ещё.\n"));
    QCOMPARE(bytesOf(out + QStringLiteral("/b.txt")), QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2.\n\n \xC4\xE0.\n"));
    QByteArray expected16 = "\xFF\xFE";
    for (const QChar c : QStringLiteral("Строка.\n\n Отступ.\n"))
        expected16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    QCOMPARE(bytesOf(out + QStringLiteral("/c.txt")), expected16);
    QVERIFY(BatchForm->SplitCheckBox->isVisibleTo(BatchForm));

    // Cancelled: nothing written, the message all the same, the controls back.
    QFile::remove(out + QStringLiteral("/a.txt"));
    Form1->RedLinePacketMenuItem->trigger();
    QVERIFY(!QFile::exists(out + QStringLiteral("/a.txt")));
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Пакетная обработка завершена"));
    QVERIFY(BatchForm->WholeCheckBox->isVisibleTo(BatchForm));
}

void TextToolsTest::nameListSaved()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Вчера мы видели Ивана Петрова и Москва. Потом пришли в МОСКВА США."));
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("имена.txt"));
    program.prompts.dialogs.enqueue([&](QDialog*) {
        [&] {
            QCOMPARE(ListForm->windowTitle(), QStringLiteral("Список названий, имен и аббревиатур"));
            // "МОСКВЕ" later in the text is the same name: the first form stays.
            QCOMPARE(ListForm->Memo1->toPlainText(), QStringLiteral("Ивана\nМосква\nПетрова\nСША"));
        }();
        program.prompts.answers.enqueue(saved);
        ListForm->BitBtn1->click();
        return ListForm->result();
    });
    Form1->NameListMenuItem->trigger();
    QCOMPARE(Form1->status(), QStringLiteral("Всего : 4"));
    QCOMPARE(bytesOf(saved), QStringLiteral("Ивана\nМосква\nПетрова\nСША\n").toUtf8());
}

void TextToolsTest::hyphensAndParagraphsInTheView()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("пере-\nнос, 1941-\n1945. Дальше"));
    Form1->NoWrapMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("перенос, 1941-1945. Дальше"));
    openText(program, QStringLiteral("Первый.\nВторой.\nТретий"));
    Form1->AbzacMenuItem->trigger();
    // The last line is never separated from the one before it.
    QCOMPARE(view(), QStringLiteral("Первый.\n\nВторой.\nТретий"));
    openText(program, QStringLiteral("Текст.\n Отступ."));
    Form1->SeperateParagraphMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("Текст.\n\n Отступ."));
}

QTEST_MAIN(TextToolsTest)
#include "tst_text_tools.moc"
