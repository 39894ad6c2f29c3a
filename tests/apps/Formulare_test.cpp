// Every form of Kalvex26 from its bundled example, through the main window offscreen, with the real
// registration table: title and buttons, "Email" (the golden document, the authority's schema, the mail),
// the print (template, links, every field the template names found), the copies, and a set-up that
// fails, a row the document refuses, and for every tax filing its tax IDs without or with a lower-case
// country code. Each form adds its row; a registered form without one, or without the example, template,
// schema or golden document the recipe of README.md lists, fails naming the file to add.
#include "apps/URegistraceSprav.h"
#include "forms/social/JMHZ/USpravaFormJMHZ.h"
#include "forms/tax/FormulareZPrikladu.h"
#include "frame/TStandardFormManager.h"
#include "frame/UValidaceXML.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/ini/TMemIniFile.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/xml/TXmlDocument.h"
#include "support/GoldenXml.h"
#include "support/TFakeMailClient.h"
#include "support/ZmenaPole.h"
#include "support/qt/TOknoFormulare.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A row the document refuses: one field of the example's data file changed (cleared without a value), and
// the refusal "Uložit" and "Email" both show before anything is written or mailed.
struct TOdmitnuti
{
    const char* Soubor;
    int Radek; // from 1
    const char* Pole;
    Variant Hodnota; // null: the field emptied
    std::string Zprava;
};

struct TFormular
{
    const char* Klic;          // the form type; its example is examples/<Klic>/
    const char* Ini = nullptr; // the example's parameter file
    const char* Titulek = "";
    // The template a manager's own print chooses where the description names none (the description's
    // template otherwise), and whether an outside program prints instead of a template.
    const char* Sablona = nullptr;
    bool TiskMimo = false;
    std::vector<std::string> Odkazy{}; // the template's links in order
    const char* Priloha = nullptr;     // what "Email" saves in the program folder; nullptr when disabled
    const char* Golden = nullptr;      // tests/golden/<name>: the saved document; nullptr for none
    const char* Schema = nullptr;      // the authority's schema in schemas/; nullptr for none shipped
    const char* Namespace = "";
    std::vector<std::string> Kopie{}; // what "Kopie dat" writes, in the program folder
    const char* ChybnyKlic = nullptr; // a data-file key whose file, when missing, fails the set-up
    const char* Predmet = "";         // mail subject
    std::vector<TOdmitnuti> Odmitnuti{};
    // Fixes what a run would otherwise take from the clock, chance or the legacy application.
    std::function<void(TfrmZorvanik&)> Priprav = {};
};

std::ostream& operator<<(std::ostream& os, const TFormular& f)
{
    return os << f.Klic;
}

// The names of the files in the folder, with their sizes and times: what a refused action must leave alone.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>
Soubory(const std::string& slozka)
{
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> soubory;
    for (const auto& soubor : std::filesystem::directory_iterator(slozka))
        if (soubor.is_regular_file())
            soubory[soubor.path().filename().string()] = {soubor.file_size(), soubor.last_write_time()};
    return soubory;
}

// A tax ID without its country code on the first row of the file: the filings drop the ID's first two
// characters, so each refuses it before writing.
TOdmitnuti DICBezKoduStatu(const char* soubor)
{
    return {soubor, 1, "DIC", Variant("25596641"),
            "Řádek 1 souboru " + std::string(soubor) +
                ", pole „DIC“: DIČ „25596641“ nezačíná kódem státu (například CZ12345678)."};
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
    {.Klic = "DPH",
     .Ini = "DPH.ini",
     .Titulek = "Přiznání k DPH",
     .Odkazy = {"UdFirmy", "HlavaDPH", "TabDPH"},
     .Priloha = "DPH.xml",
     .Golden = "forms/tax/DPH-priklad.xml",
     .Schema = "dphdp3_epo2.xsd",
     .Kopie = {"KopieUdFirmy.cds", "KopieHlavaDPH.cds", "KopieTabDPH.cds"},
     .ChybnyKlic = "HlavaDPH",
     .Predmet = "Přiznání k DPH",
     .Odmitnuti = {{"TabDPH.cds", 1, "D010", Variant(263403.5),
                    "Řádek 1 souboru TabDPH.cds, pole „D010“: částka 263\u2009403,5 není v celých korunách o "
                    "nejvýše 14 číslicích."}}},
    {.Klic = "JMHZ",
     .Ini = "JMHZ-XML.ini",
     .Titulek = "Hlášení - JMHZ",
     .Priloha = "JMHZ.xml",
     .Golden = "forms/social/JMHZ-priklad.xml",
     .Schema = "jmhzPodani.xsd",
     .Namespace = "http://schemas.cssz.cz/JMHZ/podani/1.0",
     .Kopie = {"KopieHlMzda.cds", "KopieHlDeti.cds", "KopieHlSlevySP.cds", "KopieHlSouhrn.cds"},
     .ChybnyKlic = "HlDeti",
     .Predmet = "Hlášení JMHZ",
     .Odmitnuti = {{"HlSouhrn.cds", 1, "Mesic", Variant(13),
                    "Řádek 1 souboru HlSouhrn.cds, pole „Mesic“: měsíc 13 není měsíc roku (1 až 12). Nic "
                    "nebylo uloženo ani odesláno."}},
     .Priprav = &PripravJMHZ},
    {.Klic = "PrDPH",
     .Ini = "PrDPH.ini",
     .Titulek = "Prázdné přiznání k DPH",
     .Odkazy = {"UdFirmy"},
     .Kopie = {"KopieUdFirmy.cds"},
     .ChybnyKlic = "UdFirmy"},
    {.Klic = "PrilohaZD",
     .Ini = "PrilohaZD.ini",
     .Titulek = "Příloha vyúčtování zálohové daně",
     .Odkazy = {"ParPril", "TabPril", "Firma"},
     .Kopie = {"KopieParPril.cds", "KopieTabPril.cds"},
     .ChybnyKlic = "TabPril"},
    {.Klic = "PoSrDane",
     .Ini = "PoSrDane.ini",
     .Titulek = "Potvrzení o zdanitelných příjmech - srážková daň",
     .Odkazy = {"Potvrzeni"},
     .Kopie = {"KopiePotvrzeni.cds"},
     .ChybnyKlic = "SouborXML"},
    {.Klic = "Potvrzeni",
     .Ini = "Potvrzeni.ini",
     .Titulek = "Potvrzení o zdanitelných příjmech",
     .Odkazy = {"Potvrzeni"},
     .Kopie = {"KopiePotvrzeni.cds"},
     .ChybnyKlic = "Potvrzeni"},
    {.Klic = "Vykazy",
     .Ini = "Vykazy.ini",
     .Titulek = "Výkazy podvojného účetnictví",
     .Odkazy = {"UdFirmy", "Vysledovka", "Aktiva", "Pasiva"},
     .Priloha = "Vykazy.xml",
     .Golden = "forms/tax/Vykazy-priklad.xml",
     .Schema = "dppdp9_epo2.xsd",
     .Kopie = {"KopieUdFirmy.cds", "KopieVysledovka.cds", "KopieAktiva.cds", "KopiePasiva.cds"},
     .ChybnyKlic = "Pasiva",
     .Predmet = "Výkazy podvojného účetnictví",
     .Odmitnuti = {{"Aktiva.cds", 2, "Korekce", Variant(1250.5),
                    "Řádek 2 souboru Aktiva.cds, pole „Korekce“: částka 1\u2009250,5 není celé číslo "
                    "o nejvýše 14 číslicích."}}},
    {.Klic = "VykazyNe",
     .Ini = "VykazyNe.ini",
     .Titulek = "Výkazy podvojného účetnictví",
     .Odkazy = {"UdFirmy", "Vysledovka", "Aktiva", "Pasiva"},
     .Priloha = "VykazyNe.xml",
     .Golden = "forms/tax/VykazyNe-priklad.xml",
     .Schema = "dppdp9_epo2.xsd",
     .Kopie = {"KopieUdFirmy.cds", "KopieVysledovka.cds", "KopieAktiva.cds", "KopiePasiva.cds"},
     .ChybnyKlic = "Vysledovka",
     .Predmet = "Výkazy podvojného účetnictví",
     .Odmitnuti = {{"Vysledovka.cds", 1, "Netto", Variant(0.5),
                    "Řádek 1 souboru Vysledovka.cds, pole „Netto“: částka 0,5 není celé číslo o nejvýše 14 "
                    "číslicích."}}},
    {.Klic = "HlasDPP",
     .Ini = "HlasDPP.ini",
     .Titulek = "Přehled - Dohody o provedení práce",
     .Odkazy = {"HlasDPP"},
     .Priloha = "HlasDPP.xml",
     .Golden = "forms/social/HlasDPP-priklad.xml",
     .Namespace = "http://schemas.cssz.cz/VPDPP/2024",
     .Kopie = {"KopieHlasDPP.cds"},
     .ChybnyKlic = "HlasDPP",
     .Predmet = "Přehled - Dohody o provedení práce",
     .Odmitnuti = {{"HlasDPP.cds", 3, "Nastup", Variant::Null(),
                    "Řádek 3: pole \"Nastup\" neobsahuje datum"}}},
    {.Klic = "PrilohaND",
     .Ini = "PrilohaND.ini",
     .Titulek = "Příloha - nemocenské dávky",
     .Odkazy = {"PrilohaND"},
     .Priloha = "PrilohaND.xml",
     .Golden = "forms/social/PrilohaND-priklad.xml",
     .Schema = "NEMPRI25.xsd",
     .Namespace = "http://schemas.cssz.cz/nem/NEMPRI25",
     .Kopie = {"KopiePrilohaND.cds"},
     .ChybnyKlic = "PrilohaND",
     .Predmet = "Příloha - nemocenské dávky",
     .Odmitnuti = {{"PrilohaND.cds", 4, "JeDlOCR", Variant(false),
                    "Žádný typ dávky nebyl nastaven (řádek 4)"}}},
    {.Klic = "HZUPN",
     .Ini = "HZUPN.ini",
     .Titulek = "Hlášení - ukončení pracovní neschopnosti",
     .Odkazy = {"HlasHZUPN"},
     .Priloha = "HZUPN.xml",
     .Golden = "forms/social/HZUPN-priklad.xml",
     .Namespace = "http://schemas.cssz.cz/nem/HZUPN20",
     .Kopie = {"KopieHlasHZUPN.cds"},
     .ChybnyKlic = "HlasHZUPN",
     .Predmet = "Hlášení při ukončení pracovní neschopnosti",
     .Odmitnuti =
         {{"HlasHZUPN.cds", 1, "PracovalOd3", Variant::Null(),
           "Řádek 1: pole \"PracovalOd3\" neobsahuje datum začátku, ač pole \"PracovalDo3\" konec obsahuje"},
          {"HlasHZUPN.cds", 1, "DatumNarozeni", Variant::FromDate(EncodeDate(1885, 1, 1)),
           "Řádek 1: pole \"DatumNarozeni\" obsahuje neplatné datum 01.01.1885"}}},
    {.Klic = "HlasVO25",
     .Ini = "HlasVO25.ini",
     .Titulek = "Přehled o výši pojistného",
     .Odkazy = {"HlasVO"},
     .Priloha = "HlasVO25.xml",
     .Golden = "forms/social/HlasVO25-priklad.xml",
     .Schema = "PVPOJ25.xsd",
     .Namespace = "http://schemas.cssz.cz/POJ/PVPOJ2025",
     .Kopie = {"KopieHlasVO.cds"},
     .ChybnyKlic = "SlevySP",
     .Predmet = "Přehled o výši pojistného",
     .Odmitnuti = {{"HlasVO.cds", 1, "SocPoj", Variant(17750.5),
                    "Řádek 1: pole \"SocPoj\" neobsahuje celé koruny: 17\u2009750,5"},
                   {"HlasVO.cds", 1, "Mesic", Variant(13),
                    "Řádek 1: pole \"Mesic\" neobsahuje měsíc 1 až 12: 13"}}},
    {.Klic = "HlasZP",
     .Ini = "HlasZP.ini",
     .Titulek = "Přehled o výši pojistného",
     .Sablona = "HlasZP111.fr3",
     .Odkazy = {"HlasZP"},
     .Kopie = {"KopieHlZdrPoj.cds"},
     .ChybnyKlic = "HlZdrPoj"},
    {.Klic = "KHlaseni",
     .Ini = "KHlaseni.ini",
     .Titulek = "Kontrolní hlášení DPH",
     .Priloha = "KHlaseni.xml",
     .Golden = "forms/tax/KHlaseni-priklad.xml",
     .Schema = "dphkh1_epo2.xsd",
     .Kopie = {"KopieUdFirmy.cds", "KopieHlavaDPH.cds", "KopieRadkyKHl.cds"},
     .ChybnyKlic = "RadkyKHl",
     .Predmet = "Kontrolní hlášení DPH",
     .Odmitnuti = {{"RadkyKHl.cds", 1, "KodDPH", Variant("x"),
                    "Neplatný kód předmětu plnění \"x\" na řádku 1 (oddíl A1, doklad FV2025031)"}}},
    {.Klic = "SHlaseni",
     .Ini = "SHlaseni.ini",
     .Titulek = "Souhrnné hlášení",
     .Odkazy = {"UdFirmy", "HlavaSHl", "RadkySHl"},
     .Priloha = "SHlaseni.xml",
     .Golden = "forms/tax/SHlaseni-priklad.xml",
     .Schema = "dphshv_epo2.xsd",
     .Kopie = {"KopieUdFirmy.cds", "KopieHlavaSHl.cds", "KopieRadkySHl.cds"},
     .ChybnyKlic = "RadkySHl",
     .Predmet = "Souhrnné hlášení",
     .Odmitnuti = {{"RadkySHl.cds", 2, "CVat", Variant::Null(),
                    "Souhrnné hlášení, řádek 2: chybí DIČ odběratele (CVat)"}}},
    {.Klic = "PrilDPH",
     .Ini = "PrilDPH.ini",
     .Titulek = "Příloha DPH",
     .Odkazy = {"UdFirmy", "HlavaDPH", "PrilDPH"},
     .Priloha = "PrilDPH.xml",
     .Golden = "forms/tax/PrilDPH-priklad.xml",
     .Kopie = {"KopieUdFirmy.cds", "KopieHlavaDPH.cds", "KopieRadkyPr.cds"},
     .ChybnyKlic = "RadkyPr",
     .Odmitnuti = {{"RadkyPr.cds", 2, "DIC", Variant("45272956"),
                    "Řádek 2 souboru RadkyPr.cds, pole „DIC“: DIČ „45272956“ nezačíná kódem státu (například "
                    "CZ12345678)."}}},
    {.Klic = "DBMes",
     .Ini = "DBMes.ini",
     .Titulek = "Žádost o daňový bonus - měsíční",
     .Odkazy = {"Bonus"},
     .Priloha = "DBMes.xml",
     .Golden = "forms/tax/DBMes-priklad.xml",
     .Schema = "dpzmb1_epo2.xsd",
     .Kopie = {"KopieBonus.cds"},
     .ChybnyKlic = "Bonus",
     .Predmet = "Žádost o vrácení měsíčního daňového bonusu",
     .Odmitnuti = {{"Bonus.cds", 1, "MesDB", Variant(13),
                    "Řádek 1 souboru Bonus.cds, pole „MesDB“: měsíc 13 není měsíc roku (1 až 12)."}}},
    {.Klic = "DBRok",
     .Ini = "DBRok.ini",
     .Titulek = "Žádost o daňový bonus - roční",
     .Odkazy = {"Bonus"},
     .Priloha = "DBRok.xml",
     .Golden = "forms/tax/DBRok-priklad.xml",
     .Schema = "dpzdb1_epo2.xsd",
     .Kopie = {"KopieBonus.cds"},
     .ChybnyKlic = "Bonus",
     .Predmet = "Žádost o vrácení ročního daňového bonusu",
     .Odmitnuti = {{"Bonus.cds", 1, "Rok", Variant::Null(),
                    "Řádek 1 souboru Bonus.cds, pole „Rok“: rok 0 není rok."}}},
    {.Klic = "VySrDane",
     .Ini = "VySrDane.ini",
     .Titulek = "Vyúčtování srážkové daně",
     .Odkazy = {"Report"},
     .Priloha = "VySrDane.xml",
     .Golden = "forms/tax/VySrDane-priklad.xml",
     .Schema = "dpsvd2_epo2.xsd",
     .Kopie = {"KopieVyucSrazDane.cds"},
     .ChybnyKlic = "SouborXML",
     .Predmet = "Vyúčtování srážkové daně",
     .Odmitnuti = {{"VyucSrazDane.cds", 1, "TypVyuctovani", Variant::Null(),
                    "Chybny typ vyuctovani srazkove dane"}}},
    {.Klic = "VyZaDane",
     .Ini = "VyZaDane.ini",
     .Titulek = "Vyúčtování zálohové daně",
     .Odkazy = {"Report"},
     .Priloha = "VyZaDane.xml",
     .Golden = "forms/tax/VyZaDane-priklad.xml",
     .Schema = "dpzvd6_epo2.xsd",
     .Kopie = {"KopieVyucZalDane.cds", "KopieZamestnanci.cds", "KopieTabPril.cds"},
     .ChybnyKlic = "TabPril",
     .Predmet = "Vyúčtování zálohové daně",
     .Odmitnuti =
         {{"VyucZalDane.cds", 1, "TypVyuctovani", Variant("r"), "Chybny typ vyuctovani zalohove dane"},
          {"VyucZalDane.cds", 1, "MesVracPr2", Variant("Brezen"),
           "Řádek 1 souboru VyucZalDane.cds, pole „MesVracPr2“: měsíc vrácení přeplatku „Brezen“ není "
           "název měsíce (leden až prosinec, s diakritikou). Opravte jej v mzdové aplikaci a formulář "
           "vytvořte znovu."}}},
    {.Klic = "Prihl",
     .Ini = "Prihl.ini",
     .Titulek = "Přihláška / Odhláška - ČSSZ",
     .Odkazy = {"Prihl"},
     .Priloha = "Prihl.xml",
     .Golden = "forms/social/Prihl-priklad.xml",
     .Schema = "ONZ2022_20230616.xsd",
     .Namespace = "http://schemas.cssz.cz/ONZ2022",
     .Kopie = {"KopiePrihl.cds"},
     .ChybnyKlic = "Prihl",
     .Predmet = "Přihláška ČSSZ",
     .Odmitnuti = {{"Prihl.cds", 1, "DenVstupu", Variant::Null(),
                    "Řádek 1: pole \"DenVstupu\" neobsahuje datum"},
                   {"Prihl.cds", 2, "Narozen", Variant::Null(),
                    "Řádek 2: pole \"Narozen\" neobsahuje datum"}}},
    {.Klic = "RegZec",
     .Ini = "RegZec.ini",
     .Titulek = "Přihlášení / Odhlášení zaměstnance - JMHZ",
     .Priloha = "RegZec.xml",
     .Golden = "forms/social/RegZec-priklad.xml",
     .Schema = "REGZEC25_ver_1.4_0_4.xsd",
     .Namespace = "http://schemas.cssz.cz/REGZEC/2025",
     .Kopie = {"KopieRegZec.cds"},
     .ChybnyKlic = "RegZec",
     .Predmet = "Přihlášení zaměstnance JMHZ",
     .Odmitnuti = {{"RegZec.cds", 1, "Akce", Variant("x"),
                    "Neplatné celé číslo v poli Akce na řádku 1: \"x\""}}},
    {.Klic = "RELDP",
     .Ini = "RELDP.ini",
     .Titulek = "Evidenční list",
     .TiskMimo = true,
     .Priloha = "RELDP.xml",
     .Golden = "forms/social/RELDP-priklad.xml",
     .Namespace = "http://schemas.cssz.cz/ELDP09",
     .Kopie = {"KopieEVLISTY.CDS", "KopieRADKYEL.CDS"},
     .ChybnyKlic = "RadkyEL",
     .Predmet = "Evidenční list důchodového pojištění",
     .Odmitnuti =
         {{"EVLISTY.CDS", 1, "DenNarozeni", Variant::FromDate(EncodeDate(1900, 1, 1) - 1),
           "Evidenční list 2 (soubor EVLISTY.CDS), pole „DenNarozeni“ obsahuje neplatné datum 31.12.1899"},
          {"RADKYEL.CDS", 5, "Od", Variant::FromDate(EncodeDate(1825, 1, 1)),
           "Evidenční list 2, řádek 3 (soubor RADKYEL.CDS), pole „Od“ obsahuje neplatné datum 01.01.1825"}}},
};

// The description of the registered form, as its manager holds it.
TPopisFormulare Popis(const std::string& klic)
{
    for (const TRadekRegistrace& radek : TabulkaRegistrace())
        if (radek.Klic == klic && radek.TridaSpravy) {
            const auto sprava = radek.TridaSpravy(nullptr, "");
            if (const auto* standard = dynamic_cast<const TStandardFormManager*>(sprava.get()))
                return standard->Popis();
        }
    throw std::runtime_error(klic + " has no description in apps/URegistraceSprav.cpp");
}

// The template the form's print shows: the row's where its manager chooses one, else its description's;
// nullptr when it prints none.
const char* Sablona(const TFormular& f)
{
    if (f.Sablona)
        return f.Sablona;
    const TPopisFormulare popis = Popis(f.Klic);
    return popis.Tisk ? popis.Sablona : nullptr;
}

class TFormulareTest : public ::testing::TestWithParam<TFormular>
{
protected:
    void SetUp() override
    {
        const TFormular& f = GetParam();
        RegistrujSpravyFormularu();
        FSvet.InstalujPriklad(f.Klic);
        if (Sablona(f))
            FSvet.InstalujSablonu(Sablona(f));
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

    // Whether the form files with the financial administration: its example saved (into the file given) is
    // a "Pisemnost". Found from what it writes, so that a new filing is found too.
    bool JePisemnost(const std::string& priklad = "")
    {
        if (!Popis(GetParam().Klic).Uloz)
            return false;
        const std::string soubor = priklad.empty() ? FSvet.FProgram.File("priklad.xml") : priklad;
        {
            auto okno = Okno();
            Dialogy().QueueSave(soubor);
            okno->btnUlozit->click();
        }
        EXPECT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
        Dialogy().Messages.clear();
        TXmlDocument ulozeny;
        ulozeny.LoadFromString(ReadFile(soubor));
        return ulozeny.DocumentElement().LocalName() == "Pisemnost";
    }
    // The data files of the form's description, by the names the example's parameter file gives them.
    std::vector<std::string> SouboryDat() const
    {
        const TMemIniFile ini(FSvet.FProgram.File(GetParam().Ini));
        std::vector<std::string> soubory;
        for (const TDataSetFormulare& dataSet : Popis(GetParam().Klic).DataSety)
            soubory.push_back(std::filesystem::path(ini.ReadString("Start", dataSet.Klic, "")).filename());
        return soubory;
    }

    // The example with the row changed: "Uložit" and "Email" both show the refusal and write nothing, in the
    // program folder or a mail folder, and mail nothing.
    void OverOdmitnuti(const TOdmitnuti& o)
    {
        FSvet.InstalujPriklad(GetParam().Klic);
        Dialogy().Exceptions.clear();
        Dialogy().Messages.clear();
        ZmenPole(FSvet.FProgram.File(o.Soubor), o.Radek, o.Pole, o.Hodnota);

        const std::string ulozeny = FSvet.FProgram.File("ulozeny.xml");
        WriteFile(ulozeny, "dřívější");
        TFakeMailClient mail;
        auto okno = Okno();
        ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
        const auto programPred = Soubory(FSvet.FProgram.Path());
        Dialogy().QueueSave(ulozeny);
        okno->btnUlozit->click();
        okno->btnEMail->click();
        ASSERT_EQ(Dialogy().Exceptions.size(), 2u);
        for (const auto& chyba : Dialogy().Exceptions)
            EXPECT_EQ(chyba.Message, o.Zprava);
        EXPECT_TRUE(Dialogy().Messages.empty()); // no "HOTOVO"
        EXPECT_EQ(ReadFile(ulozeny), "dřívější");
        EXPECT_EQ(Soubory(FSvet.FProgram.Path()), programPred);
        // "Email" writes its file into a mail folder of the clerk's own: none was made.
        EXPECT_EQ(mail.Cache().Files("posta"), std::vector<std::string>{});
        EXPECT_FALSE(mail.WaitForCall(std::chrono::milliseconds(300)));
    }

    TOknoFormulare FSvet;
};

} // namespace

TEST_P(TFormulareTest, SetsUpTitleAndButtonsFromTheExample)
{
    const TFormular& f = GetParam();
    auto okno = Okno();
    ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
    EXPECT_EQ(okno->labNazevFormulare->text().toStdString(), f.Titulek);
    EXPECT_EQ(okno->btnTisk->isEnabled(), Popis(f.Klic).Tisk);
    EXPECT_EQ(Popis(f.Klic).Tisk, Sablona(f) != nullptr || f.TiskMimo)
        << "name in the row of " << f.Klic << " the template its print shows (.Sablona), or .TiskMimo";
    EXPECT_EQ(okno->btnUlozit->isEnabled(), f.Priloha != nullptr);
    EXPECT_EQ(okno->btnEMail->isEnabled(), f.Priloha != nullptr);
    EXPECT_TRUE(okno->btnKopie->isHidden());
    // The manager is its form's description, which declares the schema the row checks the filing with.
    const auto* sprava = dynamic_cast<const TStandardFormManager*>(okno->SpravaForm());
    ASSERT_NE(sprava, nullptr);
    EXPECT_STREQ(sprava->Popis().Klic, f.Klic);
    EXPECT_EQ(sprava->Popis().Schema.Xsd, f.Schema ? f.Schema : "");
    if (f.Schema) {
        EXPECT_EQ(sprava->Popis().Schema.Namespace, f.Namespace);
    }
}

// The title is shown whole, on one line or wrapped, inside the window and clear of the buttons; run again
// scaled to 150 % by the test below.
TEST_P(TFormulareTest, ShowsTheWholeTitleWithinTheWindow)
{
    const TFormular& f = GetParam();
    auto okno = Okno();
    okno->show();
    const qreal scale = okno->devicePixelRatioF();
    SCOPED_TRACE("scale " + std::to_string(scale));
    std::cout << "devicePixelRatio=" << scale << std::endl;
    const QLabel* titulek = okno->labNazevFormulare;
    EXPECT_EQ(titulek->text().toStdString(), f.Titulek);
    EXPECT_TRUE(titulek->toolTip().isEmpty()) << "cut: " << titulek->text().toStdString();
    EXPECT_TRUE(okno->rect().contains(titulek->geometry()));
    for (const QPushButton* tlacitko : okno->findChildren<QPushButton*>())
        EXPECT_FALSE(tlacitko->isVisible() && titulek->geometry().intersects(tlacitko->geometry()))
            << tlacitko->objectName().toStdString();
    if (titulek->wordWrap()) {
        EXPECT_LE(titulek->heightForWidth(titulek->width()), titulek->height());
    } else {
        EXPECT_LE(titulek->sizeHint().width(), titulek->width());
    }
}

// The same at 150 %, where the fonts are drawn at other sizes: the test above in a process of its own.
TEST(Formulare, ShowsEveryTitleWholeAtOneAndAHalfTimesTheScale)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        GTEST_SKIP() << "already the scaled run";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", "1.5");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=Kalvex26/TFormulareTest.ShowsTheWholeTitleWithinTheWindow/*"});
    ASSERT_TRUE(process.waitForFinished(600'000));
    const std::string out = process.readAllStandardOutput().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << out;
    EXPECT_NE(out.find("devicePixelRatio=1.5"), std::string::npos) << out;
    EXPECT_EQ(out.find("devicePixelRatio=1\n"), std::string::npos) << out;
}

// Every registered form has what the README's recipe lists: its example, its row here with its golden
// document, and the template and schema its description names; a missing one is named by the file to add.
TEST(Formulare, EveryRegisteredFormHasItsExampleRowTemplateAndSchema)
{
    const std::filesystem::path zdroj = KALVEX_SOURCE_DIR;
    const std::string schemataReadme = ReadFile((zdroj / "schemas/README.md").string());
    for (const TRadekRegistrace& radek : TabulkaRegistrace()) {
        SCOPED_TRACE(radek.Klic);
        const std::string klic = radek.Klic;
        EXPECT_TRUE(std::filesystem::is_directory(zdroj / "examples" / klic))
            << "add examples/" << klic << "/: a parameter file and its data";
        if (radek.Ostatni)
            continue; // the fallback prints any key, tested with its own manager
        const auto f = std::find_if(std::begin(Formulare), std::end(Formulare),
                                    [&](const TFormular& f) { return f.Klic == klic; });
        EXPECT_NE(f, std::end(Formulare))
            << "add the row of " << klic << " to Formulare in tests/apps/Formulare_test.cpp";
        if (f != std::end(Formulare) && f->Golden) {
            EXPECT_TRUE(std::filesystem::exists(zdroj / "tests/golden" / f->Golden))
                << "add tests/golden/" << f->Golden << ": run the test with GOLDEN_UPDATE=1 and read it";
        }
        const auto sprava = radek.TridaSpravy(nullptr, "");
        const auto* standard = dynamic_cast<const TStandardFormManager*>(sprava.get());
        ASSERT_NE(standard, nullptr);
        const TPopisFormulare& popis = standard->Popis();
        EXPECT_EQ(popis.Klic, klic)
            << "the description's key differs from its row in apps/URegistraceSprav.cpp";
        if (popis.Sablona && popis.Tisk) { // a disabled print button reaches no template
            EXPECT_TRUE(std::filesystem::exists(zdroj / "templates" / popis.Sablona))
                << "add templates/" << popis.Sablona;
        }
        if (!popis.Schema.Xsd.empty()) {
            EXPECT_TRUE(std::filesystem::exists(zdroj / "schemas" / popis.Schema.Xsd))
                << "add schemas/" << popis.Schema.Xsd << " as the authority publishes it";
            EXPECT_NE(schemataReadme.find(popis.Schema.Xsd), std::string::npos)
                << "name schemas/" << popis.Schema.Xsd << " in schemas/README.md";
        }
    }
}

TEST_P(TFormulareTest, EmailSavesTheGoldenValidDocumentAndHandsItToTheMailClient)
{
    const TFormular& f = GetParam();
    if (!Popis(f.Klic).Uloz)
        GTEST_SKIP() << f.Klic << " only prints: save and e-mail are disabled";
    ASSERT_NE(f.Priloha, nullptr) << "name in the row of " << f.Klic
                                  << " the file \"Email\" attaches (.Priloha)";
    TFakeMailClient mail;
    auto okno = Okno();
    okno->btnEMail->click();
    ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
    const auto volani = mail.WaitForCall();
    ASSERT_TRUE(volani);
    const std::string priloha = volani->back();
    EXPECT_TRUE(mail.IsAttachment(priloha, f.Priloha)) << priloha;
    if (f.Golden) {
        EXPECT_EQ(CompareWithGolden(ReadFile(priloha), f.Golden), "");
        // Written as a stream or from a document, the file holds the golden bytes as they stand.
        EXPECT_EQ(ReadFile(priloha), ReadFile(std::string(KALVEX_GOLDEN_DIR "/") + f.Golden));
    }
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
    if (!Popis(f.Klic).Tisk)
        GTEST_SKIP() << f.Klic << " has no print: the buttons' test sees it disabled";
    if (f.TiskMimo)
        GTEST_SKIP() << f.Klic << " prints through an outside program, tested with its manager";
    ASSERT_NE(Sablona(f), nullptr) << "name in the row of " << f.Klic << " the template its print shows";
    auto okno = Okno();
    okno->btnTisk->click();
    ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
    ASSERT_GE(Dialogy().Reports.size(), 1u); // a form may print more reports after its first
    const TShownReport& report = Dialogy().Reports[0];
    EXPECT_FALSE(report.Designer);
    EXPECT_EQ(std::filesystem::path(report.FileName).filename(), Sablona(f));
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

TEST_P(TFormulareTest, ARefusedRowWritesNothingAndMailsNothing)
{
    const TFormular& f = GetParam();
    if (!Popis(f.Klic).Uloz)
        GTEST_SKIP() << f.Klic << " only prints: nothing is saved or mailed to refuse";
    if (f.Odmitnuti.empty())
        GTEST_SKIP() << "no refused row is given for " << f.Klic << ": add one to its row (.Odmitnuti)";
    for (const TOdmitnuti& o : f.Odmitnuti) {
        SCOPED_TRACE(o.Zprava);
        OverOdmitnuti(o);
    }
}

// The financial administration's filings, found from the registered descriptions by what their example
// saves (a "Pisemnost"), so that a new one is checked as soon as it is registered: in every data file of its
// description that holds a tax ID, a tax ID without its country code is refused as every row refusal is
// (nothing written, nothing mailed), and a country code typed in lower case is filed in upper case.
TEST_P(TFormulareTest, EveryTaxFilingRefusesATaxIdWithoutItsCountryCodeAndFilesTheCodeInUpperCase)
{
    const TFormular& f = GetParam();
    const std::string priklad = FSvet.FProgram.File("priklad.xml");
    if (!JePisemnost(priklad))
        GTEST_SKIP() << f.Klic << " is no filing of the financial administration";
    const auto& pisemnosti = testformulare::Pisemnosti();
    EXPECT_TRUE(
        std::any_of(pisemnosti.begin(), pisemnosti.end(),
                    [&](const testformulare::TFormular* p) { return p->Klic == std::string(f.Klic); }))
        << "add " << f.Klic << " to Pisemnosti() in tests/forms/tax/FormulareZPrikladu.h";

    std::vector<std::string> souboryDIC;
    for (const std::string& soubor : SouboryDat()) {
        TClientDataSet data;
        data.LoadFromFile(FSvet.FProgram.File(soubor));
        if (data.FindField("DIC"))
            souboryDIC.push_back(soubor);
    }
    ASSERT_FALSE(souboryDIC.empty()) << f.Klic << " files no tax ID of its taxpayer";

    for (const std::string& soubor : souboryDIC) {
        SCOPED_TRACE(soubor);
        OverOdmitnuti(DICBezKoduStatu(soubor.c_str()));

        // Every tax ID of the file with its country code in lower case: filed as before, the codes upper.
        FSvet.InstalujPriklad(f.Klic);
        Dialogy().Exceptions.clear();
        Dialogy().Messages.clear();
        TClientDataSet data;
        data.LoadFromFile(FSvet.FProgram.File(soubor));
        for (int radek = 1; radek <= data.RecordCount(); ++radek) {
            data.SetRecNo(radek);
            const std::string dic = data.FieldByName("DIC")->AsString();
            if (dic.size() >= 2)
                ZmenPole(data, radek, "DIC", Variant(LowerCaseAscii(dic.substr(0, 2)) + dic.substr(2)));
        }
        data.SaveToFile(FSvet.FProgram.File(soubor));
        const std::string ulozeno = FSvet.FProgram.File("mala.xml");
        {
            auto okno = Okno();
            Dialogy().QueueSave(ulozeno);
            okno->btnUlozit->click();
        }
        ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
        EXPECT_EQ(Dialogy().Messages, std::vector<std::string>{"HOTOVO"});
        TXmlDocument dokument;
        dokument.LoadFromString(ReadFile(ulozeno));
        std::function<void(const TXmlNode&)> over = [&](const TXmlNode& uzel) {
            for (const auto& [nazev, hodnota] : uzel.Attributes())
                if (nazev == "k_stat") {
                    EXPECT_EQ(hodnota, UpperCaseAscii(hodnota)) << uzel.NodeName();
                }
            for (const TXmlNode& dite : uzel.ChildElements())
                over(dite);
        };
        over(dokument.DocumentElement());
        // The same document as with the codes in upper case.
        EXPECT_EQ(ReadFile(ulozeno), ReadFile(priklad));
    }
}

// Every data file of a tax filing emptied in turn: a file that gives the taxpayer or the header is named as
// empty before anything is written (not refused for the zeros of a row that is not there, "rok 0 není rok"),
// one of rows leaves a filing without them.
TEST_P(TFormulareTest, EveryTaxFilingNamesAnEmptyDataFileOrFilesWithoutItsRows)
{
    const TFormular& f = GetParam();
    const std::string priklad = FSvet.FProgram.File("priklad.xml");
    if (!JePisemnost(priklad))
        GTEST_SKIP() << f.Klic << " is no filing of the financial administration";
    // The names of the attributes of the form's sentence of that name: those of the header and the taxpayer.
    const auto atributy = [](const std::string& soubor, const char* veta) {
        TXmlDocument dokument;
        dokument.LoadFromString(ReadFile(soubor));
        std::set<std::string> nazvy;
        for (const TXmlNode& uzel : dokument.DocumentElement().ChildElements().at(0).ChildElements())
            if (uzel.NodeName() == veta)
                for (const auto& [nazev, hodnota] : uzel.Attributes())
                    nazvy.insert(nazev);
        return nazvy;
    };
    for (const std::string& soubor : SouboryDat()) {
        SCOPED_TRACE(soubor);
        FSvet.InstalujPriklad(f.Klic);
        Dialogy().Exceptions.clear();
        Dialogy().Messages.clear();
        VyprazdniPaket(FSvet.FProgram.File(soubor));
        const std::string ulozeny = FSvet.FProgram.File("prazdny.xml");
        std::filesystem::remove(ulozeny);
        {
            auto okno = Okno();
            Dialogy().QueueSave(ulozeny);
            okno->btnUlozit->click();
        }
        if (Dialogy().Exceptions.empty()) {
            // Filed without the file's rows, but with the whole header and taxpayer.
            EXPECT_EQ(Dialogy().Messages, std::vector<std::string>{"HOTOVO"});
            for (const char* veta : {"VetaD", "VetaP"})
                EXPECT_EQ(atributy(ulozeny, veta), atributy(priklad, veta)) << veta;
            continue;
        }
        ASSERT_EQ(Dialogy().Exceptions.size(), 1u);
        EXPECT_EQ(Dialogy().Exceptions[0].Message,
                  "Soubor " + FSvet.FProgram.File(soubor) + " neobsahuje žádný řádek");
        EXPECT_TRUE(Dialogy().Messages.empty());
        EXPECT_FALSE(std::filesystem::exists(ulozeny));
    }
}

TEST_P(TFormulareTest, AFailedSetUpRefusesEveryButtonAndWritesNothing)
{
    const TFormular& f = GetParam();
    TFakeMailClient mail;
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
    EXPECT_EQ(mail.Cache().Files("posta"), std::vector<std::string>{});
    EXPECT_FALSE(mail.WaitForCall(std::chrono::milliseconds(300)));
    for (const std::string& kopie : f.Kopie)
        EXPECT_FALSE(std::filesystem::exists(FSvet.FProgram.File(kopie))) << kopie;
    EXPECT_TRUE(Dialogy().Reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Kalvex26, TFormulareTest, ::testing::ValuesIn(Formulare),
                         [](const auto& info) { return std::string(info.param.Klic); });
