// Each clean-up and text tool of the "Поиск" and "Утилиты" menus run in the real main window
// on a 10 MB book (Windows-1251, as OCR leaves it, every found word ticked): the command's
// whole time — the work and the edit of the view — as a ratio to one plain word-scanning pass
// over the opened text, the best of three runs. Not a test: run `build/bin/cleanup_commands_bench` (offscreen or
// under X); each command should stay within 5 word scans.
#include "BenchText.h"
#include "GuiBenchSupport.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/VerbonikApplication.h"
#include "cleanup/TListForm.h"
#include "cleanup/TWordsListForm.h"
#include "speech/TContentsForm.h"
#include "speech/TNotesForm.h"
#include "stress/TStressWordsForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace verbonik::bench;

struct Bench {
    QTemporaryDir folder;
    AutoPrompts prompts;
    QString book;
};
Bench* bench = nullptr;

// The best of the runs, as the word scan is measured: the machine's other work only adds.
void measureCommand(benchmark::State& state, QAction* TForm1::*command)
{
    double ratio = 1e9;
    for (auto _ : state) {
        bench->prompts.nextPath = bench->book;
        Form1->OpenFile(bench->book);
        QApplication::processEvents();
        const double wordScan = secondsOfOneWordScan(Form1->FileText);
        bench->prompts.nextPath = QDir(bench->folder.path()).filePath(QStringLiteral("части.txt"));
        const auto start = std::chrono::steady_clock::now();
        (Form1->*command)->trigger();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ratio = std::min(ratio, seconds / wordScan);
    }
    state.counters["ratio_to_word_scan"] = ratio;
    state.SetLabel(Form1->status().toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    VerbonikApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench shared;
    bench = &shared;
    qputenv("HOME", shared.folder.path().toUtf8());
    createForms(shared.prompts, oneProgramFolder(shared.folder.path()));
    // The stress dialog is made when first asked for; made here, it is the one the command finds.
    shared.prompts.accepted = {WordsListForm, NotesForm, ContentsForm, new TStressWordsForm(Form1)};
    shared.book = QDir(shared.folder.path()).filePath(QStringLiteral("книга.txt"));
    writeOcrBook(shared.book, 10);
    Form1->show();
    QApplication::processEvents();
    const std::pair<const char*, QAction* TForm1::*> commands[] = {
        {"Слова не русского алфавита", &TForm1::ReplacenotRussianMenuItem},
        {"Текст в разрядку", &TForm1::SearchBadWordsMenuItem},
        {"Список названий", &TForm1::NameListMenuItem},
        {"Удалить перенос", &TForm1::NoWrapMenuItem},
        {"Отделить абзацы", &TForm1::AbzacMenuItem},
        {"Вставка примечаний", &TForm1::NotesMenuItem},
        {"Разбить по оглавлению", &TForm1::ContentsMenuItem},
        {"Отделить абзац пустой строкой", &TForm1::SeperateParagraphMenuItem},
        {"Ударения во всех словах", &TForm1::StressAllWordsMenuItem},
    };
    for (const auto& [name, command] : commands)
        benchmark::RegisterBenchmark(name, measureCommand, command)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyForms();
    return 0;
}
