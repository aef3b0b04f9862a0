#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// The one place that shows message boxes and file, folder and colour dialogs. The program
// uses `QtPrompts`; tests install a scripted one.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A question: caption "Вербоник", warning icon, yes and no; true only for "yes".
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // The same with another caption.
    virtual bool question(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A question whose long `details` are shown in a scrollable area under the short `text`,
    // with "Да" and "Нет"; it fits a small screen.
    virtual bool questionWithDetails(QWidget* parent, const QString& caption, const QString& text,
                                     const QString& details) = 0;
    // A question with buttons of its own: caption "Вербоник", warning icon, `buttons` left to
    // right, `defaultIndex` the default; the index of the button pressed, `escapeIndex` when the
    // box is closed otherwise.
    virtual int choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
                       int escapeIndex) = 0;
    // A notice with one OK button and the product's name as caption, or another caption.
    virtual void notice(QWidget* parent, const QString& text) = 0;
    virtual void notice(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The general error report for a failure that a command did not handle.
    virtual void error(QWidget* parent, const QString& text) = 0;

    // File dialogs: `filter` uses Qt's "Name (*.a *.b);;Other (*)" form. Empty on cancel.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    // Several existing files; empty on cancel.
    virtual QStringList openFileNames(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter) = 0;
    // `selectedFilter` holds the filter entry to preselect and receives the one chosen. An
    // existing file is confirmed first unless `askOverwrite` is false.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& path,
                                 const QString& filter, QString* selectedFilter = nullptr,
                                 bool askOverwrite = true) = 0;
    virtual QString folderName(QWidget* parent, const QString& title, const QString& folder) = 0;
    // An invalid colour on cancel.
    virtual QColor color(QWidget* parent, const QColor& initial) = 0;
    // Shows one of the program's own dialogs modally; its result (QDialog::Accepted or
    // Rejected).
    virtual int execDialog(QDialog* dialog) = 0;
};

class QtPrompts : public Prompts {
public:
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
};
