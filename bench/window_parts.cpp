// The part files the real window writes for each book, to set beside what a verbonik-cli shelf
// job writes: each book is opened as "Открыть" opens it, its words replaced by the phoneme
// markup of the dictionaries ("Заменить слова на фонемы"), and the preview's text saved in
// parts of 5 KB into FOLDER/NAME/NAME_NNN.txt, NAME being the book's name without its
// extension. Not a test: the shelf and its books are the user's (run offscreen or under X).
//   window_parts FOLDER DICTIONARY.pls[,DICTIONARY.pls...] BOOK...
#include "GuiBenchSupport.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/VerbonikApplication.h"
#include "settings/TForm2.h"
#include "speech/TForm3.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

// Every prompt answered as AutoPrompts does; the preview splits into parts of 5 KB and saves.
class PartPrompts : public verbonik::bench::AutoPrompts {
public:
    int execDialog(QDialog* dialog) override
    {
        if (dialog != Form3)
            return AutoPrompts::execDialog(dialog);
        Form3->SplitCheckBox->setChecked(true);
        Form3->SizeSpinEdit->setValue(5);
        Form3->SaveBitBtn->click();
        return Form3->result();
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_parts FOLDER DICTIONARY.pls[,DICTIONARY.pls...] BOOK...\n");
        return 2;
    }
    VerbonikApplication application(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    PartPrompts prompts;
    createForms(prompts, verbonik::bench::oneProgramFolder(home.path()));
    const QDir folder(QFile::decodeName(argv[1]));
    Form2->List2.clear();
    for (const QString& dictionary : QFile::decodeName(argv[2]).split(QLatin1Char(',')))
        Form2->List2.push_back(QFile::encodeName(QFileInfo(dictionary).absoluteFilePath()).toStdString());
    Form1->show();
    for (int i = 3; i < argc; ++i) {
        const QString book = QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
        const QString name = QFileInfo(book).completeBaseName();
        folder.mkpath(name);
        prompts.nextPath = folder.filePath(name + QStringLiteral("/") + name + QStringLiteral(".txt"));
        // What the window's error report would show for a book it cannot open.
        try {
            Form1->OpenFile(book);
        } catch (const std::exception& failure) {
            std::printf("%s\tnot opened: %s\n", qPrintable(name), failure.what());
            continue;
        }
        Form1->ReplacePLSWordsMenuItem->trigger();
        const int parts = static_cast<int>(
            QDir(folder.filePath(name)).entryList({name + QStringLiteral("_*.txt")}, QDir::Files).size());
        std::printf("%s\t%d parts\t%s\n", qPrintable(name), parts, qPrintable(Form1->status()));
    }
    destroyForms();
    return 0;
}
