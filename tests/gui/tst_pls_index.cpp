// The PLS dictionaries: the dictionaries dialog, the settings' active list, indexing, the index
// file and autoload across runs.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "settings/TForm2.h"
#include "speech/DualListBox.h"
#include "speech/TDualListDialog.h"
#include "support/ProgramUnderTest.h"

#include "document/FileBytes.h"
#include "document/ZlibStream.h"
#include "text/Encodings.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// A lexicon as common tools write it: namespace, schema, comments, aliases, several graphemes.
QByteArray lexicon(const QString& lexemes)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<lexicon version=\"1.0\" xmlns=\"http://www.w3.org/2005/01/pronunciation-lexicon\"\n"
                           "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                           "  xsi:schemaLocation=\"http://www.w3.org/2005/01/pronunciation-lexicon "
                           "http://www.w3.org/TR/2007/CR-pronunciation-lexicon-20071212/pls.xsd\"\n"
                           "  alphabet=\"ipa\" xml:lang=\"ru\">\n"
                           "  <!-- made by hand -->\n") +
            lexemes + QStringLiteral("</lexicon>\n"))
        .toUtf8();
}

QString lexeme(const QString& grapheme, const QString& phoneme)
{
    return QStringLiteral("  <lexeme>\n    <grapheme>%1</grapheme>\n    <phoneme>%2</phoneme>\n  </lexeme>\n")
        .arg(grapheme, phoneme);
}

QString valueOf(const QString& word)
{
    const auto value = Form1->PLSIndex.valueOf(word.toStdString());
    return value ? QString::fromStdString(std::string(*value)) : QStringLiteral("<none>");
}

QStringList items(const QListWidget* list)
{
    return DualListDialog1->items(list);
}

void select(QListWidget* list, const QStringList& texts)
{
    list->clearSelection();
    for (const QString& text : texts)
        list->findItems(text, Qt::MatchExactly).first()->setSelected(true);
}

void closeProgram(ProgramUnderTest& program)
{
    program.prompts.answers.enqueue(true);
    QVERIFY(Form1->close());
}

// Three dictionaries in the current folder; "замок" is in the first and the third.
QStringList writeDictionaries(const ProgramUnderTest& program)
{
    const QString first = program.writeFile(
        QStringLiteral("общий.pls"),
        lexicon(lexeme(QStringLiteral("замок"), QStringLiteral("ˈzamək")) + lexeme(QStringLiteral("дом"), QStringLiteral("dom")) +
                QStringLiteral("  <lexeme><grapheme>ёж</grapheme><grapheme>еж</grapheme><alias>ёжик</alias>"
                               "<phoneme>joʂ</phoneme></lexeme>\n")));
    const QString second = program.writeFile(QStringLiteral("имена.pls"),
                                              lexicon(lexeme(QStringLiteral("Пьер"), QStringLiteral("pʲjer"))));
    const QString third = program.writeFile(QStringLiteral("свой.pls"),
                                             lexicon(lexeme(QStringLiteral("замок"), QStringLiteral("zɐˈmok"))));
    return {first, second, third};
}

verbonik::Lines lines(const QStringList& paths)
{
    verbonik::Lines result;
    for (const QString& path : paths)
        result.push_back(path.toStdString());
    return result;
}

// Opens the settings, chooses `folder` with the folder button and lets `work` handle the order
// dialog; the settings dialog stays open.
void chooseFolderInSettings(ProgramUnderTest& program, const QString& folder, std::function<int(QDialog*)> work)
{
    Form1->SettingsMenuItem->trigger();
    program.prompts.answers.enqueue(folder);
    program.prompts.dialogs.enqueue(std::move(work));
    Form2->PLSDirectoryButton->click();
}

// The order dialog emptied, then closed with `result`.
std::function<int(QDialog*)> clearedAnd(int result)
{
    return [result](QDialog*) {
        DualListDialog1->ClearListMenuItemClick();
        return result;
    };
}

} // namespace

class PlsIndexTest : public QObject {
    Q_OBJECT

private slots:
    void dialogMovesAndOrdersTheDictionaries();
    void dialogLoadsAndSavesConfigurations();
    void settingsTakeTheActiveListOnOkAndRestoreItOnCancel();
    void indexingSavingAndLoadingThroughTheMenu();
    void missingDamagedAndEmptyCasesSayWhat();
    void listFilesOfTheMenu();
    void autoloadAcrossRuns();
    void autoloadNamesABrokenDictionaryAndIndexesTheOthers();
};

void PlsIndexTest::dialogMovesAndOrdersTheDictionaries()
{
    ProgramUnderTest program;
    Form1->show();
    // The left list holds four paths; "/d/D.pls" differs from the active "/d/d.pls" only in Latin
    // letter case.
    DualListDialog1->setItems(DualListDialog1->ListBox1, {"/d/a.pls", "/d/b.pls", "/d/c.pls", "/d/D.pls"});
    DualListDialog1->setItems(DualListDialog1->ListBox2, {"/d/d.pls"});
    DualListDialog1->show();
    QCOMPARE(DualListDialog1->windowTitle(), QStringLiteral("Словари IVONA TTS"));

    // Selected items go across in list order; one that differs only in Latin case is there.
    select(DualListDialog1->ListBox1, {"/d/c.pls", "/d/a.pls", "/d/D.pls"});
    DualListDialog1->ToRightBitBtn->click();
    // Trace: c, a and D were selected. They arrive in the left list's order, a, c, D, and D is
    // skipped because d, equal to it but for case, is already active. Moving copies: the left list
    // keeps all four items and only its selection is cleared.
    QCOMPARE(items(DualListDialog1->ListBox2), QStringList({"/d/d.pls", "/d/a.pls", "/d/c.pls"}));
    QVERIFY(DualListDialog1->ListBox1->selectedItems().isEmpty());
    QCOMPARE(DualListDialog1->ListBox1->count(), 4);

    // Reordering by dragging within the active list: the current item goes to the row under
    // the mouse, counted after it left.
    QListWidget* active = DualListDialog1->ListBox2;
    active->setCurrentRow(0);  // "/d/d.pls"
    const QPoint secondRow = active->visualItemRect(active->item(1)).center();
    DualListDialog1->ListBox2DragDrop(active, secondRow);
    // Trace: d is row 0 and the mouse is on row 1 (a). Once d is taken out the list is a, c, and
    // inserting at row 1 gives a, d, c.
    QCOMPARE(items(active), QStringList({"/d/a.pls", "/d/d.pls", "/d/c.pls"}));
    active->setCurrentRow(0);
    DualListDialog1->ListBox2DragDrop(active, QPoint(5, active->viewport()->height() - 2));  // below the last
    // A point below the last row has no item under it, so the current item a goes to the end: d,
    // c, a.
    QCOMPARE(items(active), QStringList({"/d/d.pls", "/d/c.pls", "/d/a.pls"}));

    // A drop from the left list adds its selection and keeps it selected.
    select(DualListDialog1->ListBox1, {"/d/b.pls"});
    // Row 1 of the left list is b, so the current item and the selection agree. The drop appends b
    // to the active list and leaves the left selection as it was.
    DualListDialog1->ListBox1->setCurrentRow(1);
    DualListDialog1->ListBox2DragDrop(DualListDialog1->ListBox1, QPoint(5, 5));
    QCOMPARE(items(active).last(), QStringLiteral("/d/b.pls"));
    QCOMPARE(DualListDialog1->ListBox1->selectedItems().size(), 1);

    // A drop on the left list takes the current active item out.
    active->setCurrentRow(1);  // "/d/c.pls"
    // Only the active list's current item counts here. c leaves the active list and is appended to
    // the left list, although the left list already holds a c, so the left list now ends with a
    // second c.
    DualListDialog1->ListBox1DragDrop(active);
    QCOMPARE(items(active), QStringList({"/d/d.pls", "/d/a.pls", "/d/b.pls"}));
    QCOMPARE(items(DualListDialog1->ListBox1).last(), QStringLiteral("/d/c.pls"));

    // The left arrow: selected active items go back to the left list unless already there.
    select(active, {"/d/a.pls", "/d/d.pls"});
    DualListDialog1->ToLeftBitBtn->click();
    QCOMPARE(items(active), QStringList({"/d/b.pls"}));
    // Trace: a is skipped because the left list has it, while d is appended beside D. This
    // exact-text check differs from the case-blind one the right arrow made earlier.
    QCOMPARE(items(DualListDialog1->ListBox1),
             QStringList({"/d/a.pls", "/d/b.pls", "/d/c.pls", "/d/D.pls", "/d/c.pls", "/d/d.pls"}));

    // The item is looked up by its object name in the popup menu, so the test triggers the menu
    // action itself rather than its handler.
    QAction* clear = DualListDialog1->ListBox2PopupMenu->findChild<QAction*>(QStringLiteral("ClearListMenuItem"));
    QVERIFY(clear != nullptr);
    QCOMPARE(clear->text(), QStringLiteral("Очистить список"));
    clear->trigger();
    QCOMPARE(active->count(), 0);
    DualListDialog1->hide();
}

void PlsIndexTest::dialogLoadsAndSavesConfigurations()
{
    ProgramUnderTest program;
    Form1->show();
    DualListDialog1->setActiveList({"/x/один.pls", "/x/два.pls"});
    const QString path = QDir(program.currentFolder()).filePath(QStringLiteral("порядок.cfg"));
    // The save prompt takes the queued path as the user's choice, so it must be queued before the
    // click.
    program.prompts.answers.enqueue(path);
    DualListDialog1->SaveButton->click();
    QCOMPARE(program.prompts.shown.last().filter, QStringLiteral("Файлы конфигурации (*.cfg);;Все файлы (*)"));
    // The prompt opens on the program folder, even though the chosen file lies in the current
    // folder.
    QCOMPARE(program.prompts.shown.last().text, program.programFolder());
    // One path per line, each line ended by "\n" including the last, written as UTF-8 so the
    // Cyrillic names match byte for byte.
    QCOMPARE(QByteArray::fromStdString(verbonik::readFileBytes(path.toStdString())),
             QStringLiteral("/x/один.pls\n/x/два.pls\n").toUtf8());
    DualListDialog1->setActiveList({});
    program.prompts.answers.enqueue(path);
    DualListDialog1->LoadButton->click();
    // Loading replaces the emptied active list with the file's lines, in order.
    QCOMPARE(DualListDialog1->activeList(), (verbonik::Lines{"/x/один.pls", "/x/два.pls"}));
}

void PlsIndexTest::settingsTakeTheActiveListOnOkAndRestoreItOnCancel()
{
    ProgramUnderTest program;
    const QString folder = program.currentFolder();
    QDir(folder).mkpath(QStringLiteral("словари/английские"));
    program.writeFile(QStringLiteral("словари/ru.pls"), lexicon(QString()));
    program.writeFile(QStringLiteral("словари/английские/en.pls"), lexicon(QString()));
    // Only .pls files are offered: the .txt note is left out, while the file in the subfolder is
    // found.
    program.writeFile(QStringLiteral("словари/заметки.txt"), "x");
    const QString ru = QDir(folder).filePath(QStringLiteral("словари/ru.pls"));
    const QString en = QDir(folder).filePath(QStringLiteral("словари/английские/en.pls"));
    Form1->show();
    // The active list as the settings held it before the dialog opens.
    Form2->List2 = {"/старый.pls"};

    // Choose the folder, move both, put the old one last, OK in both dialogs.
    Form1->SettingsMenuItem->trigger();
    program.prompts.answers.enqueue(QDir(folder).filePath(QStringLiteral("словари")));
    // The handler runs while the order dialog is open. Its checks sit in an inner void lambda
    // because on failure QCOMPARE makes a bare return from the function around it, and an
    // int-returning handler cannot do that.
    program.prompts.dialogs.enqueue([&](QDialog*) {
        [&] {
            QCOMPARE(items(DualListDialog1->ListBox1), QStringList({ru, en}));  // sorted by path
            QCOMPARE(items(DualListDialog1->ListBox2), QStringList({"/старый.pls"}));
        }();
        select(DualListDialog1->ListBox1, {ru, en});
        DualListDialog1->ToRightBitBtn->click();
        QListWidget* active = DualListDialog1->ListBox2;
        active->setCurrentRow(0);
        // Trace: after the move the active list is /старый.pls, ru, en. Row 0 dropped below the
        // last row gives ru, en, /старый.pls, the order checked after OK.
        DualListDialog1->ListBox2DragDrop(active, QPoint(5, active->viewport()->height() - 2));
        return int(QDialog::Accepted);
    });
    Form2->PLSDirectoryButton->click();
    QCOMPARE(Form2->PLSDirectoryEdit->text(), QDir(folder).filePath(QStringLiteral("словари")));
    QCOMPARE(Form2->List2, verbonik::Lines{"/старый.pls"});  // nothing applied before OK
    Form2->OKButton->click();
    // OK copies the dialog's active list into the settings.
    QCOMPARE(Form2->List2, lines({ru, en, "/старый.pls"}));

    const QString dictionaries = QDir(folder).filePath(QStringLiteral("словари"));
    // The order dialog cancelled: its list comes back; settings OK keeps the list.
    chooseFolderInSettings(program, dictionaries, clearedAnd(QDialog::Rejected));
    // Rejecting brings back the list the dialog held when it opened, which undoes the clear, and
    // settings OK then stores that list unchanged.
    QCOMPARE(DualListDialog1->activeList(), lines({ru, en, "/старый.pls"}));
    Form2->OKButton->click();
    QCOMPARE(Form2->List2, lines({ru, en, "/старый.pls"}));

    // The order dialog confirmed, the settings cancelled: both lists as they were.
    chooseFolderInSettings(program, dictionaries, clearedAnd(QDialog::Accepted));
    // Cancelling the settings undoes even an accepted clear. The dialog's own active list is
    // restored too, not only Form2->List2.
    Form2->CancelButton->click();
    QCOMPARE(Form2->List2, lines({ru, en, "/старый.pls"}));
    QCOMPARE(DualListDialog1->activeList(), lines({ru, en, "/старый.pls"}));

    // Escape cancels the same way.
    chooseFolderInSettings(program, dictionaries, clearedAnd(QDialog::Accepted));
    // The key goes straight to the settings window, which must hide as the next check requires.
    QTest::keyClick(Form2, Qt::Key_Escape);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->List2, lines({ru, en, "/старый.pls"}));
}

void PlsIndexTest::indexingSavingAndLoadingThroughTheMenu()
{
    ProgramUnderTest program;
    const QStringList dictionaries = writeDictionaries(program);
    Form1->show();
    // Indexing reads the dictionaries listed in the settings, in this order; a later file's entry
    // answers look-ups over an earlier one.
    Form2->List2 = lines(dictionaries);

    Form1->IndexDicMenuItem->trigger();
    QVERIFY(Form1->PLSIndexLoaded);
    // 5 entries: замок, дом and ёж from the first file, Пьер from the second, and замок again from
    // the third.
    QCOMPARE(Form1->PLSIndex.count(), 5u);
    // The elapsed time varies, so only its leading "00:0" is matched; the full status is printed
    // if the check fails.
    QVERIFY2(Form1->status().startsWith(QStringLiteral("Проиндексировано: 5. Индексация завершена. 00:0")),
             qPrintable(Form1->status()));
    QCOMPARE(valueOf(QStringLiteral("замок")), QStringLiteral("zɐˈmok"));  // the lower dictionary wins
    QCOMPARE(valueOf(QStringLiteral("ёж")), QStringLiteral("joʂ"));
    // The second grapheme of the two-grapheme lexeme gets no entry of its own, and neither does
    // the alias.
    QCOMPARE(valueOf(QStringLiteral("еж")), QStringLiteral("<none>"));
    QCOMPARE(valueOf(QStringLiteral("Пьер")), QStringLiteral("pʲjer"));
    // A successful run raises no notice.
    QVERIFY(program.prompts.texts(QStringLiteral("notice")).isEmpty());

    // The index file is the user's, in the data folder, whatever the current folder; the status
    // line names it.
    Form1->SaveIndexPLSMenuItem->trigger();
    const QString indexFile = QDir(program.programFolder()).filePath(QStringLiteral("IndexPLS.index"));
    QVERIFY(QFile::exists(indexFile));
    // The current folder is checked as well, so a save relative to it would fail here.
    QVERIFY(!QFile::exists(QDir(program.currentFolder()).filePath(QStringLiteral("IndexPLS.index"))));
    QVERIFY2(Form1->status().startsWith(QStringLiteral("Индекс сохранен. Завершено: 00:0")), qPrintable(Form1->status()));
    QVERIFY2(Form1->status().endsWith(QStringLiteral(". Файл: ") + indexFile), qPrintable(Form1->status()));
    // The saved file is zlib-compressed. Once inflated it holds one line per entry: 5 newlines for
    // the 5 entries.
    const std::string saved = verbonik::inflateZlib(verbonik::readFileBytes(indexFile.toStdString()));
    QCOMPARE(QString::fromStdString(saved).count(QLatin1Char('\n')), 5);

    // A second run appends: the lines double, the look-ups stay.
    Form1->IndexDicMenuItem->trigger();
    // Indexing again appends to the index in memory instead of replacing it: 5 + 5 = 10 entries.
    QCOMPARE(Form1->PLSIndex.count(), 10u);
    QVERIFY(Form1->status().startsWith(QStringLiteral("Проиндексировано: 10.")));
    // With each entry now present twice, the third file's value still answers for замок.
    QCOMPARE(valueOf(QStringLiteral("замок")), QStringLiteral("zɐˈmok"));

    // A load gives exactly the file's lines.
    Form1->LoadIndexPLSMenuItem->trigger();
    // Loading replaces the 10 entries in memory with the 5 lines saved earlier.
    QCOMPARE(Form1->PLSIndex.count(), 5u);
    QVERIFY2(Form1->status().startsWith(QStringLiteral("Индекс загружен. Завершено: 00:0")), qPrintable(Form1->status()));
    QVERIFY(Form1->status().endsWith(QStringLiteral(". Записей: 5")));
    QCOMPARE(valueOf(QStringLiteral("замок")), QStringLiteral("zɐˈmok"));
}

void PlsIndexTest::missingDamagedAndEmptyCasesSayWhat()
{
    ProgramUnderTest program;
    Form1->show();
    Form2->List2.clear();
    // With an empty active list there is nothing to index. A notice asks for the settings and the
    // index stays unloaded.
    Form1->IndexDicMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(),
             QStringLiteral("Укажите в настройках папки со словарями и порядок обработки словарей."));
    QVERIFY(!Form1->PLSIndexLoaded);
    // Saving needs an index in memory, and loading needs the file in the program folder. Each lack
    // gives its own notice.
    Form1->SaveIndexPLSMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Проиндексируйте словари."));
    Form1->LoadIndexPLSMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).last(), QStringLiteral("Не найден файл IndexPLS.index"));

    // A broken dictionary: its message, its dump, the entries before the error.
    const QString broken = program.writeFile(
        QStringLiteral("сломанный.pls"),
        lexicon(lexeme(QStringLiteral("раз"), QStringLiteral("raz")) + QStringLiteral("<lexeme><grapheme>два</lexeme>")));
    // The empty path comes first. Its notice, with an empty name between the two spaces, comes
    // just before the broken dictionary's.
    Form2->List2 = {"", broken.toStdString()};
    Form1->IndexDicMenuItem->trigger();
    const QStringList notices = program.prompts.texts(QStringLiteral("notice"));
    QCOMPARE(notices.at(notices.size() - 2), QStringLiteral("ERROR: Файл  не найден."));
    QCOMPARE(notices.last(), QStringLiteral("Ошибка в словаре \"%1\", строка 11: закрывающий тег не соответствует "
                                            "открывающему.").arg(broken));
    // A dump is written next to the broken dictionary, named by appending ".dmp" to its full file
    // name.
    QVERIFY(QFile::exists(broken + QStringLiteral(".dmp")));
    QCOMPARE(valueOf(QStringLiteral("раз")), QStringLiteral("raz"));
    // Only раз, read before the error, is indexed; the empty path adds nothing.
    QCOMPARE(Form1->PLSIndex.count(), 1u);

    // A damaged index file: a message naming it; the index stays as it was.
    program.writeProgramFile(QStringLiteral("IndexPLS.index"), "это не сжатый индекс");
    // Errors are counted before and after, so the check sees exactly one new error from this load.
    const int errorsBefore = program.prompts.texts(QStringLiteral("error")).size();
    Form1->LoadIndexPLSMenuItem->trigger();
    const QStringList errors = program.prompts.texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), errorsBefore + 1);
    QVERIFY(errors.last().contains(QStringLiteral("IndexPLS.index")));
    // A failed load keeps the earlier index: it is still marked loaded and раз is still found.
    QVERIFY(Form1->PLSIndexLoaded);
    QCOMPARE(valueOf(QStringLiteral("раз")), QStringLiteral("raz"));
}

void PlsIndexTest::listFilesOfTheMenu()
{
    ProgramUnderTest program;
    Form1->show();
    // The paths are only written out and read back, so they need not exist.
    Form2->List2 = {"/a/ru.pls", "/b/en.pls"};
    const QString path = QDir(program.currentFolder()).filePath(QStringLiteral("словари.lst"));
    program.prompts.answers.enqueue(path);
    Form1->SaveListPLSMenuItem->trigger();
    QCOMPARE(program.prompts.shown.last().caption, QStringLiteral("Сохранить список PLS-словарей"));
    QCOMPARE(program.prompts.shown.last().filter, QStringLiteral("Список словарей PLS (*.lst);;Все файлы (*)"));
    // The prompt starts in the program folder, while the queued answer points into the current
    // folder.
    QCOMPARE(program.prompts.shown.last().text, program.programFolder());
    // One path per line, each ending in "\n".
    QCOMPARE(QByteArray::fromStdString(verbonik::readFileBytes(path.toStdString())), QByteArray("/a/ru.pls\n/b/en.pls\n"));
    Form2->List2.clear();
    program.prompts.answers.enqueue(path);
    // Loading replaces the cleared list with the file's two paths, in order.
    Form1->LoadListPLSMenuItem->trigger();
    QCOMPARE(program.prompts.shown.last().caption, QStringLiteral("Загрузить список PLS-словарей"));
    QCOMPARE(Form2->List2, (verbonik::Lines{"/a/ru.pls", "/b/en.pls"}));
    QVERIFY(!Form1->PLSIndexLoaded);  // a list is not indexed by loading it
}

void PlsIndexTest::autoloadAcrossRuns()
{
    // These three folders outlive every ProgramUnderTest below, so each block acts as one run of
    // the program over the same home, program and current folders.
    QTemporaryDir home;
    QTemporaryDir programFolder;
    QTemporaryDir current;
    // The homograph list is placed in the program folder before the first run.
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), programFolder.filePath("Homographs.hmg"));
    const QString indexFile = QDir(programFolder.path()).filePath(QStringLiteral("IndexPLS.index"));
    // The index file's modification time, used to tell whether a run rewrote it.
    const auto lastWritten = [&indexFile] { return QFileInfo(indexFile).lastModified(); };
    {
        ProgramUnderTest program(home.path(), programFolder.path(), current.path());
        // The dictionaries and autoload are set only in this first run. The later runs find 5
        // entries without setting a list, so both settings carry over the restart.
        Form2->List2 = lines(writeDictionaries(program));
        Form1->show();
        // Triggering the checkable item turns autoload on, as the check right after confirms.
        Form1->AutoloadIndexMenuItem->trigger();
        QVERIFY(Form1->AutoloadIndexMenuItem->isChecked());
        closeProgram(program);
        QVERIFY(!QFile::exists(indexFile));  // nothing was built in this run
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path(), current.path());
        Form1->show();  // no index file: built silently and written at once
        // The list from the first run is indexed: 5 entries.
        QVERIFY(Form1->PLSIndexLoaded);
        QCOMPARE(Form1->PLSIndex.count(), 5u);
        // Building at start puts nothing about the index in the status line.
        QVERIFY(!Form1->status().contains(QStringLiteral("Индекс")));
        QVERIFY2(program.prompts.texts(QStringLiteral("notice")).isEmpty(),
                 qPrintable(program.prompts.texts(QStringLiteral("notice")).join('|')));
        QVERIFY(QFile::exists(indexFile));
        // A second file, IndexPLS.sources, is written beside the index in the program folder.
        QVERIFY(QFile::exists(QDir(programFolder.path()).filePath(QStringLiteral("IndexPLS.sources"))));
        QVERIFY(!QFile::exists(QDir(current.path()).filePath(QStringLiteral("IndexPLS.index"))));
        closeProgram(program);
    }
    // The time of the second run's build, compared at the end of the third run.
    const QDateTime built = lastWritten();
    {
        // The same dictionaries: the file is loaded, and not written again at exit.
        ProgramUnderTest program(home.path(), programFolder.path(), current.path());
        Form1->show();
        QVERIFY(Form1->PLSIndexLoaded);
        QCOMPARE(Form1->PLSIndex.count(), 5u);
        // No rebuild took place: the status does not say the index was built.
        QVERIFY(!Form1->status().contains(QStringLiteral("построен")));
        QCOMPARE(valueOf(QStringLiteral("дом")), QStringLiteral("dom"));
        // A dictionary made active later is taken at the next start.
        const QString added = program.writeFile(QStringLiteral("новый.pls"),
                                                lexicon(lexeme(QStringLiteral("кот"), QStringLiteral("kot"))));
        // Appended to the active list during this run; only the next start indexes it.
        Form2->List2.push_back(added.toStdString());
        closeProgram(program);
        // The modification time is unchanged, so loading and closing with no rebuild leaves the
        // file alone.
        QCOMPARE(lastWritten(), built);
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path(), current.path());
        Form1->show();
        // 5 + 1 = 6: the new dictionary's entry comes from a rebuild, and the status names the
        // file written.
        QCOMPARE(Form1->PLSIndex.count(), 6u);
        QCOMPARE(valueOf(QStringLiteral("кот")), QStringLiteral("kot"));
        QCOMPARE(Form1->status(),
                 QStringLiteral("Словари PLS изменились: индекс построен заново. Записей: 6. Файл: ") + indexFile);
        // A dictionary file changed in place is taken as well.
        QFile dictionary(QDir(current.path()).filePath(QStringLiteral("новый.pls")));
        // The dictionary is rewritten with a new phoneme for кот and a second lexeme, while the
        // active list stays as it is.
        QVERIFY(dictionary.open(QIODevice::WriteOnly));
        dictionary.write(lexicon(lexeme(QStringLiteral("кот"), QStringLiteral("kɔt")) +
                                 lexeme(QStringLiteral("пёс"), QStringLiteral("pʲos"))));
        dictionary.close();
        closeProgram(program);
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path(), current.path());
        Form1->show();
        // 7 = 5 + 2 once the changed file is read again.
        QCOMPARE(Form1->PLSIndex.count(), 7u);
        QCOMPARE(valueOf(QStringLiteral("кот")), QStringLiteral("kɔt"));
        QVERIFY(Form1->status().startsWith(QStringLiteral("Словари PLS изменились")));
        // Indexed again by hand from another list: the file follows at exit.
        Form2->List2.pop_back();
        Form1->IndexDicMenuItem->trigger();
        closeProgram(program);
        const std::string saved = verbonik::inflateZlib(verbonik::readFileBytes(indexFile.toStdString()));
        QCOMPARE(QString::fromStdString(saved).count(QLatin1Char('\n')), 12);  // the 7 built at start and 5 appended
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path(), current.path());
        Form1->show();
        QCOMPARE(Form1->PLSIndex.count(), 12u);  // loaded: it follows the list it was written from
        // кот keeps the changed value from the file, although новый.pls is no longer in the list.
        QCOMPARE(valueOf(QStringLiteral("кот")), QStringLiteral("kɔt"));
    }
}

void PlsIndexTest::autoloadNamesABrokenDictionaryAndIndexesTheOthers()
{
    ProgramUnderTest program;
    const QStringList good = writeDictionaries(program);
    const QString broken = program.writeFile(
        QStringLiteral("сломанный.pls"),
        lexicon(lexeme(QStringLiteral("раз"), QStringLiteral("raz")) + QStringLiteral("<lexeme><grapheme>два</lexeme>")));
    // Encoded in Windows-1251 and declared so, without the PLS namespace; its кот must still come
    // out as the right Cyrillic word.
    const QString cp1251 = program.writeFile(
        QStringLiteral("кириллица.pls"),
        QByteArray::fromStdString(verbonik::utf8ToWindows1251(
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?><lexicon><lexeme><grapheme>кот</grapheme>"
            "<phoneme>kot</phoneme></lexeme></lexicon>")));
    // The broken and Windows-1251 files sit between the good ones, so indexing has to go on past
    // the error.
    Form2->List2 = lines({good.at(0), broken, cp1251, good.at(1), good.at(2)});
    // setChecked turns autoload on before the window is shown, so the very first show builds the
    // index.
    Form1->AutoloadIndexMenuItem->setChecked(true);
    Form1->show();  // no index file: built at once, silently but for the broken dictionary

    QVERIFY(Form1->PLSIndexLoaded);
    // This is the only notice: the Windows-1251 file and the good files raise none.
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")),
             QStringList({QStringLiteral("Ошибка в словаре \"%1\", строка 11: закрывающий тег не соответствует "
                                         "открывающему.")
                              .arg(broken)}));
    QCOMPARE(Form1->PLSIndex.count(), 7u);  // five good entries, one before the error, one in Windows-1251
    QCOMPARE(valueOf(QStringLiteral("раз")), QStringLiteral("raz"));
    QCOMPARE(valueOf(QStringLiteral("кот")), QStringLiteral("kot"));
    // The third good file comes last, so its замок wins as in the menu test.
    QCOMPARE(valueOf(QStringLiteral("замок")), QStringLiteral("zɐˈmok"));
    QCOMPARE(valueOf(QStringLiteral("Пьер")), QStringLiteral("pʲjer"));
}

QTEST_MAIN(PlsIndexTest)
#include "tst_pls_index.moc"
