// Every form of Kalvex26 from its bundled example, through the main window offscreen, with the real
// registration table: title and buttons, "Email" (the golden document, the authority's schema, the mail),
// the print (template, links, every field the template names found), the copies, and a set-up that
// fails. Each form adds its row.
#include "apps/URegistraceSprav.h"
#include "forms/social/JMHZ/USpravaFormJMHZ.h"
#include "frame/UValidaceXML.h"
#include "platform/core/ini/TMemIniFile.h"
#include "support/GoldenXml.h"
#include "support/TFakeMailClient.h"
#include "support/qt/TOknoFormulare.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct TFormular
{
    const char* Klic;
    const char* Priklad; // examples/<folder>/
    const char* Ini;     // the example's parameter file
    const char* Titulek;
    const char* Sablona;             // the print template; nullptr when print is disabled
    std::vector<std::string> Odkazy; // its links in order
    const char* Priloha;             // what "Email" saves in the program folder; nullptr when disabled
    const char* Golden;              // tests/golden/<name>: the saved document; nullptr for none
    const char* Schema;              // the authority's schema in schemas/; nullptr for none
    const char* Namespace;
    std::vector<std::string> Kopie; // what "Kopie dat" writes, in the program folder
    const char* ChybnyKlic;         // a data-file key whose file, when missing, fails the set-up
    const char* Predmet;            // mail subject
    // Fixes what a run would otherwise take from the clock, chance or the legacy application.
    std::function<void(TfrmZorvanik&)> Priprav = {};
};

std::ostream& operator<<(std::ostream& os, const TFormular& f)
{
    return os << f.Klic;
}

void PripravJMHZ(TfrmZorvanik& okno)
{
    auto& sprava = TOknoFormulare::Sprava<TSpravaFormJMHZ>(okno);
    auto cislo = std::make_shared<int>(0);
    sprava.SetZdrojIdentifikatoru([cislo] {
        const std::string text = std::to_string(++*cislo);
        return "ABCDEF00-0000-4000-8000-" + std::string(12 - text.size(), '0') + text;
    });
    sprava.SetHodiny([] { return EncodeDate(2026, 4, 8); });
}

const TFormular Formulare[] = {
    {"DPH",
     "DPH",
     "DPH.ini",
     "Přiznání k DPH",
     "DPH.fr3",
     {"UdFirmy", "HlavaDPH", "TabDPH"},
     "DPH.xml",
     "forms/tax/DPH-priklad.xml",
     "dphdp3_epo2.xsd",
     "",
     {"KopieUdFirmy.cds", "KopieHlavaDPH.cds", "KopieTabDPH.cds"},
     "HlavaDPH",
     "Přiznání k DPH"},
    {"JMHZ",
     "JMHZ",
     "JMHZ-XML.ini",
     "Hlášení - JMHZ",
     nullptr,
     {},
     "JMHZ.xml",
     "forms/social/JMHZ-priklad.xml",
     "jmhzPodani.xsd",
     "http://schemas.cssz.cz/JMHZ/podani/1.0",
     {"KopieHlMzda.cds", "KopieHlDeti.cds", "KopieHlSlevySP.cds", "KopieHlSouhrn.cds"},
     "HlDeti",
     "Hlášení JMHZ",
     &PripravJMHZ},
    {"PrDPH",
     "PrDPH",
     "PrDPH.ini",
     "Prázdné přiznání k DPH",
     "PrDPH.fr3",
     {"UdFirmy"},
     nullptr,
     nullptr,
     nullptr,
     "",
     {"KopieUdFirmy.cds"},
     "UdFirmy",
     ""},
    {"PrilohaZD",
     "PrilohaZD",
     "PrilohaZD.ini",
     "Příloha vyúčtování zálohové daně",
     "PrilohaZD.fr3",
     {"ParPril", "TabPril", "Firma"},
     nullptr,
     nullptr,
     nullptr,
     "",
     {"KopieParPril.cds", "KopieTabPril.cds"},
     "TabPril",
     ""},
    {"PoSrDane",
     "PoSrDane",
     "PoSrDane.ini",
     "Potvrzení o zdanitelných příjmech - srážková daň",
     "PoSrDane.fr3",
     {"Potvrzeni"},
     nullptr,
     nullptr,
     nullptr,
     "",
     {"KopiePotvrzeni.cds"},
     "SouborXML",
     ""},
    {"Potvrzeni",
     "Potvrzeni",
     "Potvrzeni.ini",
     "Potvrzení o zdanitelných příjmech",
     "Potvrzeni.fr3",
     {"Potvrzeni"},
     nullptr,
     nullptr,
     nullptr,
     "",
     {"KopiePotvrzeni.cds"},
     "Potvrzeni",
     ""},
    {"Vykazy",
     "Vykazy",
     "Vykazy.ini",
     "Výkazy podvojného účetnictví",
     "Vykazy.fr3",
     {"UdFirmy", "Vysledovka", "Aktiva", "Pasiva"},
     "Vykazy.xml",
     "forms/tax/Vykazy-priklad.xml",
     "dppdp9_epo2.xsd",
     "",
     {"KopieUdFirmy.cds", "KopieVysledovka.cds", "KopieAktiva.cds", "KopiePasiva.cds"},
     "Pasiva",
     "Výkazy podvojného účetnictví"},
    {"VykazyNe",
     "VykazyNe",
     "VykazyNe.ini",
     "Výkazy podvojného účetnictví",
     "VykazyNe.fr3",
     {"UdFirmy", "Vysledovka", "Aktiva", "Pasiva"},
     "VykazyNe.xml",
     "forms/tax/VykazyNe-priklad.xml",
     "dppdp9_epo2.xsd",
     "",
     {"KopieUdFirmy.cds", "KopieVysledovka.cds", "KopieAktiva.cds", "KopiePasiva.cds"},
     "Vysledovka",
     "Výkazy podvojného účetnictví"},
    {"HlasDPP",
     "HlasDPP",
     "HlasDPP.ini",
     "Přehled - Dohody o provedení práce",
     "HlasDPP.fr3",
     {"HlasDPP"},
     "HlasDPP.xml",
     "forms/social/HlasDPP-priklad.xml",
     nullptr,
     "http://schemas.cssz.cz/VPDPP/2024",
     {"KopieHlasDPP.cds"},
     "HlasDPP",
     "Přehled - Dohody o provedení práce"},
    {"PrilohaND",
     "PrilohaND",
     "PrilohaND.ini",
     "Příloha - nemocenské dávky",
     "PrilND.fr3",
     {"PrilohaND"},
     "PrilohaND.xml",
     "forms/social/PrilohaND-priklad.xml",
     "NEMPRI25.xsd",
     "http://schemas.cssz.cz/nem/NEMPRI25",
     {"KopiePrilohaND.cds"},
     "PrilohaND",
     "Příloha - nemocenské dávky"},
    {"HZUPN",
     "HZUPN",
     "HZUPN.ini",
     "Hlášení - ukončení pracovní neschopnosti",
     "HZUPN.fr3",
     {"HlasHZUPN"},
     "HZUPN.xml",
     "forms/social/HZUPN-priklad.xml",
     nullptr,
     "http://schemas.cssz.cz/nem/HZUPN20",
     {"KopieHlasHZUPN.cds"},
     "HlasHZUPN",
     "Hlášení při ukončení pracovní neschopnosti"},
    {"HlasVO25",
     "HlasVO25",
     "HlasVO25.ini",
     "Přehled o výši pojistného",
     "HlasVO25.fr3",
     {"HlasVO"},
     "HlasVO25.xml",
     "forms/social/HlasVO25-priklad.xml",
     "PVPOJ25.xsd",
     "http://schemas.cssz.cz/POJ/PVPOJ2025",
     {"KopieHlasVO.cds"},
     "SlevySP",
     "Přehled o výši pojistného"},
    {"HlasZP",
     "HlasZP",
     "HlasZP.ini",
     "Přehled o výši pojistného",
     "HlasZP111.fr3",
     {"HlasZP"},
     nullptr,
     nullptr,
     nullptr,
     "",
     {"KopieHlZdrPoj.cds"},
     "HlZdrPoj",
     ""},
    {"KHlaseni",
     "KHlaseni",
     "KHlaseni.ini",
     "Kontrolní hlášení DPH",
     nullptr,
     {},
     "KHlaseni.xml",
     "forms/tax/KHlaseni-priklad.xml",
     "dphkh1_epo2.xsd",
     "",
     {"KopieUdFirmy.cds", "KopieHlavaDPH.cds", "KopieRadkyKHl.cds"},
     "RadkyKHl",
     "Kontrolní hlášení DPH"},
    {"SHlaseni",
     "SHlaseni",
     "SHlaseni.ini",
     "Souhrnné hlášení",
     "SHlaseni.fr3",
     {"UdFirmy", "HlavaSHl", "RadkySHl"},
     "SHlaseni.xml",
     "forms/tax/SHlaseni-priklad.xml",
     "dphshv_epo2.xsd",
     "",
     {"KopieUdFirmy.cds", "KopieHlavaSHl.cds", "KopieRadkySHl.cds"},
     "RadkySHl",
     "Souhrnné hlášení"},
    {"PrilDPH",
     "PrilDPH",
     "PrilDPH.ini",
     "Příloha DPH",
     "PrilDPH.fr3",
     {"UdFirmy", "HlavaDPH", "PrilDPH"},
     "PrilDPH.xml",
     "forms/tax/PrilDPH-priklad.xml",
     nullptr,
     "",
     {"KopieUdFirmy.cds", "KopieHlavaDPH.cds", "KopieRadkyPr.cds"},
     "RadkyPr",
     ""},
    {"DBMes",
     "DBMes",
     "DBMes.ini",
     "Žádost o daňový bonus - měsíční",
     "BonusMes.fr3",
     {"Bonus"},
     "DBMes.xml",
     "forms/tax/DBMes-priklad.xml",
     "dpzmb1_epo2.xsd",
     "",
     {"KopieBonus.cds"},
     "Bonus",
     "Žádost o vrácení měsíčního daňového bonusu"},
    {"DBRok",
     "DBRok",
     "DBRok.ini",
     "Žádost o daňový bonus - roční",
     "BonusRok.fr3",
     {"Bonus"},
     "DBRok.xml",
     "forms/tax/DBRok-priklad.xml",
     "dpzdb1_epo2.xsd",
     "",
     {"KopieBonus.cds"},
     "Bonus",
     "Žádost o vrácení ročního daňového bonusu"},
    {"VySrDane",
     "VySrDane",
     "VySrDane.ini",
     "Vyúčtování srážkové daně",
     "VySrDane.fr3",
     {"Report"},
     "VySrDane.xml",
     "forms/tax/VySrDane-priklad.xml",
     "dpsvd2_epo2.xsd",
     "",
     {"KopieVyucSrazDane.cds"},
     "SouborXML",
     "Vyúčtování srážkové daně"},
    {"VyZaDane",
     "VyZaDane",
     "VyZaDane.ini",
     "Vyúčtování zálohové daně",
     "VyZaDane.fr3",
     {"Report"},
     "VyZaDane.xml",
     "forms/tax/VyZaDane-priklad.xml",
     "dpzvd6_epo2.xsd",
     "",
     {"KopieVyucZalDane.cds", "KopieZamestnanci.cds", "KopieTabPril.cds"},
     "TabPril",
     "Vyúčtování zálohové daně"},
    {"Prihl",
     "Prihl",
     "Prihl.ini",
     "Přihláška / Odhláška - ČSSZ",
     "Prihl.fr3",
     {"Prihl"},
     "Prihl.xml",
     "forms/social/Prihl-priklad.xml",
     "ONZ2022_20230616.xsd",
     "http://schemas.cssz.cz/ONZ2022",
     {"KopiePrihl.cds"},
     "Prihl",
     "Přihláška ČSSZ"},
    {"RegZec",
     "RegZec",
     "RegZec.ini",
     "Přihlášení / Odhlášení zaměstnance - JMHZ",
     nullptr,
     {},
     "RegZec.xml",
     "forms/social/RegZec-priklad.xml",
     "REGZEC25_ver_1.4_0_4.xsd",
     "http://schemas.cssz.cz/REGZEC/2025",
     {"KopieRegZec.cds"},
     "RegZec",
     "Přihlášení zaměstnance JMHZ"},
};

class TFormulareTest : public ::testing::TestWithParam<TFormular>
{
protected:
    void SetUp() override
    {
        const TFormular& f = GetParam();
        RegistrujSpravyFormularu();
        FSvet.InstalujPriklad(f.Priklad);
        if (f.Sablona)
            FSvet.InstalujSablonu(f.Sablona);
        // Started by hand: the monthly report's hand-off finishes at once.
        TSpravaFormJMHZ::SetVytvorPredani([](TfrmZorvanik* okno) {
            TDosBoxOptions volby;
            volby.IsDosBox = false;
            return CreateSpravaDosBox(okno, volby);
        });
    }
    void TearDown() override { TSpravaFormJMHZ::SetVytvorPredani(nullptr); }

    // The example's parameter file with the keys changed.
    std::unique_ptr<TfrmZorvanik> Okno(const std::map<std::string, std::string>& zmeny = {})
    {
        const TFormular& f = GetParam();
        std::string text = ReadFile(FSvet.FProgram.File(f.Ini));
        for (const auto& [klic, hodnota] : zmeny) {
            const auto od = text.find("\n" + klic + "=");
            EXPECT_NE(od, std::string::npos) << klic;
            const auto konec = text.find('\n', od + 1);
            text.replace(od + 1, konec - od - 1, klic + "=" + hodnota);
        }
        WriteFile(FSvet.FProgram.File("test.ini"), text);
        auto okno = std::make_unique<TfrmZorvanik>(FSvet.FProgram.File("test.ini"));
        if (f.Priprav)
            f.Priprav(*okno);
        okno->FormActivate();
        return okno;
    }
    TFakeUserDialogs& Dialogy() { return *FSvet.FDialogs; }

    TOknoFormulare FSvet;
};

} // namespace

TEST_P(TFormulareTest, SetsUpTitleAndButtonsFromTheExample)
{
    const TFormular& f = GetParam();
    auto okno = Okno();
    ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
    EXPECT_EQ(okno->labNazevFormulare->text().toStdString(), f.Titulek);
    EXPECT_EQ(okno->btnTisk->isEnabled(), f.Sablona != nullptr);
    EXPECT_EQ(okno->btnUlozit->isEnabled(), f.Priloha != nullptr);
    EXPECT_EQ(okno->btnEMail->isEnabled(), f.Priloha != nullptr);
    EXPECT_TRUE(okno->btnKopie->isHidden());
}

TEST_P(TFormulareTest, EmailSavesTheGoldenValidDocumentAndHandsItToTheMailClient)
{
    const TFormular& f = GetParam();
    if (!f.Priloha)
        return; // print-only: the buttons' test sees save and e-mail disabled
    TFakeMailClient mail;
    auto okno = Okno();
    okno->btnEMail->click();
    ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
    const std::string priloha = FSvet.FProgram.File(f.Priloha);
    ASSERT_TRUE(std::filesystem::exists(priloha));
    if (f.Golden) {
        EXPECT_EQ(CompareWithGolden(ReadFile(priloha), f.Golden), "");
    }
    const auto volani = mail.WaitForCall();
    ASSERT_TRUE(volani);
    EXPECT_EQ(*volani, (std::vector<std::string>{"--subject", f.Predmet, "--body",
                                                 okno->SpravaForm()->TeloMailu(), "--attach", priloha}));
    if (f.Schema) {
        const std::string xsd = Schema(f.Schema);
        std::string chyba;
        EXPECT_TRUE(ZvalidujXML(priloha, xsd, f.Namespace, chyba)) << chyba;
    }
}

TEST_P(TFormulareTest, PrintsTheTemplateThroughItsLinksWithEveryFieldFound)
{
    const TFormular& f = GetParam();
    if (!f.Sablona)
        return; // not printed: the buttons' test sees print disabled
    auto okno = Okno();
    okno->btnTisk->click();
    ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
    ASSERT_GE(Dialogy().Reports.size(), 1u); // a form may print more reports after its first
    const TShownReport& report = Dialogy().Reports[0];
    EXPECT_FALSE(report.Designer);
    EXPECT_EQ(std::filesystem::path(report.FileName).filename(), f.Sablona);
    EXPECT_EQ(report.Links, f.Odkazy);
    EXPECT_GE(report.Pages, 1);
    EXPECT_EQ(report.Warnings, std::vector<std::string>{});
}

TEST_P(TFormulareTest, EditovatShowsTheCopyButtonAndCopiesEveryDataSet)
{
    const TFormular& f = GetParam();
    auto okno = Okno({{"Editovat", "1"}});
    ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
    EXPECT_FALSE(okno->btnKopie->isHidden());
    okno->btnKopie->click();
    EXPECT_TRUE(Dialogy().Exceptions.empty());
    EXPECT_EQ(Dialogy().Messages, std::vector<std::string>{"HOTOVO"});
    for (const std::string& kopie : f.Kopie)
        EXPECT_TRUE(std::filesystem::exists(FSvet.FProgram.File(kopie))) << kopie;
}

TEST_P(TFormulareTest, AFailedSetUpRefusesEveryButtonAndWritesNothing)
{
    const TFormular& f = GetParam();
    auto okno = Okno({{f.ChybnyKlic, "./Chybi.cds"}, {"Editovat", "1"}});
    ASSERT_EQ(Dialogy().Exceptions.size(), 1u);
    EXPECT_EQ(Dialogy().Exceptions[0].Message,
              "Soubor " + FSvet.FProgram.Path() + "Chybi.cds (klíč " + f.ChybnyKlic + ") nelze otevřít");
    EXPECT_TRUE(okno->btnKopie->isHidden());
    // Disabled before anyone presses them; their handlers, reached some other way, still refuse.
    EXPECT_FALSE(okno->btnTisk->isEnabled());
    EXPECT_FALSE(okno->btnUlozit->isEnabled());
    EXPECT_FALSE(okno->btnEMail->isEnabled());

    const std::string ulozeny = FSvet.FProgram.File("ulozeny.xml");
    Dialogy().QueueSave(ulozeny);
    okno->btnUlozitClick();
    okno->btnEMailClick();
    okno->btnTiskClick();
    okno->btnKopieClick();
    ASSERT_EQ(Dialogy().Exceptions.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(Dialogy().Exceptions[i].Message, "Data formuláře nejsou otevřena") << i;
    EXPECT_FALSE(std::filesystem::exists(ulozeny));
    if (f.Priloha) {
        EXPECT_FALSE(std::filesystem::exists(FSvet.FProgram.File(f.Priloha)));
    }
    for (const std::string& kopie : f.Kopie)
        EXPECT_FALSE(std::filesystem::exists(FSvet.FProgram.File(kopie))) << kopie;
    EXPECT_TRUE(Dialogy().Reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Kalvex26, TFormulareTest, ::testing::ValuesIn(Formulare),
                         [](const auto& info) { return std::string(info.param.Klic); });
