#pragma once

#include "text/Lines.h"

#include <QDialog>

// The view-and-save dialog; its line buffer holds the document's prepared lines.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    // The lines of the document after preparation.
    verbonik::Lines PreparedLines;
};
