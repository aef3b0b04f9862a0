#pragma once

#include <QDialog>

class QRadioButton;

// "NotesForm": how a note is spoken where its marker stood.
class TNotesForm : public QDialog {
    Q_OBJECT

public:
    explicit TNotesForm(QWidget* parent = nullptr);

    QRadioButton* Style1 = nullptr;  // "1. [примечание: текст - конец примечания]"
    QRadioButton* Style2 = nullptr;  // "2. [примечание: текст]"
    QRadioButton* Style3 = nullptr;  // "3. [текст]"

    // The selected item (0 to 2), or -1.
    int selectedItem() const;

protected:
    void showEvent(QShowEvent* event) override;
};
