/*
 * Writes each attribute of a sentence from a field of the same data set's current record, read in
 * its own type. Every typed method first records the attribute with its field and then reads the
 * field and writes it through the wrapped TZapisDoXML. The constructor records the bare sentence
 * once, so even a sentence filled only through Zapis() is recorded.
 */
#include "forms/tax/UZapisPole.h"

#include "frame/UPoleDat.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"

// FDataSet is kept by reference, so the data set must outlive the writer.
TZapisPole::TZapisPole(TXmlNode Veta, const TClientDataSet& DataSet, const TFormatSettings& AFormatSettings)
    : FVeta(Veta), FZapis(Veta, AFormatSettings), FDataSet(DataSet)
{
    // Recorded also when only values of no field fill it, so that records and sentences stand one for one.
    ZaznamenejPuvod(FVeta.NodeName(), PopisRadku(FDataSet), {}, FVeta.Raw());
}

// Each call adds a record under the node's name, the row's description and the node's Raw() token.
// Callers record before reading the field, so a missing field still leaves its attribute's record
// behind.
void TZapisPole::Zaznamenej(const std::string& Atribut, const std::string& Pole) const
{
    ZaznamenejPuvod(FVeta.NodeName(), PopisRadku(FDataSet), {{Atribut, Pole}}, FVeta.Raw());
}

void TZapisPole::Text(const std::string& Atribut, const std::string& Pole)
{
    Zaznamenej(Atribut, Pole);
    // Uses the free TextPole of the data set, not TZapisPrimo's member of that name.
    FZapis.ZapisAtrNodeStr(Atribut, TextPole(FDataSet, Pole));
}

void TZapisPole::CeleCislo(const std::string& Atribut, const std::string& Pole)
{
    Zaznamenej(Atribut, Pole);
    FZapis.ZapisAtrNodeInteger(Atribut, FDataSet.FieldByName(Pole)->AsInteger());
}

void TZapisPole::Castka(const std::string& Atribut, const std::string& Pole)
{
    Zaznamenej(Atribut, Pole);
    FZapis.ZapisAtrNodeCurrency(Atribut, FDataSet.FieldByName(Pole)->AsCurrency());
}

void TZapisPole::CastkaNula(const std::string& Atribut, const std::string& Pole)
{
    Zaznamenej(Atribut, Pole);
    FZapis.ZapisAtrNodeCurrencyNula(Atribut, FDataSet.FieldByName(Pole)->AsCurrency());
}

void TZapisPole::Datum(const std::string& Atribut, const std::string& Pole)
{
    Zaznamenej(Atribut, Pole);
    const TField& pole = *FDataSet.FieldByName(Pole);
    // The date field is checked before AsDateTime reads it.
    OverDatum(pole);
    FZapis.ZapisAtrNodeDate(Atribut, pole.AsDateTime());
}
