#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The one place that shows message boxes and file, folder and colour dialogs. The program
// uses `QtPrompts`; tests install a scripted one.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A question: caption "Вербоник", warning icon, yes and no; true only for "yes".
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // A notice with one OK button and the toolkit's default caption.
    virtual void notice(QWidget* parent, const QString& text) = 0;
    // The general error report for a failure that a command did not handle.
    virtual void error(QWidget* parent, const QString& text) = 0;

    // File dialogs: `filter` uses Qt's "Name (*.a *.b);;Other (*)" form. Empty on cancel.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    // `selectedFilter` holds the filter entry to preselect and receives the one chosen.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& path,
                                 const QString& filter, QString* selectedFilter = nullptr) = 0;
    virtual QString folderName(QWidget* parent, const QString& title, const QString& folder) = 0;
    // An invalid colour on cancel.
    virtual QColor color(QWidget* parent, const QColor& initial) = 0;
};

class QtPrompts : public Prompts {
public:
    bool question(QWidget* parent, const QString& text) override;
    void notice(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& path,
                         const QString& filter, QString* selectedFilter = nullptr) override;
    QString folderName(QWidget* parent, const QString& title, const QString& folder) override;
    QColor color(QWidget* parent, const QColor& initial) override;
};
