// What the clerk reads after one value of a bundled example is changed so that the authority's schema
// refuses the filing, or the form itself refuses it: the data row, the data field and the value or why, in
// Czech, through the dialogs seam, and no "HOTOVO" after it. Form by form, with the real registration table.
#include "apps/URegistraceSprav.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "support/ZmenaPole.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One case of a value the authority's schema refuses: the example to install, the data file, row
// and field changed, and how the first line of the message must start.
struct TPripad
{
    const char* Popis;
    const char* Klic; // the form type and its example's folder
    const char* Soubor;
    int Radek;
    const char* Pole;
    const char* Hodnota;
    // The expected value need not be the one written: the DIC written as "CZ12AB" is expected in
    // the message as "12AB".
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
    // Each case gets a fresh TOknoFormulare, so the change made by one case never reaches the
    // next.
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.Popis);
        TOknoFormulare svet;
        // The registration table is filled before the window is made, as in the program.
        RegistrujSpravyFormularu();
        svet.InstalujPriklad(p.Klic);
        // The field is changed before the window opens, so the window reads the changed data.
        ZmenPole(svet.FProgram.File(p.Soubor), p.Radek, p.Pole, p.Hodnota);
        auto okno = svet.Okno(std::string(p.Klic) + ".ini");
        auto& dialogy = *svet.FDialogs;
        // An error already while the window is made would mean the change is refused before any
        // save, which is not what this test checks. The streamed message is built only when the
        // assertion fails, so index 0 exists then.
        ASSERT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
        const std::string soubor = svet.FProgram.File("ulozeny.xml");
        // The save dialog's answer is queued before the click, so the save gets this path without
        // a person.
        dialogy.QueueSave(soubor);
        okno->btnUlozit->click();
        EXPECT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
        // Exactly one message: the refusal, and no "HOTOVO" after it.
        ASSERT_EQ(dialogy.Messages.size(), 1u) << "no \"HOTOVO\" after the refusal";
        const std::string& zprava = dialogy.Messages[0];
        const std::string prvniRadek = zprava.substr(0, zprava.find('\n'));
        // rfind with position 0 returns 0 only when the first line starts with the expected text.
        EXPECT_EQ(prvniRadek.rfind(p.Zprava, 0), 0u) << zprava;
        EXPECT_NE(prvniRadek.find(std::string("pole „") + p.Pole + "“"), std::string::npos) << zprava;
        // The path named in the message must be the full path given to the save dialog.
        EXPECT_NE(zprava.find("\nSoubor " + soubor + " neodpovídá schématu úřadu.\nXML je NEVALIDNÍ! "),
                  std::string::npos)
            << zprava;
    }
}

namespace {

// What the clerk does in the window: nothing past its set-up, "Uložit" or "Tisk formuláře".
enum class TAkce
{
    // The refusal must come while the window is being made; no button is clicked.
    Nastaveni,
    Ulozit,
    Tisk
};

// One refusal case: Priprav breaks the example after it is installed and before the window opens,
// and Akce is what is clicked afterwards.
struct TOdmitnuti
{
    const char* Popis;
    const char* Klic; // the form type, its example's folder and parameter file
    std::function<void(TOknoFormulare&)> Priprav;
    TAkce Akce;
    // The message is compared whole. Messages and exceptions are counted together, so any further
    // message fails the case.
    std::string Zprava; // all the clerk reads, "{P}" standing for the program folder
};

// Replaces every "{P}" with the program folder. For example, "Soubor {P}Bonus.cds" with folder
// "/tmp/p/" gives "Soubor /tmp/p/Bonus.cds".
std::string SProgramem(std::string text, const std::string& program)
{
    for (std::size_t i = text.find("{P}"); i != std::string::npos; i = text.find("{P}", i))
        text.replace(i, 3, program);
    return text;
}

// Names the file relative to the program folder of that case.
void Zmen(TOknoFormulare& svet, const char* soubor, int radek, const char* pole, const Variant& hodnota)
{
    ZmenPole(svet.FProgram.File(soubor), radek, pole, hodnota);
}

} // namespace

// Each refusal, one per form and case, read as the clerk reads it: the file, the row and the field or why,
// in Czech with diacritics, and what to do where the clerk can do something. Nothing else is shown.
TEST(ZpravyUredniku, ARefusalNamesTheFileRowAndFieldAndWhatToDo)
{
    // The largest amount, written as the message writes it: thin spaces (U+2009) between digit
    // groups and a decimal comma.
    const std::string nejvic = "922\u2009337\u2009203\u2009685\u2009477,5807";
    // The shared tail of the FIFO and folder cases: both give this same message, keyed by TabDPH.
    const std::string neniSoubor =
        "nelze otevřít: není to obyčejný soubor. Nechte mzdovou aplikaci připravit data "
        "znovu, nebo v souboru s parametry opravte klíč TabDPH.";
    const TOdmitnuti pripady[] = {
        {"the advance settlement's tax ID too long", "VyZaDane",
         [](TOknoFormulare& s) { Zmen(s, "VyucZalDane.cds", 1, "DIC", Variant("CZ12345678901")); },
         TAkce::Ulozit,
         "Řádek 1 souboru VyucZalDane.cds, pole „DIC“: DIČ „CZ12345678901“ má za kódem státu 11 znaků, úřad "
         "jich "
         "přijme nejvýše 10. Opravte DIČ v mzdové aplikaci a formulář vytvořte znovu."},
        {"an unknown refund month", "VyZaDane",
         [](TOknoFormulare& s) { Zmen(s, "VyucZalDane.cds", 1, "MesVracPr1", Variant("Brezen")); },
         TAkce::Ulozit,
         "Řádek 1 souboru VyucZalDane.cds, pole „MesVracPr1“: měsíc vrácení přeplatku „Brezen“ není název "
         "měsíce (leden až prosinec, s diakritikou). Opravte jej v mzdové aplikaci a formulář vytvořte "
         "znovu."},
        {"the advance settlement's empty data file", "VyZaDane",
         [](TOknoFormulare& s) { VyprazdniPaket(s.FProgram.File("VyucZalDane.cds")); }, TAkce::Ulozit,
         "Soubor {P}VyucZalDane.cds neobsahuje žádný řádek"},
        {"the annual bonus request's empty data file", "DBRok",
         [](TOknoFormulare& s) { VyprazdniPaket(s.FProgram.File("Bonus.cds")); }, TAkce::Ulozit,
         "Soubor {P}Bonus.cds neobsahuje žádný řádek"},
        {"a statement amount out of range, in the second of three files", "Vykazy",
         [](TOknoFormulare& s) { Zmen(s, "Pasiva.cds", 2, "Minule", Variant(123456789012345.0)); },
         TAkce::Ulozit,
         "Řádek 2 souboru Pasiva.cds, pole „Minule“: částka 123\u2009456\u2009789\u2009012\u2009345 není "
         "celé "
         "číslo o nejvýše 14 číslicích."},
        {"an overflowing control-statement total", "KHlaseni",
         [](TOknoFormulare& s) {
             // Each 9e14 is below the largest amount, but rows 6 and 7 together make 1.8e15, which
             // is above 922 337 203 685 477,58. The refusal therefore names row 7, the row whose
             // addition goes over.
             Zmen(s, "RadkyKHl.cds", 6, "Zaklad1", Variant(9e14));
             Zmen(s, "RadkyKHl.cds", 7, "Zaklad1", Variant(9e14));
         },
         TAkce::Ulozit,
         "Řádek 7 souboru RadkyKHl.cds (oddíl A5), pole „Zaklad1“: součet oddílu A5 by s tímto řádkem "
         "přesáhl největší částku " +
             nejvic + ". Zkontrolujte částky pole „Zaklad1“ v oddílu A5."},
        {"a FIFO at a data file's name", "DPH",
         [](TOknoFormulare& s) {
             // The file is removed first so that mkfifo can make a FIFO under the same name: the
             // name exists, but it is not a regular file. mkfifo returns 0 on success.
             std::filesystem::remove(s.FProgram.File("TabDPH.cds"));
             ASSERT_EQ(::mkfifo(s.FProgram.File("TabDPH.cds").c_str(), 0644), 0);
         },
         TAkce::Nastaveni, "Soubor {P}TabDPH.cds (klíč TabDPH) " + neniSoubor},
        {"a folder at a data file's name", "DPH",
         [](TOknoFormulare& s) {
             std::filesystem::remove(s.FProgram.File("TabDPH.cds"));
             // A folder under the data file's name gives the same refusal as a FIFO.
             std::filesystem::create_directory(s.FProgram.File("TabDPH.cds"));
         },
         TAkce::Nastaveni, "Soubor {P}TabDPH.cds (klíč TabDPH) " + neniSoubor},
        {"a FIFO cssz.ini", "RELDP",
         [](TOknoFormulare& s) {
             // cssz.ini is read only when printing, so this case clicks "Tisk formuláře" rather
             // than saving.
             std::filesystem::remove(s.FProgram.File("cssz.ini"));
             ASSERT_EQ(::mkfifo(s.FProgram.File("cssz.ini").c_str(), 0644), 0);
         },
         TAkce::Tisk,
         "Soubor {P}cssz.ini s cestou k programu pro vyplnění formuláře a k jeho šabloně nelze přečíst: není "
         "to "
         "obyčejný soubor. Požádejte správce programu, aby jej nahradil souborem s nastavením."},
    };
    for (const TOdmitnuti& p : pripady) {
        SCOPED_TRACE(std::string(p.Klic) + ": " + p.Popis);
        TOknoFormulare svet;
        RegistrujSpravyFormularu();
        svet.InstalujPriklad(p.Klic);
        // The case breaks the example before the window exists. In Nastaveni cases the refusal
        // must therefore come while the window is being made.
        p.Priprav(svet);
        auto okno = svet.Okno(std::string(p.Klic) + ".ini");
        auto& dialogy = *svet.FDialogs;
        // Only a save has a dialog answer queued; a print or a set-up-only case queues nothing.
        if (p.Akce == TAkce::Ulozit) {
            dialogy.QueueSave(svet.FProgram.File("ulozeny.xml"));
            okno->btnUlozit->click();
        } else if (p.Akce == TAkce::Tisk) {
            okno->btnTisk->click();
        }
        // Messages first, then the exception texts, so a refusal shown either way matches the
        // single expected entry.
        std::vector<std::string> precteno = dialogy.Messages;
        for (const auto& chyba : dialogy.Exceptions)
            precteno.push_back(chyba.Message);
        // The "{P}" in the expected text becomes this case's own temporary program folder.
        EXPECT_EQ(precteno, std::vector<std::string>{SProgramem(p.Zprava, svet.FProgram.Path())});
        // Checked in every case, including those where no save was queued.
        EXPECT_FALSE(std::filesystem::exists(svet.FProgram.File("ulozeny.xml")))
            << "a refused file was saved";
    }
}
