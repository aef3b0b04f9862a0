// The homograph list, the three searches, the found grid and the variant list.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "settings/TForm4.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// A program list of three entries, each a head word, '=' and its variants separated by commas. The
// third line has spaces around its separators, and the variant list shows them trimmed.
const QByteArray SmallList = "\xEF\xBB\xBF" "замок=зАмок,замОк\nмука=мУка,мукА\nатлас = Атлас , атлАс\n";

// Collects the item texts of a list widget in row order, for comparison with a QStringList.
QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Collects the display texts of one grid column from its model, top to bottom.
QStringList gridColumn(const QTableView* grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, column).data().toString();
    return texts;
}

// Opens `text` with the small list installed as the program's list.
void openWithSmallList(ProgramUnderTest& program, const QString& text)
{
    // The list is written as the program file before show, so start-up loads it instead of the
    // shipped one.
    program.writeProgramFile(QStringLiteral("Homographs.hmg"), SmallList);
    Form1->show();
    // The book text is written as UTF-8 bytes.
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), text.toUtf8()));
}

} // namespace

// Each slot builds its own ProgramUnderTest. The search tests install the three-entry list, so
// counts and orders are exact.
class HomographSearchTest : public QObject {
    Q_OBJECT

private slots:
    void startUpLoadsTheShippedList();
    void missingListIsReportedOnceAndTheWindowOpens();
    void searchFromTheMenuFillsGridStatusAndVariants();
    void searchModesOnThreeLines();
    void variantListFollowsTheGrid();
    void showInTextSelectsTheFirstOccurrence();
    void lowerCaseModeAsksBeforeSearching();
    void patternDialogSetsThePatternHalves();
    void processedRecordsAreMarkedInTheGrid();
};

void HomographSearchTest::startUpLoadsTheShippedList()
{
    ProgramUnderTest program;
    Form1->show();
    // The status line names the count, so it is compared against the loaded size instead of a
    // fixed number.
    QVERIFY(Form1->SortedHomographs.size() >= 300);
    QCOMPARE(Form1->status(), QStringLiteral("Омографы загружены. Всего: %1. Файл Homographs.hmg")
                                  .arg(Form1->SortedHomographs.size()));
    QVERIFY(program.prompts.shown.isEmpty());
    // By default the prefix matches a line start or white space and opens the word group; the
    // suffix closes the group and needs a word boundary or the end.
    QCOMPARE(Form1->PatternPrefix, std::string("(^|\\s)("));
    QCOMPARE(Form1->PatternSuffix, std::string(")(\\b|$)"));
    QVERIFY(!Form1->FilterMenuItem->isChecked());
    // The first grid column is hidden at start.
    QVERIFY(Form1->DBGrid1->isColumnHidden(0));
    QVERIFY(!Form1->Panel4->isVisible());
}

void HomographSearchTest::missingListIsReportedOnceAndTheWindowOpens()
{
    // With false no list is in place. Exactly one notice starting with ERROR is shown, and the
    // window still opens with an empty list.
    ProgramUnderTest program(false);
    Form1->show();
    const QStringList notices = program.prompts.texts("notice");
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().startsWith(QStringLiteral("ERROR: ")), qPrintable(notices.first()));
    QVERIFY(Form1->isVisible());
    QVERIFY(Form1->HomographLines.empty());
    QCOMPARE(Form1->status(), QStringLiteral("Омографы загружены. Всего: 0. Файл Homographs.hmg"));

    // With no list, opening a text offers to pick one; cancelled, the configured one is tried again.
    program.prompts.answers.enqueue(QString());
    Form1->OpenFile(program.writeFile(QStringLiteral("a.txt"), "замок"));
    // Prompt 1, coming after the start-up notice, is the open dialog, and it starts in the program
    // folder.
    QCOMPARE(program.prompts.shown.at(1).kind, QStringLiteral("open"));
    QCOMPARE(program.prompts.shown.at(1).text, program.programFolder());
    // Trying the configured list again fails and adds a second notice, yet the text still opens.
    QCOMPARE(program.prompts.texts("notice").size(), 2);
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("замок"));
}

void HomographSearchTest::searchFromTheMenuFillsGridStatusAndVariants()
{
    ProgramUnderTest program;
    // Two lines: the first holds three forms of замок, one of them already stressed; the second
    // holds мука twice and атлас once.
    openWithSmallList(program, QStringLiteral("Замок стоял. Старый замок. зАмок\nМука и мука, атлас."));
    QCOMPARE(Form1->SortedHomographs.size(), std::size_t{3});

    // The full search runs through the menu command, which also switches to the found-list tab.
    Form1->SearchAllMenuItem->trigger();

    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->OmografTabSheet);
    // Records are sorted by word: атлас, then the three замок hits, then the two мука hits.
    QCOMPARE(gridColumn(Form1->DBGrid1, 2), (QStringList{"атлас", "замок", "замок", "замок", "мука", "мука"}));
    // Column 0 counts each word's hits in the text (атлас 1, замок 3, мука 2), and MaxCount takes
    // the largest, 3.
    QCOMPARE(gridColumn(Form1->DBGrid1, 0), (QStringList{"1", "3", "3", "3", "2", "2"}));
    // The phrase column holds the whole line a hit came from, not a single sentence.
    QCOMPARE(gridColumn(Form1->DBGrid1, 3).at(1), QStringLiteral("Замок стоял. Старый замок. зАмок"));
    QCOMPARE(Form1->MaxCount, 3);
    // Six found; "зАмок" carries its stress already and is not counted.
    const QRegularExpression status(QStringLiteral("^Необработанных омографов в тексте: 5\\. Время обработки: \\d\\d:\\d\\d\\.\\d\\d\\d$"));
    QVERIFY2(status.match(Form1->status()).hasMatch(), qPrintable(Form1->status()));
    // SearchStatus keeps the same text that the status line shows.
    QCOMPARE(Form1->SearchStatus, Form1->status());
    QStringList combo;
    for (int i = 0; i < Form1->ComboBox1->count(); ++i)
        combo << Form1->ComboBox1->itemText(i);
    // The combo box lists each found word once, in sorted order.
    QCOMPARE(combo, (QStringList{"атлас", "замок", "мука"}));
    QVERIFY(Form1->ComboBox1->isEnabled());

    // The first record is current and its variants are shown, the first variant selected.
    QCOMPARE(Form1->Table1.recNo(), std::size_t{1});
    // The list shows the head word and then its variants, so row 1 is the first variant.
    QCOMPARE(items(Form1->OmographList), (QStringList{"атлас", "Атлас", "атлАс"}));
    QCOMPARE(Form1->OmographList->currentRow(), 1);
}

void HomographSearchTest::searchModesOnThreeLines()
{
    // Each case pairs a pointer to a TForm1 action member with the phrases that its search must
    // find.
    struct Case {
        QAction* TForm1::*command;
        QStringList phrases;
    };
    // The one-pass and two-pass searches find only the lowercase hit on the middle line. The full
    // search also keeps the capitalised first line and the already stressed third.
    const Case cases[] = {
        {&TForm1::SearchOnePassMenuItem, {"Старый замок."}},
        {&TForm1::SearchTwoPassMenuItem, {"Старый замок."}},
        {&TForm1::SearchAllMenuItem, {"Замок стоял.", "Старый замок.", "зАмок"}},
    };
    // A fresh program per case, so no record of one search remains for the next.
    for (const Case& c : cases) {
        ProgramUnderTest program;
        openWithSmallList(program, QStringLiteral("Замок стоял.\nСтарый замок.\nзАмок"));
        (Form1->*c.command)->trigger();
        QCOMPARE(gridColumn(Form1->DBGrid1, 3), c.phrases);
    }
}

void HomographSearchTest::variantListFollowsTheGrid()
{
    ProgramUnderTest program;
    // мука comes first in the text, yet records are sorted, so замок is record 1.
    openWithSmallList(program, QStringLiteral("мука и замок"));
    Form1->SearchAllMenuItem->trigger();
    // After the search the first record is current, and its head word and two variants are listed.
    QCOMPARE(items(Form1->OmographList), (QStringList{"замок", "зАмок", "замОк"}));
    // Row 2 is selected so the test can see that the later record change resets the selection.
    Form1->OmographList->setCurrentRow(2);

    // A click on the second row makes its record current.
    QTableView* grid = Form1->DBGrid1;
    // visualRect gives the cell's place in viewport coordinates, which is where the click is sent.
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Row index 1 is record number 2.
    QCOMPARE(Form1->Table1.recNo(), std::size_t{2});
    QCOMPARE(items(Form1->OmographList), (QStringList{"мука", "мУка", "мукА"}));
    // The list is refilled for мука, and the first variant is selected again.
    QCOMPARE(Form1->OmographList->currentRow(), 1);

    // A move of the table moves the grid and refills the list.
    Form1->Table1.first();
    // Table1.first() moves the grid's current row back to 0.
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(items(Form1->OmographList), (QStringList{"замок", "зАмок", "замОк"}));
    QCOMPARE(Form1->OmographList->currentRow(), 1);

    // setGridColor sets the base colour of the grid's palette.
    Form1->setGridColor(QColor(255, 255, 200));
    QCOMPARE(grid->palette().color(QPalette::Base), QColor(255, 255, 200));

    // The check column is the grid's only editable one.
    const QModelIndex check = grid->model()->index(0, 1);
    // Column 1 is checkable, and setting it through the model writes the record's check field.
    QVERIFY(grid->model()->flags(check) & Qt::ItemIsUserCheckable);
    QVERIFY(grid->model()->setData(check, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(Form1->Table1.record(0).check, std::optional<bool>(true));
    // The phrase column cannot be edited.
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable));
}

void HomographSearchTest::showInTextSelectsTheFirstOccurrence()
{
    ProgramUnderTest program;
    // Two identical lines, so the search finds one record for each.
    openWithSmallList(program, QStringLiteral("Вот замок.\nВот замок.\nи мука"));
    Form1->SearchAllMenuItem->trigger();
    // moveTo counts from 0, so index 1 is the second record, whose recNo would be 2.
    Form1->Table1.moveTo(1);  // the second "Вот замок." record
    // The popup command switches to the text tab and selects the record's phrase.
    Form1->SearchPopupMenuItem->trigger();
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->FileTabSheet);
    // The selection starts at 0 although the second record is current: the phrase is looked up in
    // the text, and its first occurrence wins.
    QCOMPARE(Form1->ViewText->textCursor().selectionStart(), 0);
    QCOMPARE(Form1->ViewText->textCursor().selectedText(), QStringLiteral("Вот замок."));
    // The phrase is also left as the find dialog's text.
    QCOMPARE(Form1->FindDialogText, QStringLiteral("Вот замок."));
}

void HomographSearchTest::lowerCaseModeAsksBeforeSearching()
{
    ProgramUnderTest program;
    openWithSmallList(program, QStringLiteral("Замок стоял."));
    // Lower-case mode lowers only the view; FileText keeps the original case.
    Form1->LowerCaseMenuItem->trigger();
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("замок стоял."));
    QCOMPARE(Form1->FileText, std::string("Замок стоял."));

    // With a no, the mode is switched off, the view shows the original text again and no search
    // runs.
    program.prompts.answers.enqueue(false);
    Form1->SearchOnePassMenuItem->trigger();
    QCOMPARE(program.prompts.texts("question"),
             QStringList{QStringLiteral("Вербоник. Включен режим прописных букв. Искать омографы в режиме прописных букв?")});
    QVERIFY(!Form1->LowerCaseMenuItem->isChecked());
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Замок стоял."));
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{0});

    Form1->LowerCaseMenuItem->trigger();
    // With a yes, the search runs on the lowered text and FileText itself is lowered.
    program.prompts.answers.enqueue(true);
    Form1->SearchOnePassMenuItem->trigger();
    QCOMPARE(Form1->FileText, std::string("замок стоял."));  // lower-cased for good
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{1});
}

void HomographSearchTest::patternDialogSetsThePatternHalves()
{
    ProgramUnderTest program;
    Form1->show();
    // The pattern dialog opens as Form4 and shows the whole pattern, with $$ where the word goes.
    Form1->PatternMenuItem->trigger();
    QVERIFY(Form4->isVisible());
    QCOMPARE(Form4->windowTitle(), QStringLiteral("Шаблон регулярного выражения"));
    QCOMPARE(Form4->RegExpPatternEdit->text(), QStringLiteral("(^|\\s)($$)(\\b|$)"));  // the first run's

    Form4->RegExpPatternEdit->setText(QStringLiteral("((^)|(\\s))($$)"));
    // The default button puts the default pattern back into the edit.
    Form4->DefaultButton->click();
    QCOMPARE(Form4->RegExpPatternEdit->text(), QStringLiteral("(^|\\s)($$)(\\b|$)"));
    // DontSave closes the dialog, and the edit keeps its text.
    Form4->DontSaveButton->click();
    QVERIFY(!Form4->isVisible());
    QCOMPARE(Form4->RegExpPatternEdit->text(), QStringLiteral("(^|\\s)($$)(\\b|$)"));

    Form1->PatternMenuItem->trigger();
    Form4->RegExpPatternEdit->setText(QStringLiteral("\\b$$\\b"));
    Form4->SaveButton->click();
    // Saving splits the pattern at $$: the text before it becomes the prefix and the text after it
    // the suffix, here \b each.
    QCOMPARE(Form1->PatternPrefix, std::string("\\b"));
    QCOMPARE(Form1->PatternSuffix, std::string("\\b"));

    // Saved without "$$": the halves keep their values.
    Form1->PatternMenuItem->trigger();
    Form4->RegExpPatternEdit->setText(QStringLiteral("no placeholder"));
    Form4->SaveButton->click();
    // Only the prefix is compared; it stays at \b from the previous save.
    QCOMPARE(Form1->PatternPrefix, std::string("\\b"));
}

void HomographSearchTest::processedRecordsAreMarkedInTheGrid()
{
    ProgramUnderTest program;
    Form1->show();
    // Records are appended straight to the table without a search. The third field is 1 in the
    // first record and 0 in the second, and only the first is shown as processed.
    Form1->Table1.append({std::nullopt, "замок", "1", "старый зАмок стоял", 1});
    Form1->Table1.append({std::nullopt, "мука", "0", "мука и соль", 1});
    const QAbstractItemModel* grid = Form1->DBGrid1->model();
    const QModelIndex processed = grid->index(0, 2);
    const QModelIndex waiting = grid->index(1, 2);
    QCOMPARE(grid->data(processed, Qt::DisplayRole).toString(), QStringLiteral("замок"));
    // A processed record shows an icon in the word column, an accessible description naming
    // variant 1, and a foreground colour on its phrase.
    QVERIFY(!grid->data(processed, Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(grid->data(processed, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Обработано: вариант 1"));
    QVERIFY(grid->data(grid->index(0, 3), Qt::ForegroundRole).isValid());
    // The record with 0 sets none of these three roles.
    QVERIFY(!grid->data(waiting, Qt::DecorationRole).isValid());
    QVERIFY(!grid->data(waiting, Qt::AccessibleDescriptionRole).isValid());
    QVERIFY(!grid->data(grid->index(1, 3), Qt::ForegroundRole).isValid());
}

QTEST_MAIN(HomographSearchTest)
#include "tst_homograph_search.moc"
