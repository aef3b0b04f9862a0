#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/Forms.h"
#include "app/Prompts.h"
#include "safety/SessionEnd.h"
#include "app/TForm1.h"
#include "app/VerbonikApplication.h"
#include "document/UserFolders.h"

#include <QFile>

#include <clocale>
#include <cstdio>
#include <memory>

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

int runProgram(char* programName, const QStringList& files)
{
    const bool english = englishLocale();
    if (!displayNamed()) {
        std::fprintf(stderr, "%s\n", noDisplayMessage(english).toUtf8().constData());
        return 1;
    }
    SessionEnd::catchSignals();

    // Qt's own command-line options are not the program's: the application sees only its name.
    int argumentCount = 1;
    char* arguments[] = {programName, nullptr};
    std::unique_ptr<VerbonikApplication> app;
    {
        DisplayConnectionGuard guard(english);
        app = std::make_unique<VerbonikApplication>(argumentCount, arguments);
    }
    std::setlocale(LC_NUMERIC, "C");

    QtPrompts prompts;
    createForms(prompts, startingProgramFolders(QCoreApplication::applicationDirPath()));
    SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &SessionEnd::requested, Form1, &TForm1::endSession);
    QObject::connect(Form1, &TForm1::startedUp, Form1, [&sessionEnd, files] {
        Form1->openFiles(files);
        sessionEnd.allow();
    });
    // The window has shut down, or the session ends without closing it: the event loop ends at
    // once (quit() would close the windows first, and their close asks questions). That may
    // happen while the window is being shown, in a start-up question, before the loop runs.
    bool ended = false;
    QObject::connect(
        Form1, &TForm1::shutDown, app.get(),
        [&ended] {
            ended = true;
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    Form1->show();
    const int result = ended ? 0 : app->exec();
    destroyForms();
    return result;
}
