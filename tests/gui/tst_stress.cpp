// Stress notations in the window: the setting, saving in each notation, a "+" text opened with
// its stresses processed, "Записать ударения как…", and the speech outputs.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "safety/RecoveryKeeper.h"
#include "settings/TForm2.h"
#include "homographs/FoundTableModel.h"
#include "speech/TBatchForm.h"
#include "speech/TContentsForm.h"
#include "speech/TForm3.h"
#include "stress/StressNotationBox.h"
#include "support/FoundGrid.h"
#include "support/ProgramUnderTest.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QListWidget>
#include <QTableView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using verbonik::StressNotation;

namespace {

const QString Utf8 = QStringLiteral("Текстовые файлы (UTF8) (*.txt)");
const QString Ansi = QStringLiteral("Текстовые файлы (ANSI) (*.txt)");

// A reviewed text: two stresses as capital vowels, a sentence start, capitals and a formula.
const QString Reviewed = QStringLiteral("Старый зАмок стоял. Ключ сломал замОк.\nЗАМОК и C++, 2+2.\n");
const QByteArray ReviewedPlus = "Старый з+амок стоял. Ключ сломал зам+ок.\nЗАМОК и C++, 2+2.\n";
const QByteArray ReviewedAcute = "Старый за\xCC\x81мок стоял. Ключ сломал замо\xCC\x81к.\nЗАМОК и C++, 2+2.\n";

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QString view()
{
    return Form1->ViewText->toPlainText();
}

// "Настройки", the page "Phonemes", a notation chosen, then OK or Cancel.
void chooseInSettings(QRadioButton* StressNotationBox::*radio, bool ok)
{
    Form1->SettingsMenuItem->trigger();
    QVERIFY(Form2->isVisible());
    (Form2->StressNotationGroup->*radio)->click();
    (ok ? Form2->OKButton : Form2->CancelButton)->click();
    QVERIFY(!Form2->isVisible());
}

QString saveAs(ProgramUnderTest& program, const QString& name, const QString& entry = Utf8)
{
    const QString path = QDir(program.currentFolder()).filePath(name);
    program.prompts.answers.enqueue(QStringList{path, entry});
    Form1->SaveAsFileMenuItem->trigger();
    return path;
}

} // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void theSettingIsOnThePhonemesPageAndKeptOverARestart();
    void savingWritesTheChosenNotation();
    void aPlusTextOpensWithItsStressesProcessed();
    void writeStressesAsIsOneUndoStep();
    void previewAndContentsPartsCarryTheNotation();
    void anFb2BookOpensWithItsStressesRead();
    void batchFilesKeepTheirOwnNotation();
    void anEmptiedDocumentTakesTheSetting();
    void aRecoveredTextKeepsItsNotation();
    void aReviewedBookSavedWithPlusOpensAsItWasReviewed();
};

// The first run is scoped so its ProgramUnderTest is destroyed before the second one starts. Both
// runs share the same home and program folders, so the second run reads whatever the first one
// stored.
void StressTest::theSettingIsOnThePhonemesPageAndKeptOverARestart()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        StressNotationBox* box = Form2->StressNotationGroup;
        // These are the box's caption and its three radio labels, one per notation. Capital is
        // checked when the program starts fresh.
        QCOMPARE(box->title(), QStringLiteral("Ударение в тексте"));
        QCOMPARE(box->CapitalRadio->text(), QStringLiteral("Заглавная гласная (зАмок)"));
        QCOMPARE(box->PlusRadio->text(), QStringLiteral("Плюс перед гласной (з+амок)"));
        QCOMPARE(box->AcuteRadio->text(), QStringLiteral("Знак ударения после гласной (за\u0301мок)"));
        QVERIFY(box->CapitalRadio->isChecked());
        // The box's parent widget is the settings page, so this finds the tab that holds the box
        // and checks that its title is "Phonemes".
        QCOMPARE(Form2->PageControl->tabText(Form2->PageControl->indexOf(box->parentWidget())), QStringLiteral("Phonemes"));

        // Cancel gives the choice back; OK makes it the open document's notation.
        chooseInSettings(&StressNotationBox::PlusRadio, false);
        // After Cancel the box reads Capital again, even though PlusRadio was clicked, and the
        // open document keeps its notation.
        QCOMPARE(box->notation(), StressNotation::Capital);
        QCOMPARE(Form1->DocumentStressNotation, StressNotation::Capital);
        chooseInSettings(&StressNotationBox::AcuteRadio, true);
        QCOMPARE(Form1->DocumentStressNotation, StressNotation::Acute);
        // The queued true answers the prompt shown on closing, so close() returns true and the
        // first run ends normally.
        program.prompts.answers.enqueue(true);
        QVERIFY(Form1->close());
    }
    ProgramUnderTest again(home.path(), programFolder.path());
    Form1->show();
    // The fresh run shows Acute both in the settings box and as the document notation, as OK left
    // it in the first run.
    QCOMPARE(Form2->StressNotationGroup->notation(), StressNotation::Acute);
    QCOMPARE(Form1->DocumentStressNotation, StressNotation::Acute);
    // A text without stress marks is saved in the setting's notation (no list is picked).
    again.prompts.answers.enqueue(QString());
    // Reviewed shows its stresses only as capital vowels and has no "+" or acute marks, so the
    // opened document keeps Acute from the setting.
    Form1->OpenFile(again.writeFile(QStringLiteral("book.txt"), Reviewed.toUtf8()));
    QCOMPARE(Form1->DocumentStressNotation, StressNotation::Acute);
}

void StressTest::savingWritesTheChosenNotation()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), Reviewed.toUtf8()));
    QCOMPARE(view(), Reviewed);
    // Opening a capital-vowel text adds no stress count to the status, unlike opening a "+" file
    // (see the next test).
    QVERIFY(!Form1->status().contains(QStringLiteral("Ударений")));

    // The same view is saved three times, once per notation. The capital save is byte for byte the
    // UTF-8 of the view itself.
    QCOMPARE(bytesOf(saveAs(program, QStringLiteral("capital.txt"))), Reviewed.toUtf8());
    chooseInSettings(&StressNotationBox::PlusRadio, true);
    QCOMPARE(bytesOf(saveAs(program, QStringLiteral("plus.txt"))), ReviewedPlus);
    chooseInSettings(&StressNotationBox::AcuteRadio, true);
    QCOMPARE(bytesOf(saveAs(program, QStringLiteral("acute.txt"))), ReviewedAcute);
    // Saving changes nothing in the view: inside the program a stress stays a capital vowel.
    QCOMPARE(view(), Reviewed);

    // Windows-1251 has no acute: the user is asked before the stresses would be lost.
    const QString ansi = QDir(program.currentFolder()).filePath(QStringLiteral("ansi.txt"));
    // Two answers are queued in order: first the save dialog's path with the ANSI entry, then the
    // choice prompt that follows, answered with "Сохранить в UTF-8".
    program.prompts.answers.enqueue(QStringList{ansi, Ansi});
    program.prompts.answers.enqueue(QStringLiteral("Сохранить в UTF-8"));
    Form1->SaveAsFileMenuItem->trigger();
    // Although the ANSI entry was picked, the file holds the acute bytes, because the answer
    // switched the save to UTF-8.
    QCOMPARE(bytesOf(ansi), ReviewedAcute);
    // The last prompt of kind "choice" must name UTF-8 as the way out.
    QVERIFY(program.prompts.texts(QStringLiteral("choice")).last().contains(QStringLiteral("UTF-8")));
}

void StressTest::aPlusTextOpensWithItsStressesProcessed()
{
    ProgramUnderTest program;
    Form1->show();
    // The appended line adds a "замок" that has no stress mark, so the search below has something
    // unprocessed to find.
    const QString opened = program.writeFile(QStringLiteral("plus.txt"), ReviewedPlus + "Новый замок.\n");
    Form1->OpenFile(opened);
    // On opening, each "+vowel" pair becomes a capital vowel, so the view equals Reviewed plus the
    // unmarked line.
    QCOMPARE(view(), Reviewed + QStringLiteral("Новый замок.\n"));
    // ReviewedPlus holds five "+" signs: one in "з+амок", one in "зам+ок", two in "C++" and one in
    // "2+2". Only the two before vowels are counted, which gives the 2.
    QVERIFY2(Form1->status().endsWith(QStringLiteral(". Ударений в тексте: 2 (знак +)")), qPrintable(Form1->status()));
    QCOMPARE(Form1->DocumentStressNotation, StressNotation::Plus);

    // The stresses read are processed: only the new "замок" is found unprocessed.
    Form1->SearchOnePassMenuItem->trigger();
    // Table1 holds one record, the appended line. The two marked occurrences count as already
    // reviewed.
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{1});
    QCOMPARE(QString::fromStdString(Form1->Table1.record(0).phrase), QStringLiteral("Новый замок."));
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);

    // Saved again in its own notation, the file keeps its bytes.
    QCOMPARE(bytesOf(saveAs(program, QStringLiteral("again.txt"))), bytesOf(opened));
}

void StressTest::writeStressesAsIsOneUndoStep()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), Reviewed.toUtf8()));
    // The answer is the caption of the Plus notation, which is the item chosen in the "Записать
    // ударения в тексте как:" list.
    program.prompts.answers.enqueue(stressNotationCaption(StressNotation::Plus));
    Form1->WriteStressesMenuItem->trigger();
    QCOMPARE(program.prompts.shown.last().text, QStringLiteral("Записать ударения в тексте как:"));
    QCOMPARE(view(), QString::fromUtf8(ReviewedPlus));
    // This status has no file part before it, unlike the status after opening, which ends with ".
    // Ударений…".
    QCOMPARE(Form1->status(), QStringLiteral("Ударений в тексте: 2 (знак +)"));
    QCOMPARE(Form1->DocumentStressNotation, StressNotation::Plus);
    // The setting is still Capital here, yet the save writes "+", because saving follows the
    // document notation set by the conversion.
    QCOMPARE(bytesOf(saveAs(program, QStringLiteral("plus.txt"))), ReviewedPlus);

    // From "+" straight to U+0301, and back to capital vowels.
    program.prompts.answers.enqueue(stressNotationCaption(StressNotation::Acute));
    // A Plus view converts straight to acute, with no pass through capital vowels.
    Form1->WriteStressesMenuItem->trigger();
    QCOMPARE(view(), QString::fromUtf8(ReviewedAcute));
    program.prompts.answers.enqueue(stressNotationCaption(StressNotation::Capital));
    Form1->WriteStressesMenuItem->trigger();
    QCOMPARE(view(), Reviewed);
    QCOMPARE(Form1->status(), QStringLiteral("Ударений в тексте: 2 (заглавная гласная)"));

    // Each conversion is one step for "Отменить".
    Form1->ViewText->setFocus();
    // Each undo rolls back exactly one conversion: capital to acute, then acute to plus.
    Form1->UndoMenuItem->trigger();
    QCOMPARE(view(), QString::fromUtf8(ReviewedAcute));
    Form1->UndoMenuItem->trigger();
    QCOMPARE(view(), QString::fromUtf8(ReviewedPlus));

    // "Отмена" changes nothing.
    program.prompts.answers.enqueue(QStringLiteral("Отмена"));
    Form1->WriteStressesMenuItem->trigger();
    QCOMPARE(view(), QString::fromUtf8(ReviewedPlus));
}

void StressTest::previewAndContentsPartsCarryTheNotation()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Глава 1\n" + Reviewed.toUtf8()));
    // Choosing Plus after opening makes it the document notation, as the first test showed for OK.
    chooseInSettings(&StressNotationBox::PlusRadio, true);

    // The preview of the phoneme replacement (no dictionary word in this text).
    const QString dictionary = program.writeFile(
        QStringLiteral("словарь.pls"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lexicon version=\"1.0\" "
        "xmlns=\"http://www.w3.org/2005/01/pronunciation-lexicon\" alphabet=\"x-sampa\" xml:lang=\"ru\">\n"
        "<lexeme><grapheme>ключ</grapheme><phoneme>k l' u t S</phoneme></lexeme>\n</lexicon>\n");
    // List2 gets the one dictionary path as a std::string. Its only word, "ключ", is not changed
    // in the preview text checked below.
    Form2->List2 = {dictionary.toStdString()};
    // The preview in Form3->Memo1 shows the stresses with "+", while "ЗАМОК", "C++" and "2+2" pass
    // through unchanged.
    QVERIFY(Form1->ReplaceCurrentFile());
    const QString preview = Form3->Memo1->toPlainText();
    QVERIFY2(preview.contains(QStringLiteral("Старый з+амок стоял. Ключ сломал зам+ок.")), qPrintable(preview));
    QVERIFY(preview.contains(QStringLiteral("ЗАМОК и C++, 2+2.")));

    // The contents split writes its parts in the same notation.
    const QString chosen = QDir(program.currentFolder()).filePath(QStringLiteral("части.txt"));
    // A queued dialog script runs in place of the user when the next dialog opens. It presses Save
    // and returns the form's result as that dialog's outcome.
    program.prompts.dialogs.enqueue([](QDialog*) {
        ContentsForm->SaveButton->click();
        return ContentsForm->result();
    });
    // The split's file prompt gets this path; the parts are then written beside it with numbered
    // suffixes such as "_001".
    program.prompts.answers.enqueue(chosen);
    Form1->ContentsMenuItem->trigger();
    const QByteArray part = bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("части_001.txt")));
    // The part holds the whole ReviewedPlus text, so the split writes in the document's Plus
    // notation.
    QVERIFY2(part.contains(ReviewedPlus), part.constData());
    // The split leaves the view as it was: the heading plus capital-vowel stresses.
    QCOMPARE(view(), QStringLiteral("Глава 1\n") + Reviewed);
}

void StressTest::anFb2BookOpensWithItsStressesRead()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(
        QStringLiteral("book.fb2"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FictionBook><description><title-info>"
        "<book-title>Книга</book-title><annotation><p>Ключ от замк+а.</p></annotation></title-info>"
        "</description>\n<body>\n<p>Старый за\xCC\x81мок стоял.</p>\n</body>\n</FictionBook>\n"));
    // A "+" before a vowel (the annotation) and an acute sign after one (the body) both come into
    // the view as a capital vowel.
    QVERIFY2(view().contains(QStringLiteral("Ключ от замкА.")), qPrintable(view()));
    QVERIFY(view().contains(QStringLiteral("Старый зАмок стоял.")));
    // One of each: the sign read more often, or "+" on a tie, is the book's notation.
    QVERIFY2(Form1->status().endsWith(QStringLiteral("Ударений в тексте: 2 (знак +)")), qPrintable(Form1->status()));
}

void StressTest::batchFilesKeepTheirOwnNotation()
{
    ProgramUnderTest program;
    Form1->show();
    // The setting becomes Acute before the batch. It then applies only to the input file that has
    // no marks of its own.
    chooseInSettings(&StressNotationBox::AcuteRadio, true);
    Form2->List2 = {program
                        .writeFile(QStringLiteral("словарь.pls"),
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lexicon version=\"1.0\" "
                                   "xmlns=\"http://www.w3.org/2005/01/pronunciation-lexicon\" alphabet=\"x-sampa\" "
                                   "xml:lang=\"ru\">\n<lexeme><grapheme>ключ</grapheme><phoneme>k l' u t S</phoneme>"
                                   "</lexeme>\n</lexicon>\n")
                        .toStdString()};
    const QString output = QDir(program.currentFolder()).filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(output));
    // Two inputs: one written with "+" and one with capital vowels only.
    BatchForm->SelectedFiles = {program.writeFile(QStringLiteral("plus.txt"), ReviewedPlus),
                                program.writeFile(QStringLiteral("capital.txt"), Reviewed.toUtf8())};
    BatchForm->SaveFolder = output;
    // Only the whole-file output is made, with no split, which gives each output the "_000" suffix
    // read below.
    BatchForm->SplitCheckBox->setChecked(false);
    BatchForm->WholeCheckBox->setChecked(true);
    // PacketSplite is called directly with the fields set above, so no batch dialog is shown.
    Form1->PacketSplite();
    // A file written with "+" keeps it; one without marks takes the setting.
    const QByteArray plus = bytesOf(QDir(output).filePath(QStringLiteral("plus_000.txt")));
    QVERIFY2(plus.contains("Старый з+амок стоял."), plus.constData());
    const QByteArray capital = bytesOf(QDir(output).filePath(QStringLiteral("capital_000.txt")));
    // The capital input comes out in the Acute setting, while "ЗАМОК", "C++" and "2+2" stay as
    // written.
    QVERIFY2(capital.contains("Старый за\xCC\x81мок стоял."), capital.constData());
    QVERIFY(capital.contains("ЗАМОК и C++, 2+2."));
}

void StressTest::anEmptiedDocumentTakesTheSetting()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("plus.txt"), ReviewedPlus));
    QCOMPARE(Form1->DocumentStressNotation, StressNotation::Plus);
    program.prompts.answers.enqueue(true);  // "Удалить?"
    // Deleting everything from a Plus document resets its notation.
    Form1->ActionDeleteAll->trigger();
    QCOMPARE(view(), QString());
    // Capital is the fresh program's setting, which the emptied document now takes.
    QCOMPARE(Form1->DocumentStressNotation, StressNotation::Capital);
    // A text typed into the emptied window is saved in the setting's notation.
    Form1->ViewText->insertPlainText(Reviewed);
    // The typed capital-vowel text is saved unchanged, because the setting is Capital.
    QCOMPARE(bytesOf(saveAs(program, QStringLiteral("typed.txt"))), Reviewed.toUtf8());
}

void StressTest::aRecoveredTextKeepsItsNotation()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    // The homograph data is copied into the program folder before either run, so both runs start
    // from the same data.
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), programFolder.filePath(QStringLiteral("Homographs.hmg")));
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        Form1->OpenFile(program.writeFile(QStringLiteral("plus.txt"), ReviewedPlus));
        Form1->ViewText->moveCursor(QTextCursor::End);
        Form1->ViewText->insertPlainText(QStringLiteral("Сломал замОк."));
        // writeNow stores the recovery copy at once, including the typed "замОк", before the first
        // run is torn down.
        Form1->recoveryKeeper().writeNow();
        // The run ends without its window being closed, as a killed program's does.
    }
    ProgramUnderTest program(home.path(), programFolder.path());
    // The answer is queued before show(), because the restore question comes once the window is
    // up. processEvents then lets that question and the restore run.
    program.prompts.answers.enqueue(true);  // "Восстановить несохранённую работу?"
    Form1->show();
    QCoreApplication::processEvents();
    // The restored view holds the edit, with the typed stress still a capital vowel.
    QCOMPARE(view(), Reviewed + QStringLiteral("Сломал замОк."));
    // The restored document keeps Plus from the file it came from, not the Capital setting.
    QCOMPARE(Form1->DocumentStressNotation, StressNotation::Plus);
    // The typed "замОк" is saved as "зам+ок", the same as the stresses read from the file.
    QCOMPARE(bytesOf(saveAs(program, QStringLiteral("restored.txt"))), ReviewedPlus + "Сломал зам+ок.");
}

// A book reviewed record by record, saved with "+", opened again: the same text and stresses,
// and a new search marks the same occurrences processed.
void StressTest::aReviewedBookSavedWithPlusOpensAsItWasReviewed()
{
    ProgramUnderTest program;
    Form1->show();
    // The book as a text first: reading a text file writes "…" as "...", as the review's text has it.
    Form1->OpenFile(QStringLiteral(VERBONIK_FIXTURES_DIR "/book.fb2"));
    // saveAs returns the path of the text it wrote, and that text is opened in place of the book.
    Form1->OpenFile(saveAs(program, QStringLiteral("book.txt")));
    Form1->SearchAllMenuItem->trigger();
    const std::size_t found = Form1->Table1.recordCount();
    // More than six records are needed so that alternate records give a useful number of
    // replacements.
    QVERIFY(found > 6);
    // Every other record gets its first variant.
    for (std::size_t record = 0; record < found; record += 2) {
        // The loop moves to records 0, 2, 4 and so on, picks row 1 of OmographList and replaces
        // it.
        Form1->Table1.moveTo(record);
        Form1->OmographList->setCurrentRow(1);
        Form1->ActionReplace->trigger();
    }
    const QStringList marked = markedRows(FoundTableModel::OmographColumn);
    // The ticked count is (found + 1) / 2; for example, found = 7 gives records 0, 2, 4 and 6, so
    // 4 ticks.
    QCOMPARE(marked.filter(QStringLiteral("✓ ")).size(), static_cast<int>((found + 1) / 2));
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    const QString reviewed = view();
    // The stresses are counted in the view with the program's stressed spellings. Only found / 2
    // is required, which is 3 when found = 7.
    const std::size_t stresses = verbonik::countStresses(Form1->viewText(), Form1->stressedSpellings());
    QVERIFY(stresses >= found / 2);

    chooseInSettings(&StressNotationBox::PlusRadio, true);
    const QString saved = saveAs(program, QStringLiteral("book-plus.txt"));
    const QByteArray bytes = bytesOf(saved);
    // This equality holds only while the book has no "+" other than the stress signs the save
    // writes.
    QCOMPARE(static_cast<std::size_t>(bytes.count('+')), stresses);

    // The queued "Не сохранять" answers the prompt about the reviewed table that opening another
    // file brings up.
    program.prompts.answers.enqueue(QStringLiteral("Не сохранять"));  // the reviewed table
    Form1->OpenFile(saved);
    // Reopening turns each "+" back into a capital vowel, so the view equals the reviewed view
    // exactly.
    QCOMPARE(view(), reviewed);
    QVERIFY2(Form1->status().endsWith(QStringLiteral(". Ударений в тексте: %1 (знак +)").arg(stresses)),
             qPrintable(Form1->status()));
    Form1->SearchAllMenuItem->trigger();
    // The same rows are marked as they were before the save, so the stresses read from "+" count
    // as processed.
    QCOMPARE(markedRows(FoundTableModel::OmographColumn), marked);
}

QTEST_MAIN(StressTest)
#include "tst_stress.moc"
