/*
 * Stands in for the program's dialogs. Each prompt is appended to shown with its kind, caption,
 * text and one extra field; prompts that need an answer take the next one from answers in call
 * order, and modal dialogs are handed to the next queued function in dialogs. A test must queue
 * its answers in exactly the order the prompts appear.
 */
#include "support/ScriptedPrompts.h"

#include "app/ProductName.h"

#include <QDialog>
#include <QTest>

QVariant ScriptedPrompts::nextAnswer(const QString& kind)
{
    // With no answer left, a test failure is recorded and an empty QVariant is returned, so a
    // question reads as false and a file name as empty.
    if (answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("no scripted answer for a %1 prompt").arg(kind)),
                     __FILE__, __LINE__);
        return {};
    }
    return answers.dequeue();
}

// A question without a caption is recorded with ProductName as its caption.
bool ScriptedPrompts::question(QWidget* parent, const QString& text)
{
    return question(parent, ProductName, text);
}

bool ScriptedPrompts::question(QWidget*, const QString& caption, const QString& text)
{
    shown.append({QStringLiteral("question"), caption, text, {}});
    return nextAnswer(QStringLiteral("question")).toBool();
}

bool ScriptedPrompts::questionWithDetails(QWidget*, const QString& caption, const QString& text,
                                          const QString& details)
{
    // Recorded under the "question" kind, so texts("question") lists it alongside plain questions.
    shown.append({QStringLiteral("question"), caption, text, {}, true, details});
    return nextAnswer(QStringLiteral("question")).toBool();
}

int ScriptedPrompts::choose(QWidget*, const QString& text, const QStringList& buttons, int, int)
{
    // The buttons go where a dialog's filter would, so a test can check what was offered.
    shown.append({QStringLiteral("choice"), ProductName, text, buttons.join(QLatin1Char('|'))});
    const QString answer = nextAnswer(QStringLiteral("choice")).toString();
    // The scripted answer is a button's text, returned as that button's index; a text not among
    // the buttons records a failure and returns -1.
    const auto index = buttons.indexOf(answer);
    if (index < 0)
        QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" in the choice").arg(answer)), __FILE__, __LINE__);
    return static_cast<int>(index);
}

void ScriptedPrompts::notice(QWidget* parent, const QString& text)
{
    notice(parent, ProductName, text);
}

// Notices and errors take no answer, so they leave the answer queue as it is.
void ScriptedPrompts::notice(QWidget*, const QString& caption, const QString& text)
{
    shown.append({QStringLiteral("notice"), caption, text, {}});
}

void ScriptedPrompts::error(QWidget*, const QString& text)
{
    shown.append({QStringLiteral("error"), {}, text, {}});
}

QString ScriptedPrompts::openFileName(QWidget*, const QString& title, const QString& folder,
                                      const QString& filter)
{
    // For file and folder prompts, the folder or path is stored in the text field, so texts()
    // returns it.
    shown.append({QStringLiteral("open"), title, folder, filter});
    return nextAnswer(QStringLiteral("open")).toString();
}

QStringList ScriptedPrompts::openFileNames(QWidget*, const QString& title, const QString& folder,
                                           const QString& filter)
{
    shown.append({QStringLiteral("open"), title, folder, filter});
    return nextAnswer(QStringLiteral("open")).toStringList();
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& title, const QString& path,
                                      const QString& filter, QString* selectedFilter, bool askOverwrite)
{
    shown.append({QStringLiteral("save"), title, path, filter, askOverwrite});
    const QVariant answer = nextAnswer(QStringLiteral("save"));
    // A string-list answer gives the path and the selected filter; with only one item, value(1)
    // makes the filter empty.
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
    // The initial colour's name goes into the text field.
    shown.append({QStringLiteral("color"), {}, initial.name(), {}});
    return nextAnswer(QStringLiteral("color")).value<QColor>();
}

int ScriptedPrompts::execDialog(QDialog* dialog)
{
    shown.append({QStringLiteral("dialog"), dialog->windowTitle(), dialog->objectName(), {}});
    // Without a queued function, the dialog is rejected without being shown.
    if (dialogs.isEmpty())
        return QDialog::Rejected;
    dialog->show();
    // The function works on the shown dialog and returns its result, which is also set on the
    // dialog so code that reads dialog->result() sees it.
    const int result = dialogs.dequeue()(dialog);
    dialog->hide();
    dialog->setResult(result);
    return result;
}

// The texts of one kind of prompt, in the order they were shown.
QStringList ScriptedPrompts::texts(const QString& kind) const
{
    QStringList result;
    for (const Shown& item : shown)
        if (item.kind == kind)
            result.append(item.text);
    return result;
}
