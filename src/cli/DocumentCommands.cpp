// convert: a text file or an FB2 book to a text file, as "Открыть" and "Сохранить как..." do.
#include "Book.h"
#include "Subcommand.h"

namespace {

void convert(Console& console, const Arguments& arguments)
{
    const std::string output = requiredOutput(arguments);
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    writeDocument(console, output, book.text, book, arguments);
}

} // namespace

std::vector<Subcommand> documentSubcommands()
{
    return {
        {"convert", "ВХОД -o ВЫХОД [--from auto|cp1251|utf8|utf16] [--to auto|utf8|cp1251|utf16le] [--stress capital|plus|acute]",
         "текстовый файл или книгу FB2 — в текстовый файл, как «Открыть» и «Сохранить как...»",
         "Текстовый файл читается как при открытии в окне: кодировка по первым байтам (UTF-8 или\n"
         "UTF-16 с меткой порядка байтов, иначе Windows-1251), многоточия и неразрывные пробелы\n"
         "приводятся к обычным, строки длиннее 1024 символов делятся. Файл *.fb2 — книга FB2.\n\n"
         "  -o, --output ФАЙЛ   куда записать текст («-» — стандартный вывод)\n"
         "  --from КОДИРОВКА    кодировка текстового файла вместо определённой по первым байтам:\n"
         "                      cp1251, utf8, utf16 (без метки — little-endian); auto — как в окне\n"
         "  --to КОДИРОВКА      utf8, cp1251 (Windows-1251), utf16le (с меткой FF FE); auto\n"
         "                      (по умолчанию) — как «Текстовые файлы (автоопределение)»: Windows-1251\n"
         "                      для текста, прочитанного в Windows-1251, иначе UTF-8\n"
         "  --stress УДАРЕНИЯ   как записать ударения: capital (зАмок), plus (з+амок), acute (за\u0301мок);\n"
         "                      по умолчанию — как в исходном тексте (заглавные гласные, если знаков\n"
         "                      + и U+0301 в нём нет)\n"
         "\n"
         "Текст, который в Windows-1251 записать нельзя без потерь, не записывается: команда\n"
         "называет потерянные символы и завершается с кодом 2.\n",
         {{"output", 'o', true}, fromOption(), toOption(), stressOption()}, 1, 1, convert},
    };
}
