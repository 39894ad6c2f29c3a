#include "forms/social/RELDP/UGenerujRELDP.h"

#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UZapisAtributuCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <cstdint>
#include <initializer_list>

namespace {

constexpr int PocetMesicu = 13;

// Read in 64 bits: a field of the data may be wider than 32, and the sums of a sheet are.
std::int64_t Cislo(const TClientDataSet& Data, const std::string& Pole)
{
    return Data.FieldByName(Pole)->AsLargeInt();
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

std::string SouborDat(const TClientDataSet& Data)
{
    const std::string soubor = ExtractFileName(Data.FileName());
    return soubor.empty() ? "" : " (soubor " + soubor + ")";
}

void OverDatumy(const TClientDataSet& Data, const std::string& Misto, std::initializer_list<const char*> Pole)
{
    for (const char* nazev : Pole) {
        const TField& pole = *Data.FieldByName(nazev);
        if (pole.IsNull() || JeDenNula(pole.AsDateTime()) || JePlatneDatum(pole.AsDateTime()))
            continue;
        throw Exception(Misto + SouborDat(Data) + ", pole „" + nazev + "“ obsahuje neplatné datum " +
                        FormatDateTime("dd.mm.yyyy", pole.AsDateTime()));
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
    // Summed in 64 bits: the schema's "sinc" is a whole number of any size, and two lines of 2,000,000,000
    // would wrap in 32. Only a sum beyond 64 bits is refused, naming the line that takes it there.
    struct TSoucet
    {
        const char* Atribut;
        const char* Pole;
        std::int64_t Hodnota = 0;
    };
    TSoucet soucty[] = {{"sdex", "VylDoby"}, {"sinc", "VymZaklad"}, {"sdar", "DobyOdect"}};
    TClientDataSet& radky = *FDataSetRadkyRELDP;
    int pocet = 0;
    for (radky.First(); !radky.Eof(); radky.Next()) {
        ++pocet;
        for (TSoucet& soucet : soucty)
            if (__builtin_add_overflow(soucet.Hodnota, Cislo(radky, soucet.Pole), &soucet.Hodnota))
                throw Exception(
                    MistoListu(*FDataSetRELDP) + ", řádek " + std::to_string(pocet) + SouborDat(radky) +
                    ", pole „" + soucet.Pole +
                    "“: součet za list přesahuje 9\u2009223\u2009372\u2009036\u2009854\u2009775\u2009807; "
                    "opravte hodnotu na tomto řádku.");
    }
    Items.SetAttribute("coun", TFunkce::CeleCisloDleCSSZ(pocet));
    for (const TSoucet& soucet : soucty)
        Items.SetAttribute(soucet.Atribut, TFunkce::CeleCisloDleCSSZ(soucet.Hodnota));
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
