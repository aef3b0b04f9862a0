/*
 * Restores and writes the persisted control values of Form1, Form2 and Form4 in a file in the home
 * directory. loadSettings reads the file once, applies its values to the controls, records the
 * result in valuesWritten, then connects the controls so each change is written at once. Each
 * write hands saveChanges the values last written together with the current ones, then makes the
 * current ones the new baseline. mayWrite, set by the start-up load, blocks every write, and
 * problemAtStart holds a message handed out once.
 */
#include "settings/PersistedSettings.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "document/RecentFilesMenu.h"
#include "settings/SettingsStore.h"
#include "settings/TForm2.h"
#include "settings/TForm4.h"
#include "stress/StressNotationBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <utility>

namespace {

// The values as this run last read or wrote them, so that each write puts only what it
// changed since over what another instance may have written meanwhile.
verbonik::SettingsStore valuesWritten;
// A damaged file that could not be kept aside is not overwritten.
bool mayWrite = true;
// What the user is told once about the file read at start-up.
QString problemAtStart;

std::string bit(bool value)
{
    // applyValues reads these back by comparing with "1", so any other stored string leaves the
    // box unchecked.
    return value ? "1" : "0";
}

// Every persisted value of the three windows as their controls hold it.
verbonik::SettingsStore currentValues()
{
    verbonik::SettingsStore store;
    store.set("Form1", "AutoNextMenuItem.Checked", bit(Form1->AutoNextMenuItem->isChecked()));
    store.set("Form1", "AutoloadIndexMenuItem.Checked", bit(Form1->AutoloadIndexMenuItem->isChecked()));
    // Colours are stored by QColor::name(), such as "#ff0000"; applyValues skips any string QColor
    // cannot parse.
    store.set("Form1", "DBGrid1.Color", toUtf8String(Form1->gridColor().name()));
    store.setLines("Form1", "RecentFilesMenuItem.Files", Form1->recentFiles().paths());
    store.mergeByEntry("Form1", "RecentFilesMenuItem.Files", verbonik::RecentFiles::Capacity);
    store.set("Form2", "LabeledEdit1.Text", toUtf8String(Form2->LabeledEdit1->text()));
    store.set("Form2", "OpenFileCheckBox.Checked", bit(Form2->OpenFileCheckBox->isChecked()));
    store.set("Form2", "ColorButton1.Color", toUtf8String(Form2->color().name()));
    store.set("Form2", "PLSDirectoryEdit.Text", toUtf8String(Form2->PLSDirectoryEdit->text()));
    store.setLines("Form2", "List2.Lines", Form2->List2);
    store.set("Form2", "StressNotation", std::string(verbonik::stressNotationName(Form2->StressNotationGroup->notation())));
    store.set("Form4", "RegExpPatternEdit.Text", toUtf8String(Form4->RegExpPatternEdit->text()));
    return store;
}

void applyValues(const verbonik::SettingsStore& store)
{
    // apply runs only when the store holds the key, so a missing key leaves the control as it is.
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
    if (const auto lines = store.getLines("Form1", "RecentFilesMenuItem.Files"))
        Form1->recentFiles().setPaths(*lines);
    text("Form2", "LabeledEdit1.Text", [](const QString& v) { Form2->LabeledEdit1->setText(v); });
    text("Form2", "OpenFileCheckBox.Checked", [](const QString& v) { Form2->OpenFileCheckBox->setChecked(v == "1"); });
    text("Form2", "ColorButton1.Color", [](const QString& v) {
        if (QColor(v).isValid())
            Form2->setColor(QColor(v));
    });
    text("Form2", "PLSDirectoryEdit.Text", [](const QString& v) { Form2->PLSDirectoryEdit->setText(v); });
    if (const auto lines = store.getLines("Form2", "List2.Lines"))
        Form2->List2 = *lines;
    // An unknown notation name also leaves the current notation unchanged.
    if (const auto name = store.get("Form2", "StressNotation"))
        if (const auto notation = verbonik::stressNotationFromName(*name))
            Form2->StressNotationGroup->setNotation(*notation);
    text("Form4", "RegExpPatternEdit.Text", [](const QString& v) { Form4->RegExpPatternEdit->setText(v); });
}

std::string settingsFile()
{
    // QFile::encodeName gives the path in the file system's local 8-bit encoding.
    return QFile::encodeName(settingsFilePath()).toStdString();
}

} // namespace

QString settingsFilePath()
{
    // For an executable at /usr/bin/prog this gives the file ".prog" in the home directory.
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QDir(QDir::homePath()).filePath(QStringLiteral(".") + executable);
}

void loadSettings()
{
    const verbonik::StartUpSettings loaded = verbonik::loadSettingsAtStart(settingsFile());
    problemAtStart = toQString(loaded.problem);
    mayWrite = loaded.mayWrite;
    // Values are applied before the baseline is taken, so valuesWritten also holds the defaults of
    // keys the file lacked.
    applyValues(loaded.store);
    valuesWritten = currentValues();

    // Every change is written at once, so a run that is killed loses none.
    const auto changed = [] { saveSettingsChanges(); };
    // The connections are made only after applyValues, so the toggles it causes through setChecked
    // do not start writes.
    QObject::connect(Form1->AutoNextMenuItem, &QAction::toggled, Form1, changed);
    QObject::connect(Form1->AutoloadIndexMenuItem, &QAction::toggled, Form1, changed);
    QObject::connect(&Form1->recentFiles(), &RecentFilesMenu::changed, Form1, changed);
    // QDialog::finished comes on accept and on reject alike; the equality check in
    // saveSettingsChanges skips writes when nothing changed.
    QObject::connect(Form2, &QDialog::finished, Form1, changed);
    QObject::connect(Form4, &QDialog::finished, Form1, changed);
}

QString takeSettingsProblem()
{
    // The message is given once; a second call returns an empty string.
    return std::exchange(problemAtStart, QString());
}

void saveSettings()
{
    if (!mayWrite)
        return;
    verbonik::SettingsStore now = currentValues();
    verbonik::SettingsStore::saveChanges(settingsFile(), valuesWritten, now);
    // The baseline moves only after saveChanges returns, so a write that throws leaves the changes
    // to be written next time.
    valuesWritten = std::move(now);
}

void saveSettingsChanges()
{
    if (!mayWrite || currentValues() == valuesWritten)
        return;
    try {
        saveSettings();
    } catch (const std::exception& failure) {
        // Told where the work goes on; the next change, or the exit, tries again.
        Form1->setStatus(QStringLiteral("Не удалось записать настройки: ") + failureText(failure));
    }
}
