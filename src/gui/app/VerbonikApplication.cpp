#include "app/VerbonikApplication.h"

#include "app/FailureText.h"
#include "app/Forms.h"
#include "app/ProductName.h"
#include "app/TForm1.h"

#include <QMessageBox>

#include <csignal>
#include <malloc.h>
#include <exception>

namespace {

void reportFailure(const QString& text)
{
    if (Form1 != nullptr)
        Form1->reportError(text);
    else
        QMessageBox::critical(nullptr, ProductName, text);
}

// Set before the application starts a thread of its own. Whole texts and tables come and go
// with every command: blocks of a megabyte and more are mapped on their own, so that memory
// goes back to the system when they are freed (left to itself the allocator raises this bound
// as large blocks are freed and keeps them). Every thread allocates from one heap: a table
// freed on one worker leaves room the next worker's table is made in, where a heap of that
// worker's own would grow beside it (tens of megabytes in some runs, none in others).
int& withAllocatorTuned(int& argc)
{
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_ARENA_MAX, 1);
    return argc;
}

} // namespace

VerbonikApplication::VerbonikApplication(int& argc, char** argv) : QApplication(withAllocatorTuned(argc), argv)
{
    // A write past the file-size limit fails with an error the writer reports, instead of
    // ending the program with the document.
    std::signal(SIGXFSZ, SIG_IGN);
    setApplicationName(QStringLiteral("verbonik"));
    // The desktop matches the windows to the menu entry and its icon by this name.
    setDesktopFileName(QStringLiteral("ru.verbonik.Verbonik"));
    // No display name: Qt would append it to every window title, and the titles are the
    // program's exact captions. Message boxes name the product themselves.
}

bool VerbonikApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        reportFailure(failureText(failure));
    } catch (...) {
        reportFailure(QStringLiteral("Непредвиденная ошибка"));
    }
    return false;
}
