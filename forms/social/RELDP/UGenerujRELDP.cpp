#include "forms/social/RELDP/UGenerujRELDP.h"

#include "forms/social/UFunkceCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

constexpr int PocetMesicu = 13;

int Cislo(const TClientDataSet& Data, const std::string& Pole)
{
    return Data.FieldByName(Pole)->AsInteger();
}

std::string CisloText(const TClientDataSet& Data, const std::string& Pole)
{
    return TFunkce::CeleCisloDleCSSZ(Cislo(Data, Pole));
}

std::string DatumText(const TClientDataSet& Data, const std::string& Pole)
{
    return TFunkce::DatumToFormatCSSZ(DatumCSSZ(Data, Pole));
}

} // namespace

void TGenerujRELDP::Generuj()
{
    TClientDataSet& listy = PotrebnaDataSet(FDataSetRELDP, "EvListy");
    PotrebnaDataSet(FDataSetRadkyRELDP, "RadkyEL");
    TXmlNode koren = ZalozDokument("RELDP", "/ELDP09", {{"version", "2009,1"}}, "");
    for (listy.First(); !listy.Eof(); listy.Next())
        SlozNodeEldp09(koren.AddChild("eldp09"));
}

void TGenerujRELDP::Kod(TXmlNode Uzel, const std::string& Udaj, const std::string& Pole) const
{
    Uzel.SetAttribute(Udaj, TFunkce::TextDleCSSZ(TextPole(*FDataSetRELDP, Pole)));
}

void TGenerujRELDP::Orezane(TXmlNode Uzel, const std::string& Udaj, const std::string& Pole) const
{
    Uzel.SetAttribute(Udaj, TFunkce::Trim(TextPole(*FDataSetRELDP, Pole)));
}

void TGenerujRELDP::Datum(TXmlNode Uzel, const std::string& Udaj, const std::string& Pole) const
{
    Uzel.SetAttribute(Udaj, DatumText(*FDataSetRELDP, Pole));
}

void TGenerujRELDP::SlozNodeEldp09(TXmlNode Eldp09) const
{
    Eldp09.SetAttribute("sqnr", CisloText(*FDataSetRELDP, "Poradi"));
    Kod(Eldp09, "yer", "Rok");
    Eldp09.SetAttribute("typ", TextPole(*FDataSetRELDP, "TypELDP"));
    Datum(Eldp09, "dre", "DenOpravy");
    Kod(Eldp09, "dep", "Okres");
    Orezane(Eldp09, "nam", "NazevOkresu");
    SlozNodeClient(Eldp09.AddChild("client"));
    SlozNodeItems(Eldp09.AddChild("items"));
    SlozNodeComp(Eldp09.AddChild("comp"));
}

void TGenerujRELDP::SlozNodeClient(TXmlNode Client) const
{
    Orezane(Client, "bno", "RodneCislo");
    SlozNodeName(Client.AddChild("name"));
    SlozNodeAdr(Client.AddChild("adr"));
    SlozNodeBirth(Client.AddChild("birth"));
}

void TGenerujRELDP::SlozNodeName(TXmlNode Name) const
{
    Orezane(Name, "sur", "Prijmeni");
    Orezane(Name, "fir", "Jmeno");
    Orezane(Name, "tit", "Titul");
}

void TGenerujRELDP::SlozNodeAdr(TXmlNode Adr) const
{
    Orezane(Adr, "str", "Ulice");
    Orezane(Adr, "num", "CP");
    Orezane(Adr, "pnu", "PSC");
    Orezane(Adr, "cit", "Obec");
    Orezane(Adr, "pos", "Posta");
    Orezane(Adr, "cnt", "Stat");
}

void TGenerujRELDP::SlozNodeBirth(TXmlNode Birth) const
{
    Datum(Birth, "dat", "DenNarozeni");
    Orezane(Birth, "nam", "RPrijmeni");
    Orezane(Birth, "cit", "MistoNar");
}

void TGenerujRELDP::SlozNodeItems(TXmlNode Items) const
{
    TClientDataSet& radky = *FDataSetRadkyRELDP;
    int pocet = 0, vylouceneDoby = 0, zaklad = 0, odecteneDoby = 0;
    for (radky.First(); !radky.Eof(); radky.Next()) {
        ++pocet;
        vylouceneDoby += Cislo(radky, "VylDoby");
        zaklad += Cislo(radky, "VymZaklad");
        odecteneDoby += Cislo(radky, "DobyOdect");
    }
    Items.SetAttribute("coun", TFunkce::CeleCisloDleCSSZ(pocet));
    Items.SetAttribute("sdex", TFunkce::CeleCisloDleCSSZ(vylouceneDoby));
    Items.SetAttribute("sinc", TFunkce::CeleCisloDleCSSZ(zaklad));
    Items.SetAttribute("sdar", TFunkce::CeleCisloDleCSSZ(odecteneDoby));
    int radek = 0;
    for (radky.First(); !radky.Eof(); radky.Next())
        SlozNodeItem(Items.AddChild("t1"), ++radek);
}

void TGenerujRELDP::SlozNodeItem(TXmlNode Item, int Radek) const
{
    const TClientDataSet& radky = *FDataSetRadkyRELDP;
    Item.SetAttribute("row", TFunkce::CeleCisloDleCSSZ(Radek));
    Item.SetAttribute("cod", TFunkce::TextDleCSSZ(TextPole(radky, "Kod")));
    Item.SetAttribute("sre", TFunkce::LogickaDleCSSZ(radky.FieldByName("MalyRozsah")->AsBoolean()));
    Item.SetAttribute("fro", DatumText(radky, "Od"));
    Item.SetAttribute("to", DatumText(radky, "Do"));
    Item.SetAttribute("din", CisloText(radky, "Dny"));
    for (int mesic = 1; mesic <= PocetMesicu; ++mesic)
        Item.SetAttribute("m" + std::to_string(mesic),
                          TFunkce::TextDleCSSZ(TextPole(radky, "M" + TFunkce::DoplnNulyZleva(mesic, 2))));
    Item.SetAttribute("inc", CisloText(radky, "VymZaklad"));
    Item.SetAttribute("dex", CisloText(radky, "VylDoby"));
    Item.SetAttribute("dar", CisloText(radky, "DobyOdect"));
}

void TGenerujRELDP::SlozNodeComp(TXmlNode Comp) const
{
    Orezane(Comp, "vs", "VarSym");
    Orezane(Comp, "id", "ICO");
    Orezane(Comp, "nam", "Firma");
    Datum(Comp, "cre", "DenVyhotov");
    Datum(Comp, "fro", "DenVCOd");
}
