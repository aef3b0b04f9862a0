#pragma once

#include "stress/WordStresses.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class StressWordsModel;

// The dialog of "Ударения во всех словах": the words with a stress from the dictionaries, each
// ticked, and apart the words no dictionary knows, unticked, with a cell to type a stress in
// and a tick to keep it in the user's own list. "Выбрать все", "Снять все", "Замена", "Выйти".
class TStressWordsForm : public QDialog {
    Q_OBJECT

public:
    explicit TStressWordsForm(QWidget* parent = nullptr);

    QLabel* DictionaryLabel = nullptr;   // says which package to install when the dictionary is missing
    QTableView* KnownGrid = nullptr;
    QTableView* UnknownGrid = nullptr;
    QLabel* StatusBar1 = nullptr;        // the counts, or why a typed stress was refused
    QPushButton* SelectAllButton = nullptr;
    QPushButton* ClearAllButton = nullptr;
    QPushButton* YesButton = nullptr;    // "Замена"
    QPushButton* CloseButton = nullptr;

    StressWordsModel* KnownWords = nullptr;
    StressWordsModel* UnknownWords = nullptr;

    // The survey's words; `missingDictionary`, when not empty, is said above the lists. The
    // survey is kept for "Замена", with the hash of the text it was made of.
    void setSurvey(verbonik::StressSurvey survey, std::size_t textHash, const QString& missingDictionary);
    const verbonik::StressSurvey& survey() const { return survey_; }
    std::size_t surveyedTextHash() const { return surveyedTextHash_; }

    void SelectAllButtonClick();
    void ClearAllButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    verbonik::StressSurvey survey_;
    std::size_t surveyedTextHash_ = 0;
    QTableView* makeGrid(StressWordsModel* model, const QString& name);
    void showCounts();
};
