// What the clerk reads when one value in the second row (the second claim, the second employee) of a
// social-security filing is one the authority's schema refuses: the first sentence names that row and the
// data field the value came from, for every social form that is checked against a schema. The forms run
// through their window over their bundled example; the monthly report through its generator.
#include "apps/URegistraceSprav.h"
#include "forms/social/JMHZ/UGenerujJMHZ.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "support/TJmhzDataSets.h"
#include "support/ZmenaPole.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct TPripad
{
    const char* Popis;
    const char* Klic;   // the example's folder and parameter file; empty: the monthly report's generator
    const char* Soubor; // the data file changed
    int Radek;          // from 1
    const char* Pole;
    const char* Hodnota;
    const char* Zacatek; // how the message's first sentence starts
    std::string Prijmeni = {}; // the monthly report's employee's surname, where the case gives one
};

// The one message the save of the form's window shows; its dialogs must show no error besides.
std::string ZpravaOkna(TOknoFormulare& svet, const TPripad& p)
{
    RegistrujSpravyFormularu();
    svet.InstalujPriklad(p.Klic);
    ZmenPole(svet.FProgram.File(p.Soubor), p.Radek, p.Pole, Variant(p.Hodnota));
    auto okno = svet.Okno(std::string(p.Klic) + ".ini");
    auto& dialogy = *svet.FDialogs;
    EXPECT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
    dialogy.QueueSave(svet.FProgram.File("ulozeny.xml"));
    okno->btnUlozit->click();
    EXPECT_TRUE(dialogy.Exceptions.empty()) << dialogy.Exceptions[0].Message;
    EXPECT_EQ(dialogy.Messages.size(), 1u) << "no \"HOTOVO\" after the refusal";
    return dialogy.Messages.empty() ? std::string() : dialogy.Messages[0];
}

// The monthly report of two employees, the second with the value, saved and checked by its generator.
std::string ZpravaJMHZ(TOknoFormulare& svet, const TPripad& p)
{
    TJmhzDataSets d;
    d.PridejMzdu(1, 0, "1");
    THodnotyRadku zmeny = {{p.Pole, p.Hodnota}};
    if (!p.Prijmeni.empty())
        zmeny.push_back({"Prijmeni", Variant(p.Prijmeni)});
    d.PridejMzdu(2, 0, "1", zmeny);
    d.NastavSouhrn();
    TGenerujJMHZ generator([] { return EncodeDate(2026, 4, 8); });
    generator.SetDataSetMzda(&d.Mzdy);
    generator.SetDataSetDeti(&d.Deti);
    generator.SetDataSetSlevaSP(&d.SlevySP);
    generator.SetDataSetSouhrn(&d.Souhrn);
    std::string zprava;
    generator.SetZobrazZpravu([&](const std::string& z) { zprava = z; });
    generator.Generuj();
    EXPECT_FALSE(generator.UlozXML(svet.FProgram.File("jmhz.xml")));
    return zprava;
}

} // namespace

TEST(ZpravyUrednikuCSSZ, AFindingInTheSecondRowNamesThatRowAndTheDataField)
{
    const TPripad pripady[] = {
        {"the employer's variable symbol of the second registration (ONZ)", "Prihl", "Prihl.cds", 2, "VarSym",
         "123", "Řádek 2 souboru Prihl.cds, pole „VarSym“, hodnota „123“: "},
        {"the employer's variable symbol of the second registration (REGZEC)", "RegZec", "RegZec.cds", 2,
         "VarSym", "123", "Řádek 2 souboru RegZec.cds, pole „VarSym“, hodnota „123“: "},
        {"the social-security office of the second claim (NEMPRI)", "PrilohaND", "PrilohaND.cds", 2,
         "KodOSSZ", "50", "Řádek 2 souboru PrilohaND.cds, pole „KodOSSZ“, hodnota „50“: "},
        // Row 2 has no base and is not filed: the second employee filed is the data file's row 3.
        {"the birth number of the second employee with a discount (PVPOJ)", "HlasVO25", "SlevySP.cds", 3,
         "RodneCislo", "123", "Řádek 3 souboru SlevySP.cds, pole „RodneCislo“, hodnota „123“: "},
        {"the pension sheet code of the second employee (JMHZ)", "", "", 2, "KodELDP", "1++XYZ",
         "Zaměstnanec číslo 2 (Zaměstnanec Číslo2), pole „KodELDP“, hodnota „1++XYZ“: "},
        // The name in the row label is cut as every value in a message is.
        {"the same with a name longer than a message shows", "", "", 2, "KodELDP", "1++XYZ",
         "Zaměstnanec číslo 2 (aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…), pole "
         "„KodELDP“, "
         "hodnota „1++XYZ“: ",
         std::string(60, 'a')},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.Popis);
        TOknoFormulare svet;
        const std::string zprava = *p.Klic ? ZpravaOkna(svet, p) : ZpravaJMHZ(svet, p);
        const std::string prvniRadek = zprava.substr(0, zprava.find('\n'));
        EXPECT_EQ(prvniRadek.rfind(p.Zacatek, 0), 0u) << zprava;
        EXPECT_NE(zprava.find(" neodpovídá schématu úřadu.\nXML je NEVALIDNÍ! "), std::string::npos)
            << zprava;
    }
}
