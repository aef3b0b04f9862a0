#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The words dialog of the clean-ups: the found words or runs to tick, with "Выбрать все",
// "Подтверждение" and the command's own button. Words that mix Latin and Cyrillic letters are
// set apart (coloured, and so read out), and "Выбрать смешанные" ticks only them.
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
    QLabel* MixedLabel = nullptr;             // "Смешанных (выделены): N"
    QPushButton* SelectMixedButton = nullptr;  // "Выбрать смешанные"

    // The list anew, every line unticked, and its count in the status bar. `mixed`, when
    // given, says for each line whether its word mixes Latin and Cyrillic letters; without it
    // the mixed-word controls are hidden.
    void setWords(const QStringList& words, const std::vector<bool>& mixed = {});
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    bool isMixed(int row) const;

    void SelectAllCheckBoxChange();
    // Ticks the mixed words and unticks the others.
    void SelectMixedButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
};
