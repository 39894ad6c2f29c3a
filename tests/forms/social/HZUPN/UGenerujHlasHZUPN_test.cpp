/*
 * Tests the generator of the HZUPN return-to-work document. Each test builds a data set in memory
 * with the form's fields and the two example rows, points a TGenerujHZUPN's FDataSetHlaseni at it,
 * calls Generuj and reads the result through Dokument(). A case changes a row by appending values
 * to that row's list before the data set is made. The tests cover the golden document, the example
 * packet, independence from the decimal separator, single values by element path, the work
 * intervals and the worked days in the print columns, refused intervals, empty dates and an empty
 * data set.
 */
#include "forms/social/HZUPN/UGenerujHlasHZUPN.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/HZUPN/UTiskoveSloupceHZUPN.h"
#include "platform/core/types/Exception.h"
#include "support/GoldenXml.h"

#include <gtest/gtest.h>

namespace {

using testcssz::Text;

// The form's data-set fields. Strings carry their lengths. The twelve interval fields are
// ftDateTime, so they can hold a time of day.
std::vector<TPoleDef> PoleHlasHZUPN()
{
    using enum TFieldType;
    std::vector<TPoleDef> pole = {{"CisloDPN", ftString, 12},  {"KodOSSZ", ftString, 3},
                                  {"OSSZ", ftString, 40},      {"Opravne", ftBoolean},
                                  {"Datum", ftDate},           {"Jmeno", ftString, 20},
                                  {"Prijmeni", ftString, 36},  {"Tituly", ftString, 20},
                                  {"DatumNarozeni", ftDate},   {"RodneCislo", ftString, 10},
                                  {"VarSym", ftString, 10},    {"ICO", ftString, 10},
                                  {"Firma", ftString, 100},    {"IsNavratDoPrace", ftBoolean},
                                  {"DatumNavratu", ftDate},    {"DuvodNavratu", ftString, 60},
                                  {"OdpracHodin", ftCurrency}, {"DelkaSmeny", ftCurrency}};
    // Six Od/Do pairs, numbered 1 to 6; the generator reads intervals by these names.
    static const char* const intervaly[] = {"PracovalOd1", "PracovalDo1", "PracovalOd2", "PracovalDo2",
                                            "PracovalOd3", "PracovalDo3", "PracovalOd4", "PracovalDo4",
                                            "PracovalOd5", "PracovalDo5", "PracovalOd6", "PracovalDo6"};
    for (const char* nazev : intervaly)
        pole.push_back({nazev, ftDateTime});
    return pole;
}

// The example of examples/HZUPN/: a return to work with days worked in intervals 1 and 3, and a report
// without a return.
std::vector<THodnotyRadku> PrikladRadky()
{
    // The employer's values, copied into both rows.
    const THodnotyRadku zamestnavatel = {{"KodOSSZ", Variant("132")},
                                         {"OSSZ", Variant("OSSZ Brno-venkov")},
                                         {"VarSym", Variant("0001234567")},
                                         {"ICO", Variant("04512345")},
                                         {"Firma", Variant("Truhlářství Dub s.r.o.")}};
    THodnotyRadku navrat = zamestnavatel;
    navrat.insert(navrat.end(), {{"CisloDPN", Variant("A123456789")},
                                 {"Opravne", Variant(false)},
                                 {"Datum", Datum(2025, 3, 20)},
                                 {"Jmeno", Variant("Jana")},
                                 {"Prijmeni", Variant("Novotná")},
                                 {"Tituly", Variant("Ing.")},
                                 {"DatumNarozeni", Datum(1985, 1, 1)},
                                 {"RodneCislo", Variant("8551011238")},
                                 {"IsNavratDoPrace", Variant(true)},
                                 {"DatumNavratu", Datum(2025, 3, 17)},
                                 {"DuvodNavratu", Variant("Uzdravení")},
                                 {"OdpracHodin", Kc("7.5")},
                                 {"DelkaSmeny", Kc("8")},
                                 {"PracovalOd1", Datum(2025, 3, 3)},
                                 {"PracovalDo1", Datum(2025, 3, 5)},
                                 {"PracovalOd3", Datum(2025, 3, 10)},
                                 {"PracovalDo3", Datum(2025, 3, 11)}});
    // The second row has no return to work, zero hours and no interval fields set, and is marked
    // Opravne.
    THodnotyRadku bezNavratu = zamestnavatel;
    bezNavratu.insert(bezNavratu.end(), {{"CisloDPN", Variant("B987654321")},
                                         {"Opravne", Variant(true)},
                                         {"Datum", Datum(2025, 3, 21)},
                                         {"Jmeno", Variant("Petr")},
                                         {"Prijmeni", Variant("Svoboda")},
                                         {"Tituly", Variant("")},
                                         {"DatumNarozeni", Datum(2000, 3, 15)},
                                         {"RodneCislo", Variant("0003154327")},
                                         {"IsNavratDoPrace", Variant(false)},
                                         {"OdpracHodin", Kc("0")},
                                         {"DelkaSmeny", Kc("0")}});
    // Row 0 is the return to work and row 1 the report without one; SeZmenami and the tests index
    // rows in this order.
    return {navrat, bezNavratu};
}

std::unique_ptr<TClientDataSet> Priklad()
{
    return VytvorDataSet(PoleHlasHZUPN(), PrikladRadky());
}

// Builds a generator with the given format settings and returns the saved document as text.
std::string Generuj(TClientDataSet& data, const TFormatSettings& nastaveni = FormatSettings())
{
    TGenerujHZUPN generator(nastaveni);
    generator.FDataSetHlaseni = &data;
    generator.Generuj();
    return generator.Dokument().SaveToString();
}

// Appends the changes after the row's own values. radek counts from 0, so 1 changes the report
// without a return.
std::vector<THodnotyRadku> SeZmenami(const THodnotyRadku& zmeny, std::size_t radek = 0)
{
    auto radky = PrikladRadky();
    radky[radek].insert(radky[radek].end(), zmeny.begin(), zmeny.end());
    return radky;
}

// Sets all twelve interval fields to empty Variants. Without this, the cases would start from the
// example row's own intervals 1 and 3.
THodnotyRadku BezIntervalu()
{
    THodnotyRadku zmeny;
    for (int i = 1; i <= 6; ++i) {
        zmeny.push_back({"PracovalOd" + std::to_string(i), Variant()});
        zmeny.push_back({"PracovalDo" + std::to_string(i), Variant()});
    }
    return zmeny;
}

// A date plus a whole hour as one date-time; Cas(2025, 3, 3, 14) is 3 March 2025 at 14:00.
Variant Cas(int rok, int mesic, int den, int hodina)
{
    return Variant::FromDate(EncodeDate(rok, mesic, den) + EncodeTime(hodina, 0, 0));
}

} // namespace

TEST(UGenerujHZUPN, ExampleMatchesItsGoldenDocument)
{
    auto data = Priklad();
    // An empty string from CompareWithGolden means the document matches the golden file.
    EXPECT_EQ(CompareWithGolden(Generuj(*data), "forms/social/HZUPN-priklad.xml"), "");
}

TEST(UGenerujHZUPN, ExamplePacketHoldsTheExampleRows)
{
    auto definice = Priklad();
    // The example's packet file must hold the same rows as the in-memory example.
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("HZUPN") + "HlasHZUPN.cds", *definice);
}

TEST(UGenerujHZUPN, SameDocumentUnderPointAndCommaProfiles)
{
    auto data = Priklad();
    const std::string sCarkou = Generuj(*data, testcssz::SOddelovacem(','));
    EXPECT_EQ(sCarkou, Generuj(*data, testcssz::SOddelovacem('.')));
    // 7.5 is written with a point under both profiles.
    EXPECT_NE(sCarkou.find("<pocetOdpracHodinPoslDenPD>7.5</pocetOdpracHodinPoslDenPD>"), std::string::npos);
}

// Here nullopt means the element is absent and "" means it is present but empty. Leading zeros are
// dropped from KodOSSZ ("012" gives "12") and VarSym ("0000123" gives "123"), but kept in ICO.
// Firma is trimmed, and a CisloDPN of one space leaves the element out.
TEST(UGenerujHZUPN, ValuesFollowTheirRules)
{
    struct Case
    {
        THodnotyRadku zmeny; // on the first example row
        const char* cesta;   // below the first "FormularHZUPN"
        std::optional<std::string> hodnota;
    };
    const Case cases[] = {
        {{}, "dokument/hlasZamest", "A"},
        {{}, "dokument/hlasOsoby", "N"},
        {{}, "dokument/datumVystaveni", "2025-03-20"},
        {{}, "dokument/opravnePodani", "N"},
        {{{"Opravne", Variant(true)}}, "dokument/opravnePodani", "A"},
        {{{"CisloDPN", Variant(" ")}}, "dokument/cisloPotvrzeni", std::nullopt},
        {{{"KodOSSZ", Variant("012")}}, "dokument/kodOSSZ", "12"},
        {{{"OSSZ", Variant("")}}, "dokument/nazevOSSZ", std::nullopt},
        {{{"Tituly", Variant("")}}, "pojistenec/titul", ""},
        {{}, "pojistenec/datumNar", "1985-01-01"},
        {{{"VarSym", Variant("0000123")}}, "zamestnani/variabilniSymbol", "123"},
        {{{"ICO", Variant("00123456")}}, "zamestnani/ICZamestnavatel", "00123456"},
        {{{"Firma", Variant(" 0 Plus s.r.o. ")}}, "zamestnani/nazevZamestnavatel", "0 Plus s.r.o."},
        {{}, "potvrzeniZamestnavatele/navratDoPrace", "A"},
        {{{"DuvodNavratu", Variant("")}}, "potvrzeniZamestnavatele/duvodNavratDoPrace", std::nullopt},
        {{}, "potvrzeniZamestnavatele/datumNavratDoPrace", "2025-03-17"},
        {{{"DatumNavratu", Variant()}}, "potvrzeniZamestnavatele/datumNavratDoPrace", std::nullopt},
        {{{"DatumNavratu", Variant::FromDate(0)}},
         "potvrzeniZamestnavatele/datumNavratDoPrace",
         std::nullopt},
        {{}, "potvrzeniZamestnavatele/pocetOdpracHodinPoslDenPD", "7.5"},
        {{}, "potvrzeniZamestnavatele/pracovniDobaPoslDenPD", "8"},
        {{{"OdpracHodin", Kc("0")}}, "potvrzeniZamestnavatele/pocetOdpracHodinPoslDenPD", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cesta);
        auto data = VytvorDataSet(PoleHlasHZUPN(), SeZmenami(c.zmeny));
        TGenerujHZUPN generator;
        generator.FDataSetHlaseni = data.get();
        generator.Generuj();
        const TXmlNode koren = generator.Dokument().DocumentElement();
        const auto formulare = testcssz::Prvky(koren, "FormularHZUPN");
        // Both rows become forms whatever the case changes, and the second one carries
        // poradoveCislo 2.
        ASSERT_EQ(formulare.size(), 2u);
        EXPECT_EQ(formulare[1].Attribute("poradoveCislo"), "2");
        EXPECT_EQ(Text(formulare[0], c.cesta), c.hodnota);
        // After Generuj, the data set's cursor is expected at its end.
        EXPECT_TRUE(data->Eof());
    }
}

// In the document, intervals are written as given, even reversed or without an end, in their
// slots' order with empty slots skipped. The print columns count days differently: a start at
// 14:00 on the 3rd counts from the 4th, a reversed interval gives no days, overlapping days appear
// twice, and thirteen days are expected cut to the first twelve.
TEST(UGenerujHZUPN, IntervalsInTheDocumentAndWorkedDaysInThePrintColumns)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku intervaly;
        std::vector<std::pair<std::string, std::string>> dokument; // "pracovalOd", "pracovalDo"
        std::vector<int> dny;                                      // days of March 2025 in the columns
    };
    const Case cases[] = {
        {"one interval",
         {{"PracovalOd1", Datum(2025, 3, 3)}, {"PracovalDo1", Datum(2025, 3, 5)}},
         {{"2025-03-03", "2025-03-05"}},
         {3, 4, 5}},
        {"intervals 1 and 3 with 2 empty",
         {{"PracovalOd1", Datum(2025, 3, 3)},
          {"PracovalDo1", Datum(2025, 3, 4)},
          {"PracovalOd3", Datum(2025, 3, 10)},
          {"PracovalDo3", Datum(2025, 3, 10)}},
         {{"2025-03-03", "2025-03-04"}, {"2025-03-10", "2025-03-10"}},
         {3, 4, 10}},
        {"end before start",
         {{"PracovalOd1", Datum(2025, 3, 5)}, {"PracovalDo1", Datum(2025, 3, 3)}},
         {{"2025-03-05", "2025-03-03"}},
         {}},
        {"no end", {{"PracovalOd1", Datum(2025, 3, 5)}}, {{"2025-03-05", ""}}, {}},
        {"overlapping intervals",
         {{"PracovalOd1", Datum(2025, 3, 3)},
          {"PracovalDo1", Datum(2025, 3, 4)},
          {"PracovalOd2", Datum(2025, 3, 4)},
          {"PracovalDo2", Datum(2025, 3, 5)}},
         {{"2025-03-03", "2025-03-04"}, {"2025-03-04", "2025-03-05"}},
         {3, 4, 4, 5}},
        {"start after noon",
         {{"PracovalOd1", Cas(2025, 3, 3, 14)}, {"PracovalDo1", Datum(2025, 3, 5)}},
         {{"2025-03-03", "2025-03-05"}},
         {4, 5}},
        {"thirteen days",
         {{"PracovalOd1", Datum(2025, 3, 1)}, {"PracovalDo1", Datum(2025, 3, 13)}},
         {{"2025-03-01", "2025-03-13"}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"no interval", {}, {}, {}},
    };
    // One folder for all cases, because SeSloupci overwrites data.cds each time.
    TTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Clearing comes first so that only the case's intervals are set.
        THodnotyRadku zmeny = BezIntervalu();
        zmeny.insert(zmeny.end(), c.intervaly.begin(), c.intervaly.end());
        auto data = VytvorDataSet(PoleHlasHZUPN(), SeZmenami(zmeny));

        TGenerujHZUPN generator;
        generator.FDataSetHlaseni = data.get();
        generator.Generuj();
        // praceVeDnech must exist even with no interval; the "no interval" case expects an empty
        // list below it.
        const TXmlNode prace =
            testcssz::Prvky(generator.Dokument().DocumentElement(), "FormularHZUPN")[0].FindChild(
                "praceVeDnech");
        ASSERT_TRUE(prace);
        std::vector<std::pair<std::string, std::string>> dokument;
        for (TXmlNode interval : testcssz::Prvky(prace, "interval"))
            dokument.emplace_back(*Text(interval, "pracovalOd"), *Text(interval, "pracovalDo"));
        EXPECT_EQ(dokument, c.dokument);

        // The worked days exist only in the print columns, which are filled when the saved data
        // set is reopened with TiskoveSloupceHlasHZUPN.
        auto tisk = testcssz::SeSloupci(*data, TiskoveSloupceHlasHZUPN, folder);
        std::vector<int> dny;
        // Empty day columns are skipped and the rest are reduced to their day of the month.
        for (int i = 1; i <= PocetDnuHZUPN; ++i) {
            const TField& den = *tisk->FieldByName("DatumPracoval" + std::to_string(i));
            if (!den.IsNull())
                dny.push_back(DayOf(den.AsDateTime()));
        }
        EXPECT_EQ(dny, c.dny);
    }
}

// Row numbers in the message count from 1. In the second case, index 1 becomes "Řádek 2". That
// case's start of interval 4 is date 0, which counts as no start; the empty slots 2 and 3 before
// it are not refused.
TEST(UGenerujHZUPN, AnIntervalWithAnEndButNoStartIsRefusedNamingTheRowAndBothFields)
{
    struct Case
    {
        THodnotyRadku intervaly;
        std::size_t radek; // from 0
        std::string zprava;
    };
    const Case cases[] = {
        {{{"PracovalDo1", Datum(2025, 3, 5)}},
         0,
         "Řádek 1: pole \"PracovalOd1\" neobsahuje datum začátku, ač pole \"PracovalDo1\" konec obsahuje"},
        // Behind a whole interval and an empty one, on the second report.
        {{{"PracovalOd1", Datum(2025, 3, 3)},
          {"PracovalDo1", Datum(2025, 3, 4)},
          {"PracovalOd4", Variant::FromDate(0)},
          {"PracovalDo4", Datum(2025, 3, 12)}},
         1,
         "Řádek 2: pole \"PracovalOd4\" neobsahuje datum začátku, ač pole \"PracovalDo4\" konec obsahuje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zprava);
        THodnotyRadku zmeny = BezIntervalu();
        zmeny.insert(zmeny.end(), c.intervaly.begin(), c.intervaly.end());
        auto data = VytvorDataSet(PoleHlasHZUPN(), SeZmenami(zmeny, c.radek));
        // Chyba returns the Exception's message, or "no error" when Generuj throws none.
        EXPECT_EQ(testcssz::Chyba([&] { Generuj(*data); }), c.zprava);
    }
}

// An empty date, or date 0, on the second row still writes its element, empty, unlike the first
// test's absent elements.
TEST(UGenerujHZUPN, RowsWithoutTheirDatesAreWrittenEmptyAndNoRowsGiveTheRootOnly)
{
    struct Case
    {
        THodnotyRadku zmeny; // on the second row
        const char* cesta;   // below the second "FormularHZUPN"
    };
    const Case cases[] = {
        {{{"Datum", Variant()}}, "dokument/datumVystaveni"},
        {{{"DatumNarozeni", Variant::FromDate(0)}}, "pojistenec/datumNar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cesta);
        auto data = VytvorDataSet(PoleHlasHZUPN(), SeZmenami(c.zmeny, 1));
        TGenerujHZUPN generator;
        generator.FDataSetHlaseni = data.get();
        generator.Generuj();
        const auto formulare = testcssz::Prvky(generator.Dokument().DocumentElement(), "FormularHZUPN");
        ASSERT_EQ(formulare.size(), 2u);
        EXPECT_EQ(Text(formulare[1], c.cesta), "");
    }
    // With no rows, the root holds only its VENDOR element.
    auto prazdna = VytvorDataSet(PoleHlasHZUPN(), {});
    TGenerujHZUPN generator;
    generator.FDataSetHlaseni = prazdna.get();
    generator.Generuj();
    const auto prvky = generator.Dokument().DocumentElement().ChildElements();
    ASSERT_EQ(prvky.size(), 1u);
    EXPECT_EQ(prvky[0].LocalName(), "VENDOR");
}

// Each row's four check boxes, as one string with "." for an empty box. Row 0 has the employer's
// box and "started work" marked; row 1 has the employer's box and "did not start" marked.
TEST(UTiskoveSloupceHZUPN, CheckBoxesOfTheReturnToWork)
{
    TTempFolder folder;
    auto tisk = testcssz::SeSloupci(*Priklad(), TiskoveSloupceHlasHZUPN, folder);
    const std::vector<std::string> ocekavane = {"X.X.", "X..X"};
    for (const std::string& krizky : ocekavane) {
        std::string hodnoty;
        for (const char* pole :
             {"KrizekHlasZamestnavatel", "KrizekHlasOsoby", "KrizekZacalPracovat", "KrizekNezacalPracovat"}) {
            const std::string hodnota = tisk->FieldByName(pole)->AsString();
            hodnoty += hodnota.empty() ? "." : hodnota;
        }
        EXPECT_EQ(hodnoty, krizky);
        // Moves to the next row, so the expected strings are listed in row order.
        tisk->Next();
    }
}
