/*
 * Writes the employee registration document "REGZEC" (/REGZEC/2025) from the data set "RegZec",
 * with one "employee" element per record in data-set order. Each record's action code, "Akce",
 * decides which child elements and attributes are written. Several elements also depend on text
 * fields, such as "Obcanstvi" or "DuchodTyp", that have the value "0" or are empty. Pole, Orezane,
 * Datum and Logicka read the current record of FDataSet, so every SlozNode method assumes Generuj
 * has positioned it. Attributes whose value is computed rather than read by an Atr helper get
 * their source field named first through Puvod.
 */
#include "forms/social/RegZec/UGenerujRegZec25.h"

#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

#include <initializer_list>

namespace {

constexpr const char* CestaRegZec = "/REGZEC/2025";

// This is a linear search, and an empty list gives false.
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
    // FDataSet must be open as "RegZec" here, because every later read goes through it.
    TClientDataSet& data = PotrebnaDataSet(FDataSet, "RegZec");
    TXmlNode koren =
        ZalozDokument("REGZEC", CestaRegZec, {{"version", "1.4"}, {"partialAccept", "false"}}, "");
    TXmlNode employees = koren.AddChild("employees");
    // The row number counts from 1 and is passed down with the employee's fields.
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
    // The action is read once, and every later branch tests this value.
    const int akce = CeleCisloPoleCSSZ(*FDataSet, "Akce", Radek);
    {
        TZapisPoliCSSZ zapis(Employee, *FDataSet, FFormatSettings);
        zapis.Puvod("sqnr", "Poradi");
        // The value is taken from AsInteger, so Puvod ties "sqnr" to "Poradi" for the writer.
        zapis.ZapisAtrNodeInteger("sqnr", FDataSet->FieldByName("Poradi")->AsInteger());
        zapis.AtrText("dep", "OkresSoc");
        zapis.AtrKod("act", "Akce");
        zapis.AtrDatum("dat", "Datum");
        // "fro" is written only for actions 3 to 7.
        if (JeJednou(akce, {3, 4, 5, 6, 7}))
            zapis.AtrDatum("fro", "DatumOd");
    }
    SlozNodeClient(Employee.AddChild("client"), akce);
    SlozNodeComp(Employee.AddChild("comp"));
    SlozNodeJob(Employee.AddChild("job"), akce);
    const bool plna = PlnaData(akce);
    // "forin" is written only for these actions and only when the foreign insurer code is neither
    // empty nor "N".
    if (JeJednou(akce, {1, 3, 4, 6, 7})) {
        const std::string pojistovna = Orezane("CiziPojKod");
        if (!pojistovna.empty() && pojistovna != "N")
            SlozNodeForin(Employee.AddChild("forin"));
    }
    // Action 1 always gets "pens", even when DuchodTyp is "0"; then the element holds only "early"
    // and "reducedAge". Actions 3 and 4 get it only when DuchodTyp is not "0".
    if (akce == 1 || (JeJednou(akce, {3, 4}) && Orezane("DuchodTyp") != "0"))
        SlozNodePens(Employee.AddChild("pens"), akce);
    if (plna && !Orezane("ZdrPoj").empty())
        SlozNodeInsh(Employee.AddChild("insh"));
    if (plna && !Orezane("NazevSNP").empty())
        SlozNodeInso(Employee.AddChild("inso"));
    if (plna && !Orezane("NazevMNP").empty())
        SlozNodeInsp(Employee.AddChild("insp"));
    // "unemplcomp" needs a set end date (Datum not 0) as well as an action from 1 to 4.
    if (JeJednou(akce, {1, 2, 3, 4}) && Datum("DenKonce") != 0)
        SlozNodeUnemplcomp(Employee.AddChild("unemplcomp"), Radek);
    if (plna)
        SlozNodeFact(Employee.AddChild("fact"));
    // An empty "Obcanstvi" also differs from "CZ", so it too gets "nocitizen".
    if (plna && Orezane("Obcanstvi") != "CZ")
        SlozNodeNocitizen(Employee.AddChild("nocitizen"));
    if (plna)
        SlozNodeForinreg(Employee.AddChild("forinreg"));
}

void TGenerujRegZec25::SlozNodeClient(TXmlNode Client, int Akce) const
{
    {
        TZapisPoliCSSZ zapis(Client, *FDataSet, FFormatSettings);
        zapis.AtrText("bno", "Rodne");
        zapis.AtrText("ikmpsv", "OIC");
    }
    // Records without full data get only "bno" and "ikmpsv".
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
    // "cdr" and "rdr" are written only when their house number, trimmed, is not empty.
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
    TZapisPoliCSSZ zapis(Name, *FDataSet, FFormatSettings);
    zapis.AtrText("sur", "Prijmeni");
    zapis.AtrText("ona", "DrivPrij");
    zapis.AtrText("fir", "Jmeno");
    zapis.AtrText("tit", "Titul");
}

void TGenerujRegZec25::SlozNodeBirth(TXmlNode Birth) const
{
    TZapisPoliCSSZ zapis(Birth, *FDataSet, FFormatSettings);
    zapis.AtrDatum("dat", "Narozen");
    zapis.AtrText("nam", "RodnePrij");
    zapis.AtrText("cit", "NarMisto");
    zapis.AtrKod("stat", "NarStat");
}

void TGenerujRegZec25::SlozNodeStat(TXmlNode Stat) const
{
    TZapisPoliCSSZ zapis(Stat, *FDataSet, FFormatSettings);
    zapis.AtrText("mal", "Pohlavi");
    zapis.AtrKod("cnt", "Obcanstvi");
}

// When the street is blank, "str" takes the town instead, and Puvod names the town field. For
// example, Ulice "" and Obec "Lhota" give str="Lhota" from "AdrObec". CisloBezNul writes "num"
// through AtrKod instead of AtrText.
void TGenerujRegZec25::ZapisAdresu(TZapisPoliCSSZ& Zapis, const std::string& Predpona, bool CisloBezNul) const
{
    const std::string ulice = Orezane(Predpona + "Ulice");
    const std::string obec = Orezane(Predpona + "Obec");
    Zapis.Puvod("str", Predpona + (ulice.empty() ? "Obec" : "Ulice"));
    Zapis.ZapisAtrNodeStr("str", ulice.empty() ? obec : ulice);
    if (CisloBezNul)
        Zapis.AtrKod("num", Predpona + "CP");
    else
        Zapis.AtrText("num", Predpona + "CP");
    Zapis.AtrText("onum", Predpona + "CO");
    Zapis.AtrText("pnu", Predpona + "PSC");
    Zapis.Puvod("cit", Predpona + "Obec");
    Zapis.ZapisAtrNodeStr("cit", obec);
}

void TGenerujRegZec25::SlozNodeAdr(TXmlNode Adr) const
{
    TZapisPoliCSSZ zapis(Adr, *FDataSet, FFormatSettings);
    ZapisAdresu(zapis, "Adr", false);
    zapis.AtrKod("cnt", "AdrStat");
}

void TGenerujRegZec25::SlozNodeFdr(TXmlNode Fdr) const
{
    TZapisPoliCSSZ zapis(Fdr, *FDataSet, FFormatSettings);
    // Only the "fdr" address passes true, and it writes no "cnt".
    ZapisAdresu(zapis, "CR", true);
}

void TGenerujRegZec25::SlozNodeCdr(TXmlNode Cdr) const
{
    TZapisPoliCSSZ zapis(Cdr, *FDataSet, FFormatSettings);
    ZapisAdresu(zapis, "Kon", false);
    // Here "cnt" is written through AtrText, while "adr" writes it through AtrKod.
    zapis.AtrText("cnt", "KonStat");
}

void TGenerujRegZec25::SlozNodeRdr(TXmlNode Rdr) const
{
    TZapisPoliCSSZ zapis(Rdr, *FDataSet, FFormatSettings);
    ZapisAdresu(zapis, "Rez", false);
    zapis.AtrText("cnt", "RezidenceStat");
}

// "stat" reads the same field, "RezidenceStat", as the "cnt" of "rdr".
void TGenerujRegZec25::SlozNodeTaxidrezid(TXmlNode Taxidrezid) const
{
    TZapisPoliCSSZ zapis(Taxidrezid, *FDataSet, FFormatSettings);
    zapis.AtrText("type", "RezidenceTyp");
    zapis.AtrText("num", "RezidenceIdent");
    zapis.AtrKod("stat", "RezidenceStat");
    zapis.AtrDatum("statchang", "RezidenceZmena");
}

void TGenerujRegZec25::SlozNodeProofID(TXmlNode ProofID) const
{
    TZapisPoliCSSZ zapis(ProofID, *FDataSet, FFormatSettings);
    zapis.AtrText("type", "DokladTyp");
    zapis.AtrText("num", "DokladCislo");
    zapis.AtrText("foreigninst", "DokladVydal");
    zapis.AtrText("stat", "DokladStat");
}

void TGenerujRegZec25::SlozNodeComp(TXmlNode Comp) const
{
    TZapisPoliCSSZ zapis(Comp, *FDataSet, FFormatSettings);
    zapis.AtrText("vs", "VarSym");
    zapis.AtrText("nam", "Firma");
}

void TGenerujRegZec25::SlozNodeJob(TXmlNode Job, int Akce) const
{
    const bool plna = PlnaData(Akce);
    const bool skonceni = JeJednou(Akce, {1, 2, 3, 4});
    const bool cizinec = Orezane("Obcanstvi") != "CZ";
    {
        TZapisPoliCSSZ zapis(Job, *FDataSet, FFormatSettings);
        // Action 1 has no "oid"; every other action writes it.
        if (Akce != 1)
            zapis.AtrText("oid", "IDZamestnani");
        if (plna)
            zapis.AtrDatum("fro", "DenVstupu");
        if (skonceni) {
            zapis.AtrDatum("to", "DenKonce");
            zapis.AtrKod("rel", "Cinnost");
        }
        if (JeJednou(Akce, {1, 4}))
            zapis.AtrLogicka("sme", "MalyRozsah");
        // "endbydeath" needs the end date set, not only an ending action.
        if (skonceni && Datum("DenKonce") != 0)
            zapis.AtrLogicka("endbydeath", "KonecSmrti");
        // "notstart" is written only for action 8.
        if (Akce == 8)
            zapis.AtrLogicka("notstart", "Nenastoupil");
        if (plna) {
            zapis.AtrDatum("contractfro", "NastupSmlouva");
            zapis.AtrKod("relat", "PostaveniZam");
            zapis.AtrKod("workmode", "PracRezim");
            zapis.AtrLogicka("cont", "Nepretrzity");
            // This is the same test that adds "healtrest" under "fact".
            if (Orezane("ZdrOmezTyp") != "0")
                zapis.AtrKod("place", "KodMistoPrace");
        }
        if (skonceni) {
            const std::string detail = Orezane("PPVDetail");
            zapis.Puvod("relDetail", "PPVDetail");
            // A detail of "0" is written as "1", and any other value, including an empty one, is
            // written unchanged.
            zapis.ZapisAtrNodeStrI("relDetail", detail == "0" ? "1" : detail);
        }
        if (plna) {
            // "preplace" is written only when citizenship is not "CZ".
            if (cizinec)
                zapis.AtrText("preplace", "MistoVyk");
            zapis.AtrText("contractplace", "MistoVykSml");
            zapis.AtrText("cit", "MistoVykObec");
            zapis.AtrKod("municode", "MistoVykKod");
        }
    }
    // "prof" and "position" are added after the writer's block has closed, and only with full
    // data.
    if (plna) {
        SlozNodeProfese(Job.AddChild("prof"));
        SlozNodePosition(Job.AddChild("position"));
    }
}

void TGenerujRegZec25::SlozNodeProfese(TXmlNode Prof) const
{
    TZapisPoliCSSZ zapis(Prof, *FDataSet, FFormatSettings);
    zapis.AtrText("clas", "ProfeseKod");
    if (Orezane("Obcanstvi") != "CZ")
        zapis.AtrKod("edu", "ProfeseVzdelani");
}

void TGenerujRegZec25::SlozNodePosition(TXmlNode Position) const
{
    TZapisPoliCSSZ zapis(Position, *FDataSet, FFormatSettings);
    zapis.AtrText("name", "PoziceNazev");
    zapis.AtrLogicka("lead", "PoziceVedouci");
}

void TGenerujRegZec25::SlozNodeForin(TXmlNode Forin) const
{
    TZapisPoliCSSZ zapis(Forin, *FDataSet, FFormatSettings);
    // All nine attributes are written in this order, with no condition.
    for (const auto& [udaj, pole] : {std::pair{"cur", "CiziPojKod"},
                                     {"nam", "CiziPojNazev"},
                                     {"str", "CiziPojUlice"},
                                     {"num", "CiziPojCP"},
                                     {"onum", "CiziPojCO"},
                                     {"pnu", "CiziPojPSC"},
                                     {"cit", "CiziPojObec"},
                                     {"cnt", "CiziPojStat"},
                                     {"id", "CiziPojID"}})
        zapis.AtrText(udaj, pole);
}

void TGenerujRegZec25::SlozNodePens(TXmlNode Pens, int Akce) const
{
    TZapisPoliCSSZ zapis(Pens, *FDataSet, FFormatSettings);
    // "typ" and "tak" are skipped when DuchodTyp is "0".
    if (Orezane("DuchodTyp") != "0") {
        zapis.AtrKod("typ", "DuchodTyp");
        zapis.AtrDatum("tak", "DuchodOd");
    }
    if (Akce == 1) {
        zapis.AtrLogicka("early", "DuchodPredcas");
        zapis.AtrLogicka("reducedAge", "DuchodSnizVek");
    }
}

void TGenerujRegZec25::SlozNodeInsh(TXmlNode Insh) const
{
    TZapisPoliCSSZ(Insh, *FDataSet, FFormatSettings).AtrText("cnr", "ZdrPoj");
}

void TGenerujRegZec25::SlozNodeInso(TXmlNode Inso) const
{
    TZapisPoliCSSZ(Inso, *FDataSet, FFormatSettings).AtrText("nam", "NazevSNP");
}

void TGenerujRegZec25::SlozNodeInsp(TXmlNode Insp) const
{
    TZapisPoliCSSZ(Insp, *FDataSet, FFormatSettings).AtrText("nam", "NazevMNP");
}

void TGenerujRegZec25::SlozNodeUnemplcomp(TXmlNode Unemplcomp, int Radek) const
{
    // The details are written only when PNPodklady is 0 and KonecSmrti is false. For example,
    // PNPodklady 1 leaves only "rsn", plus "earlyterm" when DrivKonecPP is not "0".
    const bool podklady = CeleCisloPoleCSSZ(*FDataSet, "PNPodklady", Radek) == 0 && !Logicka("KonecSmrti");
    {
        TZapisPoliCSSZ zapis(Unemplcomp, *FDataSet, FFormatSettings);
        zapis.AtrKod("rsn", "PNPodklady");
        if (podklady) {
            // These five attributes get computed values below, so their source fields are named
            // first.
            for (const auto& [udaj, pole] : {std::pair{"typeempl", "PNDruhZam"},
                                             {"belong", "OdstupneNalezi"},
                                             {"avgmonear", "PrumVydelek"},
                                             {"rsnterempl", "DuvodKonPP"},
                                             {"rsnterrel", "DuvodKonSP"}})
                zapis.Puvod(udaj, pole);
            const std::string druh = Orezane("PNDruhZam");
            zapis.ZapisAtrNodeStrI("typeempl", druh);
            const bool nalezi = Logicka("OdstupneNalezi");
            zapis.ZapisAtrNodeBoolCSSZ("belong", nalezi);
            // "fullpay" is written only when "belong" is true.
            if (nalezi)
                zapis.AtrLogicka("fullpay", "OdstupneVypl");
            zapis.ZapisAtrNodeCurrency("avgmonear", FDataSet->FieldByName("PrumVydelek")->AsCurrency());
            // Only kind "001" writes "rsnterempl", and only "002" writes "rsnterrel"; other kinds
            // write neither.
            if (druh == "001")
                zapis.ZapisAtrNodeInteger("rsnterempl", FDataSet->FieldByName("DuvodKonPP")->AsInteger());
            if (druh == "002")
                zapis.ZapisAtrNodeInteger("rsnterrel", FDataSet->FieldByName("DuvodKonSP")->AsInteger());
        }
        if (Orezane("DrivKonecPP") != "0")
            zapis.AtrText("earlyterm", "DrivKonecPP");
    }
    if (podklady)
        SlozNodePensionPeriod(Unemplcomp.AddChild("pensionperiod"));
}

void TGenerujRegZec25::SlozNodePensionPeriod(TXmlNode PensionPeriod) const
{
    // Recorded also when left empty: a finding about the empty element names its row.
    TZapisPoliCSSZ zapis(PensionPeriod, *FDataSet, FFormatSettings);
    // With no start date, the element stays empty, and "to" is not written even when PNDuchodDo is
    // set.
    if (Datum("PNDuchodOd") == 0)
        return;
    zapis.AtrDatum("fro", "PNDuchodOd");
    zapis.AtrDatum("to", "PNDuchodDo");
}

void TGenerujRegZec25::SlozNodeFact(TXmlNode Fact) const
{
    {
        TZapisPoliCSSZ zapis(Fact, *FDataSet, FFormatSettings);
        zapis.AtrLogicka("ztp", "KartaZTPP");
        zapis.AtrText("highedu", "KodVzdelani");
    }
    // "healtrest" is written only when the health-restriction type is not "0", the same test as
    // "place" in "job".
    if (Orezane("ZdrOmezTyp") != "0")
        SlozNodeHealtrest(Fact.AddChild("healtrest"));
}

void TGenerujRegZec25::SlozNodeHealtrest(TXmlNode Healtrest) const
{
    TZapisPoliCSSZ zapis(Healtrest, *FDataSet, FFormatSettings);
    zapis.AtrText("type", "ZdrOmezTyp");
    zapis.AtrDatum("fro", "ZdrOmezOd");
    zapis.AtrDatum("to", "ZdrOmezDo");
}

void TGenerujRegZec25::SlozNodeNocitizen(TXmlNode Nocitizen) const
{
    TZapisPoliCSSZ zapis(Nocitizen, *FDataSet, FFormatSettings);
    zapis.AtrLogicka("freeacc", "VolnyTrh");
    zapis.AtrKod("permtype", "VolnyTrhOpr");
    zapis.AtrKod("perm", "VolnyTrhDuvod");
    zapis.AtrText("issue", "VolnyTrhVydal");
    zapis.AtrText("permid", "VolnyTrhID");
    zapis.AtrDatum("permfro", "VolnyTrhOd");
    zapis.AtrDatum("permto", "VolnyTrhDo");
}

void TGenerujRegZec25::SlozNodeForinreg(TXmlNode Forinreg) const
{
    TZapisPoliCSSZ zapis(Forinreg, *FDataSet, FFormatSettings);
    // "juris" is always written, and "state" follows only when it is true.
    const bool cizi = Logicka("CiziPravo");
    zapis.Puvod("juris", "CiziPravo");
    zapis.ZapisAtrNodeBoolCSSZ("juris", cizi);
    if (cizi)
        zapis.AtrKod("state", "CiziPravoStat");
}
