// A value the filing could not carry whole is refused, never changed on its way: a control character in a
// text (the XML writers used to drop it) and a byte the data file's code page does not define (it used to
// read as U+FFFD). Form by form through the window, with the real registration table; the message names the
// data row and field, and nothing is written.
#include "apps/URegistraceSprav.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct TPripad
{
    const char* Popis;
    const char* Klic; // the example's folder
    const char* Ini;
    const char* Soubor;
    int Radek;
    const char* Pole;
    std::string Pred, Bajt, Po;      // the field's new text: Pred, the byte, Po
    std::vector<std::string> Zprava; // parts the message holds, the first at its start
};

// Sets the field of the data file's row (from 1) to Pred + Bajt + Po (ASCII around the byte, so that the
// text is found in the file's bytes). The byte goes in as another program would have written it.
void ZmenRadek(const std::string& soubor, const TPripad& p)
{
    TClientDataSet data;
    data.LoadFromFile(soubor);
    data.SetRecNo(p.Radek);
    data.Edit();
    const std::string znacka = p.Pred + "#" + p.Po;
    data.FieldByName(p.Pole)->SetAsString(znacka);
    data.Post();
    std::string bajty = data.SaveToBytes();
    const std::size_t kde = bajty.find(znacka);
    ASSERT_NE(kde, std::string::npos);
    ASSERT_EQ(bajty.find(znacka, kde + 1), std::string::npos);
    bajty.replace(kde, znacka.size(), p.Pred + p.Bajt + p.Po);
    WriteFile(soubor, bajty);
}

} // namespace

TEST(HodnotyBezZmeny, AControlCharacterOrAnUndefinedByteIsRefusedNamingTheRowAndField)
{
    const std::string znak = ": hodnota obsahuje řídicí znak ";
    const TPripad pripady[] = {
        {"a customer's VAT number in a row of the control statement",
         "KHlaseni",
         "KHlaseni.ini",
         "RadkyKHl.cds",
         4,
         "DIC",
         "CZ81",
         "\x0B",
         "234567",
         {"Řádek 4 souboru RadkyKHl.cds (oddíl A4, doklad FV2025050), pole „DIC“, hodnota „81[0x0B]234567“" +
          znak + "0x0B, který podání nesmí obsahovat."}},
        {"the taxpayer's street in the VAT return",
         "DPH",
         "DPH.ini",
         "UdFirmy.cds",
         1,
         "NazUlice",
         "Na",
         "\x01",
         "Porici",
         {"Řádek 1 souboru UdFirmy.cds, pole „NazUlice“, hodnota „Na[0x01]Porici“" + znak + "0x01"}},
        {"the municipality of an employee in the monthly report",
         "JMHZ",
         "JMHZ-XML.ini",
         "HlMzda.cds",
         2,
         "Obec",
         "Br",
         "\x0B",
         "no",
         {"Zaměstnanec číslo ", ", pole „Obec“, hodnota „Br[0x0B]no“" + znak + "0x0B"}},
        {"a VAT number of the EC sales list with a byte windows-1250 lacks",
         "SHlaseni",
         "SHlaseni.ini",
         "RadkySHl.cds",
         2,
         "CVat",
         "81",
         "\x81",
         "234567",
         {"Datový paket ", "RadkySHl.cds, řádek 2 z ",
          ", pole „CVat“: bajt 0x81 není znak kódové stránky windows-1250."}},
        {"a surname in the premium statement's discounts with a byte windows-1250 lacks",
         "HlasVO25",
         "HlasVO25.ini",
         "SlevySP.cds",
         2,
         "Prijmeni",
         "Nov",
         "\x98",
         "ak",
         {"Datový paket ", "SlevySP.cds, řádek 2 z ",
          ", pole „Prijmeni“: bajt 0x98 není znak kódové stránky windows-1250."}},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.Popis);
        TOknoFormulare svet;
        RegistrujSpravyFormularu();
        svet.InstalujPriklad(p.Klic);
        ZmenRadek(svet.FProgram.File(p.Soubor), p);
        auto okno = svet.Okno(p.Ini);
        auto& dialogy = *svet.FDialogs;
        const std::string soubor = svet.FProgram.File("ulozeny.xml");
        if (dialogy.Exceptions.empty()) {
            dialogy.QueueSave(soubor);
            okno->btnUlozit->click();
        }
        ASSERT_EQ(dialogy.Exceptions.size(), 1u);
        const std::string& zprava = dialogy.Exceptions[0].Message;
        EXPECT_EQ(zprava.rfind(p.Zprava[0], 0), 0u) << zprava;
        for (const std::string& cast : p.Zprava)
            EXPECT_NE(zprava.find(cast), std::string::npos) << zprava;
        EXPECT_FALSE(FileExists(soubor)) << "nothing is written";
        EXPECT_TRUE(dialogy.Messages.empty()) << "no \"HOTOVO\" after the refusal";
    }
}
