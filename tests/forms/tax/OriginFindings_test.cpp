// Where each value of a tax filing came from, as the clerk reads it when the authority's schema refuses the
// filing: every filing with a shipped schema, its bundled example changed by one value the schema refuses
// (in the second row where the data set has more than one), names in the first sentence of the message the
// data row (or the line of a text) and the packet's field. The writers record every sentence they write, so
// that the records stand one for one with the document's sentences.
#include "forms/tax/FormulareZPrikladu.h"
#include "frame/UValidaceXML.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/xml/TXmlDocument.h"
#include "support/TestFiles.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

using namespace testformulare;

namespace {

// The filing built with its origin recorded, and what the writers recorded.
struct TVysledek
{
    std::string Xml;
    TZaznamPuvodu Puvod;
};

TVysledek Vygeneruj(const TFormular& formular, TPakety& pakety)
{
    TVysledek vysledek;
    const TAktivniZaznamPuvodu aktivni(vysledek.Puvod);
    auto generator = formular.Generator(pakety);
    generator->Generuj();
    vysledek.Xml = generator->Xml(); // the control statement writes, and records, only here
    return vysledek;
}

// The message of the schema's check as the clerk reads it; empty when the filing is valid.
std::string ZpravaKontroly(const TFormular& formular, const TVysledek& vysledek)
{
    std::string zprava;
    ZvalidujXMLText(
        vysledek.Xml, Schema(formular.Schema), "", [&zprava](const std::string& text) { zprava = text; }, "",
        &vysledek.Puvod);
    return zprava;
}

// How many sentences of each name the form element holds.
std::map<std::string, int> PocetVet(const std::string& xml)
{
    TXmlDocument dokument;
    dokument.LoadFromString(xml);
    std::map<std::string, int> pocet;
    for (const TXmlNode& veta : dokument.DocumentElement().ChildElements().at(0).ChildElements())
        ++pocet[veta.NodeName()];
    return pocet;
}

} // namespace

TEST(OriginFindings, AFindingNamesTheDataRowAndThePacketFieldInItsFirstSentence)
{
    struct Case
    {
        const char* nazev;
        const TFormular& formular;
        TZmena zmena;
        const char* radek; // how the first sentence starts
        const char* pole;
    };
    // The schema takes a line of the reason up to 72 characters.
    const std::string duvod = "Oprava údajů.\r\n" + std::string(80, 'x');
    const Case cases[] = {
        {"VAT return, the month", DPHDP3, Pole("HlavaDPH.cds", 1, "Mesic", "AB"),
         "Řádek 1 souboru HlavaDPH.cds", "Mesic"},
        {"VAT return, the second line of the reason", DPHDP3,
         Pole("HlavaDPH.cds", 1, "TextDuvodu", duvod.c_str()), "Řádek 1 souboru HlavaDPH.cds, řádek textu 2",
         "TextDuvodu"},
        {"VAT return, the taxpayer's tax ID", DPHDP3, Pole("UdFirmy.cds", 1, "DIC", "CZ12AB"),
         "Řádek 1 souboru UdFirmy.cds", "DIC"},
        {"control statement, a base in haléře and less", DPHKH1, Pole("RadkyKHl.cds", 2, "Zaklad1", "10.125"),
         "Řádek 2 souboru RadkyKHl.cds (oddíl A2, doklad ", "Zaklad1"},
        {"EC sales list, a customer's VAT number", DPHSHV, Pole("RadkySHl.cds", 2, "CVat", "12345678901234"),
         "Řádek 2 souboru RadkySHl.cds", "CVat"},
        {"EC sales list, the filing's month", DPHSHV, Pole("HlavaSHl.cds", 1, "Mesic", "AB"),
         "Řádek 1 souboru HlavaSHl.cds", "Mesic"},
        {"monthly bonus request, the tax ID", DPZMB1, Pole("Bonus.cds", 1, "DIC", "CZ12AB"),
         "Řádek 1 souboru Bonus.cds", "DIC"},
        {"annual bonus request, the tax office", DPZDB1, Pole("Bonus.cds", 1, "CUFOCil", "12345"),
         "Řádek 1 souboru Bonus.cds", "CUFOCil"},
        {"withholding settlement, the tax office", DPSVD2, Pole("VyucSrazDane.cds", 1, "CUFOCil", "ABC"),
         "Řádek 1 souboru VyucSrazDane.cds", "CUFOCil"},
        {"advance settlement, an employee's country", DPZVD6, Pole("Zamestnanci.cds", 2, "KodStatu", "CZE"),
         "Řádek 2 souboru Zamestnanci.cds", "KodStatu"},
        {"advance settlement, an establishment's municipality", DPZVD6, Pole("TabPril.cds", 2, "ZUJ", "ABC"),
         "Řádek 2 souboru TabPril.cds", "ZUJ"},
        {"advance settlement, the tax ID", DPZVD6, Pole("VyucZalDane.cds", 1, "DIC", "CZ12AB"),
         "Řádek 1 souboru VyucZalDane.cds", "DIC"},
        {"statements, the tax ID", DPPDP9, Pole("UdFirmy.cds", 1, "DIC", "CZ12AB"),
         "Řádek 1 souboru UdFirmy.cds", "DIC"},
        {"association's statements, the tax ID", DPPDP9Ne, Pole("UdFirmy.cds", 1, "DIC", "CZ12AB"),
         "Řádek 1 souboru UdFirmy.cds", "DIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        TPakety pakety(c.formular.Klic);
        c.zmena(pakety);
        const TVysledek vysledek = Vygeneruj(c.formular, pakety);
        const std::string zprava = ZpravaKontroly(c.formular, vysledek);
        if (zprava.empty()) {
            ADD_FAILURE() << "the schema takes the changed value";
            continue;
        }
        const std::string prvni = zprava.substr(0, zprava.find('\n'));
        EXPECT_EQ(prvni.rfind(c.radek, 0), 0u) << zprava;
        EXPECT_NE(prvni.find(std::string(", pole „") + c.pole + "“"), std::string::npos) << zprava;
    }
}

TEST(OriginFindings, EveryWriterRecordsEachSentenceItWritesOnceAndInOrder)
{
    for (const TFormular* formular : Pisemnosti()) {
        SCOPED_TRACE(formular->Klic);
        TPakety pakety(formular->Klic);
        const TVysledek vysledek = Vygeneruj(*formular, pakety);
        for (const auto& [nazev, pocet] : PocetVet(vysledek.Xml)) {
            SCOPED_TRACE(nazev);
            // A sentence of sums stands for no one row; every other one has its row.
            if (vysledek.Puvod.Pocet(nazev) == 0 &&
                (nazev == "VetaC" || nazev == "VetaA5" || nazev == "VetaB3" || nazev == "VetaO"))
                continue;
            ASSERT_EQ(vysledek.Puvod.Pocet(nazev), pocet);
            for (int i = 0; i < pocet; ++i)
                EXPECT_NE(vysledek.Puvod.Najdi(nazev, i)->Radek, "") << "sentence " << i;
        }
    }
}

TEST(OriginFindings, TheReverseChargeListingRecordsEachRowAndItsFields)
{
    // No schema is shipped for it: its record is read directly.
    TPakety pakety(DPHEVD.Klic);
    const TVysledek vysledek = Vygeneruj(DPHEVD, pakety);
    const TPuvodPrvku* druhy = vysledek.Puvod.Najdi("VetaE", 1);
    ASSERT_NE(druhy, nullptr);
    EXPECT_EQ(druhy->Radek, "Řádek 2 souboru RadkyPr.cds");
    for (const auto& [atribut, pole] :
         {std::pair{"d_uskut_pl", "Datum"}, std::pair{"dic_dod", "DIC"}, std::pair{"kod_pred_pl", "Kod"},
          std::pair{"roz_pl_j", "MJ"}, std::pair{"zakl_dane", "ZakladDPH"}})
        EXPECT_EQ(druhy->PoleProPrvek(atribut), pole) << atribut;
    EXPECT_EQ(vysledek.Puvod.Najdi("VetaD", 0)->PoleProPrvek("d_poddp"), "Datum");
}
