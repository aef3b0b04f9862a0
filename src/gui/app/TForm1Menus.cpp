// The menu bar and the context menus of the main window.
#include "app/TForm1.h"

#include "document/RecentFilesMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

// Creates the commands that live on the window rather than in a menu, with their shortcuts.
// buildMenus calls it first because the file popup menu reuses ActionDeleteAll. DBGrid1 must
// already exist, since the grid keys are attached to it.
void TForm1::buildActions()
{
    // Each action is parented to the form, so the form deletes it. It is also added to the form,
    // because a shortcut only works on an action that belongs to a shown widget. Most of these
    // actions sit in no menu at all.
    auto makeAction = [this](const char* name, const QString& text, const QKeySequence& key, void (TForm1::*command)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        // With WindowShortcut the key fires wherever the focus is inside this window, not only in
        // the grid.
        action->setShortcutContext(Qt::WindowShortcut);
        this->addAction(action);
        // The action's triggered signal is routed to the given member command through
        // connectCommand, the same way every menu item below is wired.
        connectCommand(action, &QAction::triggered, command);
        return action;
    };
    // F3 replaces, while F2 and F4 step back and forward through the homographs. These keys exist
    // only as window shortcuts.
    ActionReplace = makeAction("ActionReplace", QStringLiteral("Заменить"), QKeySequence(Qt::Key_F3),
                              &TForm1::ActionReplaceExecute);
    ActionFilterPrior = makeAction("ActionFilterPrior", QStringLiteral("Предыдущий омограф"), QKeySequence(Qt::Key_F2),
                                  &TForm1::ActionFilterPriorExecute);
    ActionFilterNext = makeAction("ActionFilterNext", QStringLiteral("Следующий омограф"), QKeySequence(Qt::Key_F4),
                                 &TForm1::ActionFilterNextExecute);
    // Ctrl+Space and Alt+Space page the grid up and down from anywhere in the window.
    ActionDBGridPageUp = makeAction("ActionDBGridPageUp", QStringLiteral("Страница вверх"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Space), &TForm1::ActionDBGridPageUpExecute);
    ActionDBGridPageDown = makeAction("ActionDBGridPageDown", QStringLiteral("Страница вниз"),
                                     QKeySequence(Qt::ALT | Qt::Key_Space), &TForm1::ActionDBGridPageDownExecute);
    ActionDeleteAll = makeAction("ActionDeleteAll", QStringLiteral("&Удалить всё"), QKeySequence(Qt::CTRL | Qt::Key_N),
                                &TForm1::ActionDeleteAllExecute);
    // DeleteAllMenuItem is the same object as ActionDeleteAll. Enabling or renaming it therefore
    // also changes the entry added to FilePopupMenu later on.
    DeleteAllMenuItem = ActionDeleteAll;

    // Most window managers keep Alt+Space for themselves: Page Down and Page Up in the grid
    // page the same way, Ctrl+Space and Alt+Space still do.
    const auto gridKey = [this](const char* name, Qt::Key key, void (TForm1::*command)()) {
        // The action is parented to the grid, so it is deleted together with DBGrid1.
        auto* action = new QAction(DBGrid1);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        // WidgetShortcut limits Page Up and Page Down to the moments when the grid itself has
        // focus. In other widgets those keys keep their usual meaning.
        action->setShortcutContext(Qt::WidgetShortcut);
        DBGrid1->addAction(action);
        connectCommand(action, &QAction::triggered, command);
    };
    // These run the same two commands as Ctrl+Space and Alt+Space, so both pairs of keys page the
    // grid alike.
    gridKey("GridPageDownKey", Qt::Key_PageDown, &TForm1::ActionDBGridPageDownExecute);
    gridKey("GridPageUpKey", Qt::Key_PageUp, &TForm1::ActionDBGridPageUpExecute);
}

// Builds the menu bar, the submenus and the two context menus, and wires each entry to its
// command. FilePopupMenu and HomographPopupMenu are only filled here, so they must be created
// before this runs.
void TForm1::buildMenus()
{
    // This must come first: ActionDeleteAll has to exist before it is appended to FilePopupMenu.
    buildActions();
    auto addMenu = [this](const char* name, const QString& title) {
        // Menus appear in the bar in the order they are added here, from File to Help.
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    // Each object name matches the member that holds the menu.
    FileMenu = addMenu("FileMenu", QStringLiteral("&Файл"));
    SearchMenu = addMenu("SearchMenu", QStringLiteral("&Поиск"));
    HomographsMenu = addMenu("HomographsMenu", QStringLiteral("&Омографы"));
    // Alt+Н belongs to " &Нет" of the question panel.
    SettingsMenu = addMenu("SettingsMenu", QStringLiteral("Нас&тройки"));
    UtilitiesMenu = addMenu("UtilitiesMenu", QStringLiteral("&Утилиты"));
    EncodingMenu = addMenu("EncodingMenu", QStringLiteral("&Кодировка"));
    HelpMenu = addMenu("HelpMenu", QStringLiteral("&Справка"));

    // QMenu::addAction creates the action with the menu as its parent. The helper returns that
    // action so the caller can add shortcuts, make it checkable or connect it.
    auto addItem = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    OpenFileMenuItem = addItem(FileMenu, "OpenFileMenuItem", QStringLiteral("&Открыть"));
    OpenFileMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connectCommand(OpenFileMenuItem, &QAction::triggered, &TForm1::OpenFileMenuItemClick);
    SaveFileMenuItem = addItem(FileMenu, "SaveFileMenuItem", QStringLiteral("&Сохранить"));
    SaveFileMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Save starts out disabled. While it stays disabled, the saveKey action below takes over
    // Ctrl+S.
    SaveFileMenuItem->setEnabled(false);
    connectCommand(SaveFileMenuItem, &QAction::triggered, &TForm1::SaveFileMenuItemClick);
    SaveAsFileMenuItem = addItem(FileMenu, "SaveAsFileMenuItem", QStringLiteral("Сохранить &как..."));
    SaveAsFileMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connectCommand(SaveAsFileMenuItem, &QAction::triggered, &TForm1::SaveAsFileMenuItemClick);
    // While "Сохранить" waits for a first "Сохранить как...", Ctrl+S asks for the file as that
    // does: the keys always save.
    auto* saveKey = new QAction(this);
    // This hidden action has no text and sits in no menu. It exists only to carry the second
    // Ctrl+S binding.
    saveKey->setObjectName(QStringLiteral("SaveAsKeyAction"));
    saveKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveKey->setShortcutContext(Qt::WindowShortcut);
    addAction(saveKey);
    connectCommand(saveKey, &QAction::triggered, &TForm1::SaveAsFileMenuItemClick);
    // Keeps exactly one of the two Ctrl+S actions enabled at any time. If both were enabled with
    // the same key, Qt would treat the shortcut as ambiguous and trigger neither. For example,
    // with Save disabled, saveKey is enabled and Ctrl+S opens Save As; once Save is enabled,
    // saveKey turns off and Ctrl+S saves directly.
    const auto followSave = [this, saveKey] { saveKey->setEnabled(!SaveFileMenuItem->isEnabled()); };
    // Using saveKey as the context object ties the connection's lifetime to saveKey.
    connect(SaveFileMenuItem, &QAction::enabledChanged, saveKey, followSave);
    // enabledChanged fires only when the state changes, so the setEnabled(false) above has to be
    // mirrored once by hand.
    followSave();
    QMenu* recent = FileMenu->addMenu(QStringLiteral("&Недавние файлы"));
    recent->setObjectName(QStringLiteral("RecentFilesMenu"));
    // The submenu's own action in the File menu gets a name of its own, separate from the menu's
    // name.
    recent->menuAction()->setObjectName(QStringLiteral("RecentFilesMenuItem"));
    // A path chosen from the recent-files submenu is opened through OpenAnyFile, wrapped in
    // guarded in the same way the commands are.
    recentFiles_ = new RecentFilesMenu(recent);
    connect(recentFiles_, &RecentFilesMenu::openRequested, this,
            [this](const QString& path) { guarded([this, &path] { OpenAnyFile(path); }); });
    FileMenu->addSeparator();
    ExitMenuItem = addItem(FileMenu, "ExitMenuItem", QStringLiteral("&Выход"));
    // Alt+X and Ctrl+Q both trigger the same Exit action.
    ExitMenuItem->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // Exit calls close() on the window instead of quitting the application, so the window's own
    // close handling still runs.
    connect(ExitMenuItem, &QAction::triggered, this, &QWidget::close);

    FindMenuItem = addItem(SearchMenu, "FindMenuItem", QStringLiteral("&Найти ..."));
    FindMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connectCommand(FindMenuItem, &QAction::triggered, &TForm1::FindMenuItemClick);
    ReplaceMenuItem = addItem(SearchMenu, "ReplaceMenuItem", QStringLiteral("Поиск/&замена"));
    connectCommand(ReplaceMenuItem, &QAction::triggered, &TForm1::ReplaceMenuItemClick);
    ReplacenotRussianMenuItem =
        addItem(SearchMenu, "ReplacenotRussianMenuItem", QStringLiteral("Поиск слов не &русского алфавита"));
    connectCommand(ReplacenotRussianMenuItem, &QAction::triggered, &TForm1::ReplacenotRussianMenuItemClick);
    SearchBadWordsMenuItem = addItem(SearchMenu, "SearchBadWordsMenuItem", QStringLiteral("Поиск &текста в разрядку"));
    connectCommand(SearchBadWordsMenuItem, &QAction::triggered, &TForm1::SearchBadWordsMenuItemClick);
    // Undo is placed in the Search menu and bound to Ctrl+Z.
    UndoMenuItem = addItem(SearchMenu, "UndoMenuItem", QStringLiteral("Отменит&ь"));
    UndoMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connectCommand(UndoMenuItem, &QAction::triggered, &TForm1::UndoMenuItemClick);

    OpenOmographMenuItem = addItem(HomographsMenu, "OpenOmographMenuItem", QStringLiteral("&Открыть список омографов"));
    connectCommand(OpenOmographMenuItem, &QAction::triggered, &TForm1::OpenOmographMenuItemClick);
    HomographLoadMenuItem = addItem(HomographsMenu, "HomographLoadMenuItem", QStringLiteral("&Загрузить найденные омографы"));
    connectCommand(HomographLoadMenuItem, &QAction::triggered, &TForm1::HomographLoadMenuItemClick);
    HomographSaveMenuItem = addItem(HomographsMenu, "HomographSaveMenuItem", QStringLiteral("&Сохранить найденные омографы"));
    connectCommand(HomographSaveMenuItem, &QAction::triggered, &TForm1::HomographSaveMenuItemClick);
    OmographImportMenuItem = addItem(HomographsMenu, "OmographImportMenuItem",
                                     QStringLiteral("&Импорт из txt-файла (программа Balabolka)"));
    connectCommand(OmographImportMenuItem, &QAction::triggered, &TForm1::OmographImportMenuItemClick);
    HomographsMenu->addSeparator();
    SearchAllMenuItem = addItem(HomographsMenu, "SearchAllMenuItem", QStringLiteral("&Поиск всех омографов"));
    connectCommand(SearchAllMenuItem, &QAction::triggered, &TForm1::SearchAllMenuItemClick);
    SearchTwoPassMenuItem = addItem(HomographsMenu, "SearchTwoPassMenuItem",
                                    QStringLiteral("Поиск &необработанных омографов (в 2 прохода)"));
    connectCommand(SearchTwoPassMenuItem, &QAction::triggered, &TForm1::SearchTwoPassMenuItemClick);
    SearchOnePassMenuItem = addItem(HomographsMenu, "SearchOnePassMenuItem",
                                    QStringLiteral("Поиск необработанных омографов (в 1 про&ход)"));
    connectCommand(SearchOnePassMenuItem, &QAction::triggered, &TForm1::SearchOnePassMenuItemClick);
    DeleteHomographsMenuItem = addItem(HomographsMenu, "DeleteHomographsMenuItem",
                                       QStringLiteral("&Удалить обработанные омографы из списка"));
    connectCommand(DeleteHomographsMenuItem, &QAction::triggered, &TForm1::DeleteHomographsMenuItemClick);
    HomographsMenu->addSeparator();
    FilterMenuItem = addItem(HomographsMenu, "FilterMenuItem", QStringLiteral("&Фильтр"));
    // Filter starts checked. Qt flips the check mark before it emits triggered, so
    // FilterMenuItemClick sees the new state.
    FilterMenuItem->setCheckable(true);
    FilterMenuItem->setChecked(true);
    FilterMenuItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    connectCommand(FilterMenuItem, &QAction::triggered, &TForm1::FilterMenuItemClick);

    SettingsMenuItem = addItem(SettingsMenu, "SettingsMenuItem", QStringLiteral("&Настройки"));
    connectCommand(SettingsMenuItem, &QAction::triggered, &TForm1::SettingsMenuItemClick);
    // Autoload is only a check mark. No command is connected here, so triggering it does nothing
    // more than flip its checked state.
    AutoloadIndexMenuItem = addItem(SettingsMenu, "AutoloadIndexMenuItem", QStringLiteral("&Автозагрузка PLS словарей"));
    AutoloadIndexMenuItem->setCheckable(true);
    AutoNextMenuItem = addItem(SettingsMenu, "AutoNextMenuItem", QStringLiteral("Автоматический &переход при замене"));
    // Auto-next works the same way: it is checkable but has no command connected in this method.
    AutoNextMenuItem->setCheckable(true);
    PatternMenuItem = addItem(SettingsMenu, "PatternMenuItem", QStringLiteral("&Шаблон поиска омографов"));
    connectCommand(PatternMenuItem, &QAction::triggered, &TForm1::PatternMenuItemClick);
    LowerCaseMenuItem = addItem(SettingsMenu, "LowerCaseMenuItem", QStringLiteral("&Изменить прописные буквы на строчные"));
    // Unlike the two entries above, this checkable item also runs a command each time it is
    // toggled.
    LowerCaseMenuItem->setCheckable(true);
    connectCommand(LowerCaseMenuItem, &QAction::triggered, &TForm1::LowerCaseMenuItemClick);

    NameListMenuItem = addItem(UtilitiesMenu, "NameListMenuItem", QStringLiteral("&Список названий, имен и аббревиатур"));
    connectCommand(NameListMenuItem, &QAction::triggered, &TForm1::NameListMenuItemClick);
    ContentsMenuItem = addItem(UtilitiesMenu, "ContentsMenuItem", QStringLiteral("&Разбить файл на части по оглавлению"));
    connectCommand(ContentsMenuItem, &QAction::triggered, &TForm1::ContentsMenuItemClick);
    NoWrapMenuItem = addItem(UtilitiesMenu, "NoWrapMenuItem", QStringLiteral("&Удалить перенос слов в тексте"));
    connectCommand(NoWrapMenuItem, &QAction::triggered, &TForm1::NoWrapMenuItemClick);
    AbzacMenuItem = addItem(UtilitiesMenu, "AbzacMenuItem", QStringLiteral("&Отделить абзацы"));
    connectCommand(AbzacMenuItem, &QAction::triggered, &TForm1::AbzacMenuItemClick);
    NotesMenuItem = addItem(UtilitiesMenu, "NotesMenuItem", QStringLiteral("&Вставка примечаний в текст"));
    connectCommand(NotesMenuItem, &QAction::triggered, &TForm1::NotesMenuItemClick);
    StressAllWordsMenuItem = addItem(UtilitiesMenu, "StressAllWordsMenuItem", QStringLiteral("Ударения во всех с&ловах"));
    connectCommand(StressAllWordsMenuItem, &QAction::triggered, &TForm1::StressAllWordsMenuItemClick);
    WriteStressesMenuItem = addItem(UtilitiesMenu, "WriteStressesMenuItem", QStringLiteral("&Записать ударения как…"));
    connectCommand(WriteStressesMenuItem, &QAction::triggered, &TForm1::WriteStressesMenuItemClick);
    // The submenu's caption has no Russian letter to press.
    IvonaMenu = UtilitiesMenu->addMenu(QStringLiteral("&Ivona  TTS"));
    // The Ivona submenu is nested inside the Utilities menu rather than placed in the bar.
    IvonaMenu->setObjectName(QStringLiteral("IvonaMenu"));
    SeperateParagraphMenuItem =
        addItem(IvonaMenu, "SeperateParagraphMenuItem", QStringLiteral("&Отделить абзац пустой строкой"));
    connectCommand(SeperateParagraphMenuItem, &QAction::triggered, &TForm1::SeperateParagraphMenuItemClick);
    RedLinePacketMenuItem = addItem(IvonaMenu, "RedLinePacketMenuItem",
                                    QStringLiteral("Отделить абзац пустой строкой (п&акетный режим)"));
    connectCommand(RedLinePacketMenuItem, &QAction::triggered, &TForm1::RedLinePacketMenuItemClick);
    IvonaMenu->addSeparator();
    IndexDicMenuItem = addItem(IvonaMenu, "IndexDicMenuItem", QStringLiteral("&Индексация PLS-словарей"));
    connectCommand(IndexDicMenuItem, &QAction::triggered, &TForm1::IndexDicMenuItemClick);
    LoadIndexPLSMenuItem = addItem(IvonaMenu, "LoadIndexPLSMenuItem", QStringLiteral("&Загрузить индексацию PLS-словарей"));
    connectCommand(LoadIndexPLSMenuItem, &QAction::triggered, &TForm1::LoadIndexPLSMenuItemClick);
    SaveIndexPLSMenuItem = addItem(IvonaMenu, "SaveIndexPLSMenuItem", QStringLiteral("&Сохранить индексацию PLS-словарей"));
    connectCommand(SaveIndexPLSMenuItem, &QAction::triggered, &TForm1::SaveIndexPLSMenuItemClick);
    LoadListPLSMenuItem = addItem(IvonaMenu, "LoadListPLSMenuItem", QStringLiteral("Загрузить списо&к словарей PLS"));
    connectCommand(LoadListPLSMenuItem, &QAction::triggered, &TForm1::LoadListPLSMenuItemClick);
    SaveListPLSMenuItem = addItem(IvonaMenu, "SaveListPLSMenuItem", QStringLiteral("Сохранить список сло&варей PLS"));
    connectCommand(SaveListPLSMenuItem, &QAction::triggered, &TForm1::SaveListPLSMenuItemClick);
    IvonaMenu->addSeparator();
    ReplacePLSWordsMenuItem =
        addItem(IvonaMenu, "ReplacePLSWordsMenuItem", QStringLiteral("Замена слов на &фонемы (открытый файл)"));
    connectCommand(ReplacePLSWordsMenuItem, &QAction::triggered, &TForm1::ReplacePLSWordsMenuItemClick);
    PacketSpliteTXTMenuItem =
        addItem(IvonaMenu, "PacketSpliteTXTMenuItem", QStringLiteral("Замена слов на фонемы (пакетный &режим)"));
    connectCommand(PacketSpliteTXTMenuItem, &QAction::triggered, &TForm1::PacketSpliteTXTMenuItemClick);

    // This disabled entry serves as a label rather than a command. It also keeps EncodingMenu
    // non-empty, so the loop at the end leaves that menu visible in the bar.
    EncodingMenuItem = addItem(EncodingMenu, "EncodingMenuItem", QStringLiteral("Неопределена"));
    EncodingMenuItem->setEnabled(false);

    GuideMenuItem = addItem(HelpMenu, "GuideMenuItem", QStringLiteral("&Руководство"));
    GuideMenuItem->setShortcut(QKeySequence(Qt::Key_F1));
    connectCommand(GuideMenuItem, &QAction::triggered, &TForm1::GuideMenuItemClick);
    AboutMenuItem = addItem(HelpMenu, "AboutMenuItem", QStringLiteral("&О программе"));
    connectCommand(AboutMenuItem, &QAction::triggered, &TForm1::AboutMenuItemClick);

    // Context menu for the text area. Its entries reuse clipboard commands and end with the shared
    // delete-all action.
    ShowHomographsMenuItem = addItem(FilePopupMenu, "ShowHomographsMenuItem", QStringLiteral("&Показать омографы"));
    connectCommand(ShowHomographsMenuItem, &QAction::triggered, &TForm1::ShowHomographsMenuItemClick);
    CopyToClipboardMenuItem =
        addItem(FilePopupMenu, "CopyToClipboardMenuItem", QStringLiteral("&Скопировать в буфер обмена"));
    connectCommand(CopyToClipboardMenuItem, &QAction::triggered, &TForm1::CopyToClipboardSelectedTextClick);
    CopyFromClipboardMenuItem =
        addItem(FilePopupMenu, "CopyFromClipboardMenuItem", QStringLiteral("&Вставить из буфера обмена"));
    connectCommand(CopyFromClipboardMenuItem, &QAction::triggered, &TForm1::CopyFromClipboardClick);
    FilePopupMenu->addSeparator();
    // This is the very action created in buildActions, so its Ctrl+N shortcut and its state carry
    // over to this entry.
    FilePopupMenu->addAction(ActionDeleteAll);

    // Context menu for the homograph list: show the selected homograph in the text, or copy its
    // phrase.
    SearchPopupMenuItem = addItem(HomographPopupMenu, "SearchPopupMenuItem", QStringLiteral("&Показать в тексте"));
    connectCommand(SearchPopupMenuItem, &QAction::triggered, &TForm1::SearchPopupMenuItemClick);
    HomographPopupMenu->addSeparator();
    CopyPhraseToClipboardMenuItem = addItem(HomographPopupMenu, "CopyPhraseToClipboardMenuItem",
                                            QStringLiteral("&Скопировать в буфер обмена"));
    // This copy entry runs a different command from the text area's copy entry,
    // CopyToClipboardSelectedTextClick, even though both captions read the same.
    connectCommand(CopyPhraseToClipboardMenuItem, &QAction::triggered, &TForm1::CopyPhraseToClipboardMenuItemClick);

    // A menu whose commands have not arrived yet stays out of the bar.
    for (QMenu* menu : {FileMenu, SearchMenu, HomographsMenu, SettingsMenu, UtilitiesMenu, EncodingMenu, HelpMenu})
        menu->menuAction()->setVisible(!menu->isEmpty());
}
