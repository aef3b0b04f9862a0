/*
 * Runs the program's forms against temporary folders. The constructors record HOME and the current
 * folder before start() changes them, and the destructor destroys the forms before restoring both;
 * the temporary folders are removed after that, when the members are destroyed.
 */
#include "support/ProgramUnderTest.h"

#include "app/Forms.h"
#include "document/ProgramFolders.h"

#include <QDir>
#include <QFile>

// home_, program_ and current_ are declared before the saved values and paths, so they exist
// before their paths are read here; reordering the declarations would read the paths of folders
// not yet made.
ProgramUnderTest::ProgramUnderTest(bool withShippedList)
    : savedHome_(qgetenv("HOME")), savedCurrent_(QDir::currentPath()), homeFolder_(home_.path()),
      programFolder_(program_.path()), currentFolder_(current_.path())
{
    if (withShippedList)
        QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), QDir(programFolder_).filePath("Homographs.hmg"));
    start();
}

// The given folders are used as they are; the own temporary home and program folders are still
// made but go unused, while the current folder stays temporary.
ProgramUnderTest::ProgramUnderTest(const QString& homeFolder, const QString& programFolder)
    : savedHome_(qgetenv("HOME")), savedCurrent_(QDir::currentPath()), homeFolder_(homeFolder),
      programFolder_(programFolder), currentFolder_(current_.path())
{
    start();
}

ProgramUnderTest::ProgramUnderTest(const QString& homeFolder, const QString& programFolder,
                                   const QString& currentFolder)
    : savedHome_(qgetenv("HOME")), savedCurrent_(QDir::currentPath()), homeFolder_(homeFolder),
      programFolder_(programFolder), currentFolder_(currentFolder)
{
    start();
}

void ProgramUnderTest::start()
{
    // HOME must change before the forms are created, since the program's folders are found from
    // it.
    qputenv("HOME", homeFolder_.toUtf8());
    // The program's own folders (recovery copies, cache) lie below the temporary home.
    qunsetenv("XDG_STATE_HOME");
    qunsetenv("XDG_CACHE_HOME");
    QDir::setCurrent(currentFolder_);
    const auto path = [](const QString& folder) { return std::filesystem::path(QFile::encodeName(folder).toStdString()); };
    // The installation's folder is the empty temporary shipped folder, and the user's folder is
    // the program folder, both converted to local file-name bytes.
    createForms(prompts, verbonik::ProgramFolders{path(shipped_.path()), path(programFolder_)});
}

ProgramUnderTest::~ProgramUnderTest()
{
    // The forms go first, while the temporary folders they may still use exist and HOME still
    // points at the test home.
    destroyForms();
    QDir::setCurrent(savedCurrent_);
    qputenv("HOME", savedHome_);
}

namespace {

QString writeInto(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // A failed open or a short write stops the test at once rather than leaving a partial fixture.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

} // namespace

QString ProgramUnderTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    return writeInto(currentFolder_, name, bytes);
}

QString ProgramUnderTest::writeProgramFile(const QString& name, const QByteArray& bytes) const
{
    return writeInto(programFolder_, name, bytes);
}

QString ProgramUnderTest::writeShippedFile(const QString& name, const QByteArray& bytes) const
{
    return writeInto(shipped_.path(), name, bytes);
}
