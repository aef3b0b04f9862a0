// Reviewing found homographs: replacement, navigation, filters, found-list files and import.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "homographs/FoundTableModel.h"
#include "support/FoundGrid.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

// The homograph list used by every search here: a UTF-8 byte-order mark, then one line per
// homograph, with the word before "=" and its stressed variants after it, separated by commas. In
// these tests the variants show up in OmographList at rows 1 and 2; for замок, row 2 is "замОк".
const QByteArray SmallList = "\xEF\xBB\xBF" "замок=зАмок,замОк\nмука=мУка,мукА\nатлас=Атлас,атлАс\n";

// Opens `text` with the small list and runs "Поиск всех омографов".
void searchIn(ProgramUnderTest& program, const QString& text)
{
    ::searchIn(program, SmallList, text);
}

// A book with атлас ×3, замок ×1, мука ×3, each occurrence on its own line.
const QString ThreeHomographs = QStringLiteral(
    "Атлас мира.\nСтарый атлас.\nНовый атлас.\nВот замок.\nМука тонкая.\nГде мука?\nНет, мука.");

// Types `text` into a widget as key presses carrying the characters.
void typeInto(QWidget* widget, const QString& text)
{
    // Each character becomes a press and a release with no key code, so the widget can act only on
    // the text the event carries.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QStringList shownOmographs()
{
    QStringList shown;
    // Walks the rows the table shows and maps each one to its record through shownRecord. The
    // result follows the active filter and keeps the shown order.
    for (std::size_t row = 0; row < Form1->Table1.shownCount(); ++row)
        shown << toQString(Form1->Table1.record(Form1->Table1.shownRecord(row)).omograph);
    return shown;
}

} // namespace

// Each slot runs its own ProgramUnderTest and search, so no case sees another case's found table.
// recNo counts from 1, while moveTo, current and record take indexes from 0. In ThreeHomographs,
// index 4 is the first мука, which recNo reports as 5.
class ReviewTest : public QObject {
    Q_OBJECT

private slots:
    void f4AndF2WalkHomographByHomograph();
    void frequencyFilterSkipsRareHomographs();
    void applyAtMostZeroFiltersWithOne();
    void sliderSetsTheNumberButNotBack();
    void selectAllMarksOnlyTheFilteredHomograph();
    void typingFindsTheFirstMatchingHomograph();
    void f3ReplacesTheCurrentRecordAndMovesOn();
    void checkBoxClickMakesItsRowCurrent();
    void aRefrainIsStressedLineByLine();
    void f3KeepsTheChoiceOfEveryOccurrenceInOnePhrase();
    void modeAllReplacesTheFilteredHomograph();
    void foundListSavesAndLoads();
    void brokenFoundListLeavesTheTableAsItWas();
    void importAndDeleteProcessed();
    void deleteAllAsksFirst();
    void pageDownEndsOnTheLastVisibleRow();
};

void ReviewTest::f4AndF2WalkHomographByHomograph()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    // After the search the first record, атлас, is current.
    QCOMPARE(Form1->Table1.recNo(), std::size_t{1});
    Form1->FilterCheckBox->setChecked(true);
    QCOMPARE(shownOmographs(), (QStringList{"атлас", "атлас", "атлас"}));

    // F4 moves the filter to the next homograph. Filtering to one homograph also switches the
    // replace mode to all, and the status gives how many homographs are shown.
    QTest::keyClick(Form1, Qt::Key_F4);
    QCOMPARE(shownOmographs(), QStringList{"замок"});
    QVERIFY(Form1->ReplaceAllRadio->isChecked());
    QCOMPARE(Form1->status(), QStringLiteral("Омографов - 1"));
    QTest::keyClick(Form1, Qt::Key_F4);
    QCOMPARE(shownOmographs(), (QStringList{"мука", "мука", "мука"}));
    QCOMPARE(Form1->Table1.recNo(), std::size_t{5});  // the homograph's first occurrence
    QTest::keyClick(Form1, Qt::Key_F4);                // the last homograph: filtered again
    QCOMPARE(shownOmographs(), (QStringList{"мука", "мука", "мука"}));
    // F2 goes back one homograph.
    QTest::keyClick(Form1, Qt::Key_F2);
    QCOMPARE(shownOmographs(), QStringList{"замок"});

    // With the box clear, one record at a time and the search's status.
    Form1->FilterCheckBox->setChecked(false);
    Form1->Table1.first();
    // Without the filter, Next steps a single record, from 1 to 2, and the status falls back to
    // the search's.
    Form1->NextButton->click();
    QCOMPARE(Form1->Table1.recNo(), std::size_t{2});
    QCOMPARE(Form1->status(), Form1->SearchStatus);
}

void ReviewTest::frequencyFilterSkipsRareHomographs()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    Form1->AtLeastRadio->setChecked(true);
    // At least 3: атлас and мука occur three times each and замок once, so замок's row is hidden.
    Form1->FilterSpinEdit->setValue(3);
    Form1->OkBitBtn->click();
    QCOMPARE(shownOmographs(), (QStringList{"атлас", "атлас", "атлас", "мука", "мука", "мука"}));
    QVERIFY(Form1->FilterMenuItem->isChecked());  // the panel and "Частота" are shown
    QVERIFY(!Form1->DBGrid1->isColumnHidden(0));

    Form1->FilterCheckBox->setChecked(true);
    // With the filter box on, Next skips замок, which the frequency filter leaves out, and lands
    // on мука.
    Form1->ActionFilterNext->trigger();
    QCOMPARE(shownOmographs(), (QStringList{"мука", "мука", "мука"}));

    // Cancel resets the mode to no filter and shows all 7 records again.
    Form1->CancelBitBtn->click();
    QVERIFY(Form1->NoFilterRadio->isChecked());
    QCOMPARE(Form1->Table1.shownCount(), std::size_t{7});
}

void ReviewTest::applyAtMostZeroFiltersWithOne()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    Form1->AtMostRadio->setChecked(true);
    Form1->FilterSpinEdit->setValue(0);
    // OK raises 0 to 1, and "at most 1" then leaves замок, the only homograph found once.
    Form1->OkBitBtn->click();
    QCOMPARE(Form1->FilterSpinEdit->value(), 1);
    QCOMPARE(shownOmographs(), QStringList{"замок"});
}

void ReviewTest::sliderSetsTheNumberButNotBack()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    // Both maxima equal the highest count in the table: 3, for атлас and for мука.
    QCOMPARE(Form1->FilterTrackBar->maximum(), 3);
    QCOMPARE(Form1->FilterSpinEdit->maximum(), 3);
    Form1->FilterTrackBar->setValue(2);
    QCOMPARE(Form1->FilterSpinEdit->value(), 2);
    Form1->FilterSpinEdit->setValue(3);
    // The link runs one way: changing the number leaves the slider at 2.
    QCOMPARE(Form1->FilterTrackBar->value(), 2);
}

void ReviewTest::selectAllMarksOnlyTheFilteredHomograph()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    // The box works only while the filter is on.
    QVERIFY(!Form1->SelectAllFilteredCheckBox->isEnabled());
    Form1->Table1.moveTo(4);  // мука
    Form1->FilterCheckBox->setChecked(true);
    QVERIFY(Form1->SelectAllFilteredCheckBox->isEnabled());
    Form1->SelectAllFilteredCheckBox->click();
    for (std::size_t i = 0; i < Form1->Table1.recordCount(); ++i) {
        const auto& record = Form1->Table1.record(i);
        // Only мука's three records get checked; every other record is either unchecked or has no
        // check value.
        QCOMPARE(record.check.value_or(false), record.omograph == "мука");
    }
}

void ReviewTest::typingFindsTheFirstMatchingHomograph()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    // The search runs as the text grows: "му" finds the first мука record, recNo 5.
    typeInto(Form1->LinuxSearch, QStringLiteral("му"));
    QCOMPARE(Form1->Table1.recNo(), std::size_t{5});
    Form1->Table1.first();
    Form1->LinuxSearch->clear();
    typeInto(Form1->LinuxSearch, QStringLiteral("Му"));  // letter case counts
    // "Му" matches no homograph, so the record set by first() stays current.
    QCOMPARE(Form1->Table1.recNo(), std::size_t{1});

    // Enter opens the drop-down list on the homograph; choosing it filters to it.
    Form1->LinuxSearch->setText(QStringLiteral("за"));
    QTest::keyClick(Form1->LinuxSearch, Qt::Key_Return);
    QCOMPARE(Form1->ComboBox1->currentText(), QStringLiteral("замок"));
    QVERIFY(Form1->LinuxSearch->text().isEmpty());
    // The popup is closed before the change handler is called directly, and the handler filters to
    // the combo's homograph.
    Form1->ComboBox1->hidePopup();
    Form1->ComboBox1Change();
    QCOMPARE(shownOmographs(), QStringList{"замок"});
    QCOMPARE(Form1->status(), QStringLiteral("Омографов - 1"));
}

void ReviewTest::f3ReplacesTheCurrentRecordAndMovesOn()
{
    ProgramUnderTest program;
    // Two records of замок, the first with a capital letter.
    searchIn(program, QStringLiteral("Замок стоит.\nА замок пуст."));
    QVERIFY(Form1->ReplaceButton->isEnabled());
    Form1->Table1.first();
    Form1->OmographList->setCurrentRow(2);
    QTest::keyClick(Form1, Qt::Key_F3);
    QCOMPARE(Form1->FileText, std::string("ЗамОк стоит.\nА замок пуст."));  // the capital stays
    QCOMPARE(Form1->status(), QStringLiteral("Необработанных омографов в тексте: 1"));
    // The record's index field now holds the chosen row as text, "2"; untouched records keep "0",
    // as the check-box test shows.
    QCOMPARE(Form1->Table1.record(0).index, std::string("2"));
    // F3 then moves to the next record, recNo 2, and selects the first variant row.
    QCOMPARE(Form1->Table1.recNo(), std::size_t{2});
    QCOMPARE(Form1->OmographList->currentRow(), 1);  // the next record's variants, first selected

    // A multi-record mode without the filter acts on the current record, and says so.
    Form1->ReplaceAllRadio->setChecked(true);
    // Row 1, "зАмок", is still selected from the move, so the second record gets it.
    Form1->ReplaceButton->click();
    QCOMPARE(Form1->FileText, std::string("ЗамОк стоит.\nА зАмок пуст."));
    QCOMPARE(Form1->status(), QStringLiteral("Фильтр не включён: заменена только текущая запись. "
                                             "Необработанных омографов в тексте: 0"));
    // The File page shows the changed text once it is made current.
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("ЗамОк стоит.\nА зАмок пуст."));

    // On the "Файл" page F3 does nothing.
    Form1->FileText = "x";
    // FileText is changed behind the page, and the unchanged view shows that the action neither
    // replaced nor redrew anything.
    Form1->ActionReplace->trigger();
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("ЗамОк стоит.\nА зАмок пуст."));
}

void ReviewTest::checkBoxClickMakesItsRowCurrent()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    Form1->Table1.first();  // атлас, record 1
    QCOMPARE(Form1->OmographList->item(1)->text(), QStringLiteral("Атлас"));
    // The "Выбор" box of the fifth row (мука, "Мука тонкая.").
    const QModelIndex box = Form1->Table1Model->index(4, 1);
    QCOMPARE(Form1->Table1Model->data(box.siblingAtColumn(2), Qt::DisplayRole).toString(), QStringLiteral("мука"));
    Form1->DBGrid1->scrollTo(box);
    const QRect cell = Form1->DBGrid1->visualRect(box);
    // An option with only the cell rectangle and the check-indicator feature lets the grid's style
    // report the indicator's rectangle, so the click lands on the box and not elsewhere in the
    // cell.
    const QStyleOptionViewItem option = [&] {
        QStyleOptionViewItem o;
        o.rect = cell;
        o.features = QStyleOptionViewItem::HasCheckIndicator;
        return o;
    }();
    const QRect indicator =
        Form1->DBGrid1->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, Form1->DBGrid1);
    QTest::mouseClick(Form1->DBGrid1->viewport(), Qt::LeftButton, {}, indicator.center());
    // Clicking the box makes row 4 current and checks it, and the variant list switches to мука.
    QCOMPARE(Form1->Table1.current(), std::size_t{4});
    QVERIFY(Form1->Table1.record(4).check.value_or(false));
    QCOMPARE(Form1->OmographList->item(1)->text(), QStringLiteral("мУка"));
    Form1->OmographList->setCurrentRow(2);
    QTest::keyClick(Form1, Qt::Key_F3);
    // Row 2, "мукА", keeps the phrase's capital letter.
    QCOMPARE(Form1->Table1.record(4).phrase, std::string("МукА тонкая."));
    // The first record stays unprocessed.
    QCOMPARE(Form1->Table1.record(0).index, std::string("0"));
}

void ReviewTest::aRefrainIsStressedLineByLine()
{
    ProgramUnderTest program;
    // Three identical lines, so each F3 must replace the occurrence on its own line rather than
    // the first match in the text.
    searchIn(program, QStringLiteral("Старый замок спит.\nСтарый замок спит.\nСтарый замок спит.\nИ мука."));
    Form1->Table1.first();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(toQString(Form1->Table1.currentRecord()->omograph), QStringLiteral("замок"));
        // Row 1 is "зАмок". F3 moves on, so the next pass of the loop finds the next замок
        // current.
        Form1->OmographList->setCurrentRow(1);
        QTest::keyClick(Form1, Qt::Key_F3);
    }
    QCOMPARE(Form1->FileText,
             std::string("Старый зАмок спит.\nСтарый зАмок спит.\nСтарый зАмок спит.\nИ мука."));
    // No failure to tell: the status line gives what is left.
    QCOMPARE(Form1->status(), QStringLiteral("Необработанных омографов в тексте: 1"));

    // Only records really replaced are removed; a phrase gone from the text says so.
    Form1->FileText = "Старый зАмок спит.\nСтарый зАмок спит.\nСтарый зАмок спит.\nИ вот.";
    Form1->Table1.last();
    QCOMPARE(toQString(Form1->Table1.currentRecord()->omograph), QStringLiteral("мука"));
    QTest::keyClick(Form1, Qt::Key_F3);
    QCOMPARE(Form1->status(), QStringLiteral("Фраза не найдена в тексте: И мука. Необработанных омографов в тексте: 1"));
    // Deleting processed records removes the three replaced ones; the мука record, never replaced,
    // stays.
    Form1->DeleteHomographsMenuItem->trigger();
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{1});
    QCOMPARE(Form1->Table1.record(0).phrase, std::string("И мука."));
}

void ReviewTest::f3KeepsTheChoiceOfEveryOccurrenceInOnePhrase()
{
    {
        // The second record's phrase also holds the first occurrence; each F3 writes its own word.
        ProgramUnderTest program;
        searchIn(program, QStringLiteral(
                              "Сторож открывал тяжёлый замок на воротах. «Замок» — так называли его в деревне."));
        // Two occurrences give two records, and the default mode replaces under the cursor.
        QCOMPARE(Form1->Table1.recordCount(), std::size_t{2});
        QVERIFY(Form1->ReplaceUnderCursorRadio->isChecked());
        Form1->Table1.first();
        QCOMPARE(Form1->OmographList->item(2)->text(), QStringLiteral("замОк"));
        Form1->OmographList->setCurrentRow(2);
        QTest::keyClick(Form1, Qt::Key_F3);
        // F3 moved on to the second occurrence.
        QCOMPARE(Form1->Table1.recNo(), std::size_t{2});
        QCOMPARE(Form1->OmographList->item(1)->text(), QStringLiteral("зАмок"));
        Form1->OmographList->setCurrentRow(1);
        QTest::keyClick(Form1, Qt::Key_F3);
        QCOMPARE(Form1->FileText,
                 std::string("Сторож открывал тяжёлый замОк на воротах. «ЗАмок» — так называли его в деревне."));
        QCOMPARE(Form1->status(), QStringLiteral("Необработанных омографов в тексте: 0"));
        // Each phrase is a window of the text around its occurrence: the first runs from the start
        // to "— ", the second from "тяжёлый" to "его ". The second window already holds the first
        // choice, "замОк", and its own F3 kept it while writing "ЗАмок".
        QCOMPARE(Form1->Table1.record(0).phrase,
                 std::string("Сторож открывал тяжёлый замОк на воротах. «Замок» — "));
        QCOMPARE(Form1->Table1.record(1).phrase,
                 std::string("тяжёлый замОк на воротах. «ЗАмок» — так называли его "));
        Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
        QCOMPARE(Form1->ViewText->toPlainText(),
                 QStringLiteral("Сторож открывал тяжёлый замОк на воротах. «ЗАмок» — так называли его в деревне."));
    }
    {
        // One short line: both records have the whole line as their phrase.
        ProgramUnderTest program;
        // Both occurrences are in one short line, so each record's phrase is the whole line.
        searchIn(program, QStringLiteral("Мука и мука — одно слово."));
        Form1->Table1.first();
        Form1->OmographList->setCurrentRow(1);
        QTest::keyClick(Form1, Qt::Key_F3);
        Form1->OmographList->setCurrentRow(2);
        QTest::keyClick(Form1, Qt::Key_F3);
        // The first F3 wrote row 1, "мУка", keeping the capital as "МУка"; the second wrote row 2,
        // "мукА".
        QCOMPARE(Form1->FileText, std::string("МУка и мукА — одно слово."));
        QCOMPARE(Form1->status(), QStringLiteral("Необработанных омографов в тексте: 0"));
        // The index fields hold the rows chosen, 1 and 2.
        QCOMPARE(Form1->Table1.record(0).index, std::string("1"));
        QCOMPARE(Form1->Table1.record(1).index, std::string("2"));
        // Both are processed, the first one too although its phrase was taken before the second F3.
        Form1->DeleteHomographsMenuItem->trigger();
        QCOMPARE(Form1->Table1.recordCount(), std::size_t{0});
        QCOMPARE(Form1->status(), QStringLiteral("Необработано: 0"));
    }
}

void ReviewTest::modeAllReplacesTheFilteredHomograph()
{
    ProgramUnderTest program;
    searchIn(program, QStringLiteral("Мука тонкая.\nГде мука?\nА замок стоит."));
    // Index 2, counted from 0, is the second мука, which later checks see as recNo 3.
    Form1->Table1.moveTo(2);  // мука, second record
    Form1->FilterCheckBox->setChecked(true);
    Form1->ReplaceAllRadio->setChecked(true);
    Form1->OmographList->setCurrentRow(1);
    // With the filter on, mode all writes row 1, "мУка", into both мука records, and the capital
    // at the start of the text stays.
    Form1->ActionReplace->trigger();
    QCOMPARE(Form1->FileText, std::string("МУка тонкая.\nГде мУка?\nА замок стоит."));
    QCOMPARE(Form1->status(), QStringLiteral("Заменено записей: 2 (из них обработанных ранее: 0). Не найдено: 0. "
                                             "Необработанных омографов в тексте: 1"));
    // Again: both records had been decided already, and the search's status tells the count.
    Form1->ActionReplace->trigger();
    QCOMPARE(Form1->status(), QStringLiteral("Заменено записей: 2 (из них обработанных ранее: 2). Не найдено: 0. "
                                             "Необработанных омографов в тексте: 1"));
    QVERIFY(Form1->SearchStatus.startsWith(QStringLiteral("Необработанных омографов в тексте: 1. Время обработки: ")));
    // The current record is kept, and no override cursor is left set once the replacement ends.
    QCOMPARE(Form1->Table1.recNo(), std::size_t{3});  // the record that was current
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // With the automatic advance the filter moves on after a multi-record replacement.
    Form1->AutoNextMenuItem->setChecked(true);
    Form1->ActionFilterPrior->trigger();
    QCOMPARE(shownOmographs(), QStringList{"замок"});
}

void ReviewTest::foundListSavesAndLoads()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    // One record is checked so that the check value's round trip is tested too.
    Form1->Table1.setCheck(1, true);
    const std::vector<verbonik::FoundRecord> before = Form1->Table1.records();
    // The found-list name follows the opened book: book.omo.
    QCOMPARE(Form1->FoundListFileName, QStringLiteral("book.omo"));

    const QString path = program.currentFolder() + QStringLiteral("/book.omo");
    program.prompts.answers.enqueue(path);
    Form1->HomographSaveMenuItem->trigger();
    QCOMPARE(program.prompts.shown.last().filter, QStringLiteral("Список найденных омографов (*.omo)"));
    // The save prompt is offered that default name.
    QVERIFY(program.prompts.shown.last().text.endsWith(QStringLiteral("book.omo")));
    QCOMPARE(Form1->status(), QStringLiteral("Список найденных омографов сохранён: %1 записей").arg(before.size()));

    // The table is emptied, so the load must rebuild it from the file alone.
    Form1->Table1.clear();
    program.prompts.answers.enqueue(path);
    Form1->HomographLoadMenuItem->trigger();
    QCOMPARE(program.prompts.shown.last().caption, QStringLiteral("Открыть файл"));
    QCOMPARE(Form1->Table1.recordCount(), before.size());
    QCOMPARE(Form1->status(), QStringLiteral("Список найденных омографов загружен: %1 записей").arg(before.size()));
    // Field by field, the homograph, phrase, check and count come back as saved.
    for (std::size_t i = 0; i < before.size(); ++i) {
        QCOMPARE(Form1->Table1.record(i).omograph, before[i].omograph);
        QCOMPARE(Form1->Table1.record(i).phrase, before[i].phrase);
        QCOMPARE(Form1->Table1.record(i).check, before[i].check);
        QCOMPARE(Form1->Table1.record(i).count, before[i].count);
    }
    // A load switches to the homographs page, puts 3 homographs in the combo and sets the
    // frequency maximum to 3.
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->OmografTabSheet);
    QCOMPARE(Form1->ComboBox1->count(), 3);
    QCOMPARE(Form1->FilterSpinEdit->maximum(), 3);
}

void ReviewTest::brokenFoundListLeavesTheTableAsItWas()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    // A plain-text file answers the open prompt.
    program.prompts.answers.enqueue(program.writeFile(QStringLiteral("broken.omo"), "not a found list"));
    Form1->HomographLoadMenuItem->trigger();
    QVERIFY(program.prompts.texts("choice").isEmpty());  // a table fresh from a search is no work to lose
    QCOMPARE(program.prompts.texts("error").size(), 1);
    // The search's 7 records remain and the page is not switched.
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{7});
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->FileTabSheet);
    QVERIFY(Form1->isVisible());
}

void ReviewTest::importAndDeleteProcessed()
{
    ProgramUnderTest program;
    searchIn(program, QStringLiteral("Старый замок.\nГде мука?"));
    // The imported list has four lines: three with "=", each giving a homograph and a phrase, and
    // one without. Together they give two unprocessed records, замок and мука.
    const QByteArray list = "\xEF\xBB\xBF" "замок=Старый замок.\nмука=Где мУка?\nбез знака\nмука=мука и соль";
    program.prompts.answers.enqueue(program.writeFile(QStringLiteral("balabolka.txt"), list));
    Form1->OmographImportMenuItem->trigger();
    // The open prompt starts in the program folder.
    QCOMPARE(program.prompts.shown.last().text, program.programFolder());
    QCOMPARE(Form1->status(), QStringLiteral("Необработано: 2"));
    QCOMPARE(shownOmographs(), (QStringList{"замок", "мука"}));
    QCOMPARE(Form1->ComboBox1->count(), 2);
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->OmografTabSheet);

    // Replace the first record, then delete what is processed.
    Form1->Table1.first();
    Form1->OmographList->setCurrentRow(1);
    // Row 1 of замок replaces the first record; deleting the processed records then leaves only
    // мука.
    Form1->ActionReplace->trigger();
    Form1->DeleteHomographsMenuItem->trigger();
    QCOMPARE(Form1->status(), QStringLiteral("Необработано: 1"));
    QCOMPARE(shownOmographs(), QStringList{"мука"});
}

void ReviewTest::deleteAllAsksFirst()
{
    ProgramUnderTest program;
    searchIn(program, ThreeHomographs);
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    // The answer is queued before the key press, because the question is asked during it.
    program.prompts.answers.enqueue(false);
    // On the File page Ctrl+N asks first, and the "no" answer leaves the text.
    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(program.prompts.texts("question"), QStringList{QStringLiteral("Удалить?")});
    QVERIFY(!Form1->ViewText->toPlainText().isEmpty());

    program.prompts.answers.enqueue(true);
    Form1->DeleteAllMenuItem->trigger();
    QVERIFY(Form1->ViewText->toPlainText().isEmpty());
    QVERIFY(Form1->FileText.empty());
    QCOMPARE(Form1->ComboBox1->count(), 0);
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{7});  // the found table is not touched
}

void ReviewTest::pageDownEndsOnTheLastVisibleRow()
{
    ProgramUnderTest program;
    QString text;
    // 60 lines with one замок each give more rows than fit on one page of the grid.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("Строка %1, замок.\n").arg(i);
    searchIn(program, text);
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{60});
    Form1->Table1.first();
    Form1->ActionDBGridPageDown->trigger();
    // More than one visible row keeps the check meaningful. From recNo 1, a page down lands on the
    // recNo equal to the visible row count; with 20 rows visible it lands on 20.
    QVERIFY(Form1->GridVisibleRows > 1);
    QCOMPARE(Form1->Table1.recNo(), static_cast<std::size_t>(Form1->GridVisibleRows));
}

QTEST_MAIN(ReviewTest)
#include "tst_review.moc"
