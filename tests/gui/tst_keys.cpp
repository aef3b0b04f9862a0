// Keys of the main window: the usual file keys, Alt-letter access to every menu, Tab out of
// the grid and paging in it.
#include "app/Forms.h"
#include "app/GuideWindow.h"
#include "app/TForm1.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

const QByteArray SmallList = "\xEF\xBB\xBF" "мука=мУка,мукА\nатлас=Атлас,атлАс\n";

void showActive()
{
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// The letter after a single "&", upper-cased; none when there is none.
QChar mnemonic(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        ++i;
    }
    return QChar();
}

bool isCyrillic(QChar letter)
{
    return letter.script() == QChar::Script_Cyrillic;
}

// Every menu of the window: the bar's menus, their submenus and the context menus.
QList<QMenu*> allMenus()
{
    QList<QMenu*> menus = {Form1->FilePopupMenu, Form1->HomographPopupMenu};
    QList<QMenu*> pending;
    for (QAction* action : Form1->menuBar()->actions())
        if (action->menu() != nullptr && action->isVisible())
            pending << action->menu();
    while (!pending.isEmpty()) {
        QMenu* menu = pending.takeFirst();
        menus << menu;
        for (QAction* action : menu->actions())
            if (action->menu() != nullptr)
                pending << action->menu();
    }
    return menus;
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysStartTheirCommands_data();
    void keysStartTheirCommands();
    void saveKeysWrite();
    void everyMenuAndItemHasItsOwnLetter();
    void tabLeavesTheGridBothWays();
    void pageKeysPageTheGridAsAltSpaceDoes();
};

void KeysTest::keysStartTheirCommands_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("kind");     // what the command shows
    QTest::addColumn<QString>("caption");  // its title or text

    QTest::newRow("Ctrl+O") << QKeySequence("Ctrl+O") << "open" << "Открыть файл";
    QTest::newRow("Ctrl+Shift+S") << QKeySequence("Ctrl+Shift+S") << "save" << "";
    QTest::newRow("Ctrl+Q") << QKeySequence("Ctrl+Q") << "question" << "Завершить работу?";
    QTest::newRow("Alt+X") << QKeySequence("Alt+X") << "question" << "Завершить работу?";
    QTest::newRow("F1") << QKeySequence("F1") << "window" << "Руководство";
    QTest::newRow("Alt+F") << QKeySequence("Alt+F") << "filter" << "";
}

void KeysTest::keysStartTheirCommands()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    ProgramUnderTest program;
    showActive();
    program.prompts.answers.enqueue(kind == QStringLiteral("question") ? QVariant(false) : QVariant(QString()));
    const bool filterBefore = Form1->FilterMenuItem->isChecked();

    QTest::keySequence(Form1, keys);
    if (kind == QStringLiteral("window")) {
        auto* guide = Form1->findChild<GuideWindow*>();
        QVERIFY(guide != nullptr && guide->isVisible());
        QCOMPARE(guide->windowTitle(), caption);
    } else if (kind == QStringLiteral("filter")) {
        QCOMPARE(Form1->FilterMenuItem->isChecked(), !filterBefore);
    } else {
        QCOMPARE(program.prompts.shown.size(), 1);
        QCOMPARE(program.prompts.shown.first().kind, kind);
        const auto& shown = program.prompts.shown.first();
        QCOMPARE(kind == QStringLiteral("question") ? shown.text : shown.caption, caption);
    }
    QVERIFY(Form1->isVisible());
}

void KeysTest::saveKeysWrite()
{
    ProgramUnderTest program;
    showActive();
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), "Текст."));
    // Before a first "Сохранить как..." Ctrl+S asks where to save, as that does.
    QVERIFY(!Form1->SaveFileMenuItem->isEnabled());
    const QString saved = program.currentFolder() + QStringLiteral("/сохранённая.txt");
    program.prompts.answers.enqueue(QStringList{saved, QStringLiteral("Текстовые файлы (UTF8) (*.txt)")});
    QTest::keySequence(Form1, QKeySequence("Ctrl+S"));
    QCOMPARE(program.prompts.texts("save").size(), 1);
    QVERIFY(QFile::exists(saved));
    QFile::remove(saved);
    // Then it writes the same file again without asking.
    QTest::keySequence(Form1, QKeySequence("Ctrl+S"));
    QVERIFY(QFile::exists(saved));
    QCOMPARE(program.prompts.shown.size(), 1);
    // Ctrl+Shift+S asks again.
    const QString other = program.currentFolder() + QStringLiteral("/другая.txt");
    program.prompts.answers.enqueue(QStringList{other, QStringLiteral("Текстовые файлы (UTF8) (*.txt)")});
    QTest::keySequence(Form1, QKeySequence("Ctrl+Shift+S"));
    QCOMPARE(program.prompts.texts("save").size(), 2);
    QVERIFY(QFile::exists(other));
}

void KeysTest::everyMenuAndItemHasItsOwnLetter()
{
    ProgramUnderTest program;
    // The bar's letters are pressed with Alt: none may be a key the window already uses
    // (Alt+F and Alt+X, which a Russian layout gives as А and Ч, and the question panel's
    // " &Да" and " &Нет").
    QString barLetters;
    for (QAction* action : Form1->menuBar()->actions()) {
        if (!action->isVisible())
            continue;
        const QChar letter = mnemonic(action->text());
        QVERIFY2(isCyrillic(letter), qPrintable(action->text()));
        QVERIFY2(!barLetters.contains(letter), qPrintable(action->text()));
        QVERIFY2(!QStringLiteral("АЧДН").contains(letter), qPrintable(action->text()));
        barLetters += letter;
    }
    QCOMPARE(barLetters, QStringLiteral("ФПОТУКС"));

    // The items of each menu: a letter each, none twice in one menu. The encoding's one item
    // is a caption that changes with the file, and so is the note of an empty recent list; the
    // Ivona submenu's name has no Russian letter; the recent files are numbered.
    for (QMenu* menu : allMenus()) {
        QString letters;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action == Form1->EncodingMenuItem ||
                action->objectName() == QStringLiteral("EmptyRecentMenuItem"))
                continue;
            const QChar letter = mnemonic(action->text());
            const bool latinAllowed = action->menu() == Form1->IvonaMenu || letter.isDigit();
            QVERIFY2(isCyrillic(letter) || (latinAllowed && !letter.isNull()),
                     qPrintable(menu->objectName() + QStringLiteral(": ") + action->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(menu->objectName() + QStringLiteral(": ") + action->text()));
            letters += letter;
        }
    }
}

void KeysTest::tabLeavesTheGridBothWays()
{
    ProgramUnderTest program;
    program.writeProgramFile(QStringLiteral("Homographs.hmg"), SmallList);
    showActive();
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), "Мука.\nАтлас.\nМука."));
    Form1->SearchAllMenuItem->trigger();
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->OmografTabSheet);
    Form1->DBGrid1->setFocus();
    QCOMPARE(QApplication::focusWidget(), Form1->DBGrid1);

    // The disabled "X" is passed over; so are the modes that are not chosen.
    QVERIFY(!Form1->SelectAllFilteredCheckBox->isEnabled());
    const QList<QWidget*> forward = {Form1->OmographList, Form1->ReplaceUnderCursorRadio, Form1->FilterCheckBox,
                                     Form1->ReplaceButton, Form1->PriorButton, Form1->NextButton};
    for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        while (QApplication::focusWidget() != expected &&
               qobject_cast<QRadioButton*>(QApplication::focusWidget()) != nullptr)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected->objectName());
    }
    Form1->OmographList->setFocus();
    QTest::keyClick(Form1->OmographList, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), Form1->DBGrid1);
    // Shift+Tab leaves the grid too.
    QTest::keyClick(Form1->DBGrid1, Qt::Key_Backtab);
    QVERIFY(QApplication::focusWidget() != Form1->DBGrid1);
}

void KeysTest::pageKeysPageTheGridAsAltSpaceDoes()
{
    ProgramUnderTest program;
    program.writeProgramFile(QStringLiteral("Homographs.hmg"), SmallList);
    showActive();
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("Строка %1, мука.\n").arg(i);
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), text.toUtf8()));
    Form1->SearchAllMenuItem->trigger();
    Form1->DBGrid1->setFocus();

    // From the same place, the key and the action land on the same record.
    const auto fromTheTop = [](const std::function<void()>& step) {
        Form1->Table1.first();
        step();
        return Form1->Table1.recNo();
    };
    const auto key = [](Qt::Key key) { return [key] { QTest::keyClick(Form1->DBGrid1, key); }; };
    const std::size_t byAltSpace = fromTheTop([] { Form1->ActionDBGridPageDown->trigger(); });
    QVERIFY(byAltSpace > 1);
    QCOMPARE(fromTheTop(key(Qt::Key_PageDown)), byAltSpace);

    const auto downTwiceThen = [&key](const std::function<void()>& step) {
        return [&key, step] {
            key(Qt::Key_PageDown)();
            key(Qt::Key_PageDown)();
            step();
        };
    };
    const std::size_t byCtrlSpace = fromTheTop(downTwiceThen([] { Form1->ActionDBGridPageUp->trigger(); }));
    QVERIFY(byCtrlSpace < fromTheTop(downTwiceThen([] {})));
    QCOMPARE(fromTheTop(downTwiceThen(key(Qt::Key_PageUp))), byCtrlSpace);
}

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
