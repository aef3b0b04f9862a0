/*
 * Keeps the path of the document's file and a stamp of the file as it was then, and tells whether
 * another program has changed it since. Each remember sets both and drops the offered stamp, so a
 * newly remembered file starts with no change offered. concerns matches either the same absolute
 * path or, through stat, the same device and inode. changeNotOffered and changeOffered work as a
 * pair: the stamp taken when a reload is offered is compared on later checks, so each change is
 * asked about once.
 */
#include "safety/FileOnDisk.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

std::filesystem::path pathOf(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

void FileOnDisk::remember(const QString& path)
{
    remember(path, verbonik::stampFile(pathOf(path)));
}

void FileOnDisk::remember(const QString& path, std::optional<verbonik::FileStamp> stamp)
{
    path_ = path;
    stamp_ = std::move(stamp);
    offered_.reset();
}

void FileOnDisk::forget()
{
    remember(QString(), std::nullopt);
}

bool FileOnDisk::concerns(const QString& target) const
{
    if (path_.isEmpty() || target.isEmpty())
        return false;
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path_).absoluteFilePath())
        return true;
    struct stat info {};
    return stamp_ && ::stat(pathOf(target).c_str(), &info) == 0 &&
           static_cast<std::uint64_t>(info.st_dev) == stamp_->device &&
           static_cast<std::uint64_t>(info.st_ino) == stamp_->inode;
}

bool FileOnDisk::changed() const
{
    return stamp_ && verbonik::fileChangedSince(*stamp_, pathOf(path_));
}

bool FileOnDisk::changeNotOffered() const
{
    std::optional<verbonik::FileStamp> now;
    if (!stamp_ || !verbonik::fileChangedSince(*stamp_, pathOf(path_), &now))
        return false;
    return !offered_ || !now || verbonik::fileChangedSince(*offered_, pathOf(path_));
}

void FileOnDisk::changeOffered()
{
    offered_ = verbonik::stampFile(pathOf(path_));
}
