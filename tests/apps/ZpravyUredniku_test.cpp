// What the clerk reads after one value of a bundled example is changed so that the authority's schema
// refuses the filing: the data row, the data field and the value, in Czech, through the dialogs seam, and no
// "HOTOVO" after it. Form by form, with the real registration table.
#include "apps/URegistraceSprav.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "support/ZmenaPole.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct TPripad
{
    const char* Popis;
    const char* Klic; // the form type and its example's folder
    const char* Soubor;
    int Radek;
    const char* Pole;
    const char* Hodnota;
    std::string Zprava; // the message's first line
};

} // namespace

TEST(ZpravyUredniku, ASchemaFindingNamesTheRowTheFieldAndTheValue)
{
    const TPripad pripady[] = {
        {"the taxpayer's tax ID of the VAT return", "DPH", "UdFirmy.cds", 1, "DIC", "CZ12AB",
         "Řádek 1 souboru UdFirmy.cds, pole „DIC“, hodnota „12AB“: hodnota nemá tvar, který úřad připouští."},
        {"the month of the control statement", "KHlaseni", "HlavaDPH.cds", 1, "Mesic", "123",
         "Řádek 1 souboru HlavaDPH.cds, pole „Mesic“, hodnota „123“: hodnota má víc číslic, než úřad "
         "připouští."},
        {"a customer's tax ID in a row of the control statement", "KHlaseni", "RadkyKHl.cds", 4, "DIC",
         "CZ123456789012",
         "Řádek 4 souboru RadkyKHl.cds (oddíl A4, doklad FV2025050), pole „DIC“, hodnota „123456789012“: "
         "hodnota nemá tvar, který úřad připouští."},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.Popis);
        TOknoFormulare svet;
        RegistrujSpravyFormularu();
        svet.InstalujPriklad(p.Klic);
        ZmenPole(svet.FProgram.File(p.Soubor), p.Radek, p.Pole, p.Hodnota);
        auto okno = svet.Okno(std::string(p.Klic) + ".ini");
        auto& dialogy = *svet.FDialogs;
        ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
        const std::string soubor = svet.FProgram.File("ulozeny.xml");
        dialogy.QueueSave(soubor);
        okno->btnUlozit->click();
        EXPECT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
        ASSERT_EQ(dialogy.Messages.size(), 1u) << "no \"HOTOVO\" after the refusal";
        const std::string& zprava = dialogy.Messages[0];
        const std::string prvniRadek = zprava.substr(0, zprava.find('\n'));
        EXPECT_EQ(prvniRadek.rfind(p.Zprava, 0), 0u) << zprava;
        EXPECT_NE(prvniRadek.find(std::string("pole „") + p.Pole + "“"), std::string::npos) << zprava;
        EXPECT_NE(zprava.find("\nSoubor " + soubor + " neodpovídá schématu úřadu.\nXML je NEVALIDNÍ! "),
                  std::string::npos)
            << zprava;
    }
}
