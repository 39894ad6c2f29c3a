// The health insurer's premium statement: its print columns, its example packet, and the insurer's code
// that picks the template, through the main window offscreen.
#include "forms/social/HlasZP/USpravaFormHlasZP.h"

#include "forms/social/DataCSSZ.h"
#include "forms/social/HlasZP/UTiskoveSloupceHlasZP.h"
#include "support/qt/TOknoFormulare.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Field layout of the insurer statement packet (names, types, string widths) that VytvorDataSet
// turns into an in-memory data set for the print-column and example-packet tests.
std::vector<TPoleDef> PoleHlZdrPoj()
{
    using enum TFieldType;
    return {{"KodPojistovny", ftString, 3}, {"NazevPojistovny", ftString, 60},
            {"TypHlaseni", ftString, 1},    {"Mesic", ftString, 2},
            {"Rok", ftString, 4},           {"Firma", ftString, 100},
            {"ICO", ftString, 10},          {"VarSym", ftString, 10},
            {"Ulice", ftString, 38},        {"CisPop", ftString, 6},
            {"CisOr", ftString, 4},         {"Obec", ftString, 48},
            {"PSC", ftString, 6},           {"PocetPojistencu", ftInteger},
            {"VymZaklad", ftCurrency},      {"Pojistne", ftCurrency},
            {"SestJmeno", ftString, 40},    {"SestTelefon", ftString, 14},
            {"DenVyplneni", ftDate}};
}

// The example of examples/HlasZP/.
THodnotyRadku Priklad()
{
    // Must match the shipped packet value for value: ExamplePacketHoldsTheExample compares the
    // two, and every print-column case starts from this row.
    return {{"KodPojistovny", Variant("111")},
            {"NazevPojistovny", Variant("Všeobecná zdravotní pojišťovna České republiky")},
            {"TypHlaseni", Variant("R")},
            {"Mesic", Variant("03")},
            {"Rok", Variant("2025")},
            {"Firma", Variant("Truhlářství Dub s.r.o.")},
            {"ICO", Variant("04512345")},
            {"VarSym", Variant("0451234500")},
            {"Ulice", Variant("Lipová")},
            {"CisPop", Variant("1250")},
            {"CisOr", Variant("7a")},
            {"Obec", Variant("Kuřim")},
            {"PSC", Variant("66434")},
            {"PocetPojistencu", Variant(12)},
            {"VymZaklad", Kc("250000")},
            {"Pojistne", Kc("33750")},
            {"SestJmeno", Variant("Eva Malá")},
            {"SestTelefon", Variant("541000111")},
            {"DenVyplneni", Datum(2025, 4, 8)}};
}

} // namespace

TEST(UTiskoveSloupceHlasZP, CheckBoxesPeriodAndHouseNumber)
{
    struct Case
    {
        THodnotyRadku zmeny;
        const char* radne;
        const char* opravne;
        const char* obdobi;
        const char* cisloDomu;
    };
    // Each case's changes are appended after the example's values, and the expectations rely on
    // the appended value being the one used. The report type is matched exactly: upper-case R and
    // O tick their boxes, while lower-case r and D tick neither. A blank or null orientation
    // number drops the slash from the house number, and an empty month and year leave only the
    // slash of the period.
    const Case cases[] = {
        {{}, "X", "", "03/2025", "1250/7a"},
        {{{"TypHlaseni", Variant("O")}, {"CisOr", Variant("   ")}}, "", "X", "03/2025", "1250"},
        {{{"TypHlaseni", Variant("r")}, {"Mesic", Variant("")}, {"Rok", Variant("")}},
         "",
         "",
         "/",
         "1250/7a"},
        {{{"TypHlaseni", Variant("D")}, {"CisOr", Variant()}}, "", "", "03/2025", "1250"},
    };
    // One temporary folder serves every case's SeSloupci call.
    TTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obdobi);
        THodnotyRadku radek = Priklad();
        radek.insert(radek.end(), c.zmeny.begin(), c.zmeny.end());
        auto data =
            testcssz::SeSloupci(*VytvorDataSet(PoleHlZdrPoj(), {radek}), TiskoveSloupceHlasZP, folder);
        EXPECT_EQ(data->FieldByName("KrizekIsRadne")->AsString(), c.radne);
        EXPECT_EQ(data->FieldByName("KrizekIsOpravne")->AsString(), c.opravne);
        EXPECT_EQ(data->FieldByName("Obdobi")->AsString(), c.obdobi);
        EXPECT_EQ(data->FieldByName("CisloDomu")->AsString(), c.cisloDomu);
    }
}

TEST(UTiskoveSloupceHlasZP, ExamplePacketHoldsTheExample)
{
    auto definice = VytvorDataSet(PoleHlZdrPoj(), {Priklad()});
    testcssz::OverPaketPrikladu(testcssz::SlozkaPrikladu("HlasZP") + "HlZdrPoj.cds", *definice);
}

TEST(USpravaFormHlasZP, InsurerCodePicksTheTemplateOrIsRefused)
{
    struct Case
    {
        const char* kod;
        const char* sablona; // nullptr: refused before anything opens
    };
    // A code is trimmed before use, so " 211 " picks the 211 template. 999 passes the check
    // although only the 111 and 211 templates are installed below, while a path, an empty code and
    // one with an inner blank are refused.
    const Case cases[] = {
        {"111", "HlasZP111.fr3"},
        {" 211 ", "HlasZP211.fr3"},
        {"999", "HlasZP999.fr3"},
        {"../x", nullptr},
        {"", nullptr},
        {"1 1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kod);
        TOknoFormulare svet;
        svet.FRegistr.Add("HlasZP", &VytvorSpravu<TSpravaFormHlasZP>);
        svet.InstalujPriklad("HlasZP");
        svet.InstalujSablonu("HlasZP111.fr3");
        svet.InstalujSablonu("HlasZP211.fr3");
        auto okno =
            svet.OknoZTextu(std::string("[Start]\nParametr=HlasZP\nHlZdrPoj=./HlZdrPoj.cds\nPojistovna=") +
                            c.kod + "\nEditovat=0\n");
        auto& dialogy = *svet.FDialogs;
        // Called directly rather than through click(): for refused codes the print button ends up
        // disabled, as checked below.
        okno->btnTiskClick();
        // A refused code gives two messages in this order, the code quoted as given and then the
        // note that no data are open, with no XML document and no report.
        if (!c.sablona) {
            EXPECT_FALSE(okno->btnTisk->isEnabled());
            ASSERT_EQ(dialogy.Exceptions.size(), 2u);
            EXPECT_EQ(dialogy.Exceptions[0].Message,
                      std::string("Neplatný kód pojišťovny: \"") + c.kod + "\"");
            EXPECT_EQ(dialogy.Exceptions[1].Message, "Data formuláře nejsou otevřena");
            EXPECT_EQ(TOknoFormulare::Sprava<TSpravaFormHlasZP>(*okno).XMLHlasZP(), nullptr);
            EXPECT_TRUE(dialogy.Reports.empty());
            continue;
        }
        // Editovat=0 in the start text, so saving and e-mail stay off while printing still runs.
        EXPECT_FALSE(okno->btnUlozit->isEnabled());
        EXPECT_FALSE(okno->btnEMail->isEnabled());
        ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
        ASSERT_EQ(dialogy.Reports.size(), 1u);
        EXPECT_EQ(std::filesystem::path(dialogy.Reports[0].FileName).filename(), c.sablona);
        // The uninstalled 999 template still yields one report, carrying one warning with
        // "neexistuje"; an installed template gives no warning and prints the example's insurer
        // name.
        if (std::string(c.kod) == "999") {
            ASSERT_EQ(dialogy.Reports[0].Warnings.size(), 1u);
            EXPECT_NE(dialogy.Reports[0].Warnings[0].find("neexistuje"), std::string::npos);
        } else {
            EXPECT_EQ(dialogy.Reports[0].Warnings, std::vector<std::string>{});
            EXPECT_NE(dialogy.Reports[0].Text.find("Všeobecná zdravotní pojišťovna"), std::string::npos);
        }
    }
}
