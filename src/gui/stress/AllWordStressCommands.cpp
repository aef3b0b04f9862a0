// "Ударения во всех словах": every word of the text without a stress looked up in the
// dictionary of Festival's Russian voice and the user's own list, reviewed in a dialog and
// written as capital vowels in one step for "Отменить".
#include "app/BackgroundWork.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "stress/StressDictionaryPlace.h"
#include "stress/StressWordsModel.h"
#include "stress/TStressWordsForm.h"

#include "Error.h"
#include "stress/WordStresses.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <unordered_map>

namespace {

std::filesystem::path userStressesFile(const TForm1& form)
{
    return std::filesystem::path(QFile::encodeName(QDir(form.programFolder()).filePath(QStringLiteral("Ударения.txt")))
                                     .toStdString());
}

QString missingDictionaryText()
{
    return QStringLiteral("Словарь ударений не установлен: установите пакет %1 (sudo apt install %1). "
                          "Пока ударения берутся только из своего списка «Ударения.txt».")
        .arg(QString::fromLatin1(verbonik::FestvoxPackage.data(), static_cast<int>(verbonik::FestvoxPackage.size())));
}

// The dialog, made when first asked for; it lives as long as the main window.
TStressWordsForm* stressWordsForm(TForm1& form)
{
    auto* dialog = form.findChild<TStressWordsForm*>(QStringLiteral("StressWordsForm"));
    return dialog != nullptr ? dialog : new TStressWordsForm(&form);
}

} // namespace

void TForm1::StressAllWordsMenuItemClick()
{
    // The view holds the document on the page "Файл" only.
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    std::shared_ptr<const verbonik::StressDictionary> dictionary;
    verbonik::StressSurvey survey;
    std::size_t textHash = 0;
    QString listFailure;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QStringLiteral("Поиск слов без ударений. Ждите..."));
        const std::string text = takeViewText(background);
        const std::filesystem::path listFile = userStressesFile(*this);
        background.run([&](const BackgroundProgress&) {
            dictionary = verbonik::sharedStressDictionary(stressDictionaryPath());
            verbonik::UserStresses userList;
            try {
                userList = verbonik::UserStresses::load(listFile);
            } catch (const verbonik::Error& failure) {
                listFailure = QString::fromStdString(failure.what());
            }
            const verbonik::StressSources sources{dictionary.get(), &userList, verbonik::homographKeys(HomographLines)};
            survey = verbonik::surveyStresses(text, sources);
            textHash = std::hash<std::string_view>{}(text);
        });
    }
    if (!listFailure.isEmpty())
        prompts().notice(this, QStringLiteral("ERROR: ") + listFailure);
    const QString missing = dictionary ? QString() : missingDictionaryText();
    if (survey.known.empty() && survey.unknown.empty()) {
        prompts().notice(this, missing.isEmpty() ? QStringLiteral("Слова без ударений не найдены.")
                                                 : QStringLiteral("Слова без ударений не найдены.\n") + missing);
        return;
    }
    TStressWordsForm* dialog = stressWordsForm(*this);
    dialog->setSurvey(std::move(survey), textHash, missing);
    if (prompts().execDialog(dialog) == QDialog::Accepted)
        StressAllWords();
    else
        ViewText->setFocus();
}

void TForm1::StressAllWords()
{
    const TStressWordsForm* dialog = stressWordsForm(*this);
    // The chosen stresses by the survey's word index: the rows stand in the survey's order.
    std::vector<std::string> chosen;
    std::vector<std::pair<std::string, std::string>> forUserList;
    std::size_t unknownLeft = 0;
    for (const StressWordsModel::Row& row : dialog->KnownWords->rows())
        chosen.push_back(row.ticked ? row.stressed : std::string());
    for (const StressWordsModel::Row& row : dialog->UnknownWords->rows()) {
        const bool stressed = row.ticked && !row.stressed.empty();
        chosen.push_back(stressed ? row.stressed : std::string());
        unknownLeft += stressed ? 0 : 1;
        if (row.toUserList && !row.typed.empty())
            forUserList.emplace_back(row.word, row.typed);
    }
    if (!forUserList.empty()) {
        try {
            verbonik::addUserStresses(userStressesFile(*this), forUserList);
        } catch (const verbonik::Error& failure) {
            prompts().notice(this, QStringLiteral("ERROR: ") + QString::fromStdString(failure.what()));
        }
    }
    std::unordered_map<std::string, std::string> byWord;
    const std::vector<verbonik::WordStress>& known = dialog->survey().known;
    const std::vector<verbonik::WordStress>& unknown = dialog->survey().unknown;
    for (std::size_t index = 0; index < chosen.size(); ++index)
        if (!chosen[index].empty())
            byWord.emplace(index < known.size() ? known[index].word : unknown[index - known.size()].word,
                           chosen[index]);
    std::size_t words = 0;
    const std::size_t stresses = changeViewText([&](std::string_view text) {
        if (std::hash<std::string_view>{}(text) == dialog->surveyedTextHash())
            return verbonik::stressEdits(text, dialog->survey(), chosen, &words);
        // The text is not the one surveyed: its words are found anew.
        return verbonik::stressEdits(text, byWord, &words);
    });
    // "это" stressed as "Это" is written out as "+это", not taken for a sentence's start.
    if (stresses > 0) {
        verbonik::Lines firstLetter = verbonik::firstLetterStressLines(byWord);
        FirstLetterStresses.insert(FirstLetterStresses.end(), firstLetter.begin(), firstLetter.end());
    }
    setStatus(QStringLiteral("Ударений поставлено: %1 в %2 словах; неизвестных слов: %3")
                  .arg(stresses)
                  .arg(words)
                  .arg(unknownLeft));
}
