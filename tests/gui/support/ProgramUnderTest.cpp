#include "support/ProgramUnderTest.h"

#include "app/Forms.h"

#include <QDir>
#include <QFile>

ProgramUnderTest::ProgramUnderTest()
    : savedHome_(qgetenv("HOME")), savedCurrent_(QDir::currentPath())
{
    qputenv("HOME", home_.path().toUtf8());
    QDir::setCurrent(current_.path());
    createForms(prompts, program_.path());
}

ProgramUnderTest::~ProgramUnderTest()
{
    destroyForms();
    QDir::setCurrent(savedCurrent_);
    qputenv("HOME", savedHome_);
}

QString ProgramUnderTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = QDir(current_.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}
