#pragma once

#include "text/Lines.h"

#include <QDialog>
#include <QStringList>

class DualListBox;
class Prompts;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

// "Словари IVONA TTS": all dictionaries of a folder on the left, the active ones in processing
// order on the right; the user moves them across and drags them into order.
class TDualListDialog : public QDialog {
    Q_OBJECT

public:
    TDualListDialog(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    DualListBox* ListBox1 = nullptr;  // "Словари:"
    DualListBox* ListBox2 = nullptr;  // "Активные словари:"
    QToolButton* ToRightBitBtn = nullptr;
    QToolButton* ToLeftBitBtn = nullptr;
    QPushButton* LoadButton = nullptr;  // "Загрузить"
    QPushButton* SaveButton = nullptr;  // "Сохранить"
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QMenu* ListBox2PopupMenu = nullptr;
    int HorizontalExtent = 0;  // pixels both lists scroll sideways; 0 for none

    QStringList items(const QListWidget* list) const;
    void setItems(QListWidget* list, const QStringList& items);
    verbonik::Lines activeList() const;
    void setActiveList(const verbonik::Lines& lines);

    void ToRightBitBtnClick();
    void ToLeftBitBtnClick();
    // A drop on either list from `source`; `position` is in the target's viewport.
    void ListBox1DragDrop(QListWidget* source);
    void ListBox2DragDrop(QListWidget* source, const QPoint& position);
    void ClearListMenuItemClick();
    void LoadButtonClick();
    void SaveButtonClick();
    void LoadConfiguration(const QString& path);
    void SaveConfiguration(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Appends the selected items of ListBox1 that ListBox2 lacks (Latin case ignored).
    void appendSelectedToActive();
    template <typename Command>
    void guarded(Command command);

    Prompts& prompts_;
    QString programFolder_;
};
