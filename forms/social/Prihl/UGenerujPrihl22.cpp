#include "forms/social/Prihl/UGenerujPrihl22.h"

#include "forms/social/UFunkceCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <array>
#include <utility>

namespace {

constexpr int PocetObdobi = 12;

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
    FRadek = 0;
    for (data.First(); !data.Eof(); data.Next()) {
        ++FRadek;
        SlozNodeEmployee(koren.AddChild("employee"));
    }
}

std::string TGenerujPrihl22::Orezane(const std::string& Pole) const
{
    return TFunkce::Trim(TextPole(*FDataSetPrihl, Pole));
}

std::string TGenerujPrihl22::DatumText(const std::string& Pole) const
{
    return TFunkce::DatumToFormatCSSZ(DatumCSSZ(*FDataSetPrihl, Pole));
}

std::string TGenerujPrihl22::PovinneDatumText(const std::string& Pole) const
{
    return TFunkce::DatumToFormatCSSZ(PovinneDatumCSSZ(*FDataSetPrihl, Pole, FRadek));
}

void TGenerujPrihl22::Vzdy(TXmlNode Uzel, const std::string& Udaj, const std::string& Pole) const
{
    Uzel.SetAttribute(Udaj, Orezane(Pole));
}

void TGenerujPrihl22::Neprazdne(TXmlNode Uzel, const std::string& Udaj, const std::string& Pole) const
{
    const std::string hodnota = Orezane(Pole);
    if (!hodnota.empty())
        Uzel.SetAttribute(Udaj, hodnota);
}

void TGenerujPrihl22::Kladne(TXmlNode Uzel, const std::string& Udaj, const std::string& Pole) const
{
    const int hodnota = FDataSetPrihl->FieldByName(Pole)->AsInteger();
    if (hodnota > 0)
        Uzel.SetAttribute(Udaj, std::to_string(hodnota));
}

void TGenerujPrihl22::SlozNodeEmployee(TXmlNode Employee) const
{
    const TClientDataSet& data = *FDataSetPrihl;
    Employee.SetAttribute("sqnr", std::to_string(data.FieldByName("Poradi")->AsInteger()));
    Vzdy(Employee, "dep", "Okres");
    // Not trimmed: the code is written as the legacy application stores it, only without its padding zeros.
    Employee.SetAttribute("act", TFunkce::OdmazPocNuly(TextPole(data, "Akce")));
    Employee.SetAttribute("dat", PovinneDatumText("Datum"));
    const std::string od = DatumText("DatumOd");
    if (!od.empty())
        Employee.SetAttribute("fro", od);
    SlozNodeClient(Employee.AddChild("client"));
    SlozNodeComp(Employee.AddChild("comp"));
    SlozNodeJob(Employee.AddChild("job"));
    if (!Orezane("KodCiziPoj").empty())
        SlozNodeForin(Employee.AddChild("forin"));
    // No pension (0) and no pension type at all both leave it out: the schema refuses an empty type.
    const std::string duchod = Orezane("DuchodTyp");
    if (!duchod.empty() && duchod != "0")
        SlozNodePens(Employee.AddChild("pens"));
    Employee.AddChild("insh").SetAttribute("cnr", TextPole(data, "ZdrPoj"));
    if (!Orezane("NazevSNP").empty())
        Vzdy(Employee.AddChild("inso"), "nam", "NazevSNP");
    if (!Orezane("NazevMNP").empty())
        Vzdy(Employee.AddChild("insp"), "nam", "NazevMNP");
    if (!DatumText("DenKonce").empty())
        SlozNodeUnemplcomp(Employee.AddChild("unemplcomp"));
}

void TGenerujPrihl22::SlozNodeClient(TXmlNode Client) const
{
    Vzdy(Client, "bno", "Rodne");
    SlozNodeName(Client.AddChild("name"));
    SlozNodeBirth(Client.AddChild("birth"));
    SlozNodeStat(Client.AddChild("stat"));
    SlozNodeAdr(Client.AddChild("adr"));
    if (!Orezane("CPCR").empty())
        SlozNodeFdr(Client.AddChild("fdr"));
    if (!Orezane("CPKon").empty())
        SlozNodeCdr(Client.AddChild("cdr"));
}

void TGenerujPrihl22::SlozNodeName(TXmlNode Name) const
{
    Vzdy(Name, "sur", "Prijmeni");
    Neprazdne(Name, "ona", "DrivPrij");
    Vzdy(Name, "fir", "Jmeno");
    Neprazdne(Name, "tit", "Titul");
}

void TGenerujPrihl22::SlozNodeBirth(TXmlNode Birth) const
{
    Birth.SetAttribute("dat", PovinneDatumText("Narozen"));
    Vzdy(Birth, "nam", "RodnePrij");
    Vzdy(Birth, "cit", "MistoNar");
}

void TGenerujPrihl22::SlozNodeStat(TXmlNode Stat) const
{
    Stat.SetAttribute("mal", TextPole(*FDataSetPrihl, "Pohlavi"));
    Vzdy(Stat, "cnt", "Obcanstvi");
}

void TGenerujPrihl22::ZapisAdresu(TXmlNode Adresa, const std::string& Pripona) const
{
    Neprazdne(Adresa, "str", "Ulice" + Pripona);
    Vzdy(Adresa, "num", "CP" + Pripona);
    Vzdy(Adresa, "pnu", "PSC" + Pripona);
    Vzdy(Adresa, "cit", "Obec" + Pripona);
}

void TGenerujPrihl22::SlozNodeAdr(TXmlNode Adr) const
{
    ZapisAdresu(Adr, "");
    Vzdy(Adr, "pos", "Posta");
    Vzdy(Adr, "cnt", "Stat");
}

void TGenerujPrihl22::SlozNodeFdr(TXmlNode Fdr) const
{
    ZapisAdresu(Fdr, "CR");
    Vzdy(Fdr, "pos", "PostaCR");
}

void TGenerujPrihl22::SlozNodeCdr(TXmlNode Cdr) const
{
    ZapisAdresu(Cdr, "Kon");
    Vzdy(Cdr, "cnt", "StatKon");
    Vzdy(Cdr, "pos", "PostaKon");
}

void TGenerujPrihl22::SlozNodeComp(TXmlNode Comp) const
{
    Vzdy(Comp, "vs", "VarSym");
    Neprazdne(Comp, "id", "ICO");
    Vzdy(Comp, "nam", "Firma");
}

void TGenerujPrihl22::SlozNodeJob(TXmlNode Job) const
{
    Job.SetAttribute("fro", PovinneDatumText("DenVstupu"));
    const std::string konec = DatumText("DenKonce");
    if (!konec.empty())
        Job.SetAttribute("to", konec);
    Vzdy(Job, "rel", "Cinnost");
    Vzdy(Job, "per", "MistoVyk");
    Job.SetAttribute("sme", TFunkce::LogickaDleCSSZ(FDataSetPrihl->FieldByName("MalyRozsah")->AsBoolean()));
}

void TGenerujPrihl22::SlozNodeForin(TXmlNode Forin) const
{
    for (const auto& [udaj, pole] : {std::pair{"cur", "KodCiziPoj"},
                                     {"nam", "CiziNazev"},
                                     {"str", "CiziUlice"},
                                     {"num", "CiziCP"},
                                     {"pnu", "CiziPSC"},
                                     {"cit", "CiziObec"},
                                     {"cnt", "CiziStat"},
                                     {"id", "CiziID"}})
        Neprazdne(Forin, udaj, pole);
}

void TGenerujPrihl22::SlozNodePens(TXmlNode Pens) const
{
    Pens.SetAttribute("typ", TextPole(*FDataSetPrihl, "DuchodTyp"));
    Pens.SetAttribute("tak", PovinneDatumText("DuchodOd"));
}

void TGenerujPrihl22::SlozNodeUnemplcomp(TXmlNode Unemplcomp) const
{
    const TClientDataSet& data = *FDataSetPrihl;
    for (const auto& [udaj, pole] : {std::pair{"rsn", "DNPodklady"}, {"typeempl", "DruhZamest"}})
        if (!Orezane(pole).empty())
            Unemplcomp.SetAttribute(udaj, TextPole(data, pole));
    SlozNodePensionPeriods(Unemplcomp);
    TZapisDoXML zapis(Unemplcomp, FFormatSettings);
    zapis.ZapisAtrNodeBoolCSSZ("belong", data.FieldByName("Odstupne")->AsBoolean());
    Kladne(Unemplcomp, "mltincomeA", "Odchodne");
    Kladne(Unemplcomp, "mltincomeB", "Odbytne");
    Kladne(Unemplcomp, "mltincomeZPA", "Odstupne671");
    Kladne(Unemplcomp, "mltincomeZPB", "Odstupne672");
    zapis.ZapisAtrNodeBoolCSSZ("fullpay", data.FieldByName("OdstupneVypl")->AsBoolean());
    zapis.ZapisAtrNodeCurrencyNula("avgmonear", data.FieldByName("PrumVydelek")->AsCurrency());
    Kladne(Unemplcomp, "rsnterrel", "DuvodKonSP");
    Kladne(Unemplcomp, "rsnterempl", "DuvodKonPP");
}

void TGenerujPrihl22::SlozNodePensionPeriods(TXmlNode Unemplcomp) const
{
    std::array<std::pair<TDate, TDate>, PocetObdobi> obdobi;
    for (int i = 0; i < PocetObdobi; ++i)
        obdobi[i] = {DatumCSSZ(*FDataSetPrihl, Cislovane("PojOd", i + 1)),
                     DatumCSSZ(*FDataSetPrihl, Cislovane("PojDo", i + 1))};
    for (const auto& [od, konec] : obdobi)
        if (od != 0)
            SlozNodePensionPeriod(Unemplcomp.AddChild("pensionperiod"), od, konec);
}

void TGenerujPrihl22::SlozNodePensionPeriod(TXmlNode PensionPeriod, TDate Od, TDate Do) const
{
    PensionPeriod.SetAttribute("fro", TFunkce::DatumToFormatCSSZ(Od));
    // An open period has no end: "" is not a date, and the attribute may be left out.
    if (Do != 0)
        PensionPeriod.SetAttribute("to", TFunkce::DatumToFormatCSSZ(Do));
}
