// The question before something discards unsaved work: save it, let it go, or cancel.
#include "app/TForm1.h"

#include "app/BackgroundWork.h"
#include "app/Prompts.h"

#include <QAction>
#include <QStringList>
#include <QTabWidget>

namespace {

const QStringList SaveButtons = {QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"),
                                 QStringLiteral("Отмена")};
enum SaveButton { Save, DontSave, Cancel };

} // namespace

bool TForm1::textUnsaved()
{
    if (!unsavedWork_.textMayDiffer(Table1.revision()))
        return false;
    // On the "Омографы" page, or while the view holds it, the document string is the text.
    if (PageControl1->currentWidget() == OmografTabSheet || viewHoldsFileText())
        return unsavedWork_.textDiffers(FileText);
    BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
    return unsavedWork_.textDiffers(takeViewText(background));
}

bool TForm1::tableUnsaved() const
{
    return unsavedWork_.tableUnsaved(Table1.revision(), Table1.recordCount());
}

TForm1::UnsavedAnswer TForm1::settleUnsavedWork(Discarding what)
{
    const bool text = what != Discarding::Table && textUnsaved();
    const bool table = what != Discarding::Text && tableUnsaved();
    if (!text && !table)
        return UnsavedAnswer::NothingUnsaved;

    QStringList lines;
    if (text)
        lines << QStringLiteral("Текст изменён.");
    if (table)
        lines << QStringLiteral("Список найденных омографов изменён.");
    lines << QStringLiteral("Сохранить изменения?");
    const int answer = prompts().choose(this, lines.join(QLatin1Char('\n')), SaveButtons, Save, Cancel);
    if (answer == DontSave)
        return UnsavedAnswer::GoOn;
    if (answer != Save)
        return UnsavedAnswer::Cancel;

    // The ordinary save commands; a save that is cancelled or fails cancels the action.
    try {
        const bool saveAgain = SaveFileMenuItem->isEnabled() && !SaveDialogPath.isEmpty();
        if (text && !(saveAgain ? SaveFileMenuItemClick() : SaveAsFileMenuItemClick()))
            return UnsavedAnswer::Cancel;
        if (table && !HomographSaveMenuItemClick())
            return UnsavedAnswer::Cancel;
    } catch (const std::exception& failure) {
        reportError(failureText(failure));
        return UnsavedAnswer::Cancel;
    }
    return UnsavedAnswer::GoOn;
}
