// convert: a text file or an FB2 book to a text file, as "Открыть" and "Сохранить как..." do.
#include "Book.h"
#include "Subcommand.h"

namespace {

// convert adds no rules of its own: detecting the encoding, reading FB2 and normalising are all
// readBook's work, and encoding the output is writeDocument's, so the command's behaviour changes
// with theirs.
void convert(Console& console, const Arguments& arguments)
{
    // The output is checked first, so a missing -o is a usage error raised before the input is
    // read.
    const std::string output = requiredOutput(arguments);
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    // book.text is passed through unchanged. `book` carries the input's encoding and stress
    // notation, so --to auto and the default --stress follow the input.
    writeDocument(console, output, book.text, book, arguments);
}

} // namespace

// The single entry's help text documents --from, --to, --stress and --partial; other commands
// refer to it with «как в convert». --partial is missing from its option list because
// subcommands() appends it to every command that has --from.
std::vector<Subcommand> documentSubcommands()
{
    return {
        {"convert", "ВХОД -o ВЫХОД [--from auto|cp1251|utf8|utf16|utf16le|utf16be] [--to auto|utf8|cp1251|utf16le] [--stress capital|plus|acute] [--partial]",
         "текстовый файл или книгу FB2 — в текстовый файл, как «Открыть» и «Сохранить как...»",
         "Текстовый файл читается как при открытии в окне: кодировка по первым байтам (UTF-8 или\n"
         "UTF-16 с меткой порядка байтов), иначе по самим байтам: UTF-16 без метки, UTF-8, а\n"
         "Windows-1251 — только если это похоже на текст в Windows-1251 (нет управляющих байтов,\n"
         "русские буквы преобладают). Остальное (повреждённый UTF-8, архив, картинка) — не текст:\n"
         "код 2 и смещение первого неверного байта. Многоточия и неразрывные пробелы приводятся к\n"
         "обычным, строки длиннее 1024 символов делятся. Файл *.fb2 — книга FB2; книга, прочитанная\n"
         "не целиком (обрезанная, с ошибкой в XML), — код 2, ничего не записывается.\n\n"
         "  -o, --output ФАЙЛ   куда записать текст («-» — стандартный вывод); -oФАЙЛ тоже можно\n"
         "  --from КОДИРОВКА    кодировка текстового файла вместо определённой: cp1251\n"
         "                      (windows-1251), utf8 (UTF-8), utf16 (без метки — little-endian),\n"
         "                      utf16le, utf16be; регистр и дефис не важны; auto — как в окне\n"
         "  --to КОДИРОВКА      utf8, cp1251 (windows-1251), utf16le (с меткой FF FE); auto\n"
         "                      (по умолчанию) — как «Текстовые файлы (автоопределение)»: Windows-1251\n"
         "                      для текста, прочитанного в Windows-1251, иначе UTF-8\n"
         "  --stress УДАРЕНИЯ   как записать ударения: capital (зАмок), plus (з+амок), acute (за\u0301мок);\n"
         "                      по умолчанию — как в исходном тексте (заглавные гласные, если знаков\n"
         "                      + и U+0301 в нём нет)\n"
         "  --partial           книгу, прочитанную не целиком, записать до места ошибки (код\n"
         "                      завершения всё равно 2); так же в остальных командах\n\n"
         "Вход может быть и каналом: «-», /dev/stdin, <(команда). Файл только для чтения не\n"
         "перезаписывается (код 3). Текст, который в Windows-1251 записать нельзя без потерь, не\n"
         "записывается: команда называет потерянные символы и завершается с кодом 2.\n",
         {{"output", 'o', true}, fromOption(), toOption(), stressOption()}, 1, 1, convert},
    };
}
