/*
 * Copies a client data set's field names, display labels and every row's field texts into vectors
 * inside a model reset, so the grid reads only this copy; only Obnov changes the copy, and data
 * and headerData index it with bounds checks.
 */
#include "importers/questionnaire/UDataSource.h"

#include "platform/core/dataset/TClientDataSet.h"

void TDataSource::SetDataSet(TClientDataSet* dataSet)
{
    FDataSet = dataSet;
    Obnov();
}

void TDataSource::Obnov()
{
    // The reset must enclose the clearing so that attached views drop their indexes into the old
    // rows before the vectors change; with no data set, or an inactive one, the model ends with
    // zero rows and columns.
    beginResetModel();
    FPole.clear();
    FPopisky.clear();
    FRadky.clear();
    if (FDataSet && FDataSet->Active()) {
        for (TField* pole : FDataSet->Fields()) {
            FPole.push_back(pole->FieldName());
            FPopisky.push_back(pole->DisplayLabel());
        }
        // Walking with First and Next moves the data set's cursor, so the record number is saved
        // and restored afterwards; a number of 0 or less is not restored, and the cursor stays at
        // the end.
        const int aktualni = FDataSet->RecNo();
        FDataSet->First();
        while (!FDataSet->Eof()) {
            std::vector<QString> radek;
            for (TField* pole : FDataSet->Fields())
                radek.push_back(QString::fromStdString(pole->AsString()));
            FRadky.push_back(std::move(radek));
            FDataSet->Next();
        }
        if (aktualni > 0)
            FDataSet->SetRecNo(aktualni);
    }
    endResetModel();
}

std::string TDataSource::NazevPole(int column) const
{
    if (column < 0 || column >= static_cast<int>(FPole.size()))
        return std::string();
    return FPole[static_cast<std::size_t>(column)];
}

int TDataSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FRadky.size());
}

int TDataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FPole.size());
}

QVariant TDataSource::data(const QModelIndex& index, int role) const
{
    // Rows or columns past the copy give an empty QVariant; negative ones already fail isValid.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return QVariant();
    return FRadky[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant TDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromStdString(FPopisky[static_cast<std::size_t>(section)]);
}
