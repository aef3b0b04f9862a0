#include "app/VerbonikApplication.h"

#include "app/Forms.h"
#include "app/ProductName.h"
#include "app/TForm1.h"

#include <QMessageBox>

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
    setApplicationName(QStringLiteral("verbonik"));
    // No display name: Qt would append it to every window title, and the titles are the
    // program's exact captions. Message boxes name the product themselves.
}

bool VerbonikApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        reportFailure(QString::fromUtf8(failure.what()));
    } catch (...) {
        reportFailure(QStringLiteral("Непредвиденная ошибка"));
    }
    return false;
}
