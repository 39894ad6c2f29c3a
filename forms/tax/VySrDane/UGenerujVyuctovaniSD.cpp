/*
 * Builds the "DPSVD2" filing from the single data set "VyucSrazDane". Generuj checks that the data
 * set exists and has rows, then converts the settlement type, all before the form element is
 * created. It then appends "VetaD", "VetaP", twelve "VetaO" and one "VetaS" in that order. Both
 * summary builders use the same amounts table, so monthly and summed attributes name the same
 * quantities.
 */
#include "forms/tax/VySrDane/UGenerujVyuctovaniSD.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaPVlastni.h"
#include "forms/tax/UZapisPole.h"
#include "forms/tax/VySrDane/UVyuctovani.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

namespace {

const std::vector<TCastkaObdobi>& CastkyMesice()
{
    // Quantity names without their period; PoleObdobi appends the month or 13, and the same rows
    // serve the monthly and summed sentences.
    static const std::vector<TCastkaObdobi> tabulka = {
        {"kc_dpsi01", "MeloBytSrazeno"},    {"kc_dpsi02", "ByloSrazeno"},  {"kc_dpsi03", "OdvedenoDleLhuty"},
        {"kc_dpsi06", "DodatecProhlaseni"}, {"kc_dpsi07", "RozhodnutiKc"}, {"kc_dpsi08a", "Vyuctovani"},
        {"kc_dpsi09", "DodVyuctovani"},     {"kc_dpsi10", "ByloOdvedeno"},
    };
    return tabulka;
}

} // namespace

TGenerujVyuctovaniSD::TGenerujVyuctovaniSD(const TFormatSettings& AFormatSettings)
    : TGenerujPisemnost(AFormatSettings)
{
}

void TGenerujVyuctovaniSD::Generuj()
{
    const TClientDataSet& vyuctovani = PotrebnaDataSet(FDataSetVyucSrazDane, "VyucSrazDane");
    // An empty file has no type of settlement to be wrong: it is named for what it lacks.
    PotrebneRadky(vyuctovani, "VyucSrazDane");
    // Converted before ZalozPisemnost, so a wrong type raises before any XML is built.
    const std::string forma =
        UpravTypVyuctovani(TextPole(vyuctovani, "TypVyuctovani"), "Chybny typ vyuctovani srazkove dane");
    TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPSVD2");
    SlozVetaD(PridejVetu(formular, "VetaD"), vyuctovani, forma);
    SlozVetaPVlastni(PridejVetu(formular, "VetaP"), vyuctovani, VetaPVyuctovaniSD, FFormatSettings);
    PridejVetyMesicu(formular, vyuctovani, CastkyMesice(), FFormatSettings);
    PridejVetuSouctu(formular, vyuctovani, CastkyMesice(), FFormatSettings);
}

void TGenerujVyuctovaniSD::SlozVetaD(TXmlNode Veta, const TClientDataSet& Vyuctovani,
                                     const std::string& Forma) const
{
    // Fixed texts written through Zapis() carry no field in their records.
    TZapisPole zapis(Veta, Vyuctovani, FFormatSettings);
    zapis.Zapis().ZapisAtrNodeStr("c_drp", "772");
    zapis.Text("c_ufo_cil", "CUFOCil");
    zapis.Datum("d_ins", "DatumVyuctovani");
    zapis.Datum("d_zjist", "DuvodyZjisteny");
    // "dapdps_forma" is recorded as coming from "TypVyuctovani" because Forma was derived from it
    // in Generuj.
    zapis.Zaznamenej("dapdps_forma", "TypVyuctovani");
    zapis.Zapis().ZapisAtrNodeStr("dapdps_forma", Forma);
    zapis.Zapis().ZapisAtrNodeStr("dokument", "VD2");
    zapis.Text("k_rozl", "KodVyuctovani");
    zapis.Zapis().ZapisAtrNodeStr("k_uladis", "DPS");
    zapis.Castka("kc_dpsii01", "MeloBytSrazeno");
    zapis.Castka("kc_dpsii04", "Odvedeno");
    zapis.Datum("lh_odv", "LhutaPodani");
    zapis.Datum("zdobd_do", "ObdobiDo");
    zapis.Datum("zdobd_od", "ObdobiOd");
    zapis.Castka("kc_dpsii05", "Rozdil");
}
