// Where the document is: its name in the title bar, and the folder and name the save dialogs
// propose.
#include "app/ProductName.h"
#include "app/TForm1.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>

QString TForm1::bookFile(const QString& suffix) const
{
    if (DocumentPath.isEmpty())
        return {};
    const QFileInfo book(DocumentPath);
    if (book.suffix().compare(suffix.mid(1), Qt::CaseInsensitive) == 0)
        return DocumentPath;
    return QDir(book.path()).filePath(book.completeBaseName() + suffix);
}

void TForm1::scheduleTitleUpdate()
{
    // Once the command or the burst of edits is over.
    if (titleUpdatePending_)
        return;
    titleUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        titleUpdatePending_ = false;
        guarded([this] { updateTitle(); });
    });
}

bool TForm1::unsavedForTitle()
{
    if (tableUnsaved())
        return true;
    if (!unsavedWork_.textMayDiffer(Table1.revision()))
        return false;
    // Typed into the view: changed, without taking the view's text back to compare.
    if (PageControl1->currentWidget() == FileTabSheet && !viewHoldsFileText())
        return true;
    return unsavedWork_.textDiffers(FileText);
}

void TForm1::updateTitle()
{
    const bool unsaved = unsavedForTitle();
    QString name = QFileInfo(DocumentPath).fileName();
    if (name.isEmpty() && unsaved)
        name = QStringLiteral("Без имени");
    const QString title = name.isEmpty() ? ProductName
                                         : (unsaved ? QStringLiteral("*") : QString()) + name +
                                               QStringLiteral(" — ") + ProductName;
    if (windowTitle() != title)
        setWindowTitle(title);
}
