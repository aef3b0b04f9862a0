/*
 * Maps std::bad_alloc, found by its dynamic type, to a fixed Russian message; any other failure's
 * what() text is read as UTF-8.
 */
#include "app/FailureText.h"

#include <new>

QString failureText(const std::exception& failure)
{
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return QStringLiteral("Недостаточно памяти для этой команды; она прервана.");
    return QString::fromUtf8(failure.what());
}
