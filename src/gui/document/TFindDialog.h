#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The find dialog of "&Найти ...": a search text, up or down, always case-sensitive. Not
// modal. It also serves, never shown, as the carrier of the replace dialog's search.
class TFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget* parent = nullptr);

    QLineEdit* FindText = nullptr;
    QRadioButton* UpRadio = nullptr;
    QRadioButton* DownRadio = nullptr;
    QCheckBox* MatchCaseCheckBox = nullptr;
    QCheckBox* WholeWordCheckBox = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* CancelButton = nullptr;

    bool down() const;

signals:
    void findNext();
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};
