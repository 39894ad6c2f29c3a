/*
 * Tests the generator of the REGZEC 2025 registration document. Each test builds an in-memory data
 * set from typed field definitions and rows of field/value pairs, points a TGenerujRegZec25 at it,
 * generates, and inspects the XML. Rows start from four example rows, one for each of the actions
 * 1, 2, 3 and 8, and a case changes a row by appending pairs. The output is compared with a stored
 * golden file and the authority's XSD, and is queried for which parts and attributes each action
 * and field value produces. Bad action or benefit-reason codes must be refused with a message that
 * names the field and the 1-based row.
 */
#include "forms/social/RegZec/UGenerujRegZec25.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "frame/UFunkce.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/GoldenXml.h"

#include <gtest/gtest.h>

namespace {

// Defines every field a REGZEC row may hold, in groups whose values in the rows below are text,
// whole numbers, dates, flags and one amount. Every data set in these tests uses this definition,
// so a field that a case sets must be listed here.
std::vector<TPoleDef> PoleRegZec()
{
    // The group a field sits in must match the kind of Variant the rows give it: Poradi and
    // DuvodKonPP get ints, dates come from Datum, flags are bools, and PrumVydelek comes from Kc.
    return testcssz::PoleDleTypu(
        {"OkresSoc",       "Akce",          "Rodne",        "OIC",
         "Prijmeni",       "DrivPrij",      "Jmeno",        "Titul",
         "RodnePrij",      "NarMisto",      "NarStat",      "Pohlavi",
         "Obcanstvi",      "AdrUlice",      "AdrCP",        "AdrCO",
         "AdrPSC",         "AdrObec",       "AdrStat",      "CRUlice",
         "CRCP",           "CRCO",          "CRPSC",        "CRObec",
         "KonUlice",       "KonCP",         "KonCO",        "KonPSC",
         "KonObec",        "KonStat",       "RezUlice",     "RezCP",
         "RezCO",          "RezPSC",        "RezObec",      "RezidenceTyp",
         "RezidenceIdent", "RezidenceStat", "DokladTyp",    "DokladCislo",
         "DokladVydal",    "DokladStat",    "VarSym",       "Firma",
         "IDZamestnani",   "Cinnost",       "PostaveniZam", "PracRezim",
         "KodMistoPrace",  "PPVDetail",     "MistoVyk",     "MistoVykSml",
         "MistoVykObec",   "MistoVykKod",   "ProfeseKod",   "ProfeseVzdelani",
         "PoziceNazev",    "CiziPojKod",    "CiziPojNazev", "CiziPojUlice",
         "CiziPojCP",      "CiziPojCO",     "CiziPojPSC",   "CiziPojObec",
         "CiziPojStat",    "CiziPojID",     "DuchodTyp",    "ZdrPoj",
         "NazevSNP",       "NazevMNP",      "PNPodklady",   "PNDruhZam",
         "DrivKonecPP",    "KodVzdelani",   "ZdrOmezTyp",   "VolnyTrhOpr",
         "VolnyTrhDuvod",  "VolnyTrhVydal", "VolnyTrhID",   "CiziPravoStat"},
        {"Poradi", "DuvodKonSP", "DuvodKonPP"},
        {"Datum", "DatumOd", "Narozen", "RezidenceZmena", "DenVstupu", "DenKonce", "NastupSmlouva",
         "DuchodOd", "PNDuchodOd", "PNDuchodDo", "ZdrOmezOd", "ZdrOmezDo", "VolnyTrhOd", "VolnyTrhDo"},
        {"KartaZTPP", "MalyRozsah", "KonecSmrti", "Nenastoupil", "Nepretrzity", "PoziceVedouci",
         "DuchodPredcas", "DuchodSnizVek", "OdstupneNalezi", "OdstupneVypl", "VolnyTrh", "CiziPravo"},
        {"PrumVydelek"});
}

// Builds the fields every example row shares: the sequence, action, birth number and registration
// id vary, while the district "132", the date 2025-03-03, the variable symbol and the firm stay
// fixed. Both end flags start false.
THodnotyRadku Spolecne(int poradi, const char* akce, const char* rodne, const char* idZamestnani)
{
    // The pairs form a list, not a map, so a field can appear twice. The tests rely on the later
    // pair winning, as TheActionChoosesTheParts does when it appends a second Akce.
    return {{"Poradi", Variant(poradi)},
            {"OkresSoc", Variant("132")},
            {"Akce", Variant(akce)},
            {"Datum", Datum(2025, 3, 3)},
            {"Rodne", Variant(rodne)},
            {"VarSym", Variant("1234567890")},
            {"Firma", Variant("Truhlářství Dub s.r.o.")},
            {"IDZamestnani", Variant(idZamestnani)},
            {"KonecSmrti", Variant(false)},
            {"Nenastoupil", Variant(false)}};
}

// Joins a base row and extra pairs by appending, so a pair in dalsi that repeats a field of zaklad
// overrides it rather than being dropped.
THodnotyRadku S(THodnotyRadku zaklad, const THodnotyRadku& dalsi)
{
    // zaklad is taken by value, so the caller's row is never changed.
    zaklad.insert(zaklad.end(), dalsi.begin(), dalsi.end());
    return zaklad;
}

// The registration of a Slovak citizen with full data (A = 1).
THodnotyRadku Prihlaseni()
{
    // The values are picked to reach edge rules checked below. The foreign house number "0120"
    // loses its padding, the home postcode "04001" keeps its zeros, and PPVDetail "0" is written
    // as 1. ZdrOmezTyp "0", CiziPojKod "N" and DuchodTyp "0" each suppress their block or
    // attribute. Citizenship "SK" makes the row a foreigner's, so the proof of identity and the
    // permit are written.
    return S(Spolecne(1, "1", "9003151234", ""), {{"OIC", Variant("1234567890")},
                                                  {"Prijmeni", Variant("Horváth")},
                                                  {"DrivPrij", Variant("Kováč")},
                                                  {"Jmeno", Variant("Peter")},
                                                  {"Titul", Variant("Ing.")},
                                                  {"Narozen", Datum(1990, 3, 15)},
                                                  {"RodnePrij", Variant("Horváth")},
                                                  {"NarMisto", Variant("Košice")},
                                                  {"NarStat", Variant("SK")},
                                                  {"Pohlavi", Variant("M")},
                                                  {"Obcanstvi", Variant("SK")},
                                                  {"AdrUlice", Variant("Hlavná")},
                                                  {"AdrCP", Variant("12")},
                                                  {"AdrPSC", Variant("04001")},
                                                  {"AdrObec", Variant("Košice")},
                                                  {"AdrStat", Variant("SK")},
                                                  {"CRUlice", Variant("Lidická")},
                                                  {"CRCP", Variant("0120")},
                                                  {"CRCO", Variant("4")},
                                                  {"CRPSC", Variant("60200")},
                                                  {"CRObec", Variant("Brno")},
                                                  {"RezidenceTyp", Variant("T")},
                                                  {"RezidenceIdent", Variant("SK1234567")},
                                                  {"RezidenceStat", Variant("SK")},
                                                  {"DokladTyp", Variant("P")},
                                                  {"DokladCislo", Variant("EA123456")},
                                                  {"DokladVydal", Variant("MV SR")},
                                                  {"DokladStat", Variant("SK")},
                                                  {"DenVstupu", Datum(2025, 3, 1)},
                                                  {"Cinnost", Variant("01")},
                                                  {"MalyRozsah", Variant(false)},
                                                  {"NastupSmlouva", Datum(2025, 2, 20)},
                                                  {"PostaveniZam", Variant("1")},
                                                  {"PracRezim", Variant("1")},
                                                  {"Nepretrzity", Variant(false)},
                                                  {"ZdrOmezTyp", Variant("0")},
                                                  {"KodMistoPrace", Variant("1")},
                                                  {"PPVDetail", Variant("0")},
                                                  {"MistoVyk", Variant("1")},
                                                  {"MistoVykSml", Variant("Brno")},
                                                  {"MistoVykObec", Variant("Brno")},
                                                  {"MistoVykKod", Variant("582786")},
                                                  {"ProfeseKod", Variant("75221")},
                                                  {"ProfeseVzdelani", Variant("M")},
                                                  {"PoziceNazev", Variant("Truhlář")},
                                                  {"PoziceVedouci", Variant(false)},
                                                  {"CiziPojKod", Variant("N")},
                                                  {"DuchodTyp", Variant("0")},
                                                  {"DuchodPredcas", Variant(false)},
                                                  {"DuchodSnizVek", Variant(false)},
                                                  {"ZdrPoj", Variant("111")},
                                                  {"KartaZTPP", Variant(false)},
                                                  {"KodVzdelani", Variant("M")},
                                                  {"VolnyTrh", Variant(true)},
                                                  {"VolnyTrhDuvod", Variant("01")},
                                                  {"CiziPravo", Variant(false)}});
}

// The end of an employment with the data for the unemployment benefit (A = 2).
THodnotyRadku Odhlaseni()
{
    // PNPodklady "0" asks for the benefit data, so PNDruhZam, the severance flags, the average
    // earnings 38250 and DuvodKonPP 1 are written. PNDuchodOd is a null Variant, which gives an
    // empty pension period.
    return S(Spolecne(2, "2", "8001011238", "3"), {{"OIC", Variant("2345678901")},
                                                   {"DenKonce", Datum(2025, 3, 31)},
                                                   {"Cinnost", Variant("1")},
                                                   {"PPVDetail", Variant("02")},
                                                   {"PNPodklady", Variant("0")},
                                                   {"PNDruhZam", Variant("001")},
                                                   {"OdstupneNalezi", Variant(true)},
                                                   {"OdstupneVypl", Variant(true)},
                                                   {"PrumVydelek", Kc("38250")},
                                                   {"DuvodKonPP", Variant(1)},
                                                   {"DrivKonecPP", Variant("0")},
                                                   {"PNDuchodOd", Variant()}});
}

// A change of the Czech employee's data (A = 3).
THodnotyRadku Zmena()
{
    // The Czech citizenship leaves out the foreigner's blocks. The empty street and the foreign
    // house number "0" exercise the street fallback and the missing foreign address. The empty
    // ZdrOmezTyp allows the work place. The birth number's month 55 carries the 50 added for
    // women, matching Pohlavi "Z".
    return S(Spolecne(3, "3", "7554051230", "7"),
             {{"OIC", Variant("3456789012")},     {"DatumOd", Datum(2025, 3, 10)},
              {"Prijmeni", Variant("Nováková")},  {"Jmeno", Variant("Eva")},
              {"Pohlavi", Variant("Z")},          {"Obcanstvi", Variant("CZ")},
              {"AdrUlice", Variant("")},          {"AdrCP", Variant("45")},
              {"AdrPSC", Variant("66401")},       {"AdrObec", Variant("Bílovice nad Svitavou")},
              {"AdrStat", Variant("CZ")},         {"CRCP", Variant("0")},
              {"DenVstupu", Datum(2019, 9, 1)},   {"Cinnost", Variant("1")},
              {"PostaveniZam", Variant("1")},     {"PracRezim", Variant("1")},
              {"Nepretrzity", Variant(true)},     {"ZdrOmezTyp", Variant("")},
              {"KodMistoPrace", Variant("1")},    {"PPVDetail", Variant("1")},
              {"MistoVykSml", Variant("Brno")},   {"MistoVykObec", Variant("Brno")},
              {"MistoVykKod", Variant("582786")}, {"ProfeseKod", Variant("75221")},
              {"ProfeseVzdelani", Variant("M")},  {"PoziceNazev", Variant("Mistrová")},
              {"PoziceVedouci", Variant(true)},   {"CiziPojKod", Variant("N")},
              {"DuchodTyp", Variant("0")},        {"ZdrPoj", Variant("201")},
              {"KartaZTPP", Variant(false)},      {"KodVzdelani", Variant("H")},
              {"CiziPravo", Variant(false)}});
}

// An employee who did not start (A = 8).
THodnotyRadku Nenastoupil()
{
    // Apart from the shared fields, only the registration id and the Nenastoupil flag are given.
    // Poradi 4 shows that the sequence number need not equal the action code.
    return S(Spolecne(4, "8", "9512121234", "12"),
             {{"OIC", Variant("4567890123")}, {"Nenastoupil", Variant(true)}});
}

// The order 1, 2, 3, 8 is the order RowsInDataSetOrderAndAnEmptyDataSet expects in the output, and
// radky[1] and radky[2] below refer to the deregistration and the change.
std::vector<THodnotyRadku> PrikladRadky()
{
    return {Prihlaseni(), Odhlaseni(), Zmena(), Nenastoupil()};
}

// Returns a new data set each time, so a test that moves its cursor or changes it leaves the
// others untouched.
std::unique_ptr<TClientDataSet> Priklad()
{
    return VytvorDataSet(PoleRegZec(), PrikladRadky());
}

// Generates once and parses the saved text again, so the queries see the XML as it would be
// written to a file, not the generator's in-memory tree.
TXmlDocument Dokument(TClientDataSet& data, const TFormatSettings& nastaveni = FormatSettings())
{
    TGenerujRegZec25 generator(nastaveni);
    // The generator holds only a pointer to the data set, so data must outlive it. Generuj must
    // run before Dokument is read.
    generator.FDataSet = &data;
    generator.Generuj();
    TXmlDocument dokument;
    // Dokument() is valid only while generator lives, so the text is taken before the function
    // returns.
    dokument.LoadFromString(generator.Dokument().SaveToString());
    return dokument;
}

// Gives the same output as Dokument but as raw text, for golden, schema and substring checks.
// nastaveni lets a test vary the decimal separator.
std::string Xml(TClientDataSet& data, const TFormatSettings& nastaveni = FormatSettings())
{
    TGenerujRegZec25 generator(nastaveni);
    generator.FDataSet = &data;
    generator.Generuj();
    return generator.Dokument().SaveToString();
}

// Lists, for each employee, the local names of its child elements inside brackets, each followed
// by a blank. For example, an employee with client, comp and job gives "[client comp job ]", the
// form of the expected strings in TheActionChoosesTheParts.
std::string Zamestnanci(TXmlNode koren)
{
    std::string text;
    // Only "employee" elements directly under "employees" are visited, in document order, so the
    // string also shows the row order.
    for (TXmlNode prvek : testcssz::Prvky(koren.FindChild("employees"), "employee")) {
        text += "[";
        for (TXmlNode dite : prvek.ChildElements())
            text += dite.LocalName() + " ";
        text += "]";
    }
    return text;
}

// The namespace the schema is loaded under. Validation needs the document's root namespace to
// match it.
const std::string NamespaceRegZec = NamespaceCSSZ("/REGZEC/2025");

} // namespace

// Checks the four example rows two ways: byte for byte against the golden file, and against the
// authority's schema.
TEST(UGenerujRegZec25, ExampleMatchesItsGoldenDocumentAndTheAuthoritySchema)
{
    auto data = Priklad();
    const std::string xml = Xml(*data);
    // CompareWithGolden returns an empty string when the text matches and a description of the
    // difference otherwise.
    EXPECT_EQ(CompareWithGolden(xml, "forms/social/RegZec-priklad.xml"), "");
    const TXmlSchema dodane(Schema("REGZEC25_ver_1.4_0_4.xsd"), NamespaceRegZec);
    const auto chyba = dodane.Validate(xml);
    // The streamed message is evaluated only when the expectation fails, that is when chyba holds
    // an error, so dereferencing it here is sound.
    EXPECT_FALSE(chyba.has_value()) << "line " << chyba->Line << ": " << chyba->Reason;
    // The generator walks the data set to its end and leaves the cursor there.
    EXPECT_TRUE(data->Eof());
}

// Keeps the data packet shipped with the examples in step with the rows defined here, so a change
// to PrikladRadky must be mirrored in RegZec.cds.
TEST(UGenerujRegZec25, ExamplePacketHoldsTheExampleRows)
{
    auto definice = Priklad();
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("RegZec") + "RegZec.cds", *definice);
}

// Amounts must be written with a dot whatever decimal separator the format settings use.
TEST(UGenerujRegZec25, AmountsDoNotDependOnTheDecimalSeparator)
{
    auto radky = PrikladRadky();
    // Overrides the 38250 of the deregistration row with a value that has a fraction, so the
    // separator shows in the output.
    radky[1].push_back({"PrumVydelek", Kc("25000.5")});
    auto data = VytvorDataSet(PoleRegZec(), radky);
    // The same data set is generated twice. This relies on Generuj starting from the first row
    // itself, because the first run leaves the cursor at the end.
    const std::string sCarkou = Xml(*data, testcssz::SOddelovacem(','));
    EXPECT_EQ(sCarkou, Xml(*data, testcssz::SOddelovacem('.')));
    // With a comma setting, 25000.5 must still appear as "25000.5" in avgmonear.
    EXPECT_NE(sCarkou.find("avgmonear=\"25000.5\""), std::string::npos);
}

// Checks which child parts of employee, and which children of client, each action code produces,
// starting from the full registration row.
TEST(UGenerujRegZec25, TheActionChoosesTheParts)
{
    struct Case
    {
        const char* akce;
        const char* casti; // the children of "employee"
        const char* klient;
        const char* fro; // "fro" of "employee"
    };
    // A null fro means the attribute must be absent. Only actions 3, 4 and 5 write it from
    // DatumOd. " 05" must behave like "5", so a leading blank and a leading zero are tolerated in
    // the action code.
    const Case cases[] = {
        {"1", "[client comp job pens insh unemplcomp fact nocitizen forinreg ]",
         "name birth stat adr fdr taxidrezid proofid ", nullptr},
        {"2", "[client comp job unemplcomp ]", "", nullptr},
        {"3", "[client comp job insh unemplcomp fact nocitizen forinreg ]",
         "name stat adr fdr taxidrezid proofid ", "2025-03-10"},
        {"4", "[client comp job insh unemplcomp fact nocitizen forinreg ]",
         "name birth stat adr fdr taxidrezid proofid ", "2025-03-10"},
        {"5", "[client comp job ]", "", "2025-03-10"},
        {"8", "[client comp job ]", "", nullptr},
        {"10", "[client comp job ]", "", nullptr},
        {" 05", "[client comp job ]", "", "2025-03-10"},
    };
    // Each case gets a fresh one-row data set, so cases cannot affect each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.akce);
        auto radek = Prihlaseni();
        // These appended pairs override the values from Prihlaseni. DenKonce and PNPodklady "1"
        // are set so that the end-of-employment part can appear wherever an action allows it.
        radek.push_back({"Akce", Variant(c.akce)});
        radek.push_back({"DatumOd", Datum(2025, 3, 10)});
        radek.push_back({"IDZamestnani", Variant("5")});
        radek.push_back({"DenKonce", Datum(2025, 3, 31)});
        radek.push_back({"PNPodklady", Variant("1")});
        auto data = VytvorDataSet(PoleRegZec(), {radek});
        const TXmlDocument dokument = Dokument(*data);
        const TXmlNode koren = dokument.DocumentElement();
        EXPECT_EQ(Zamestnanci(koren), c.casti);
        const TXmlNode employee = koren.FindChild("employees").FindChild("employee");
        std::string klient;
        for (TXmlNode dite : employee.FindChild("client").ChildElements())
            klient += dite.LocalName() + " ";
        EXPECT_EQ(klient, c.klient);
        // Atribut yields nullopt for an absent attribute, so the null pointer in the table is
        // turned into nullopt before comparing.
        EXPECT_EQ(testcssz::Atribut(employee, "@fro"),
                  c.fro ? std::optional<std::string>(c.fro) : std::nullopt);
        EXPECT_EQ(testcssz::Atribut(employee, "client@bno"), "9003151234");
        // act is compared with the action code as TFunkce::TextDleCSSZ converts it, so " 05" is
        // checked against that conversion, not against the raw text.
        EXPECT_EQ(testcssz::Atribut(employee, "@act"), TFunkce::TextDleCSSZ(c.akce));
    }
}

// Each case appends its pairs to the registration row and reads one path below employee. A path
// with "@" reads an attribute, and nullopt means the attribute or element must be absent.
TEST(UGenerujRegZec25, ValuesFollowTheirRulesAndConditions)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku zmeny; // on the registration (A = 1) unless "Akce" is changed
        const char* cesta;   // below "employee"
        std::optional<std::string> hodnota;
    };
    // Several cases pair a contrast. A foreign house number drops its padding zeros, and one of
    // only zeros or blanks drops the whole foreign address, while the home one keeps "012". A
    // contact address needs a house number, and when the street is blank the municipality stands
    // in for it. Citizenship "CZ " with a trailing blank still counts as Czech.
    const Case cases[] = {
        {"house number abroad loses its padding zeros", {}, "client/fdr@num", "120"},
        {"house number abroad of zeros gives no block",
         {{"CRCP", Variant("00")}},
         "client/fdr",
         std::nullopt},
        {"house number abroad of blanks gives no block",
         {{"CRCP", Variant("  ")}},
         "client/fdr",
         std::nullopt},
        {"house number at home keeps its zeros", {{"AdrCP", Variant("012")}}, "client/adr@num", "012"},
        {"street missing: the municipality stands for it",
         {{"AdrUlice", Variant(" ")}},
         "client/adr@str",
         "Košice"},
        {"postcode keeps its zeros", {}, "client/adr@pnu", "04001"},
        {"contact address only with a house number",
         {{"KonObec", Variant("Praha")}},
         "client/cdr",
         std::nullopt},
        {"contact address",
         {{"KonCP", Variant(" 7 ")}, {"KonObec", Variant("Praha")}},
         "client/cdr@str",
         "Praha"},
        {"relation detail 0 is written as 1", {}, "job@relDetail", "1"},
        {"relation detail 02", {{"PPVDetail", Variant("02")}}, "job@relDetail", "2"},
        {"relation code without its zero", {}, "job@rel", "1"},
        {"no work place under health restriction 0", {}, "job@place", std::nullopt},
        {"empty health restriction allows the place", {{"ZdrOmezTyp", Variant("")}}, "job@place", "1"},
        {"empty health restriction writes the block", {{"ZdrOmezTyp", Variant("")}}, "fact/healtrest", "<>"},
        {"health restriction 0 writes none", {}, "fact/healtrest", std::nullopt},
        {"no registration id for A = 1", {}, "job@oid", std::nullopt},
        {"foreign insurer N gives none", {}, "forin", std::nullopt},
        {"empty foreign insurer gives none", {{"CiziPojKod", Variant(" ")}}, "forin", std::nullopt},
        {"foreign insurer",
         {{"CiziPojKod", Variant("X1")}, {"CiziPojStat", Variant("SK")}},
         "forin@cnt",
         "SK"},
        {"Czech citizen: no proof of identity",
         {{"Obcanstvi", Variant("CZ")}},
         "client/proofid",
         std::nullopt},
        {"Czech citizen: no permit", {{"Obcanstvi", Variant("CZ")}}, "nocitizen", std::nullopt},
        {"Czech citizen: no education code", {{"Obcanstvi", Variant("CZ")}}, "job/prof@edu", std::nullopt},
        {"Czech citizen: no place of work abroad",
         {{"Obcanstvi", Variant("CZ")}},
         "job@preplace",
         std::nullopt},
        {"CZ with a blank is a Czech citizen",
         {{"Obcanstvi", Variant("CZ ")}},
         "client/proofid",
         std::nullopt},
        {"foreigner: education code", {}, "job/prof@edu", "M"},
        {"foreigner: permit reason without its zero", {}, "nocitizen@perm", "1"},
        {"pension type 0 is left out for A = 1", {}, "pens@typ", std::nullopt},
        {"pension flags for A = 1", {}, "pens@early", "N"},
        {"pension", {{"DuchodTyp", Variant("03")}, {"DuchodOd", Datum(2020, 1, 1)}}, "pens@typ", "3"},
        {"pension for A = 3 only with its type",
         {{"Akce", Variant("3")}, {"DuchodTyp", Variant("3")}},
         "pens@early",
         std::nullopt},
        {"small-scale flag for A = 1", {}, "job@sme", "N"},
        {"no small-scale flag for A = 3", {{"Akce", Variant("3")}}, "job@sme", std::nullopt},
        {"no end: no death flag", {}, "job@endbydeath", std::nullopt},
        {"end by death",
         {{"DenKonce", Datum(2025, 3, 31)}, {"PNPodklady", Variant("1")}},
         "job@endbydeath",
         "N"},
        {"benefit data: reason 0 left out",
         {{"DenKonce", Datum(2025, 3, 31)}, {"PNPodklady", Variant("0")}, {"PNDruhZam", Variant("001")}},
         "unemplcomp@rsn",
         std::nullopt},
        {"benefit data: kind of employment",
         {{"DenKonce", Datum(2025, 3, 31)}, {"PNPodklady", Variant("0")}, {"PNDruhZam", Variant("001")}},
         "unemplcomp@typeempl",
         "1"},
        {"benefit data: reason for ending the employment",
         {{"DenKonce", Datum(2025, 3, 31)},
          {"PNPodklady", Variant("0")},
          {"PNDruhZam", Variant("001")},
          {"DuvodKonPP", Variant(52)}},
         "unemplcomp@rsnterempl",
         "52"},
        {"benefit data: empty pension period",
         {{"DenKonce", Datum(2025, 3, 31)}, {"PNPodklady", Variant("0")}},
         "unemplcomp/pensionperiod@fro",
         std::nullopt},
        {"benefit data: pension period",
         {{"DenKonce", Datum(2025, 3, 31)}, {"PNPodklady", Variant("0")}, {"PNDuchodOd", Datum(2024, 1, 1)}},
         "unemplcomp/pensionperiod@fro",
         "2024-01-01"},
        {"no benefit data: only the reason",
         {{"DenKonce", Datum(2025, 3, 31)}, {"PNPodklady", Variant("1")}, {"OdstupneNalezi", Variant(true)}},
         "unemplcomp@belong",
         std::nullopt},
        {"no benefit data: reason",
         {{"DenKonce", Datum(2025, 3, 31)}, {"PNPodklady", Variant("1")}},
         "unemplcomp@rsn",
         "1"},
        {"foreign law only with its flag",
         {{"CiziPravoStat", Variant("SK")}},
         "forinreg@state",
         std::nullopt},
        {"foreign law",
         {{"CiziPravo", Variant(true)}, {"CiziPravoStat", Variant("SK")}},
         "forinreg@juris",
         "A"},
        {"A = 8: did not start",
         {{"Akce", Variant("8")}, {"IDZamestnani", Variant("9")}},
         "job@notstart",
         "N"},
        {"A = 8: registration id", {{"Akce", Variant("8")}, {"IDZamestnani", Variant("9")}}, "job@oid", "9"},
        {"A = 8: no start date", {{"Akce", Variant("8")}}, "job@fro", std::nullopt},
        {"sequence from the field", {{"Poradi", Variant(7)}}, "@sqnr", "7"},
        {"sequence 0 left out", {{"Poradi", Variant(0)}}, "@sqnr", std::nullopt},
    };
    // The registration row already holds every field a case may override, so a case only lists the
    // differences.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        auto radek = Prihlaseni();
        // The changes go after the base pairs so that they win over the values from Prihlaseni.
        radek.insert(radek.end(), c.zmeny.begin(), c.zmeny.end());
        auto data = VytvorDataSet(PoleRegZec(), {radek});
        const TXmlDocument dokument = Dokument(*data);
        const TXmlNode employee = dokument.DocumentElement().FindChild("employees").FindChild("employee");
        EXPECT_EQ(testcssz::Atribut(employee, c.cesta), c.hodnota);
    }
}

// Checks that rows are written in data set order and that the root attributes are fixed. It also
// checks that an empty data set still yields an empty employees element instead of none.
TEST(UGenerujRegZec25, RowsInDataSetOrderAndAnEmptyDataSet)
{
    auto data = Priklad();
    const TXmlDocument dokument = Dokument(*data);
    std::string poradi;
    for (TXmlNode e : testcssz::Prvky(dokument.DocumentElement().FindChild("employees"), "employee"))
        poradi += e.Attribute("act");
    // Concatenating the act attributes of the four example rows gives "1238", their order in
    // PrikladRadky.
    EXPECT_EQ(poradi, "1238");
    EXPECT_EQ(dokument.DocumentElement().Attribute("version"), "1.4");
    EXPECT_EQ(dokument.DocumentElement().Attribute("partialAccept"), "false");
    // The root must not contain a VENDOR child.
    EXPECT_FALSE(dokument.DocumentElement().FindChild("VENDOR"));

    // Zero rows: the generator must still write the employees container, which the following
    // checks require to be present and empty.
    auto prazdna = VytvorDataSet(PoleRegZec(), {});
    const TXmlDocument prazdny = Dokument(*prazdna);
    EXPECT_TRUE(prazdny.DocumentElement().FindChild("employees"));
    EXPECT_TRUE(prazdny.DocumentElement().FindChild("employees").ChildElements().empty());
}

// A field that must hold an integer but doesn't makes generation fail with a Czech message naming
// the field and the 1-based row.
TEST(UGenerujRegZec25, ABadActionOrBenefitReasonIsRefusedWithItsFieldAndRow)
{
    struct Case
    {
        THodnotyRadku zmeny; // on the third example row
        std::string chyba;
    };
    // An empty action and "1a" are both refused. PNPodklady " " is a blank, not an empty value,
    // and is refused too. DenKonce is added alongside it because the change row has no end date of
    // its own.
    const Case cases[] = {
        {{{"Akce", Variant("")}}, "Neplatné celé číslo v poli Akce na řádku 3: \"\""},
        {{{"Akce", Variant("1a")}}, "Neplatné celé číslo v poli Akce na řádku 3: \"1a\""},
        {{{"DenKonce", Datum(2025, 3, 31)}, {"PNPodklady", Variant(" ")}},
         "Neplatné celé číslo v poli PNPodklady na řádku 3: \" \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chyba);
        auto radky = PrikladRadky();
        // radky[2] is the change row, which the message reports as row 3.
        radky[2].insert(radky[2].end(), c.zmeny.begin(), c.zmeny.end());
        auto data = VytvorDataSet(PoleRegZec(), radky);
        // testcssz::Chyba runs the generation and returns the message of what it threw, or "no
        // error" when nothing was thrown.
        EXPECT_EQ(testcssz::Chyba([&] { Xml(*data); }), c.chyba);
    }
    // A trailing blank is trimmed, not refused.
    auto radky = PrikladRadky();
    // "3 " overrides the action of the change row. The trailing blank must be trimmed, so
    // generation succeeds.
    radky[2].push_back({"Akce", Variant("3 ")});
    auto data = VytvorDataSet(PoleRegZec(), radky);
    EXPECT_EQ(testcssz::Chyba([&] { Xml(*data); }), "no error");
}

// The generator does not refuse an empty district code itself. It writes it, and the schema check
// rejects the file.
TEST(UGenerujRegZec25, AnEmptyDistrictCodeIsWrittenAndTheSchemaRefusesIt)
{
    // The district code is required: an empty one is left to the schema check after the save.
    auto radky = PrikladRadky();
    radky[0].push_back({"OkresSoc", Variant("")});
    auto data = VytvorDataSet(PoleRegZec(), radky);
    const TXmlSchema xsd(Schema("REGZEC25_ver_1.4_0_4.xsd"), NamespaceRegZec);
    const auto chyba = xsd.Validate(Xml(*data));
    ASSERT_TRUE(chyba.has_value());
    // The schema's reason must mention "dep", the attribute the district code is written to.
    EXPECT_NE(chyba->Reason.find("dep"), std::string::npos) << chyba->Reason;
    auto dobra = Priklad();
    // The unchanged example passes, which shows that the refusal comes from the emptied district
    // code alone.
    EXPECT_FALSE(xsd.Validate(Xml(*dobra)).has_value());
}
