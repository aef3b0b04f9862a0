#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: `verbonik [FILE...]`, or its help or version. It is read
// before the application exists, so the answers need no display.
class CommandLine {
public:
    enum class Request { Run, Help, Version, BadOption };

    // `arguments` without the program's name; `english` chooses the language of the texts.
    CommandLine(const QStringList& arguments, bool english);
    // The process's own command line, in the language its locale asks for.
    static CommandLine ofProcess(int argc, char** argv);

    Request request() const { return request_; }
    // The files to open, in order, as absolute paths.
    const QStringList& files() const { return files_; }

    // What is printed for a request that ends the program at once, and on which stream.
    QString standardOutput() const;
    QString standardError() const;
    // The exit code of such a request: 0 for help and version, 2 for an unknown option.
    int exitCode() const;
    // Prints the answer and returns the exit code.
    int answer() const;

private:
    Request request_ = Request::Run;
    QStringList files_;
    QString badOption_;
    bool english_ = false;
};

// True when the locale's messages are English (LC_ALL, LC_MESSAGES, LANG in that order); the
// program speaks Russian otherwise.
bool englishLocale();
