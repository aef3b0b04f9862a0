#pragma once

#include "app/Prompts.h"
#include "document/ProgramFolders.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdio>
#include <string>

// What the benchmarks of the real windows share: a folder, answers to every prompt, a book.
namespace verbonik::bench {

// The shipped files and the user's own in one temporary folder.
verbonik::ProgramFolders oneProgramFolder(const QString& folder);

// Answers every question "yes" and every dialog but `accepted` with nothing (the words dialog
// with every line ticked); files come from `nextPath`.
class AutoPrompts : public Prompts {
public:
    QString nextPath;
    QList<QDialog*> accepted;
    bool question(QWidget*, const QString&) override { return true; }
    bool question(QWidget*, const QString&, const QString&) override { return true; }
    bool questionWithDetails(QWidget*, const QString&, const QString&, const QString&) override { return true; }
    // Unsaved work is let go, so each step starts from what the tool gives it.
    int choose(QWidget*, const QString&, const QStringList& buttons, int defaultIndex, int) override
    {
        const auto discard = buttons.indexOf(QStringLiteral("Не сохранять"));
        return discard >= 0 ? static_cast<int>(discard) : defaultIndex;
    }
    void notice(QWidget*, const QString&) override {}
    void notice(QWidget*, const QString&, const QString&) override {}
    void error(QWidget*, const QString& text) override { std::printf("error: %s\n", qPrintable(text)); }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return nextPath; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return {nextPath}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, QString*, bool) override
    {
        return nextPath;
    }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
    QColor color(QWidget*, const QColor&) override { return {}; }
    int execDialog(QDialog* dialog) override;
};

// The text as OCR leaves it (see the definition), made of `text`.
std::string ocrBook(const std::string& text);
// Writes such a book of `megabytes` in Windows-1251, as such books come, to `path`.
void writeOcrBook(const QString& path, std::size_t megabytes);

} // namespace verbonik::bench
