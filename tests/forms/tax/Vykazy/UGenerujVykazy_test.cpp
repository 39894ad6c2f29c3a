// The financial statements under both decrees: the examples against their golden documents and the
// authority's schema, the sentences each decree writes, and the saves the checks refuse.
#include "forms/tax/Vykazy/UGenerujVykazy21.h"
#include "forms/tax/VykazyNe/UGenerujVykazyNe.h"

#include "forms/tax/DataVykazy.h"
#include "forms/tax/Priklady.h"
#include "frame/UValidaceXML.h"
#include "support/ExceptionMessage.h"
#include "support/GoldenXml.h"
#include "support/TestFiles.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace {

using TAtributy = std::vector<std::pair<std::string, std::string>>;
using testvykazy::Radek;
using testvykazy::TPriklad;

// Owns the four data sets a generator reads. Napln gives the generator raw pointers into them, so
// a TData must outlive every Generuj or Uloz call on a generator filled from it.
struct TData
{
    std::unique_ptr<TClientDataSet> UdFirmy, Vysledovka, Aktiva, Pasiva;
};

// The company values become a single-row data set, and each line set becomes one row per entry.
TData Data(const TPriklad& priklad)
{
    return {VytvorDataSet(testvykazy::PoleUdFirmy(), {priklad.UdFirmy}),
            VytvorDataSet(testvykazy::PoleRadky(), priklad.Vysledovka),
            VytvorDataSet(testvykazy::PoleRadky(), priklad.Aktiva),
            VytvorDataSet(testvykazy::PoleRadky(), priklad.Pasiva)};
}

// Hands over non-owning pointers and must run before Generuj. Nothing here resets a generator's
// earlier output.
void Napln(TGenerujVykazy& generator, const TData& data)
{
    generator.FDataSetUdFirmy = data.UdFirmy.get();
    generator.FDataSetVysledovka = data.Vysledovka.get();
    generator.FDataSetAktiva = data.Aktiva.get();
    generator.FDataSetPasiva = data.Pasiva.get();
}

// Only the key "Vykazy" selects the decree 500 generator. Any other key, "VykazyNe" included,
// gives the decree 504 one.
std::unique_ptr<TGenerujVykazy> Generator(const std::string& klic)
{
    if (klic == "Vykazy")
        return std::make_unique<TGenerujVykazy21>();
    return std::make_unique<TGenerujVykazyNe>();
}

// The sentences sit under the DPPDP9 element, directly below the document root.
TXmlNode Formular(const TGenerujVykazy& generator)
{
    return generator.Dokument().DocumentElement().FindChild("DPPDP9");
}

// Each sentence as its name and attributes, in document order.
std::vector<std::pair<std::string, TAtributy>> Vety(const TGenerujVykazy& generator)
{
    std::vector<std::pair<std::string, TAtributy>> vety;
    for (const TXmlNode& veta : Formular(generator).ChildElements())
        vety.emplace_back(veta.NodeName(), veta.Attributes());
    return vety;
}

// Saves into a temporary folder and validates the file against dppdp9_epo2.xsd. The result is
// empty when the file is valid, otherwise the validator's text, or "invalid" if it failed without
// giving a reason. An EXPECT_EQ against "" therefore prints the reason.
std::string Validuj(const TGenerujVykazy& generator)
{
    TTempFolder folder;
    const std::string soubor = folder.File("Vykazy.xml");
    generator.Uloz(soubor);
    std::string chyba;
    if (!ZvalidujXML(soubor, Schema("dppdp9_epo2.xsd"), "", chyba))
        return chyba.empty() ? "invalid" : chyba;
    return "";
}

class TPrikladVykazu : public ::testing::TestWithParam<TPriklad>
{
};

} // namespace

// The example's packet files on disk must match the data defined in code (ZkontrolujPaket). The
// generator is then fed the reopened files, not the in-memory sets, and its output must equal the
// golden "<Klic>-priklad.xml" and pass the schema.
TEST_P(TPrikladVykazu, ExampleFromItsPacketsMatchesTheGoldenValidDocument)
{
    const TPriklad& priklad = GetParam();
    const TData definice = Data(priklad);
    const std::pair<const char*, TClientDataSet*> pakety[] = {{"UdFirmy.cds", definice.UdFirmy.get()},
                                                              {"Vysledovka.cds", definice.Vysledovka.get()},
                                                              {"Aktiva.cds", definice.Aktiva.get()},
                                                              {"Pasiva.cds", definice.Pasiva.get()}};
    TData zPaketu;
    // Index-parallel to pakety: the i-th packet is opened into the i-th member of zPaketu.
    std::unique_ptr<TClientDataSet>* cile[] = {&zPaketu.UdFirmy, &zPaketu.Vysledovka, &zPaketu.Aktiva,
                                               &zPaketu.Pasiva};
    for (std::size_t i = 0; i < std::size(pakety); ++i) {
        testpriklady::ZkontrolujPaket(priklad.Klic, pakety[i].first, *pakety[i].second);
        *cile[i] = std::make_unique<TClientDataSet>();
        (*cile[i])->SetFileName(testpriklady::SlozkaPrikladu(priklad.Klic) + pakety[i].first);
        (*cile[i])->Open();
    }
    auto generator = Generator(priklad.Klic);
    Napln(*generator, zPaketu);
    generator->Generuj();
    EXPECT_EQ(CompareWithGolden(generator->Dokument().SaveToString(),
                                "forms/tax/" + std::string(priklad.Klic) + "-priklad.xml"),
              "");
    EXPECT_EQ(Validuj(*generator), "");
}

// One instance per decree, each named by its Klic.
INSTANTIATE_TEST_SUITE_P(Vyhlasky, TPrikladVykazu,
                         ::testing::Values(testvykazy::Priklad500(), testvykazy::Priklad504()),
                         [](const auto& info) { return std::string(info.param.Klic); });

TEST(UGenerujVykazy, HeaderSentencesInTheirOrderWithTheDecree)
{
    for (const TPriklad& priklad : {testvykazy::Priklad500(), testvykazy::Priklad504()}) {
        SCOPED_TRACE(priklad.Klic);
        auto generator = Generator(priklad.Klic);
        const TData data = Data(priklad);
        Napln(*generator, data);
        generator->Generuj();
        const auto vety = Vety(*generator);
        // The size is asserted, not expected, so the indexing of the first three sentences below
        // cannot run past the end.
        ASSERT_GE(vety.size(), 3u);
        // Derives the decree number from the key, for example "Vykazy" → "500" and "VykazyNe" →
        // "504". uv_vyhl must carry that number.
        const std::string vyhlaska = std::string(priklad.Klic) == "Vykazy" ? "500" : "504";
        std::vector<std::string> nazvy;
        std::map<std::string, std::string> hodnoty;
        // Names are collected in order to check the attribute order, and values into a map for
        // lookup by name.
        for (const auto& [nazev, hodnota] : vety[0].second) {
            nazvy.push_back(nazev);
            hodnoty[nazev] = hodnota;
        }
        EXPECT_EQ(vety[0].first, "VetaD");
        EXPECT_EQ(nazvy, (std::vector<std::string>{"dokument", "k_uladis", "c_ufo_cil", "uv_rozsah_rozv",
                                                   "uv_rozsah_vzz", "zdobd_od", "zdobd_do", "uv_vyhl",
                                                   "dapdpp_forma", "typ_dapdpp", "typ_popldpp", "typ_zo"}));
        // operator[] yields "" for a missing name, so typ_zo="" alone would not prove the
        // attribute exists. The name list above checks that it does.
        for (const auto& [nazev, hodnota] : std::map<std::string, std::string>{{"dokument", "DP9"},
                                                                               {"k_uladis", "DPP"},
                                                                               {"uv_vyhl", vyhlaska},
                                                                               {"dapdpp_forma", "B"},
                                                                               {"typ_dapdpp", "A"},
                                                                               {"typ_popldpp", "1"},
                                                                               {"typ_zo", ""}})
            EXPECT_EQ(hodnoty[nazev], hodnota) << nazev;
        EXPECT_EQ(vety[1].first, "VetaP");
        // VetaO must have no attributes at all.
        EXPECT_EQ(vety[2], (std::pair<std::string, TAtributy>{"VetaO", {}}));
    }
}

// Even with a second company record present, the period and taxpayer come from the first record.
TEST(UGenerujVykazy, PeriodAndTaxpayerOfTheFirstCompanyRecord)
{
    TPriklad priklad = testvykazy::Priklad504();
    TData data = Data(priklad);
    // A second company record, as a copy of the data may leave the data set on it.
    THodnotyRadku jina = priklad.UdFirmy;
    // Differs from the first record only by an extra FirmaPO entry.
    jina.emplace_back("FirmaPO", "Jiná firma");
    PridejRadek(*data.UdFirmy, jina);
    TGenerujVykazyNe generator;
    Napln(generator, data);
    generator.Generuj();
    const auto vety = Vety(generator);
    // Indices 2, 5 and 6 follow the attribute order the header test fixes: c_ufo_cil, zdobd_od,
    // zdobd_do.
    EXPECT_EQ(vety[0].second[2], (std::pair<std::string, std::string>{"c_ufo_cil", "451"}));
    EXPECT_EQ(vety[0].second[5], (std::pair<std::string, std::string>{"zdobd_od", "01.07.2024"}));
    EXPECT_EQ(vety[0].second[6], (std::pair<std::string, std::string>{"zdobd_do", "30.06.2025"}));
    // Compared as a whole list, so every name, value and position must match and no extra
    // attribute may appear.
    EXPECT_EQ(vety[1], (std::pair<std::string, TAtributy>{"VetaP",
                                                          {{"c_pop", "312"},
                                                           {"c_pracufo", "2004"},
                                                           {"dic", "26612345"},
                                                           {"naz_obce", "Praha 5"},
                                                           {"opr_jmeno", "Marie"},
                                                           {"opr_postaveni", "předsedkyně"},
                                                           {"opr_prijmeni", "Vondrová"},
                                                           {"psc", "15000"},
                                                           {"ulice", "Nábřežní"},
                                                           {"zkrobchjm", "Spolek přátel Vltavy, z. s."}}}));
}

// One line per set, fed to both generators, shows which amounts each decree takes. Aktiva
// "-12","0","7","5" gives decree 500 brutto -12, korekce 0, netto 7, netto_min 5. Decree 504 gets
// kc_posledni -12 and kc_prvni 5, that is the first and fourth amounts.
TEST(UGenerujVykazy, SameLinesGiveEachDecreesSentencesInItsBlockOrder)
{
    TPriklad priklad = testvykazy::Priklad500();
    priklad.Aktiva = {Radek(1, "", "-12", "0", "7", "5")};
    priklad.Pasiva = {Radek(2, "", "3", "4", "-5", "0")};
    priklad.Vysledovka = {Radek(3, "", "0", "0", "0", "0")};
    const TData data = Data(priklad);

    TGenerujVykazy21 vyhlaska500;
    Napln(vyhlaska500, data);
    vyhlaska500.Generuj();
    const auto vety500 = Vety(vyhlaska500);
    // Skips the three header sentences. Decree 500 writes Aktiva (VetaUA), then the results
    // (VetaUB), then Pasiva (VetaUD). Its Pasiva sentence takes the third and fourth amounts: -5
    // and 0.
    EXPECT_EQ(std::vector(vety500.begin() + 3, vety500.end()),
              (std::vector<std::pair<std::string, TAtributy>>{
                  {"VetaUA",
                   {{"c_radku", "1"},
                    {"kc_brutto", "-12"},
                    {"kc_korekce", "0"},
                    {"kc_netto", "7"},
                    {"kc_netto_min", "5"}}},
                  {"VetaUB", {{"c_radku", "3"}, {"kc_min", "0"}, {"kc_sled", "0"}}},
                  {"VetaUD", {{"c_radku", "2"}, {"kc_min", "0"}, {"kc_sled", "-5"}}}}));
    EXPECT_EQ(Validuj(vyhlaska500), "");

    TGenerujVykazyNe vyhlaska504;
    Napln(vyhlaska504, data);
    vyhlaska504.Generuj();
    const auto vety504 = Vety(vyhlaska504);
    // Decree 504 writes Aktiva (VetaUR), then Pasiva (VetaUS), then the results (VetaUT). Pasiva
    // "3","4","-5","0" give kc_posledni 3 and kc_prvni 0.
    EXPECT_EQ(std::vector(vety504.begin() + 3, vety504.end()),
              (std::vector<std::pair<std::string, TAtributy>>{
                  {"VetaUR", {{"c_radku", "1"}, {"kc_posledni", "-12"}, {"kc_prvni", "5"}}},
                  {"VetaUS", {{"c_radku", "2"}, {"kc_posledni", "3"}, {"kc_prvni", "0"}}},
                  {"VetaUT", {{"c_radku", "3"}, {"kc_celkem", "0"}, {"kc_hlav", "0"}, {"kc_hosp", "0"}}}}));
    EXPECT_EQ(Validuj(vyhlaska504), "");
}

TEST(UGenerujVykazy, EmptyLineSetsGiveOnlyTheHeaderSentencesStillValid)
{
    for (const char* klic : {"Vykazy", "VykazyNe"}) {
        SCOPED_TRACE(klic);
        TPriklad priklad = testvykazy::Priklad500();
        // The chained assignment empties all three line sets, leaving only the company record.
        priklad.Vysledovka = priklad.Aktiva = priklad.Pasiva = {};
        auto generator = Generator(klic);
        const TData data = Data(priklad);
        Napln(*generator, data);
        generator->Generuj();
        std::vector<std::string> nazvy;
        for (const auto& [nazev, atributy] : Vety(*generator))
            nazvy.push_back(nazev);
        EXPECT_EQ(nazvy, (std::vector<std::string>{"VetaD", "VetaP", "VetaO"}));
        EXPECT_EQ(Validuj(*generator), "");
    }
}

// Each case alters the decree 500 example. The refusal must carry exactly the expected text, and
// the file written beforehand must still read "puvodni".
TEST(UGenerujVykazy, RefusedSaveNamesTheFaultAndLeavesTheOldFile)
{
    struct Case
    {
        const char* popis;
        std::function<void(TPriklad&)> zmen;
        std::string zprava;
    };
    // Returns a mutator that appends one more entry for the field to the company values, after the
    // example's own.
    const auto firma = [](const char* pole, Variant hodnota) {
        return [=](TPriklad& p) { p.UdFirmy.emplace_back(pole, hodnota); };
    };
    // Row numbers in the messages are 1-based: Pasiva[2] is reported as row 3 and Vysledovka[0] as
    // row 1. Amounts are shown with a decimal comma (12,5) and thin-space thousand groups.
    // Datum(1899, 12, 30) is day zero and counts as a missing start.
    const Case cases[] = {
        {"empty CUFO", firma("CUFO", " "),
         "Číslo finančního úřadu (pole CUFO v sadě UdFirmy) musí mít 1 až 4 číslice: ' '"},
        {"long CUFO", firma("CUFO", "12345"),
         "Číslo finančního úřadu (pole CUFO v sadě UdFirmy) musí mít 1 až 4 číslice: '12345'"},
        {"letters in CUFO", firma("CUFO", "45a"),
         "Číslo finančního úřadu (pole CUFO v sadě UdFirmy) musí mít 1 až 4 číslice: '45a'"},
        {"no start", firma("DatumOd", Variant::Null()),
         "Chybí datum začátku období (pole DatumOd v sadě UdFirmy)"},
        {"day zero start", firma("DatumOd", Datum(1899, 12, 30)),
         "Chybí datum začátku období (pole DatumOd v sadě UdFirmy)"},
        {"no end", firma("DatumDo", Variant::Null()),
         "Chybí datum konce období (pole DatumDo v sadě UdFirmy)"},
        {"end before start", firma("DatumDo", Datum(2024, 12, 31)),
         "Konec období (pole DatumDo) předchází jeho začátku (pole DatumOd)"},
        {"line 0", [](TPriklad& p) { p.Pasiva[2][0].second = 0; },
         "Řádek 3, pole „CisloRadku“: číslo řádku výkazu 0 není od 1 do 999."},
        {"line 1000", [](TPriklad& p) { p.Vysledovka[0][0].second = 1000; },
         "Řádek 1, pole „CisloRadku“: číslo řádku výkazu 1000 není od 1 do 999."},
        {"fraction", [](TPriklad& p) { p.Aktiva[1].emplace_back("Korekce", Kc("12.5")); },
         "Řádek 2, pole „Korekce“: částka 12,5 není celé číslo o nejvýše 14 číslicích."},
        {"15 digits", [](TPriklad& p) { p.Aktiva[3].emplace_back("Minule", Kc("-100000000000000")); },
         "Řádek 4, pole „Minule“: částka -100\u2009000\u2009000\u2009000\u2009000 není celé číslo o nejvýše "
         "14 číslicích."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popis);
        TPriklad priklad = testvykazy::Priklad500();
        c.zmen(priklad);
        TTempFolder folder;
        const std::string soubor = folder.File("Vykazy.xml");
        WriteFile(soubor, "puvodni");
        TGenerujVykazy21 generator;
        const TData data = Data(priklad);
        Napln(generator, data);
        // Generuj and Uloz share one lambda, so the refusal may come from either. Either way,
        // nothing may reach the file.
        EXPECT_EQ(ExceptionMessage([&] {
                      generator.Generuj();
                      generator.Uloz(soubor);
                  }),
                  c.zprava);
        EXPECT_EQ(ReadFile(soubor), "puvodni");
    }
}

// Switching Minule to ftFloat lets a packet hold a value the amount type cannot. Each pass breaks
// row 2 of one file only.
TEST(UGenerujVykazy, AnAmountBeyondWhatAnAmountHoldsIsNamedWithItsFile)
{
    // A packet may store an amount as a floating-point number of any size; three files hold the lines, each
    // with a previous period's amount.
    std::vector<TPoleDef> pole = testvykazy::PoleRadky();
    for (TPoleDef& p : pole)
        if (std::string(p.Nazev) == "Minule")
            p.Typ = TFieldType::ftFloat;
    for (const char* soubor : {"Vysledovka.cds", "Aktiva.cds", "Pasiva.cds"}) {
        SCOPED_TRACE(soubor);
        const TPriklad priklad = testvykazy::Priklad500();
        TData data{VytvorDataSet(testvykazy::PoleUdFirmy(), {priklad.UdFirmy}),
                   VytvorDataSet(pole, priklad.Vysledovka), VytvorDataSet(pole, priklad.Aktiva),
                   VytvorDataSet(pole, priklad.Pasiva)};
        const std::map<std::string, TClientDataSet*> radky = {{"Vysledovka.cds", data.Vysledovka.get()},
                                                              {"Aktiva.cds", data.Aktiva.get()},
                                                              {"Pasiva.cds", data.Pasiva.get()}};
        // With a file name set, the message says "Řádek 2 souboru <name>". The earlier refusals,
        // whose sets have no file name, omit it. Only the bare name appears, without "/data/".
        for (const auto& [nazev, dataSet] : radky)
            dataSet->SetFileName("/data/" + nazev);
        TClientDataSet& vadny = *radky.at(soubor);
        // SetRecNo is 1-based here, matching "Řádek 2" in the message. 1e16 has 17 digits, beyond
        // the limit of 14.
        vadny.SetRecNo(2);
        vadny.Edit();
        vadny.FieldByName("Minule")->SetAsFloat(1e16);
        vadny.Post();
        TGenerujVykazy21 generator;
        Napln(generator, data);
        EXPECT_EQ(
            ExceptionMessage([&] { generator.Generuj(); }),
            "Řádek 2 souboru " + std::string(soubor) +
                ", pole „Minule“: částka 10\u2009000\u2009000\u2009000\u2009000\u2009000 není celé číslo "
                "o nejvýše 14 číslicích.");
    }
}

TEST(UGenerujVykazy, MissingFieldRaisesTheFieldNotFoundError)
{
    TPriklad priklad = testvykazy::Priklad500();
    TData data = Data(priklad);
    // Replaces Aktiva with a set holding only CisloRadku. The error text must mention Brutto.
    data.Aktiva = VytvorDataSet({{"CisloRadku", TFieldType::ftInteger}}, {{{"CisloRadku", 1}}});
    TGenerujVykazy21 generator;
    Napln(generator, data);
    EXPECT_NE(ExceptionMessage([&] { generator.Generuj(); }).find("Brutto"), std::string::npos);
}
