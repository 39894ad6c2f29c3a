// A form made only of its description, through the main window offscreen: the saved filing checked
// against the description's schema, a refused save that leaves the earlier files, the mail question.
#include "frame/TStandardFormManager.h"

#include "platform/core/xml/TXmlDocument.h"
#include "support/TFakeMailClient.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// A generator whose document, or refusal, the test chooses.
struct TGeneratorZkousky
{
    static inline std::string Xml;
    static inline bool Odmitni = false;

    void Generuj()
    {
        ASSERT_NE(FDataSet, nullptr);
        if (Odmitni)
            throw Exception("Řádek 1: pole Akce neobsahuje číslo");
        FXMLDoc.LoadFromString(Xml);
    }
    bool Uloz(const std::string& Soubor) const
    {
        FXMLDoc.SaveToFile(Soubor);
        return true;
    }

    TClientDataSet* FDataSet = nullptr;
    TXmlDocument FXMLDoc;
};

const TPopisFormulare PopisZkousky{
    .Klic = "Zkouska",
    .Titulek = "Zkouška",
    .DataSety = {{"UdFirmy", "UdFirmy"}},
    .Uloz = UlozPres<TGeneratorZkousky, &TGeneratorZkousky::FDataSet>,
    .Predmet = "Zkouška",
    .Schema = {"zkouska.xsd"},
};

class TSpravaZkousky : public TStandardFormManager
{
public:
    TSpravaZkousky(TfrmZorvanik* Form, const std::string& CestaINI)
        : TStandardFormManager(Form, CestaINI, PopisZkousky)
    {
    }
};

const char* const Schema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="a">
    <xs:complexType><xs:attribute name="x" type="xs:integer" use="required"/></xs:complexType>
  </xs:element>
</xs:schema>
)";

class TStandardFormManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSvet.FRegistr.Add("Zkouska", &VytvorSpravu<TSpravaZkousky>);
        std::filesystem::copy_file(KALVEX_SOURCE_DIR "/examples/DPH/UdFirmy.cds",
                                   FSvet.FProgram.File("UdFirmy.cds"));
        WriteFile(FSvet.FProgram.File("zkouska.xsd"), Schema);
        TGeneratorZkousky::Odmitni = false;
    }
    void TearDown() override { TGeneratorZkousky::Odmitni = false; }
    std::unique_ptr<TfrmZorvanik> Okno()
    {
        return FSvet.OknoZTextu("[Start]\nParametr=Zkouska\nUdFirmy=UdFirmy.cds\n");
    }
    TFakeUserDialogs& Dialogy() { return *FSvet.FDialogs; }

    TOknoFormulare FSvet;
};

} // namespace

TEST_F(TStandardFormManagerTest, SavesAFilingAndNamesWhatTheSchemaRefusesInWords)
{
    struct Case
    {
        const char* Xml;
        std::string Zprava; // what is shown before "HOTOVO"; empty for none
    };
    const Case cases[] = {
        {"<a x=\"1\"/>", ""},
        {"<a x=\"y\"/>", "prvek „a“, atribut „x“, hodnota „y“: hodnota nemá tvar, který úřad připouští."},
        {"<a/>", "prvek „a“, atribut „x“: chybí povinný údaj."},
        {"<b x=\"1\"/>", "prvek „b“"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Xml);
        Dialogy().Messages.clear();
        TGeneratorZkousky::Xml = c.Xml;
        auto okno = Okno();
        ASSERT_TRUE(Dialogy().Exceptions.empty()) << Dialogy().Exceptions[0].Message;
        const std::string soubor = FSvet.FProgram.File("ulozeny.xml");
        Dialogy().QueueSave(soubor);
        okno->btnUlozit->click();
        EXPECT_TRUE(Dialogy().Exceptions.empty());
        TXmlDocument ulozeny;
        ulozeny.LoadFromString(ReadFile(soubor)); // an invalid file stays saved whole
        EXPECT_EQ(ulozeny.DocumentElement().NodeName(), std::string(c.Xml).substr(1, 1));
        if (c.Zprava.empty()) {
            EXPECT_EQ(Dialogy().Messages, std::vector<std::string>{"HOTOVO"});
            continue;
        }
        ASSERT_EQ(Dialogy().Messages.size(), 2u);
        const std::string& zprava = Dialogy().Messages[0];
        EXPECT_EQ(zprava.rfind("XML je NEVALIDNÍ! Chyba na řádku ", 0), 0u) << zprava;
        EXPECT_NE(zprava.find("\nSoubor " + soubor + " neodpovídá schématu úřadu: " + c.Zprava),
                  std::string::npos)
            << zprava;
        EXPECT_EQ(Dialogy().Messages[1], "HOTOVO");
    }
}

TEST_F(TStandardFormManagerTest, ARefusedSaveWritesNothingMailsNothingAndLeavesTheEarlierFiles)
{
    TGeneratorZkousky::Odmitni = true;
    TFakeMailClient mail;
    auto okno = Okno();
    const std::string soubor = FSvet.FProgram.File("ulozeny.xml");
    const std::string priloha = FSvet.FProgram.File("Zkouska.xml");
    WriteFile(soubor, "dřívější");
    WriteFile(priloha, "dřívější příloha");
    Dialogy().QueueSave(soubor);
    okno->btnUlozit->click();
    okno->btnEMail->click();
    ASSERT_EQ(Dialogy().Exceptions.size(), 2u);
    for (const auto& chyba : Dialogy().Exceptions)
        EXPECT_EQ(chyba.Message, "Řádek 1: pole Akce neobsahuje číslo");
    EXPECT_TRUE(Dialogy().Messages.empty()); // no "HOTOVO"
    EXPECT_TRUE(Dialogy().Questions.empty());
    EXPECT_EQ(ReadFile(soubor), "dřívější");
    EXPECT_EQ(ReadFile(priloha), "dřívější příloha");
    EXPECT_FALSE(mail.WaitForCall(std::chrono::milliseconds(500)).has_value());
}

TEST_F(TStandardFormManagerTest, MailsAnInvalidFilingOnlyWhenTheUserSaysYes)
{
    TGeneratorZkousky::Xml = "<a x=\"y\"/>";
    for (const bool ano : {false, true}) {
        SCOPED_TRACE(ano ? "Ano" : "Ne");
        Dialogy().Questions.clear();
        Dialogy().QuestionDefaults.clear();
        TFakeMailClient mail;
        auto okno = Okno();
        const std::string priloha = FSvet.FProgram.File("Zkouska.xml");
        Dialogy().QueueAnswer(ano);
        okno->btnEMail->click();
        EXPECT_TRUE(Dialogy().Exceptions.empty());
        EXPECT_EQ(Dialogy().Questions,
                  std::vector<std::string>{"Soubor " + priloha +
                                           " neodpovídá schématu úřadu. Přesto jej odeslat e-mailem?"});
        EXPECT_EQ(Dialogy().QuestionDefaults, std::vector<bool>{false});
        EXPECT_NE(ReadFile(priloha).find("<a x=\"y\"/>"), std::string::npos);
        EXPECT_EQ(mail.WaitForCall(std::chrono::milliseconds(ano ? 20000 : 500)).has_value(), ano);
    }
}
