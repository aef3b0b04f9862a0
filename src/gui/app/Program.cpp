#include "app/Program.h"

#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/VerbonikApplication.h"
#include "document/UserFolders.h"

#include <QFile>

#include <clocale>

verbonik::ProgramFolders startingProgramFolders(const QString& executableFolder)
{
    verbonik::ProgramFolders folders;
    folders.shipped = verbonik::shippedFolder(QFile::encodeName(executableFolder).toStdString(),
                                              VERBONIK_RELATIVE_DATA_DIR);
    folders.user = verbonik::userDataFolder();
    // Without a folder of its own the program works from the shipped files alone.
    verbonik::seedUserFolder(folders, {"Homographs.hmg"});
    return folders;
}

int runProgram(char* programName)
{
    // Qt's own command-line options are not the program's: the application sees only its name.
    int argumentCount = 1;
    char* arguments[] = {programName, nullptr};
    VerbonikApplication app(argumentCount, arguments);
    std::setlocale(LC_NUMERIC, "C");
    QtPrompts prompts;
    createForms(prompts, startingProgramFolders(QCoreApplication::applicationDirPath()));
    QObject::connect(Form1, &TForm1::shutDown, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    Form1->show();
    const int result = app.exec();
    destroyForms();
    return result;
}
