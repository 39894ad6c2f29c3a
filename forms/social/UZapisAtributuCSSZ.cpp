/*
 * Writes attribute values onto one element from the current row of a data set that it holds by
 * reference, so the data set must outlive the writer. The constructor records the element's origin
 * once. Each field-backed writer goes through the three-argument Atr, which records the field as
 * the attribute's origin and then sets the value. The guarded writers test the value first and
 * record nothing when they skip it.
 */
#include "forms/social/UZapisAtributuCSSZ.h"

#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"

TZapisAtributuCSSZ::TZapisAtributuCSSZ(TXmlNode Uzel, const TClientDataSet& DataSet)
    : FUzel(Uzel), FDataSet(DataSet)
{
    ZaznamenejPuvodCSSZ(FUzel, FDataSet);
}

std::string TZapisAtributuCSSZ::Text(const std::string& Pole) const
{
    return ::TextPole(FDataSet, Pole);
}

std::string TZapisAtributuCSSZ::Orezany(const std::string& Pole) const
{
    return TFunkce::Trim(Text(Pole));
}

TDate TZapisAtributuCSSZ::DatumCSSZ(const std::string& Pole) const
{
    return ::DatumCSSZ(FDataSet, Pole);
}

std::string TZapisAtributuCSSZ::DatumText(const std::string& Pole) const
{
    return TFunkce::DatumToFormatCSSZ(DatumCSSZ(Pole));
}

bool TZapisAtributuCSSZ::Logicka(const std::string& Pole) const
{
    return FDataSet.FieldByName(Pole)->AsBoolean();
}

void TZapisAtributuCSSZ::Atr(const std::string& Atribut, const std::string& Hodnota)
{
    FUzel.SetAttribute(Atribut, Hodnota);
}

void TZapisAtributuCSSZ::Atr(const std::string& Atribut, const std::string& Hodnota, const std::string& Pole)
{
    ZaznamenejPuvodCSSZ(FUzel, FDataSet, {{Atribut, Pole}});
    Atr(Atribut, Hodnota);
}

void TZapisAtributuCSSZ::AtrPole(const std::string& Atribut, const std::string& Pole)
{
    Atr(Atribut, Text(Pole), Pole);
}

void TZapisAtributuCSSZ::Orezane(const std::string& Atribut, const std::string& Pole)
{
    Atr(Atribut, Orezany(Pole), Pole);
}

void TZapisAtributuCSSZ::OrezaneNeprazdne(const std::string& Atribut, const std::string& Pole)
{
    const std::string hodnota = Orezany(Pole);
    // The test comes after trimming, so a field of only spaces writes no attribute.
    if (!hodnota.empty())
        Atr(Atribut, hodnota, Pole);
}

void TZapisAtributuCSSZ::Kod(const std::string& Atribut, const std::string& Pole)
{
    Atr(Atribut, TFunkce::TextDleCSSZ(Text(Pole)), Pole);
}

void TZapisAtributuCSSZ::Datum(const std::string& Atribut, const std::string& Pole)
{
    Atr(Atribut, DatumText(Pole), Pole);
}

void TZapisAtributuCSSZ::Kladne(const std::string& Atribut, const std::string& Pole)
{
    // Zero and negative values are both left out; 0 and -3 write nothing, while 5 writes "5".
    const int hodnota = FDataSet.FieldByName(Pole)->AsInteger();
    if (hodnota > 0)
        Atr(Atribut, std::to_string(hodnota), Pole);
}
