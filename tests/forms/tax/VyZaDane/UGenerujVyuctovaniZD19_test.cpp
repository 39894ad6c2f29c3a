/*
 * Tests TGenerujVyuctovaniZD19, which reads the settlement row, the employees and the
 * establishments from three data sets and builds a document whose form element is DPZVD6. Data
 * builds all three from the example rows with optional overrides, Napoj hands them to the
 * generator before Generuj, and Odmitnuti turns a refusal into its message. The example document
 * holds VetaD, VetaP and twelve VetaO, then VetaC sentences for employees, VetaB for
 * establishments, VetaG for refund requests, and VetaS. Later tests check single attributes, the
 * whole employee sentence, establishments, refund requests, month names and the wording of each
 * refusal.
 */
#include "forms/tax/VyZaDane/UGenerujVyuctovaniZD19.h"

#include "forms/tax/DataBonusVyuctovani.h"
#include "support/GoldenXml.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using testdan::Hodnota;
using testdan::TAtributy;
using testdan::THodnoty;

struct TData
{
    std::unique_ptr<TClientDataSet> Vyuctovani, Zamestnanci, Provozovny;
};

using testdan::Zmenene;

// poleZamestnanci lets a test build the employees with a reduced field list, such as an older
// export would have.
TData Data(const THodnoty& zmeny = {},
           const std::vector<THodnoty>& zamestnanci = testdan::PrikladZamestnanci(),
           const std::vector<THodnoty>& provozovny = testdan::PrikladProvozovny(),
           const std::vector<TPoleDef>& poleZamestnanci = testdan::PoleZamestnanci())
{
    return {
        testdph::VytvorDataSet(testdan::PoleVyucZalDane(), {Zmenene(testdan::PrikladVyucZalDane(), zmeny)}),
        testdph::VytvorDataSet(poleZamestnanci, zamestnanci),
        testdph::VytvorDataSet(testdan::PoleProvozovny(), provozovny)};
}

// All three data sets are set before Generuj, which reads each one through its pointer.
void Napoj(TGenerujVyuctovaniZD19& generator, const TData& data)
{
    generator.FDataSetVyucZalDane = data.Vyuctovani.get();
    generator.FDataSetZamestnanci = data.Zamestnanci.get();
    generator.FDataSetProvozovny = data.Provozovny.get();
}

struct TVysledek
{
    std::unique_ptr<TGenerujVyuctovaniZD19> Generator;
    TXmlNode Formular;

    // Gives the attributes of every sentence of that name, in document order, and an empty list
    // when there are none.
    std::vector<TAtributy> Vety(const char* nazev) const
    {
        std::vector<TAtributy> vety;
        for (const TXmlNode& v : Formular.ChildElements())
            if (v.NodeName() == nazev)
                vety.push_back(v.Attributes());
        return vety;
    }
    // An index past the end records a failure and yields an empty list instead of reading out of
    // range.
    TAtributy Veta(const char* nazev, std::size_t poradi = 0) const
    {
        const auto vety = Vety(nazev);
        EXPECT_LT(poradi, vety.size()) << nazev;
        return poradi < vety.size() ? vety[poradi] : TAtributy{};
    }
    std::string ChybaSchematu() const
    {
        return testdan::ChybaSchematu(Generator->Dokument(), "dpzvd6_epo2.xsd");
    }
};

TVysledek Generuj(const TData& data)
{
    auto generator = std::make_unique<TGenerujVyuctovaniZD19>();
    Napoj(*generator, data);
    generator->Generuj();
    TXmlNode formular = testdan::Formular(generator->Dokument(), "DPZVD6");
    return {std::move(generator), formular};
}

// The message of the refusal, empty when the document was built.
std::string Odmitnuti(const TData& data)
{
    // Only Exception is caught; a refusal of any other type escapes to the calling test.
    TGenerujVyuctovaniZD19 generator;
    Napoj(generator, data);
    try {
        generator.Generuj();
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(UGenerujVyuctovaniZD19, ExampleMatchesItsGoldenDocumentAndSchema)
{
    const TData definice = Data();
    const std::string slozka = testdan::SlozkaPrikladu("VyZaDane");
    testdan::OverPaketPrikladu(slozka + "VyucZalDane.cds", *definice.Vyuctovani);
    testdan::OverPaketPrikladu(slozka + "Zamestnanci.cds", *definice.Zamestnanci);
    testdan::OverPaketPrikladu(slozka + "TabPril.cds", *definice.Provozovny);
    // The generator then runs on the packets read from disk, not on the definitions built in code.
    const TData pakety{testdph::OtevriPaket(slozka + "VyucZalDane.cds"),
                       testdph::OtevriPaket(slozka + "Zamestnanci.cds"),
                       testdph::OtevriPaket(slozka + "TabPril.cds")};
    const TVysledek v = Generuj(pakety);
    EXPECT_EQ(CompareWithGolden(v.Generator->Dokument().SaveToString(), "forms/tax/VyZaDane-priklad.xml"),
              "");
    EXPECT_EQ(v.ChybaSchematu(), "");
    std::vector<std::string> vety = {"VetaD", "VetaP"};
    vety.insert(vety.end(), 12, "VetaO");
    // This is two employees, two establishments with a place, one refund request, and then the
    // totals.
    vety.insert(vety.end(), {"VetaC", "VetaC", "VetaB", "VetaB", "VetaG", "VetaS"});
    EXPECT_EQ(testdan::Vety(v.Formular), vety);
    // Nothing resets the rows the document walked.
    EXPECT_TRUE(pakety.Zamestnanci->Eof());
    EXPECT_TRUE(pakety.Provozovny->Eof());
}

TEST(UGenerujVyuctovaniZD19, TypeOfSettlementByItsFirstCharacter)
{
    struct Case
    {
        const char* typ;
        const char* forma; // empty: refused
    };
    // Only the first character counts. "Rocni" passes as R, while "r", a leading blank, an empty
    // text and "Ř", a different letter, are refused.
    const Case cases[] = {{"R", "B"}, {"Rocni", "B"}, {"O", "O"}, {"D", "D"},
                          {"r", ""},  {"Ř", ""},      {" R", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typ);
        const TData data = Data({{"TypVyuctovani", c.typ}});
        if (*c.forma)
            EXPECT_EQ(Hodnota(Generuj(data).Veta("VetaD"), "vdadpz_typ"), c.forma);
        else
            EXPECT_EQ(Odmitnuti(data), "Chybny typ vyuctovani zalohove dane");
    }
    // An empty data file has no type to be wrong: it is named for what it lacks.
    TData bezZaznamu = Data();
    // A data set with no row replaces the example row.
    bezZaznamu.Vyuctovani = testdph::VytvorDataSet(testdan::PoleVyucZalDane(), {});
    EXPECT_EQ(Odmitnuti(bezZaznamu), "Soubor VyucZalDane neobsahuje žádný řádek");
    // Once the data set has a file name, the message names that file instead of VyucZalDane.
    bezZaznamu.Vyuctovani->SetFileName("/data/VyucZalDane.cds");
    EXPECT_EQ(Odmitnuti(bezZaznamu), "Soubor /data/VyucZalDane.cds neobsahuje žádný řádek");
}

TEST(UGenerujVyuctovaniZD19, HeaderCountsOfEmployeesAndMonths)
{
    // Zam05 and January's amounts are zero, so poc_zam5 is left out and the first VetaO carries
    // only its month number. March keeps the example's values.
    const TVysledek v = Generuj(Data({{"Zam05", "0"},
                                      {"KcSrazeni01", "0"},
                                      {"Bylo01", "0"},
                                      {"MeloByt01", "0"},
                                      {"ByloSrazeno01", "0"},
                                      {"VyplDanBonusy01", "0"}}));
    const TAtributy vetaD = v.Veta("VetaD");
    EXPECT_EQ(Hodnota(vetaD, "poc_zam5"), std::nullopt);
    EXPECT_EQ(Hodnota(vetaD, "poc_zam4"), "24");
    EXPECT_EQ(Hodnota(vetaD, "poc_zam12"), "24");
    EXPECT_EQ(v.Veta("VetaO", 0), (TAtributy{{"mesic", "1"}}));
    EXPECT_EQ(v.Veta("VetaO", 2), (TAtributy{{"kc_dpzi01", "45000"},
                                             {"kc_dpzi02", "45000"},
                                             {"kc_dpzi04", "8200"},
                                             {"kc_dpzi05", "2000"},
                                             {"kc_dpzi09", "45000"},
                                             {"kc_dpzi11", "45000"},
                                             {"mesic", "3"}}));
    EXPECT_EQ(v.Veta("VetaS"), (TAtributy{{"s_kc_dpzi01", "540000"},
                                          {"s_kc_dpzi02", "540000"},
                                          {"s_kc_dpzi04", "8200"},
                                          {"s_kc_dpzi05", "24000"},
                                          {"s_kc_dpzi09", "540000"},
                                          {"s_kc_dpzi11", "540000"}}));
    EXPECT_EQ(v.ChybaSchematu(), "");
}

TEST(UGenerujVyuctovaniZD19, TaxpayerVariant)
{
    // ZastICO "0012345678" is written as its last eight characters, "12345678", and DIC drops its
    // country code.
    const TVysledek v =
        Generuj(Data({{"DIC", "CZ1234567890"}, {"ZastICO", "0012345678"}, {"PrijmeniFO", "Malá"}}));
    const TAtributy vetaP = v.Veta("VetaP");
    EXPECT_EQ(Hodnota(vetaP, "dic"), "1234567890");
    EXPECT_EQ(Hodnota(vetaP, "zast_ic"), "12345678");
    EXPECT_EQ(Hodnota(vetaP, "typ_ds"), "F");
    EXPECT_EQ(Hodnota(v.Veta("VetaP"), "sest_email"), "mzdy@pekarna-vltava.cz");
    // The schema takes at most 10 digits: a longer tax ID is refused, not cut.
    EXPECT_EQ(
        Odmitnuti(Data({{"DIC", "CZ12345678901234567890"}})),
        "Řádek 1, pole „DIC“: DIČ „CZ12345678901234567890“ má za kódem státu 20 znaků, úřad jich přijme "
        "nejvýše 10. Opravte DIČ v mzdové aplikaci a formulář vytvořte znovu.");
}

TEST(UGenerujVyuctovaniZD19, EmployeeSentences)
{
    // Every case starts from the same employee and changes only the fields given.
    const auto zamestnanec = [](const THodnoty& zmeny) {
        return Zmenene(testdan::Zamestnanec("Oleksandr", "Kovalenko", "UA", "Lviv", "12.05.1990", "312000",
                                            "46800", 1, 12),
                       zmeny);
    };
    struct Case
    {
        THodnoty zmeny;
        TAtributy ocekavane; // the attributes that differ from the first employee of the example
    };
    // Zero income and a negative advance are written, not left out. m_kc_zakldane stays 312000
    // even with zero income, since only the listed attributes change. Names and the country code
    // are trimmed, and an empty name or place is written as an empty attribute.
    const Case cases[] = {
        {{}, {}},
        {{{"KcPrijmy", "0"}, {"KcZalohy", "-1234"}}, {{"m_kc_prijmy", "0"}, {"m_kc_zalohy", "-1234"}}},
        {{{"Jmeno", ""}, {"Prijmeni", " Kovalenko "}}, {{"m_jmeno", ""}, {"m_prijmeni", "Kovalenko"}}},
        {{{"KodStatu", "UA "}, {"MistoPobytu", ""}}, {{"m_k_stat", "UA"}, {"m_naz_obce", ""}}},
    };
    TAtributy zaklad;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.zmeny));
        const TVysledek v = Generuj(Data({}, {zamestnanec(c.zmeny)}));
        ASSERT_EQ(v.Vety("VetaC").size(), 1u);
        TAtributy vetaC = v.Veta("VetaC");
        // The first case is the unchanged employee. Its sentence becomes the base and is checked
        // against the full list, where m_kc_zakldane equals the 312000 income and months 1 to 12
        // are all A.
        if (zaklad.empty()) {
            zaklad = vetaC;
            TAtributy ocekavane = {{"m_d_naroz", "12.05.1990"}, {"m_jmeno", "Oleksandr"},
                                   {"m_k_stat", "UA"},          {"m_kc_pojistne", "0"},
                                   {"m_kc_prijmy", "312000"},   {"m_kc_zakldane", "312000"},
                                   {"m_kc_zalohy", "46800"}};
            for (int m = 1; m <= 12; ++m)
                ocekavane.push_back({"m_mes_zuct" + std::to_string(m), "A"});
            ocekavane.insert(ocekavane.end(),
                             {{"m_naz_obce", "Lviv"}, {"m_prijmeni", "Kovalenko"}, {"m_rod_c", ""}});
            EXPECT_EQ(vetaC, ocekavane);
            continue;
        }
        // Later cases expect the base with only the listed attributes replaced. An expected "-"
        // marks an attribute that must be absent, and it is removed before comparing.
        TAtributy ocekavane = zaklad;
        for (const auto& [atribut, hodnota] : c.ocekavane)
            for (auto& [n, h] : ocekavane)
                if (n == atribut)
                    h = hodnota;
        std::erase_if(ocekavane, [](const auto& a) { return a.second == "-"; });
        EXPECT_EQ(vetaC, ocekavane);
    }

    // Months not settled with the employee are "N"; an empty list gives no "VetaC".
    const TVysledek nic =
        Generuj(Data({}, {testdan::Zamestnanec("A", "B", "SK", "Žilina", "01.01.1980", "1", "0", 13, 0)}));
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(Hodnota(nic.Veta("VetaC"), "m_mes_zuct" + std::to_string(m)), "N") << m;
    EXPECT_TRUE(Generuj(Data({}, {})).Vety("VetaC").empty());
}

TEST(UGenerujVyuctovaniZD19, EmployeeValuesTheSchemaRefusesAreRefusedNamingRowAndField)
{
    const auto zamestnanec = [](const THodnoty& zmeny) {
        return Zmenene(testdan::Zamestnanec("Oleksandr", "Kovalenko", "UA", "Lviv", "12.05.1990", "312000",
                                            "46800", 1, 12),
                       zmeny);
    };
    struct Case
    {
        THodnoty zmeny; // on the second of two employees
        const char* chyba;
    };
    // Employees are counted from row 1, so the second is row 2. A rejected amount is shown with a
    // decimal comma and a thin space between thousands: 312000.5 appears as 312 000,5.
    const Case cases[] = {
        {{{"DenNarozeni", "30.12.1899"}}, "Zaměstnanec na řádku 2: pole \"DenNarozeni\" neobsahuje datum"},
        {{{"KcPrijmy", "312000.5"}},
         "Zaměstnanec na řádku 2: pole \"KcPrijmy\" neobsahuje celé koruny: 312\u2009000,5"},
        {{{"KcZalohy", "-0.01"}}, "Zaměstnanec na řádku 2: pole \"KcZalohy\" neobsahuje celé koruny: -0,01"},
        {{{"KcPojistne", "10.1"}},
         "Zaměstnanec na řádku 2: pole \"KcPojistne\" neobsahuje celé koruny: 10,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chyba);
        EXPECT_EQ(Odmitnuti(Data({}, {zamestnanec({}), zamestnanec(c.zmeny)})), c.chyba);
    }
}

TEST(UGenerujVyuctovaniZD19, CountryOfTheEmployeeIsRequired)
{
    // An older export without the country and place of residence: the schema requires both, so the
    // filing is refused naming the missing field rather than written without them.
    std::vector<TPoleDef> pole = testdan::PoleZamestnanci();
    // Both fields are removed from the definition and from every row, so the data set lacks them
    // entirely; the message needs to name only KodStatu.
    std::erase_if(pole, [](const TPoleDef& p) {
        return std::string(p.Nazev) == "KodStatu" || std::string(p.Nazev) == "MistoPobytu";
    });
    std::vector<THodnoty> zamestnanci = testdan::PrikladZamestnanci();
    for (THodnoty& z : zamestnanci)
        z.erase("KodStatu"), z.erase("MistoPobytu");
    const std::string chyba = Odmitnuti(Data({}, zamestnanci, testdan::PrikladProvozovny(), pole));
    EXPECT_NE(chyba.find("KodStatu"), std::string::npos) << chyba;
}

TEST(UGenerujVyuctovaniZD19, EstablishmentsWithAPlace)
{
    // In the first establishment, Misto is trimmed, the empty Okres writes no attribute and Pocet
    // 0 is written. The second has an empty Misto and gives no VetaB.
    const TVysledek v = Generuj(
        Data({}, testdan::PrikladZamestnanci(),
             {{{"ZUJ", "500119"}, {"Obec", "Praha"}, {"Misto", " Sklad "}, {"Okres", ""}, {"Pocet", "0"}},
              {{"Misto", ""}, {"Pocet", "3"}}}));
    EXPECT_EQ(v.Vety("VetaB"), (std::vector<TAtributy>{{{"c_obce_zuj", "500119"},
                                                        {"naz_obce_zuj", "Praha"},
                                                        {"naz_vykonu", "Sklad"},
                                                        {"poc_zam", "0"}}}));
    EXPECT_EQ(v.ChybaSchematu(), "");
}

TEST(UGenerujVyuctovaniZD19, RefundRequests)
{
    struct Case
    {
        THodnoty zmeny;
        std::vector<TAtributy> vetyG;
    };
    // The example's single request: March, 8200 in both amounts, requested on 14.03.2025.
    const TAtributy brezen = {
        {"mesic_06", "3"}, {"uhrnprepl_c", "8200"}, {"uhrnprepl_z", "8200"}, {"d_zadosti_06", "14.03.2025"}};
    // The month name is matched ignoring case and surrounding blanks, and a blank name writes no
    // VetaG. Each request takes its amounts and date from fields carrying its own number. Request
    // 2, in April, writes only its 500 and drops the zero date. Request 3, in September, adds a
    // second VetaG holding only uhrnprepl_z.
    const Case cases[] = {
        {{}, {brezen}},
        {{{"MesVracPr1", "Březen "}}, {brezen}},
        {{{"MesVracPr1", "BŘEZEN"}}, {brezen}},
        {{{"MesVracPr1", " "}}, {}},
        {{{"MesVracPr1", ""}, {"MesVracPr2", "duben"}, {"KcVracPr2", "500"}, {"DenZadosti2", "30.12.1899"}},
         {{{"mesic_06", "4"}, {"uhrnprepl_c", "500"}}}},
        {{{"MesVracPr3", "Září"}, {"KcVracDleZ3", "70"}},
         {brezen, {{"mesic_06", "9"}, {"uhrnprepl_z", "70"}}}},
        {{{"MesVracPr1", "říjen"}},
         {{{"mesic_06", "10"},
           {"uhrnprepl_c", "8200"},
           {"uhrnprepl_z", "8200"},
           {"d_zadosti_06", "14.03.2025"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.zmeny));
        const TVysledek v = Generuj(Data(c.zmeny));
        EXPECT_EQ(v.Vety("VetaG"), c.vetyG);
        EXPECT_EQ(v.ChybaSchematu(), "");
    }
    // A month the lookup does not know is named with its row and field, and what the clerk writes instead.
    EXPECT_EQ(Odmitnuti(Data({{"MesVracPr2", "Brezen"}})),
              "Řádek 1, pole „MesVracPr2“: měsíc vrácení přeplatku „Brezen“ není název měsíce (leden až "
              "prosinec, s diakritikou). Opravte jej v mzdové aplikaci a formulář vytvořte znovu.");
}

TEST(UGenerujVyuctovaniZD19, MonthNames)
{
    // Matching folds case, accented capitals included, and trims blanks. It needs the diacritics
    // and the whole word, so "Cerven", "" and "Leden1" all give 0.
    const std::pair<const char*, int> cases[] = {
        {"Leden", 1},     {"únor", 2},      {"Březen", 3}, {"DUBEN", 4}, {" Květen ", 5},
        {"červen", 6},    {"Červenec", 7},  {"srpen", 8},  {"ZÁŘÍ", 9},  {"Říjen", 10},
        {"listopad", 11}, {"Prosinec", 12}, {"Cerven", 0}, {"", 0},      {"Leden1", 0}};
    for (const auto& [nazev, cislo] : cases)
        EXPECT_EQ(TGenerujVyuctovaniZD19::ZjistiCisloMesice(nazev), cislo) << nazev;
}
