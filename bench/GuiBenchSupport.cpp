#include "GuiBenchSupport.h"
#include "RussianTextGenerator.h"
#include "text/Encodings.h"

#include "app/Forms.h"
#include "cleanup/TWordsListForm.h"

#include <QCheckBox>
#include <QFile>

#include <filesystem>

namespace verbonik::bench {

verbonik::ProgramFolders oneProgramFolder(const QString& folder)
{
    const std::filesystem::path path = QFile::encodeName(folder).toStdString();
    return {path, path};
}

int AutoPrompts::execDialog(QDialog* dialog)
{
    if (dialog == WordsListForm) {
        WordsListForm->SelectAllCheckBox->setChecked(false);
        WordsListForm->SelectAllCheckBox->setChecked(true);
    }
    return accepted.contains(dialog) ? QDialog::Accepted : QDialog::Rejected;
}

// The text as OCR leaves it: paragraphs indented by four spaces and cut into lines of about
// 60 characters, a word that does not fit broken with a hyphen and its rest on an indented
// line; a note marker after every 50th paragraph and the notes at the end. Every 24th
// paragraph has a word with a Latin look-alike and every 48th an English word; every 60th
// a word set letter-spaced.
std::string ocrBook(const std::string& text)
{
    std::string book;
    book.reserve(text.size() * 5 / 4);
    std::size_t paragraphs = 0;
    std::size_t notes = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = "    ";
        bool altered = false;
        for (std::size_t word = start; word < end;) {
            std::size_t space = text.find(' ', word);
            if (space == std::string::npos || space > end)
                space = end;
            std::string piece(text.data() + word, space - word);
            if (altered || line.size() < 20) {
            } else if (paragraphs % 24 == 3 && piece.find("о") != std::string::npos && piece.find("o") == std::string::npos) {
                piece.replace(piece.find("о"), std::string("о").size(), "o");  // a Latin o
                altered = true;
            } else if (paragraphs % 48 == 5 && piece.size() > 6) {
                piece = "Fighting";
                altered = true;
            } else if (paragraphs % 60 == 7 && piece.size() > 6) {
                std::string spaced;
                for (std::size_t at = 0; at < piece.size();) {
                    const std::size_t length = (static_cast<unsigned char>(piece[at]) & 0xE0) == 0xC0 ? 2 : 1;
                    spaced += (spaced.empty() ? "" : " ") + piece.substr(at, length);
                    at += length;
                }
                piece = spaced;
                altered = true;
            }
            if (line.size() + piece.size() > 110) {
                std::size_t half = piece.size() / 2;
                while (half > 0 && (static_cast<unsigned char>(piece[half]) & 0xC0) == 0x80)
                    --half;  // between two characters
                if (half >= 4) {
                    book.append(line).append(piece.substr(0, half)).append("-\n");
                    line = "  ";
                    line.append(piece.substr(half)).append(" ");
                } else {
                    line.back() = '\n';
                    book.append(line);
                    line = std::string(piece) + " ";
                }
            } else {
                line.append(piece).append(" ");
            }
            word = space + 1;
        }
        line.back() = '\n';
        if (++paragraphs % 50 == 0)
            line.insert(line.size() - 1, "[" + std::to_string(++notes) + "]");
        book.append(line);
        start = end + 1;
    }
    book += "\nПримечания\n";
    for (std::size_t n = 1; n <= notes; ++n)
        book += std::to_string(n) + "\nПримечание номер " + std::to_string(n) + ".\n";
    return book;
}

void writeOcrBook(const QString& path, std::size_t megabytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const std::string text = verbonik::utf8ToWindows1251(ocrBook(generateRussianText((megabytes << 20) * 8 / 5, 2)));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

} // namespace verbonik::bench
