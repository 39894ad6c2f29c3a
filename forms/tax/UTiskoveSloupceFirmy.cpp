#include "forms/tax/UTiskoveSloupceFirmy.h"

#include "frame/UFunkce.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <memory>

namespace {

std::string Text(const TClientDataSet& ds, const char* pole)
{
    return ds.FieldByName(pole)->AsString();
}

// The text of a date field; the day zero gives an empty text, never 30.12.1899.
std::string TextData(const TClientDataSet& ds, const char* pole)
{
    const TField& field = *ds.FieldByName(pole);
    const bool datum = field.DataType() == TFieldType::ftDate || field.DataType() == TFieldType::ftDateTime;
    if (datum && (field.IsNull() || field.AsDateTime() == 0))
        return {};
    return field.AsString();
}

bool Vyplneno(const std::string& text)
{
    return !TFunkce::Trim(text).empty();
}

} // namespace

void PridejSloupecTextu(TClientDataSet& DataSet, const std::string& NazevSloupce, int Delka)
{
    auto sloupec = std::make_unique<TStringField>(Delka);
    sloupec->SetFieldName(NazevSloupce);
    sloupec->SetName(DataSet.Name() + NazevSloupce);
    sloupec->SetCalculated(true);
    DataSet.AddField(std::move(sloupec));
}

void PridejTiskoveSloupceFirmy(TClientDataSet& UdFirmy)
{
    UdFirmy.FieldDefs().Update();
    UdFirmy.CreateFields();
    PridejSloupecTextu(UdFirmy, "IdentifikaceZast", 70);
    PridejSloupecTextu(UdFirmy, "TiskJmenoNeboFirma", 100);
    PridejSloupecTextu(UdFirmy, "TiskOpravnenaOsoba", 100);
    PridejSloupecTextu(UdFirmy, "TiskKontakt", 100);
}

void VypocetTiskovychSloupcuFirmy(TClientDataSet& UdFirmy)
{
    std::string identifikace = Text(UdFirmy, "ZastEvCislo");
    if (!Vyplneno(identifikace)) {
        identifikace = TFunkce::Trim(TFunkce::OdmazPocNuly(Text(UdFirmy, "ZastIC")));
        if (identifikace.empty())
            identifikace = TextData(UdFirmy, "ZastDatNar");
    }
    UdFirmy.FieldByName("IdentifikaceZast")->SetAsString(identifikace);

    std::string jmenoNeboFirma;
    if (Vyplneno(Text(UdFirmy, "ZastNazev")))
        jmenoNeboFirma = Text(UdFirmy, "ZastNazev");
    else if (Vyplneno(Text(UdFirmy, "ZastPrijmeni")))
        jmenoNeboFirma = Text(UdFirmy, "ZastJmeno") + " " + Text(UdFirmy, "ZastPrijmeni");
    UdFirmy.FieldByName("TiskJmenoNeboFirma")->SetAsString(jmenoNeboFirma);

    UdFirmy.FieldByName("TiskOpravnenaOsoba")
        ->SetAsString(Text(UdFirmy, "OpravJmeno") + " " + Text(UdFirmy, "OpravPrijmeni") + " / " +
                      Text(UdFirmy, "Postaveni"));
    UdFirmy.FieldByName("TiskKontakt")
        ->SetAsString(Text(UdFirmy, "SestJmeno") + " " + Text(UdFirmy, "SestPrijmeni"));
}

void NastavTiskoveSloupceFirmy(TClientDataSet& UdFirmy)
{
    UdFirmy.BeforeOpen = &PridejTiskoveSloupceFirmy;
    UdFirmy.OnCalcFields = &VypocetTiskovychSloupcuFirmy;
}
