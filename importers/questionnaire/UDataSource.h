#pragma once
// TDataSource: a client data set shown in a grid: a table model over a copy of the data set's rows in
// its current order, refreshed when the owner changes the rows or their order.
#include <QAbstractTableModel>

#include <string>
#include <vector>

class TClientDataSet;

class TDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    TClientDataSet* DataSet() const { return FDataSet; }
    /// The data set shown, not owned.
    void SetDataSet(TClientDataSet* dataSet);
    /// Reads the rows again; the data set's current record stays where it was.
    void Obnov();
    /// The field shown in the column.
    std::string NazevPole(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TClientDataSet* FDataSet = nullptr;
    std::vector<std::string> FPole;
    std::vector<std::string> FPopisky;
    std::vector<std::vector<QString>> FRadky;
};
