#include "Book.h"

#include "Subcommand.h"

#include "Error.h"
#include "document/Fb2Import.h"
#include "document/TextFileReader.h"
#include "document/TextFileWriter.h"
#include "homographs/HomographList.h"
#include "text/Delimiters.h"
#include "text/Encodings.h"
#include "text/LargeBuffer.h"
#include "text/Lines.h"
#include "text/TextRecognition.h"
#include "text/Windows1251Losses.h"
#include "text/Words.h"

#include <algorithm>
#include <cctype>
#include <optional>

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

std::string readFb2(Console& console, const std::string& input, std::string_view bytes, bool partial)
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

bool mayHoldStressMarks(std::string_view text)
{
    // "+" and the combining acute accent U+0301 in UTF-8.
    return text.find('+') != std::string_view::npos || text.find("\xCC\x81") != std::string_view::npos;
}

OptionSpec stressOption()
{
    return {"stress", 0, true};
}

void readStresses(Console& console, Book& book, const Arguments& arguments)
{
    // Most books hold no mark at all: the list is read only for one that may. The text is handed
    // over and back, so one whose "+" are all of "C++" or "+4" is never copied.
    if (!mayHoldStressMarks(book.text))
        return;
    verbonik::ReadStressMarks read = verbonik::takeStressMarks(std::move(book.text), listVariants(arguments));
    book.text = std::move(read.text);
    if (read.count() == 0)
        return;
    book.stressNotation = read.notation();
    console.status(stressStatus(read));
}

namespace {

verbonik::StressNotation outputNotation(const Book& book, const Arguments& arguments)
{
    const std::string name = arguments.choice("stress", {"capital", "plus", "acute"},
                                              std::string(verbonik::stressNotationName(book.stressNotation)));
    return *verbonik::stressNotationFromName(name);
}

} // namespace

bool stressesStayCapitals(const Book& book, const Arguments& arguments)
{
    return outputNotation(book, arguments) == verbonik::StressNotation::Capital;
}

std::string stressedForOutput(const std::string& text, const Book& book, const Arguments& arguments)
{
    const verbonik::StressNotation notation = outputNotation(book, arguments);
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

namespace {

// A text read whole, as the window holds it; the bytes' memory goes as they are decoded, so
// the book is never held twice.
std::string documentText(InputBytes& bytes, verbonik::TextEncoding encoding)
{
    std::string text;
    // Room for the text at once (Windows-1251 takes up to three bytes a character in UTF-8):
    // room never written to costs no memory.
    verbonik::reserveLarge(text,
                           (encoding == verbonik::TextEncoding::Windows1251 ? 3 : 2) * bytes.view().size() + 4096);
    verbonik::prepareTextDocumentInPieces(
        bytes.view(), encoding, [&text](std::string_view piece) { text += piece; },
        [&bytes](std::size_t consumed) { bytes.release(consumed); });
    return text;
}

bool isFb2(const std::string& input, std::string_view bytes)
{
    return input == "-" ? looksLikeFb2(bytes) : namesFb2(input);
}

Book bookFromBytes(Console& console, const std::string& input, InputBytes bytes, const std::string& from,
                   const Arguments& arguments)
{
    Book book;
    try {
        if (isFb2(input, bytes.view())) {
            book.text = readFb2(console, input, bytes.view(), arguments.has("partial"));
        } else {
            // The document as the window makes it (never as separate lines); the text's final
            // line break is part of it.
            const verbonik::TextEncoding encoding = chosenEncoding(from, bytes.view());
            book.text = documentText(bytes, encoding);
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

std::string fromChoice(const Arguments& arguments)
{
    return encodingChoice(arguments, "from", {"auto", "cp1251", "utf8", "utf16", "utf16le", "utf16be"});
}

verbonik::SaveEncoding saveEncoding(const Arguments& arguments, bool readAsWindows1251)
{
    const std::string to = encodingChoice(arguments, "to", {"auto", "utf8", "cp1251", "utf16le", "utf16"});
    if (to == "cp1251" || (to == "auto" && readAsWindows1251))
        return verbonik::SaveEncoding::Windows1251;
    if (to == "utf16le" || to == "utf16")
        return verbonik::SaveEncoding::Utf16Le;
    return verbonik::SaveEncoding::Utf8;
}

CliFailure lossesFailure(const verbonik::Windows1251Losses& losses)
{
    return inputError(verbonik::windows1251LossesText(losses) +
                      "\n\nФайл не записан. Сохраните текст в UTF-8: --to utf8.");
}

// The text's pieces encoded as writeDocument encodes the whole text; a text Windows-1251
// cannot hold is still read to its end, so the losses are told as for the whole, and then
// refused (the file being written is dropped).
class PieceEncoder {
public:
    // `mayLose`: the text may hold characters Windows-1251 has no code for (a text read from
    // Windows-1251 holds none: its reading adds only ASCII punctuation and line feeds).
    PieceEncoder(verbonik::SaveEncoding encoding, bool mayLose, const verbonik::ByteSink& sink)
        : encoding_(encoding), mayLose_(mayLose), sink_(sink)
    {
    }

    void take(std::string_view piece)
    {
        const bool first = first_;
        first_ = false;
        if (encoding_ == verbonik::SaveEncoding::Utf8) {
            sink_(piece);
            return;
        }
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        if (first && piece.substr(0, mark.size()) == mark)
            piece.remove_prefix(mark.size());
        if (encoding_ == verbonik::SaveEncoding::Utf16Le) {
            sink_((first ? "\xFF\xFE" : "") + verbonik::utf8ToUtf16Le(piece));
            return;
        }
        if (!mayLose_) {
            sink_(verbonik::utf8ToWindows1251(piece));
            return;
        }
        // The mark was left out above; one starting a later piece is a character it loses.
        verbonik::Windows1251Losses found =
            verbonik::findWindows1251Losses(piece, LossesNamed - losses_.first.size(), false);
        losses_.count += found.count;
        for (verbonik::LostCharacter& lost : found.first)
            losses_.first.push_back({std::move(lost.character), lost.line + linesBefore_});
        linesBefore_ += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
        if (losses_.count == 0)
            sink_(verbonik::utf8ToWindows1251(piece));
    }

    // After the last piece: an empty text is written as encodeTextForSaving writes it.
    void finish()
    {
        if (losses_.count > 0)
            throw lossesFailure(losses_);
        if (first_ && encoding_ == verbonik::SaveEncoding::Utf16Le)
            sink_("\xFF\xFE");
    }

private:
    verbonik::SaveEncoding encoding_;
    bool mayLose_;
    const verbonik::ByteSink& sink_;
    bool first_ = true;
    verbonik::Windows1251Losses losses_;
    std::size_t linesBefore_ = 0;
};

} // namespace

Book readBook(Console& console, const std::string& input, const Arguments& arguments)
{
    const std::string from = fromChoice(arguments);
    console.progress("Ожидайте завершения загрузки...");
    return bookFromBytes(console, input, console.readMapped(input), from, arguments);
}

void convertBook(Console& console, const std::string& input, const std::string& output, const Arguments& arguments)
{
    const std::string from = fromChoice(arguments);
    console.progress("Ожидайте завершения загрузки...");
    InputBytes inputBytes = console.readMapped(input);
    const std::string_view bytes = inputBytes.view();
    // A text file with no stress mark to read or write is converted a piece at a time, never
    // held whole; an FB2 book, UTF-16 and stresses go the way of the window's whole text.
    std::optional<verbonik::TextEncoding> encoding;
    const bool plainStresses = arguments.choice("stress", {"capital", "plus", "acute"}, "capital") == "capital";
    if (!isFb2(input, bytes) && plainStresses && !mayHoldStressMarks(bytes)) {
        try {
            encoding = chosenEncoding(from, bytes);
        } catch (const verbonik::Error& failure) {
            throw inputError(failure.what(), input);
        }
    }
    if (!encoding || (*encoding != verbonik::TextEncoding::Utf8 && *encoding != verbonik::TextEncoding::Utf8WithMark &&
                      *encoding != verbonik::TextEncoding::Windows1251)) {
        const Book book = bookFromBytes(console, input, std::move(inputBytes), from, arguments);
        writeDocument(console, output, book.text, book, arguments);
        return;
    }
    const verbonik::SaveEncoding saved = saveEncoding(arguments, *encoding == verbonik::TextEncoding::Windows1251);
    console.write(output, [&](const verbonik::ByteSink& sink) {
        PieceEncoder encoder(saved, *encoding != verbonik::TextEncoding::Windows1251, sink);
        try {
            verbonik::prepareTextDocumentInPieces(
                bytes, *encoding, [&encoder](std::string_view piece) { encoder.take(piece); },
                [&inputBytes](std::size_t consumed) { inputBytes.release(consumed); });
        } catch (const verbonik::Error& failure) {
            throw inputError(failure.what(), input);
        }
        encoder.finish();
    });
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
    const verbonik::StressNotation notation = outputNotation(book, arguments);
    const verbonik::SaveEncoding encoding = saveEncoding(arguments, book.readAsWindows1251);
    if (notation != verbonik::StressNotation::Capital) {
        // Stresses written otherwise are written a few lines at a time (a word never spans a
        // line), so the text is never held twice.
        const verbonik::StressedSpellings& variants = listVariants(arguments);
        console.write(output, [&](const verbonik::ByteSink& sink) {
            PieceEncoder encoder(encoding, true, sink);
            const std::string_view text = document;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t end = verbonik::linePieceEnd(text, at, verbonik::DocumentPieceBytes);
                encoder.take(verbonik::writeStressesAs(text.substr(at, end - at), notation, variants));
                at = end;
            }
            encoder.finish();
        });
        return;
    }
    if (encoding == verbonik::SaveEncoding::Utf8) {
        console.write(output, document);
        return;
    }
    if (encoding == verbonik::SaveEncoding::Windows1251) {
        const verbonik::Windows1251Losses losses = verbonik::findWindows1251Losses(document, LossesNamed);
        if (losses.count > 0)
            throw lossesFailure(losses);
    }
    console.write(output, verbonik::encodeTextForSaving(document, encoding));
}
