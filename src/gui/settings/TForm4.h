#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Шаблон регулярного выражения": the search pattern with its placeholder "$$" where the
// homograph goes.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

    static const QString InitialPattern;  // the first run's pattern: DefaultPattern
    static const QString DefaultPattern;  // (^|\s)($$)(\b|$)

    QLabel* PatternLabel = nullptr;
    QLineEdit* RegExpPatternEdit = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* DontSaveButton = nullptr;
    QPushButton* DefaultButton = nullptr;

signals:
    // The dialog was closed with "Сохранить".
    void patternSaved(const QString& pattern);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString patternWhenShown_;
};
