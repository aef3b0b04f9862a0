#pragma once

#include "support/ScriptedPrompts.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The real windows, created as at start-up, with a temporary home folder, program folder
// and current folder; destroyed with the object. The program folder is the user's folder of
// the program's files and holds the shipped homograph list unless `withShippedList` is false;
// the installation's folder of shipped files is another temporary folder, empty at first.
class ProgramUnderTest {
public:
    explicit ProgramUnderTest(bool withShippedList = true);
    // The program with a given home folder and program folder, as on a second start.
    ProgramUnderTest(const QString& homeFolder, const QString& programFolder);
    // The same with a given current folder as well.
    ProgramUnderTest(const QString& homeFolder, const QString& programFolder, const QString& currentFolder);
    ~ProgramUnderTest();

    ScriptedPrompts prompts;

    QString homeFolder() const { return homeFolder_; }
    QString programFolder() const { return programFolder_; }
    QString shippedFolder() const { return shipped_.path(); }
    QString currentFolder() const { return currentFolder_; }

    // Writes `bytes` to a file in the current folder and returns its full path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // Writes `bytes` to a file in the program folder and returns its full path.
    QString writeProgramFile(const QString& name, const QByteArray& bytes) const;
    // Writes `bytes` to a file in the shipped folder and returns its full path.
    QString writeShippedFile(const QString& name, const QByteArray& bytes) const;

private:
    void start();

    QTemporaryDir home_;
    QTemporaryDir program_;
    QTemporaryDir current_;
    QTemporaryDir shipped_;
    QByteArray savedHome_;
    QString savedCurrent_;
    QString homeFolder_;
    QString programFolder_;
    QString currentFolder_;
};
