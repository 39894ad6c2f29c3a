/*
 * Tests the monthly report generator TGenerujJMHZ through TJmhzDataSets, which holds the payroll,
 * dependants, employer-discount and summary rows, and through TDokument, which wires those rows
 * into a generator with a fixed clock, runs Generuj in its constructor and then answers queries by
 * paths of qualified element names. Rows must therefore be added and the summary set before a
 * TDokument is made, and a refusal surfaces as an exception from that constructor, which Chyba
 * turns into its message. The cases cover header and summaries, each block of the person forms,
 * decimal rounding, refusals naming row and field, saving as XML or ZIP with schema validation,
 * and a stored realistic month.
 */
#include "forms/social/JMHZ/UGenerujJMHZ.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/GoldenXml.h"
#include "support/TJmhzDataSets.h"
#include "support/TestFiles.h"
#include "support/ZipArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// A whole day plus 0.75, three quarters of a day past midnight, so the header test can show that
// the filling day is written without its time of day.
const TDateTime Dnes = EncodeDate(2026, 4, 8) + 0.75;

// Builds the document and keeps it for queries by path of qualified names ("n1:hlavicka/n1:mesic").
class TDokument
{
public:
    // The data sets are passed by pointer and read by Generuj here, so d must be filled before
    // construction; the format settings let a test run the generator under a comma-decimal
    // profile.
    explicit TDokument(TJmhzDataSets& d, const TFormatSettings& nastaveni = FormatSettings())
        : FGenerator([] { return Dnes; }, nastaveni)
    {
        FGenerator.SetDataSetMzda(&d.Mzdy);
        FGenerator.SetDataSetDeti(&d.Deti);
        FGenerator.SetDataSetSlevaSP(&d.SlevySP);
        FGenerator.SetDataSetSouhrn(&d.Souhrn);
        FGenerator.Generuj();
    }

    std::string Xml() const { return FGenerator.XMLDoc().SaveToString(); }
    TXmlNode Root() const { return FGenerator.XMLDoc().DocumentElement(); }

    // Splits the path on '/' and descends one child per name with FindChild; once a step finds
    // nothing the node stays null, so a missing element anywhere in the path gives a null result
    // rather than an error.
    static TXmlNode Najdi(TXmlNode node, const std::string& cesta)
    {
        std::istringstream casti(cesta);
        std::string nazev;
        while (node && std::getline(casti, nazev, '/'))
            node = node.FindChild(nazev);
        return node;
    }
    TXmlNode Najdi(const std::string& cesta) const { return Najdi(Root(), cesta); }
    std::string Text(const std::string& cesta) const
    {
        const TXmlNode node = Najdi(cesta);
        // "<chybí>" tells a missing element apart from an element with empty text, which the
        // header test relies on for idPodani.
        return node ? node.Text() : "<chybí>";
    }
    bool Je(const std::string& cesta) const { return static_cast<bool>(Najdi(cesta)); }

    /// The person forms in document order.
    std::vector<TXmlNode> Formulare() const { return Najdi("n1:formulareOsob").ChildElements(); }

    const TGenerujJMHZ& Generator() const { return FGenerator; }
    // The mutable accessor lets the saving tests set the message callback and file format after
    // generation, before Uloz.
    TGenerujJMHZ& Generator() { return FGenerator; }

private:
    TGenerujJMHZ FGenerator;
};

// Only element children are listed, so the leading comment of a person form does not show; the
// tests use this to pin element order.
std::vector<std::string> NazvyDeti(TXmlNode node)
{
    std::vector<std::string> nazvy;
    for (const TXmlNode& dite : node.ChildElements())
        nazvy.push_back(dite.NodeName());
    return nazvy;
}

// Only the platform's Exception is caught, so other exception types still fail the test; an empty
// result means the document was built.
std::string Chyba(TJmhzDataSets& d)
{
    try {
        TDokument dokument(d);
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

// Path prefixes for the body of the two kinds of person form that ZjistiTypMzdy tells apart,
// BezPriznaku and CinnostKS.
const std::string Bez = "form:bezPriznaku/";
const std::string KS = "form:cinnostKS/";

} // namespace

// ---- Document, header and summaries ----

TEST(GenerujJMHZ, RootDeclaresTheSixNamespacesInOrderWithoutSchemaLocation)
{
    // Only the summary is set, so the document has no person forms yet still carries all five root
    // children.
    TJmhzDataSets d;
    d.NastavSouhrn();
    const TDokument dokument(d);
    const std::string xml = dokument.Xml();
    const std::string host = NamespaceHostCSSZ;
    // The six namespace declarations must appear in exactly this order and spelling, because the
    // whole string is searched for at once.
    const std::string root = "<n1:jmhz xmlns:n1=\"" + host + "/JMHZ/podani/1.0\" " +
                             "xmlns:xs=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:bt=\"" + host +
                             "/baseTypes/v2\" xmlns:so=\"" + host + "/JMHZ/souhrn/1.0\" xmlns:pvpoj=\"" +
                             host + "/JMHZ/PVPOJ/1.0\" xmlns:form=\"" + host + "/JMHZ/form/1.0\">";
    // rfind from position 0 can only match at the start, so this checks that the declaration and
    // its newline open the document.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(xml.find(root), std::string::npos) << xml;
    EXPECT_EQ(xml.find("schemaLocation"), std::string::npos);
    EXPECT_EQ(NazvyDeti(dokument.Root()), (std::vector<std::string>{"n1:VENDOR", "n1:hlavicka", "so:souhrn",
                                                                    "pvpoj:PVPOJ", "n1:formulareOsob"}));
    const TXmlNode vendor = dokument.Najdi("n1:VENDOR");
    // The vendor element carries exactly its two attributes, in this order, and no content.
    EXPECT_EQ(vendor.Attributes(), (std::vector<std::pair<std::string, std::string>>{
                                       {"productName", "Vortan"}, {"productVersion", "2026.01"}}));
    EXPECT_TRUE(vendor.ChildNodes().empty());
}

TEST(GenerujJMHZ, HeaderCountsEveryPayrollRowPlusTwo)
{
    struct Case
    {
        int hlavnich;
        int vedlejsich;
        const char* pocet;
    };
    // Each payroll row, main or secondary, gives one person form, and both header counts equal
    // rows plus two: no rows give 2, three main and two secondary give 7. The secondary rows here
    // point at main record 1.
    for (const Case c : {Case{0, 0, "2"}, Case{3, 2, "7"}, Case{1, 0, "3"}}) {
        TJmhzDataSets d;
        for (int i = 1; i <= c.hlavnich; ++i)
            d.PridejMzdu(i, 0, "1");
        for (int i = 1; i <= c.vedlejsich; ++i)
            d.PridejMzdu(100 + i, 1, "1");
        d.NastavSouhrn();
        const TDokument dokument(d);
        EXPECT_EQ(dokument.Text("n1:hlavicka/n1:formularePocetVBaliku"), c.pocet);
        EXPECT_EQ(dokument.Text("n1:hlavicka/n1:formularePocetCelkem"), c.pocet);
        EXPECT_EQ(dokument.Formulare().size(), static_cast<std::size_t>(c.hlavnich + c.vedlejsich));
    }
}

TEST(GenerujJMHZ, HeaderCarriesTheSummaryTextsTrimmedAndTheFillingDayAtMidnight)
{
    TJmhzDataSets d;
    // An empty Guid still writes idPodani, with empty text, and the variable symbol loses its
    // outer blanks.
    d.NastavSouhrn({{"Guid", ""}, {"TypPodani", "O"}, {"VarSym", "  2260105339 "}});
    const TDokument dokument(d);
    EXPECT_EQ(NazvyDeti(dokument.Najdi("n1:hlavicka")),
              (std::vector<std::string>{"n1:idPodani", "n1:typPodani", "n1:variabilniSymbol", "n1:mesic",
                                        "n1:rok", "n1:datumVyplneni", "n1:balikPoradi", "n1:balikyPocet",
                                        "n1:formularePocetVBaliku", "n1:formularePocetCelkem"}));
    EXPECT_TRUE(dokument.Je("n1:hlavicka/n1:idPodani"));
    EXPECT_EQ(dokument.Text("n1:hlavicka/n1:idPodani"), "");
    EXPECT_EQ(dokument.Text("n1:hlavicka/n1:typPodani"), "O");
    EXPECT_EQ(dokument.Text("n1:hlavicka/n1:variabilniSymbol"), "2260105339");
    EXPECT_EQ(dokument.Text("n1:hlavicka/n1:mesic"), "3");
    EXPECT_EQ(dokument.Text("n1:hlavicka/n1:rok"), "2026");
    // Dnes carries a time of day, but the filling day is written at midnight in UTC notation.
    EXPECT_EQ(dokument.Text("n1:hlavicka/n1:datumVyplneni"), "2026-04-08T00:00:00Z");
}

TEST(GenerujJMHZ, WhatTheDataAloneRefuseIsRefusedBeforeTheReportNamingTheRowAndField)
{
    struct Case
    {
        int mesic, rok, cisPrac;
        const char* zprava;
    };
    // The month is checked before the year, so month 0 with year 0 reports the month. The summary
    // is row 1, while a worker number error names row 2 because the bad number is on the second
    // payroll row; every message ends with the sentence that nothing was saved or sent.
    const Case cases[] = {
        {0, 2026, 7, "Řádek 1, pole „Mesic“: měsíc 0 není měsíc roku (1 až 12)."},
        {13, 2026, 7, "Řádek 1, pole „Mesic“: měsíc 13 není měsíc roku (1 až 12)."},
        {0, 0, 7, "Řádek 1, pole „Mesic“: měsíc 0 není měsíc roku (1 až 12)."},
        {3, 0, 7, "Řádek 1, pole „Rok“: rok 0 není rok."},
        {3, 2026, 10000,
         "Řádek 2, pole „CisPrac“: číslo pracovníka 10000 se nevejde do seznamu identifikátorů (nejvýše "
         "9999)."},
        {3, 2026, -1,
         "Řádek 2, pole „CisPrac“: číslo pracovníka -1 se nevejde do seznamu identifikátorů (nejvýše 9999)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zprava);
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1");
        d.PridejMzdu(c.cisPrac, 0, "1");
        d.NastavSouhrn({{"Mesic", c.mesic}, {"Rok", c.rok}});
        EXPECT_EQ(Chyba(d), std::string(c.zprava) + " Nic nebylo uloženo ani odesláno.");
    }
    // The largest number the list holds is taken.
    TJmhzDataSets d;
    d.PridejMzdu(9999, 0, "1");
    d.NastavSouhrn();
    EXPECT_EQ(Chyba(d), "");
}

TEST(GenerujJMHZ, AmountsCarryAPointWhateverTheSettingsSay)
{
    // Under the default and the comma-decimal settings the amounts keep a point, with no trailing
    // zeros: 1234.5 stays 1234.5, a fund of 0.5 stays 0.5, and a negative total stays -0.25.
    for (const TFormatSettings& nastaveni : {FormatSettings(), TFormatSettings::Comma()}) {
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1", {{"ZuctMzda", Kc("1234.5")}, {"FondStanoveny", 0.5}});
        d.NastavSouhrn({{"ZalohaPoSleve", Kc("1234.5")}, {"SocPojCelk", Kc("-0.25")}});
        const TDokument dokument(d, nastaveni);
        EXPECT_EQ(dokument.Text("so:souhrn/so:danUdajeMesic/so:danZalohaPoSleve"), "1234.5");
        EXPECT_EQ(dokument.Text("pvpoj:PVPOJ/pvpoj:pojistne/pvpoj:pojistneCelkem"), "-0.25");
        const TXmlNode formular = dokument.Formulare().at(0);
        EXPECT_EQ(TDokument::Najdi(formular, Bez + "form:mzda/form:mzdaZuctovana").Text(), "1234.5");
        EXPECT_EQ(
            TDokument::Najdi(formular, Bez + "form:vykonavanaPozice/form:fondPracovniDoby/form:stanovenyFond")
                .Text(),
            "0.5");
    }
}

// With a default summary the tax block holds only the advance after discount and leaves out the
// bonus, while all nine premium amounts and the payment are written as 0 in this fixed order.
TEST(GenerujJMHZ, SummaryAndPremiumBlockWriteZerosExceptTheBonus)
{
    TJmhzDataSets d;
    d.NastavSouhrn();
    const TDokument dokument(d);
    EXPECT_EQ(NazvyDeti(dokument.Najdi("so:souhrn/so:danUdajeMesic")),
              std::vector<std::string>{"so:danZalohaPoSleve"});
    EXPECT_EQ(dokument.Text("so:souhrn/so:danUdajeMesic/so:danZalohaPoSleve"), "0");
    EXPECT_EQ(NazvyDeti(dokument.Najdi("pvpoj:PVPOJ")),
              (std::vector<std::string>{"pvpoj:pojistne", "pvpoj:pojistneUhrada"}));
    const std::vector<std::string> pojistne = {"pvpoj:zakladZamestnavateleA",
                                               "pvpoj:pojistneZamestnavateleA",
                                               "pvpoj:zakladZamestnavateleB",
                                               "pvpoj:pojistneZamestnavateleB",
                                               "pvpoj:zakladZamestnavateleC",
                                               "pvpoj:pojistneZamestnavateleC",
                                               "pvpoj:pojistneZamestnavateleCelkem",
                                               "pvpoj:pojistneZamestnance",
                                               "pvpoj:pojistneCelkem"};
    EXPECT_EQ(NazvyDeti(dokument.Najdi("pvpoj:PVPOJ/pvpoj:pojistne")), pojistne);
    for (const TXmlNode& castka : dokument.Najdi("pvpoj:PVPOJ/pvpoj:pojistne").ChildElements())
        EXPECT_EQ(castka.Text(), "0") << castka.NodeName();
    EXPECT_EQ(dokument.Text("pvpoj:PVPOJ/pvpoj:pojistneUhrada"), "0");
}

TEST(GenerujJMHZ, SummaryValuesGoToTheirElements)
{
    TJmhzDataSets d;
    // The premium amounts are set to 1 through 9 in the order of their elements, so the loop below
    // checks mapping and order at once; RozdilPojist gives the payment of 10, and the nonzero
    // bonus now appears.
    d.NastavSouhrn({{"DanBonus", Kc("150")},
                    {"ZakladSocA", Kc("1")},
                    {"SocPojPodA", Kc("2")},
                    {"ZakladSocB", Kc("3")},
                    {"SocPojPodB", Kc("4")},
                    {"ZakladSocC", Kc("5")},
                    {"SocPojPodC", Kc("6")},
                    {"SocPojPodCelk", Kc("7")},
                    {"SocPoj", Kc("8")},
                    {"SocPojCelk", Kc("9")},
                    {"RozdilPojist", Kc("10")}});
    const TDokument dokument(d);
    EXPECT_EQ(dokument.Text("so:souhrn/so:danUdajeMesic/so:danBonus"), "150");
    int ocekavana = 1;
    for (const TXmlNode& castka : dokument.Najdi("pvpoj:PVPOJ/pvpoj:pojistne").ChildElements())
        EXPECT_EQ(castka.Text(), std::to_string(ocekavana++)) << castka.NodeName();
    EXPECT_EQ(dokument.Text("pvpoj:PVPOJ/pvpoj:pojistneUhrada"), "10");
}

TEST(GenerujJMHZ, DiscountBlocksHangOnTheCountsAlone)
{
    TJmhzDataSets d;
    // The employer's block is left out because its count is 0 although its base and premium are
    // not; the employees' block is written because its count is 3 although its base is 0, and it
    // sits between the premium and the payment.
    d.NastavSouhrn({{"PocetSlevaFir", 0},
                    {"ZaklSocSlevaFir", Kc("9000")},
                    {"SocPojSlevaFir", Kc("450")},
                    {"PocetSlevaZam", 3},
                    {"ZaklSocSlevaZam", Kc("0")}});
    const TDokument dokument(d);
    EXPECT_FALSE(dokument.Je("pvpoj:PVPOJ/pvpoj:slevaZamestnavatele"));
    EXPECT_EQ(NazvyDeti(dokument.Najdi("pvpoj:PVPOJ")),
              (std::vector<std::string>{"pvpoj:pojistne", "pvpoj:slevyZamestnancu", "pvpoj:pojistneUhrada"}));
    EXPECT_EQ(NazvyDeti(dokument.Najdi("pvpoj:PVPOJ/pvpoj:slevyZamestnancu")),
              (std::vector<std::string>{"pvpoj:pocetZamestnancu", "pvpoj:uhrnVymerovacichZakladu",
                                        "pvpoj:pojistneSleva"}));
    EXPECT_EQ(dokument.Text("pvpoj:PVPOJ/pvpoj:slevyZamestnancu/pvpoj:pocetZamestnancu"), "3");
    EXPECT_EQ(dokument.Text("pvpoj:PVPOJ/pvpoj:slevyZamestnancu/pvpoj:uhrnVymerovacichZakladu"), "0");
}

TEST(GenerujJMHZ, SecondaryRecordWithoutItsMainRecordStopsTheRun)
{
    TJmhzDataSets d;
    d.PridejMzdu(1, 0, "1");
    // Row 2 names main record 9, which no row has, so the run stops.
    d.PridejMzdu(2, 9, "1");
    d.NastavSouhrn();
    EXPECT_EQ(Chyba(d), "Nenalezena hlavní mzda");
}

TEST(GenerujJMHZ, SecondaryRecordsFollowTheirMainRecordAndGoToTheFirstOfTwoSameNumbers)
{
    TJmhzDataSets d;
    // Trace: main rows come in data order H1, H5, H1b; each secondary follows the first main row
    // with its number, so V1 and V1b go under H1 (not H1b) in data order, even though V1 precedes
    // its main row, and V5 goes under H5. Only the three main rows land in SeznamMezd.
    d.PridejMzdu(2, 1, "1", {{"Guid", "V1"}}); // before its main record in the data set
    d.PridejMzdu(1, 0, "1", {{"Guid", "H1"}});
    d.PridejMzdu(5, 0, "1", {{"Guid", "H5"}});
    d.PridejMzdu(1, 0, "1", {{"Guid", "H1b"}});
    d.PridejMzdu(3, 5, "1", {{"Guid", "V5"}});
    d.PridejMzdu(4, 1, "1", {{"Guid", "V1b"}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    std::vector<std::string> poradi;
    for (const TXmlNode& formular : dokument.Formulare())
        poradi.push_back(TDokument::Najdi(formular, "n1:hlavicka/n1:idFormulare").Text());
    EXPECT_EQ(poradi, (std::vector<std::string>{"H1", "V1", "V1b", "H5", "V5", "H1b"}));
    EXPECT_EQ(dokument.Generator().SeznamMezd().size(), 3u);
}

TEST(GenerujJMHZ, DependantsAndDiscountsOfNoEmployeeAreDroppedAndTheLaterDiscountWins)
{
    TJmhzDataSets d;
    d.PridejMzdu(1, 0, "1", {{"Prohlaseni", true}, {"ZvyhodDeti", Kc("1267")}});
    // Rows of worker 9, who has no payroll row, are dropped from both lists. Of the two discount
    // rows of worker 1 the later one is written, its reason trimmed from " 2 " to 2.
    PridejRadek(d.Deti, {{"CisPrac", 9}, {"Kod", "1"}, {"UplatSniz", true}, {"Jmeno", "Cizí"}});
    PridejRadek(d.Deti, {{"CisPrac", 1}, {"Kod", "1"}, {"UplatSniz", true}, {"Jmeno", "Vlastní"}});
    PridejRadek(d.SlevySP, {{"CisPrac", 9}, {"PojSocSleva", Kc("100")}, {"PracDoba", 9.0}});
    PridejRadek(d.SlevySP, {{"CisPrac", 1}, {"PojSocSleva", Kc("100")}, {"PracDoba", 10.0}});
    PridejRadek(d.SlevySP,
                {{"CisPrac", 1}, {"PojSocSleva", Kc("200")}, {"PracDoba", 20.0}, {"DuvodSlevy", " 2 "}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode formular = dokument.Formulare().at(0);
    const TXmlNode deti = TDokument::Najdi(
        formular,
        Bez +
            "form:souhrnDataZec/form:prohlaseniPoplatnikaDane/form:zvyhodneniDetiMesic/form:vyzivovaneDeti");
    ASSERT_EQ(deti.ChildElements().size(), 1u);
    EXPECT_EQ(TDokument::Najdi(deti, "form:vyzivovaneDite/form:dite/form:jmeno").Text(), "Vlastní");
    const TXmlNode rozpad = TDokument::Najdi(
        formular, Bez + "form:pojisteni/form:slevaZamestnavatele/form:slevaZamestnavateleRozpad");
    EXPECT_EQ(TDokument::Najdi(rozpad, "form:pracovniDobaKratsi").Text(), "20");
    EXPECT_EQ(TDokument::Najdi(rozpad, "form:duvodUplatneni").Text(), "2");
}

TEST(GenerujJMHZ, RunLeavesTheRowDataSetsAfterTheirLastRow)
{
    TJmhzDataSets d;
    d.PridejMzdu(1, 0, "1");
    d.PridejMzdu(2, 0, "1");
    PridejRadek(d.Deti, {{"CisPrac", 1}, {"Kod", "1"}});
    d.NastavSouhrn();
    // Mzdy starts on its first row; after the run all three row data sets stand past their last
    // row.
    d.Mzdy.First();
    const TDokument dokument(d);
    EXPECT_TRUE(d.Mzdy.Eof());
    EXPECT_TRUE(d.Deti.Eof());
    EXPECT_TRUE(d.SlevySP.Eof());
}

TEST(GenerujJMHZ, MissingSummaryFieldStopsTheRun)
{
    TJmhzDataSets d;
    TClientDataSet souhrn;
    // A summary with only Guid lets the run reach the first summary field it reads and fail there.
    souhrn.FieldDefs().Add("Guid", TFieldType::ftString, 40);
    souhrn.CreateDataSet();
    PridejRadek(souhrn, {{"Guid", "x"}});
    TGenerujJMHZ generator([] { return Dnes; });
    generator.SetDataSetMzda(&d.Mzdy);
    generator.SetDataSetDeti(&d.Deti);
    generator.SetDataSetSlevaSP(&d.SlevySP);
    generator.SetDataSetSouhrn(&souhrn);
    try {
        generator.Generuj();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // The month is read first: what the data alone refuse is refused before the report is built.
        EXPECT_NE(std::string(e.what()).find("Mesic"), std::string::npos) << e.what();
    }
}

// ---- Person forms ----

TEST(GenerujJMHZ, KindOfActivityFollowsTheFirstCharacterOfDruhCin)
{
    struct Case
    {
        const char* druhCin;
        TTypMzdy typ;
    };
    // The table pins the mapping case by case: 1, 9, A1, J and T to Z are BezPriznaku; K, N to R
    // and S2 are CinnostKS; 12, 0, B, I, L, M, lower case, an empty code, a leading blank and a
    // non-ASCII letter are Neznamy.
    const Case cases[] = {
        {"1", TTypMzdy::BezPriznaku}, {"9", TTypMzdy::BezPriznaku}, {"A1", TTypMzdy::BezPriznaku},
        {"J", TTypMzdy::BezPriznaku}, {"T", TTypMzdy::BezPriznaku}, {"U", TTypMzdy::BezPriznaku},
        {"V", TTypMzdy::BezPriznaku}, {"W", TTypMzdy::BezPriznaku}, {"X", TTypMzdy::BezPriznaku},
        {"Y", TTypMzdy::BezPriznaku}, {"Z", TTypMzdy::BezPriznaku}, {"K", TTypMzdy::CinnostKS},
        {"N", TTypMzdy::CinnostKS},   {"O", TTypMzdy::CinnostKS},   {"P", TTypMzdy::CinnostKS},
        {"Q", TTypMzdy::CinnostKS},   {"R", TTypMzdy::CinnostKS},   {"S2", TTypMzdy::CinnostKS},
        {"12", TTypMzdy::Neznamy},    {"0", TTypMzdy::Neznamy},     {"M", TTypMzdy::Neznamy},
        {"B", TTypMzdy::Neznamy},     {"I", TTypMzdy::Neznamy},     {"L", TTypMzdy::Neznamy},
        {"k", TTypMzdy::Neznamy},     {"a", TTypMzdy::Neznamy},     {"", TTypMzdy::Neznamy},
        {" 1", TTypMzdy::Neznamy},    {"Č", TTypMzdy::Neznamy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.druhCin);
        EXPECT_EQ(TGenerujJMHZ::ZjistiTypMzdy(c.druhCin), c.typ);
    }
}

TEST(GenerujJMHZ, UnknownKindOfActivityStopsTheRun)
{
    // The unknown code sits on a secondary row, and the message quotes the code as given, so the
    // empty code shows as empty quotes.
    for (const char* druhCin : {"M", "12", "k", ""}) {
        SCOPED_TRACE(druhCin);
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1");
        d.PridejMzdu(2, 1, druhCin);
        d.NastavSouhrn();
        // The design's words first, then the employee and the code the clerk must mend.
        EXPECT_EQ(Chyba(d),
                  std::string("tento typ mzdy neumím zpracovat: zaměstnanec číslo 2, druh činnosti „") +
                      druhCin + "“");
    }
}

TEST(GenerujJMHZ, MainAndSecondaryFormsShareTheCommentAndOnlyTheMainCarriesTheSummary)
{
    TJmhzDataSets d;
    // The secondary row has its own names and TypPodani, yet both forms open with a comment built
    // from the main row's number and names; the form type in the secondary's header does follow
    // its own TypPodani.
    d.PridejMzdu(101, 0, "1", {{"Prijmeni", "Novák"}, {"Jmeno", "Jan"}, {"Guid", "G-H"}});
    d.PridejMzdu(1101, 101, "K", {{"Prijmeni", "Jiný"}, {"Jmeno", "Jméno"}, {"TypPodani", "O"}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const auto formulare = dokument.Formulare();
    ASSERT_EQ(formulare.size(), 2u);
    for (const TXmlNode& formular : formulare) {
        const TXmlNode komentar = formular.FirstChild();
        ASSERT_EQ(komentar.NodeType(), TXmlNodeType::Comment);
        EXPECT_EQ(komentar.Text(), "Mzda zaměstnance číslo 101, Novák Jan");
    }
    EXPECT_EQ(NazvyDeti(formulare[0]), (std::vector<std::string>{"n1:hlavicka", "form:bezPriznaku"}));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(formulare[0], "n1:hlavicka")),
              (std::vector<std::string>{"n1:idFormulare", "n1:typFormulare", "n1:primarniPpv"}));
    EXPECT_EQ(TDokument::Najdi(formulare[0], "n1:hlavicka/n1:idFormulare").Text(), "G-H");
    EXPECT_EQ(TDokument::Najdi(formulare[0], "n1:hlavicka/n1:primarniPpv").Text(), "true");
    // The main form of kind BezPriznaku carries seven blocks, summary included; the secondary of
    // kind K carries four and no summary.
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(formulare[0], "form:bezPriznaku")),
              (std::vector<std::string>{"form:identifikace", "form:souhrnDataZec", "form:pojisteni",
                                        "form:vykonavanaPozice", "form:prubehZamestnani", "form:prijem",
                                        "form:mzda"}));
    EXPECT_EQ(TDokument::Najdi(formulare[1], "n1:hlavicka/n1:primarniPpv").Text(), "false");
    EXPECT_EQ(TDokument::Najdi(formulare[1], "n1:hlavicka/n1:typFormulare").Text(), "O");
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(formulare[1], "form:cinnostKS")),
              (std::vector<std::string>{"form:identifikace", "form:pojisteni", "form:vykonavanaPozice",
                                        "form:prijem"}));
}

TEST(GenerujJMHZ, MainRecordOfTheSecondKindHasTheShortSummaryWithTheLastRecordsIncome)
{
    TJmhzDataSets d;
    // Income of 1000, 2000 and 3000 on main, secondary and second secondary: the main form's short
    // summary shows 3000, the last record's figure, not the sum 6000 nor the main row's 1000.
    d.PridejMzdu(1, 0, "K", {{"UhrnPrijmu", Kc("1000")}});
    d.PridejMzdu(2, 1, "1", {{"UhrnPrijmu", Kc("2000")}});
    d.PridejMzdu(3, 1, "S", {{"UhrnPrijmu", Kc("3000")}, {"OsvobozPrijmy", Kc("5")}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode souhrn = TDokument::Najdi(dokument.Formulare().at(0), KS + "form:souhrnDataZec");
    EXPECT_EQ(NazvyDeti(souhrn),
              (std::vector<std::string>{"form:prijmy", "form:zalohaNaDan", "form:prohlaseniPoplatnika",
                                        "form:prohlaseniPoplatnikaDane", "form:zdravPojZamestnanec"}));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(souhrn, "form:prijmy")),
              (std::vector<std::string>{"form:zuctovanoCelkem", "form:osvobozenoCelkem"}));
    EXPECT_EQ(TDokument::Najdi(souhrn, "form:prijmy/form:zuctovanoCelkem").Text(), "3000");
    // Each form's own tax base is its row's.
    EXPECT_EQ(
        TDokument::Najdi(dokument.Formulare().at(0), KS + "form:prijem/form:dan/form:zakladDane").Text(),
        "1000");
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(dokument.Formulare().at(0), KS + "form:pojisteni")),
              (std::vector<std::string>{"form:trvani", "form:vymerovaciZaklad", "form:eldpSeznam",
                                        "form:pojisteniZamestnanec", "form:pojisteniZamestnavatel",
                                        "form:slevaZamestnance"}));
}

TEST(GenerujJMHZ, TaxAtTheSpecialRateReplacesTheAdvanceTax)
{
    TJmhzDataSets d;
    // Row 1 is taxed at the special rate, so its summary has the special-rate block (base and
    // withheld tax) and no advance block; row 2 has zero advance figures and a bonus of 5, so its
    // advance block holds only the bonus.
    d.PridejMzdu(1, 0, "1",
                 {{"Srazkova", true},
                  {"ZakladZalohy", Kc("0")},
                  {"DanSrazkou", Kc("1350")},
                  {"DanSrazkouNerez", Kc("0")}});
    d.PridejMzdu(
        2, 0, "1",
        {{"ZakladZalohy", Kc("0")}, {"DanPrijmu", Kc("0")}, {"DanPoSleve", Kc("0")}, {"DanBonus", Kc("5")}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode souhrn1 = TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:souhrnDataZec");
    EXPECT_FALSE(TDokument::Najdi(souhrn1, "form:zalohaNaDan"));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(souhrn1, "form:zvlastniSazbaDane")),
              (std::vector<std::string>{"form:zakladDane", "form:srazenaDan"}));
    EXPECT_EQ(TDokument::Najdi(souhrn1, "form:zvlastniSazbaDane/form:zakladDane").Text(), "0");
    const TXmlNode souhrn2 = TDokument::Najdi(dokument.Formulare().at(1), Bez + "form:souhrnDataZec");
    EXPECT_FALSE(TDokument::Najdi(souhrn2, "form:zvlastniSazbaDane"));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(souhrn2, "form:zalohaNaDan")),
              std::vector<std::string>{"form:danBonus"});
}

TEST(GenerujJMHZ, DeclarationFalseWritesNoTaxReliefsWhateverTheChildren)
{
    TJmhzDataSets d;
    // With the declaration false the whole tax-relief block is left out, even though an allowance
    // amount and a claimed child exist.
    d.PridejMzdu(1, 0, "1", {{"Prohlaseni", false}, {"ZvyhodDeti", Kc("1267")}});
    PridejRadek(d.Deti, {{"CisPrac", 1}, {"Kod", "1"}, {"UplatSniz", true}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode souhrn = TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:souhrnDataZec");
    EXPECT_EQ(TDokument::Najdi(souhrn, "form:prohlaseniPoplatnika").Text(), "false");
    EXPECT_FALSE(TDokument::Najdi(souhrn, "form:prohlaseniPoplatnikaDane"));
}

TEST(GenerujJMHZ, ChildrenAndOtherPersonsAreListedInsideTheAllowance)
{
    TJmhzDataSets d;
    d.PridejMzdu(1, 0, "1", {{"ZvyhodDeti", Kc("3084")}, {"SlevaDeti", Kc("10")}});
    // Code 2 with a ZTPP card comes first with order 2 and its name trimmed; code J is the other
    // person, listed with name, surname and birth number; code 1 gets order 1; code 3 without the
    // claim is still listed; code x is not listed, leaving three children.
    PridejRadek(d.Deti, {{"CisPrac", 1},
                         {"Kod", "2"},
                         {"Jmeno", " Eva "},
                         {"Prijmeni", "Nová"},
                         {"DenNarozeni", Datum(2019, 10, 3)},
                         {"RodneCislo", "1960030012"},
                         {"ZTPP", true},
                         {"UplatSniz", true}});
    PridejRadek(d.Deti, {{"CisPrac", 1},
                         {"Kod", "J"},
                         {"Jmeno", "Kamila"},
                         {"Prijmeni", "Nová"},
                         {"RodneCislo", "8655014384"}});
    PridejRadek(d.Deti, {{"CisPrac", 1}, {"Kod", "1"}, {"Jmeno", "Jan"}, {"UplatSniz", true}});
    PridejRadek(d.Deti, {{"CisPrac", 1}, {"Kod", "3"}, {"Jmeno", "Bez slevy"}, {"UplatSniz", false}});
    PridejRadek(d.Deti, {{"CisPrac", 1}, {"Kod", "x"}, {"Jmeno", "Jiný kód"}, {"UplatSniz", true}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode dane = TDokument::Najdi(dokument.Formulare().at(0),
                                           Bez + "form:souhrnDataZec/form:prohlaseniPoplatnikaDane");
    EXPECT_EQ(NazvyDeti(dane),
              (std::vector<std::string>{"form:zakladniSleva", "form:danoveZvyhodneniDetiMesic",
                                        "form:zvyhodneniDetiMesic", "form:slevaDite"}));
    const TXmlNode zvyhodneni = TDokument::Najdi(dane, "form:zvyhodneniDetiMesic");
    EXPECT_EQ(NazvyDeti(zvyhodneni),
              (std::vector<std::string>{"form:vyzivujeJinaOsoba", "form:jineOsoby", "form:vyzivovaneDeti"}));
    EXPECT_EQ(TDokument::Najdi(zvyhodneni, "form:vyzivujeJinaOsoba").Text(), "true");
    const TXmlNode jina = TDokument::Najdi(zvyhodneni, "form:jineOsoby/form:jinaOsoba");
    EXPECT_EQ(NazvyDeti(jina), (std::vector<std::string>{"form:jmeno", "form:prijmeni", "form:rodneCislo"}));
    const auto deti = TDokument::Najdi(zvyhodneni, "form:vyzivovaneDeti").ChildElements();
    ASSERT_EQ(deti.size(), 3u);
    EXPECT_EQ(NazvyDeti(deti[0]), (std::vector<std::string>{"form:dite", "form:prukazZtpp", "form:poradi"}));
    EXPECT_EQ(
        NazvyDeti(TDokument::Najdi(deti[0], "form:dite")),
        (std::vector<std::string>{"form:jmeno", "form:prijmeni", "form:datumNarozeni", "form:rodneCislo"}));
    EXPECT_EQ(TDokument::Najdi(deti[0], "form:dite/form:jmeno").Text(), "Eva");
    EXPECT_EQ(TDokument::Najdi(deti[0], "form:dite/form:datumNarozeni").Text(), "2019-10-03");
    EXPECT_EQ(TDokument::Najdi(deti[0], "form:prukazZtpp").Text(), "true");
    EXPECT_EQ(TDokument::Najdi(deti[0], "form:poradi").Text(), "2");
    EXPECT_EQ(TDokument::Najdi(deti[1], "form:poradi").Text(), "1");
    // A child without a birth date has no date element rather than the day zero.
    EXPECT_FALSE(TDokument::Najdi(deti[1], "form:dite/form:datumNarozeni"));
    EXPECT_EQ(TDokument::Najdi(deti[2], "form:dite/form:jmeno").Text(), "Bez slevy");
}

TEST(GenerujJMHZ, AllowanceWithoutClaimedChildrenIsAnEmptyElement)
{
    TJmhzDataSets d;
    // Neither the unclaimed code 1 row nor the J row brings content here: the allowance element is
    // expected with no child nodes at all.
    d.PridejMzdu(1, 0, "1", {{"ZvyhodDeti", Kc("1267")}});
    PridejRadek(d.Deti, {{"CisPrac", 1}, {"Kod", "1"}, {"UplatSniz", false}});
    PridejRadek(d.Deti, {{"CisPrac", 1}, {"Kod", "J"}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode zvyhodneni =
        TDokument::Najdi(dokument.Formulare().at(0),
                         Bez + "form:souhrnDataZec/form:prohlaseniPoplatnikaDane/form:zvyhodneniDetiMesic");
    ASSERT_TRUE(zvyhodneni);
    EXPECT_TRUE(zvyhodneni.ChildNodes().empty());
}

TEST(GenerujJMHZ, NetPayWithAttachmentsListsTheSummedDeduction)
{
    TJmhzDataSets d;
    // Attachments are flagged on the main row: the deduction sums main and secondary amounts, 3200
    // + 400.5 = 3600.5, while the net pay shown is 2, the secondary's figure rather than the sum
    // 3. Row 3 has attachments off, so its 99 is ignored and no deduction list appears.
    d.PridejMzdu(1, 0, "1", {{"Exekuce", true}, {"ExekuceKc", Kc("3200")}, {"CistyPrijem", Kc("1")}});
    d.PridejMzdu(2, 1, "1", {{"ExekuceKc", Kc("400.5")}, {"CistyPrijem", Kc("2")}});
    d.PridejMzdu(3, 0, "1", {{"Exekuce", false}, {"ExekuceKc", Kc("99")}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode cista =
        TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:souhrnDataZec/form:mzdaCista");
    EXPECT_EQ(NazvyDeti(cista),
              (std::vector<std::string>{"form:mzdaCista", "form:srazkyZeMzdyEvidovany", "form:srazky"}));
    EXPECT_EQ(TDokument::Najdi(cista, "form:mzdaCista").Text(), "2");
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(cista, "form:srazky")),
              std::vector<std::string>{"form:srazkaZavazkyZec"});
    EXPECT_EQ(TDokument::Najdi(cista, "form:srazky/form:srazkaZavazkyZec").Text(), "3600.5");
    const TXmlNode cista3 =
        TDokument::Najdi(dokument.Formulare().at(2), Bez + "form:souhrnDataZec/form:mzdaCista");
    EXPECT_EQ(TDokument::Najdi(cista3, "form:srazkyZeMzdyEvidovany").Text(), "false");
    EXPECT_FALSE(TDokument::Najdi(cista3, "form:srazky"));
}

TEST(GenerujJMHZ, HealthInsuranceIsSummedOverTheEmployeesRecords)
{
    TJmhzDataSets d;
    // Both premiums sum over the employee's records: 100 + 0.5 = 100.5 for the employer, 50 + 0.25
    // = 50.25 for the employee.
    d.PridejMzdu(1, 0, "1", {{"ZdrPojPod", Kc("100")}, {"ZdrPoj", Kc("50")}});
    d.PridejMzdu(2, 1, "1", {{"ZdrPojPod", Kc("0.5")}, {"ZdrPoj", Kc("0.25")}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode souhrn = TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:souhrnDataZec");
    EXPECT_EQ(TDokument::Najdi(souhrn, "form:zdravPojZamestnavatel/form:zdravotniPojisteni").Text(), "100.5");
    EXPECT_EQ(TDokument::Najdi(souhrn, "form:zdravPojZamestnanec/form:zdravotniPojisteni").Text(), "50.25");
}

TEST(GenerujJMHZ, PensionRecordDependsOnTheDaysOfInsurance)
{
    struct Case
    {
        double dnu;
        std::vector<std::string> prvky;
    };
    // 31 days give the full pension record; 0 leaves only the day count; a negative count keeps
    // the excluded and deducted days but drops code, validity, dates and base.
    const Case cases[] = {
        {31,
         {"form:kod", "form:platnostOd", "form:platnostDo", "form:pocetDnu", "form:vymerovaciZaklad",
          "form:vylouceneDny", "form:odecitaneDny"}},
        {0, {"form:pocetDnu"}},
        {-3, {"form:pocetDnu", "form:vylouceneDny", "form:odecitaneDny"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dnu);
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1",
                     {{"DnuELDP", c.dnu},
                      {"VyloucDoby", 5.0},
                      {"DnuNemoci", 5.0},
                      {"DnyOmluvene", 2.0},
                      {"DnyOmlNeplacene", 2.0}});
        d.NastavSouhrn();
        const TDokument dokument(d);
        const TXmlNode eldp =
            TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:pojisteni/form:eldpSeznam/form:eldp");
        EXPECT_EQ(NazvyDeti(eldp), c.prvky);
        // The expected text is the double printed by a stream, so 31, 0 and -3 appear without
        // decimals.
        EXPECT_EQ(TDokument::Najdi(eldp, "form:pocetDnu").Text(), (std::ostringstream() << c.dnu).str());
    }
}

TEST(GenerujJMHZ, ExcludedAndDeductedDaysListOnlyNonZeroCounts)
{
    TJmhzDataSets d;
    // Row 1 lists each nonzero count in fixed order and skips DnuNemoci and DnyOmlAbsence, which
    // are 0; the totals 11 and 7 are written as given. Row 2 has a zero excluded total and a
    // negative deducted total, so neither block appears although DnuNemoci is 3.
    d.PridejMzdu(1, 0, "1",
                 {{"VyloucDoby", 11.0},
                  {"DnuNemoci", 0.0},
                  {"DnuPPM", 1.0},
                  {"DnuOCR", 1.0},
                  {"DnuOtcovska", 1.0},
                  {"DnySoud", 1.0},
                  {"VyloucDoby18", 1.0},
                  {"DnyVylOmluvene", 1.0},
                  {"DnyNemoci14", 1.0},
                  {"DnyCSSZ", 1.0},
                  {"DnyOmluvene", 7.0},
                  {"DnyOmlNemoc", 1.0},
                  {"DnyOmlPPM", 1.0},
                  {"DnyOmlOCR", 1.0},
                  {"DnyOmlOCRBez", 1.0},
                  {"DnyOmlOtcovska", 1.0},
                  {"DnyOmlNeplacene", 1.0},
                  {"DnyOmlAbsence", 0.0}});
    d.PridejMzdu(2, 0, "1", {{"VyloucDoby", 0.0}, {"DnuNemoci", 3.0}, {"DnyOmluvene", -1.0}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const std::string eldp = Bez + "form:pojisteni/form:eldpSeznam/form:eldp/";
    const TXmlNode vyloucene = TDokument::Najdi(dokument.Formulare().at(0), eldp + "form:vylouceneDny");
    EXPECT_EQ(NazvyDeti(vyloucene),
              (std::vector<std::string>{"form:vylouceneDobyCelkem", "form:penezitaPomocMaterstvi",
                                        "form:osetrovaniClenaRodiny", "form:otcovska", "form:vyloucenePar16",
                                        "form:vyloucenePar18", "form:omluvenaNepritomnost",
                                        "form:pracovniNeschopnost", "form:vyplaceniDavek"}));
    EXPECT_EQ(TDokument::Najdi(vyloucene, "form:vylouceneDobyCelkem").Text(), "11");
    EXPECT_EQ(TDokument::Najdi(vyloucene, "form:vyplaceniDavek").Text(), "1");
    const TXmlNode odecitane = TDokument::Najdi(dokument.Formulare().at(0), eldp + "form:odecitaneDny");
    EXPECT_EQ(NazvyDeti(odecitane),
              (std::vector<std::string>{"form:odecitaneDobyCelkem", "form:pracovniNeschopnost",
                                        "form:materstvi", "form:osetrovaniSNarokem",
                                        "form:osetrovaniBezNaroku", "form:otcovska", "form:neplaceneVolno"}));
    EXPECT_FALSE(TDokument::Najdi(dokument.Formulare().at(1), eldp + "form:vylouceneDny"));
    EXPECT_FALSE(TDokument::Najdi(dokument.Formulare().at(1), eldp + "form:odecitaneDny"));
}

TEST(GenerujJMHZ, OpenEndedInsuranceLastsToTheEndOfTheReportedMonth)
{
    struct Case
    {
        int mesic, rok;
        const char* konec;
    };
    // A zero end means open-ended: it becomes the last day of the summary month, including a leap
    // February and December.
    const Case cases[] = {{3, 2026, "2026-03-31"}, {2, 2028, "2028-02-29"}, {12, 2026, "2026-12-31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.konec);
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1", {{"PojisteniDo", Variant::FromDate(0)}});
        d.NastavSouhrn({{"Mesic", c.mesic}, {"Rok", c.rok}});
        const TDokument dokument(d);
        const TXmlNode trvani =
            TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:pojisteni/form:trvani");
        EXPECT_EQ(NazvyDeti(trvani), (std::vector<std::string>{"form:pojisteniOd", "form:pojisteniDo"}));
        EXPECT_EQ(TDokument::Najdi(trvani, "form:pojisteniDo").Text(), c.konec);
    }
    // A real end is written as it stands.
    TJmhzDataSets d;
    d.PridejMzdu(1, 0, "1", {{"PojisteniDo", Datum(2026, 3, 15)}});
    d.NastavSouhrn();
    EXPECT_EQ(
        TDokument::Najdi(TDokument(d).Formulare().at(0), Bez + "form:pojisteni/form:trvani/form:pojisteniDo")
            .Text(),
        "2026-03-15");
}

TEST(GenerujJMHZ, ZeroCodeValidityEndIsLeftOutNotWrittenAsDayZero)
{
    TJmhzDataSets d;
    // A zero validity end is left out rather than written as the day zero's date anywhere in the
    // document.
    d.PridejMzdu(1, 0, "1", {{"PlatnostKodDo", Variant::FromDate(0)}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode pojisteni = TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:pojisteni");
    EXPECT_FALSE(TDokument::Najdi(pojisteni, "form:eldpSeznam/form:eldp/form:platnostDo"));
    EXPECT_EQ(dokument.Xml().find("1899-12-30"), std::string::npos);
}

TEST(GenerujJMHZ, InsuranceBlocksInTheirOrder)
{
    TJmhzDataSets d;
    // Only letter B is nonzero, so the paragraph-5 base lists just that letter; the uninsured
    // income of 0 is still written; each discount flag that is set writes its element even with a
    // zero amount, here 0 and 12.5.
    d.PridejMzdu(1, 0, "1",
                 {{"ZakladSoc", Kc("42000")},
                  {"VykPrijem", Kc("0")},
                  {"ZakladSocA", Kc("0")},
                  {"ZakladSocB", Kc("7")},
                  {"ZakladSocC", Kc("0")},
                  {"SocPoj", Kc("2982")},
                  {"PojSocPod", Kc("10416")},
                  {"LSlevaSocZam", true},
                  {"SlevaSocZam", Kc("0")},
                  {"LSlevaSocZOvo", true},
                  {"SlevaSocZOvo", Kc("12.5")}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode pojisteni = TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:pojisteni");
    EXPECT_EQ(NazvyDeti(pojisteni),
              (std::vector<std::string>{"form:trvani", "form:vymerovaciZaklad",
                                        "form:vymerovaciZakladParagraf5", "form:eldpSeznam",
                                        "form:pojisteniZamestnanec", "form:pojisteniZamestnavatel",
                                        "form:slevaZamestnance", "form:slevaZamestnavatele"}));
    EXPECT_EQ(TDokument::Najdi(pojisteni, "form:vymerovaciZaklad/form:prijemNepojistenaCinnost").Text(), "0");
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(pojisteni, "form:vymerovaciZakladParagraf5")),
              std::vector<std::string>{"form:pismenoB"});
    EXPECT_EQ(TDokument::Najdi(pojisteni, "form:pojisteniZamestnanec/form:socialniPojisteni").Text(), "2982");
    EXPECT_EQ(TDokument::Najdi(pojisteni, "form:pojisteniZamestnavatel/form:socialniPojisteni").Text(),
              "10416");
    const TXmlNode sleva = TDokument::Najdi(pojisteni, "form:slevaZamestnance");
    EXPECT_EQ(NazvyDeti(sleva), (std::vector<std::string>{
                                    "form:slevaZamestnanceEvidovana", "form:slevaZamestnance",
                                    "form:slevaZamestnanceOvoZelEvidovana", "form:slevaZamestnanceOvoZel"}));
    EXPECT_EQ(TDokument::Najdi(sleva, "form:slevaZamestnance/form:vyseSlevy").Text(), "0");
    EXPECT_EQ(TDokument::Najdi(sleva, "form:slevaZamestnanceOvoZel/form:vyseSlevy").Text(), "12.5");
}

TEST(GenerujJMHZ, EmployersDiscountIsRecordedOnlyWithAPositiveAmountAndInEveryFormOfTheEmployee)
{
    struct Case
    {
        const char* sleva; // nullptr: no discount row
        bool evidovana;
    };
    // Only a positive amount records the discount: no row, 0 and -5 give false, 0.01 gives true
    // with a breakdown. The row names worker 1 only, yet the secondary row's form carries the same
    // result.
    for (const Case c : {Case{nullptr, false}, Case{"0", false}, Case{"-5", false}, Case{"0.01", true}}) {
        SCOPED_TRACE(c.sleva ? c.sleva : "none");
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1");
        d.PridejMzdu(2, 1, "1");
        if (c.sleva)
            PridejRadek(
                d.SlevySP,
                {{"CisPrac", 1}, {"PojSocSleva", Kc(c.sleva)}, {"PracDoba", 20.0}, {"DuvodSlevy", "3"}});
        d.NastavSouhrn();
        const TDokument dokument(d);
        for (const TXmlNode& formular : dokument.Formulare()) {
            const TXmlNode sleva =
                TDokument::Najdi(formular, Bez + "form:pojisteni/form:slevaZamestnavatele");
            EXPECT_EQ(TDokument::Najdi(sleva, "form:slevaZamestnavateleEvidovana").Text(),
                      c.evidovana ? "true" : "false");
            EXPECT_EQ(static_cast<bool>(TDokument::Najdi(sleva, "form:slevaZamestnavateleRozpad")),
                      c.evidovana);
        }
    }
}

TEST(GenerujJMHZ, PositionWritesFixedFlagsAndTheFundsRoundedToTheSchemasDecimals)
{
    TJmhzDataSets d;
    // Obec loses its blanks and the country is CZ. NastrojUP of 0 or -1 writes no code, 12 writes
    // it. Worked rounding: 168.33333 to 168.333, the half 0.0005 to 0.001, 37.555 to 37.56.
    d.PridejMzdu(1, 0, "1",
                 {{"Obec", " Brno "},
                  {"KodObce", "582786"},
                  {"NastrojUP", 0},
                  {"FondStanoveny", 168.33333},
                  {"FondSjednany", 0.0005},
                  {"TydDobaStanov", 37.555}});
    d.PridejMzdu(2, 0, "1", {{"NastrojUP", -1}});
    d.PridejMzdu(3, 0, "1", {{"NastrojUP", 12}, {"PrispevekUP", true}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode pozice = TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:vykonavanaPozice");
    EXPECT_EQ(NazvyDeti(pozice),
              (std::vector<std::string>{"form:mistoVykonuPrace", "form:uplatnujiPrispevekApz",
                                        "form:funkcniPozitky", "form:docasnePrideleniEvidovano",
                                        "form:fondPracovniDoby"}));
    EXPECT_EQ(TDokument::Najdi(pozice, "form:mistoVykonuPrace/form:obec").Text(), "Brno");
    EXPECT_EQ(TDokument::Najdi(pozice, "form:mistoVykonuPrace/form:kodStatu").Text(), "CZ");
    // Funds take three decimals, the weekly hours two; a half is rounded away from zero.
    EXPECT_EQ(TDokument::Najdi(pozice, "form:fondPracovniDoby/form:stanovenyFond").Text(), "168.333");
    EXPECT_EQ(TDokument::Najdi(pozice, "form:fondPracovniDoby/form:sjednanyFond").Text(), "0.001");
    EXPECT_EQ(TDokument::Najdi(pozice, "form:fondPracovniDoby/form:stanovenaTydenniDoba").Text(), "37.56");
    EXPECT_FALSE(
        TDokument::Najdi(dokument.Formulare().at(1), Bez + "form:vykonavanaPozice/form:nastrojApzKod"));
    const TXmlNode pozice3 = TDokument::Najdi(dokument.Formulare().at(2), Bez + "form:vykonavanaPozice");
    EXPECT_EQ(TDokument::Najdi(pozice3, "form:nastrojApzKod").Text(), "12");
    EXPECT_EQ(TDokument::Najdi(pozice3, "form:uplatnujiPrispevekApz").Text(), "true");
}

TEST(GenerujJMHZ, CourseOfEmploymentListsHoursNotWorkedOnlyWithATotal)
{
    TJmhzDataSets d;
    // Row 1 has zero hours not worked, so its 16 holiday hours give no block; row 2 has a total of
    // 24, so the block lists the total, compensated and holiday hours, and the employer-side
    // obstacle of 4 gives its own list.
    d.PridejMzdu(1, 0, "1", {{"DnuVeStavu", 30.0}, {"HodNeodprac", 0.0}, {"HodDovolene", 16.0}});
    d.PridejMzdu(2, 0, "1",
                 {{"HodNeodprac", 24.0}, {"HodNahradou", 8.0}, {"HodDovolene", 16.0}, {"HodPrekFirma", 4.0}});
    // Hours of an obstacle on the employee's side alone still give the block.
    d.PridejMzdu(3, 0, "1", {{"HodParagraf", 6.5}, {"HodPrekFirma", 0.0}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode prubeh1 = TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:prubehZamestnani");
    EXPECT_EQ(NazvyDeti(prubeh1),
              (std::vector<std::string>{"form:odpracovaneDny", "form:odpracovaneHodiny"}));
    EXPECT_EQ(TDokument::Najdi(prubeh1, "form:odpracovaneDny/form:dnyEvidencniStav").Text(), "30");
    EXPECT_EQ(TDokument::Najdi(prubeh1, "form:odpracovaneHodiny/form:pocet").Text(), "176");
    const TXmlNode prubeh2 = TDokument::Najdi(dokument.Formulare().at(1), Bez + "form:prubehZamestnani");
    EXPECT_EQ(NazvyDeti(prubeh2),
              (std::vector<std::string>{"form:odpracovaneDny", "form:odpracovaneHodiny",
                                        "form:neodpracovaneHodiny", "form:prekazkyVPraci"}));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(prubeh2, "form:neodpracovaneHodiny")),
              (std::vector<std::string>{"form:hodinyNeodpracCelkem", "form:hodinyNeodpracNahrada",
                                        "form:hodinyNeodpracDovol"}));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(prubeh2, "form:prekazkyVPraci")),
              std::vector<std::string>{"form:prekazkaZamestnavatel"});
    const TXmlNode prubeh3 = TDokument::Najdi(dokument.Formulare().at(2), Bez + "form:prubehZamestnani");
    const TXmlNode prekazky3 = TDokument::Najdi(prubeh3, "form:prekazkyVPraci");
    EXPECT_EQ(NazvyDeti(prekazky3), std::vector<std::string>{"form:prekazkaZamestnanec"});
    EXPECT_EQ(TDokument::Najdi(prekazky3, "form:prekazkaZamestnanec").Text(), "6.5");
}

TEST(GenerujJMHZ, WageBreakdownNeedsAPositiveWage)
{
    TJmhzDataSets d;
    // A wage of 0 keeps only the settled wage and the earnings although supplements are 500; row 2
    // does not set the wage and gets the full breakdown with supplements, compensations and
    // rewards.
    d.PridejMzdu(1, 0, "1", {{"ZuctMzda", Kc("0")}, {"Priplatky", Kc("500")}, {"NahradaKc", Kc("0")}});
    d.PridejMzdu(2, 0, "1",
                 {{"Priplatky", Kc("3000")},
                  {"PrescasKc", Kc("1800")},
                  {"PriplSvatekKc", Kc("1200")},
                  {"NahradaKc", Kc("1500")},
                  {"DovolenaKc", Kc("1000")},
                  {"NemocKc", Kc("500")},
                  {"PohotovostKc", Kc("800")},
                  {"PrumVydelek", Kc("245.5")}});
    d.NastavSouhrn();
    const TDokument dokument(d);
    const TXmlNode mzda1 = TDokument::Najdi(dokument.Formulare().at(0), Bez + "form:mzda");
    EXPECT_EQ(NazvyDeti(mzda1), (std::vector<std::string>{"form:mzdaZuctovana", "form:vydelek"}));
    EXPECT_EQ(TDokument::Najdi(mzda1, "form:mzdaZuctovana").Text(), "0");
    const TXmlNode mzda2 = TDokument::Najdi(dokument.Formulare().at(1), Bez + "form:mzda");
    EXPECT_EQ(NazvyDeti(mzda2), (std::vector<std::string>{"form:mzdaZuctovana", "form:mzdaRozpad",
                                                          "form:nahrady", "form:odmeny", "form:vydelek"}));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(mzda2, "form:mzdaRozpad")),
              (std::vector<std::string>{"form:tarif", "form:odmenyPravidelne", "form:odmenyNepravidelne",
                                        "form:priplatky"}));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(mzda2, "form:mzdaRozpad/form:priplatky")),
              (std::vector<std::string>{"form:celkem", "form:prescas", "form:svatek"}));
    EXPECT_EQ(NazvyDeti(TDokument::Najdi(mzda2, "form:nahrady")),
              (std::vector<std::string>{"form:mzdyZuctovane", "form:dovolena", "form:docasnaNeschopnost"}));
    EXPECT_EQ(TDokument::Najdi(mzda2, "form:odmeny/form:pohotovost").Text(), "800");
    EXPECT_EQ(TDokument::Najdi(mzda2, "form:vydelek/form:vydelekPrumernyHod").Text(), "245.5");
}

// ---- The realistic month ----

TEST(GenerujJMHZ, RealisticMonthMatchesItsGoldenDocumentUnderBothProfiles)
{
    // The same stored document must come out under the default and the comma-decimal settings, so
    // the profile never reaches the text.
    for (const TFormatSettings& nastaveni : {FormatSettings(), TFormatSettings::Comma()}) {
        TJmhzDataSets d;
        NaplnRealnyMesic(d);
        const TDokument dokument(d, nastaveni);
        EXPECT_EQ(CompareWithGolden(dokument.Xml(), "forms/social/realny-mesic.xml"), "");
    }
}

TEST(GenerujJMHZ, RealisticMonthIsValidAgainstTheAuthoritySchema)
{
    TJmhzDataSets d;
    NaplnRealnyMesic(d);
    const TDokument dokument(d);
    const TXmlSchema schema(Schema("jmhzPodani.xsd"), NamespaceCSSZ(CestaNamespaceJMHZ));
    const auto chyba = schema.Validate(dokument.Xml());
    EXPECT_FALSE(chyba.has_value()) << "line " << chyba->Line << ": " << chyba->Reason;
}

TEST(GenerujJMHZ, EveryDecimalFitsItsSchemaTypeRoundedHalfAwayFromZero)
{
    // Values with more decimals than the schema (1.4.3.4) takes: rounded to its type's fraction digits, the
    // file stays valid.
    const TXmlSchema schema(Schema("jmhzPodani.xsd"), NamespaceCSSZ(CestaNamespaceJMHZ));
    struct Case
    {
        THodnotyRadku zmeny;
        const char* cesta;
        const char* text;
    };
    // HodNeodprac is set with HodDovolene so the hours-not-worked block exists; the halves 84.1665
    // and 8.0005 round up, and whole day counts pass unchanged.
    const Case cases[] = {
        {{{"FondStanoveny", 168.33333}},
         "form:vykonavanaPozice/form:fondPracovniDoby/form:stanovenyFond",
         "168.333"},
        {{{"FondSjednany", 84.1665}},
         "form:vykonavanaPozice/form:fondPracovniDoby/form:sjednanyFond",
         "84.167"},
        {{{"TydDobaStanov", 37.55555}},
         "form:vykonavanaPozice/form:fondPracovniDoby/form:stanovenaTydenniDoba",
         "37.56"},
        {{{"HodOdpracovane", 151.12345}},
         "form:prubehZamestnani/form:odpracovaneHodiny/form:pocet",
         "151.123"},
        {{{"HodNeodprac", 8.0005}, {"HodDovolene", 8.0005}},
         "form:prubehZamestnani/form:neodpracovaneHodiny/form:hodinyNeodpracDovol",
         "8.001"},
        {{{"HodParagraf", 2.33333}},
         "form:prubehZamestnani/form:prekazkyVPraci/form:prekazkaZamestnanec",
         "2.333"},
        {{{"DnuVeStavu", 30.0}}, "form:prubehZamestnani/form:odpracovaneDny/form:dnyEvidencniStav", "30"},
        {{{"DnuELDP", 29.0}}, "form:pojisteni/form:eldpSeznam/form:eldp/form:pocetDnu", "29"},
        {{{"PrumVydelek", Kc("245.1235")}}, "form:mzda/form:vydelek/form:vydelekPrumernyHod", "245.124"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cesta);
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1", c.zmeny);
        d.NastavSouhrn();
        const TDokument dokument(d);
        EXPECT_EQ(TDokument::Najdi(dokument.Formulare().at(0), Bez + c.cesta).Text(), c.text);
        const auto chyba = schema.Validate(dokument.Xml());
        EXPECT_FALSE(chyba.has_value()) << "line " << chyba->Line << ": " << chyba->Reason;
    }
}

TEST(GenerujJMHZ, DayCountWithAFractionIsRefusedNamingTheEmployeeAndTheField)
{
    // Days are whole numbers in the schema; rounding 20.5 to 21 would report a day that was not.
    struct Case
    {
        THodnotyRadku zmeny;
        const char* pole;
        const char* hodnota;
    };
    // Each refusal names the worker number from the second row, not a row, and prints the value
    // with a decimal comma and at most four decimals: 1.23456 shows as 1,2346. DnyCSSZ is paired
    // with a whole excluded total so the fraction reported is its own.
    const Case cases[] = {
        {{{"DnuVeStavu", 20.5}}, "DnuVeStavu", "20,5"},
        {{{"DnuELDP", 29.4}}, "DnuELDP", "29,4"},
        {{{"VyloucDoby", 10.5}}, "VyloucDoby", "10,5"},
        {{{"VyloucDoby", 2.0}, {"DnyCSSZ", 1.23456}}, "DnyCSSZ", "1,2346"},
        {{{"DnyOmluvene", 0.5}}, "DnyOmluvene", "0,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pole);
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1");
        d.PridejMzdu(7, 0, "1", c.zmeny);
        d.NastavSouhrn();
        EXPECT_EQ(Chyba(d), std::string("Zaměstnanec číslo 7, pole „") + c.pole + "“: počet dnů " +
                                c.hodnota + " není celé číslo; úřad přijme jen celé dny.");
    }
}

// ---- Saving ----

namespace {

using testcssz::TProgramSeSchematem;

std::vector<std::pair<std::string, std::string>> PrectiZip(const std::string& cesta)
{
    // Name and bytes of each entry, in archive order.
    std::vector<std::pair<std::string, std::string>> zaznamy;
    for (const TReadZipEntry& zaznam : ReadZipFile(cesta))
        zaznamy.emplace_back(zaznam.Name, zaznam.Bytes);
    return zaznamy;
}

} // namespace

TEST(GenerujJMHZUloz, ValidDocumentIsSavedAsXmlWithoutAMessage)
{
    TProgramSeSchematem program;
    TJmhzDataSets d;
    NaplnRealnyMesic(d);
    TDokument dokument(d);
    std::vector<std::string> zpravy;
    // The callback collects any message Uloz would show, so an empty list proves none was raised.
    dokument.Generator().SetZobrazZpravu([&zpravy](const std::string& z) { zpravy.push_back(z); });
    dokument.Generator().SetFormatFile("XML");
    const std::string soubor = program.File("vystup.xml");
    EXPECT_TRUE(dokument.Generator().Uloz(soubor));
    EXPECT_TRUE(zpravy.empty());
    EXPECT_EQ(ReadFile(soubor), dokument.Xml());
}

TEST(GenerujJMHZUloz, InvalidDocumentIsReportedAndTheFileStaysInEitherFormat)
{
    std::vector<std::string> zpravyFormatu;
    for (const char* format : {"XML", "ZIP"}) {
        SCOPED_TRACE(format);
        TProgramSeSchematem program;
        TJmhzDataSets d;
        d.PridejMzdu(1, 0, "1");
        // A three-character variable symbol builds but fails the schema.
        d.NastavSouhrn({{"VarSym", "123"}});
        TDokument dokument(d);
        std::vector<std::string> zpravy;
        dokument.Generator().SetZobrazZpravu([&zpravy](const std::string& z) { zpravy.push_back(z); });
        dokument.Generator().SetFormatFile(format);
        const std::string soubor = program.File("vystup");
        // Uloz returns false for an invalid document yet still writes it, as the plain file or as
        // the archive's first entry, as checked below.
        EXPECT_FALSE(dokument.Generator().Uloz(soubor));
        ASSERT_EQ(zpravy.size(), 1u);
        // The summary's row and field first; the validator's own line last.
        EXPECT_EQ(zpravy[0].substr(0, zpravy[0].find('\n')),
                  "Řádek 1, pole „VarSym“, hodnota „123“: hodnota nemá délku, kterou úřad připouští.")
            << zpravy[0];
        EXPECT_NE(zpravy[0].find("\nXML je NEVALIDNÍ! Chyba na řádku "), std::string::npos) << zpravy[0];
        EXPECT_NE(zpravy[0].find("variabilniSymbol"), std::string::npos) << zpravy[0];
        std::string bezCesty = zpravy[0];
        // The two formats' messages differ only by the saved path, so it is replaced before they
        // are compared.
        bezCesty.replace(bezCesty.find(soubor), soubor.size(), "vystup");
        zpravyFormatu.push_back(bezCesty);
        const std::string ulozeny =
            std::string(format) == "XML" ? ReadFile(soubor) : PrectiZip(soubor).at(0).second;
        EXPECT_EQ(ulozeny, dokument.Xml());
    }
    // The archive is reported as its plain form is.
    ASSERT_EQ(zpravyFormatu.size(), 2u);
    EXPECT_EQ(zpravyFormatu[0], zpravyFormatu[1]);
}

TEST(GenerujJMHZUloz, ZipHoldsTheDocumentAsItsOneEntryAndReplacesAnOldArchive)
{
    TProgramSeSchematem program;
    const std::string soubor = program.File("JMHZ.zip");
    // The target starts as a file that is no archive, which the save must replace rather than add
    // to.
    WriteFile(soubor, "not an archive at all");
    TJmhzDataSets d;
    NaplnRealnyMesic(d);
    TDokument dokument(d);
    dokument.Generator().SetFormatFile("ZIP");
    EXPECT_TRUE(dokument.Generator().Uloz(soubor));
    const auto zaznamy = PrectiZip(soubor);
    ASSERT_EQ(zaznamy.size(), 1u);
    EXPECT_EQ(zaznamy[0].first, "JMHZ.xml");
    EXPECT_EQ(zaznamy[0].second, dokument.Xml());
}

TEST(GenerujJMHZUloz, UnknownFormatWritesNothing)
{
    // Format names match exactly: lower case, empty, other formats and a leading blank are all
    // refused with an exception and no file.
    for (const char* format : {"zip", "xml", "", "PDF", " XML"}) {
        SCOPED_TRACE(format);
        TTempFolder slozka;
        TJmhzDataSets d;
        d.NastavSouhrn();
        TDokument dokument(d);
        dokument.Generator().SetFormatFile(format);
        try {
            dokument.Generator().Uloz(slozka.File("JMHZ.xml"));
            FAIL() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Zadán neznámý formát, podporován jen XML a ZIP");
        }
        EXPECT_FALSE(FileExists(slozka.File("JMHZ.xml")));
    }
}

TEST(GenerujJMHZ, ExampleMonthPacketsGiveTheRealisticMonth)
{
    // The example packets in the source tree must produce the same stored document as
    // NaplnRealnyMesic.
    const std::string slozka = std::string(KALVEX_SOURCE_DIR) + "/examples/JMHZ/";
    TClientDataSet mzdy, deti, slevy, souhrn;
    mzdy.LoadFromFile(slozka + "HlMzda.cds");
    deti.LoadFromFile(slozka + "HlDeti.cds");
    slevy.LoadFromFile(slozka + "HlSlevySP.cds");
    souhrn.LoadFromFile(slozka + "HlSouhrn.cds");
    TGenerujJMHZ generator([] { return Dnes; });
    generator.SetDataSetMzda(&mzdy);
    generator.SetDataSetDeti(&deti);
    generator.SetDataSetSlevaSP(&slevy);
    generator.SetDataSetSouhrn(&souhrn);
    generator.Generuj();
    EXPECT_EQ(CompareWithGolden(generator.XMLDoc().SaveToString(), "forms/social/realny-mesic.xml"), "");
}
