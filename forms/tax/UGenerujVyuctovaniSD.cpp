/*
 * Writes the withholding tax settlement "DPSVD2" from the current record of VyucSrazDane: VetaD
 * with its dates and amounts, VetaP, then the month sentences and one sentence of sums, both
 * driven by the same table of amounts. Generuj fills FXMLDoc in memory; Uloz writes what it holds
 * to a file, so it comes after Generuj.
 */
#include "forms/tax/UGenerujVyuctovaniSD.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaPVlastni.h"
#include "forms/tax/UVyuctovani.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

// Each pair maps an attribute to a field; the month sentences and the sum sentence both read this
// table, so a pair added here shows up in both.
const std::vector<TCastkaObdobi>& CastkyMesice()
{
    static const std::vector<TCastkaObdobi> tabulka = {
        {"kc_dpsi01", "MeloBytSrazeno"},    {"kc_dpsi02", "ByloSrazeno"},  {"kc_dpsi03", "OdvedenoDleLhuty"},
        {"kc_dpsi06", "DodatecProhlaseni"}, {"kc_dpsi07", "RozhodnutiKc"}, {"kc_dpsi08a", "Vyuctovani"},
        {"kc_dpsi09", "DodVyuctovani"},     {"kc_dpsi10", "ByloOdvedeno"},
    };
    return tabulka;
}

} // namespace

TGenerujVyuctovaniSD::TGenerujVyuctovaniSD(const TFormatSettings& AFormatSettings)
    : FFormatSettings(AFormatSettings)
{
}

void TGenerujVyuctovaniSD::Generuj()
{
    const TClientDataSet& vyuctovani = PotrebnaDataSet(FDataSetVyucSrazDane, "VyucSrazDane");
    const std::string forma =
        UpravTypVyuctovani(TextPole(vyuctovani, "TypVyuctovani"), "Chybny typ vyuctovani srazkove dane");
    TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPSVD2");
    SlozVetaD(PridejVetu(formular, "VetaD"), vyuctovani, forma);
    SlozVetaPVlastni(PridejVetu(formular, "VetaP"), vyuctovani, VetaPVyuctovaniSD, FFormatSettings);
    PridejVetyMesicu(formular, vyuctovani, CastkyMesice(), FFormatSettings);
    PridejVetuSouctu(formular, vyuctovani, CastkyMesice(), FFormatSettings);
}

// Writes FXMLDoc as the last Generuj built it.
void TGenerujVyuctovaniSD::Uloz(const std::string& Soubor) const
{
    UlozPisemnost(FXMLDoc, Soubor);
}

void TGenerujVyuctovaniSD::SlozVetaD(TXmlNode Veta, const TClientDataSet& Vyuctovani,
                                     const std::string& Forma) const
{
    TZapisDoXML zapis(Veta, FFormatSettings);
    // Both helpers read the settlement's current record, the date and amount fields by name.
    const auto datum = [&](const char* atribut, const char* pole) {
        zapis.ZapisAtrNodeDate(atribut, Vyuctovani.FieldByName(pole)->AsDateTime());
    };
    const auto castka = [&](const char* atribut, const char* pole) {
        zapis.ZapisAtrNodeCurrency(atribut, Vyuctovani.FieldByName(pole)->AsCurrency());
    };
    // c_drp, dokument and k_uladis are fixed for this form; every other value comes from the
    // record or the derived form.
    zapis.ZapisAtrNodeStr("c_drp", "772");
    zapis.ZapisAtrNodeStr("c_ufo_cil", TextPole(Vyuctovani, "CUFOCil"));
    datum("d_ins", "DatumVyuctovani");
    datum("d_zjist", "DuvodyZjisteny");
    zapis.ZapisAtrNodeStr("dapdps_forma", Forma);
    zapis.ZapisAtrNodeStr("dokument", "VD2");
    zapis.ZapisAtrNodeStr("k_rozl", TextPole(Vyuctovani, "KodVyuctovani"));
    zapis.ZapisAtrNodeStr("k_uladis", "DPS");
    castka("kc_dpsii01", "MeloBytSrazeno");
    castka("kc_dpsii04", "Odvedeno");
    datum("lh_odv", "LhutaPodani");
    datum("zdobd_do", "ObdobiDo");
    datum("zdobd_od", "ObdobiOd");
    castka("kc_dpsii05", "Rozdil");
}
