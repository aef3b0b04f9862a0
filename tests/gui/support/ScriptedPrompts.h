#pragma once

#include "app/Prompts.h"

#include <QColor>
#include <QList>
#include <QQueue>
#include <QString>
#include <QVariant>

#include <functional>

class QDialog;

// Answers every prompt from a queue and records what the program asked or said.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString kind;     // "question", "choice", "notice", "error", "open", "save", "folder", "color"
        QString caption;  // the question caption or dialog title
        QString text;     // the message, or the dialog's folder/path
        QString filter;
        bool askOverwrite = true;  // for save dialogs
        QString details{};         // the scrollable list under a question
    };

    // Queued answers: bool for questions, the button's caption for a choice, QString for file and folder dialogs (for a save
    // dialog also QStringList{path, chosen filter entry}), QColor for colours.
    QQueue<QVariant> answers;
    // For each modal dialog of the program, in turn: works the dialog's controls (it is shown
    // and not yet closed) and returns its result. No entry left: the dialog is rejected.
    QQueue<std::function<int(QDialog*)>> dialogs;
    QList<Shown> shown;

    bool question(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& caption, const QString& text) override;
    bool questionWithDetails(QWidget* parent, const QString& caption, const QString& text,
                             const QString& details) override;
    int choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
               int escapeIndex) override;
    void notice(QWidget* parent, const QString& text) override;
    void notice(QWidget* parent, const QString& caption, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override;
    QStringList openFileNames(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& path,
                         const QString& filter, QString* selectedFilter = nullptr,
                         bool askOverwrite = true) override;
    QString folderName(QWidget* parent, const QString& title, const QString& folder) override;
    QColor color(QWidget* parent, const QColor& initial) override;
    int execDialog(QDialog* dialog) override;

    // The texts of everything of one kind shown so far.
    QStringList texts(const QString& kind) const;

private:
    QVariant nextAnswer(const QString& kind);
};
