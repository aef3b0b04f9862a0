// The menu bar and the context menus of the main window.
#include "app/TForm1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TForm1::buildMenus()
{
    auto addMenu = [this](const char* name, const QString& title) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    FileMenu = addMenu("FileMenu", QStringLiteral("Файл"));
    SearchMenu = addMenu("SearchMenu", QStringLiteral("Поиск"));
    HomographsMenu = addMenu("HomographsMenu", QStringLiteral("Омографы"));
    SettingsMenu = addMenu("SettingsMenu", QStringLiteral("Настройки"));
    UtilitiesMenu = addMenu("UtilitiesMenu", QStringLiteral("Утилиты"));
    EncodingMenu = addMenu("EncodingMenu", QStringLiteral("Кодировка"));
    HelpMenu = addMenu("HelpMenu", QStringLiteral("Справка"));

    auto addItem = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    OpenFileMenuItem = addItem(FileMenu, "OpenFileMenuItem", QStringLiteral("Открыть"));
    connectCommand(OpenFileMenuItem, &QAction::triggered, &TForm1::OpenFileMenuItemClick);
    FileMenu->addSeparator();
    ExitMenuItem = addItem(FileMenu, "ExitMenuItem", QStringLiteral("Выход"));
    ExitMenuItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    connect(ExitMenuItem, &QAction::triggered, this, &QWidget::close);

    EncodingMenuItem = addItem(EncodingMenu, "EncodingMenuItem", QStringLiteral("Неопределена"));
    EncodingMenuItem->setEnabled(false);

    AboutMenuItem = addItem(HelpMenu, "AboutMenuItem", QStringLiteral("О программе"));
    connectCommand(AboutMenuItem, &QAction::triggered, &TForm1::AboutMenuItemClick);

    ShowHomographsMenuItem = addItem(FilePopupMenu, "ShowHomographsMenuItem", QStringLiteral("Показать омографы"));
    connectCommand(ShowHomographsMenuItem, &QAction::triggered, &TForm1::ShowHomographsMenuItemClick);

    // A menu whose commands have not arrived yet stays out of the bar.
    for (QMenu* menu : {FileMenu, SearchMenu, HomographsMenu, SettingsMenu, UtilitiesMenu, EncodingMenu, HelpMenu})
        menu->menuAction()->setVisible(!menu->isEmpty());
}
