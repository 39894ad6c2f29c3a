#include "forms/tax/DBMes/UGenerujZadostBonus.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaPVlastni.h"
#include "forms/tax/UZapisPole.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

namespace {

// The schema requires the period and takes any one or two digits for the month, up to four for the year:
// a month outside the year would be filed as it stands, an empty one left out for the schema to refuse.
void ZkontrolujObdobi(const TClientDataSet& Bonus, TObdobiBonusu Obdobi)
{
    const int rok = Bonus.FieldByName("Rok")->AsInteger();
    if (rok < 1 || rok > 9999)
        throw Exception(PopisRadku(Bonus) + ", pole „Rok“: rok " + std::to_string(rok) + " není rok.");
    if (Obdobi == TObdobiBonusu::Rok)
        return;
    const int mesic = Bonus.FieldByName("MesDB")->AsInteger();
    if (mesic < 1 || mesic > 12)
        throw Exception(PopisRadku(Bonus) + ", pole „MesDB“: měsíc " + std::to_string(mesic) +
                        " není měsíc roku (1 až 12).");
}

} // namespace

TGenerujZadostBonus::TGenerujZadostBonus(TObdobiBonusu Obdobi, const TFormatSettings& AFormatSettings)
    : TGenerujPisemnost(AFormatSettings), FObdobi(Obdobi)
{
}

void TGenerujZadostBonus::Generuj()
{
    const TClientDataSet& bonus = PotrebnaDataSet(FDataSetBonus, "Bonus");
    // An empty file is named for what it lacks, not for the year 0 its missing row would give.
    PotrebneRadky(bonus, "Bonus");
    ZkontrolujObdobi(bonus, FObdobi);
    TXmlNode formular = ZalozPisemnost(FXMLDoc, FObdobi == TObdobiBonusu::Mesic ? "DPZMB1" : "DPZDB1");
    SlozVetaD(PridejVetu(formular, "VetaD"), bonus);
    SlozVetaPVlastni(PridejVetu(formular, "VetaP"), bonus, VetaPZadostiBonus, FFormatSettings);
    if (!bonus.FieldByName("ADilKc")->AsCurrency().IsZero())
        SlozVetaV(PridejVetu(formular, "VetaV"), bonus);
}

void TGenerujZadostBonus::SlozVetaD(TXmlNode Veta, const TClientDataSet& Bonus) const
{
    TZapisPole zapis(Veta, Bonus, FFormatSettings);
    if (FObdobi == TObdobiBonusu::Mesic) {
        zapis.CeleCislo("bonus_mesic", "MesDB");
        zapis.CeleCislo("bonus_rok", "Rok");
    } else {
        zapis.CeleCislo("bonus_zdobd", "Rok");
    }
    zapis.CeleCislo("c_ufo_cil", "CUFOCil");
    zapis.Datum("d_bonus", "R4Den");
    zapis.Zapis().ZapisAtrNodeStr("dokument", FObdobi == TObdobiBonusu::Mesic ? "MB1" : "DB1");
    zapis.Zapis().ZapisAtrNodeStr("k_uladis", "DPZ");
    // The schema requires these three amounts: a request without them is rejected, so 0 is written too.
    zapis.CastkaNula("kc_bonus_celk", "R1Kc");
    zapis.CastkaNula("kc_bonus_vl", "R3Kc");
    zapis.Castka("kc_ponech", "DDilKc");
    zapis.CastkaNula("kc_zalohy", "R2Kc");
    zapis.Text("zad_typ", "TypZad");
}

void TGenerujZadostBonus::SlozVetaV(TXmlNode Veta, const TClientDataSet& Bonus) const
{
    TZapisPole zapis(Veta, Bonus, FFormatSettings);
    // Without the bank box ticked the sentence stays empty, amount included; the schema takes it so. The
    // tick is read trimmed and in either case: the box's field is two characters wide.
    const std::string banka = TFunkce::Trim(TextPole(Bonus, "XBanka"));
    if (banka != "X" && banka != "x")
        return;
    zapis.CastkaNula("kc_vraceni", "ADilKc");
    zapis.Text("vr_c_komds", "ACisloUctu");
    zapis.Text("vr_k_bank", "AKodBanky");
    zapis.Text("vr_naz_bank", "ANazevBanky");
    zapis.Text("vr_pbu", "APredcisliUctu");
    zapis.Text("vr_sp_symb", "ASpecSym");
    zapis.Zapis().ZapisAtrNodeStr("vr_zpusob", "U");
}
