#include "forms/social/RegZec/UGenerujRegZec25.h"

#include "forms/social/UFunkceCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

#include <initializer_list>

namespace {

constexpr const char* CestaRegZec = "/REGZEC/2025";

bool JeJednou(int Akce, std::initializer_list<int> Akce2)
{
    for (int a : Akce2)
        if (a == Akce)
            return true;
    return false;
}

// The registration itself (1), a change (3) and a correction (4) carry the person's full data.
bool PlnaData(int Akce)
{
    return JeJednou(Akce, {1, 3, 4});
}

} // namespace

void TGenerujRegZec25::Generuj()
{
    TClientDataSet& data = PotrebnaDataSet(FDataSet, "RegZec");
    TXmlNode koren =
        ZalozDokument("REGZEC", CestaRegZec, {{"version", "1.4"}, {"partialAccept", "false"}}, "");
    TXmlNode employees = koren.AddChild("employees");
    int radek = 0;
    for (data.First(); !data.Eof(); data.Next())
        SlozNodeEmployee(employees.AddChild("employee"), ++radek);
}

TGenerujRegZec25::TGenerujRegZec25(const TFormatSettings& AFormatSettings)
    : TGenerujFormulareCSSZ(AFormatSettings)
{
}

std::string TGenerujRegZec25::Pole(const std::string& Nazev) const
{
    return TextPole(*FDataSet, Nazev);
}

std::string TGenerujRegZec25::Orezane(const std::string& Nazev) const
{
    return TFunkce::Trim(Pole(Nazev));
}

TDate TGenerujRegZec25::Datum(const std::string& Nazev) const
{
    return DatumCSSZ(*FDataSet, Nazev);
}

bool TGenerujRegZec25::Logicka(const std::string& Nazev) const
{
    return FDataSet->FieldByName(Nazev)->AsBoolean();
}

void TGenerujRegZec25::SlozNodeEmployee(TXmlNode Employee, int Radek) const
{
    const int akce = CeleCisloPoleCSSZ(*FDataSet, "Akce", Radek);
    {
        TZapisDoXML zapis(Employee, FFormatSettings);
        zapis.ZapisAtrNodeInteger("sqnr", FDataSet->FieldByName("Poradi")->AsInteger());
        zapis.ZapisAtrNodeStr("dep", Pole("OkresSoc"));
        zapis.ZapisAtrNodeStrI("act", Pole("Akce"));
        zapis.ZapisAtrNodeDateCSSZ("dat", Datum("Datum"));
        if (JeJednou(akce, {3, 4, 5, 6, 7}))
            zapis.ZapisAtrNodeDateCSSZ("fro", Datum("DatumOd"));
    }
    SlozNodeClient(Employee.AddChild("client"), akce);
    SlozNodeComp(Employee.AddChild("comp"));
    SlozNodeJob(Employee.AddChild("job"), akce);
    const bool plna = PlnaData(akce);
    if (JeJednou(akce, {1, 3, 4, 6, 7})) {
        const std::string pojistovna = Orezane("CiziPojKod");
        if (!pojistovna.empty() && pojistovna != "N")
            SlozNodeForin(Employee.AddChild("forin"));
    }
    if (akce == 1 || (JeJednou(akce, {3, 4}) && Orezane("DuchodTyp") != "0"))
        SlozNodePens(Employee.AddChild("pens"), akce);
    if (plna && !Orezane("ZdrPoj").empty())
        SlozNodeInsh(Employee.AddChild("insh"));
    if (plna && !Orezane("NazevSNP").empty())
        SlozNodeInso(Employee.AddChild("inso"));
    if (plna && !Orezane("NazevMNP").empty())
        SlozNodeInsp(Employee.AddChild("insp"));
    if (JeJednou(akce, {1, 2, 3, 4}) && Datum("DenKonce") != 0)
        SlozNodeUnemplcomp(Employee.AddChild("unemplcomp"), Radek);
    if (plna)
        SlozNodeFact(Employee.AddChild("fact"));
    if (plna && Orezane("Obcanstvi") != "CZ")
        SlozNodeNocitizen(Employee.AddChild("nocitizen"));
    if (plna)
        SlozNodeForinreg(Employee.AddChild("forinreg"));
}

void TGenerujRegZec25::SlozNodeClient(TXmlNode Client, int Akce) const
{
    {
        TZapisDoXML zapis(Client, FFormatSettings);
        zapis.ZapisAtrNodeStr("bno", Pole("Rodne"));
        zapis.ZapisAtrNodeStr("ikmpsv", Pole("OIC"));
    }
    if (!PlnaData(Akce))
        return;
    SlozNodeName(Client.AddChild("name"));
    if (JeJednou(Akce, {1, 4}))
        SlozNodeBirth(Client.AddChild("birth"));
    SlozNodeStat(Client.AddChild("stat"));
    SlozNodeAdr(Client.AddChild("adr"));
    // Its number is required: a house number of blanks or zeros gives no address abroad.
    if (!TFunkce::TextDleCSSZ(Pole("CRCP")).empty())
        SlozNodeFdr(Client.AddChild("fdr"));
    if (!Orezane("KonCP").empty())
        SlozNodeCdr(Client.AddChild("cdr"));
    if (!Orezane("RezCP").empty())
        SlozNodeRdr(Client.AddChild("rdr"));
    SlozNodeTaxidrezid(Client.AddChild("taxidrezid"));
    if (Orezane("Obcanstvi") != "CZ")
        SlozNodeProofID(Client.AddChild("proofid"));
}

void TGenerujRegZec25::SlozNodeName(TXmlNode Name) const
{
    TZapisDoXML zapis(Name, FFormatSettings);
    zapis.ZapisAtrNodeStr("sur", Pole("Prijmeni"));
    zapis.ZapisAtrNodeStr("ona", Pole("DrivPrij"));
    zapis.ZapisAtrNodeStr("fir", Pole("Jmeno"));
    zapis.ZapisAtrNodeStr("tit", Pole("Titul"));
}

void TGenerujRegZec25::SlozNodeBirth(TXmlNode Birth) const
{
    TZapisDoXML zapis(Birth, FFormatSettings);
    zapis.ZapisAtrNodeDateCSSZ("dat", Datum("Narozen"));
    zapis.ZapisAtrNodeStr("nam", Pole("RodnePrij"));
    zapis.ZapisAtrNodeStr("cit", Pole("NarMisto"));
    zapis.ZapisAtrNodeStrI("stat", Pole("NarStat"));
}

void TGenerujRegZec25::SlozNodeStat(TXmlNode Stat) const
{
    TZapisDoXML zapis(Stat, FFormatSettings);
    zapis.ZapisAtrNodeStr("mal", Pole("Pohlavi"));
    zapis.ZapisAtrNodeStrI("cnt", Pole("Obcanstvi"));
}

void TGenerujRegZec25::ZapisAdresu(TZapisDoXML& Zapis, const std::string& Predpona, bool CisloBezNul) const
{
    const std::string ulice = Orezane(Predpona + "Ulice");
    const std::string obec = Orezane(Predpona + "Obec");
    Zapis.ZapisAtrNodeStr("str", ulice.empty() ? obec : ulice);
    if (CisloBezNul)
        Zapis.ZapisAtrNodeStrI("num", Pole(Predpona + "CP"));
    else
        Zapis.ZapisAtrNodeStr("num", Pole(Predpona + "CP"));
    Zapis.ZapisAtrNodeStr("onum", Pole(Predpona + "CO"));
    Zapis.ZapisAtrNodeStr("pnu", Pole(Predpona + "PSC"));
    Zapis.ZapisAtrNodeStr("cit", obec);
}

void TGenerujRegZec25::SlozNodeAdr(TXmlNode Adr) const
{
    TZapisDoXML zapis(Adr, FFormatSettings);
    ZapisAdresu(zapis, "Adr", false);
    zapis.ZapisAtrNodeStrI("cnt", Pole("AdrStat"));
}

void TGenerujRegZec25::SlozNodeFdr(TXmlNode Fdr) const
{
    TZapisDoXML zapis(Fdr, FFormatSettings);
    ZapisAdresu(zapis, "CR", true);
}

void TGenerujRegZec25::SlozNodeCdr(TXmlNode Cdr) const
{
    TZapisDoXML zapis(Cdr, FFormatSettings);
    ZapisAdresu(zapis, "Kon", false);
    zapis.ZapisAtrNodeStr("cnt", Pole("KonStat"));
}

void TGenerujRegZec25::SlozNodeRdr(TXmlNode Rdr) const
{
    TZapisDoXML zapis(Rdr, FFormatSettings);
    ZapisAdresu(zapis, "Rez", false);
    zapis.ZapisAtrNodeStr("cnt", Pole("RezidenceStat"));
}

void TGenerujRegZec25::SlozNodeTaxidrezid(TXmlNode Taxidrezid) const
{
    TZapisDoXML zapis(Taxidrezid, FFormatSettings);
    zapis.ZapisAtrNodeStr("type", Pole("RezidenceTyp"));
    zapis.ZapisAtrNodeStr("num", Pole("RezidenceIdent"));
    zapis.ZapisAtrNodeStrI("stat", Pole("RezidenceStat"));
    zapis.ZapisAtrNodeDateCSSZ("statchang", Datum("RezidenceZmena"));
}

void TGenerujRegZec25::SlozNodeProofID(TXmlNode ProofID) const
{
    TZapisDoXML zapis(ProofID, FFormatSettings);
    zapis.ZapisAtrNodeStr("type", Pole("DokladTyp"));
    zapis.ZapisAtrNodeStr("num", Pole("DokladCislo"));
    zapis.ZapisAtrNodeStr("foreigninst", Pole("DokladVydal"));
    zapis.ZapisAtrNodeStr("stat", Pole("DokladStat"));
}

void TGenerujRegZec25::SlozNodeComp(TXmlNode Comp) const
{
    TZapisDoXML zapis(Comp, FFormatSettings);
    zapis.ZapisAtrNodeStr("vs", Pole("VarSym"));
    zapis.ZapisAtrNodeStr("nam", Pole("Firma"));
}

void TGenerujRegZec25::SlozNodeJob(TXmlNode Job, int Akce) const
{
    const bool plna = PlnaData(Akce);
    const bool skonceni = JeJednou(Akce, {1, 2, 3, 4});
    const bool cizinec = Orezane("Obcanstvi") != "CZ";
    {
        TZapisDoXML zapis(Job, FFormatSettings);
        if (Akce != 1)
            zapis.ZapisAtrNodeStr("oid", Pole("IDZamestnani"));
        if (plna)
            zapis.ZapisAtrNodeDateCSSZ("fro", Datum("DenVstupu"));
        if (skonceni) {
            zapis.ZapisAtrNodeDateCSSZ("to", Datum("DenKonce"));
            zapis.ZapisAtrNodeStrI("rel", Pole("Cinnost"));
        }
        if (JeJednou(Akce, {1, 4}))
            zapis.ZapisAtrNodeBoolCSSZ("sme", Logicka("MalyRozsah"));
        if (skonceni && Datum("DenKonce") != 0)
            zapis.ZapisAtrNodeBoolCSSZ("endbydeath", Logicka("KonecSmrti"));
        if (Akce == 8)
            zapis.ZapisAtrNodeBoolCSSZ("notstart", Logicka("Nenastoupil"));
        if (plna) {
            zapis.ZapisAtrNodeDateCSSZ("contractfro", Datum("NastupSmlouva"));
            zapis.ZapisAtrNodeStrI("relat", Pole("PostaveniZam"));
            zapis.ZapisAtrNodeStrI("workmode", Pole("PracRezim"));
            zapis.ZapisAtrNodeBoolCSSZ("cont", Logicka("Nepretrzity"));
            if (Orezane("ZdrOmezTyp") != "0")
                zapis.ZapisAtrNodeStrI("place", Pole("KodMistoPrace"));
        }
        if (skonceni) {
            const std::string detail = Orezane("PPVDetail");
            zapis.ZapisAtrNodeStrI("relDetail", detail == "0" ? "1" : detail);
        }
        if (plna) {
            if (cizinec)
                zapis.ZapisAtrNodeStr("preplace", Pole("MistoVyk"));
            zapis.ZapisAtrNodeStr("contractplace", Pole("MistoVykSml"));
            zapis.ZapisAtrNodeStr("cit", Pole("MistoVykObec"));
            zapis.ZapisAtrNodeStrI("municode", Pole("MistoVykKod"));
        }
    }
    if (plna) {
        SlozNodeProfese(Job.AddChild("prof"));
        SlozNodePosition(Job.AddChild("position"));
    }
}

void TGenerujRegZec25::SlozNodeProfese(TXmlNode Prof) const
{
    TZapisDoXML zapis(Prof, FFormatSettings);
    zapis.ZapisAtrNodeStr("clas", Pole("ProfeseKod"));
    if (Orezane("Obcanstvi") != "CZ")
        zapis.ZapisAtrNodeStrI("edu", Pole("ProfeseVzdelani"));
}

void TGenerujRegZec25::SlozNodePosition(TXmlNode Position) const
{
    TZapisDoXML zapis(Position, FFormatSettings);
    zapis.ZapisAtrNodeStr("name", Pole("PoziceNazev"));
    zapis.ZapisAtrNodeBoolCSSZ("lead", Logicka("PoziceVedouci"));
}

void TGenerujRegZec25::SlozNodeForin(TXmlNode Forin) const
{
    TZapisDoXML zapis(Forin, FFormatSettings);
    for (const auto& [udaj, pole] : {std::pair{"cur", "CiziPojKod"},
                                     {"nam", "CiziPojNazev"},
                                     {"str", "CiziPojUlice"},
                                     {"num", "CiziPojCP"},
                                     {"onum", "CiziPojCO"},
                                     {"pnu", "CiziPojPSC"},
                                     {"cit", "CiziPojObec"},
                                     {"cnt", "CiziPojStat"},
                                     {"id", "CiziPojID"}})
        zapis.ZapisAtrNodeStr(udaj, Pole(pole));
}

void TGenerujRegZec25::SlozNodePens(TXmlNode Pens, int Akce) const
{
    TZapisDoXML zapis(Pens, FFormatSettings);
    if (Orezane("DuchodTyp") != "0") {
        zapis.ZapisAtrNodeStrI("typ", Pole("DuchodTyp"));
        zapis.ZapisAtrNodeDateCSSZ("tak", Datum("DuchodOd"));
    }
    if (Akce == 1) {
        zapis.ZapisAtrNodeBoolCSSZ("early", Logicka("DuchodPredcas"));
        zapis.ZapisAtrNodeBoolCSSZ("reducedAge", Logicka("DuchodSnizVek"));
    }
}

void TGenerujRegZec25::SlozNodeInsh(TXmlNode Insh) const
{
    TZapisDoXML(Insh, FFormatSettings).ZapisAtrNodeStr("cnr", Pole("ZdrPoj"));
}

void TGenerujRegZec25::SlozNodeInso(TXmlNode Inso) const
{
    TZapisDoXML(Inso, FFormatSettings).ZapisAtrNodeStr("nam", Pole("NazevSNP"));
}

void TGenerujRegZec25::SlozNodeInsp(TXmlNode Insp) const
{
    TZapisDoXML(Insp, FFormatSettings).ZapisAtrNodeStr("nam", Pole("NazevMNP"));
}

void TGenerujRegZec25::SlozNodeUnemplcomp(TXmlNode Unemplcomp, int Radek) const
{
    const bool podklady = CeleCisloPoleCSSZ(*FDataSet, "PNPodklady", Radek) == 0 && !Logicka("KonecSmrti");
    {
        TZapisDoXML zapis(Unemplcomp, FFormatSettings);
        zapis.ZapisAtrNodeStrI("rsn", Pole("PNPodklady"));
        if (podklady) {
            const std::string druh = Orezane("PNDruhZam");
            zapis.ZapisAtrNodeStrI("typeempl", druh);
            const bool nalezi = Logicka("OdstupneNalezi");
            zapis.ZapisAtrNodeBoolCSSZ("belong", nalezi);
            if (nalezi)
                zapis.ZapisAtrNodeBoolCSSZ("fullpay", Logicka("OdstupneVypl"));
            zapis.ZapisAtrNodeCurrency("avgmonear", FDataSet->FieldByName("PrumVydelek")->AsCurrency());
            if (druh == "001")
                zapis.ZapisAtrNodeInteger("rsnterempl", FDataSet->FieldByName("DuvodKonPP")->AsInteger());
            if (druh == "002")
                zapis.ZapisAtrNodeInteger("rsnterrel", FDataSet->FieldByName("DuvodKonSP")->AsInteger());
        }
        if (Orezane("DrivKonecPP") != "0")
            zapis.ZapisAtrNodeStr("earlyterm", Pole("DrivKonecPP"));
    }
    if (podklady)
        SlozNodePensionPeriod(Unemplcomp.AddChild("pensionperiod"));
}

void TGenerujRegZec25::SlozNodePensionPeriod(TXmlNode PensionPeriod) const
{
    if (Datum("PNDuchodOd") == 0)
        return;
    TZapisDoXML zapis(PensionPeriod, FFormatSettings);
    zapis.ZapisAtrNodeDateCSSZ("fro", Datum("PNDuchodOd"));
    zapis.ZapisAtrNodeDateCSSZ("to", Datum("PNDuchodDo"));
}

void TGenerujRegZec25::SlozNodeFact(TXmlNode Fact) const
{
    {
        TZapisDoXML zapis(Fact, FFormatSettings);
        zapis.ZapisAtrNodeBoolCSSZ("ztp", Logicka("KartaZTPP"));
        zapis.ZapisAtrNodeStr("highedu", Pole("KodVzdelani"));
    }
    if (Orezane("ZdrOmezTyp") != "0")
        SlozNodeHealtrest(Fact.AddChild("healtrest"));
}

void TGenerujRegZec25::SlozNodeHealtrest(TXmlNode Healtrest) const
{
    TZapisDoXML zapis(Healtrest, FFormatSettings);
    zapis.ZapisAtrNodeStr("type", Pole("ZdrOmezTyp"));
    zapis.ZapisAtrNodeDateCSSZ("fro", Datum("ZdrOmezOd"));
    zapis.ZapisAtrNodeDateCSSZ("to", Datum("ZdrOmezDo"));
}

void TGenerujRegZec25::SlozNodeNocitizen(TXmlNode Nocitizen) const
{
    TZapisDoXML zapis(Nocitizen, FFormatSettings);
    zapis.ZapisAtrNodeBoolCSSZ("freeacc", Logicka("VolnyTrh"));
    zapis.ZapisAtrNodeStrI("permtype", Pole("VolnyTrhOpr"));
    zapis.ZapisAtrNodeStrI("perm", Pole("VolnyTrhDuvod"));
    zapis.ZapisAtrNodeStr("issue", Pole("VolnyTrhVydal"));
    zapis.ZapisAtrNodeStr("permid", Pole("VolnyTrhID"));
    zapis.ZapisAtrNodeDateCSSZ("permfro", Datum("VolnyTrhOd"));
    zapis.ZapisAtrNodeDateCSSZ("permto", Datum("VolnyTrhDo"));
}

void TGenerujRegZec25::SlozNodeForinreg(TXmlNode Forinreg) const
{
    TZapisDoXML zapis(Forinreg, FFormatSettings);
    const bool cizi = Logicka("CiziPravo");
    zapis.ZapisAtrNodeBoolCSSZ("juris", cizi);
    if (cizi)
        zapis.ZapisAtrNodeStrI("state", Pole("CiziPravoStat"));
}
