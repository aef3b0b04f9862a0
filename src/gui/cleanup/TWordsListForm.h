#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The words dialog of the clean-ups: the found words or runs to tick, with "Выбрать все",
// "Подтверждение" and the command's own button.
class TWordsListForm : public QDialog {
    Q_OBJECT

public:
    explicit TWordsListForm(QWidget* parent = nullptr);

    QListWidget* WordsCheckListBox = nullptr;
    QLabel* StatusBar1 = nullptr;  // "Всего : N"
    QCheckBox* SelectAllCheckBox = nullptr;
    QCheckBox* ConfirmationCheckBox = nullptr;
    QPushButton* YesButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // The list anew, every line unticked, and its count in the status bar.
    void setWords(const QStringList& words);
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);

    void SelectAllCheckBoxChange();

protected:
    void showEvent(QShowEvent* event) override;
};
