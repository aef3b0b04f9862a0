/*
 * A dialog with an unwrapped editor of lines, a save button and a close button. Saving asks for a
 * file in the program folder, writes the editor's text as UTF-8 ending in a line feed, and closes
 * the dialog by accepting it; the close button rejects it. A failure while saving is reported
 * through the prompts and leaves the dialog open.
 */
#include "cleanup/TListForm.h"

#include "app/FailureText.h"
#include "app/Prompts.h"
#include "app/TextBridge.h"
#include "document/FileWriter.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

TListForm::TListForm(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : QDialog(parent), prompts_(prompts), programFolder_(programFolder)
{
    setObjectName(QStringLiteral("ListForm"));
    setWindowTitle(QStringLiteral("Список названий, имен и аббревиатур"));
    resize(407, 381);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Memo1, 1);
    auto* panel = new QWidget(this);
    panel->setFixedHeight(77);
    auto* buttons = new QHBoxLayout(panel);
    BitBtn1 = new QPushButton(QStringLiteral("Сохранить"), panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Выход"), panel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addWidget(panel);
    layout->addWidget(new QStatusBar(this));

    // Caught here so a failed write shows as an error; as accept() is then skipped, the dialog
    // stays open.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        try {
            BitBtn1Click();
        } catch (const std::exception& failure) {
            prompts_.error(this, failureText(failure));
        }
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TListForm::BitBtn1Click()
{
    const QString path = prompts_.saveFileName(this, QString(), programFolder_,
                                               QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*)"));
    // An empty path writes nothing, yet the dialog still closes.
    if (!path.isEmpty()) {
        std::string text = toUtf8String(Memo1->toPlainText());
        // A final line feed is added only to text that lacks one, so an empty editor writes an
        // empty file.
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        verbonik::writeFileAtomically(QFile::encodeName(path).toStdString(), text);
    }
    accept();
}
