#include "support/ScriptedPrompts.h"

#include "app/ProductName.h"

#include <QTest>

QVariant ScriptedPrompts::nextAnswer(const QString& kind)
{
    if (answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("no scripted answer for a %1 prompt").arg(kind)),
                     __FILE__, __LINE__);
        return {};
    }
    return answers.dequeue();
}

bool ScriptedPrompts::question(QWidget*, const QString& text)
{
    shown.append({QStringLiteral("question"), ProductName, text, {}});
    return nextAnswer(QStringLiteral("question")).toBool();
}

void ScriptedPrompts::notice(QWidget*, const QString& text)
{
    shown.append({QStringLiteral("notice"), {}, text, {}});
}

void ScriptedPrompts::error(QWidget*, const QString& text)
{
    shown.append({QStringLiteral("error"), {}, text, {}});
}

QString ScriptedPrompts::openFileName(QWidget*, const QString& title, const QString& folder,
                                      const QString& filter)
{
    shown.append({QStringLiteral("open"), title, folder, filter});
    return nextAnswer(QStringLiteral("open")).toString();
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& title, const QString& path,
                                      const QString& filter, QString* selectedFilter)
{
    shown.append({QStringLiteral("save"), title, path, filter});
    const QVariant answer = nextAnswer(QStringLiteral("save"));
    if (answer.typeId() == QMetaType::QStringList) {
        const QStringList pathAndFilter = answer.toStringList();
        if (selectedFilter != nullptr)
            *selectedFilter = pathAndFilter.value(1);
        return pathAndFilter.value(0);
    }
    return answer.toString();
}

QString ScriptedPrompts::folderName(QWidget*, const QString& title, const QString& folder)
{
    shown.append({QStringLiteral("folder"), title, folder, {}});
    return nextAnswer(QStringLiteral("folder")).toString();
}

QColor ScriptedPrompts::color(QWidget*, const QColor& initial)
{
    shown.append({QStringLiteral("color"), {}, initial.name(), {}});
    return nextAnswer(QStringLiteral("color")).value<QColor>();
}

QStringList ScriptedPrompts::texts(const QString& kind) const
{
    QStringList result;
    for (const Shown& item : shown)
        if (item.kind == kind)
            result.append(item.text);
    return result;
}
