#pragma once

#include <QObject>

class QTableView;

// Makes the row under a mouse press current before the press reaches the cell, so a click on
// a check box acts on its own row: the row becomes current, then the box toggles.
class CurrentRowOnPress : public QObject {
    Q_OBJECT

public:
    explicit CurrentRowOnPress(QTableView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* view_;
};
