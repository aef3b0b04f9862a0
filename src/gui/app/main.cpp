#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/VerbonikApplication.h"

#include <clocale>

int main(int argc, char** argv)
{
    VerbonikApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QtPrompts prompts;
    createForms(prompts, QCoreApplication::applicationDirPath());
    QObject::connect(Form1, &TForm1::shutDown, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    Form1->show();
    const int result = app.exec();
    destroyForms();
    return result;
}
