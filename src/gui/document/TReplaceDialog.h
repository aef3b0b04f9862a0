#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// `ReplaceDialog1`: search and replacement texts, match case and entire scope, find / replace
// / replace all / cancel. Not modal.
class TReplaceDialog : public QDialog {
    Q_OBJECT

public:
    explicit TReplaceDialog(QWidget* parent = nullptr);

    QLineEdit* FindText = nullptr;
    QLineEdit* ReplaceText = nullptr;
    QCheckBox* MatchCaseCheckBox = nullptr;
    QCheckBox* EntireScopeCheckBox = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    void find();
    void replace();
    void replaceAll();
    void shown();
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};
