/*
 * Builds the tax-bonus refund request as a filing document from the data set "Bonus". Generuj
 * creates the frame with form code "DPZMB1" for a monthly period and "DPZDB1" otherwise. It then
 * appends VetaD, VetaP and, when there is an amount to refund, VetaV, each filled from the current
 * row. FObdobi decides both the form code and which period attributes VetaD carries, and
 * FFormatSettings formats every written value. Uloz only saves what Generuj built, so Generuj must
 * run first.
 */
#include "forms/tax/UGenerujZadostBonus.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaPVlastni.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"

TGenerujZadostBonus::TGenerujZadostBonus(TObdobiBonusu Obdobi, const TFormatSettings& AFormatSettings)
    : FObdobi(Obdobi), FFormatSettings(AFormatSettings)
{
}

void TGenerujZadostBonus::Generuj()
{
    // Every sentence below reads the data set's current row; nothing here moves the cursor.
    const TClientDataSet& bonus = PotrebnaDataSet(FDataSetBonus, "Bonus");
    TXmlNode formular = ZalozPisemnost(FXMLDoc, FObdobi == TObdobiBonusu::Mesic ? "DPZMB1" : "DPZDB1");
    SlozVetaD(PridejVetu(formular, "VetaD"), bonus);
    SlozVetaPVlastni(PridejVetu(formular, "VetaP"), bonus, VetaPZadostiBonus, FFormatSettings);
    // Any non-zero "ADilKc", a negative one included, adds VetaV; a zero refund leaves the filing
    // without any VetaV element.
    if (!bonus.FieldByName("ADilKc")->AsCurrency().IsZero())
        SlozVetaV(PridejVetu(formular, "VetaV"), bonus);
}

void TGenerujZadostBonus::Uloz(const std::string& Soubor) const
{
    UlozPisemnost(FXMLDoc, Soubor);
}

void TGenerujZadostBonus::SlozVetaD(TXmlNode Veta, const TClientDataSet& Bonus) const
{
    TZapisDoXML zapis(Veta, FFormatSettings);
    const auto cislo = [&](const char* pole) { return Bonus.FieldByName(pole)->AsInteger(); };
    const auto castka = [&](const char* pole) { return Bonus.FieldByName(pole)->AsCurrency(); };
    // A monthly request names its period by month and year; any other period writes only the year,
    // as "bonus_zdobd".
    if (FObdobi == TObdobiBonusu::Mesic) {
        zapis.ZapisAtrNodeInteger("bonus_mesic", cislo("MesDB"));
        zapis.ZapisAtrNodeInteger("bonus_rok", cislo("Rok"));
    } else {
        zapis.ZapisAtrNodeInteger("bonus_zdobd", cislo("Rok"));
    }
    zapis.ZapisAtrNodeInteger("c_ufo_cil", cislo("CUFOCil"));
    zapis.ZapisAtrNodeDate("d_bonus", Bonus.FieldByName("R4Den")->AsDateTime());
    zapis.ZapisAtrNodeStr("dokument", FObdobi == TObdobiBonusu::Mesic ? "MB1" : "DB1");
    zapis.ZapisAtrNodeStr("k_uladis", "DPZ");
    // The schema requires these three amounts: a request without them is rejected, so 0 is written too.
    zapis.ZapisAtrNodeCurrencyNula("kc_bonus_celk", castka("R1Kc"));
    zapis.ZapisAtrNodeCurrencyNula("kc_bonus_vl", castka("R3Kc"));
    zapis.ZapisAtrNodeCurrency("kc_ponech", castka("DDilKc"));
    zapis.ZapisAtrNodeCurrencyNula("kc_zalohy", castka("R2Kc"));
    zapis.ZapisAtrNodeStr("zad_typ", TextPole(Bonus, "TypZad"));
}

void TGenerujZadostBonus::SlozVetaV(TXmlNode Veta, const TClientDataSet& Bonus) const
{
    TZapisDoXML zapis(Veta, FFormatSettings);
    zapis.ZapisAtrNodeCurrencyNula("kc_vraceni", Bonus.FieldByName("ADilKc")->AsCurrency());
    // The account details are written only when "XBanka", trimmed, is exactly "X" or "x"; any
    // other value, empty included, leaves VetaV with only "kc_vraceni".
    const std::string banka = TFunkce::Trim(TextPole(Bonus, "XBanka"));
    if (banka != "X" && banka != "x")
        return;
    zapis.ZapisAtrNodeStr("vr_c_komds", TextPole(Bonus, "ACisloUctu"));
    zapis.ZapisAtrNodeStr("vr_k_bank", TextPole(Bonus, "AKodBanky"));
    zapis.ZapisAtrNodeStr("vr_naz_bank", TextPole(Bonus, "ANazevBanky"));
    zapis.ZapisAtrNodeStr("vr_pbu", TextPole(Bonus, "APredcisliUctu"));
    zapis.ZapisAtrNodeStr("vr_sp_symb", TextPole(Bonus, "ASpecSym"));
    // The payment method is fixed to "U" whenever the account fields are written.
    zapis.ZapisAtrNodeStr("vr_zpusob", "U");
}
