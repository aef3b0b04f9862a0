// "Открыть": a text file into the view and the document.
#include "app/BackgroundWork.h"
#include "app/Forms.h"
#include "app/LongCommand.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "document/RecentFilesMenu.h"
#include "app/TextBridge.h"
#include "settings/TForm2.h"
#include "speech/TForm3.h"

#include "document/Fb2Import.h"
#include "document/FileBytes.h"
#include "document/FileStamp.h"
#include "document/TextFileReader.h"
#include "text/Delimiters.h"
#include "text/Encodings.h"
#include "text/Utf8.h"
#include "text/Words.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <algorithm>

namespace {

const QString OpenDialogTitle = QStringLiteral("Открыть файл");
const QString LoadingText = QStringLiteral("Ожидайте завершения загрузки...");
const QString OpenDialogFilter = QStringLiteral(
    "Поддерживаемые форматы (*.txt *.fb2);;Текстовые файлы (*.txt);;Файлы Fb2 (*.fb2);;Все файлы (*)");

bool givesWords(const verbonik::Lines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return verbonik::countWords(line, verbonik::statusWordDelimiters()) > 0;
    });
}

} // namespace

void TForm1::OpenFileMenuItemClick()
{
    const QString path = prompts().openFileName(this, OpenDialogTitle, OpenDialogFolder, OpenDialogFilter);
    if (!path.isEmpty())
        OpenFile(path);
}

void TForm1::OpenFile(const QString& path)
{
    // The found table belongs to the text: both go, after one question.
    if (settleUnsavedWork(Discarding::TextAndTable) == UnsavedAnswer::Cancel)
        return;
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);

    // A file that cannot be opened leaves everything as it was, the status line included.
    const QString statusBefore = status();
    OpenedCounts counts;
    // Taken before the file is read: a change made while it is read counts as a change.
    const std::optional<verbonik::FileStamp> openedStamp = verbonik::stampFile(QFile::encodeName(path).toStdString());
    {
        LongCommand busy = startLongCommand(LoadingText);
        try {
            if (QFileInfo(path).suffix().toLower() == QStringLiteral("fb2")) {
                if (!OpenFb2(path)) {
                    setStatus(statusBefore);
                    return;
                }
                // Long lines of a book stay whole.
                counts = showOpenedDocument(readingStresses([this] { return verbonik::joinLines(Fb2Text); }));
            } else {
                // The text's final line break is part of the document and is written back.
                std::string text = OpenTXTFile(path);
                counts = showOpenedDocument(readingStresses([&text] { return std::move(text); }));
            }
        } catch (...) {
            setStatus(statusBefore);
            throw;
        }
    }
    emptyFoundTable();
    FoundListFileName = QFileInfo(path).completeBaseName() + QStringLiteral(".omo");
    MaxCount = 0;
    LowerCaseMenuItem->setChecked(false);
    SaveFileMenuItem->setEnabled(false);
    DocumentPath = path;
    unsavedWork_.textSaved(FileText, Table1.revision());
    fileOnDisk_.remember(path, openedStamp);
    recentFiles().add(path);

    // Both labels begin with a Latin capital C.
    setStatus(path + QStringLiteral(". Слов: ") + QString::number(counts.words) +
              QStringLiteral(". Символов: ") + QString::number(counts.characters) + takeStressesRead());
}

TForm1::OpenedCounts TForm1::showOpenedDocument(const std::function<std::string()>& documentText)
{
    // The window's thread only fills the view and takes its text back; joining, converting and
    // counting run on a worker, so the window keeps repainting on a large book.
    BackgroundWork background(this, StatusBar1, ProgressBar1, LoadingText);
    // The read has succeeded: the former document goes before the new one is made, so no
    // text is held a third time meanwhile.
    std::string().swap(FileText);
    fillView(background, [&documentText] { return toViewText(documentText()); });
    // What the view holds is the document from now on.
    FileText = takeViewText(background);
    OpenedCounts counts;
    background.run([&](const BackgroundProgress&) {
        counts.words = verbonik::countWords(FileText, verbonik::statusWordDelimiters());
        counts.characters = verbonik::codePointCount(FileText);
    });
    markViewInSync();
    return counts;
}

bool TForm1::OpenFb2(const QString& path)
{
    const std::string file = QFile::encodeName(path).toStdString();
    verbonik::Fb2Book book;
    runInBackground(this, StatusBar1, ProgressBar1, LoadingText, [&](const BackgroundProgress&) {
        book = verbonik::OpenFb2(verbonik::readFileBytes(file));
        book.fb2Text = verbonik::normaliseFb2Text(book.fb2Text);
    });
    if (book.readerError) {
        prompts().notice(this, QStringLiteral("Ошибка: файл не является fb2-файлом."));
        // A book broken after its start still gives its text; a file that gives no words at
        // all is no book, and the open document stays.
        if (!givesWords(book.fb2Text))
            return false;
    }
    Authors = std::move(book.authors);
    BookTitle = std::move(book.bookTitle);
    Annotation = std::move(book.annotation);
    Fb2Text = std::move(book.fb2Text);
    Form3->PreparedLines = Fb2Text;
    DocumentReadAsWindows1251 = false;
    return true;
}

std::string TForm1::OpenTXTFile(const QString& path)
{
    const std::string file = QFile::encodeName(path).toStdString();
    const std::string systemEncoding = verbonik::systemTextEncoding();
    verbonik::OpenedTextDocument opened;
    runInBackground(this, StatusBar1, ProgressBar1, LoadingText, [&](const BackgroundProgress&) {
        opened = verbonik::readTextDocument(file, systemEncoding);
    });
    DocumentReadAsWindows1251 = opened.encoding == verbonik::TextEncoding::Windows1251;
    ViewText->clear();
    EncodingMenuItem->setText(QString::fromStdString(opened.encodingCaption));
    // The view-and-save dialog makes its lines from the document when it needs them; the
    // former ones go.
    verbonik::Lines().swap(Form3->PreparedLines);
    QApplication::restoreOverrideCursor();
    setStatus(QString());

    // The homograph list: the user may pick one if none is loaded; then the configured list
    // is loaded again, so every opened text works with it.
    if (HomographLines.empty())
        OpenOmographMenuItemClick();
    const QString listName = Form2->LabeledEdit1->text();
    if (!listName.isEmpty())
        LoadHomographsList(programFilePath(listName));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return std::move(opened.text);
}
