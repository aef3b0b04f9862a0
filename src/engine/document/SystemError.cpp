/*
 * Turns an errno value into a Russian message for the user: common file errors map to fixed
 * phrases, and any other value falls back to the system's own text.
 */
#include "document/SystemError.h"

#include <cerrno>
#include <cstring>

namespace verbonik {

std::string systemErrorText(int error)
{
    switch (error) {
    case ENOENT: return "нет такого файла или папки";
    // Both permission errors read the same to the user.
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EROFS: return "файловая система доступна только для чтения";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена дисковая квота";
    case EFBIG: return "файл слишком велик";
    case EISDIR: return "это папка";
    case ENOTDIR: return "часть пути — не папка";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case ELOOP: return "слишком много символических ссылок";
    case EIO: return "ошибка ввода-вывода";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ETXTBSY: return "файл занят";
    case EBUSY: return "устройство или файл заняты";
    // Unlisted numbers keep strerror's text after the Russian lead.
    default: return std::string("системная ошибка: ") + std::strerror(error);
    }
}

} // namespace verbonik
