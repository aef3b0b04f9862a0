// Phoneme replacement: the open document through the preview into part files, and the batch.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "settings/TForm2.h"
#include "speech/TBatchForm.h"
#include "speech/TForm3.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

// The UTF-8 byte order mark. The tests below check that part files start with it and whole-text
// files do not.
const QByteArray Bom = "\xEF\xBB\xBF";

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // The open result is not checked; the bytes are only compared against expected content.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A dictionary whose transcriptions have a space and an X-SAMPA stress mark.
void useDictionary(const ProgramUnderTest& program)
{
    // The transcriptions contain a double quote, which written markup must escape as &quot;, and
    // spaces, which the preview shows as underscores.
    const QString path = program.writeFile(
        QStringLiteral("словарь.pls"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<lexicon version=\"1.0\" xmlns=\"http://www.w3.org/2005/01/pronunciation-lexicon\" "
                       "alphabet=\"x-sampa\" xml:lang=\"ru\">\n"
                       "<lexeme><grapheme>замок</grapheme><phoneme>z a \"m o k</phoneme></lexeme>\n"
                       "<lexeme><grapheme>Пьер</grapheme><phoneme>p' j e r</phoneme></lexeme>\n"
                       "<lexeme><grapheme>кто</grapheme><phoneme>k t o</phoneme></lexeme>\n"
                       "</lexicon>\n")
            .toUtf8());
    // This dictionary becomes the only entry of List2. Without any entry the phoneme command stops
    // at a notice, as the first test checks.
    Form2->List2 = {path.toStdString()};
}

// Every piece of markup in a written file is one of the two well-formed kinds.
void checkMarkup(const QString& text)
{
    // Matches every <...> piece in the text, with no nesting.
    static const QRegularExpression piece(QStringLiteral("<[^>]*>"));
    // A piece is either a phoneme whose ph value has no raw quote, '<' or '&' apart from &amp;,
    // &lt; or &quot;, or a silence whose msec is digits only.
    static const QRegularExpression wellFormed(
        QStringLiteral("^(<phoneme ph=\"[^\"<&]*(&(amp|lt|quot);[^\"<&]*)*\"/>|<silence msec=\"[0-9]+\"/>)$"));
    for (auto match = piece.globalMatch(text); match.hasNext();) {
        const QString markup = match.next().captured();
        QVERIFY2(wellFormed.match(markup).hasMatch(), qPrintable(markup));
    }
    // Underscores belong to the preview only, so a written file must have all of them turned back
    // into spaces.
    QVERIFY(!text.contains(QLatin1Char('_')));
}

QString paragraph(int n)
{
    // Each paragraph contains "Пьер" and "замок", which are in the dictionary, and "замку", which
    // is not. It also has "кто" inside "кто-то", an ellipsis where a silence goes, and a
    // capitalised "Кто" that stays as written. The number n makes the paragraphs differ.
    return QStringLiteral("Пьер подошёл к замку. Старый замок стоял на холме, и кто-то смотрел из окна %1... "
                          "Кто знает, что там?")
        .arg(n);
}

} // namespace

class PhonemesTest : public QObject {
    Q_OBJECT

private slots:
    void withoutDictionariesNothingFollowsTheMessage();
    void openDocumentThroughThePreviewIntoParts();
    void previewCancelledAndWholeTextSaved();
    void aVeryLongLineIsPreviewedInPiecesAndWrittenWhole();
    void batchWithOneFileAndNo();
    void batchWithBothSavingOptions();
    void batchRefusesWithoutAFolderOrAWayToSave();
    void partsOfAnEarlierRunCutShortAreToldAndReplaced();
    void aBatchTellsPartsOfAnEarlierRunCutShort();
};

void PhonemesTest::withoutDictionariesNothingFollowsTheMessage()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), "Старый замок."));
    int previews = 0;
    // This script counts how often the preview runs and rejects it if it is ever shown.
    program.prompts.dialogs.enqueue([&](QDialog*) {
        ++previews;
        return int(QDialog::Rejected);
    });
    Form1->ReplacePLSWordsMenuItem->trigger();
    QCOMPARE(program.prompts.texts("notice"),
             QStringList{QStringLiteral("Укажите в настройках папки со словарями и порядок обработки словарей.")});
    QCOMPARE(previews, 0);
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Старый замок."));
}

void PhonemesTest::openDocumentThroughThePreviewIntoParts()
{
    ProgramUnderTest program;
    useDictionary(program);
    Form1->show();
    QStringList paragraphs;
    for (int i = 0; i < 200; ++i)
        paragraphs.append(paragraph(i));
    // 200 CRLF-separated paragraphs are enough to need several part files at 5 KiB.
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), paragraphs.join(QStringLiteral("\r\n")).toUtf8()));
    const QString document = Form1->ViewText->toPlainText();

    const QString chosen = QDir(program.currentFolder()).filePath(QStringLiteral("части.txt"));
    program.prompts.dialogs.enqueue([&](QDialog* dialog) {
        // The checks sit in an inner lambda that is called at once, because QCOMPARE and QVERIFY
        // return from their enclosing function on failure and need it to return void, while the
        // dialog script must return an int.
        [&] {
            QCOMPARE(dialog, static_cast<QDialog*>(Form3));
            QCOMPARE(Form3->windowTitle(), QStringLiteral("Просмотр и сохранение"));
            const QString preview = Form3->Memo1->toPlainText();
            // The preview shows spaces inside transcriptions as underscores with the quote already
            // escaped, and "замку" stays unreplaced.
            QVERIFY(preview.startsWith(QStringLiteral("<phoneme_ph=\"p'_j_e_r\"/> подошёл к замку. Старый "
                                                      "<phoneme_ph=\"z_a_&quot;m_o_k\"/> стоял")));
            QVERIFY(preview.contains(QStringLiteral("<phoneme_ph=\"k_t_o\"/>-то")));
            // An ellipsis becomes one dot followed by a 300 ms silence.
            QVERIFY(preview.contains(QStringLiteral("окна 0. <silence msec=\"300\"/> Кто знает")));
            QVERIFY(Form3->SplitCheckBox->isChecked());
            QCOMPARE(Form3->SizeSpinEdit->value(), 10);
        }();
        // This answer feeds the save dialog that the Save button opens.
        program.prompts.answers.enqueue(chosen);
        // Lowering the part size to 5 yields more parts.
        Form3->SizeSpinEdit->setValue(5);
        Form3->SaveBitBtn->click();
        // The script returns the dialog's result the way exec would.
        return Form3->result();
    });
    Form1->ReplacePLSWordsMenuItem->trigger();
    // The index was not loaded before this command and is loaded by it.
    QVERIFY(Form1->PLSIndexLoaded);  // built on demand
    QVERIFY2(Form1->status().startsWith(QStringLiteral("Время обработки: 00:")), qPrintable(Form1->status()));
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Разбиение файла на части закончено."));
    // The second-to-last prompt is the save dialog; the last one is the final notice.
    QVERIFY(!program.prompts.shown.at(program.prompts.shown.size() - 2).askOverwrite);
    // The part files are proposed beside the book, under its name.
    QCOMPARE(program.prompts.shown.at(program.prompts.shown.size() - 2).text,
             QDir(program.currentFolder()).filePath(QStringLiteral("книга.txt")));

    // The document and its view are untouched.
    QCOMPARE(Form1->ViewText->toPlainText(), document);

    QStringList parts = QDir(program.currentFolder()).entryList({QStringLiteral("части_*.txt")}, QDir::Files, QDir::Name);
    QVERIFY2(parts.size() >= 3, qPrintable(parts.join(',')));
    QCOMPARE(parts.first(), QStringLiteral("части_001.txt"));
    QString all;
    for (int n = 0; n < parts.size(); ++n) {
        const QByteArray bytes = bytesOf(QDir(program.currentFolder()).filePath(parts[n]));
        QVERIFY(bytes.startsWith(Bom));  // every part, the first as well
        QVERIFY(bytes.endsWith("<silence msec=\"300\"/>\n"));
        // Each part must stay under the 5 KiB size with at most 1 KiB of slack.
        QVERIFY(bytes.size() < 5 * 1024 + 1024);
        const QString text = QString::fromUtf8(bytes);
        checkMarkup(text);
        all += text;
    }
    // No word of the book lost, every known word replaced.
    QCOMPARE(all.count(QStringLiteral("<phoneme ph=\"z a &quot;m o k\"/> стоял на холме")), 200);
    QCOMPARE(all.count(QStringLiteral("<phoneme ph=\"p' j e r\"/> подошёл к замку.")), 200);
    QCOMPARE(all.count(QStringLiteral("<phoneme ph=\"k t o\"/>-то смотрел из окна")), 200);
    QCOMPARE(all.count(QStringLiteral("Кто знает, что там?")), 200);
    // No "замок" is left, so every occurrence was replaced.
    QVERIFY(!all.contains(QStringLiteral("замок")));
}

void PhonemesTest::previewCancelledAndWholeTextSaved()
{
    ProgramUnderTest program;
    useDictionary(program);
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("a.txt"), QByteArray("Старый замок...\nКонец.")));

    // "Выйти": nothing is written.
    program.prompts.dialogs.enqueue([](QDialog*) {
        Form3->CancelBitBtn->click();
        return Form3->result();
    });
    Form1->ReplacePLSWordsMenuItem->trigger();
    // The pattern *_0*.txt covers both the whole-text file _000 and parts such as _001, so
    // cancelling wrote neither.
    QCOMPARE(QDir(program.currentFolder()).entryList({QStringLiteral("*_0*.txt")}).size(), 0);

    // The whole text from the "Омографы" page.
    Form1->PageControl1->setCurrentWidget(Form1->OmografTabSheet);
    const QString chosen = QDir(program.currentFolder()).filePath(QStringLiteral("целиком.txt"));
    program.prompts.dialogs.enqueue([&](QDialog*) {
        program.prompts.answers.enqueue(chosen);
        Form3->SplitCheckBox->setChecked(false);
        Form3->SaveBitBtn->click();
        return Form3->result();
    });
    Form1->ReplacePLSWordsMenuItem->trigger();
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->FileTabSheet);
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Файл сохранен."));
    // The unsplit file is named name_000.txt and has no BOM. "..." at a line end becomes ". " plus
    // a silence, and the text ends with a blank line and one more 300 ms silence.
    QCOMPARE(bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("целиком_000.txt"))),
             QStringLiteral("Старый <phoneme ph=\"z a &quot;m o k\"/>. <silence msec=\"300\"/>\nКонец.\n\n"
                            "<silence msec=\"300\"/>\n")
                 .toUtf8());
}

void PhonemesTest::aVeryLongLineIsPreviewedInPiecesAndWrittenWhole()
{
    ProgramUnderTest program;
    Form1->show();
    // A transcription of 15 000 characters without a space, words after it, a character
    // outside the basic plane where a piece would end.
    QString longLine = QStringLiteral("<phoneme_ph=\"") + QString(14985, QLatin1Char('m')) + QStringLiteral("\"/>");
    // The surrogate pair takes indexes 9999 and 10000, so a 10000-unit piece ending there would
    // split it.
    longLine.insert(9999, QStringLiteral("😀"));
    // The 2000 words add 12000 characters, 27003 in all, which needs at least three pieces.
    for (int i = 0; i < 2000; ++i)
        longLine += QStringLiteral(" слово");
    const QStringList lines = {QStringLiteral("Начало."), longLine, QStringLiteral("Конец.")};
    Form3->PreparedLines.clear();
    for (const QString& line : lines)
        Form3->PreparedLines.push_back(line.toStdString());
    // The preview is filled straight from the prepared lines, so no dictionary is needed.
    Form3->showPreparedLines();

    const QStringList shown = Form3->Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(shown.first(), lines.first());
    QCOMPARE(shown.last(), lines.last());
    // The two short lines plus at least three pieces of the long one give at least five lines.
    QVERIFY(shown.size() >= 5);
    QString joined;
    for (qsizetype i = 1; i + 1 < shown.size(); ++i) {
        QVERIFY(shown.at(i).size() <= 10000);
        // A piece never begins with the low half of a surrogate pair, so the emoji stays whole.
        QVERIFY(!shown.at(i).front().isLowSurrogate());
        joined += shown.at(i);
    }
    // The pieces joined with no separator give back the long line exactly.
    QCOMPARE(joined, longLine);
    QVERIFY(shown.at(shown.size() - 2).startsWith(QStringLiteral("слово")));  // pieces of words end after a space

    const QString chosen = QDir(program.currentFolder()).filePath(QStringLiteral("длинная.txt"));
    Form3->SplitCheckBox->setChecked(false);
    // SaveTo writes to the chosen path directly, with no save dialog.
    Form3->SaveTo(chosen);
    // The file is written whole: the pieces exist only in the preview, and underscores become
    // spaces.
    QCOMPARE(bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("длинная_000.txt"))),
             (lines.join(QLatin1Char('\n')).replace(QLatin1Char('_'), QLatin1Char(' ')) +
              QStringLiteral("\n\n<silence msec=\"300\"/>\n"))
                 .toUtf8());
}

void PhonemesTest::batchWithOneFileAndNo()
{
    ProgramUnderTest program;
    useDictionary(program);
    Form1->show();
    const QString in = program.currentFolder() + QStringLiteral("/вход");
    const QString out = program.currentFolder() + QStringLiteral("/выход");
    QDir().mkpath(in);
    QDir().mkpath(out);
    const QString a = in + QStringLiteral("/a.txt");
    // a.txt and b.txt are both copied into the input folder, so the one-file question has another
    // file to offer.
    QFile::copy(program.writeFile(QStringLiteral("a.txt"), "Старый замок."), a);
    QFile::copy(program.writeFile(QStringLiteral("b.txt"), "Пьер."), in + QStringLiteral("/b.txt"));
    // An open document is loaded to show that the batch leaves it alone.
    Form1->OpenFile(program.writeFile(QStringLiteral("открытый.txt"), "Открытый документ."));

    program.prompts.dialogs.enqueue([&](QDialog*) {
        [&] {
            QCOMPARE(BatchForm->windowTitle(), QStringLiteral("Пакетная обработка файлов"));
            QCOMPARE(BatchForm->FileListing->count(), 0);
            QVERIFY(!BatchForm->SplitCheckBox->isChecked());
            QVERIFY(BatchForm->WholeCheckBox->isChecked());
        }();
        // The first answer is the file list from the selection dialog; the second answers the
        // question that follows.
        program.prompts.answers.enqueue(QStringList{a});
        program.prompts.answers.enqueue(false);  // "Выбрать все файлы?" — no
        BatchForm->FilesButton->click();
        BatchForm->DirectoryEdit1->setText(out);
        BatchForm->OkBitBtn->click();
        return BatchForm->result();
    });
    Form1->PacketSpliteTXTMenuItem->trigger();
    ScriptedPrompts::Shown question;
    // The loop keeps the last prompt of kind "question".
    for (const auto& shown : program.prompts.shown)
        if (shown.kind == QStringLiteral("question"))
            question = shown;
    QCOMPARE(question.caption, QStringLiteral("Выбор файлов"));
    QCOMPARE(question.text, QStringLiteral("Выбран только один файл. Выбрать все файлы?"));
    QCOMPARE(BatchForm->SelectedFiles, QStringList{a});
    // With only whole-text saving on, a_000.txt alone is written, and b.txt is not processed.
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("a_000.txt")});
    QCOMPARE(bytesOf(out + QStringLiteral("/a_000.txt")),
             QByteArray("Старый <phoneme ph=\"z a &quot;m o k\"/>.\n\n<silence msec=\"300\"/>\n"));
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Пакетная обработка завершена"));
    // The status names the output folder with the source file's name.
    QCOMPARE(Form1->status(), QStringLiteral("Файл ") + out + QStringLiteral("/a.txt сохранен."));
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Открытый документ."));
}

void PhonemesTest::batchWithBothSavingOptions()
{
    ProgramUnderTest program;
    useDictionary(program);
    Form1->show();
    const QString out = program.currentFolder() + QStringLiteral("/выход");
    QDir().mkpath(out);
    QStringList paragraphs;
    for (int i = 0; i < 120; ++i)
        paragraphs.append(paragraph(i));
    // 120 paragraphs are enough for at least two parts at 5 KiB.
    const QString a = program.writeFile(QStringLiteral("a.txt"), paragraphs.join('\n').toUtf8());
    const QString b = program.writeFile(QStringLiteral("b.txt"), "Пьер.");
    // c.txt is written but never selected.
    program.writeFile(QStringLiteral("c.txt"), "Не выбран.");

    program.prompts.dialogs.enqueue([&](QDialog*) {
        program.prompts.answers.enqueue(QStringList{a, b});
        BatchForm->FilesButton->click();
        [&] { QCOMPARE(BatchForm->FileListing->count(), 2); }();
        BatchForm->SplitCheckBox->setChecked(true);
        BatchForm->SizeSpinEdit->setValue(5);
        BatchForm->DirectoryEdit1->setText(out);
        BatchForm->OkBitBtn->click();
        return BatchForm->result();
    });
    Form1->PacketSpliteTXTMenuItem->trigger();
    const QStringList written = QDir(out).entryList(QDir::Files, QDir::Name);
    // With both options on, each file gets a whole-text _000 plus parts from _001.
    QVERIFY2(written.contains(QStringLiteral("a_001.txt")) && written.contains(QStringLiteral("a_002.txt")) &&
                 written.contains(QStringLiteral("a_000.txt")) && written.contains(QStringLiteral("b_001.txt")) &&
                 written.contains(QStringLiteral("b_000.txt")),
             qPrintable(written.join(',')));
    QVERIFY(!written.join(',').contains(QStringLiteral("c_")));
    QVERIFY(bytesOf(out + QStringLiteral("/a_002.txt")).startsWith(Bom));
    // Part files carry the BOM and the whole-text file does not.
    QVERIFY(!bytesOf(out + QStringLiteral("/a_000.txt")).startsWith(Bom));
    QCOMPARE(bytesOf(out + QStringLiteral("/b_001.txt")),
             Bom + QByteArray("<phoneme ph=\"p' j e r\"/>.\n\n<silence msec=\"300\"/>\n"));
    for (const QString& name : written)
        checkMarkup(QString::fromUtf8(bytesOf(out + QLatin1Char('/') + name)));

    // The dialog remembers the folder for the next use.
    program.prompts.dialogs.enqueue([&](QDialog*) {
        [&] { QCOMPARE(BatchForm->DirectoryEdit1->text(), out); }();
        return int(QDialog::Rejected);
    });
    Form1->PacketSpliteTXTMenuItem->trigger();
}

void PhonemesTest::batchRefusesWithoutAFolderOrAWayToSave()
{
    ProgramUnderTest program;
    useDictionary(program);
    Form1->show();
    const QString a = program.writeFile(QStringLiteral("a.txt"), "Старый замок.");
    // run queues a batch-dialog script for file a with the given options and answers no to the
    // one-file question. It then triggers the command and returns the last notice.
    const auto run = [&](bool split, bool whole, const QString& folder) {
        // split, whole and folder are copied into the queued script rather than referenced.
        program.prompts.dialogs.enqueue([&, split, whole, folder](QDialog*) {
            program.prompts.answers.enqueue(QStringList{a});
            program.prompts.answers.enqueue(false);
            BatchForm->FilesButton->click();
            BatchForm->SplitCheckBox->setChecked(split);
            BatchForm->WholeCheckBox->setChecked(whole);
            BatchForm->DirectoryEdit1->setText(folder);
            BatchForm->OkBitBtn->click();
            return BatchForm->result();
        });
        Form1->PacketSpliteTXTMenuItem->trigger();
        return program.prompts.texts(QStringLiteral("notice")).last();
    };
    QCOMPARE(run(false, false, program.currentFolder()), QStringLiteral("Укажите способ сохранения файла."));
    // An empty folder is refused even though both saving options are on.
    QCOMPARE(run(true, true, QString()), QStringLiteral("Укажите папку для сохранения файлов."));
    // Nothing is written at the filesystem root, where an empty folder joined with "/a_000.txt"
    // would point.
    QVERIFY(!QFile::exists(QStringLiteral("/a_000.txt")));
    // A folder that does not exist: the error report names the file; nothing else is written.
    const int errors = program.prompts.texts(QStringLiteral("error")).size();
    // A folder that was never created makes the write fail.
    run(false, true, program.currentFolder() + QStringLiteral("/нет"));
    QCOMPARE(program.prompts.texts(QStringLiteral("error")).size(), errors + 1);
    QVERIFY(program.prompts.texts(QStringLiteral("error")).last().contains(QStringLiteral("a_000.txt")));
}

// A split killed midway leaves its name's manifest saying "writing" (the engine's tests kill
// one for real): the next split says so, and the folder holds its parts alone.
void PhonemesTest::partsOfAnEarlierRunCutShortAreToldAndReplaced()
{
    ProgramUnderTest program;
    Form1->show();
    const QDir folder(program.currentFolder());
    for (const char* stale : {"части_001.txt", "части_002.txt", "части_003.txt"})
        program.writeFile(QString::fromUtf8(stale), "прежняя часть");
    // The manifest's count of 3 matches the three stale parts written above.
    program.writeFile(QStringLiteral(".части.parts"), "verbonik parts\nstate writing\ncount 3\n");
    Form3->PreparedLines = {"Короткий текст."};
    Form3->SplitCheckBox->setChecked(true);
    Form3->SaveTo(folder.filePath(QStringLiteral("части.txt")));
    const QStringList notices = program.prompts.texts(QStringLiteral("notice"));
    // Exactly two notices appear: the incomplete earlier run first, then completion.
    QCOMPARE(notices.size(), 2);
    QVERIFY2(notices.first().startsWith(QStringLiteral("Части «части» записаны не полностью: ")), qPrintable(notices.first()));
    QCOMPARE(notices.last(), QStringLiteral("Разбиение файла на части закончено."));
    // The stale parts 002 and 003 are removed, so only the new single part remains.
    QCOMPARE(folder.entryList({QStringLiteral("части_*.txt")}, QDir::Files), QStringList{QStringLiteral("части_001.txt")});
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("части_001.txt"))),
             Bom + QByteArray("Короткий текст.\n\n<silence msec=\"300\"/>\n"));
}

// The batch tells of the file whose earlier parts were cut short, once it is done, and
// replaces them; the other file's parts are written as always.
void PhonemesTest::aBatchTellsPartsOfAnEarlierRunCutShort()
{
    ProgramUnderTest program;
    useDictionary(program);
    Form1->show();
    const QString out = program.currentFolder() + QStringLiteral("/выход");
    QDir().mkpath(out);
    for (const char* stale : {"/a_001.txt", "/a_002.txt", "/a_003.txt"})
        program.writeFile(QStringLiteral("выход") + QString::fromUtf8(stale), "прежняя часть");
    // Only a has a manifest in the output folder; b has none.
    program.writeFile(QStringLiteral("выход/.a.parts"), "verbonik parts\nstate writing\ncount 3\n");
    const QString a = program.writeFile(QStringLiteral("a.txt"), "Старый замок.");
    const QString b = program.writeFile(QStringLiteral("b.txt"), "Пьер.");
    program.prompts.dialogs.enqueue([&](QDialog*) {
        program.prompts.answers.enqueue(QStringList{a, b});
        BatchForm->FilesButton->click();
        BatchForm->SplitCheckBox->setChecked(true);
        BatchForm->WholeCheckBox->setChecked(false);
        BatchForm->DirectoryEdit1->setText(out);
        BatchForm->OkBitBtn->click();
        return BatchForm->result();
    });
    Form1->PacketSpliteTXTMenuItem->trigger();
    const QStringList notices = program.prompts.texts(QStringLiteral("notice"));
    // The incomplete-run notice about a comes once, before the batch's completion notice.
    QCOMPARE(notices.size(), 2);
    QVERIFY2(notices.first().startsWith(QStringLiteral("Части «a» записаны не полностью: ")), qPrintable(notices.first()));
    QVERIFY2(!notices.first().contains(QStringLiteral("«b»")), qPrintable(notices.first()));
    QCOMPARE(notices.last(), QStringLiteral("Пакетная обработка завершена"));
    // Only the new parts remain: a's stale 002 and 003 are gone, and no whole-text files exist
    // because that option is off.
    QCOMPARE(QDir(out).entryList({QStringLiteral("*.txt")}, QDir::Files),
             (QStringList{QStringLiteral("a_001.txt"), QStringLiteral("b_001.txt")}));
}

QTEST_MAIN(PhonemesTest)
#include "tst_phonemes.moc"
