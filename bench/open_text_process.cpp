// A whole process that opens a text file as "Открыть" does, for timing against `iconv` from the
// shell: `open_text_process FILE` reads and prepares FILE as the window's document and prints its
// size; `open_text_process --make FILE [megabytes]` writes that many megabytes of generated Russian
// text in Windows-1251.
#include "RussianTextGenerator.h"

#include "document/TextFileReader.h"
#include "text/Encodings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--make") == 0) {
        const std::size_t megabytes = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 10;
        // Russian letters take two bytes in UTF-8 and one in Windows-1251.
        std::string bytes = verbonik::utf8ToWindows1251(verbonik::bench::generateRussianText((megabytes << 20) * 2));
        bytes.resize(std::min(bytes.size(), megabytes << 20));
        std::ofstream(argv[2], std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_text_process FILE | --make FILE [megabytes]\n");
        return 2;
    }
    const auto opened = verbonik::readTextDocument(argv[1], "CP1251");
    std::printf("%zu bytes of text\n", opened.text.size());
    return 0;
}
