/*
 * Dialog for "Ударения во всех словах". It shows two grids, over a Known and an Unknown
 * StressWordsModel, each behind a sorting proxy, with buttons to tick all, untick all, accept
 * ("Замена") or reject ("Выйти"). setSurvey is called before the dialog is shown: it keeps the
 * survey and the hash of the surveyed text, fills both models and shows the missing-dictionary
 * warning when one is given. Each ticksChanged from either model rewrites the counts in
 * StatusBar1, and a refused typed stress replaces that text with the reason until the next count
 * update.
 */
#include "stress/TStressWordsForm.h"

#include "stress/StressWordsModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

TStressWordsForm::TStressWordsForm(QWidget* parent) : QDialog(parent)
{
    // The main window finds this dialog again by this object name through findChild, so it is made
    // only once.
    setObjectName(QStringLiteral("StressWordsForm"));
    setWindowTitle(QStringLiteral("Ударения во всех словах"));
    setWindowFlag(Qt::Window);
    resize(680, 560);

    KnownWords = new StressWordsModel(StressWordsModel::Kind::Known, this);
    UnknownWords = new StressWordsModel(StressWordsModel::Kind::Unknown, this);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    DictionaryLabel = new QLabel(this);
    DictionaryLabel->setObjectName(QStringLiteral("DictionaryLabel"));
    DictionaryLabel->setWordWrap(true);
    DictionaryLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
    // The warning label stays hidden until setSurvey is given a non-empty text.
    DictionaryLabel->hide();
    left->addWidget(DictionaryLabel);
    left->addWidget(new QLabel(QStringLiteral("Слова с ударением из словаря и своего списка:"), this));
    KnownGrid = makeGrid(KnownWords, QStringLiteral("KnownGrid"));
    // Stretch factors 3 and 2 give the known grid the larger share of the height.
    left->addWidget(KnownGrid, 3);
    auto* unknownLabel = new QLabel(
        QStringLiteral("Неизвестные слова — впишите ударение, ударную гласную заглавной буквой (колобОк):"), this);
    unknownLabel->setWordWrap(true);
    left->addWidget(unknownLabel);
    UnknownGrid = makeGrid(UnknownWords, QStringLiteral("UnknownGrid"));
    // Only the unknown grid is editable, and any key starts editing; the model still allows edits
    // in the stress column only.
    UnknownGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    left->addWidget(UnknownGrid, 2);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setWordWrap(true);
    left->addWidget(StatusBar1);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    SelectAllButton = new QPushButton(QStringLiteral("Выбрать все"), this);
    SelectAllButton->setObjectName(QStringLiteral("SelectAllButton"));
    ClearAllButton = new QPushButton(QStringLiteral("Снять все"), this);
    ClearAllButton->setObjectName(QStringLiteral("ClearAllButton"));
    YesButton = new QPushButton(QStringLiteral("Замена"), this);
    YesButton->setObjectName(QStringLiteral("YesButton"));
    YesButton->setDefault(true);
    CloseButton = new QPushButton(QStringLiteral("Выйти"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    right->addWidget(SelectAllButton);
    right->addWidget(ClearAllButton);
    right->addStretch(1);
    right->addWidget(YesButton);
    right->addWidget(CloseButton);
    layout->addLayout(right);

    connect(SelectAllButton, &QPushButton::clicked, this, &TStressWordsForm::SelectAllButtonClick);
    connect(ClearAllButton, &QPushButton::clicked, this, &TStressWordsForm::ClearAllButtonClick);
    connect(YesButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    for (StressWordsModel* model : {KnownWords, UnknownWords})
        connect(model, &StressWordsModel::ticksChanged, this, &TStressWordsForm::showCounts);
    // A refusal goes straight into the status label, where the next count update overwrites it.
    connect(UnknownWords, &StressWordsModel::stressRefused, StatusBar1, &QLabel::setText);
}

QTableView* TStressWordsForm::makeGrid(StressWordsModel* model, const QString& name)
{
    // Sorted by a click on a column's title; at first in the order of the text.
    auto* sorted = new QSortFilterProxyModel(this);
    sorted->setSourceModel(model);
    sorted->setSortLocaleAware(true);
    auto* grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(sorted);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row heights are fixed at the font's height plus 6 pixels, so rows do not resize to their
    // content.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // A sort indicator of -1 means no column is sorted, so enabling sorting keeps the text's order
    // until a column title is clicked.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->setSortingEnabled(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setColumnWidth(StressWordsModel::WordColumn, 170);
    grid->setColumnWidth(StressWordsModel::StressColumn, 170);
    grid->setColumnWidth(StressWordsModel::CountColumn, 70);
    // The last column takes the remaining width after the three fixed widths.
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void TStressWordsForm::setSurvey(verbonik::StressSurvey survey, std::size_t textHash, const QString& missingDictionary)
{
    DictionaryLabel->setText(missingDictionary);
    DictionaryLabel->setVisible(!missingDictionary.isEmpty());
    survey_ = std::move(survey);
    surveyedTextHash_ = textHash;
    // The known list is filled before the unknown one, the order StressAllWords reads them back
    // in: known indices first, then unknown indices offset by the number of known words.
    KnownWords->setWords(survey_.known);
    UnknownWords->setWords(survey_.unknown);
    showCounts();
}

void TStressWordsForm::SelectAllButtonClick()
{
    KnownWords->tickAll(true);
    UnknownWords->tickAll(true);
}

void TStressWordsForm::ClearAllButtonClick()
{
    KnownWords->tickAll(false);
    UnknownWords->tickAll(false);
}

void TStressWordsForm::showCounts()
{
    // With 40 known and 5 unknown words and 38 ticks in all, this shows "Всего : 45; выбрано: 38;
    // неизвестных: 5".
    StatusBar1->setText(QStringLiteral("Всего : %1; выбрано: %2; неизвестных: %3")
                            .arg(KnownWords->rowCount() + UnknownWords->rowCount())
                            .arg(KnownWords->tickedCount() + UnknownWords->tickedCount())
                            .arg(UnknownWords->rowCount()));
}

void TStressWordsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show centres the dialog on the available area of its screen; the move is skipped when
    // there is no screen.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
