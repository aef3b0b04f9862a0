#pragma once

#include "document/ProgramFolders.h"
#include "text/Lines.h"

#include <QColor>
#include <QDialog>

class Prompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class StressNotationBox;

// "Настройки": the homograph list, the phrase length, the PLS dictionaries, the grid colour and
// where the file dialogs start.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    TForm2(Prompts& prompts, const verbonik::ProgramFolders& folders, QWidget* parent = nullptr);

    QLineEdit* LabeledEdit1 = nullptr;        // homograph list file, relative to the program's folder
    QTabWidget* PageControl = nullptr;
    QListWidget* FileListBox1 = nullptr;      // the *.hmg files of the user's and the shipped folder
    QSpinBox* SpinEdit1 = nullptr;            // words on each side of a homograph, 1 to 4
    QLineEdit* PLSDirectoryEdit = nullptr;    // folder of the PLS dictionaries
    QToolButton* PLSDirectoryButton = nullptr;
    QPushButton* ColorButton1 = nullptr;      // background colour of the found grid
    QCheckBox* OpenFileCheckBox = nullptr;    // dialogs start in the program's folder
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* ResetButton = nullptr;       // "Сброс"
    verbonik::Lines List2;                    // the active PLS dictionaries, in order
    StressNotationBox* StressNotationGroup = nullptr;  // "Ударение в тексте", page "Phonemes"

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    // The *.hmg files of the program's folders, listed anew.
    void refreshFileList();
    // Cancel, Escape or the close button: the active list and the folder as they were.
    void reject() override;

signals:
    // OK: the phrase length and the grid colour take effect.
    void applied(int wordsAround, const QColor& gridColor);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildHomographPage(QWidget* page);
    void choosePLSFolder();
    void chooseColor();
    void ok();
    void cancel();
    void reset();

    Prompts& prompts_;
    verbonik::ProgramFolders folders_;
    QColor color_ = Qt::white;
    QColor resetColor_ = Qt::white;
    verbonik::Lines listWhenShown_;
    QString folderWhenShown_;
};
