/*
 * Helpers that drive the real main window. searchIn puts the homograph list into the program
 * folder and the book into the current folder, opens the book and triggers the search; markedRows
 * then reads the found table back through the grid's model.
 */
#include "support/FoundGrid.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "homographs/FoundTableModel.h"
#include "support/ProgramUnderTest.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QTableView>

void searchIn(ProgramUnderTest& program, const QByteArray& list, const QString& text)
{
    program.writeProgramFile(QStringLiteral("Homographs.hmg"), list);
    Form1->show();
    Form1->activateWindow();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), text.toUtf8()));
    Form1->SearchAllMenuItem->trigger();
}

QStringList markedRows(int column)
{
    const QAbstractItemModel* grid = Form1->DBGrid1->model();
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // The processed mark is read from the decoration of the homograph column, whichever
        // column's text is collected.
        const bool marked = grid->data(grid->index(row, FoundTableModel::OmographColumn), Qt::DecorationRole).isValid();
        rows << (marked ? QStringLiteral("✓ ") : QString()) + grid->data(grid->index(row, column)).toString();
    }
    return rows;
}
