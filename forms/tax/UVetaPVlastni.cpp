#include "forms/tax/UVetaPVlastni.h"

#include "forms/tax/UPisemnost.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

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
    TZapisDoXML zapis(Veta, AFormatSettings);
    const auto text = [&](const char* atribut, const char* pole) {
        zapis.ZapisAtrNodeStr(atribut, TextPole(DataSet, pole));
    };
    text("c_orient", "CisloOr");
    text("c_pop", "CisloPop");
    if (Varianta.CPracUFOCislo)
        zapis.ZapisAtrNodeInteger("c_pracufo", DataSet.FieldByName("CPracUFO")->AsInteger());
    else
        text("c_pracufo", "CPracUFO");
    const std::string dic = TextPole(DataSet, "DIC");
    zapis.ZapisAtrNodeStr("dic",
                          Varianta.MaxZnakuDIC > 0 ? UpravDIC(dic, Varianta.MaxZnakuDIC) : UpravDIC(dic));
    text("jmeno", "JmenoFO");
    text("naz_obce", "Misto");
    text("opr_jmeno", "OpravJmeno");
    text("opr_postaveni", "OpravPostaveni");
    text("opr_prijmeni", "OpravPrijmeni");
    text("prijmeni", "PrijmeniFO");
    text("psc", "PSC");
    if (Varianta.SestEmail)
        text("sest_email", "SestEmail");
    text("sest_jmeno", "SestJmeno");
    text("sest_prijmeni", "SestPrijmeni");
    text("sest_telef", "SestTelefon");
    text("sest_titul", "SestTitul");
    text("titul", "TitulFO");
    if (Varianta.TypDsOdvozeny)
        zapis.ZapisAtrNodeStr("typ_ds", TypDS(DataSet));
    else
        text("typ_ds", "Forma");
    text("ulice", "Ulice");
    zapis.ZapisAtrNodeDate("zast_dat_nar", DataSet.FieldByName("ZastDatNar")->AsDateTime());
    text("zast_ev_cislo", "ZastEvCislo");
    const std::string ic = TextPole(DataSet, "ZastICO");
    zapis.ZapisAtrNodeStr("zast_ic", Varianta.ZastIcBezNul ? TFunkce::OdmazPocNuly(TFunkce::Trim(ic)) : ic);
    text("zast_jmeno", "ZastJmeno");
    text("zast_kod", "ZastKod");
    text("zast_nazev", "ZastNazev");
    text("zast_prijmeni", "ZastPrijmeni");
    text("zast_typ", "ZastTyp");
    text("zkrobchjm", "Firma");
}
