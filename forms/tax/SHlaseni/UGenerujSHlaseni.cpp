#include "forms/tax/SHlaseni/UGenerujSHlaseni.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaP.h"
#include "forms/tax/UZapisPrimo.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"

namespace {

// The common taxpayer sentence without the telephone, e-mail and country, with the additional business
// name after the tax ID.
const std::vector<TAtributPole>& VetaPAtributy()
{
    static const std::vector<TAtributPole> tabulka = [] {
        std::vector<TAtributPole> upravena;
        for (const TAtributPole& atribut : VetaPSpolecnaAtributy()) {
            if (atribut.Atribut == "c_telef" || atribut.Atribut == "email" || atribut.Atribut == "stat")
                continue;
            upravena.push_back(atribut);
            if (atribut.Atribut == "dic")
                upravena.push_back({"dodobchjm", "Dodatek", TStraz::OrezanyText});
        }
        return upravena;
    }();
    return tabulka;
}

} // namespace

TGenerujSHlaseni::TGenerujSHlaseni(const TFormatSettings& AFormatSettings)
    : TGenerujPisemnost(AFormatSettings)
{
}

void TGenerujSHlaseni::Generuj()
{
    // The taxpayer and the header are the first row of their files: an empty one is named as such.
    PotrebneRadky(PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy"), "UdFirmy");
    PotrebneRadky(PotrebnaDataSet(FDataSetHlavaSHl, "HlavaSHl"), "HlavaSHl");
    TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPHSHV");
    SlozVetaD(PridejVetu(formular, "VetaD"));
    SlozVetaP(PridejVetu(formular, "VetaP"));
    PridejVetuZaKazdyRadek(formular, "VetaR", PotrebnaDataSet(FDataSetRadkySHl, "RadkySHl"),
                           [this](TXmlNode veta) { SlozVetaR(veta); });
}

std::string TGenerujSHlaseni::UpravStorno(bool Storno)
{
    return Storno ? "A" : "N";
}

void TGenerujSHlaseni::SlozVetaD(TXmlNode Veta)
{
    const TClientDataSet& hlava = PotrebnaDataSet(FDataSetHlavaSHl, "HlavaSHl");
    FTypSHl = TextPole(hlava, "TypSHl");
    // "d_poddp" is optional in the schema and an empty one invalid: left out without a date.
    SlozVetaDVypisuDPH(Veta, hlava, "SHV", TStraz::TextPritomen, "shvies_forma", "TypSHl", FFormatSettings);
}

void TGenerujSHlaseni::SlozVetaP(TXmlNode Veta)
{
    const TClientDataSet& firma = PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy");
    SlozVetaPZTabulky(Veta, firma, VetaPAtributy(), FFormatSettings);
}

void TGenerujSHlaseni::SlozVetaR(TXmlNode Veta)
{
    const TClientDataSet& radky = *FDataSetRadkySHl;
    TZapisPrimo zapis(Veta, radky, FFormatSettings);
    // Blanks that pad a VAT number past its twelve characters would break the schema.
    for (const auto& [atribut, pole, popis] : {std::tuple{"k_stat", "KStat", "kód státu (KStat)"},
                                               std::tuple{"c_vat", "CVat", "DIČ odběratele (CVat)"},
                                               std::tuple{"k_pln_eu", "KPlnEU", "kód plnění (KPlnEU)"}}) {
        std::string text = TFunkce::Trim(TextPole(radky, pole));
        if (text.empty())
            throw Exception("Souhrnné hlášení, řádek " + std::to_string(radky.RecNo()) + ": chybí " + popis);
        // The country of the customer's VAT number, in upper case as the authority's list writes it.
        if (std::string(atribut) == "k_stat")
            text = UpperCaseAscii(text);
        zapis.Atr(atribut, text, pole);
    }
    const bool storno = radky.FieldByName("KStorno")->AsBoolean();
    if (FTypSHl == "N")
        zapis.Atr("k_storno", UpravStorno(storno), "KStorno");
    zapis.Atr("pln_pocet", std::to_string(radky.FieldByName("PlnPocet")->AsInteger()), "PlnPocet");
    zapis.Atr("pln_hodnota", std::to_string(radky.FieldByName("PlnHodnota")->AsInteger()), "PlnHodnota");
}
