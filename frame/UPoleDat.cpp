/*
 * Guards and date rules for reading client data sets. A missing data set or an empty one raises a
 * message naming it. Date fields are screened so that the day zero reads as no date and a nonzero
 * date before 1900 raises an error with its row number. DatumPole and TextPoleBezDneNula build on
 * OverDatum and JeDenNula.
 */
#include "frame/UPoleDat.h"

#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

#include <filesystem>

TClientDataSet& PotrebnaDataSet(TClientDataSet* DataSet, const std::string& Nazev)
{
    if (!DataSet)
        throw Exception("Generátor nemá datovou sadu " + Nazev);
    return *DataSet;
}

void PotrebneRadky(const TClientDataSet& DataSet, const std::string& Nazev)
{
    if (!DataSet.IsEmpty())
        return;
    // The whole path: the parameter file names its data files from the folder the program was started in.
    const std::string soubor =
        DataSet.FileName().empty()
            ? Nazev
            : std::filesystem::absolute(DataSet.FileName()).lexically_normal().string();
    throw Exception("Soubor " + soubor + " neobsahuje žádný řádek");
}

std::string TextPole(const TClientDataSet& DataSet, const std::string& Pole)
{
    return DataSet.FieldByName(Pole)->AsString();
}

bool JeDenNula(TDateTime Datum)
{
    // The comparison is exact: a value with a time part on the day zero is not the day zero.
    return Datum == 0;
}

namespace {

bool JeDatumovePole(const TField& Pole)
{
    switch (Pole.DataType()) {
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return true;
    default:
        return false;
    }
}

} // namespace

bool JeDenNula(const TField& Pole)
{
    // The type check comes first, so a non-date field is never read with AsDateTime.
    return JeDatumovePole(Pole) && !Pole.IsNull() && JeDenNula(Pole.AsDateTime());
}

bool JePlatneDatum(TDateTime Datum)
{
    // Example: 1.1.1900 passes and 31.12.1899 fails; the day zero fails on the first test,
    // although it also lies before 1900.
    return !JeDenNula(Datum) && Datum >= EncodeDate(1900, 1, 1);
}

void OverDatum(const TField& Pole, int Radek)
{
    if (!JeDatumovePole(Pole) || Pole.IsNull())
        return;
    const TDateTime datum = Pole.AsDateTime();
    // The day zero is let through here, so only a nonzero date before 1900 reaches the throw.
    if (JeDenNula(datum) || JePlatneDatum(datum))
        return;
    // The row is the caller's count when positive, else the data set's current record number, else
    // 0 for a field without a data set.
    const int radek = Radek > 0 ? Radek : Pole.DataSet() ? Pole.DataSet()->RecNo() : 0;
    throw Exception("Řádek " + std::to_string(radek) + ": pole \"" + Pole.FieldName() +
                    "\" obsahuje neplatné datum " + FormatDateTime("dd.mm.yyyy", datum));
}

TDateTime DatumPole(const TField& Pole)
{
    // Checked first, so a bad date raises before anything is returned, with the data set's current
    // record as its row.
    OverDatum(Pole);
    if (Pole.IsNull())
        return 0;
    const TDateTime datum = Pole.AsDateTime();
    return JeDenNula(datum) ? 0 : datum;
}

std::string TextPoleBezDneNula(const TClientDataSet& DataSet, const std::string& Pole)
{
    const TField& pole = *DataSet.FieldByName(Pole);
    // A non-date field always returns its text, since JeDenNula checks the field type first.
    return JeDenNula(pole) ? std::string() : pole.AsString();
}
