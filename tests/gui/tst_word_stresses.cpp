// "Утилиты" → "Ударения во всех словах": the dialog's lists and counts, the user's own list,
// "Замена" as one step for "Отменить", and the command without Festival's dictionary.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "stress/StressDictionaryPlace.h"
#include "stress/StressWordsModel.h"
#include "stress/TStressWordsForm.h"
#include "support/ProgramUnderTest.h"

#include "stress/StressDictionary.h"
#include "stress/WordStresses.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Stress dictionary that every test starts from; init reapplies it before each test, so a test
// that points elsewhere does not affect the next one.
const QString Fixture = QStringLiteral(VERBONIK_FIXTURES_DIR "/stresses.scm");

// Returns the text the main window currently shows, converted to QString, so each check compares
// against what the user sees.
QString view()
{
    return toQString(Form1->viewText());
}

// Shows the main window, writes the text as UTF-8 to книга.txt in the test folder and opens it
// there.
void openText(ProgramUnderTest& program, const QString& text)
{
    Form1->show();
    // When the previous text is unsaved, OpenFile asks about it, so the "Не сохранять" answer has
    // to be queued before the call or the prompt would have no answer.
    if (Form1->textUnsaved())
        program.prompts.answers.enqueue(QStringLiteral("Не сохранять"));
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), text.toUtf8()));
}

// The result of open is not checked: an unreadable or missing file gives an empty array, which
// then fails the comparison it feeds.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The rows of a list as "word|stress|count|source|ticked".
QStringList rowsOf(const StressWordsModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->data(model->index(row, column), Qt::DisplayRole).toString();
        // The tick is read from column 0 and appended as a last cell, so empty cells still leave
        // their separators, as in "колобок||1||·".
        cells << (model->data(model->index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("✓")
                                                                                                : QStringLiteral("·"));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Yields nullptr when the dialog is some other window; the first test checks this before using the
// form.
TStressWordsForm* form(QDialog* dialog)
{
    return qobject_cast<TStressWordsForm*>(dialog);
}

} // namespace

class WordStressesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test slot and resets the dictionary path that
    // withoutTheDictionaryTheUsersListServes changes.
    void init() { setStressDictionaryPath(Fixture.toStdString()); }
    void dictionaryStressesReviewedAndWrittenAsOneStep();
    void untickedWordsStayAsTheyWere();
    void withoutTheDictionaryTheUsersListServes();
    void nothingToStress();
    void aFirstLetterStressLeavesAsAStress();
    void aRealBookIsStressedWhole();
};

void WordStressesTest::dictionaryStressesReviewedAndWrittenAsOneStep()
{
    ProgramUnderTest program;
    program.writeProgramFile(QStringLiteral("Ударения.txt"), QByteArrayLiteral("молоко=мОлоко\n"));
    const QString text = QStringLiteral("Абажур и окно. Замок, молоко, колобок; окно!\n"
                                        "Москва, кракозябра, молОко, кот, окно.");
    openText(program, text);
    // Queued before the menu command: when the command opens its modal dialog, the program runs
    // this handler on it and uses the returned result as the dialog's answer.
    program.prompts.dialogs.enqueue([](QDialog* dialog) {
        TStressWordsForm* stresses = form(dialog);
        // QVERIFY and QCOMPARE return from the function they are in, so they sit in a void lambda
        // called at once; a failure ends that lambda and fails the test, while the handler still
        // returns a result.
        [&] {
            QVERIFY(stresses != nullptr);
            QCOMPARE(stresses->windowTitle(), QStringLiteral("Ударения во всех словах"));
            QVERIFY(stresses->DictionaryLabel->isHidden());
            // Rows follow first appearance in the text, and "окно" counts all three of its places;
            // молОко, Замок, кот and и appear in neither list.
            QCOMPARE(rowsOf(stresses->KnownWords),
                     QStringList({QStringLiteral("Абажур|АбажУр|1|словарь|✓"), QStringLiteral("окно|окнО|3|словарь|✓"),
                                  QStringLiteral("молоко|мОлоко|1|свой список|✓"),
                                  QStringLiteral("Москва|МосквА|1|словарь|✓")}));
            QCOMPARE(rowsOf(stresses->UnknownWords),
                     QStringList({QStringLiteral("колобок||1||·"), QStringLiteral("кракозябра||1||·")}));
            // 6 is four known rows plus two unknown ones; all four known rows start ticked, which
            // gives "выбрано: 4".
            QCOMPARE(stresses->StatusBar1->text(), QStringLiteral("Всего : 6; выбрано: 4; неизвестных: 2"));
        }();
        StressWordsModel* unknown = stresses->UnknownWords;
        [&] {
            // Another word is refused, with the reason; a stress is taken and ticks its word.
            QVERIFY(!unknown->setData(unknown->index(0, StressWordsModel::StressColumn), QStringLiteral("колобки"),
                                      Qt::EditRole));
            QVERIFY(stresses->StatusBar1->text().contains(QStringLiteral("ударную гласную")));
            QVERIFY(unknown->setData(unknown->index(0, StressWordsModel::StressColumn), QStringLiteral("колобОк"),
                                     Qt::EditRole));
            // Ticking the now-stressed unknown row raises the selected count from 4 to 5.
            unknown->setData(unknown->index(0, StressWordsModel::SourceColumn), Qt::Checked, Qt::CheckStateRole);
            // An unknown word without a stress cannot be ticked.
            QVERIFY(!unknown->setData(unknown->index(1, StressWordsModel::WordColumn), Qt::Checked,
                                      Qt::CheckStateRole));
            QCOMPARE(stresses->StatusBar1->text(), QStringLiteral("Всего : 6; выбрано: 5; неизвестных: 2"));
        }();
        stresses->YesButton->click();
        return dialog->result();
    });
    Form1->StressAllWordsMenuItem->trigger();
    // Each ticked word is replaced in every place: окно three times, молоко once; молОко already
    // had a stress and stays, and the unticked кракозябра is left as written.
    QCOMPARE(view(), QStringLiteral("АбажУр и окнО. Замок, мОлоко, колобОк; окнО!\n"
                                    "МосквА, кракозябра, молОко, кот, окнО."));
    // 7 is 1 (Абажур) + 3 (окно) + 1 (молоко) + 1 (колобок) + 1 (Москва) in 5 words; кракозябра is
    // the one unknown word left.
    QCOMPARE(Form1->status(), QStringLiteral("Ударений поставлено: 7 в 5 словах; неизвестных слов: 1"));
    // The stress typed in the dialog is added to the user's list after the line that was already
    // there.
    QCOMPARE(bytesOf(QDir(program.programFolder()).filePath(QStringLiteral("Ударения.txt"))),
             QStringLiteral("молоко=мОлоко\nколобок=колобОк\n").toUtf8());
    // One step takes it all back.
    Form1->ViewText->setFocus();
    // A single Undo, run with the text view focused, restores the text exactly, so the replacement
    // in all seven places counts as one step.
    Form1->UndoMenuItem->trigger();
    QCOMPARE(view(), text);

    // The next run finds the word in the user's list.
    program.prompts.dialogs.enqueue([](QDialog* dialog) {
        [&] {
            // колобок now comes from the user's list, so only кракозябра is still unknown.
            QVERIFY(rowsOf(form(dialog)->KnownWords).contains(QStringLiteral("колобок|колобОк|1|свой список|✓")));
            QCOMPARE(rowsOf(form(dialog)->UnknownWords), QStringList({QStringLiteral("кракозябра||1||·")}));
        }();
        // Close leaves the dialog without writing anything, so the text stays as it was.
        form(dialog)->CloseButton->click();
        return dialog->result();
    });
    Form1->StressAllWordsMenuItem->trigger();
    QCOMPARE(view(), text);
}

void WordStressesTest::untickedWordsStayAsTheyWere()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Окно и окно, Москва."));
    program.prompts.dialogs.enqueue([](QDialog* dialog) {
        // Clear all unticks every known row and Select all ticks them all again; the count of 3
        // means "Окно" and "окно" are separate rows next to "Москва".
        form(dialog)->ClearAllButton->click();
        [&] { QCOMPARE(form(dialog)->KnownWords->tickedCount(), 0); }();
        form(dialog)->SelectAllButton->click();
        [&] { QCOMPARE(form(dialog)->KnownWords->tickedCount(), 3); }();
        StressWordsModel* known = form(dialog)->KnownWords;
        // Row 1 is the lowercase "окно", as the result shows: only the capitalised "Окно" and
        // "Москва" get stresses.
        known->setData(known->index(1, StressWordsModel::WordColumn), Qt::Unchecked, Qt::CheckStateRole);
        form(dialog)->YesButton->click();
        return dialog->result();
    });
    Form1->StressAllWordsMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("ОкнО и окно, МосквА."));
    QCOMPARE(Form1->status(), QStringLiteral("Ударений поставлено: 2 в 2 словах; неизвестных слов: 0"));
}

void WordStressesTest::withoutTheDictionaryTheUsersListServes()
{
    // The path does not exist, so only the user's list can supply stresses; init restores the
    // fixture for the next test.
    setStressDictionaryPath("/nonexistent/msu_ru_nsh_dict.scm");
    ProgramUnderTest program;
    program.writeProgramFile(QStringLiteral("Ударения.txt"), QByteArrayLiteral("молоко=мОлоко\n"));
    openText(program, QStringLiteral("Молоко и окно."));
    program.prompts.dialogs.enqueue([](QDialog* dialog) {
        [&] {
            // With no dictionary, the dialog shows a label about it that names the festvox-ru
            // package.
            QVERIFY(form(dialog)->DictionaryLabel->isVisibleTo(dialog));
            QVERIFY(form(dialog)->DictionaryLabel->text().contains(QStringLiteral("festvox-ru")));
            // The list entry is in lower case, yet it matches "Молоко", and the stress keeps the
            // word's capital: "МОлоко".
            QCOMPARE(rowsOf(form(dialog)->KnownWords), QStringList({QStringLiteral("Молоко|МОлоко|1|свой список|✓")}));
            QCOMPARE(rowsOf(form(dialog)->UnknownWords), QStringList({QStringLiteral("окно||1||·")}));
        }();
        form(dialog)->YesButton->click();
        return dialog->result();
    });
    Form1->StressAllWordsMenuItem->trigger();
    QCOMPARE(view(), QStringLiteral("МОлоко и окно."));
}

void WordStressesTest::nothingToStress()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Кот и пёс. ЗАМОК, замок; молОко."));
    // No dialog handler is queued: when no word needs a stress, the command shows only a notice
    // and leaves the text unchanged.
    Form1->StressAllWordsMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")), QStringList({QStringLiteral("Слова без ударений не найдены.")}));
    QCOMPARE(view(), QStringLiteral("Кот и пёс. ЗАМОК, замок; молОко."));
}

void WordStressesTest::aFirstLetterStressLeavesAsAStress()
{
    ProgramUnderTest program;
    openText(program, QStringLiteral("Вот ангел. Ангел молчал."));
    program.prompts.dialogs.enqueue([](QDialog* dialog) {
        form(dialog)->YesButton->click();
        return dialog->result();
    });
    Form1->StressAllWordsMenuItem->trigger();
    // The stress on the first letter is written as a capital, so "ангел" becomes "Ангел".
    QCOMPARE(view(), QStringLiteral("Вот Ангел. Ангел молчал."));
    // Written with "+", the capital the dictionary gave is a stress, as the sentence's start is.
    Form1->DocumentStressNotation = verbonik::StressNotation::Plus;
    const QString path = QDir(program.currentFolder()).filePath(QStringLiteral("plus.txt"));
    // The two answers queued for the save dialog are the path and the file filter, and they must
    // be in place before the menu command runs.
    program.prompts.answers.enqueue(QStringList{path, QStringLiteral("Текстовые файлы (UTF8) (*.txt)")});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), QStringLiteral("Вот +ангел. +ангел молчал.").toUtf8());

    // Another text knows nothing of them: its first capitals stay sentence starts.
    openText(program, QStringLiteral("Ангел молчал."));
    Form1->DocumentStressNotation = verbonik::StressNotation::Plus;
    const QString other = QDir(program.currentFolder()).filePath(QStringLiteral("other.txt"));
    program.prompts.answers.enqueue(QStringList{other, QStringLiteral("Текстовые файлы (UTF8) (*.txt)")});
    Form1->SaveAsFileMenuItem->trigger();
    // In this text no stress was placed, so its sentence-start capital is saved as written,
    // without "+".
    QCOMPARE(bytesOf(other), QStringLiteral("Ангел молчал.").toUtf8());
}

void WordStressesTest::aRealBookIsStressedWhole()
{
    // Skipped when the system dictionary is not installed, since the test needs the full
    // dictionary and not the fixture.
    if (!QFile::exists(QString::fromLatin1(verbonik::FestvoxDictionaryPath.data())))
        QSKIP("The package festvox-ru is not installed.");
    setStressDictionaryPath(std::string(verbonik::FestvoxDictionaryPath));
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.fb2"), bytesOf(QStringLiteral(VERBONIK_FIXTURES_DIR "/book.fb2"))));
    const QString before = view();
    int known = 0;
    int unknown = 0;
    qulonglong stresses = 0;
    // Captures by reference so the counts read inside the dialog are still there after it closes.
    program.prompts.dialogs.enqueue([&](QDialog* dialog) {
        known = form(dialog)->KnownWords->rowCount();
        unknown = form(dialog)->UnknownWords->rowCount();
        // Every known row starts ticked and this handler changes none, so the sum of their counts
        // is the number of stresses placed.
        for (const StressWordsModel::Row& row : form(dialog)->KnownWords->rows())
            stresses += row.count;
        form(dialog)->YesButton->click();
        return dialog->result();
    });
    Form1->StressAllWordsMenuItem->trigger();
    QVERIFY(known > 20);
    QCOMPARE(Form1->status(), QStringLiteral("Ударений поставлено: %1 в %2 словах; неизвестных слов: %3")
                                  .arg(stresses)
                                  .arg(known)
                                  .arg(unknown));
    // What the dictionary knew carries its stress now; the homographs are left to the review.
    const auto dictionary = verbonik::sharedStressDictionary(verbonik::FestvoxDictionaryPath);
    // A fresh survey of the result, with the dictionary and the homograph keys but no user list,
    // shows what the run left behind.
    verbonik::StressSources sources{dictionary.get(), nullptr, verbonik::homographKeys(Form1->HomographLines)};
    const verbonik::StressSurvey after = verbonik::surveyStresses(Form1->viewText(), sources);
    // No word the dictionary knows is still unstressed, the unknown words are the same number as
    // before, and some homographs remain for the user to review.
    QVERIFY(after.known.empty());
    QCOMPARE(static_cast<int>(after.unknown.size()), unknown);
    QVERIFY(after.homographWords > 0);
    Form1->ViewText->setFocus();
    // One Undo brings the whole book back to the text it had before the command.
    Form1->UndoMenuItem->trigger();
    QCOMPARE(view(), before);
}

QTEST_MAIN(WordStressesTest)
#include "tst_word_stresses.moc"
