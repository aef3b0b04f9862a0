// Crash recovery: a copy of unsaved work kept while the program runs, offered at the next
// start when a run ended without closing its window.
#include "app/TForm1.h"

#include "app/BackgroundWork.h"
#include "app/Prompts.h"
#include "safety/RecoveryKeeper.h"
#include "app/TextBridge.h"
#include "app/ViewFill.h"
#include "text/LargeBuffer.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextDocument>

namespace {

QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

void TForm1::startRecoveryKeeper()
{
    recoveryKeeper_ = new RecoveryKeeper(this, verbonik::recoveryRoot(),
                                         [this](std::optional<std::uint64_t> tableInCopy,
                                                std::optional<std::uint64_t> textInCopy, bool windowMayRepaint) {
                                             return recoverySnapshot(tableInCopy, textInCopy, windowMayRepaint);
                                         });
    Table1.addListener(recoveryKeeper_);
    connect(ViewText->document(), &QTextDocument::contentsChanged, this, [this] {
        ++viewVersion_;
        unsavedWork_.viewEdited();
        recoveryKeeper_->changed();
    });
    connect(recoveryKeeper_, &RecoveryKeeper::writeFailed, this, [this](const QString& message) {
        setStatus(QStringLiteral("Не удалось записать копию для восстановления: ") + message);
    });
}

namespace {

// A text up to this many bytes is copied where it stands.
constexpr std::size_t CopiedOnTheSpot = std::size_t{4} << 20;

} // namespace

std::optional<RecoverySnapshot> TForm1::recoverySnapshot(std::optional<std::uint64_t> tableRevisionInCopy,
                                                         std::optional<std::uint64_t> textVersionInCopy,
                                                         bool windowMayRepaint)
{
    const std::uint64_t revision = Table1.revision();
    const bool tableChanged = tableUnsaved();
    if (!tableChanged && !unsavedWork_.textMayDiffer(revision))
        return std::nullopt;

    RecoverySnapshot snapshot;
    // The view is the document on the "Файл" page once it was edited: it is read a run of
    // paragraphs at a time while the window repaints (its input waits), unless the copy already
    // holds it as it is.
    if (PageControl1->currentWidget() == FileTabSheet && !viewHoldsFileText()) {
        snapshot.textVersion = viewVersion_;
        if (textVersionInCopy == viewVersion_) {
            snapshot.textAsInCopy = true;
        } else if (windowMayRepaint) {
            BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
            snapshot.documentText = readViewInSlices(ViewText->document(), [&background](qsizetype done, qsizetype total) {
                background.pump(static_cast<std::size_t>(done), static_cast<std::size_t>(total));
            });
        } else {
            snapshot.documentText = readViewInSlices(ViewText->document());
        }
    } else if (windowMayRepaint && FileText.size() >= CopiedOnTheSpot) {
        // A book of many megabytes is copied by a worker while the window repaints (its input
        // waits): the copy's fresh memory costs the system more than the copying.
        BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
        background.run([&](const BackgroundProgress&) {
            verbonik::reserveLarge(snapshot.documentText, FileText.size());
            snapshot.documentText.assign(FileText);
        });
    } else {
        snapshot.documentText = FileText;
    }
    snapshot.unsaved = unsavedWork_;
    snapshot.tableRevision = revision;
    if (tableRevisionInCopy != revision) {
        // The worker reads the records from the table itself; a change of them meanwhile
        // waits only for the few it is reading.
        snapshot.table = &Table1;
        snapshot.tableRecords = Table1.recordCount();
    }

    verbonik::RecoveryInfo& info = snapshot.info;
    info.documentPath = pathBytes(DocumentPath);
    info.encodingCaption = toUtf8String(EncodingMenuItem->text());
    info.savePath = pathBytes(SaveDialogPath);
    info.saveFilterIndex = SaveDialogFilterIndex;
    info.saveEnabled = SaveFileMenuItem->isEnabled();
    info.readAsWindows1251 = DocumentReadAsWindows1251;
    info.stressNotation = std::string(verbonik::stressNotationName(DocumentStressNotation));
    info.tableUnsaved = tableChanged;
    info.currentRecord = Table1.current() == verbonik::FoundTable::npos ? -1 : static_cast<std::int64_t>(Table1.current());
    info.stampedPath = pathBytes(fileOnDisk_.path());
    info.documentStamp = fileOnDisk_.stamp();
    return snapshot;
}

void TForm1::offerRecovery()
{
    // The newest copy that no other instance has taken is offered, and stays taken by this one
    // until it is restored or let go; older ones wait for the next start.
    const std::filesystem::path root = verbonik::recoveryRoot();
    std::optional<verbonik::ClaimedRecovery> claimed;
    for (const verbonik::LeftRecovery& left : verbonik::findLeftRecoveries(root))
        if ((claimed = verbonik::ClaimedRecovery::claim(root, left)))
            break;
    if (!claimed)
        return;
    const verbonik::RecoveryInfo& info = claimed->info();
    const QString file = info.documentPath.empty() ? QStringLiteral("(без имени)") : pathText(info.documentPath);
    const QString time = QDateTime::fromSecsSinceEpoch(info.savedAt).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (prompts().question(this, QStringLiteral("Восстановить несохранённую работу?\n\nФайл: %1\nКопия от %2").arg(file, time)))
        restoreRecovery(*claimed);
    else
        claimed->remove();
}

void TForm1::restoreRecovery(verbonik::ClaimedRecovery& claimed)
{
    verbonik::RecoveredWork work;
    runInBackground(this, StatusBar1, ProgressBar1, QStringLiteral("Восстановление несохранённой работы..."),
                    [&](const BackgroundProgress&) { work = claimed.read(); });
    const verbonik::RecoveryInfo& info = claimed.info();
    if (!work.damage.empty()) {
        QStringList lines;
        for (const std::string& damage : work.damage)
            lines << toQString(damage);
        const bool anything = work.text || work.records;
        prompts().notice(this, QStringLiteral("Копия для восстановления повреждена:\n") + lines.join(QLatin1Char('\n')) +
                                   (anything ? QStringLiteral("\n\nВосстановлено то, что удалось прочитать.")
                                             : QStringLiteral("\n\nВосстановить нечего; копия оставлена в папке ") +
                                                   pathText(claimed.folder().string()) + QLatin1Char('.')));
        // Nothing readable: the copy stays for the user to look at.
        if (!anything)
            return;
    }

    OpenedCounts counts;
    // A copy without its text never stands for an empty text: the document stays as it is.
    if (work.text) {
        // The text comes back as an opened document would.
        if (PageControl1->currentWidget() != FileTabSheet)
            PageControl1->setCurrentWidget(FileTabSheet);
        counts = showOpenedDocument([&work] { return std::move(*work.text); });
        DocumentPath = pathText(info.documentPath);
        EncodingMenuItem->setText(toQString(info.encodingCaption));
        SaveDialogPath = pathText(info.savePath);
        SaveDialogFilterIndex = info.saveFilterIndex;
        SaveFileMenuItem->setEnabled(info.saveEnabled && !SaveDialogPath.isEmpty());
        DocumentReadAsWindows1251 = info.readAsWindows1251;
        // The notation the document's file was written in; a copy of an older run has none.
        forgetDocumentStresses();
        if (const auto notation = verbonik::stressNotationFromName(info.stressNotation))
            DocumentStressNotation = *notation;
        if (!DocumentPath.isEmpty())
            FoundListFileName = QFileInfo(DocumentPath).completeBaseName() + QStringLiteral(".omo");
        // The file as the run that made the copy last knew it: a change since is asked about.
        fileOnDisk_.remember(pathText(info.stampedPath), info.documentStamp);
        // What was unsaved stays unsaved until the user saves it.
        if (info.textUnsaved)
            unsavedWork_.textNeverSaved();
    }

    if (work.records) {
        Table1.assign(std::move(*work.records));
        showLoadedTable();
        if (info.currentRecord >= 0 && static_cast<std::size_t>(info.currentRecord) < Table1.recordCount())
            Table1.moveTo(static_cast<std::size_t>(info.currentRecord));
        if (info.tableUnsaved)
            unsavedWork_.tableNeverSaved();
        else
            unsavedWork_.tableSaved(Table1.revision());
    }
    if (work.text && !info.textUnsaved)
        unsavedWork_.textSaved(FileText, Table1.revision());

    // This run's own copy stands before the old one goes.
    recoveryKeeper_->writeNow();
    claimed.remove();
    if (work.text)
        setStatus(QStringLiteral("Восстановлена несохранённая работа: ") +
                  (DocumentPath.isEmpty() ? QStringLiteral("(без имени)") : DocumentPath) + QStringLiteral(". Слов: ") +
                  QString::number(counts.words) + QStringLiteral(". Символов: ") + QString::number(counts.characters));
    else
        setStatus(QStringLiteral("Восстановлен список найденных омографов: ") + QString::number(Table1.recordCount()));
}
