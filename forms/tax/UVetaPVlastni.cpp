/*
 * Writes "VetaP" for filings whose own data set names the taxpayer's fields, through one
 * TZapisPole, so each attribute is recorded with its field before being written. TVariantaVetyP
 * picks text or whole number for "c_pracufo", whether "sest_email" exists, a derived or stored
 * "typ_ds", zero-stripping of "zast_ic" and two limits on the tax ID. Values computed here rather
 * than read are recorded by Zaznamenej and then written through Zapis().
 */
#include "forms/tax/UVetaPVlastni.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UZapisPole.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

namespace {

// A non-blank surname wins over a firm name. With PrijmeniFO "Novák" and Firma also filled, the
// result is "F"; only Firma filled gives "P"; both blank give an empty text.
std::string TypDS(const TClientDataSet& DataSet)
{
    if (!TFunkce::Trim(TextPole(DataSet, "PrijmeniFO")).empty())
        return "F";
    if (!TFunkce::Trim(TextPole(DataSet, "Firma")).empty())
        return "P";
    return "";
}

} // namespace

void SlozVetaPVlastni(TXmlNode Veta, const TClientDataSet& DataSet, const TVariantaVetyP& Varianta,
                      const TFormatSettings& AFormatSettings)
{
    TZapisPole zapis(Veta, DataSet, AFormatSettings);
    zapis.Text("c_orient", "CisloOr");
    zapis.Text("c_pop", "CisloPop");
    if (Varianta.CPracUFOCislo)
        zapis.CeleCislo("c_pracufo", "CPracUFO");
    else
        zapis.Text("c_pracufo", "CPracUFO");
    // DICSKodemStatu both refuses an ID without a country code and returns the text used for the
    // digit check and the written value.
    const std::string dic = DICSKodemStatu(DataSet, "DIC");
    // Counted as written, trimmed: blanks that pad the field are no digits.
    const std::string cislice = TFunkce::Trim(UpravDIC(dic));
    // A limit of 0 skips the check. When it applies, the check runs before "dic" is recorded or
    // written, so a refused ID leaves only the sentence's bare record. The message reports the
    // trimmed digits' length in UTF-8 characters.
    if (Varianta.MaxCisliceDIC > 0 && ZnakyTextu(cislice, Varianta.MaxCisliceDIC) != "")
        throw Exception(PopisRadku(DataSet) + ", pole „DIC“: DIČ „" + HodnotaVeZprave(TFunkce::Trim(dic)) +
                        "“ má za kódem státu " + std::to_string(Utf8Length(cislice)) +
                        " znaků, úřad jich přijme nejvýše " + std::to_string(Varianta.MaxCisliceDIC) +
                        ". Opravte DIČ v mzdové aplikaci a formulář vytvořte znovu.");
    zapis.Zaznamenej("dic", "DIC");
    // A positive MaxZnakuDIC is handed to UpravDIC (20 for VetaPVyuctovaniSD, 15 for
    // VetaPVyuctovaniZD); the bonus variant's 0 uses the one-argument form.
    zapis.Zapis().ZapisAtrNodeStr("dic", Varianta.MaxZnakuDIC > 0 ? UpravDIC(dic, Varianta.MaxZnakuDIC)
                                                                  : UpravDIC(dic));
    zapis.Text("jmeno", "JmenoFO");
    zapis.Text("naz_obce", "Misto");
    zapis.Text("opr_jmeno", "OpravJmeno");
    zapis.Text("opr_postaveni", "OpravPostaveni");
    zapis.Text("opr_prijmeni", "OpravPrijmeni");
    zapis.Text("prijmeni", "PrijmeniFO");
    zapis.Text("psc", "PSC");
    if (Varianta.SestEmail)
        zapis.Text("sest_email", "SestEmail");
    zapis.Text("sest_jmeno", "SestJmeno");
    zapis.Text("sest_prijmeni", "SestPrijmeni");
    zapis.Text("sest_telef", "SestTelefon");
    zapis.Text("sest_titul", "SestTitul");
    zapis.Text("titul", "TitulFO");
    if (Varianta.TypDsOdvozeny) {
        // Names the same field TypDS decided on: PrijmeniFO when the surname is non-blank,
        // otherwise Firma, even when Firma is blank too.
        zapis.Zaznamenej("typ_ds",
                         TFunkce::Trim(TextPole(DataSet, "PrijmeniFO")).empty() ? "Firma" : "PrijmeniFO");
        zapis.Zapis().ZapisAtrNodeStr("typ_ds", TypDS(DataSet));
    } else {
        zapis.Text("typ_ds", "Forma");
    }
    zapis.Text("ulice", "Ulice");
    zapis.Datum("zast_dat_nar", "ZastDatNar");
    zapis.Text("zast_ev_cislo", "ZastEvCislo");
    const std::string ic = TextPole(DataSet, "ZastICO");
    zapis.Zaznamenej("zast_ic", "ZastICO");
    // When ZastIcBezNul is false, as in VetaPVyuctovaniSD, the stored text goes out untrimmed.
    zapis.Zapis().ZapisAtrNodeStr("zast_ic",
                                  Varianta.ZastIcBezNul ? TFunkce::OdmazPocNuly(TFunkce::Trim(ic)) : ic);
    zapis.Text("zast_jmeno", "ZastJmeno");
    zapis.Text("zast_kod", "ZastKod");
    zapis.Text("zast_nazev", "ZastNazev");
    zapis.Text("zast_prijmeni", "ZastPrijmeni");
    zapis.Text("zast_typ", "ZastTyp");
    zapis.Text("zkrobchjm", "Firma");
}
