#include "frame/UPoleDat.h"

#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

TClientDataSet& PotrebnaDataSet(TClientDataSet* DataSet, const std::string& Nazev)
{
    if (!DataSet)
        throw Exception("Generátor nemá datovou sadu " + Nazev);
    return *DataSet;
}

std::string TextPole(const TClientDataSet& DataSet, const std::string& Pole)
{
    return DataSet.FieldByName(Pole)->AsString();
}

bool JeDenNula(TDateTime Datum)
{
    return Datum == 0;
}

bool JeDenNula(const TField& Pole)
{
    switch (Pole.DataType()) {
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return !Pole.IsNull() && JeDenNula(Pole.AsDateTime());
    default:
        return false;
    }
}

std::string TextPoleBezDneNula(const TClientDataSet& DataSet, const std::string& Pole)
{
    const TField& pole = *DataSet.FieldByName(Pole);
    return JeDenNula(pole) ? std::string() : pole.AsString();
}
