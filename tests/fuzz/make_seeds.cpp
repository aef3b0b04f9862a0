// Writes the seed corpora of the fuzzers, made by the program's own writers, and the inputs
// that once cost too much as regression seeds: make_seeds <folder>.
#include "document/FileStamp.h"
#include "document/RecoveryStore.h"
#include "document/ZlibStream.h"
#include "review/FoundListFile.h"
#include "settings/SettingsStore.h"
#include "speech/PLSIndex.h"
#include "speech/PlsIndexFile.h"
#include "text/Encodings.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace verbonik;

namespace {

// Each fuzzer gets its own corpus folder, named by target, which is created when needed.
void seed(const fs::path& folder, const std::string& target, const std::string& name, const std::string& bytes)
{
    fs::create_directories(folder / target);
    std::ofstream(folder / target / name, std::ios::binary) << bytes;
}

// Writes the 32-bit value little-endian through uint32_t, so le(16384) gives the bytes 00 40 00
// 00, and a negative value gives its two's-complement bytes.
std::string le(std::int32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder, is required; otherwise the program exits with 2.
    if (argc != 2)
        return 2;
    const fs::path folder = argv[1];
    // The book mixes guillemets, a dash without a following space, an ellipsis, capitalised and
    // lower-case homographs, and two lines.
    const std::string book = "Старый замок стоял на горе. «Замок», —замок… И мука!\nВсе звезды.\n";

    seed(folder, "fuzz_text_file", "utf8", book);
    // The same book with a UTF-8 byte order mark, and below it in Windows-1251, so encoding
    // recognition has each form to start from.
    seed(folder, "fuzz_text_file", "utf8_mark", "\xEF\xBB\xBF" + book);
    seed(folder, "fuzz_text_file", "windows1251", utf8ToWindows1251(book));
    // A byte order mark and CRLF line ends.
    seed(folder, "fuzz_homograph_list", "list", "\xEF\xBB\xBFзамок=зАмок,замОк\r\nмука=мУка,мукА\r\n");
    seed(folder, "fuzz_balabolka", "list", "замок=Старый замок стоял.\nмука=И мука.\n");

    const std::vector<FoundRecord> records = {{true, "замок", "1", "Старый зАмок стоял.", 2},
                                              {std::nullopt, "мука", "0", "И мука.", std::nullopt}};
    seed(folder, "fuzz_found_list", "image", writeTableImage(records));
    // fuzz_found_list sends inputs that begin with 'x' to the stream reader and all others to the
    // table image reader; this seed and the plain image exercise the two readers.
    seed(folder, "fuzz_found_list", "stream", compressImage(writeTableImage(records)));
    // Regression seeds: no fields declared, and zeros that inflate far.
    seed(folder, "fuzz_found_list", "no_fields", le(1) + le(0) + le(2) + le(16384) + std::string(16384, '\0') + le(0));
    // 1 << 20 zero bytes, which the fuzzer only ever sees in compressed form.
    seed(folder, "fuzz_found_list", "zeros", compressZlib(std::string(1 << 20, '\0')));

    // A full FB2 book: header fields, annotation, a titled body, a poem, a notes body and a binary
    // element.
    seed(folder, "fuzz_fb2", "book",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FictionBook><description><title-info><author><first-name>Иван"
         "</first-name></author><book-title>Книга</book-title><annotation><p>А.</p></annotation></title-info>"
         "</description>\n<body>\n<title><p>Глава</p></title>\n<p>Текст &amp; «замок».</p>\n<poem><stanza><v>Строка"
         "</v></stanza></poem>\n</body>\n<body name=\"notes\"><p>Сноска</p></body>\n<binary id=\"i\">AAAA</binary>\n"
         "</FictionBook>\n");
    // The whole book on one line, with a single-quoted cp1251 declaration, encoded in Windows-1251
    // so that decoding must follow the declaration.
    seed(folder, "fuzz_fb2", "one_line_1251",
         utf8ToWindows1251("<?xml version='1.0' encoding='cp1251'?><FictionBook><body><p>Один.</p><p>Два.</p></body>"
                           "</FictionBook>"));

    SettingsStore settings;
    settings.set("Form2", "LabeledEdit1.Text", "Homographs.hmg");
    // The list holds an empty entry, a blank entry and one with a carriage return inside, so the
    // written settings must keep them apart.
    settings.setLines("Form2", "List2.Lines", {"/a/ru.pls", "", "  ", "a\rb"});
    seed(folder, "fuzz_settings", "settings", settings.bytes());

    seed(folder, "fuzz_pls_dictionary", "lexicon",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lexicon version=\"1.0\" "
         "xmlns=\"http://www.w3.org/2005/01/pronunciation-lexicon\" alphabet=\"ipa\" xml:lang=\"ru\">\n"
         "<lexeme><grapheme>замок</grapheme><grapheme>замки</grapheme><phoneme>ˈzamək</phoneme></lexeme>\n"
         "<lexeme><grapheme>кто</grapheme><alias>k</alias><phoneme>kto</phoneme></lexeme>\n</lexicon>\n");
    // One entity expands to two others, and one is an external SYSTEM entity, all in a
    // Windows-1251 document.
    seed(folder, "fuzz_pls_dictionary", "entities_1251",
         utf8ToWindows1251("<?xml version='1.0' encoding='windows-1251'?>\n<!DOCTYPE lexicon [<!ENTITY st \"st\">"
                           "<!ENTITY two \"&st;&st;\"><!ENTITY ext SYSTEM \"x.txt\">]>\n<lexicon><lexeme><grapheme>"
                           "метро</grapheme><phoneme>mʲɪ&two;ro</phoneme></lexeme><lexeme><grapheme>x</grapheme>"
                           "<phoneme>&ext;</phoneme></lexeme></lexicon>"));
    PLSIndex index;
    index.append("замок=z a m o k");
    index.append("кто=kto");
    // The index file is produced by the program's own writer from two entries.
    seed(folder, "fuzz_pls_index", "index", indexFileBytes(index));

    // Pattern, homograph and text lines in the order fuzz_replacement reads them, with "$$" where
    // the homograph goes.
    seed(folder, "fuzz_replacement", "default", "(^|\\s)($$)(\\b|$)\nзамок\nСтарый замок, «замок» и замки.\n");
    // A homograph that looks like an expression.
    seed(folder, "fuzz_replacement", "expression_like", "(^|\\s)($$)(\\b|$)\n(а|а)*б\nаааааааааааааааааааб\n");
    RecoveryInfo info;
    info.documentPath = "/книги/Замок.txt";
    info.encodingCaption = "utf8";
    info.savePath = "/книги/Замок-ударения.txt";
    info.stampedPath = info.savePath;
    info.documentStamp = FileStamp{2049, 131, 4096, 1700000000123456789, 42};
    info.holdsTable = true;
    seed(folder, "fuzz_recovery_info", "info", recoveryInfoBytes(info));
    seed(folder, "fuzz_where_file", "path", "/книги/Замок.txt");
    seed(folder, "fuzz_dictionary_list", "list", "\xEF\xBB\xBF/словари/ru.pls\r\n\r\n/словари/имена.pls\n");
    seed(folder, "fuzz_paragraphs", "text", "  Первый абзац. Строка\nпродолжение.\n  Второй абзац: пере-\nнос!\n\n");
    // The length is given because the literal holds zero bytes and would otherwise end at the
    // first one; FF FE opens it as a UTF-16 little-endian byte order mark.
    seed(folder, "fuzz_paragraphs", "utf16", std::string("\xFF\xFE \x00\x1F\x04.\x00\n\x00", 10));
    std::string words;
    // Each word ends with a zero byte, so the fuzzer's split also yields an empty last word; "--"
    // and the unknown "-x" are included.
    for (const char* word : {"book.txt", "-o", "out.txt", "--dictionary", "a.pls", "-d", "b.pls", "-a", "--", "-x"})
        words += std::string(word) + '\0';
    seed(folder, "fuzz_arguments", "words", words);
    seed(folder, "fuzz_search", "text", book);
    // A capitalised key on a long line.
    seed(folder, "fuzz_search", "long_line", std::string(60000, 'x') + " Москва " + std::string(60000, 'y'));
    return 0;
}
