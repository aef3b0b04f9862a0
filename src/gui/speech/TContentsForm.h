#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// "Оглавление": the headings where the text may be split, and the pause after them.
class TContentsForm : public QDialog {
    Q_OBJECT

public:
    explicit TContentsForm(QWidget* parent = nullptr);

    QListWidget* ContentsCheckListBox = nullptr;
    QCheckBox* SelectAllCheckBox = nullptr;  // "Отметить все"
    QCheckBox* PauseCheckBox = nullptr;      // "Вставить паузу"
    QSpinBox* PauseSpinEdit = nullptr;       // 500 to 1200 ms
    QPushButton* SaveButton = nullptr;       // "&Сохранить"
    QPushButton* CloseButton = nullptr;

    // The list anew, every line checked, "Отметить все" checked.
    void setHeadings(const QStringList& headings);
    bool isChecked(int row) const;
    void SelectAllCheckBoxChange();
};
