#pragma once

#include "app/Prompts.h"

#include <QColor>
#include <QList>
#include <QQueue>
#include <QString>
#include <QVariant>

// Answers every prompt from a queue and records what the program asked or said.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString kind;     // "question", "notice", "error", "open", "save", "folder", "color"
        QString caption;  // the question caption or dialog title
        QString text;     // the message, or the dialog's folder/path
        QString filter;
    };

    // Queued answers: bool for questions, QString for file and folder dialogs (for a save
    // dialog also QStringList{path, chosen filter entry}), QColor for colours.
    QQueue<QVariant> answers;
    QList<Shown> shown;

    bool question(QWidget* parent, const QString& text) override;
    void notice(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& path,
                         const QString& filter, QString* selectedFilter = nullptr) override;
    QString folderName(QWidget* parent, const QString& title, const QString& folder) override;
    QColor color(QWidget* parent, const QColor& initial) override;

    // The texts of everything of one kind shown so far.
    QStringList texts(const QString& kind) const;

private:
    QVariant nextAnswer(const QString& kind);
};
