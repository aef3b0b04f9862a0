/*
 * Answers each prompt with a modal Qt message box or one of Qt's static file, folder and colour
 * dialogs, blocking until the user answers and turning the result into a plain value. The short
 * overloads fill in the product name as caption.
 */
#include "app/Prompts.h"

#include "app/DetailsQuestion.h"
#include "app/ProductName.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

bool QtPrompts::question(QWidget* parent, const QString& text)
{
    return question(parent, ProductName, text);
}

bool QtPrompts::question(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Yes is the default, so Enter answers yes.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtPrompts::questionWithDetails(QWidget* parent, const QString& caption, const QString& text,
                                    const QString& details)
{
    DetailsQuestion box(parent, caption, text, details);
    // Accepting the details dialog counts as yes; any other ending counts as no.
    return box.exec() == QDialog::Accepted;
}

int QtPrompts::choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
                      int escapeIndex)
{
    // The box starts with no buttons; the caller's captions are added as action buttons in order,
    // so a pressed button maps back to its index.
    QMessageBox box(QMessageBox::Warning, ProductName, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added.append(box.addButton(caption, QMessageBox::ActionRole));
    // An out-of-range index is ignored, leaving Qt's own choice of default and escape button.
    if (defaultIndex >= 0 && defaultIndex < added.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(added[defaultIndex]));
    if (escapeIndex >= 0 && escapeIndex < added.size())
        box.setEscapeButton(added[escapeIndex]);
    box.exec();
    // A box closed without any added button being pressed gives index -1, which becomes
    // escapeIndex; with buttons {"Да", "Нет"} and escapeIndex 1, closing the window returns 1.
    const auto pressed = added.indexOf(box.clickedButton());
    return pressed < 0 ? escapeIndex : static_cast<int>(pressed);
}

void QtPrompts::notice(QWidget* parent, const QString& text)
{
    notice(parent, ProductName, text);
}

void QtPrompts::notice(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtPrompts::error(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ProductName, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

QString QtPrompts::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QStringList QtPrompts::openFileNames(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, title, folder, filter);
}

QString QtPrompts::saveFileName(QWidget* parent, const QString& title, const QString& path,
                                const QString& filter, QString* selectedFilter, bool askOverwrite)
{
    // Only a false askOverwrite switches off Qt's confirmation before overwriting an existing
    // file.
    const QFileDialog::Options options =
        askOverwrite ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getSaveFileName(parent, title, path, filter, selectedFilter, options);
}

QString QtPrompts::folderName(QWidget* parent, const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QColor QtPrompts::color(QWidget* parent, const QColor& initial)
{
    return QColorDialog::getColor(initial, parent);
}

int QtPrompts::execDialog(QDialog* dialog)
{
    return dialog->exec();
}
