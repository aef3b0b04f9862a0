#include "Book.h"

#include "Subcommand.h"

#include "Error.h"
#include "document/Fb2Import.h"
#include "document/TextFileReader.h"
#include "document/TextFileWriter.h"
#include "homographs/HomographList.h"
#include "text/Delimiters.h"
#include "text/Encodings.h"
#include "text/TextRecognition.h"
#include "text/Windows1251Losses.h"
#include "text/Words.h"

#include <algorithm>
#include <cctype>

namespace {

// How many of the characters Windows-1251 cannot write are named in the message.
constexpr std::size_t LossesNamed = 5;

bool namesFb2(const std::string& input)
{
    if (input.size() < 4)
        return false;
    std::string extension = input.substr(input.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".fb2";
}

// Standard input has no name: it is a book when it starts as an XML document that holds one.
bool looksLikeFb2(std::string_view bytes)
{
    const std::string_view head = bytes.substr(0, 1024);
    return head.find("<?xml") != std::string_view::npos && head.find("<FictionBook") != std::string_view::npos;
}

const std::string NotFb2 = "Ошибка: файл не является fb2-файлом.";

std::string readFb2(Console& console, const std::string& input, const std::string& bytes, bool partial)
{
    verbonik::Fb2Book book = verbonik::OpenFb2(bytes);
    std::string text = verbonik::joinLines(verbonik::normaliseFb2Text(book.fb2Text));
    if (book.readerError) {
        // A book that gives no words is none; one broken after its start is written only when
        // asked, and the command still fails.
        if (verbonik::countWords(text, verbonik::statusWordDelimiters()) == 0)
            throw inputError(NotFb2);
        if (!partial)
            throw inputError(NotFb2 + " Книга прочитана не целиком: ничего не записано (прочитанную часть "
                                      "записывает параметр --partial).");
        console.message(input, NotFb2 + " Книга прочитана не целиком: записана прочитанная часть (--partial).");
        console.failLater(BadInput);
    }
    return text;
}

// An encoding named as iconv and editors name it, in any letter case: "UTF-8", "utf8",
// "windows-1251", "CP1251", "UTF-16LE".
std::string encodingChoice(const Arguments& arguments, const std::string& option,
                           const std::vector<std::string>& choices)
{
    const std::optional<std::string> given = arguments.value(option);
    if (!given)
        return "auto";
    std::string key;
    for (const char c : *given)
        if (c != '-' && c != '_')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "windows1251" || key == "win1251")
        key = "cp1251";
    if (std::find(choices.begin(), choices.end(), key) != choices.end())
        return key;
    std::string allowed;
    for (const std::string& choice : choices)
        allowed += (allowed.empty() ? "" : ", ") + choice;
    throw usageError("--" + option + ": значение «" + *given + "» не подходит; возможны: " + allowed + ".");
}

verbonik::TextEncoding chosenEncoding(const std::string& from, std::string_view bytes)
{
    if (from == "cp1251")
        return verbonik::TextEncoding::Windows1251;
    if (from == "utf8")
        return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? verbonik::TextEncoding::Utf8WithMark
                                                    : verbonik::TextEncoding::Utf8;
    if (from == "utf16" || from == "utf16le" || from == "utf16be") {
        // A byte-order mark says the order; without one --from does ("utf16": little-endian).
        if (bytes.substr(0, 2) == "\xFE\xFF")
            return verbonik::TextEncoding::Utf16BeWithMark;
        if (bytes.substr(0, 2) == "\xFF\xFE")
            return verbonik::TextEncoding::Utf16LeWithMark;
        return from == "utf16be" ? verbonik::TextEncoding::Utf16Be : verbonik::TextEncoding::Utf16Le;
    }
    return verbonik::textFileEncoding(bytes);
}

// The stressed variants of the homograph list (-l, or the shipped one), which carry a stress
// on any vowel, the first included; read once per run. A list that cannot be read adds none.
const verbonik::StressedSpellings& listVariants(const Arguments& arguments)
{
    static const verbonik::StressedSpellings variants = [&arguments] {
        try {
            return verbonik::StressedSpellings(verbonik::loadHomographList(homographListPath(arguments)).lines);
        } catch (const std::exception&) {
            return verbonik::StressedSpellings();
        }
    }();
    return variants;
}

std::string stressStatus(const verbonik::ReadStressMarks& read)
{
    return "Ударений в тексте: " + std::to_string(read.count()) +
           (read.notation() == verbonik::StressNotation::Plus ? " (знак +)" : " (знак ударения)");
}

} // namespace

OptionSpec stressOption()
{
    return {"stress", 0, true};
}

void readStresses(Console& console, Book& book, const Arguments& arguments)
{
    // Most books hold no mark at all: the list is read only for one that may.
    if (book.text.find('+') == std::string::npos && book.text.find("Ì") == std::string::npos)
        return;
    verbonik::ReadStressMarks read = verbonik::readStressMarks(book.text, listVariants(arguments));
    if (read.count() == 0)
        return;
    book.text = std::move(read.text);
    book.stressNotation = read.notation();
    console.status(stressStatus(read));
}

std::string stressedForOutput(const std::string& text, const Book& book, const Arguments& arguments)
{
    const std::string name = arguments.choice("stress", {"capital", "plus", "acute"},
                                              std::string(verbonik::stressNotationName(book.stressNotation)));
    const verbonik::StressNotation notation = *verbonik::stressNotationFromName(name);
    if (notation == verbonik::StressNotation::Capital)
        return text;
    return verbonik::writeStressesAs(text, notation, listVariants(arguments));
}

const verbonik::StressedSpellings& homographListVariants(const Arguments& arguments)
{
    return listVariants(arguments);
}

OptionSpec fromOption()
{
    return {"from", 0, true};
}

OptionSpec toOption()
{
    return {"to", 0, true};
}

OptionSpec partialOption()
{
    return {"partial", 0, false};
}

Book readBook(Console& console, const std::string& input, const Arguments& arguments)
{
    const std::string from =
        encodingChoice(arguments, "from", {"auto", "cp1251", "utf8", "utf16", "utf16le", "utf16be"});
    console.progress("Ожидайте завершения загрузки...");
    std::string bytes = console.read(input);
    Book book;
    try {
        if (input == "-" ? looksLikeFb2(bytes) : namesFb2(input)) {
            book.text = readFb2(console, input, bytes, arguments.has("partial"));
        } else {
            // The document as the window makes it (never as separate lines), the bytes gone as
            // soon as they are decoded; the text's final line break is part of it.
            const verbonik::TextEncoding encoding = chosenEncoding(from, bytes);
            book.text =
                verbonik::prepareTextDocumentBytes(std::move(bytes), encoding, verbonik::systemTextEncoding()).text;
            book.readAsWindows1251 = encoding == verbonik::TextEncoding::Windows1251;
        }
    } catch (const CliFailure& failure) {
        throw failure.about(input);
    } catch (const verbonik::Error& failure) {
        throw inputError(failure.what(), input);
    }
    readStresses(console, book, arguments);
    return book;
}

std::string readTextInput(Console& console, const std::string& input)
{
    const std::string bytes = console.read(input);
    try {
        return verbonik::decodeText(bytes, verbonik::textFileEncoding(bytes));
    } catch (const verbonik::Error& failure) {
        throw inputError(failure.what(), input);
    }
}

std::string readListBytes(Console& console, const std::string& input)
{
    std::string bytes = console.read(input);
    if (bytes.empty())
        throw inputError("Файл пуст: в нём нет ни одной записи.", input);
    const std::size_t control = verbonik::firstControlByte(bytes);
    if (control != std::string::npos)
        throw inputError("Файл не является текстом: управляющий байт по смещению " + std::to_string(control) + ".",
                         input);
    return bytes;
}

void writeDocument(Console& console, const std::string& output, const std::string& document, const Book& book,
                   const Arguments& arguments)
{
    const std::string text = stressedForOutput(document, book, arguments);
    const std::string to = encodingChoice(arguments, "to", {"auto", "utf8", "cp1251", "utf16le", "utf16"});
    verbonik::SaveEncoding encoding = verbonik::SaveEncoding::Utf8;
    if (to == "cp1251" || (to == "auto" && book.readAsWindows1251))
        encoding = verbonik::SaveEncoding::Windows1251;
    else if (to == "utf16le" || to == "utf16")
        encoding = verbonik::SaveEncoding::Utf16Le;
    if (encoding == verbonik::SaveEncoding::Windows1251) {
        const verbonik::Windows1251Losses losses = verbonik::findWindows1251Losses(text, LossesNamed);
        if (losses.count > 0)
            throw inputError(verbonik::windows1251LossesText(losses) +
                             "\n\nФайл не записан. Сохраните текст в UTF-8: --to utf8.");
    }
    console.write(output, verbonik::encodeTextForSaving(text, encoding));
}
