#include "settings/PersistedSettings.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "settings/SettingsStore.h"
#include "settings/TForm2.h"
#include "settings/TForm4.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The file could not be read at start-up: it is kept aside before the new one is written.
bool unreadableAtStart = false;

std::string bit(bool value)
{
    return value ? "1" : "0";
}

} // namespace

QString settingsFilePath()
{
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QDir(QDir::homePath()).filePath(QStringLiteral(".") + executable);
}

void loadSettings()
{
    unreadableAtStart = false;
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path))
        return;
    verbonik::SettingsStore store;
    try {
        store = verbonik::SettingsStore::load(QFile::encodeName(path).toStdString());
    } catch (const std::exception&) {
        unreadableAtStart = true;  // the defaults stay
        return;
    }
    const auto text = [&store](const char* window, const char* property, auto apply) {
        if (const auto value = store.get(window, property))
            apply(toQString(*value));
    };
    text("Form1", "AutoNextMenuItem.Checked", [](const QString& v) { Form1->AutoNextMenuItem->setChecked(v == "1"); });
    text("Form1", "AutoloadIndexMenuItem.Checked",
         [](const QString& v) { Form1->AutoloadIndexMenuItem->setChecked(v == "1"); });
    text("Form1", "DBGrid1.Color", [](const QString& v) {
        if (QColor(v).isValid())
            Form1->setGridColor(QColor(v));
    });
    text("Form2", "LabeledEdit1.Text", [](const QString& v) { Form2->LabeledEdit1->setText(v); });
    text("Form2", "OpenFileCheckBox.Checked", [](const QString& v) { Form2->OpenFileCheckBox->setChecked(v == "1"); });
    text("Form2", "ColorButton1.Color", [](const QString& v) {
        if (QColor(v).isValid())
            Form2->setColor(QColor(v));
    });
    text("Form2", "PLSDirectoryEdit.Text", [](const QString& v) { Form2->PLSDirectoryEdit->setText(v); });
    if (const auto lines = store.getLines("Form2", "List2.Lines"))
        Form2->List2 = *lines;
    text("Form4", "RegExpPatternEdit.Text", [](const QString& v) { Form4->RegExpPatternEdit->setText(v); });
}

void saveSettings()
{
    verbonik::SettingsStore store;
    store.set("Form1", "AutoNextMenuItem.Checked", bit(Form1->AutoNextMenuItem->isChecked()));
    store.set("Form1", "AutoloadIndexMenuItem.Checked", bit(Form1->AutoloadIndexMenuItem->isChecked()));
    store.set("Form1", "DBGrid1.Color", toUtf8String(Form1->gridColor().name()));
    store.set("Form2", "LabeledEdit1.Text", toUtf8String(Form2->LabeledEdit1->text()));
    store.set("Form2", "OpenFileCheckBox.Checked", bit(Form2->OpenFileCheckBox->isChecked()));
    store.set("Form2", "ColorButton1.Color", toUtf8String(Form2->color().name()));
    store.set("Form2", "PLSDirectoryEdit.Text", toUtf8String(Form2->PLSDirectoryEdit->text()));
    store.setLines("Form2", "List2.Lines", Form2->List2);
    store.set("Form4", "RegExpPatternEdit.Text", toUtf8String(Form4->RegExpPatternEdit->text()));

    const QString path = settingsFilePath();
    if (unreadableAtStart && QFileInfo::exists(path)) {
        QFile::remove(path + QStringLiteral(".bak"));
        QFile::rename(path, path + QStringLiteral(".bak"));
        unreadableAtStart = false;
    }
    store.save(QFile::encodeName(path).toStdString());
}
