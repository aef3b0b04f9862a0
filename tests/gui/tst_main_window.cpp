// The main window: layout, menus, the about box, page switching and closing.
#include "app/Forms.h"
#include "app/TAboutBox.h"
#include "app/TForm1.h"
#include "cleanup/TListForm.h"
#include "cleanup/TWordsListForm.h"
#include "settings/TForm2.h"
#include "settings/TForm4.h"
#include "speech/TBatchForm.h"
#include "speech/TContentsForm.h"
#include "speech/TDualListDialog.h"
#include "speech/TForm3.h"
#include "speech/TNotesForm.h"
#include "support/ProgramUnderTest.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowHasTitleSizeAndComponents();
    void menusCarryTheirCaptionsAndShortcuts();
    void allElevenWindowsAreCreated();
    void aboutBoxDoesNotBlockAndClosesWithOk();
    void qtTextsAreRussian();
    void leavingFilePageTakesTheViewIntoTheDocument();
    void closeAsksAndNoKeepsEverything();
    void closeWithYesShutsDown();
    void topPanelSaysWhatItsFieldsAreAndShowsTheBarOnlyAtWork();
};

void MainWindowTest::windowHasTitleSizeAndComponents()
{
    ProgramUnderTest program;
    Form1->show();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Вербоник"));
    QCOMPARE(Form1->size(), QSize(1004, 450));

    for (const char* name : {"DBNavigator1", "ComboBox1", "LinuxSearch", "ProgressBar1", "PageControl1",
                             "ViewText", "ControlPanel", "Panel4", "DBGrid1", "ReplaceRadioGroup",
                             "OmographList", "StatusBar1", "FilePopupMenu", "HomographPopupMenu"})
        QVERIFY2(Form1->findChild<QObject*>(QString::fromLatin1(name)) != nullptr, name);

    QVERIFY(!Form1->ControlPanel->isVisible());
    QVERIFY(!Form1->ComboBox1->isEnabled());
    QVERIFY(!Form1->LinuxSearch->isEnabled());
    QCOMPARE(Form1->PageControl1->tabText(0), QStringLiteral("Файл"));
    QCOMPARE(Form1->PageControl1->tabText(1), QStringLiteral("Омографы"));
    QCOMPARE(Form1->NavFirstButton->toolTip(), QStringLiteral(" Первая"));
    QCOMPARE(Form1->NavNextButton->toolTip(), QStringLiteral("Листать ->"));

    const QAbstractItemModel* grid = Form1->DBGrid1->model();
    QStringList titles;
    for (int column = 0; column < grid->columnCount(); ++column)
        titles << grid->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Частота", "Выбор", "Омограф", "Фраза"}));
    QCOMPARE(Form1->findChild<QPushButton*>("ControlCancelButton")->text(), QStringLiteral(" Отмена"));
}

void MainWindowTest::menusCarryTheirCaptionsAndShortcuts()
{
    ProgramUnderTest program;
    QStringList visibleMenus;
    for (QAction* action : Form1->menuBar()->actions())
        if (action->isVisible())
            visibleMenus << action->text();
    QVERIFY(visibleMenus.startsWith(QStringLiteral("Файл")));
    QVERIFY(visibleMenus.contains(QStringLiteral("Кодировка")));
    QCOMPARE(visibleMenus.last(), QStringLiteral("Справка"));

    QCOMPARE(Form1->OpenFileMenuItem->text(), QStringLiteral("Открыть"));
    QCOMPARE(Form1->ExitMenuItem->text(), QStringLiteral("Выход"));
    QCOMPARE(Form1->ExitMenuItem->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    QCOMPARE(Form1->EncodingMenuItem->text(), QStringLiteral("Неопределена"));
    QVERIFY(!Form1->EncodingMenuItem->isEnabled());
    QCOMPARE(Form1->AboutMenuItem->text(), QStringLiteral("О программе"));
}

void MainWindowTest::allElevenWindowsAreCreated()
{
    ProgramUnderTest program;
    const QList<QObject*> windows = {Form1, DualListDialog1, Form2, Form3, Form4, BatchForm,
                                     ListForm, ContentsForm, WordsListForm, NotesForm, AboutBox};
    const QStringList names = {"Form1", "DualListDialog1", "Form2", "Form3", "Form4", "BatchForm",
                               "ListForm", "ContentsForm", "WordsListForm", "NotesForm", "AboutBox"};
    for (int i = 0; i < windows.size(); ++i) {
        QVERIFY2(windows[i] != nullptr, qPrintable(names[i]));
        QCOMPARE(windows[i]->objectName(), names[i]);
    }
}

void MainWindowTest::aboutBoxDoesNotBlockAndClosesWithOk()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->AboutMenuItem->trigger();
    QVERIFY(AboutBox->isVisible());
    QVERIFY(!AboutBox->isModal());
    QCOMPARE(AboutBox->ProductNameLabel->text(), QStringLiteral("Вербоник"));
    QVERIFY(AboutBox->ProductNameLabel->font().bold());
    QVERIFY(!AboutBox->ProgramIcon->pixmap().isNull());
    QVERIFY(AboutBox->VersionLabel->text().startsWith(QStringLiteral("Версия ")));
    QCOMPARE(AboutBox->YearLabel->text(), QStringLiteral("2026"));
    QCOMPARE(AboutBox->OKButton->text(), QStringLiteral("OK"));
    QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
    QVERIFY(!AboutBox->isVisible());
}

void MainWindowTest::qtTextsAreRussian()
{
    ProgramUnderTest program;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Вербоник"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
}

void MainWindowTest::leavingFilePageTakesTheViewIntoTheDocument()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->ViewText->setPlainText(QStringLiteral("Замок\nна горе"));
    Form1->ShowHomographsMenuItem->trigger();
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->OmografTabSheet);
    QCOMPARE(QString::fromStdString(Form1->FileText), QStringLiteral("Замок\nна горе"));
    QVERIFY(Form1->ComboBox1->isEnabled());
    QVERIFY(Form1->LinuxSearch->isEnabled());

    // Commands of the homograph page edit the document; leaving the page shows the edit.
    Form1->FileText = "зАмок\nна горе";
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("зАмок\nна горе"));
    QVERIFY(!Form1->ComboBox1->isEnabled());
    QVERIFY(!Form1->LinuxSearch->isEnabled());
}

void MainWindowTest::closeAsksAndNoKeepsEverything()
{
    ProgramUnderTest program;
    Form1->show();
    // An opened text, unchanged: the plain question stands.
    Form1->OpenFile(program.writeFile(QStringLiteral("текст.txt"), "текст"));
    program.prompts.shown.clear();
    QSignalSpy shutDown(Form1, &TForm1::shutDown);

    program.prompts.answers.enqueue(false);
    Form1->ExitMenuItem->trigger();
    QCOMPARE(program.prompts.texts("question"), QStringList{QStringLiteral("Завершить работу?")});
    QCOMPARE(program.prompts.shown.first().caption, QStringLiteral("Вербоник"));
    QVERIFY(Form1->isVisible());
    QCOMPARE(shutDown.count(), 0);
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("текст"));
    QCOMPARE(Form1->FileText, std::string("текст"));
}

void MainWindowTest::closeWithYesShutsDown()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("текст.txt"), "текст"));
    Form1->ControlPanel->show();
    QSignalSpy shutDown(Form1, &TForm1::shutDown);

    program.prompts.answers.enqueue(true);
    QVERIFY(Form1->close());
    QCOMPARE(shutDown.count(), 1);
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Form1->ControlPanelTag, 2);  // a waiting replacement question ends as "cancel"
    QVERIFY(Form1->ViewText->toPlainText().isEmpty());
}

void MainWindowTest::topPanelSaysWhatItsFieldsAreAndShowsTheBarOnlyAtWork()
{
    ProgramUnderTest program;
    Form1->show();
    QCOMPARE(Form1->ComboBox1->placeholderText(), QStringLiteral("Омограф из списка"));
    QCOMPARE(Form1->LinuxSearch->placeholderText(), QStringLiteral("Начало омографа..."));
    QVERIFY(!Form1->LinuxSearch->toolTip().isEmpty());
    for (QWidget* field : {static_cast<QWidget*>(Form1->ComboBox1), static_cast<QWidget*>(Form1->LinuxSearch),
                           static_cast<QWidget*>(Form1->ProgressBar1)})
        QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));

    // At rest the bar is hidden and keeps its place; a long command shows it while it runs.
    QVERIFY(!Form1->ProgressBar1->isVisible());
    const QPoint searchAt = Form1->LinuxSearch->pos();
    bool shownWhileOpening = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { shownWhileOpening |= Form1->ProgressBar1->isVisible(); });
    watch.start(1);
    QString big;
    while (big.size() < 4000000)
        big += QStringLiteral("Старый замок стоял на горе.\n");
    Form1->OpenFile(program.writeFile(QStringLiteral("большая.txt"), big.toUtf8()));
    watch.stop();
    QVERIFY(shownWhileOpening);
    QVERIFY(!Form1->ProgressBar1->isVisible());
    QCOMPARE(Form1->LinuxSearch->pos(), searchAt);
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
