// The clean-ups of the "Утилиты" menu: the name list, hyphen joins, paragraphs.
#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "cleanup/TListForm.h"

#include "cleanup/NameList.h"
#include "cleanup/Paragraphs.h"
#include "speech/HyphenJoin.h"
#include "text/Lines.h"

#include <QPlainTextEdit>

void TForm1::NameListMenuItemClick()
{
    const verbonik::Lines names = verbonik::nameList(verbonik::splitLines(viewText()));
    setStatus(QStringLiteral("Всего : ") + QString::number(names.size()));
    if (names.empty())
        return;
    ListForm->Memo1->setPlainText(toQString(verbonik::joinLines(names)));
    prompts().execDialog(ListForm);
}

void TForm1::NoWrapMenuItemClick()
{
    setViewText(verbonik::joinHyphenatedLines(viewText()));
}

void TForm1::AbzacMenuItemClick()
{
    WorkList = verbonik::splitLines(viewText());
    setViewText(verbonik::separateSentenceParagraphs(WorkList));
    WorkList.clear();
}
