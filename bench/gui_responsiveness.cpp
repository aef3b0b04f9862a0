// Measures how the real main window answers on a large book: for each step (open, search all,
// page switches, replace "все" on the largest homograph, save and load the found list) the
// time it takes and the longest gap between two ticks of the event loop (a 5 ms timer).
// The book is a generated Windows-1251 file of that many megabytes. Not a test: run
// `build/bin/gui_responsiveness [megabytes] [homographs, per cent of words]` (offscreen or
// under X). `gui_responsiveness --cleanups [megabytes]` measures instead the clean-ups of the
// "Поиск" and "Утилиты" menus (every found word ticked), each followed by "Отменить", on a
// book as OCR leaves it.
// `gui_responsiveness --short-lines [millions]` measures opening a Windows-1251 file of that many
// million one-letter lines, with the memory it takes, beside the engine's own reading of it.
// `gui_responsiveness --preview [megabytes]` measures the view-and-save dialog showing a text
// that holds one transcription of that many megabytes.
#include "GuiBenchSupport.h"
#include "RussianTextGenerator.h"
#include "document/TextFileReader.h"
#include "text/Encodings.h"

#include "app/Forms.h"
#include "app/Prompts.h"
#include "safety/RecoveryKeeper.h"
#include "app/TForm1.h"
#include "app/VerbonikApplication.h"
#include "cleanup/TWordsListForm.h"
#include "stress/TStressWordsForm.h"
#include "speech/TContentsForm.h"
#include "speech/TForm3.h"
#include "speech/TNotesForm.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using verbonik::bench::AutoPrompts;
using verbonik::bench::ocrBook;
using verbonik::bench::oneProgramFolder;

namespace {

// Resident memory now and at its peak so far, in megabytes.
std::pair<long, long> residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {resident * sysconf(_SC_PAGESIZE) >> 20, usage.ru_maxrss >> 10};
}

// Where the peak memory was reached: the step during which it last grew (or the pause
// before that step, when it grew between steps).
std::string peakReachedIn = "start";
long peakSeen = 0;

void notePeak(const std::string& where)
{
    const long peak = residentMegabytes().second;
    if (peak > peakSeen) {
        peakSeen = peak;
        peakReachedIn = where;
    }
}

// The longest gap between ticks while `step` runs, and the memory after it.
void measure(const char* name, const std::function<void()>& step)
{
    notePeak(std::string("before \"") + name + "\"");
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
    });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    ticker.start();
    QApplication::processEvents();
    step();
    longest = std::max(longest, sinceTick.elapsed());
    ticker.stop();
    notePeak(std::string("\"") + name + "\"");
    const auto [resident, peak] = residentMegabytes();
    std::printf("%-28s %8lld ms   longest gap %6lld ms   resident %5ld MB, peak %5ld MB\n", name,
                static_cast<long long>(total.elapsed()), static_cast<long long>(longest), resident, peak);
}

// Each clean-up of the "Утилиты" menu on the OCR'd book, and "Отменить" after it.
int measureCleanups(AutoPrompts& prompts, const QString& folder, std::size_t megabytes)
{
    const QString book = QDir(folder).filePath(QStringLiteral("ocr.txt"));
    verbonik::bench::writeOcrBook(book, megabytes);
    // The stress dialog is made when first asked for; made here, it is the one the command finds.
    prompts.accepted = {NotesForm, WordsListForm, ContentsForm, new TStressWordsForm(Form1)};
    prompts.nextPath = QDir(folder).filePath(QStringLiteral("части.txt"));
    const auto undo = [] {
        Form1->ViewText->setFocus();
        Form1->UndoMenuItem->trigger();
    };
    const std::pair<const char*, QAction*> commands[] = {
        {"Слова не русского алфавита", Form1->ReplacenotRussianMenuItem},
        {"Текст в разрядку", Form1->SearchBadWordsMenuItem},
        {"Список названий", Form1->NameListMenuItem},
        {"Разбить по оглавлению", Form1->ContentsMenuItem},
        {"Удалить перенос", Form1->NoWrapMenuItem},
        {"Отделить абзацы", Form1->AbzacMenuItem},
        {"Отделить абзац пустой", Form1->SeperateParagraphMenuItem},
        {"Вставка примечаний", Form1->NotesMenuItem},
        {"Ударения во всех словах", Form1->StressAllWordsMenuItem},
    };
    for (const auto& [name, command] : commands) {
        measure("open OCR'd book", [&] { Form1->OpenFile(book); });
        std::printf("%-28s %lld characters\n", "", static_cast<long long>(Form1->ViewText->document()->characterCount()));
        const QString before = Form1->ViewText->toPlainText();
        QTextCursor middle = Form1->ViewText->textCursor();
        middle.setPosition(static_cast<int>(before.size() / 2));
        Form1->ViewText->setTextCursor(middle);
        measure(name, [&] { command->trigger(); });
        if (command == Form1->ReplacenotRussianMenuItem || command == Form1->SearchBadWordsMenuItem)
            std::printf("%-28s %d words listed; %s\n", "", WordsListForm->WordsCheckListBox->count(),
                        qPrintable(Form1->status()));
        std::printf("%-28s caret %d of %lld, was %d\n", "", Form1->ViewText->textCursor().position(),
                    static_cast<long long>(Form1->ViewText->document()->characterCount()), static_cast<int>(before.size() / 2));
        measure("Отменить", undo);
        std::printf("%-28s the text is %s\n", "", Form1->ViewText->toPlainText() == before ? "back" : "NOT back");
    }
    return 0;
}

// The view-and-save dialog previewing a text with one transcription of `megabytes`.
int measurePreview(std::size_t megabytes)
{
    std::string transcription = "<phoneme_ph=\"";
    while (transcription.size() < megabytes << 20)
        transcription += "mʲɪ_ˈstro_";
    transcription += "\"/>";
    Form3->PreparedLines = {"Начало.", transcription, "Конец."};
    measure("preview", [] {
        Form3->showPreparedLines();
        Form3->show();
        QApplication::processEvents();
    });
    measure("preview scrolled to its end", [] {
        Form3->Memo1->moveCursor(QTextCursor::End);
        QApplication::processEvents();
    });
    Form3->hide();
    return 0;
}

// Opening a file of `millions` million one-letter lines in the window, its memory, and the
// engine reading the same file alone, as the window has it read and as separate lines.
int measureShortLines(AutoPrompts& prompts, const QString& folder, std::size_t millions)
{
    const QString book = QDir(folder).filePath(QStringLiteral("lines.txt"));
    {
        QFile file(book);
        file.open(QIODevice::WriteOnly);
        QByteArray bytes;
        for (std::size_t i = 0; i < millions * 1000000; ++i) {
            bytes += static_cast<char>(0xE0 + i % 32);  // а to я in Windows-1251
            bytes += "\r\n";
        }
        file.write(bytes);
    }
    const std::string path = QFile::encodeName(book).toStdString();
    // The window first, so the peak memory is its own.
    prompts.nextPath.clear();
    QElapsedTimer took;
    took.start();
    measure("open", [&] { Form1->OpenFile(book); });
    const qint64 windowTook = took.elapsed();
    const auto [resident, peak] = residentMegabytes();
    const std::size_t textBytes = Form1->FileText.size();
    std::printf("%-28s %zu bytes of text, %d paragraphs in the view; peak %ld MB = %.1f bytes per byte of text\n", "",
                textBytes, Form1->ViewText->document()->blockCount(), peak,
                static_cast<double>(peak << 20) / static_cast<double>(textBytes));
    took.restart();
    measure("engine reads the document", [&] {
        const auto opened = verbonik::readTextDocument(path, "UTF-8");
        std::printf("%-28s %zu bytes of text\n", "", opened.text.size());
    });
    const qint64 engineTook = took.elapsed();
    measure("engine reads it as lines", [&] {
        const auto opened = verbonik::readTextFile(path, "UTF-8");
        std::printf("%-28s %zu lines\n", "", opened.preparedLines.size());
    });
    std::printf("the window took %.1f times the engine's reading\n",
                static_cast<double>(windowTook) / static_cast<double>(std::max<qint64>(engineTook, 1)));
    return 0;
}

// Runs `measureIt` with the main window shown, in a temporary folder that is the program's and
// the user's, holding the shipped homograph list when `withHomographs`.
int inShownWindow(int argc, char** argv, bool withHomographs,
                  const std::function<int(AutoPrompts&, const QString& folder)>& measureIt)
{
    VerbonikApplication application(argc, argv);
    QTemporaryDir folder;
    if (withHomographs)
        QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), folder.filePath(QStringLiteral("Homographs.hmg")));
    qputenv("HOME", folder.path().toUtf8());
    AutoPrompts prompts;
    createForms(prompts, oneProgramFolder(folder.path()));
    Form1->show();
    QApplication::processEvents();
    const int result = measureIt(prompts, folder.path());
    destroyForms();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1 && std::strcmp(argv[1], "--cleanups") == 0) {
        const std::size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10;
        if (megabytes == 0 || megabytes > 1000) {
            std::fprintf(stderr, "usage: gui_responsiveness --cleanups [megabytes, 1 to 1000]\n");
            return 2;
        }
        return inShownWindow(argc, argv, false, [megabytes](AutoPrompts& prompts, const QString& folder) {
            return measureCleanups(prompts, folder, megabytes);
        });
    }

    if (argc > 1 && std::strcmp(argv[1], "--short-lines") == 0) {
        const std::size_t millions = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 5;
        if (millions == 0 || millions > 100) {
            std::fprintf(stderr, "usage: gui_responsiveness --short-lines [millions of lines, 1 to 100]\n");
            return 2;
        }
        return inShownWindow(argc, argv, true, [millions](AutoPrompts& prompts, const QString& folder) {
            return measureShortLines(prompts, folder, millions);
        });
    }
    if (argc > 1 && std::strcmp(argv[1], "--preview") == 0) {
        const std::size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10;
        if (megabytes == 0 || megabytes > 1000) {
            std::fprintf(stderr, "usage: gui_responsiveness --preview [megabytes, 1 to 1000]\n");
            return 2;
        }
        VerbonikApplication application(argc, argv);
        QTemporaryDir folder;
        qputenv("HOME", folder.path().toUtf8());
        AutoPrompts prompts;
        createForms(prompts, oneProgramFolder(folder.path()));
        const int result = measurePreview(megabytes);
        destroyForms();
        return result;
    }

    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10;
    // The share of words that are homographs, in per cent; the generator's own (a fifth) when
    // not given. Books have about 1.
    const double homographPercent = argc > 2 ? std::strtod(argv[2], nullptr) : -100;
    if (megabytes == 0 || megabytes > 1000 || homographPercent > 100) {
        std::fprintf(stderr, "usage: gui_responsiveness [megabytes, 1 to 1000] [homographs, per cent of words]\n");
        return 2;
    }
    VerbonikApplication application(argc, argv);
    QTemporaryDir folder;
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), folder.filePath(QStringLiteral("Homographs.hmg")));
    const QString book = folder.filePath(QStringLiteral("book.txt"));
    {
        QFile file(book);
        file.open(QIODevice::WriteOnly);
        // A book as users have them: Windows-1251, `megabytes` of it (about 1.8 times as many
        // bytes of text once opened).
        const std::string text = verbonik::bench::generateRussianText((megabytes << 20) * 9 / 5, 1,
                                                                       homographPercent / 100);
        const std::string bytes = verbonik::utf8ToWindows1251(text);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    qputenv("HOME", folder.path().toUtf8());
    AutoPrompts prompts;
    createForms(prompts, oneProgramFolder(folder.path()));
    Form1->show();
    QApplication::processEvents();

    measure("window shown", [] {});
    measure("open", [&] { Form1->OpenFile(book); });
    measure("search all homographs", [&] { Form1->SearchAllMenuItem->trigger(); });
    measure("page Файл", [&] { Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet); });
    measure("page Омографы", [&] { Form1->PageControl1->setCurrentWidget(Form1->OmografTabSheet); });
    // The homograph with the most records.
    std::map<std::string, std::size_t> counts;
    for (const auto& record : Form1->Table1.records())
        ++counts[record.omograph];
    std::string largest;
    for (const auto& [omograph, count] : counts)
        if (largest.empty() || count > counts[largest])
            largest = omograph;
    std::printf("largest homograph: %s, %zu records of %zu\n", largest.c_str(), counts[largest],
                Form1->Table1.recordCount());
    for (std::size_t i = 0; i < Form1->Table1.recordCount(); ++i)
        if (Form1->Table1.record(i).omograph == largest && Form1->Table1.moveTo(i))
            break;
    Form1->FilterCheckBox->setChecked(true);  // the filter takes the current record's homograph
    Form1->ReplaceAllRadio->setChecked(true);
    // Copies already due are written first, so each copy step below measures its own.
    Form1->recoveryKeeper().writeNow();
    measure("replace все", [&] { Form1->ActionReplace->trigger(); });
    // The recovery copy that follows a bulk replacement, and one that follows typing.
    auto recoveryCopied = [] {
        QEventLoop wait;
        QObject::connect(&Form1->recoveryKeeper(), &RecoveryKeeper::copyUpdated, &wait, &QEventLoop::quit);
        QTimer::singleShot(60000, &wait, &QEventLoop::quit);
        wait.exec();
    };
    measure("recovery copy (replaced)", recoveryCopied);
    prompts.nextPath = folder.filePath(QStringLiteral("list.omo"));
    measure("save found list", [&] { Form1->HomographSave(prompts.nextPath); });
    measure("load found list", [&] { Form1->HomographLoad(prompts.nextPath); });
    measure("page Файл again", [&] { Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet); });
    Form1->recoveryKeeper().writeNow();
    measure("recovery copy (typed)", [&] {
        Form1->ViewText->insertPlainText(QStringLiteral("правка"));
        recoveryCopied();
    });
    const auto [resident, peak] = residentMegabytes();
    notePeak("the end");
    std::printf("opened text %zu bytes; peak %ld MB = %.1f bytes per byte of text, reached in %s\n",
                Form1->FileText.size(), peak, static_cast<double>(peak << 20) / static_cast<double>(Form1->FileText.size()),
                peakReachedIn.c_str());
    destroyForms();
    return 0;
}
