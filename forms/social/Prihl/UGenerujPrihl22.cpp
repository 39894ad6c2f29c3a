/*
 * Builds the registration XML from the "Prihl" data set: one employee element per row under the
 * root set up by ZalozDokument. Each SlozNode method reads the current row through FDataSetPrihl
 * and fills its element, adding child groups in a fixed order. Generuj drives the cursor and keeps
 * FRadek as the 1-based row number, which mandatory date reads take. Optional groups are added
 * only when a key field holds something after trimming.
 */
#include "forms/social/Prihl/UGenerujPrihl22.h"

#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UZapisAtributuCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <utility>

namespace {

// The unemployment part holds up to twelve numbered insurance periods, PojOd/PojDo with a
// two-digit suffix.
constexpr int PocetObdobi = 12;

// Appends the period number, passed through DoplnNulyZleva with width 2, to the field name's base.
std::string Cislovane(const char* Zaklad, int Obdobi)
{
    return Zaklad + TFunkce::DoplnNulyZleva(Obdobi, 2);
}

} // namespace

void TGenerujPrihl22::Generuj()
{
    TClientDataSet& data = PotrebnaDataSet(FDataSetPrihl, "Prihl");
    // The schema takes no registration without an employee.
    PotrebneRadky(data);
    TXmlNode koren = ZalozDokument("ONZ", "/ONZ2022", {{"version", "1.3"}}, "");
    // Reset for each run so the first row read below is row 1.
    FRadek = 0;
    for (data.First(); !data.Eof(); data.Next()) {
        // Incremented before the row is built, so errors from PovinneDatumText during row n carry
        // n.
        ++FRadek;
        SlozNodeEmployee(koren.AddChild("employee"));
    }
}

// Trimmed text of a field in the current row; the presence tests for optional groups use it, so a
// value of only spaces counts as empty.
std::string TGenerujPrihl22::Orezane(const std::string& Pole) const
{
    return TFunkce::Trim(TextPole(*FDataSetPrihl, Pole));
}

// A required date, read with the current row number and turned into the CSSZ date text.
std::string TGenerujPrihl22::PovinneDatumText(const std::string& Pole) const
{
    return TFunkce::DatumToFormatCSSZ(PovinneDatumCSSZ(*FDataSetPrihl, Pole, FRadek));
}

void TGenerujPrihl22::SlozNodeEmployee(TXmlNode Employee) const
{
    const TClientDataSet& data = *FDataSetPrihl;
    TZapisAtributuCSSZ zapis(Employee, data);
    zapis.Atr("sqnr", std::to_string(data.FieldByName("Poradi")->AsInteger()), "Poradi");
    zapis.Orezane("dep", "Okres");
    // Not trimmed: the code is written as the legacy application stores it, only without its padding zeros.
    zapis.Atr("act", TFunkce::OdmazPocNuly(zapis.Text("Akce")), "Akce");
    zapis.Atr("dat", PovinneDatumText("Datum"), "Datum");
    // DatumText comes back empty when the field has no date, and then no fro attribute is written.
    const std::string od = zapis.DatumText("DatumOd");
    if (!od.empty())
        zapis.Atr("fro", od, "DatumOd");
    SlozNodeClient(Employee.AddChild("client"));
    SlozNodeComp(Employee.AddChild("comp"));
    SlozNodeJob(Employee.AddChild("job"));
    if (!Orezane("KodCiziPoj").empty())
        SlozNodeForin(Employee.AddChild("forin"));
    // No pension (0) and no pension type at all both leave it out: the schema refuses an empty type.
    const std::string duchod = Orezane("DuchodTyp");
    if (!duchod.empty() && duchod != "0")
        SlozNodePens(Employee.AddChild("pens"));
    // insh is always written; inso and insp below only when their name fields are non-blank.
    TZapisAtributuCSSZ(Employee.AddChild("insh"), data).AtrPole("cnr", "ZdrPoj");
    if (!Orezane("NazevSNP").empty())
        TZapisAtributuCSSZ(Employee.AddChild("inso"), data).Orezane("nam", "NazevSNP");
    if (!Orezane("NazevMNP").empty())
        TZapisAtributuCSSZ(Employee.AddChild("insp"), data).Orezane("nam", "NazevMNP");
    // unemplcomp exists only when the employment has an end date (DenKonce non-zero).
    if (zapis.DatumCSSZ("DenKonce") != 0)
        SlozNodeUnemplcomp(Employee.AddChild("unemplcomp"));
}

void TGenerujPrihl22::SlozNodeClient(TXmlNode Client) const
{
    TZapisAtributuCSSZ(Client, *FDataSetPrihl).Orezane("bno", "Rodne");
    SlozNodeName(Client.AddChild("name"));
    SlozNodeBirth(Client.AddChild("birth"));
    SlozNodeStat(Client.AddChild("stat"));
    SlozNodeAdr(Client.AddChild("adr"));
    // The fdr and cdr addresses are added only when their house-number fields CPCR or CPKon are
    // filled.
    if (!Orezane("CPCR").empty())
        SlozNodeFdr(Client.AddChild("fdr"));
    if (!Orezane("CPKon").empty())
        SlozNodeCdr(Client.AddChild("cdr"));
}

void TGenerujPrihl22::SlozNodeName(TXmlNode Name) const
{
    TZapisAtributuCSSZ zapis(Name, *FDataSetPrihl);
    zapis.Orezane("sur", "Prijmeni");
    zapis.OrezaneNeprazdne("ona", "DrivPrij");
    zapis.Orezane("fir", "Jmeno");
    zapis.OrezaneNeprazdne("tit", "Titul");
}

void TGenerujPrihl22::SlozNodeBirth(TXmlNode Birth) const
{
    TZapisAtributuCSSZ zapis(Birth, *FDataSetPrihl);
    zapis.Atr("dat", PovinneDatumText("Narozen"), "Narozen");
    zapis.Orezane("nam", "RodnePrij");
    zapis.Orezane("cit", "MistoNar");
}

void TGenerujPrihl22::SlozNodeStat(TXmlNode Stat) const
{
    TZapisAtributuCSSZ zapis(Stat, *FDataSetPrihl);
    zapis.AtrPole("mal", "Pohlavi");
    zapis.Orezane("cnt", "Obcanstvi");
}

// Writes the four shared address parts from fields named by suffix: "" reads Ulice, CP, PSC, Obec;
// "CR" reads UliceCR, CPCR, PSCCR, ObecCR; "Kon" reads UliceKon and so on.
void TGenerujPrihl22::ZapisAdresu(TZapisAtributuCSSZ& Zapis, const std::string& Pripona) const
{
    Zapis.OrezaneNeprazdne("str", "Ulice" + Pripona);
    Zapis.Orezane("num", "CP" + Pripona);
    Zapis.Orezane("pnu", "PSC" + Pripona);
    Zapis.Orezane("cit", "Obec" + Pripona);
}

void TGenerujPrihl22::SlozNodeAdr(TXmlNode Adr) const
{
    TZapisAtributuCSSZ zapis(Adr, *FDataSetPrihl);
    ZapisAdresu(zapis, "");
    zapis.Orezane("pos", "Posta");
    zapis.Orezane("cnt", "Stat");
}

void TGenerujPrihl22::SlozNodeFdr(TXmlNode Fdr) const
{
    TZapisAtributuCSSZ zapis(Fdr, *FDataSetPrihl);
    ZapisAdresu(zapis, "CR");
    zapis.Orezane("pos", "PostaCR");
}

void TGenerujPrihl22::SlozNodeCdr(TXmlNode Cdr) const
{
    TZapisAtributuCSSZ zapis(Cdr, *FDataSetPrihl);
    ZapisAdresu(zapis, "Kon");
    zapis.Orezane("cnt", "StatKon");
    // Here the country is written before the post office, unlike in adr.
    zapis.Orezane("pos", "PostaKon");
}

void TGenerujPrihl22::SlozNodeComp(TXmlNode Comp) const
{
    TZapisAtributuCSSZ zapis(Comp, *FDataSetPrihl);
    zapis.Orezane("vs", "VarSym");
    zapis.OrezaneNeprazdne("id", "ICO");
    zapis.Orezane("nam", "Firma");
}

void TGenerujPrihl22::SlozNodeJob(TXmlNode Job) const
{
    TZapisAtributuCSSZ zapis(Job, *FDataSetPrihl);
    zapis.Atr("fro", PovinneDatumText("DenVstupu"), "DenVstupu");
    const std::string konec = zapis.DatumText("DenKonce");
    if (!konec.empty())
        zapis.Atr("to", konec, "DenKonce");
    zapis.Orezane("rel", "Cinnost");
    zapis.Orezane("per", "MistoVyk");
    // MalyRozsah is read as a logical value and converted to the CSSZ form before it is set.
    zapis.Atr("sme", TFunkce::LogickaDleCSSZ(zapis.Logicka("MalyRozsah")), "MalyRozsah");
}

void TGenerujPrihl22::SlozNodeForin(TXmlNode Forin) const
{
    TZapisAtributuCSSZ zapis(Forin, *FDataSetPrihl);
    // Every foreign-insurer attribute is optional and written through OrezaneNeprazdne.
    for (const auto& [udaj, pole] : {std::pair{"cur", "KodCiziPoj"},
                                     {"nam", "CiziNazev"},
                                     {"str", "CiziUlice"},
                                     {"num", "CiziCP"},
                                     {"pnu", "CiziPSC"},
                                     {"cit", "CiziObec"},
                                     {"cnt", "CiziStat"},
                                     {"id", "CiziID"}})
        zapis.OrezaneNeprazdne(udaj, pole);
}

void TGenerujPrihl22::SlozNodePens(TXmlNode Pens) const
{
    TZapisAtributuCSSZ zapis(Pens, *FDataSetPrihl);
    zapis.AtrPole("typ", "DuchodTyp");
    zapis.Atr("tak", PovinneDatumText("DuchodOd"), "DuchodOd");
}

void TGenerujPrihl22::SlozNodeUnemplcomp(TXmlNode Unemplcomp) const
{
    const TClientDataSet& data = *FDataSetPrihl;
    TZapisAtributuCSSZ atributy(Unemplcomp, data);
    // rsn and typeempl are written only when their fields are non-blank after trimming.
    for (const auto& [udaj, pole] : {std::pair{"rsn", "DNPodklady"}, {"typeempl", "DruhZamest"}})
        if (!atributy.Orezany(pole).empty())
            atributy.AtrPole(udaj, pole);
    // The period elements are added before the remaining attributes of unemplcomp are set.
    SlozNodePensionPeriods(Unemplcomp);
    // The booleans and the average earnings go through TZapisDoXML with the generator's format
    // settings rather than through atributy.
    TZapisDoXML zapis(Unemplcomp, FFormatSettings);
    zapis.ZapisAtrNodeBoolCSSZ("belong", data.FieldByName("Odstupne")->AsBoolean());
    atributy.Kladne("mltincomeA", "Odchodne");
    atributy.Kladne("mltincomeB", "Odbytne");
    atributy.Kladne("mltincomeZPA", "Odstupne671");
    atributy.Kladne("mltincomeZPB", "Odstupne672");
    zapis.ZapisAtrNodeBoolCSSZ("fullpay", data.FieldByName("OdstupneVypl")->AsBoolean());
    zapis.ZapisAtrNodeCurrencyNula("avgmonear", data.FieldByName("PrumVydelek")->AsCurrency());
    atributy.Kladne("rsnterrel", "DuvodKonSP");
    atributy.Kladne("rsnterempl", "DuvodKonPP");
    // Records which field fed each of the three attributes written through zapis above.
    ZaznamenejPuvodCSSZ(Unemplcomp, data,
                        {{"belong", "Odstupne"}, {"fullpay", "OdstupneVypl"}, {"avgmonear", "PrumVydelek"}});
}

void TGenerujPrihl22::SlozNodePensionPeriods(TXmlNode Unemplcomp) const
{
    // Each period counts only when its start date is non-zero, and empty numbers are skipped: with
    // only PojOd01 and PojOd03 set, two pensionperiod elements are written, for 1 and 3.
    for (int i = 1; i <= PocetObdobi; ++i)
        if (DatumCSSZ(*FDataSetPrihl, Cislovane("PojOd", i)) != 0)
            SlozNodePensionPeriod(Unemplcomp.AddChild("pensionperiod"), i);
}

void TGenerujPrihl22::SlozNodePensionPeriod(TXmlNode PensionPeriod, int Obdobi) const
{
    const std::string poleOd = Cislovane("PojOd", Obdobi);
    const std::string poleDo = Cislovane("PojDo", Obdobi);
    // Ties fro and to to their numbered fields before the values are set.
    ZaznamenejPuvodCSSZ(PensionPeriod, *FDataSetPrihl, {{"fro", poleOd}, {"to", poleDo}});
    const TDate Od = DatumCSSZ(*FDataSetPrihl, poleOd);
    const TDate Do = DatumCSSZ(*FDataSetPrihl, poleDo);
    // fro is always set, because SlozNodePensionPeriods calls this only for a non-zero start date.
    PensionPeriod.SetAttribute("fro", TFunkce::DatumToFormatCSSZ(Od));
    // An open period has no end: "" is not a date, and the attribute may be left out.
    if (Do != 0)
        PensionPeriod.SetAttribute("to", TFunkce::DatumToFormatCSSZ(Do));
}
