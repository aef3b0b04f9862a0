#include "app/Prompts.h"

#include "app/ProductName.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

bool QtPrompts::question(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, ProductName, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtPrompts::notice(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

void QtPrompts::error(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

QString QtPrompts::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtPrompts::saveFileName(QWidget* parent, const QString& title, const QString& path,
                                const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, title, path, filter, selectedFilter);
}

QString QtPrompts::folderName(QWidget* parent, const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QColor QtPrompts::color(QWidget* parent, const QColor& initial)
{
    return QColorDialog::getColor(initial, parent);
}
