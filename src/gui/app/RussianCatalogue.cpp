/*
 * Installs Qt's Russian catalogue once; the static pointer stays set even when loading fails, so
 * no later call tries again.
 */
#include "app/RussianCatalogue.h"

#include <QCoreApplication>
#include <QTranslator>

void installRussianCatalogue()
{
    static QTranslator* translator = nullptr;
    if (translator != nullptr)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/i18n/qtbase_ru.qm")))
        QCoreApplication::installTranslator(translator);
}
