// "Разбить файл на части по оглавлению".
#include "app/BackgroundWork.h"
#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "speech/TContentsForm.h"

#include "speech/ContentsSplit.h"
#include "speech/Notes.h"
#include "text/Lines.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QSpinBox>

// Finds heading candidates in the background and lets the user tick them in ContentsForm. It then
// asks for the path the parts are saved under, and builds, stress-marks and writes the parts in a
// second background run. Every exit after the dialog goes through finish, which turns wrapping
// back on.
void TForm1::ContentsMenuItemClick()
{
    verbonik::Lines lines;
    std::vector<verbonik::ContentsCandidate> candidates;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QStringLiteral("Поиск заголовков. Ждите..."));
        FileText = takeViewText(background);
        background.run([&](const BackgroundProgress&) {
            lines = verbonik::splitLines(FileText);
            const std::optional<std::size_t> notes = verbonik::notesSectionLine(FileText);
            // Without a notes section, std::string_view::npos is passed in place of its line.
            candidates = verbonik::contentsCandidates(lines, notes.value_or(std::string_view::npos));
        });
    }
    // The lines are read from the text itself, so the view need not show them unwrapped
    // meanwhile: laying a large book out twice would stall the window.
    QStringList headings;
    // Row i of the check list is candidates[i], and the flags gathered below rely on that order.
    for (const auto& candidate : candidates)
        headings.append(toQString(candidate.display));
    ContentsForm->setHeadings(headings);

    const auto finish = [this] { setViewWrapped(true); };
    if (prompts().execDialog(ContentsForm) != QDialog::Accepted) {
        finish();
        return;
    }
    const QString path = prompts().saveFileName(this, QStringLiteral("Сохранить файлы"), DocumentPath,
                                                QStringLiteral("Файлы TXT (UTF8) (*.txt);;Все файлы (*)"), nullptr,
                                                /*askOverwrite=*/false);
    if (path.isEmpty()) {
        finish();
        return;
    }
    std::vector<bool> checked;
    for (int row = 0; row < ContentsForm->ContentsCheckListBox->count(); ++row)
        checked.push_back(ContentsForm->isChecked(row));
    // The pause is zero when the pause box is off, whatever the spin box shows.
    const int pause = ContentsForm->PauseCheckBox->isChecked() ? ContentsForm->PauseSpinEdit->value() : 0;
    std::string cutShort;
    // Taken on this thread before the run; the lambda reaches it by reference and, since it is
    // const, can only read it.
    const verbonik::StressWriter stresses = documentStressWriter();
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QStringLiteral("Запись частей. Ждите..."));
        background.run([&](const BackgroundProgress&) {
            std::vector<verbonik::Lines> parts = verbonik::contentsParts(lines, candidates, checked, pause);
            for (verbonik::Lines& part : parts)
                stresses.writeLines(part);
            // Any note about parts cut short comes back through cutShort and is told after finish,
            // before the completion notice.
            verbonik::writeContentsParts(QFile::encodeName(path).toStdString(), parts, &cutShort);
        });
    }
    finish();
    if (!cutShort.empty())
        prompts().notice(this, QString::fromStdString(cutShort));
    prompts().notice(this, QStringLiteral("Разбивка файла по оглавлению завершена."));
}
