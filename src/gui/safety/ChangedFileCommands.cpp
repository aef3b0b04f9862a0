// A file changed by another program (another window on the same book, an editor): never
// written over without a question, and offered for reading again when the window comes back.
#include "app/TForm1.h"

#include "app/Prompts.h"

#include <QApplication>
#include <QEvent>
#include <QScopeGuard>
#include <QStringList>
#include <QTimer>

namespace {

const QStringList OverwriteButtons = {QStringLiteral("Перезаписать"), QStringLiteral("Сохранить как…"),
                                      QStringLiteral("Отмена")};
enum OverwriteButton { Overwrite, SaveAs, Cancel };

} // namespace

TForm1::ChangedFileAnswer TForm1::askAboutChangedFile(const QString& target)
{
    if (!fileOnDisk_.concerns(target) || !fileOnDisk_.changed())
        return ChangedFileAnswer::Write;
    const int answer = prompts().choose(
        this, QStringLiteral("Файл ") + target + QStringLiteral(" изменён другой программой. Перезаписать?"),
        OverwriteButtons, Cancel, Cancel);
    if (answer == Overwrite)
        return ChangedFileAnswer::Write;
    return answer == SaveAs ? ChangedFileAnswer::SaveAs : ChangedFileAnswer::Cancel;
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Looked at once the activation is over, outside the event that brought it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { guarded([this] { offerChangedFileReload(); }); });
}

void TForm1::offerChangedFileReload()
{
    // Not in the middle of a command, a dialog or this very question; the next activation
    // looks again.
    if (offeringReload_ || QApplication::activeModalWidget() != nullptr || QApplication::overrideCursor() != nullptr ||
        !fileOnDisk_.changeNotOffered())
        return;
    offeringReload_ = true;
    const auto done = qScopeGuard([this] { offeringReload_ = false; });
    fileOnDisk_.changeOffered();
    const QString path = fileOnDisk_.path();
    QString question = QStringLiteral("Файл ") + path + QStringLiteral(" изменён другой программой. Загрузить его заново?");
    const bool edited = textUnsaved();
    if (edited)
        question += QStringLiteral("\n\nИзменения текста, сделанные в этом окне, будут потеряны.");
    if (!prompts().question(this, question))
        return;

    // The user has let the text's edits go; should the open not happen (a question about the
    // table cancelled, a file that cannot be read), they are unsaved still.
    const UnsavedWork before = unsavedWork_;
    if (edited)
        unsavedWork_.textSaved(viewText(), Table1.revision());
    try {
        OpenFile(path);
    } catch (...) {
        unsavedWork_ = before;
        throw;
    }
    if (fileOnDisk_.changed() || fileOnDisk_.path() != path)
        unsavedWork_ = before;
}
