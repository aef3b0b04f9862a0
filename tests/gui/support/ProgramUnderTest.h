#pragma once

#include "support/ScriptedPrompts.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The real windows, created as at start-up, with a temporary home folder, program folder
// and current folder; destroyed with the object. The program folder holds the shipped
// homograph list unless `withShippedList` is false.
class ProgramUnderTest {
public:
    explicit ProgramUnderTest(bool withShippedList = true);
    ~ProgramUnderTest();

    ScriptedPrompts prompts;

    QString homeFolder() const { return home_.path(); }
    QString programFolder() const { return program_.path(); }
    QString currentFolder() const { return current_.path(); }

    // Writes `bytes` to a file in the current folder and returns its full path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // Writes `bytes` to a file in the program folder and returns its full path.
    QString writeProgramFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir home_;
    QTemporaryDir program_;
    QTemporaryDir current_;
    QByteArray savedHome_;
    QString savedCurrent_;
};
