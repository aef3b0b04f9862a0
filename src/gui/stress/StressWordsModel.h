#pragma once

#include "stress/WordStresses.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

// The rows of the stress dialog: one distinct word each, ticked to be stressed. For the words
// the dictionaries know: the word, its stress, its count and where the stress comes from.
// For unknown words: the word, a cell to type its stress in (the stressed vowel as a capital:
// "колобОк"), its count, and a tick to add the typed stress to the user's own list.
class StressWordsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { WordColumn, StressColumn, CountColumn, SourceColumn };
    enum class Kind { Known, Unknown };

    explicit StressWordsModel(Kind kind, QObject* parent = nullptr);

    // The rows anew: known words ticked, unknown ones not.
    void setWords(const std::vector<verbonik::WordStress>& words);
    void tickAll(bool ticked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    struct Row {
        std::string word;
        std::string stressed;   // empty while an unknown word has none typed
        std::string typed;      // unknown words: the stress as typed, for the user's list
        QString shown;          // the word as the cell shows it
        std::size_t count = 0;
        verbonik::StressSource source = verbonik::StressSource::Unknown;
        bool ticked = false;
        bool toUserList = false;  // unknown words: add the typed stress to the user's list
    };
    const std::vector<Row>& rows() const { return rows_; }
    int tickedCount() const;

signals:
    // A typed stress was refused: the text to show why.
    void stressRefused(const QString& why);
    // A tick changed.
    void ticksChanged();

private:
    Kind kind_;
    std::vector<Row> rows_;
};
