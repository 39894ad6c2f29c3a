#include "forms/tax/UZapisPole.h"

#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"

TZapisPole::TZapisPole(TXmlNode Veta, const TClientDataSet& DataSet, const TFormatSettings& AFormatSettings)
    : FZapis(Veta, AFormatSettings), FDataSet(DataSet)
{
}

void TZapisPole::Text(const std::string& Atribut, const std::string& Pole)
{
    FZapis.ZapisAtrNodeStr(Atribut, TextPole(FDataSet, Pole));
}

void TZapisPole::CeleCislo(const std::string& Atribut, const std::string& Pole)
{
    FZapis.ZapisAtrNodeInteger(Atribut, FDataSet.FieldByName(Pole)->AsInteger());
}

void TZapisPole::Castka(const std::string& Atribut, const std::string& Pole)
{
    FZapis.ZapisAtrNodeCurrency(Atribut, FDataSet.FieldByName(Pole)->AsCurrency());
}

void TZapisPole::CastkaNula(const std::string& Atribut, const std::string& Pole)
{
    FZapis.ZapisAtrNodeCurrencyNula(Atribut, FDataSet.FieldByName(Pole)->AsCurrency());
}

void TZapisPole::Datum(const std::string& Atribut, const std::string& Pole)
{
    const TField& pole = *FDataSet.FieldByName(Pole);
    OverDatum(pole);
    FZapis.ZapisAtrNodeDate(Atribut, pole.AsDateTime());
}
