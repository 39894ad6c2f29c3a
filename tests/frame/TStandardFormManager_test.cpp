// A form made only of its description, through the main window offscreen: the saved filing checked
// against the description's schema, a refused save that leaves the earlier files, the mail question; and
// the start-up check of a description's data sets and the generator fields bound to them.
#include "frame/TStandardFormManager.h"

#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/xml/TXmlDocument.h"
#include "support/ExceptionMessage.h"
#include "support/TFakeMailClient.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// A generator whose document, or refusal, the test chooses.
struct TGeneratorZkousky
{
    // Static, so a test can set the document and the refusal before the manager makes its own
    // generator through UlozPres.
    static inline std::string Xml;
    // Reset in both SetUp and TearDown, so a refusing test cannot leak into the next one.
    static inline bool Odmitni = false;

    void Generuj()
    {
        // A null FDataSet means the binding by key did not fill the field.
        ASSERT_NE(FDataSet, nullptr);
        if (Odmitni)
            throw Exception("Řádek 1: pole Akce neobsahuje číslo");
        FXMLDoc.LoadFromString(Xml);
        // As a writer of the frame records the row and field behind each element it writes.
        ZaznamenejPuvod("a", PopisRadku(*FDataSet), {{"x", "Akce"}});
    }
    bool Uloz(const std::string& Soubor) const
    {
        // Always returns true, so only Generuj can refuse.
        FXMLDoc.SaveToFile(Soubor);
        return true;
    }

    TClientDataSet* FDataSet = nullptr;
    TXmlDocument FXMLDoc;
};

// A single data set under the key UdFirmy, bound to FDataSet by that key. zkouska.xsd is the
// schema checked after a save and before mailing.
const TPopisFormulare PopisZkousky{
    .Klic = "Zkouska",
    .Titulek = "Zkouška",
    .DataSety = {{"UdFirmy", "UdFirmy"}},
    .Uloz = UlozPres<TGeneratorZkousky>({{"UdFirmy", &TGeneratorZkousky::FDataSet}}),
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

// Accepts only a root "a" with a required integer x. So x="y" fails the type, a missing x fails
// "required", and a root "b" is not a filing at all.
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
        // Supplies a real company packet, so the row description has a file name, UdFirmy.cds, to
        // report.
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

// The saved file stays whole even when invalid. A valid filing ends with a single "HOTOVO". An
// invalid one ends with one message: its first line names the fault and later lines give the file
// and the validator's detail.
TEST_F(TStandardFormManagerTest, SavesAFilingAndNamesWhatTheSchemaRefusesInWords)
{
    struct Case
    {
        const char* Xml;
        std::string Zprava; // the first line of the message; empty for a valid file and "HOTOVO"
    };
    const Case cases[] = {
        {"<a x=\"1\"/>", ""},
        {"<a x=\"y\"/>",
         "Řádek 1 souboru UdFirmy.cds, pole „Akce“, hodnota „y“: hodnota nemá tvar, který úřad připouští."},
        // The value is the file's own, whole: the validator's quote ends at its apostrophe.
        {"<a x=\"O'Brien\"/>", "Řádek 1 souboru UdFirmy.cds, pole „Akce“, hodnota „O'Brien“: hodnota nemá "
                               "tvar, který úřad připouští."},
        {"<a/>", "Řádek 1 souboru UdFirmy.cds, pole „Akce“: chybí povinný údaj."},
        // No writer recorded this element: it is named as the file has it.
        {"<b x=\"1\"/>", "Prvek „b“: dokument není podání, které schéma popisuje."},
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
        // Takes the root name from the case's own text, for example "<a x=\"1\"/>" → "a".
        EXPECT_EQ(ulozeny.DocumentElement().NodeName(), std::string(c.Xml).substr(1, 1));
        if (c.Zprava.empty()) {
            EXPECT_EQ(Dialogy().Messages, std::vector<std::string>{"HOTOVO"});
            continue;
        }
        // The refusal is the last word: no "HOTOVO" after it.
        ASSERT_EQ(Dialogy().Messages.size(), 1u);
        const std::string& zprava = Dialogy().Messages[0];
        EXPECT_EQ(zprava.substr(0, zprava.find('\n')), c.Zprava) << zprava;
        EXPECT_NE(zprava.find("\nSoubor " + soubor +
                              " neodpovídá schématu úřadu.\nXML je NEVALIDNÍ! Chyba na řádku "),
                  std::string::npos)
            << zprava;
    }
}

// With the schema missing, the save still writes the file and reports that it could not be
// checked. A schema that does not compile is then reported as unusable. The mail path treats that
// file like an invalid one and asks first.
TEST_F(TStandardFormManagerTest, AMissingSchemaSaysSoAndTheMailAsksAsForAnInvalidFile)
{
    TGeneratorZkousky::Xml = "<a x=\"1\"/>";
    std::filesystem::remove(FSvet.FProgram.File("zkouska.xsd"));
    TFakeMailClient mail;
    auto okno = Okno();
    const std::string soubor = FSvet.FProgram.File("ulozeny.xml");
    Dialogy().QueueSave(soubor);
    okno->btnUlozit->click();
    EXPECT_TRUE(Dialogy().Exceptions.empty());
    EXPECT_EQ(Dialogy().Messages,
              std::vector<std::string>{"Schéma zkouska.xsd v adresáři programu chybí; podání nelze ověřit"});
    EXPECT_NE(ReadFile(soubor).find("<a x=\"1\"/>"), std::string::npos) << "saved all the same";

    // A schema that does not compile is named as unusable, never as a fault of the data.
    WriteFile(FSvet.FProgram.File("zkouska.xsd"),
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    Dialogy().Messages.clear();
    // The queued "no" is what the mail question below receives.
    Dialogy().QueueAnswer(false);
    okno->btnEMail->click();
    ASSERT_EQ(Dialogy().Messages.size(), 1u);
    EXPECT_EQ(Dialogy().Messages[0].rfind(
                  "Schéma zkouska.xsd v adresáři programu nelze použít; podání nelze ověřit.\n", 0),
              0u)
        << Dialogy().Messages[0];
    EXPECT_EQ(Dialogy().Messages[0].find("neodpovídá"), std::string::npos);
    const std::vector<std::string> ulozene = mail.Cache().Files("posta");
    ASSERT_EQ(ulozene.size(), 1u);
    EXPECT_TRUE(mail.IsAttachment(ulozene[0], "Zkouska.xml")) << ulozene[0];
    EXPECT_EQ(Dialogy().Questions, std::vector<std::string>{"Soubor " + ulozene[0] +
                                                            " neprošel kontrolou podle schématu úřadu. "
                                                            "Přesto jej odeslat e-mailem?"});
    // No call within 500 ms is taken as the mail client never being started.
    EXPECT_FALSE(mail.WaitForCall(std::chrono::milliseconds(500)).has_value());
}

TEST_F(TStandardFormManagerTest, AMissingDataKeyIsNamedAsMissingFromTheParameterFile)
{
    // Parameter text with no UdFirmy key: the window's start-up must raise exactly one exception
    // naming that key.
    auto okno = FSvet.OknoZTextu("[Start]\nParametr=Zkouska\n");
    ASSERT_EQ(Dialogy().Exceptions.size(), 1u);
    EXPECT_EQ(Dialogy().Exceptions[0].Message, "V souboru s parametry chybí klíč UdFirmy");
}

// A generator refusal stops both the save and the mail. Each shows the refusal as an exception,
// and no message, question, file write or mail call follows.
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

// An invalid filing is always written as an attachment, and the user is asked with "no" as the
// default. The mail client is called only after "yes". That pass waits up to 20 s for the call;
// the "no" pass waits only 500 ms for its absence.
TEST_F(TStandardFormManagerTest, MailsAnInvalidFilingOnlyWhenTheUserSaysYes)
{
    TGeneratorZkousky::Xml = "<a x=\"y\"/>";
    for (const bool ano : {false, true}) {
        SCOPED_TRACE(ano ? "Ano" : "Ne");
        Dialogy().Questions.clear();
        Dialogy().QuestionDefaults.clear();
        TFakeMailClient mail;
        auto okno = Okno();
        Dialogy().QueueAnswer(ano);
        okno->btnEMail->click();
        EXPECT_TRUE(Dialogy().Exceptions.empty());
        const std::vector<std::string> ulozene = mail.Cache().Files("posta");
        ASSERT_EQ(ulozene.size(), 1u);
        const std::string priloha = ulozene[0];
        EXPECT_TRUE(mail.IsAttachment(priloha, "Zkouska.xml")) << priloha;
        EXPECT_EQ(Dialogy().Questions,
                  std::vector<std::string>{
                      "Soubor " + priloha +
                      " neprošel kontrolou podle schématu úřadu. Přesto jej odeslat e-mailem?"});
        EXPECT_EQ(Dialogy().QuestionDefaults, std::vector<bool>{false});
        EXPECT_NE(ReadFile(priloha).find("<a x=\"y\"/>"), std::string::npos);
        EXPECT_EQ(mail.WaitForCall(std::chrono::milliseconds(ano ? 20000 : 500)).has_value(), ano);
    }
}

namespace {

// A generator with two data set fields, used only to check the bindings.
struct TGeneratorDvou
{
    void Generuj() {}
    bool Uloz(const std::string&) const { return true; }

    TClientDataSet* FDataSetHlava = nullptr;
    TClientDataSet* FDataSetRadky = nullptr;
};

} // namespace

// The generator's fields are bound by the data sets' keys: listing the data sets in another order changes
// nothing, while a binding that names a key the description lacks, a data set bound twice or one bound
// to no field stops the manager as it is made, before any window opens.
TEST(ZkontrolujPopis, BindsTheGeneratorByKeyAndRefusesAWrongOrMissingKey)
{
    using TVazba = TVazbaDataSetu<TGeneratorDvou>;
    const TVazba hlava{"Hlava", &TGeneratorDvou::FDataSetHlava};
    const TVazba radky{"Radky", &TGeneratorDvou::FDataSetRadky};
    struct Case
    {
        const char* Nazev;
        std::vector<TDataSetFormulare> DataSety;
        TUlozFormular Uloz;
        std::string Chyba; // empty: the description passes
    };
    // Listing order does not matter for the bindings, but a Master must come before its detail. An
    // empty Uloz (print only) skips the binding checks.
    const Case cases[] = {
        {"in order", {{"Hlava"}, {"Radky"}}, UlozPres<TGeneratorDvou>({hlava, radky}), ""},
        {"data sets swapped", {{"Radky"}, {"Hlava"}}, UlozPres<TGeneratorDvou>({hlava, radky}), ""},
        {"print only", {{"Hlava"}, {"Radky"}}, {}, ""},
        {"a key the description lacks",
         {{"Hlava"}, {"Radky"}},
         UlozPres<TGeneratorDvou>({hlava, {"Radek", &TGeneratorDvou::FDataSetRadky}}),
         "Formulář Zkouska: generátor dostává datovou sadu Radek, kterou popis nemá"},
        {"one data set to both fields",
         {{"Hlava"}, {"Radky"}},
         UlozPres<TGeneratorDvou>({hlava, {"Hlava", &TGeneratorDvou::FDataSetRadky}}),
         "Formulář Zkouska: generátor dostává datovou sadu Hlava dvakrát"},
        {"a data set no field receives",
         {{"Hlava"}, {"Radky"}},
         UlozPres<TGeneratorDvou>({hlava}),
         "Formulář Zkouska: datovou sadu Radky nedostává žádné pole generátoru"},
        {"a key twice",
         {{"Hlava"}, {"Hlava"}},
         {},
         "Formulář Zkouska: datová sada Hlava je v popisu dvakrát"},
        {"a master after its detail",
         {{.Klic = "Radky", .Master = "Hlava"}, {"Hlava"}},
         {},
         "Formulář Zkouska: datová sada Radky navazuje na Hlava, která před ní v popisu není"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Nazev);
        // Only Klic and the data sets matter to the check; the title is left empty.
        const TPopisFormulare popis{.Klic = "Zkouska", .Titulek = "", .DataSety = c.DataSety, .Uloz = c.Uloz};
        if (c.Chyba.empty()) {
            EXPECT_NO_THROW(ZkontrolujPopis(popis));
            // The constructor, even with a null form, runs the same check and throws the same
            // text, so a bad description stops before any window exists.
            EXPECT_NO_THROW(TStandardFormManager(nullptr, "", popis));
        } else {
            EXPECT_EQ(ExceptionMessage([&] { ZkontrolujPopis(popis); }), c.Chyba);
            EXPECT_EQ(ExceptionMessage([&] { TStandardFormManager(nullptr, "", popis); }), c.Chyba);
        }
    }
}
