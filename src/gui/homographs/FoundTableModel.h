#pragma once

#include "homographs/FoundTable.h"
#include "review/StressedVariants.h"

#include <QAbstractTableModel>

// The found table as the grid sees it: one row per shown record, the columns "Частота",
// "Выбор" (the only editable one), "Омограф" and "Фраза".
class FoundTableModel : public QAbstractTableModel, public verbonik::FoundTable::Listener {
    Q_OBJECT

public:
    enum Column { CountColumn, CheckColumn, OmographColumn, PhraseColumn, ColumnCount };

    // `variants` tells which records are processed (they are marked); it outlives the model.
    FoundTableModel(verbonik::FoundTable& table, const verbonik::StressedVariants& variants,
                    QObject* parent = nullptr);
    ~FoundTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The grid row of the table's current record, or -1.
    int currentRow() const;

signals:
    // The table's cursor moved; the grid follows it.
    void currentRecordMoved(int row);

private:
    void tableReset() override;
    void recordChanged(std::size_t record) override;
    void cursorMoved() override;

    verbonik::FoundTable& table_;
    const verbonik::StressedVariants& variants_;
};
