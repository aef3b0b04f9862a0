// Stress notations: how the document's stresses leave the program, how a file's "+" and
// U+0301 stresses are read, and "Записать ударения как…".
#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "settings/TForm2.h"
#include "stress/StressNotationBox.h"

#include <QAction>

using verbonik::StressNotation;

namespace {

constexpr StressNotation Notations[] = {StressNotation::Capital, StressNotation::Plus, StressNotation::Acute};

} // namespace

StressNotation TForm1::settingStressNotation() const
{
    return Form2 ? Form2->StressNotationGroup->notation() : StressNotation::Capital;
}

verbonik::StressedSpellings TForm1::stressedSpellings() const
{
    if (FirstLetterStresses.empty())
        return verbonik::StressedSpellings(HomographLines);
    verbonik::Lines lines = HomographLines;
    lines.insert(lines.end(), FirstLetterStresses.begin(), FirstLetterStresses.end());
    return verbonik::StressedSpellings(lines);
}

void TForm1::forgetDocumentStresses()
{
    DocumentStressNotation = settingStressNotation();
    FirstLetterStresses.clear();
}

verbonik::StressWriter TForm1::documentStressWriter() const
{
    verbonik::StressWriter writer{DocumentStressNotation, {}};
    if (writer.notation != StressNotation::Capital)
        writer.variants = stressedSpellings();
    return writer;
}

verbonik::StressWriter TForm1::stressWriterFor(const verbonik::ReadStressMarks& read) const
{
    verbonik::StressWriter writer{read.count() > 0 ? read.notation() : settingStressNotation(), {}};
    if (writer.notation != StressNotation::Capital)
        writer.variants = stressedSpellings();
    return writer;
}

std::function<std::string()> TForm1::readingStresses(std::function<std::string()> documentText)
{
    StressesRead = {};
    // The list is taken here, on the window's thread; the text is read on the worker.
    return [this, documentText = std::move(documentText), variants = stressedSpellings()] {
        verbonik::ReadStressMarks read = verbonik::takeStressMarks(documentText(), variants);
        std::string text = std::move(read.text);
        StressesRead = std::move(read);
        StressesRead.text.clear();
        return text;
    };
}

QString TForm1::takeStressesRead()
{
    // As a text keeps the encoding it was read in, it keeps the notation of its stresses.
    forgetDocumentStresses();
    if (StressesRead.count() > 0)
        DocumentStressNotation = StressesRead.notation();
    if (StressesRead.count() == 0)
        return QString();
    return QStringLiteral(". ") + stressCountStatus(StressesRead.count(), StressesRead.notation());
}

void TForm1::stressNotationChosen(StressNotation notation)
{
    DocumentStressNotation = notation;
}

void TForm1::WriteStressesMenuItemClick()
{
    QStringList buttons;
    for (const StressNotation notation : Notations)
        buttons.append(stressNotationCaption(notation));
    buttons.append(QStringLiteral("Отмена"));
    const int chosen = prompts().choose(this, QStringLiteral("Записать ударения в тексте как:"), buttons,
                                        static_cast<int>(DocumentStressNotation), 3);
    if (chosen >= 0 && chosen < 3)
        WriteStressesAs(Notations[chosen]);
}

void TForm1::WriteStressesAs(StressNotation notation)
{
    const verbonik::StressedSpellings variants = stressedSpellings();
    std::size_t stresses = 0;
    changeViewText([&](std::string_view text) { return verbonik::stressEditsAs(text, notation, variants, &stresses); });
    // The text now shows its stresses as they will be saved.
    DocumentStressNotation = notation;
    setStatus(stressCountStatus(stresses, notation));
}
