#include "app/VerbonikApplication.h"

#include "app/FailureText.h"
#include "app/Forms.h"
#include "app/ProductName.h"
#include "app/TForm1.h"

#include <QMessageBox>

#include <csignal>
#include <exception>

namespace {

void reportFailure(const QString& text)
{
    if (Form1 != nullptr)
        Form1->reportError(text);
    else
        QMessageBox::critical(nullptr, ProductName, text);
}

} // namespace

VerbonikApplication::VerbonikApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // A write past the file-size limit fails with an error the writer reports, instead of
    // ending the program with the document.
    std::signal(SIGXFSZ, SIG_IGN);
    setApplicationName(QStringLiteral("verbonik"));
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
