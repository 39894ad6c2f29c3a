#include "forms/social/RELDP/UGenerujRELDP.h"

#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UZapisAtributuCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <initializer_list>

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

// The clerk knows a sheet by its number and a line by its place on the sheet, as the document and the print
// number them; the row of the sorted, linked data sets would point at another sheet or line.
std::string MistoListu(const TClientDataSet& Listy)
{
    return "Evidenční list " + std::to_string(Cislo(Listy, "Poradi"));
}

void OverDatumy(const TClientDataSet& Data, const std::string& Misto, std::initializer_list<const char*> Pole)
{
    const std::string soubor = ExtractFileName(Data.FileName());
    for (const char* nazev : Pole) {
        const TField& pole = *Data.FieldByName(nazev);
        if (pole.IsNull() || JeDenNula(pole.AsDateTime()) || JePlatneDatum(pole.AsDateTime()))
            continue;
        throw Exception(Misto + (soubor.empty() ? "" : " (soubor " + soubor + ")") + ", pole „" + nazev +
                        "“ obsahuje neplatné datum " + FormatDateTime("dd.mm.yyyy", pole.AsDateTime()));
    }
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

void TGenerujRELDP::SlozNodeEldp09(TXmlNode Eldp09) const
{
    OverDatumy(*FDataSetRELDP, MistoListu(*FDataSetRELDP),
               {"DenOpravy", "DenNarozeni", "DenVyhotov", "DenVCOd"});
    // Codes lose their padding zeros; names, addresses and identifiers are only trimmed, so an ICO or a
    // postcode keeps its zeros.
    TZapisAtributuCSSZ zapis(Eldp09, *FDataSetRELDP);
    zapis.Atr("sqnr", CisloText(*FDataSetRELDP, "Poradi"));
    zapis.Kod("yer", "Rok");
    zapis.AtrPole("typ", "TypELDP");
    zapis.Datum("dre", "DenOpravy");
    zapis.Kod("dep", "Okres");
    zapis.Orezane("nam", "NazevOkresu");
    SlozNodeClient(Eldp09.AddChild("client"));
    SlozNodeItems(Eldp09.AddChild("items"));
    SlozNodeComp(Eldp09.AddChild("comp"));
}

void TGenerujRELDP::SlozNodeClient(TXmlNode Client) const
{
    TZapisAtributuCSSZ(Client, *FDataSetRELDP).Orezane("bno", "RodneCislo");
    SlozNodeName(Client.AddChild("name"));
    SlozNodeAdr(Client.AddChild("adr"));
    SlozNodeBirth(Client.AddChild("birth"));
}

void TGenerujRELDP::SlozNodeName(TXmlNode Name) const
{
    TZapisAtributuCSSZ zapis(Name, *FDataSetRELDP);
    zapis.Orezane("sur", "Prijmeni");
    zapis.Orezane("fir", "Jmeno");
    zapis.Orezane("tit", "Titul");
}

void TGenerujRELDP::SlozNodeAdr(TXmlNode Adr) const
{
    TZapisAtributuCSSZ zapis(Adr, *FDataSetRELDP);
    zapis.Orezane("str", "Ulice");
    zapis.Orezane("num", "CP");
    zapis.Orezane("pnu", "PSC");
    zapis.Orezane("cit", "Obec");
    zapis.Orezane("pos", "Posta");
    zapis.Orezane("cnt", "Stat");
}

void TGenerujRELDP::SlozNodeBirth(TXmlNode Birth) const
{
    TZapisAtributuCSSZ zapis(Birth, *FDataSetRELDP);
    zapis.Datum("dat", "DenNarozeni");
    zapis.Orezane("nam", "RPrijmeni");
    zapis.Orezane("cit", "MistoNar");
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
    OverDatumy(radky, MistoListu(*FDataSetRELDP) + ", řádek " + std::to_string(Radek), {"Od", "Do"});
    TZapisAtributuCSSZ zapis(Item, radky);
    zapis.Atr("row", TFunkce::CeleCisloDleCSSZ(Radek));
    zapis.Kod("cod", "Kod");
    zapis.Atr("sre", TFunkce::LogickaDleCSSZ(zapis.Logicka("MalyRozsah")));
    zapis.Datum("fro", "Od");
    zapis.Datum("to", "Do");
    zapis.Atr("din", CisloText(radky, "Dny"));
    for (int mesic = 1; mesic <= PocetMesicu; ++mesic)
        zapis.Kod("m" + std::to_string(mesic), "M" + TFunkce::DoplnNulyZleva(mesic, 2));
    zapis.Atr("inc", CisloText(radky, "VymZaklad"));
    zapis.Atr("dex", CisloText(radky, "VylDoby"));
    zapis.Atr("dar", CisloText(radky, "DobyOdect"));
}

void TGenerujRELDP::SlozNodeComp(TXmlNode Comp) const
{
    TZapisAtributuCSSZ zapis(Comp, *FDataSetRELDP);
    zapis.Orezane("vs", "VarSym");
    zapis.Orezane("id", "ICO");
    zapis.Orezane("nam", "Firma");
    zapis.Datum("cre", "DenVyhotov");
    zapis.Datum("fro", "DenVCOd");
}
