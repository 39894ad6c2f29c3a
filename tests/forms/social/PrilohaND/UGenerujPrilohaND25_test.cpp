/*
 * Tests the generator of the sickness-benefit attachment against the NEMPRI25 schema. A data set
 * is built from the field list of PolePrilohaND and rows of values, and handed to
 * TGenerujPrilohaND25 by pointer. After Generuj the XML is compared with a golden file, validated,
 * or searched by path for single elements. Every example row starts from the shared values of
 * Zaklad, and each case appends its changes to one example row before the data set is made.
 * Refusals are checked by their exact message and by a file that must keep its old content. The
 * print columns derived from the same rows are tested last.
 */
#include "forms/social/PrilohaND/UGenerujPrilohaND25.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/PrilohaND/UTiskoveSloupcePrilohaND.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/GoldenXml.h"

#include "support/ExceptionMessage.h"

#include <tuple>

#include <gtest/gtest.h>

namespace {

using testcssz::Text;

// Builds the field definitions of the attachment's data set: text fields of width 60, flags,
// dates, two integer and two amount fields, then three fields of width 10 for each of the twelve
// months of the decisive period.
std::vector<TPoleDef> PolePrilohaND()
{
    using enum TFieldType;
    std::vector<TPoleDef> pole;
    for (const char* nazev : {"KodOSSZ",
                              "CisloDPN",
                              "CisloOCR",
                              "CisloDlOCR",
                              "CisloPPM",
                              "CisloOtcovska",
                              "Jmeno",
                              "Prijmeni",
                              "RodneCislo",
                              "VarSym",
                              "ICO",
                              "Firma",
                              "KodCinnosti",
                              "DruhDuchodu",
                              "telefon",
                              "email",
                              "kontakt",
                              "PredcisliUctu",
                              "UcetBanky",
                              "KodBanky",
                              "SpecSymbol",
                              "IBAN",
                              "UcetBankyCizi",
                              "NazevUctuPrijemce",
                              "NazevBanky",
                              "TypIDBanky",
                              "IDKodBanky",
                              "UliceBanky",
                              "CisloPopisneBanky",
                              "CisloOrientacniBanky",
                              "ObecBanky",
                              "PSCBanky",
                              "KodStatuBanky",
                              "Obec",
                              "Ulice",
                              "CisloPopisne",
                              "CisloOrientacni",
                              "PSC"})
        pole.push_back({nazev, ftString, 60});
    for (const char* nazev : {"JeNemoc",      "JeOCR",        "JeDlOCR",     "JePPM",           "JeOtcovska",
                              "JePrispevek",  "JeZahranicni", "Opravne",     "OCRVznik",        "OCRTrvani",
                              "OCRUkonceni",  "Pracoval",     "IsDuchod",    "IsStudent",       "IsPrazdniny",
                              "IsDovolena",   "IsVolno",      "IsPPMDo4Let", "IsPrevodNaJinou", "IsExekuce",
                              "IsInsolvence", "IsUcetCR",     "IsUcetCizi",  "IsPoukazka",      "IsHotovost"})
        pole.push_back({nazev, ftBoolean});
    for (const char* nazev : {"Nastup", "Vystup", "ObdobiOd", "ObdobiDo", "VolnoObdobiOd", "VolnoObdobiDo",
                              "DiteNarozeno", "DatumNaJinou"})
        pole.push_back({nazev, ftDate});
    pole.push_back({"PravPrijem", ftInteger});
    pole.push_back({"ZapPrijemMR", ftInteger});
    pole.push_back({"Odpracoval", ftCurrency});
    pole.push_back({"DelkaSmeny", ftCurrency});
    // The month names live in a static vector, filled only on the first call, so the pointers
    // taken by c_str() below stay valid after the function returns and on every later call.
    static std::vector<std::string> mesice;
    if (mesice.empty())
        for (int m = 1; m <= 12; ++m)
            for (const char* predpona : {"Mesic", "Zaklad", "Vylouceno"})
                mesice.push_back(predpona + std::string(m < 10 ? "0" : "") + std::to_string(m));
    for (std::size_t i = 0; i < mesice.size(); ++i)
        pole.push_back({mesice[i].c_str(), i % 3 == 0 ? ftString : i % 3 == 1 ? ftCurrency : ftInteger, 10});
    return pole;
}

// Pads a month number to the two digits used in field suffixes and in MM: NN(3) is "03" and NN(12)
// is "12".
std::string NN(int mesic)
{
    return (mesic < 10 ? "0" : "") + std::to_string(mesic);
}

// What every claim of the example shares: the employer, the decisive period 03/2024-02/2025 and the contact.
THodnotyRadku Zaklad(THodnotyRadku zmeny)
{
    THodnotyRadku radek = {{"KodOSSZ", Variant("0512")},
                           {"VarSym", Variant("4012345678")},
                           {"ICO", Variant("04512345")},
                           {"Firma", Variant("3D Tisk Dub s.r.o.")},
                           {"KodCinnosti", Variant("1")},
                           {"Nastup", Datum(2019, 4, 1)},
                           {"ObdobiOd", Datum(2024, 3, 1)},
                           {"ObdobiDo", Datum(2025, 2, 28)},
                           {"Pracoval", Variant(true)},
                           {"Odpracoval", Kc("4.5")},
                           {"DelkaSmeny", Kc("8")},
                           {"telefon", Variant("+420543210987")},
                           {"email", Variant("mzdy@tiskdub.cz")},
                           {"kontakt", Variant("Eva Malá")}};
    for (int m = 1; m <= 12; ++m) {
        // Numbers 1 to 12 become the months March 2024 to February 2025: m = 1 gives (2 % 12) + 1
        // = 3, m = 10 gives 12, m = 11 gives 1 and m = 12 gives 2.
        const int mesic = (m + 1) % 12 + 1;
        // Months 1 to 10 fall in 2024, so Mesic01 is "03/2024", Mesic10 is "12/2024" and Mesic11
        // is "01/2025".
        const int rok = m <= 10 ? 2024 : 2025;
        radek.push_back({"Mesic" + NN(m), Variant(NN(mesic) + "/" + std::to_string(rok))});
        // The total of the bases is 32150.75 + 11 × 31000 = 373150.75, the figure the separator
        // test looks for.
        radek.push_back({"Zaklad" + NN(m), Kc(m == 1 ? "32150.75" : "31000")});
        // Only month 7 has excluded days (3), which the tests add to when checking the totals of
        // excluded days.
        radek.push_back({"Vylouceno" + NN(m), Variant(m == 7 ? 3 : 0)});
    }
    // The changes go after the shared values. Cases that set a shared field, such as Mesic03 or
    // Vystup, count on the later entry being the one stored.
    radek.insert(radek.end(), zmeny.begin(), zmeny.end());
    return radek;
}

// The example of examples/PrilohaND/: sickness with twelve months and unpaid leave, care with an expected
// income and two payment ways, allowance with blank months and a postal order, long-term care with a
// foreign account.
std::vector<THodnotyRadku> PrikladRadky()
{
    // The allowance claim: not worked, a child under four born in 2023, paid by postal order to
    // the home address given here.
    THodnotyRadku prispevek = {{"JePrispevek", Variant(true)},
                               {"Jmeno", Variant("Lucie")},
                               {"Prijmeni", Variant("Horáková")},
                               {"RodneCislo", Variant("9055124562")},
                               {"Pracoval", Variant(false)},
                               {"IsPPMDo4Let", Variant(true)},
                               {"DiteNarozeno", Datum(2023, 6, 2)},
                               {"IsPoukazka", Variant(true)},
                               {"Obec", Variant("Brno")},
                               {"Ulice", Variant("Husova")},
                               {"CisloPopisne", Variant("12")},
                               {"CisloOrientacni", Variant("5a")},
                               {"PSC", Variant("60200")}};
    for (int m = 9; m <= 12; ++m) {
        // Months 9 to 12 are left unused, once as an empty string and three times as two blanks,
        // with zero bases. This gives the allowance row its blank months.
        prispevek.push_back({"Mesic" + NN(m), Variant(m == 9 ? "" : "  ")});
        prispevek.push_back({"Zaklad" + NN(m), Kc("0")});
    }
    // The rows in order are sickness, care, allowance and long-term care. Index 0, the sickness
    // claim, is the base of most cases below, and index 1, the care claim, is the base of the
    // refusal cases.
    return {
        Zaklad({{"JeNemoc", Variant(true)},
                {"CisloDPN", Variant("EP1234567")},
                {"Jmeno", Variant("Jan")},
                {"Prijmeni", Variant("Novák")},
                {"RodneCislo", Variant(" 8001011238 ")},
                {"Vystup", Datum(2025, 6, 30)},
                {"ZapPrijemMR", Variant(2)},
                {"IsStudent", Variant(true)},
                {"IsVolno", Variant(true)},
                {"VolnoObdobiOd", Datum(2025, 1, 6)},
                {"VolnoObdobiDo", Datum(2025, 1, 10)},
                {"IsPrevodNaJinou", Variant(true)},
                {"DatumNaJinou", Datum(2025, 2, 3)},
                {"IsUcetCR", Variant(true)},
                {"PredcisliUctu", Variant("19")},
                {"UcetBanky", Variant("2000145399")},
                {"KodBanky", Variant("0800")}}),
        Zaklad({{"JeOCR", Variant(true)},
                {"CisloOCR", Variant("OC7654321")},
                {"Jmeno", Variant("Marie")},
                {"Prijmeni", Variant("Dvořáková")},
                {"RodneCislo", Variant("8562153457")},
                {"PravPrijem", Variant(28000)},
                {"OCRVznik", Variant(true)},
                {"IsDuchod", Variant(true)},
                {"DruhDuchodu", Variant("S")},
                {"IsUcetCR", Variant(true)},
                {"UcetBanky", Variant("123457")},
                {"KodBanky", Variant("0100")},
                {"SpecSymbol", Variant("42")},
                {"IsHotovost", Variant(true)}}),
        Zaklad(prispevek),
        Zaklad({{"JeDlOCR", Variant(true)},
                {"CisloDlOCR", Variant("DL0001234")},
                {"Jmeno", Variant("Tomáš")},
                {"Prijmeni", Variant("Král")},
                {"RodneCislo", Variant("7503031118")},
                {"JeZahranicni", Variant(true)},
                {"OCRTrvani", Variant(true)},
                {"IsVolno", Variant(true)},
                {"VolnoObdobiOd", Datum(2025, 2, 10)},
                {"IsUcetCizi", Variant(true)},
                {"KodStatuBanky", Variant("DE")},
                {"IBAN", Variant("DE89370400440532013000")},
                {"NazevUctuPrijemce", Variant("Tomas Kral")},
                {"NazevBanky", Variant("Commerzbank")},
                {"TypIDBanky", Variant("BIC")},
                {"IDKodBanky", Variant("COBADEFFXXX")},
                {"ObecBanky", Variant("Köln")}}),
    };
}

// Builds the whole four-row example as a data set.
std::unique_ptr<TClientDataSet> Priklad()
{
    return VytvorDataSet(PolePrilohaND(), PrikladRadky());
}

// Runs the generator over the data set and returns the document as text. The format settings allow
// the same data to be rendered under another decimal separator.
std::string Generuj(TClientDataSet& data, const TFormatSettings& nastaveni = FormatSettings())
{
    TGenerujPrilohaND25 generator(nastaveni);
    // The generator only receives a pointer, so the data set must outlive it.
    generator.FDataSetPrilohaND = &data;
    generator.Generuj();
    return generator.Dokument().SaveToString();
}

TXmlSchema SchemaNEMPRI()
{
    // Pairs the schema file with its namespace, so documents validate only if written in that
    // namespace.
    return TXmlSchema(Schema("NEMPRI25.xsd"), NamespaceCSSZ("/nem/NEMPRI25"));
}

// The first example row with the changes.
std::unique_ptr<TClientDataSet> PrvniRadek(const THodnotyRadku& zmeny)
{
    // The first example row already holds the shared values of Zaklad, so the changes are appended
    // after both and the result becomes a one-row data set.
    THodnotyRadku radek = PrikladRadky()[0];
    radek.insert(radek.end(), zmeny.begin(), zmeny.end());
    return VytvorDataSet(PolePrilohaND(), {radek});
}

} // namespace

TEST(UGenerujPrilohaND25, ExampleMatchesItsGoldenDocumentAndTheSchema)
{
    auto data = Priklad();
    const std::string xml = Generuj(*data);
    EXPECT_EQ(CompareWithGolden(xml, "forms/social/PrilohaND-priklad.xml"), "");
    // Validate returns an empty optional when the document conforms, or the first finding with its
    // line and reason.
    const auto chyba = SchemaNEMPRI().Validate(xml);
    // Gtest evaluates the streamed message only when the expectation fails, so chyba is
    // dereferenced only when it holds a finding.
    EXPECT_FALSE(chyba.has_value()) << "line " << chyba->Line << ": " << chyba->Reason;
    // After Generuj the cursor stands at the end, so the generator has walked every row of the
    // data set.
    EXPECT_TRUE(data->Eof());
}

TEST(UGenerujPrilohaND25, ExamplePacketHoldsTheExampleRows)
{
    auto definice = Priklad();
    // Checks the packet file in the example folder against the data set built here, so the shipped
    // example and PrikladRadky stay the same.
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("PrilohaND") + "PrilohaND.cds", *definice);
}

TEST(UGenerujPrilohaND25, SameDocumentUnderPointAndCommaProfiles)
{
    auto data = Priklad();
    // The same data rendered with a comma and with a point as the decimal separator must give
    // identical text, with amounts written with a point.
    const std::string sCarkou = Generuj(*data, testcssz::SOddelovacem(','));
    EXPECT_EQ(sCarkou, Generuj(*data, testcssz::SOddelovacem('.')));
    EXPECT_NE(sCarkou.find("<zapocitatelnyPrijem>32150.75</zapocitatelnyPrijem>"), std::string::npos);
    // 32150.75 for March 2024 plus 31000 for each of the other eleven months.
    EXPECT_NE(sCarkou.find("<zapocitatelnyPrijemCelkem>373150.75</zapocitatelnyPrijemCelkem>"),
              std::string::npos);
}

TEST(UGenerujPrilohaND25, RowsFollowTheirRules)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku zmeny; // on the first example row, a sickness claim
        const char* cesta;   // below "datovaVeta"
        // std::nullopt means the element must be absent, while "" means it is present and empty.
        std::optional<std::string> hodnota;
    };
    // Worked figures: with Mesic01 to Mesic03 unused, the first listed month is Mesic04, June
    // 2024, hence "6". Changing Zaklad12 from 31000 to 1000 gives 373150.75 − 30000 = 343150.75.
    // Vylouceno12 = 4 plus the 3 days of month 7 gives 7.
    const Case cases[] = {
        {"last flag wins",
         {{"JeDlOCR", Variant(true)}, {"CisloDlOCR", Variant("DLO99")}},
         "dokument/druhDavky",
         "DLO"},
        {"its decision number",
         {{"JeDlOCR", Variant(true)}, {"CisloDlOCR", Variant("DLO99")}},
         "dokument/cisloRozhodnuti",
         "DLO99"},
        {"its benefit element",
         {{"JeDlOCR", Variant(true)}, {"OCRVznik", Variant(true)}},
         "davka/dlo/dloVznik",
         "true"},
        {"allowance has no decision number",
         {{"JeNemoc", Variant(false)}, {"JePrispevek", Variant(true)}},
         "dokument/cisloRozhodnuti",
         ""},
        {"allowance element",
         {{"JePrispevek", Variant(true)}},
         "davka/vpm/potvrzeniZamestnavatele/exekuce",
         "0"},
        {"empty sick-note number saves", {{"CisloDPN", Variant("")}}, "dokument/cisloRozhodnuti", ""},
        {"office code without leading zero", {}, "dokument/kodOSSZ", "512"},
        {"variable symbol", {{"VarSym", Variant(" 1234567890")}}, "zamestnani/VSZamestnavatel", "1234567890"},
        {"company name keeps its digits", {}, "zamestnani/nazevZamestnavatel", "3D Tisk Dub s.r.o."},
        {"birth number trimmed", {}, "pojistenec/rodneCislo", "8001011238"},
        {"expected income",
         {{"PravPrijem", Variant(25000)}},
         "rozhodneObdobi/pravdepodobnaVysePrijmu",
         "25000"},
        {"expected income: no months",
         {{"PravPrijem", Variant(25000)}},
         "rozhodneObdobi/seznamObdobi",
         std::nullopt},
        {"expected income: no totals",
         {{"PravPrijem", Variant(25000)}},
         "rozhodneObdobi/zapocitatelnyPrijemCelkem",
         std::nullopt},
        {"month 03/2024 as 3", {}, "rozhodneObdobi/seznamObdobi/obdobi/kalendarniMesic", "3"},
        {"its year", {}, "rozhodneObdobi/seznamObdobi/obdobi/kalendarniRok", "2024"},
        {"unused month as the legacy application writes it",
         {{"Mesic01", Variant("  /    ")}, {"Mesic02", Variant("  /    ")}, {"Mesic03", Variant("  /    ")}},
         "rozhodneObdobi/seznamObdobi/obdobi/kalendarniMesic",
         "6"},
        {"trailing blank of the wide field",
         {{"Mesic01", Variant("  /    ")}, {"Mesic02", Variant("  /    ")}, {"Mesic03", Variant("07/2024 ")}},
         "rozhodneObdobi/seznamObdobi/obdobi/kalendarniMesic",
         "7"},
        {"trailing blank: its year",
         {{"Mesic03", Variant("07/2024 ")}},
         "rozhodneObdobi/seznamObdobi/obdobi/kalendarniRok",
         "2024"},
        {"any separator between month and year",
         {{"Mesic01", Variant("  /    ")}, {"Mesic02", Variant("  /    ")}, {"Mesic03", Variant("12-2024")}},
         "rozhodneObdobi/seznamObdobi/obdobi/kalendarniMesic",
         "12"},
        {"blank month still counted",
         {{"Mesic12", Variant("  ")}, {"Zaklad12", Kc("1000")}, {"Vylouceno12", Variant(4)}},
         "rozhodneObdobi/zapocitatelnyPrijemCelkem",
         "343150.75"},
        {"blank month days counted",
         {{"Mesic12", Variant("  ")}, {"Vylouceno12", Variant(4)}},
         "rozhodneObdobi/vylouceneDnyCelkem",
         "7"},
        {"no month used: no list",
         {{"Mesic01", Variant("")},
          {"Mesic02", Variant("")},
          {"Mesic03", Variant("")},
          {"Mesic04", Variant("")},
          {"Mesic05", Variant("")},
          {"Mesic06", Variant("")},
          {"Mesic07", Variant("")},
          {"Mesic08", Variant("")},
          {"Mesic09", Variant("")},
          {"Mesic10", Variant("")},
          {"Mesic11", Variant("")},
          {"Mesic12", Variant("")}},
         "rozhodneObdobi/seznamObdobi",
         std::nullopt},
        {"not worked: no hours",
         {{"Pracoval", Variant(false)}},
         "davka/nem/potvrzeniZamestnavatele/pocetOdpracovanychHodin",
         std::nullopt},
        {"not worked: small income still",
         {{"Pracoval", Variant(false)}, {"ZapPrijemMR", Variant(0)}},
         "davka/nem/potvrzeniZamestnavatele/prijemMalyRozsah",
         "0"},
        {"worked hours", {}, "davka/nem/potvrzeniZamestnavatele/pocetOdpracovanychHodin", "4.5"},
        {"empty end left out", {{"Vystup", Variant()}}, "zamestnani/zamestnanDo", std::nullopt},
        {"end date", {}, "zamestnani/zamestnanDo", "2025-06-30"},
        {"leave end from its field", {}, "davka/nem/potvrzeniZamestnavatele/volnoBezNahradyDo", "2025-01-10"},
        {"leave end unset left out",
         {{"VolnoObdobiDo", Variant()}},
         "davka/nem/potvrzeniZamestnavatele/volnoBezNahradyDo",
         std::nullopt},
        {"leave start", {}, "davka/nem/potvrzeniZamestnavatele/volnoBezNahradyOd", "2025-01-06"},
        {"leave date 0 left out",
         {{"VolnoObdobiOd", Variant::FromDate(0)}},
         "davka/nem/potvrzeniZamestnavatele/volnoBezNahradyOd",
         std::nullopt},
        {"transfer date", {}, "davka/nem/potvrzeniZamestnavatele/datumNaJinouPraci", "2025-02-03"},
        {"no pension: no kind",
         {{"DruhDuchodu", Variant("S")}},
         "davka/nem/potvrzeniZamestnavatele/druhDuchodu",
         std::nullopt},
        {"empty contact left out", {{"telefon", Variant(" ")}}, "kontaktPracovnik/telefon", std::nullopt},
        {"contact", {}, "kontaktPracovnik/kontaktniPracovnik", "Eva Malá"},
        {"other notes one empty element", {}, "dalsiSdeleni", ""},
        {"care flags",
         {{"JeOCR", Variant(true)}, {"OCRUkonceni", Variant(true)}},
         "davka/ose/oseUkonceni",
         "true"},
        {"care has an empty request", {{"JeDlOCR", Variant(true)}}, "davka/dlo/zadostODavku", ""},
        {"account and cash", {{"IsHotovost", Variant(true)}}, "platebniSpojeni/vyplatitHotovost", "1"},
        {"bank code kept", {}, "platebniSpojeni/ucetCZ/bankaKod", "0800"},
        {"no special symbol left out", {}, "platebniSpojeni/ucetCZ/specSymbol", std::nullopt},
    };
    // The schema is loaded once and used for the document of every case.
    const TXmlSchema schema = SchemaNEMPRI();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        auto data = PrvniRadek(c.zmeny);
        TGenerujPrilohaND25 generator;
        generator.FDataSetPrilohaND = data.get();
        generator.Generuj();
        // Paths are read below the first "datovaVeta" element; at(0) throws if the document has
        // none.
        const TXmlNode veta = testcssz::Prvky(generator.Dokument().DocumentElement(), "datovaVeta").at(0);
        // Text gives the element's text, or no value when the path finds no element, so it
        // compares directly with hodnota.
        EXPECT_EQ(Text(veta, c.cesta), c.hodnota);
        const std::string xml = generator.Dokument().SaveToString();
        // Schema findings are reported only for documents without a <ppm> element.
        if (const auto chyba = schema.Validate(xml); chyba && xml.find("<ppm>") == std::string::npos)
            ADD_FAILURE() << "line " << chyba->Line << ": " << chyba->Reason;
    }
}

TEST(UGenerujPrilohaND25, PaymentWaysInTheSchemaOrder)
{
    auto data = PrvniRadek({{"IsHotovost", Variant(true)},
                            {"IsPoukazka", Variant(true)},
                            {"Obec", Variant("Brno")},
                            {"CisloPopisne", Variant("7")},
                            {"PSC", Variant("60200")}});
    TGenerujPrilohaND25 generator;
    generator.FDataSetPrilohaND = data.get();
    generator.Generuj();
    const TXmlNode spojeni = testcssz::Prvky(generator.Dokument().DocumentElement(), "datovaVeta")
                                 .at(0)
                                 .FindChild("platebniSpojeni");
    std::string poradi;
    for (TXmlNode prvek : spojeni.ChildElements())
        poradi += prvek.LocalName() + " ";
    // Checks the expected order of the payment elements; each name is followed by one blank,
    // including the last.
    EXPECT_EQ(poradi, "vyplatitUcetCR vyplatitAdresa vyplatitHotovost adresa ucetCZ ");
    EXPECT_FALSE(SchemaNEMPRI().Validate(generator.Dokument().SaveToString()).has_value());
}

TEST(UGenerujPrilohaND25, MaternityAndPaternityAreRefusedForLackOfTheInsuredsRequest)
{
    // The data hold nothing of the insured's request, which the schema requires of both claims: one message
    // naming the row, the claim and its decision, and no document.
    for (const auto& [priznak, pole, kod] :
         {std::tuple{"JePPM", "CisloPPM", "PPM"}, std::tuple{"JeOtcovska", "CisloOtcovska", "OPP"}}) {
        SCOPED_TRACE(priznak);
        // Two rows, care first, so the sickness row edited below is row 2 of the message.
        auto data = VytvorDataSet(PolePrilohaND(), {PrikladRadky()[1], PrikladRadky()[0]});
        // Last moves to the second record, which is edited in place before the generator runs.
        data->Last();
        data->Edit();
        data->FieldByName(priznak)->SetAsBoolean(true);
        data->FieldByName(pole)->SetAsString("R-77");
        data->Post();
        TGenerujPrilohaND25 generator;
        generator.FDataSetPrilohaND = data.get();
        // ExceptionMessage runs the lambda and yields the text of what it throws. The message
        // names the row counted from 1, the claim code and its decision number in quotes.
        EXPECT_EQ(
            ExceptionMessage([&] { generator.Generuj(); }),
            std::string("Řádek 2: dávka ") + kod +
                " (číslo rozhodnutí \"R-77\") neobsahuje žádost pojištěnce (zadostODavku); podání bez ní "
                "úřad odmítne");
    }
}

TEST(UGenerujPrilohaND25, BadRowsAreRefusedAndNoFileIsWritten)
{
    struct Case
    {
        THodnotyRadku zmeny; // on the second example row
        std::string chyba;
    };
    // Worked totals: Vylouceno01 = 997 plus the 3 days of month 7 is 1000, one above 999. Two
    // INT32_MAX values plus 3 give 4294967297, so the sum is kept in 64 bits without wrapping.
    // 9999658999.01 + 11 × 31000 = 9999999999.01, just above the limit. Two 900-trillion amounts
    // pass the largest amount the type holds, and are reported as more than that value. PravPrijem
    // is set to 0 so the month fields are read at all.
    const Case cases[] = {
        {{{"JeOCR", Variant(false)}}, "Žádný typ dávky nebyl nastaven (řádek 2)"},
        {{{"Nastup", Variant()}}, "Řádek 2: pole \"Nastup\" neobsahuje datum"},
        {{{"ObdobiOd", Variant::FromDate(0)}}, "Řádek 2: pole \"ObdobiOd\" neobsahuje datum"},
        {{{"ObdobiDo", Variant()}}, "Řádek 2: pole \"ObdobiDo\" neobsahuje datum"},
        {{{"PravPrijem", Variant(0)}, {"Mesic03", Variant("13/2024")}},
         "Řádek 2: pole \"Mesic03\" neobsahuje měsíc ve tvaru MM/RRRR"},
        {{{"PravPrijem", Variant(0)}, {"Mesic03", Variant("3/2024")}},
         "Řádek 2: pole \"Mesic03\" neobsahuje měsíc ve tvaru MM/RRRR"},
        {{{"PravPrijem", Variant(0)}, {"Mesic12", Variant("12/1899")}},
         "Řádek 2: pole \"Mesic12\" neobsahuje měsíc ve tvaru MM/RRRR"},
        {{{"PravPrijem", Variant(0)}, {"Mesic12", Variant("12/20x4")}},
         "Řádek 2: pole \"Mesic12\" neobsahuje měsíc ve tvaru MM/RRRR"},
        {{{"PravPrijem", Variant(0)}, {"Mesic12", Variant("12")}},
         "Řádek 2: pole \"Mesic12\" neobsahuje měsíc ve tvaru MM/RRRR"},
        {{{"PravPrijem", Variant(0)}, {"Mesic01", Variant("00/2024")}},
         "Řádek 2: pole \"Mesic01\" neobsahuje měsíc ve tvaru MM/RRRR"},
        // The totals in 64 bits and as an amount, refused above what the schema takes; month 7 holds 3 days.
        {{{"PravPrijem", Variant(0)}, {"Vylouceno01", Variant(997)}},
         "Řádek 2: součet polí \"Vylouceno01\" až \"Vylouceno12\" (1000) je větší, než úřad přijme (nejvýše "
         "999). Zkontrolujte hodnoty těchto polí."},
        {{{"PravPrijem", Variant(0)},
          {"Vylouceno01", Variant(INT32_MAX)},
          {"Vylouceno02", Variant(INT32_MAX)}},
         "Řádek 2: součet polí \"Vylouceno01\" až \"Vylouceno12\" (4294967297) je větší, než úřad přijme "
         "(nejvýše 999). Zkontrolujte hodnoty těchto polí."},
        {{{"PravPrijem", Variant(0)}, {"Zaklad01", Kc("9999658999.01")}},
         "Řádek 2: součet polí \"Zaklad01\" až \"Zaklad12\" (9\u2009999\u2009999\u2009999,01) je větší, než "
         "úřad přijme (nejvýše 9\u2009999\u2009999\u2009999). Zkontrolujte hodnoty těchto polí."},
        {{{"PravPrijem", Variant(0)},
          {"Zaklad01", Kc("900000000000000")},
          {"Zaklad02", Kc("900000000000000")}},
         "Řádek 2: součet polí \"Zaklad01\" až \"Zaklad12\" (více než "
         "922\u2009337\u2009203\u2009685\u2009477,5807) je větší, než úřad přijme (nejvýše "
         "9\u2009999\u2009999\u2009999). Zkontrolujte hodnoty těchto polí."},
    };
    TTempFolder folder;
    const std::string soubor = folder.File("PrilohaND.xml");
    // The file exists with known content before each case, so any write by a refused generation
    // would show as a changed file.
    WriteFile(soubor, "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chyba);
        auto radky = PrikladRadky();
        // The changes go onto the care claim at index 1, which is why every message names row 2.
        radky[1].insert(radky[1].end(), c.zmeny.begin(), c.zmeny.end());
        auto data = VytvorDataSet(PolePrilohaND(), radky);
        TGenerujPrilohaND25 generator;
        generator.FDataSetPrilohaND = data.get();
        EXPECT_EQ(testcssz::Chyba([&] {
                      generator.Generuj();
                      generator.Uloz(soubor);
                  }),
                  c.chyba);
        // Each refusal must leave the earlier content in place: Generuj throws before Uloz runs.
        EXPECT_EQ(ReadFile(soubor), "old");
    }
}

TEST(UGenerujPrilohaND25, EmptyDataSetOrMissingFieldSavesNothing)
{
    TTempFolder folder;
    // The empty data set goes through a file and is reopened as a packet, so the message can name
    // the file it came from.
    VytvorDataSet(PolePrilohaND(), {})->SaveToFile(folder.File("PrilohaND.cds"));
    auto prazdna = testcssz::OtevriPaket(folder.File("PrilohaND.cds"));
    EXPECT_EQ(testcssz::Chyba([&] { Generuj(*prazdna); }),
              "Soubor " + folder.File("PrilohaND.cds") + " neobsahuje žádný řádek");

    std::vector<TPoleDef> pole = PolePrilohaND();
    // The field is removed both from the definitions and from every row, so the data set is built
    // without the column at all.
    std::erase_if(pole, [](const TPoleDef& p) { return std::string(p.Nazev) == "KodCinnosti"; });
    auto radky = PrikladRadky();
    for (THodnotyRadku& radek : radky)
        std::erase_if(radek, [](const auto& hodnota) { return hodnota.first == "KodCinnosti"; });
    auto bezPole = VytvorDataSet(pole, radky);
    const std::string chyba = testcssz::Chyba([&] { Generuj(*bezPole); });
    // Only checks that the message names the missing field; the rest of its wording is not fixed
    // here.
    EXPECT_NE(chyba.find("KodCinnosti"), std::string::npos) << chyba;
}

TEST(UTiskoveSloupcePrilohaND, MonthsCheckBoxesAndHouseNumbers)
{
    struct Case
    {
        const char* nazev;
        THodnotyRadku zmeny; // on the first example row
        const char* sloupec;
        const char* hodnota;
    };
    // Years and months are taken from the month text: "03/2024" keeps "03" with its zero. The
    // short text "7/24" yields the year "4", as from the fourth character on. A house number is
    // joined as "12/5a" only when an orientation number is present; otherwise it stays as stored,
    // blanks included.
    const Case cases[] = {
        {"month keeps its zero", {}, "VypUdajMesic01", "03"},
        {"year", {}, "VypUdajRok01", "2024"},
        {"blank month", {{"Mesic05", Variant("  ")}}, "VypUdajMesic05", ""},
        {"blank month's year", {{"Mesic05", Variant("  ")}}, "VypUdajRok05", ""},
        {"short text", {{"Mesic06", Variant("7/24")}}, "VypUdajRok06", "4"},
        {"sickness", {}, "KrizekJeNemoc", "X"},
        {"not care", {}, "KrizekJeOCR", ""},
        {"worked", {}, "KrizekDenVznikuPracoval", "X"},
        {"not worked", {{"Pracoval", Variant(false)}}, "KrizekDenVznikuPracoval", ""},
        {"not worked box", {{"Pracoval", Variant(false)}}, "KrizekDenVznikuNepracoval", "X"},
        {"transferred", {}, "KrizekBylaPrevedena", "X"},
        {"transferred: other box empty", {}, "KrizekNebylaProvedena", ""},
        {"no pension", {}, "KrizekNeniDuchod", "X"},
        {"account", {}, "KrizekJeUcetCR", "X"},
        {"cash", {{"IsHotovost", Variant(true)}}, "KrizekJeHotovost", "X"},
        {"house number with orientation",
         {{"CisloPopisne", Variant(" 12 ")}, {"CisloOrientacni", Variant("5a ")}},
         "VypUdajCisloDomu",
         "12/5a"},
        {"house number alone kept as stored",
         {{"CisloPopisne", Variant(" 12 ")}},
         "VypUdajCisloDomu",
         " 12 "},
        {"bank's house number",
         {{"CisloPopisneBanky", Variant("100")}, {"CisloOrientacniBanky", Variant("2")}},
         "VypUdajCisloDomuBanka",
         "100/2"},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // SeSloupci adds the print columns of TiskoveSloupcePrilohaND to a copy of the one-row
        // data set, using the temporary folder.
        auto data = testcssz::SeSloupci(*PrvniRadek(c.zmeny), TiskoveSloupcePrilohaND, folder);
        EXPECT_EQ(data->FieldByName(c.sloupec)->AsString(), c.hodnota);
    }
}
