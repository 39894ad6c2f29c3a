/*
 * Drives the JMHZ form manager through the real window TfrmZorvanik, over prepared data packets, a
 * parameter file and a temporary program folder holding the schema, and checks both what the clerk
 * sees and what lands on disk. Every test follows one path. Priprav writes the month; Okno opens
 * and activates the window with a counting identifier source and a fixed clock; buttons save or
 * mail the report; resetting the window writes identifiers back and hands off through the paramwin
 * file. The tests pin down when identifiers reach the packets and the guid.000 list, which
 * failures stop a save or mail, what the hand-off's last record holds, which files are locked, and
 * that links left by another clerk are refused.
 */
#include "forms/social/JMHZ/USpravaFormJMHZ.h"

#include "frame/TZamekDatFormulare.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"
#include "support/ExceptionMessage.h"
#include "support/TClerkProcess.h"
#include "support/TFakeMailClient.h"
#include "support/THeldElsewhere.h"
#include "support/TJmhzDataSets.h"
#include "support/TParamWinStandIn.h"
#include "support/TRegistrSpravScope.h"
#include "support/TestFiles.h"
#include "support/ZipArchive.h"
#include "support/qt/TFakeUserDialogs.h"

#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

// The legacy layer's hand-off as the legacy application starts the program (retrying), at a quick pace.
std::shared_ptr<ISpravaDosBox> RychlePredani(TfrmZorvanik* okno, std::function<void(int)> predPokusem = {})
{
    // IsDosBox on makes the hand-off really open and write the paramwin file, retrying every 10
    // ms.
    TDosBoxOptions volby;
    volby.IsDosBox = true;
    volby.IntervalMs = 10;
    volby.WaitLimit = std::chrono::milliseconds::zero(); // the manager asks, as the program's hand-off does
    // Receives the attempt number before each try, which tests use to count attempts or to release
    // the file at a chosen try.
    volby.BeforeAttempt = std::move(predPokusem);
    // Errors raised while retrying go to the installed dialogs, so tests read them from
    // FDialogs->Exceptions.
    volby.ShowError = [okno](const std::exception& e) {
        UserDialogs().ShowException(okno, DescribeException(e, "UdalostTimer"));
    };
    return CreateSpravaDosBox(okno, std::move(volby));
}

// The six header bytes expected at the start of the paramwin file: the record count as the first
// byte, then a fixed five-byte tail. Tests append two bytes per record after it, e.g. Hlavicka(3)
// followed by six bytes for three records.
std::string Hlavicka(int pocet)
{
    return std::string(1, static_cast<char>(pocet)) + std::string("\0\0\0\x02\0", 5);
}

// The month's data packets, a parameter file and the program folder with the authority's schema.
class TSpravaFormJMHZTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the manager under JMHZ, scoped to the program folder, so a parameter file with
        // Parametr=JMHZ makes the window build a TSpravaFormJMHZ.
        FRegistr.Add("JMHZ", &VytvorSpravu<TSpravaFormJMHZ>);
        // Started by hand: the hand-off finishes at once and touches no file, unless a test says otherwise.
        TSpravaFormJMHZ::SetVytvorPredani([](TfrmZorvanik* okno) {
            TDosBoxOptions volby;
            volby.IsDosBox = false;
            return CreateSpravaDosBox(okno, volby);
        });
        // Reports are validated against these schemas; a test that removes one makes the report
        // unchecked.
        CopySchemas(FProgram.Path());
    }
    // The hand-off factory is static, so it is cleared after each test to keep it from reaching
    // the next.
    void TearDown() override { TSpravaFormJMHZ::SetVytvorPredani(nullptr); }

    /// Writes the data packets and the parameter file; the payroll rows are 101 ("R"), 102 ("O"), 103 ("R").
    void Priprav(const std::string& klice, const THodnotyRadku& souhrn = {}, int cisloTretiho = 103,
                 const THodnotyRadku& zmenyTretiho = {})
    {
        TJmhzDataSets d;
        // Row 102 is a correction carrying its own Guid, which must survive every write-back. Rows
        // 101 and 103 receive new identifiers.
        d.PridejMzdu(101, 0, "1", {{"Prijmeni", "Novák"}, {"Jmeno", "Jan"}});
        d.PridejMzdu(102, 0, "K", {{"TypPodani", "O"}, {"Guid", "11111111-2222-4333-8444-555555555555"}});
        // cisloTretiho and zmenyTretiho vary only the third row, e.g. CisPrac 12345 or a KodELDP
        // longer than the schema allows.
        d.PridejMzdu(cisloTretiho, 0, "1", zmenyTretiho);
        PridejRadek(d.Deti, {{"CisPrac", 101},
                             {"Kod", "1"},
                             {"Jmeno", "David"},
                             {"Prijmeni", "Novák"},
                             {"RodneCislo", "1505227408"},
                             {"DenNarozeni", Datum(2015, 5, 22)}});
        // souhrn goes into the summary row. TypPodani "O" there makes the whole submission a
        // correction, and VarSym "123" is a value the schema refuses.
        d.NastavSouhrn(souhrn);
        d.Mzdy.SaveToFile(FData.File("mzdy.cds"));
        d.Deti.SaveToFile(FData.File("deti.cds"));
        d.SlevySP.SaveToFile(FData.File("slevy.cds"));
        d.Souhrn.SaveToFile(FData.File("souhrn.cds"));
        // The parameter file, with CRLF line ends, points the form at the four packets and the
        // list; further keys such as Format, Editovat or ParamWin are appended from klice.
        WriteFile(FData.File("param.ini"), "[Start]\r\nParametr=JMHZ\r\nHlMzda=" + FData.File("mzdy.cds") +
                                               "\r\nHlDeti=" + FData.File("deti.cds") +
                                               "\r\nHlSlevySP=" + FData.File("slevy.cds") +
                                               "\r\nHlSouhrn=" + FData.File("souhrn.cds") +
                                               "\r\nSeznamGuid=" + FSeznam + "\r\n" + klice);
    }

    /// The window over the parameter file (by default the one Priprav wrote), set up as on its activation.
    std::unique_ptr<TfrmZorvanik> Okno(const std::string& ini = "")
    {
        // An empty ini means the file Priprav wrote.
        auto okno = std::make_unique<TfrmZorvanik>(ini.empty() ? FData.File("param.ini") : ini);
        auto* sprava = dynamic_cast<TSpravaFormJMHZ*>(okno->SpravaForm());
        EXPECT_NE(sprava, nullptr);
        if (sprava) {
            // Identifiers count up in the order the form asks for them, so the first request
            // yields G1. Tests that open a second window zero FIdentifikatoru first. For call 12
            // the text ends in "000000000012".
            sprava->SetZdrojIdentifikatoru([this] {
                const std::string cislo = std::to_string(++FIdentifikatoru);
                return "ABCDEF00-0000-4000-8000-" + std::string(12 - cislo.size(), '0') + cislo;
            });
            // A fixed clock keeps the report's date the same in every run.
            sprava->SetHodiny([] { return EncodeDate(2026, 4, 8); });
        }
        // FormActivate runs the set-up. Its failures land in FDialogs instead of escaping from
        // here, so a refused window is still returned.
        okno->FormActivate();
        return okno;
    }
    static TSpravaFormJMHZ& Sprava(const TfrmZorvanik& okno)
    {
        // Meant for windows that Okno has already checked hold the JMHZ manager.
        return dynamic_cast<TSpravaFormJMHZ&>(*okno.SpravaForm());
    }

    static std::vector<std::string> Guidy(const std::string& soubor)
    {
        // The Guid column of every row in file order, i.e. exactly what the write-back stored.
        TClientDataSet dataSet;
        dataSet.LoadFromFile(soubor);
        std::vector<std::string> guidy;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            guidy.push_back(dataSet.FieldByName("Guid")->AsString());
        return guidy;
    }
    /// The identifier list as (CisPrac digits, Guid) pairs read straight from its bytes.
    std::vector<std::string> Seznam() const
    {
        // Skips a six-byte header, then steps through whole 39-byte records. Bytes 1 and 2 of a
        // record print as four hex digits and bytes 3 to 38 are the identifier. Employee 101 reads
        // "0101" and the summary "0000".
        const std::string bajty = ReadFile(FData.File("guid.000"));
        std::vector<std::string> zaznamy;
        for (std::size_t i = 6; i + 39 <= bajty.size(); i += 39) {
            char cislo[8];
            std::snprintf(cislo, sizeof cislo, "%02X%02X", static_cast<unsigned char>(bajty[i + 1]),
                          static_cast<unsigned char>(bajty[i + 2]));
            zaznamy.push_back(std::string(cislo) + " " + bajty.substr(i + 3, 36));
        }
        return zaznamy;
    }

    /// The legacy layer's hand-off at a quick pace, told of each attempt; the run counts its attempts.
    void RychlePredaniSPokusy(std::function<void(int)> predPokusem = {})
    {
        // Applies to every window made afterwards. FPokusu ends holding the last attempt number,
        // so a window that never hands off leaves it 0.
        TSpravaFormJMHZ::SetVytvorPredani([this, predPokusem](TfrmZorvanik* okno) {
            return RychlePredani(okno, [this, predPokusem](int pokus) {
                FPokusu = pokus;
                if (predPokusem)
                    predPokusem(pokus);
            });
        });
    }

    // Member order matters: FRegistr and FParamWin are built from FProgram's path and FSeznam from
    // FData's, so both folders are declared before them.
    TTempFolder FProgram;
    TRegistrSpravScope FRegistr{FProgram.Path()};
    TTempFolder FData;
    // Where the identifier list goes. A test may point it elsewhere before calling Priprav, which
    // writes it into the parameter file.
    std::string FSeznam = FData.File("guid.000");
    TParamWinStandIn FParamWin{FProgram.File("paramwin.000")};
    int FPokusu = 0;
    // Collects exceptions, messages and questions instead of showing them, and feeds queued save
    // names and answers back to the window.
    TInstalledDialogs FDialogs;
    int FIdentifikatoru = 0;
};

// What the counting source yields on its first three calls. Puvodni is row 102's stored
// identifier.
const std::string G1 = "ABCDEF00-0000-4000-8000-000000000001";
const std::string G2 = "ABCDEF00-0000-4000-8000-000000000002";
const std::string G3 = "ABCDEF00-0000-4000-8000-000000000003";
const std::string Puvodni = "11111111-2222-4333-8444-555555555555";

} // namespace

TEST_F(TSpravaFormJMHZTest, SetUpGivesARegularSubmissionNewIdentifiersAndSetsTheWindow)
{
    Priprav("Editovat=1\r\n");
    auto okno = Okno();
    EXPECT_TRUE(FDialogs->Exceptions.empty());
    EXPECT_EQ(okno->labNazevFormulare->text().toStdString(), "Hlášení - JMHZ");
    EXPECT_FALSE(okno->btnTisk->isEnabled());
    EXPECT_TRUE(okno->btnUlozit->isEnabled());
    EXPECT_TRUE(okno->btnEMail->isEnabled());
    EXPECT_FALSE(okno->btnKopie->isHidden());
    // Without a Format key the report is XML.
    EXPECT_EQ(Sprava(*okno).Format(), "XML");
    EXPECT_EQ(Sprava(*okno).PriponaPrilohy(), ".xml");
    EXPECT_EQ(Sprava(*okno).SubjektMailu(), "Hlášení JMHZ");
    EXPECT_EQ(Sprava(*okno).TeloMailu(), "V příloze posílám hlášení JMHZ pro ČSSZ v elektronické podobě");
    EXPECT_FALSE(Sprava(*okno).UlozenXML());
    okno.reset();
    // Closing the window writes the new identifiers back: summary first, then rows 1 and 3.
    EXPECT_EQ(Guidy(FData.File("souhrn.cds")), std::vector<std::string>{G1});
    EXPECT_EQ(Guidy(FData.File("mzdy.cds")), (std::vector<std::string>{G2, Puvodni, G3}));
}

TEST_F(TSpravaFormJMHZTest, CorrectionKeepsTheStoredIdentifiers)
{
    // TypPodani "O" in the summary makes this a correction. The summary keeps the identifier the
    // helper stored, and new ones go only to the rows: G1 to 101 and G2 to 103.
    Priprav("", {{"TypPodani", "O"}});
    auto okno = Okno();
    // A correction hides the copy button.
    EXPECT_TRUE(okno->btnKopie->isHidden());
    okno.reset();
    EXPECT_EQ(Guidy(FData.File("souhrn.cds")),
              std::vector<std::string>{"6F1C2A3B-9D4E-4F50-8A61-B7C8D9E0F123"});
    EXPECT_EQ(Guidy(FData.File("mzdy.cds")), (std::vector<std::string>{G1, Puvodni, G2}));
}

TEST_F(TSpravaFormJMHZTest, XmlSaveValidatesAndRewritesTheIdentifierListEveryTime)
{
    Priprav("");
    auto okno = Okno();
    const std::string soubor = FData.File("vystup.xml");
    // Two saves in a row. Each rewrites the list with the identifiers generated at set-up; none
    // are drawn anew.
    for (int i = 0; i < 2; ++i) {
        FDialogs->QueueSave(soubor);
        okno->btnUlozit->click();
    }
    EXPECT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
    EXPECT_EQ(FDialogs->Messages, (std::vector<std::string>{"HOTOVO", "HOTOVO"}));
    EXPECT_EQ(FDialogs->SaveDialogs.at(0).Name, "dlgUlozXML");
    EXPECT_TRUE(Sprava(*okno).UlozenXML());
    const std::string xml = ReadFile(soubor);
    // The summary's identifier appears as idPodani and the rows' as idFormulare, the last of which
    // is G3.
    EXPECT_NE(xml.find("<n1:idPodani>" + G1 + "</n1:idPodani>"), std::string::npos);
    EXPECT_NE(xml.find("<n1:idFormulare>" + G3 + "</n1:idFormulare>"), std::string::npos);
    // The list holds the summary first under 0000, then each row by number, including row 102's
    // kept identifier.
    EXPECT_EQ(Seznam(),
              (std::vector<std::string>{"0000 " + G1, "0101 " + G2, "0102 " + Puvodni, "0103 " + G3}));
}

TEST_F(TSpravaFormJMHZTest, InvalidXmlIsReportedAndKeptButCountsAsNoSaveAndWritesNoList)
{
    // VarSym "123" makes the schema refuse the document.
    Priprav("Format=XML\r\n", {{"VarSym", "123"}});
    auto okno = Okno();
    const std::string soubor = FData.File("vystup.xml");
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    // The refusal is the last word, with the validator's own line at its end: no "HOTOVO".
    ASSERT_EQ(FDialogs->Messages.size(), 1u);
    EXPECT_NE(FDialogs->Messages[0].find("\nXML je NEVALIDNÍ! Chyba na řádku "), std::string::npos)
        << FDialogs->Messages[0];
    // The refused file is left where it was written, but no list is made and the saved flag stays
    // false.
    EXPECT_TRUE(FileExists(soubor));
    EXPECT_FALSE(FileExists(FData.File("guid.000")));
    EXPECT_FALSE(Sprava(*okno).UlozenXML());
}

TEST_F(TSpravaFormJMHZTest, ARefusedOrUncheckedReportCountsAsImportedOnlyOnceMailedWithItsIdentifiersKept)
{
    struct Case
    {
        const char* nazev;
        bool bezSchematu;  // the schema is missing: the report could not be checked
        bool odeslat;      // the clerk's answer to "Přesto jej odeslat?"
        bool seznamDrzeny; // the identifier list is held by the legacy application
        bool odeslano;
    };
    const Case cases[] = {
        {"refused, not mailed", false, false, false, false},
        {"refused, mailed all the same", false, true, false, true},
        {"unchecked, not mailed", true, false, false, false},
        {"unchecked, mailed all the same", true, true, false, true},
        {"refused, mailed, the list cannot be written", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Each case starts without a list and with the schema restored, since earlier cases remove
        // or hold them.
        std::filesystem::remove(FData.File("guid.000"));
        std::filesystem::copy_file(Schema("jmhzPodani.xsd"), FProgram.File("jmhzPodani.xsd"),
                                   std::filesystem::copy_options::overwrite_existing);
        if (c.bezSchematu)
            std::filesystem::remove(FProgram.File("jmhzPodani.xsd"));
        // A variable symbol the schema refuses; the rest of the month is as in the other tests.
        Priprav("ParamWin=paramwin.000\r\n",
                c.bezSchematu ? THodnotyRadku{} : THodnotyRadku{{"VarSym", "123"}});
        // One hand-off record, two zero bytes until the close writes it.
        FParamWin.Create(1);
        TParamWinStandIn seznam(FData.File("guid.000"));
        // A held list makes the write fail after the clerk has agreed to send.
        if (c.seznamDrzeny) {
            seznam.Create(1);
            seznam.Hold();
        }
        RychlePredaniSPokusy();
        FDialogs->Exceptions.clear();
        FDialogs->Questions.clear();
        FIdentifikatoru = 0;
        // Snapshots proving that a report which does not go out changes neither packet.
        const std::map<std::string, std::string> pred = {{"mzdy.cds", ReadFile(FData.File("mzdy.cds"))},
                                                         {"souhrn.cds", ReadFile(FData.File("souhrn.cds"))}};
        TFakeMailClient posta;
        auto okno = Okno();
        // The answer to the one question the mail asks about the failed check.
        FDialogs->QueueAnswer(c.odeslat);
        okno->btnEMail->click();
        ASSERT_EQ(FDialogs->Questions.size(), 1u);
        EXPECT_NE(FDialogs->Questions[0].find(" neprošel kontrolou podle schématu úřadu. Přesto jej odeslat"),
                  std::string::npos)
            << FDialogs->Questions[0];
        // A mail that goes out may take a while; one that must not go out is waited for only
        // briefly.
        const auto volani =
            posta.WaitForCall(c.odeslano ? std::chrono::seconds(20) : std::chrono::milliseconds(300));
        ASSERT_EQ(volani.has_value(), c.odeslano);
        if (c.odeslano) {
            // Before the window closes, the packets and the list hold exactly what went out.
            ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
            const std::string xml = ReadFile(volani->back());
            std::vector<std::string> poslane;
            // Collects every idPodani value, then every idFormulare value: the 36 characters after
            // each opening tag, whose length is the name plus two brackets.
            for (const std::string znacka : {"n1:idPodani", "n1:idFormulare"})
                for (std::size_t od = xml.find("<" + znacka + ">"); od != std::string::npos;
                     od = xml.find("<" + znacka + ">", od + 1))
                    poslane.push_back(xml.substr(od + znacka.size() + 2, 36));
            // The summary's G1, then rows 101, 102 and 103 in order.
            EXPECT_EQ(poslane, (std::vector<std::string>{G1, G2, Puvodni, G3}));
            EXPECT_EQ(Guidy(FData.File("souhrn.cds")), std::vector<std::string>{G1});
            EXPECT_EQ(Guidy(FData.File("mzdy.cds")), (std::vector<std::string>{G2, Puvodni, G3}));
            EXPECT_EQ(Seznam(), (std::vector<std::string>{"0000 " + G1, "0101 " + G2, "0102 " + Puvodni,
                                                          "0103 " + G3}));
        } else if (c.seznamDrzeny) {
            // Nothing leaves that no file keeps: the list's failure is named and the mail not handed over.
            ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
            EXPECT_NE(FDialogs->Exceptions[0].Message.find(FData.File("guid.000")), std::string::npos)
                << FDialogs->Exceptions[0].Message;
            // Lets go of the list so the next case can remove it.
            seznam.Release();
        } else {
            EXPECT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
            EXPECT_FALSE(FileExists(FData.File("guid.000")));
            for (const auto& [soubor, bajty] : pred)
                EXPECT_EQ(ReadFile(FData.File(soubor)), bajty) << soubor;
        }
        // UlozenXML is set only by a report that actually went out.
        EXPECT_EQ(Sprava(*okno).UlozenXML(), c.odeslano);
        okno.reset();
        // The legacy application hears "imported" only of a report that went out.
        EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + '\x01' + (c.odeslano ? '\x01' : '\0'));
    }
}

TEST_F(TSpravaFormJMHZTest, AFindingNamesTheEmployeeTheFieldAndTheValueInTheXmlAndZipFormAlike)
{
    struct Case
    {
        const char* Format;
        const char* Pripona;
    };
    // Both formats carry the same XML, so the finding must read the same in each.
    for (const Case& c : {Case{"XML", ".xml"}, Case{"ZIP", ".zip"}}) {
        SCOPED_TRACE(c.Format);
        FDialogs->Messages.clear();
        // KodELDP "1++XYZ" on row 103 is longer than the schema allows.
        Priprav(std::string("Format=") + c.Format + "\r\n", {}, 103, {{"KodELDP", "1++XYZ"}});
        auto okno = Okno();
        const std::string soubor = FData.File(std::string("vystup") + c.Pripona);
        FDialogs->QueueSave(soubor);
        okno->btnUlozit->click();
        EXPECT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
        ASSERT_EQ(FDialogs->Messages.size(), 1u);
        const std::string& zprava = FDialogs->Messages[0];
        // The first line names employee, name, field and value. The validator's own line with the
        // file name comes further down.
        EXPECT_EQ(
            zprava.substr(0, zprava.find('\n')),
            "Zaměstnanec číslo 103 (Zaměstnanec Číslo103), pole „KodELDP“, hodnota „1++XYZ“: hodnota je "
            "delší, než úřad připouští.")
            << zprava;
        EXPECT_NE(zprava.find("\nSoubor " + soubor + " neodpovídá schématu úřadu.\nXML je NEVALIDNÍ! "),
                  std::string::npos)
            << zprava;
    }
}

TEST_F(TSpravaFormJMHZTest, ZipSaveUsesTheZipDialogAndNamesTheAttachmentZip)
{
    Priprav("Format=ZIP\r\n");
    auto okno = Okno();
    EXPECT_EQ(Sprava(*okno).PriponaPrilohy(), ".zip");
    const std::string soubor = FData.File("vystup.zip");
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    EXPECT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
    EXPECT_EQ(FDialogs->SaveDialogs.at(0).Name, "dlgUlozZIP");
    // The archive holds a single entry, the report under the name JMHZ.xml.
    const auto zaznamy = ReadZipFile(soubor);
    ASSERT_EQ(zaznamy.size(), 1u);
    EXPECT_EQ(zaznamy[0].Name, "JMHZ.xml");
    // A ZIP save writes the four-record list too.
    EXPECT_EQ(Seznam().size(), 4u);
    EXPECT_TRUE(Sprava(*okno).UlozenXML());
}

TEST_F(TSpravaFormJMHZTest, LowerCaseZipKeepsTheXmlDialogAndSavesNothing)
{
    // Format is matched case-sensitively: "zip" is neither XML nor ZIP, so the XML dialog shows
    // and the save is then refused as an unknown format.
    Priprav("Format=zip\r\n");
    auto okno = Okno();
    const std::string soubor = FData.File("vystup.xml");
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    EXPECT_EQ(FDialogs->SaveDialogs.at(0).Name, "dlgUlozXML");
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(FDialogs->Exceptions[0].Message, "Zadán neznámý formát, podporován jen XML a ZIP");
    EXPECT_FALSE(FileExists(soubor));
    EXPECT_FALSE(FileExists(FData.File("guid.000")));
    EXPECT_FALSE(Sprava(*okno).UlozenXML());
}

TEST_F(TSpravaFormJMHZTest, EmployeeNumberAboveFourDigitsIsRefusedBeforeAnythingIsWritten)
{
    // Third row numbered 12345, above the 9999 the list can hold.
    Priprav("Format=ZIP\r\n", {}, 12345);
    const std::string mzdy = ReadFile(FData.File("mzdy.cds"));
    auto okno = Okno();
    const std::string soubor = FData.File("vystup.zip");
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    // Rows are counted from 1 in mzdy.cds, so the third row is row 3.
    EXPECT_EQ(FDialogs->Exceptions[0].Message,
              "Řádek 3 souboru mzdy.cds, pole „CisPrac“: číslo pracovníka 12345 se nevejde do seznamu "
              "identifikátorů (nejvýše 9999). Nic nebylo uloženo ani odesláno.");
    EXPECT_FALSE(FileExists(soubor));
    EXPECT_FALSE(FileExists(FData.File("guid.000")));
    EXPECT_EQ(ReadFile(FData.File("mzdy.cds")), mzdy) << "the packets keep their identifiers unwritten";
    EXPECT_FALSE(Sprava(*okno).UlozenXML());
}

TEST_F(TSpravaFormJMHZTest, ListHeldByTheLegacyApplicationKeepsTheDocumentButNotTheSavedFlag)
{
    Priprav("Format=ZIP\r\n");
    // The list already exists with one record and is held by another process before the window
    // opens.
    TParamWinStandIn seznam(FData.File("guid.000"));
    seznam.Create(1);
    seznam.Hold();
    auto okno = Okno();
    const std::string soubor = FData.File("vystup.zip");
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(FDialogs->Exceptions[0].Message,
              "Soubor " + FData.File("guid.000") +
                  " používá jiný program. Zavřete program nebo okno, které jej má otevřený (může jít i o "
                  "jiného uživatele), a zkuste to znovu.");
    // The ZIP is written before the list fails, so the document stays but the saved flag does not.
    EXPECT_TRUE(FileExists(soubor));
    // The held list keeps its one record unchanged.
    EXPECT_EQ(seznam.Bytes(), Hlavicka(1) + std::string(2, '\0'));
    EXPECT_FALSE(Sprava(*okno).UlozenXML());
}

TEST_F(TSpravaFormJMHZTest, MailInZipFormatAttachesAnArchiveNamedZip)
{
    Priprav("Format=ZIP\r\n");
    TFakeMailClient posta;
    auto okno = Okno();
    okno->btnEMail->click();
    const auto volani = posta.WaitForCall();
    ASSERT_TRUE(volani.has_value());
    const std::string priloha = volani->back();
    EXPECT_TRUE(posta.IsAttachment(priloha, "JMHZ.zip")) << priloha;
    // The attachment starts with the ZIP local-file signature.
    EXPECT_EQ(ReadFile(priloha).substr(0, 4), std::string("PK\x03\x04", 4));
    // The attachment is the only file in the mail cache's posta folder.
    EXPECT_TRUE(posta.Cache().Files("posta") == std::vector<std::string>{priloha});
    EXPECT_EQ(Seznam().size(), 4u);
}

TEST_F(TSpravaFormJMHZTest, ClosingWritesTheIdentifiersBackThenHandsOffWithTheSavedFlag)
{
    for (const bool ulozit : {false, true}) {
        SCOPED_TRACE(ulozit);
        Priprav("Format=ZIP\r\nParamWin=paramwin.000\r\n");
        // Three records filled with 0x07, so only the bytes the close changes differ.
        FParamWin.Create(3, '\x07');
        std::vector<std::string> guidyPriPredani;
        // Runs before each hand-off attempt and records the payroll packet's Guid column at that
        // moment.
        RychlePredaniSPokusy([&](int) { guidyPriPredani = Guidy(FData.File("mzdy.cds")); });
        auto okno = Okno();
        if (ulozit) {
            FDialogs->QueueSave(FData.File("vystup.zip"));
            okno->btnUlozit->click();
        }
        // A save alone leaves the hand-off file untouched; only the close writes it.
        EXPECT_EQ(FParamWin.Bytes(), Hlavicka(3) + std::string(6, '\x07'));
        okno.reset();
        // Only the last record changes: finished, and whether a save reached its end.
        EXPECT_EQ(FParamWin.Bytes(),
                  Hlavicka(3) + std::string(4, '\x07') + '\x01' + (ulozit ? '\x01' : '\0'));
        // The legacy application is let go only once the packets hold the new identifiers.
        EXPECT_EQ(guidyPriPredani, (std::vector<std::string>{G2, Puvodni, G3}));
        EXPECT_TRUE(FDialogs->Exceptions.empty());
        FIdentifikatoru = 0;
    }
}

TEST_F(TSpravaFormJMHZTest, AFailedWriteBackNamesTheFileOnceAndHandsOffAsNotImported)
{
    struct Case
    {
        const char* Popis;
        std::function<void(TTempFolder&)> Rozbij;
    };
    const Case cases[] = {
        // The payroll file is gone and a folder stands in its place: the new identifiers cannot be written.
        {"a folder in its place",
         [](TTempFolder& data) {
             std::filesystem::remove(data.File("mzdy.cds"));
             std::filesystem::create_directory(data.File("mzdy.cds"));
             WriteFile(data.File("mzdy.cds/obsah"), "x");
         }},
        // The write's own message names the file already.
        {"its folder gone", [](TTempFolder& data) { std::filesystem::remove_all(data.Path()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Popis);
        FDialogs->Exceptions.clear();
        // A fresh data folder for each case, since the second case deletes it.
        std::filesystem::remove_all(FData.Path());
        std::filesystem::create_directories(FData.Path());
        // A file the schema refuses is no save and writes nothing: the close writes the identifiers back.
        Priprav("ParamWin=paramwin.000\r\n", {{"VarSym", "123"}});
        FParamWin.Create(1);
        RychlePredaniSPokusy();
        auto okno = Okno();
        // The output goes to the program folder, which survives the case's damage to the data
        // folder.
        FDialogs->QueueSave(FProgram.File("vystup.xml"));
        okno->btnUlozit->click();
        ASSERT_FALSE(Sprava(*okno).UlozenXML());
        // The damage comes after the save and before the close, which is when the write-back runs.
        c.Rozbij(FData);
        okno.reset();
        ASSERT_FALSE(FDialogs->Exceptions.empty());
        const std::string mzdy = FData.File("mzdy.cds");
        // The first error starts with the payroll file's name and "nelze zapsat".
        EXPECT_EQ(FDialogs->Exceptions[0].Message.rfind("Soubor " + mzdy + " nelze zapsat: ", 0), 0u)
            << FDialogs->Exceptions[0].Message;
        // No message names any packet twice, even where the write's own text already includes the
        // path.
        for (const auto& chyba : FDialogs->Exceptions)
            for (const char* soubor : {"mzdy.cds", "deti.cds", "slevy.cds", "souhrn.cds"}) {
                const std::string cesta = FData.File(soubor);
                const std::size_t prvni = chyba.Message.find(cesta);
                if (prvni != std::string::npos) {
                    EXPECT_EQ(chyba.Message.find(cesta, prvni + 1), std::string::npos) << chyba.Message;
                }
            }
        // The close still finishes the hand-off: the last record reads 1, with saved flag 0.
        EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string("\x01\0", 2));
    }
}

TEST_F(TSpravaFormJMHZTest, APacketHeldByAnotherProgramAtCloseIsKeptAndHandsOffAsNotImported)
{
    // A whole-file flock and a record lock must both count as the file being in use.
    for (const auto kind : {THeldElsewhere::TKind::Flock, THeldElsewhere::TKind::RecordLock}) {
        SCOPED_TRACE(KindName(kind));
        Priprav("Format=ZIP\r\nParamWin=paramwin.000\r\n", {{"VarSym", "123"}});
        FParamWin.Create(1);
        RychlePredaniSPokusy();
        FDialogs->Exceptions.clear();
        FDialogs->Messages.clear();
        auto okno = Okno();
        FDialogs->QueueSave(FData.File("vystup.zip"));
        okno->btnUlozit->click();
        // Refused by the schema: no save, and the identifiers are still to be written at the close.
        ASSERT_FALSE(Sprava(*okno).UlozenXML());
        const std::string mzdy = ReadFile(FData.File("mzdy.cds"));
        // Held until the end of this pass, covering the close.
        THeldElsewhere jinyProgram(FData.File("mzdy.cds"), kind);
        okno.reset();
        ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
        EXPECT_NE(FDialogs->Exceptions[0].Message.find(FData.File("mzdy.cds") + " používá jiný program"),
                  std::string::npos)
            << FDialogs->Exceptions[0].Message;
        // The held packet is left byte for byte as it was.
        EXPECT_EQ(ReadFile(FData.File("mzdy.cds")), mzdy);
        EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string("\x01\0", 2));
        FIdentifikatoru = 0;
    }
}

TEST_F(TSpravaFormJMHZTest, AValidSaveWritesTheIdentifiersAtOnceAndTheCloseOnlyWhatChangedAfter)
{
    Priprav("Format=ZIP\r\nParamWin=paramwin.000\r\n");
    FParamWin.Create(1);
    RychlePredaniSPokusy();
    auto okno = Okno();
    FDialogs->QueueSave(FData.File("vystup.zip"));
    okno->btnUlozit->click();
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
    // Before the window closes, the packets and the list hold what the saved report carries.
    EXPECT_EQ(Guidy(FData.File("souhrn.cds")), std::vector<std::string>{G1});
    EXPECT_EQ(Guidy(FData.File("mzdy.cds")), (std::vector<std::string>{G2, Puvodni, G3}));
    EXPECT_EQ(Seznam(),
              (std::vector<std::string>{"0000 " + G1, "0101 " + G2, "0102 " + Puvodni, "0103 " + G3}));
    // Nothing changed after the save: a packet held at the close is neither needed nor touched.
    const std::string mzdy = ReadFile(FData.File("mzdy.cds"));
    THeldElsewhere jinyProgram(FData.File("mzdy.cds"), THeldElsewhere::TKind::Flock);
    okno.reset();
    EXPECT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
    EXPECT_EQ(ReadFile(FData.File("mzdy.cds")), mzdy);
    // Finished and saved.
    EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string("\x01\x01", 2));
}

TEST_F(TSpravaFormJMHZTest, AFileThatCannotTakeTheIdentifiersStopsTheMailAndTheNextRunMailsWhatTheyHold)
{
    struct Case
    {
        const char* nazev;
        std::function<void(TSpravaFormJMHZ&)> pokazit; // makes one file unwritable before the mail
        std::function<void()> opravit;                 // lets the next run write it
        std::string soubor;                            // the file the message names
        const char* duvod;
        std::string seznam; // where the identifier list goes
    };
    // drzeny outlives the cases so that opravit can release it; selhani makes the writer fail on
    // its first summary write only.
    std::unique_ptr<THeldElsewhere> drzeny;
    int selhani = 0;
    const Case cases[] = {
        {"payroll packet held by another program",
         [&](TSpravaFormJMHZ&) {
             drzeny =
                 std::make_unique<THeldElsewhere>(FData.File("mzdy.cds"), THeldElsewhere::TKind::RecordLock);
         },
         [&] { drzeny.reset(); }, FData.File("mzdy.cds"), "používá jiný program", FData.File("guid.000")},
        // Tests run as root, whom no folder's mode stops: once the window has locked the list's folder, a
        // file takes the folder's place.
        {"identifier list in a folder that cannot be written",
         [&](TSpravaFormJMHZ&) {
             std::filesystem::remove_all(FData.File("slozka"));
             WriteFile(FData.File("slozka"), "soubor, ne složka");
         },
         [&] {
             std::filesystem::remove(FData.File("slozka"));
             std::filesystem::create_directory(FData.File("slozka"));
         },
         FData.File("slozka/guid.000"), "", FData.File("slozka/guid.000")},
        {"summary packet whose writer fails",
         [&](TSpravaFormJMHZ& sprava) {
             // Replaces the packet writer. The summary's first write throws and every other call
             // writes normally, so the next run succeeds.
             sprava.SetZapisPaketu([&](TClientDataSet& dataSet) {
                 if (dataSet.FileName() == FData.File("souhrn.cds") && selhani++ == 0)
                     throw Exception("Disk je plný");
                 dataSet.WriteBackChanges();
             });
         },
         [] {}, FData.File("souhrn.cds"), "nelze zapsat: Disk je plný", FData.File("guid.000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Set before Priprav, which writes it into the parameter file.
        FSeznam = c.seznam;
        // The folder case needs slozka to be a real folder at the start of every case.
        std::filesystem::remove_all(FData.File("slozka"));
        std::filesystem::create_directory(FData.File("slozka"));
        std::filesystem::remove(FData.File("guid.000"));
        Priprav("");
        FDialogs->Exceptions.clear();
        const std::map<std::string, std::string> pred = {{"mzdy.cds", ReadFile(FData.File("mzdy.cds"))},
                                                         {"souhrn.cds", ReadFile(FData.File("souhrn.cds"))}};
        {
            TFakeMailClient posta;
            auto okno = Okno();
            // Broken only after the window has opened, so the set-up and its locks succeed.
            c.pokazit(Sprava(*okno));
            okno->btnEMail->click();
            ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
            const std::string& zprava = FDialogs->Exceptions[0].Message;
            EXPECT_NE(zprava.find(c.soubor), std::string::npos) << zprava;
            EXPECT_NE(zprava.find(c.duvod), std::string::npos) << zprava;
            // No mail call within 300 ms counts as nothing mailed.
            EXPECT_FALSE(posta.WaitForCall(std::chrono::milliseconds(300))) << "nothing is mailed";
            // The file that could not be written is as it was.
            const std::string nazev = std::filesystem::path(c.soubor).filename();
            // Packets that existed keep their old bytes; a list that did not exist is still
            // absent.
            if (pred.count(nazev))
                EXPECT_EQ(ReadFile(c.soubor), pred.at(nazev));
            else
                EXPECT_FALSE(FileExists(c.soubor));
            // Repaired before the close, so the first window's close meets no broken file.
            c.opravit();
            okno.reset();
        }
        FDialogs->Exceptions.clear();

        // The next run mails identifiers that the packets and the list hold at that moment.
        TFakeMailClient posta;
        auto okno = Okno();
        okno->btnEMail->click();
        ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
        const auto volani = posta.WaitForCall();
        ASSERT_TRUE(volani.has_value());
        // Picks the attachment whose name ends in JMHZ.xml.
        const auto priloha = std::find_if(volani->begin(), volani->end(), [](const std::string& a) {
            return a.size() > 8 && a.substr(a.size() - 8) == "JMHZ.xml";
        });
        ASSERT_NE(priloha, volani->end());
        const std::string xml = ReadFile(*priloha);
        std::vector<std::string> poslane;
        for (const std::string znacka : {"n1:idPodani", "n1:idFormulare"})
            for (std::size_t od = xml.find("<" + znacka + ">"); od != std::string::npos;
                 od = xml.find("<" + znacka + ">", od + 1))
                poslane.push_back(xml.substr(od + znacka.size() + 2, 36));
        std::vector<std::string> ulozene = Guidy(FData.File("souhrn.cds"));
        for (const std::string& guid : Guidy(FData.File("mzdy.cds")))
            ulozene.push_back(guid);
        // What was mailed equals what the summary and payroll packets hold, in the same order.
        EXPECT_EQ(poslane, ulozene);
        const std::string bajty = ReadFile(FSeznam);
        std::vector<std::string> seznam;
        // Parsed as in Seznam, keeping only the identifiers.
        for (std::size_t i = 6; i + 39 <= bajty.size(); i += 39)
            seznam.push_back(bajty.substr(i + 3, 36));
        EXPECT_EQ(seznam, ulozene);
        okno.reset();
        EXPECT_TRUE(FDialogs->Exceptions.empty());
    }
}

TEST_F(TSpravaFormJMHZTest, TheWindowLocksTheFoldersOfItsHandOffAndIdentifierFilesToo)
{
    TTempFolder predani;
    TTempFolder seznam;
    Priprav("ParamWin=" + predani.File("paramwin.000") + "\r\n");
    std::string ini = ReadFile(FData.File("param.ini"));
    const std::string seznamVData = "SeznamGuid=" + FData.File("guid.000");
    // Moves the list into its own folder by editing the parameter file Priprav wrote.
    ini.replace(ini.find(seznamVData), seznamVData.size(), "SeznamGuid=" + seznam.File("guid.000"));
    WriteFile(FData.File("param.ini"), ini);
    auto okno = Okno();
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
    // Every file the window locks, here spread over three folders.
    std::vector<std::string> soubory = Sprava(*okno).SouboryDat();
    std::sort(soubory.begin(), soubory.end());
    std::vector<std::string> ocekavane{FData.File("deti.cds"),       FData.File("mzdy.cds"),
                                       FData.File("slevy.cds"),      FData.File("souhrn.cds"),
                                       predani.File("paramwin.000"), seznam.File("guid.000")};
    std::sort(ocekavane.begin(), ocekavane.end());
    EXPECT_EQ(soubory, ocekavane);
    // Another month's data with the same hand-off file: refused all the same.
    EXPECT_EQ(ExceptionMessage([&] { TZamekDatFormulare jine({predani.File("paramwin.000")}, "JMHZ"); }),
              TZamekDatFormulare::ZpravaObsazeno);
    // The lock is per file, not per data folder: sharing only the list is enough to be refused.
    EXPECT_EQ(ExceptionMessage([&] { TZamekDatFormulare jine({seznam.File("guid.000")}, "JMHZ"); }),
              TZamekDatFormulare::ZpravaObsazeno);
}

TEST_F(TSpravaFormJMHZTest, ASecondWindowOnTheSameMonthIsRefusedAndTouchesNoFile)
{
    Priprav("ParamWin=paramwin.000\r\n");
    FParamWin.Create(1);
    RychlePredaniSPokusy();
    TFakeMailClient posta;
    // The first window holds the month's lock.
    auto prvni = Okno();
    ASSERT_TRUE(FDialogs->Exceptions.empty());
    std::map<std::string, std::string> pred;
    for (const char* soubor : {"mzdy.cds", "deti.cds", "slevy.cds", "souhrn.cds", "param.ini"})
        pred[soubor] = ReadFile(FData.File(soubor));

    // The second window's set-up is refused, and its exception is the only one.
    auto druhe = Okno();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(FDialogs->Exceptions[0].Message, TZamekDatFormulare::ZpravaObsazeno);
    EXPECT_FALSE(druhe->NastaveniUspelo());
    // The refused window's mail button must do nothing.
    druhe->btnEMail->click();
    druhe.reset();
    for (const auto& [soubor, bajty] : pred)
        EXPECT_EQ(ReadFile(FData.File(soubor)), bajty) << soubor;
    EXPECT_FALSE(FileExists(FData.File("guid.000")));
    EXPECT_TRUE(posta.Cache().Files("posta").empty());
    EXPECT_EQ(FPokusu, 0) << "the refused window does not hand off";
    // The refused window leaves the hand-off record with its two zero bytes.
    EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string(2, '\0'));

    // The first window's mail, identifier list and packets agree.
    prvni->btnEMail->click();
    const auto volani = posta.WaitForCall();
    ASSERT_TRUE(volani);
    const std::string xml = ReadFile(volani->back());
    prvni.reset();
    for (const std::string& guid : {G1, G2, G3})
        EXPECT_NE(xml.find(guid), std::string::npos) << guid;
    EXPECT_EQ(Guidy(FData.File("souhrn.cds")), std::vector<std::string>{G1});
    EXPECT_EQ(Guidy(FData.File("mzdy.cds")), (std::vector<std::string>{G2, Puvodni, G3}));
    const auto seznam = Seznam();
    // G2 and G3 must each appear in some record of the list.
    for (const std::string& guid : {G2, G3})
        EXPECT_TRUE(std::any_of(seznam.begin(), seznam.end(), [&](const std::string& z) {
            return z.find(guid) != std::string::npos;
        })) << guid;
    EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string("\x01\x01", 2));
}

TEST_F(TSpravaFormJMHZTest, AnEmptySummaryIsRefusedBeforeAnythingIsWrittenAndHandsOffAsNotImported)
{
    Priprav("ParamWin=paramwin.000\r\n");
    TJmhzDataSets prazdne;
    // An empty summary packet replaces the one Priprav wrote.
    prazdne.Souhrn.SaveToFile(FData.File("souhrn.cds"));
    FParamWin.Create(1);
    RychlePredaniSPokusy();
    auto okno = Okno();
    ASSERT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions.at(0).Message;
    const std::string soubor = FData.File("vystup.xml");
    FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(FDialogs->Exceptions[0].Message,
              "Soubor " + FData.File("souhrn.cds") + " neobsahuje žádný řádek");
    // The refusal comes before any validation message.
    EXPECT_TRUE(FDialogs->Messages.empty()) << FDialogs->Messages.at(0);
    EXPECT_FALSE(FileExists(soubor));
    EXPECT_FALSE(FileExists(FData.File("guid.000")));
    okno.reset();
    // The close still hands off, as not imported.
    EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string("\x01\0", 2));
}

TEST_F(TSpravaFormJMHZTest, FailedSetUpStillHandsOffWithoutTheSavedFlag)
{
    Priprav("ParamWin=paramwin.000\r\n");
    // An unreadable dependants packet makes the set-up fail.
    WriteFile(FData.File("deti.cds"), "not a packet");
    FParamWin.Create(1);
    RychlePredaniSPokusy();
    auto okno = Okno();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    okno.reset();
    // A failed set-up still finishes the hand-off at the close, with saved flag 0.
    EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string("\x01\0", 2));
}

TEST_F(TSpravaFormJMHZTest, WaitEndsOnceTheLegacyApplicationLetsGoOfTheFile)
{
    Priprav("ParamWin=paramwin.000\r\n");
    FParamWin.Create(1);
    // Held so the first attempts fail; the callback lets go just before attempt 4.
    FParamWin.Hold();
    RychlePredaniSPokusy([this](int pokus) {
        if (pokus == 4)
            FParamWin.Release();
    });
    auto okno = Okno();
    okno.reset();
    // Exactly four attempts: the fourth finds the file free.
    EXPECT_EQ(FPokusu, 4);
    EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string("\x01\0", 2));
}

TEST_F(TSpravaFormJMHZTest, WaitAsksWhetherToGoOnAndNoEndsItWithoutTheWrite)
{
    Priprav("ParamWin=paramwin.000\r\n");
    FParamWin.Create(1);
    FParamWin.Hold();
    RychlePredaniSPokusy();
    auto okno = Okno();
    std::vector<std::string> otazky;
    TfrmZorvanik* o = okno.get();
    // After 250 ms of failed attempts the manager asks whether to wait on.
    Sprava(*okno).SetLimitCekani(std::chrono::milliseconds(250));
    FDialogs->AskHandler = [&otazky, o](const std::string& text) {
        // Nothing the window offers may run while it waits.
        for (QPushButton* tlacitko : {o->btnTisk, o->btnUlozit, o->btnEMail, o->btnKopie})
            EXPECT_FALSE(tlacitko->isEnabled()) << tlacitko->objectName().toStdString();
        otazky.push_back(text);
        return otazky.size() < 2; // yes once, then no
    };
    okno.reset();
    EXPECT_EQ(otazky, (std::vector<std::string>{"Soubor pro předání řízení nelze otevřít. Čekat dál?",
                                                "Soubor pro předání řízení nelze otevřít. Čekat dál?"}));
    // It kept trying while the user waited, and left the record as it was.
    EXPECT_GT(FPokusu, 2);
    // After the "no", the record keeps its two zero bytes.
    EXPECT_EQ(FParamWin.Bytes(), Hlavicka(1) + std::string(2, '\0'));
}

TEST_F(TSpravaFormJMHZTest, HandOffFileWithoutRecordsIsReportedAndEndsTheWait)
{
    Priprav("ParamWin=paramwin.000\r\n");
    // A header but no records.
    FParamWin.CreateWithoutRecords();
    RychlePredaniSPokusy();
    auto okno = Okno();
    okno.reset();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(FDialogs->Exceptions[0].Message, "Parametricky soubor je prazdny");
    // The header stays with count 0 and nothing after it.
    EXPECT_EQ(FParamWin.Bytes(), Hlavicka(0));
}

namespace {

namespace fs = std::filesystem;

// What stands at each name under the folder (lock files aside, which hold nothing): a link's text, or a
// file's owner, group, mode, size and a digest of its bytes.
std::map<std::string, std::string> StavSlozky(const std::string& slozka)
{
    std::map<std::string, std::string> stav;
    for (const auto& polozka : fs::recursive_directory_iterator(slozka)) {
        const std::string cesta = polozka.path().string();
        struct stat st
        {
        };
        // Lock files are left out by their name prefix. lstat describes a link itself rather than
        // its target, and a name it cannot read is left out.
        if (cesta.find(".Kalvex26-") != std::string::npos || ::lstat(cesta.c_str(), &st) != 0)
            continue;
        char popis[64];
        // Owner, group and the low twelve mode bits, so a change to the setgid or sticky bits
        // counts as well.
        std::snprintf(popis, sizeof popis, "%u:%u %04o ", static_cast<unsigned>(st.st_uid),
                      static_cast<unsigned>(st.st_gid), static_cast<unsigned>(st.st_mode & 07777));
        if (S_ISLNK(st.st_mode))
            stav[cesta] = "odkaz na " + fs::read_symlink(cesta).string();
        else if (S_ISREG(st.st_mode))
            stav[cesta] = popis + std::to_string(st.st_size) + " B, otisk " +
                          std::to_string(std::hash<std::string>{}(ReadFile(cesta)));
        else
            stav[cesta] = popis;
    }
    return stav;
}

// The file or folder given to the user and group, with the mode.
void Dej(const std::string& cesta, uid_t uzivatel, gid_t skupina, mode_t mod)
{
    // lchown changes a link's own owner, not its target's; chmod follows links, so the callers
    // here pass real files and folders.
    ASSERT_EQ(::lchown(cesta.c_str(), uzivatel, skupina), 0) << cesta;
    ASSERT_EQ(::chmod(cesta.c_str(), mod), 0) << cesta;
}

} // namespace

TEST_F(TSpravaFormJMHZTest, AClerkFollowsNoOtherClerksLinkAndSendsNothingTheHandOffCannotRecord)
{
    // Needs the clerk accounts; without them the test is skipped, with the reason.
    if (!WhyNoClerks().empty())
        GTEST_SKIP() << WhyNoClerks();
    // The office: a shared data folder of the clerks' group with the legacy application's files, made by
    // clerk A; clerk A's private folder of another firm; each clerk's own cache for the mail's attachment.
    TTempFolder koren;
    ::chmod(koren.Path().c_str(), 0755);
    ::chmod(FProgram.Path().c_str(), 0755);
    // The clerks run as other users, so the program folder and its schemas must be readable to
    // them.
    for (const auto& schema : fs::directory_iterator(FProgram.Path()))
        ::chmod(schema.path().c_str(), 0644);
    // kancelar is the shared office folder and soukroma clerk A's private one, both under koren.
    const std::string kancelar = koren.File("kancelar/");
    const std::string soukroma = koren.File("soukroma-A/");
    const std::string paramWin = kancelar + "paramwin.000";
    struct Case
    {
        const char* nazev;
        const TClerk* urednik;                  // who opens the form and mails the report
        std::function<void()> nechal;           // what the other clerk left in the office
        std::function<std::string()> odmitnuti; // the set-up's refusal; "" when the window opens
        std::string zmeneneMzdy;                // the payroll file the mail's identifiers go to
    };
    // The link is made as the test's user, then given to B with lchown, so it is owned by B.
    const auto odkazB = [&](const std::string& jmeno) {
        // Clerk B replaces the office's file with a link to clerk A's private file of the same name.
        fs::remove(kancelar + jmeno);
        fs::create_symlink(soukroma + jmeno, kancelar + jmeno);
        ASSERT_EQ(::lchown((kancelar + jmeno).c_str(), ClerkB.Uid, ClerkB.Gid), 0);
    };
    // Per case: who opens, what the other clerk left, the expected refusal, and where the payroll
    // identifiers should end up. An empty target means the window refuses.
    const Case cases[] = {
        {"nothing", &ClerkB, [] {}, [] { return std::string(); }, kancelar + "mzdy.cds"},
        {"B's link at a data name to A's private file", &ClerkA, [&] { odkazB("mzdy.cds"); },
         [&] { return DataLinkRefusal(kancelar + "mzdy.cds", kancelar + "mzdy.cds", ClerkB.Uid); }, ""},
        {"B's link at the hand-off name to A's private hand-off file", &ClerkA,
         [&] { odkazB("paramwin.000"); }, [&] { return DataLinkRefusal(paramWin, paramWin, ClerkB.Uid); },
         ""},
        {"B's link at the identifier list's name to A's private list", &ClerkA, [&] { odkazB("guid.000"); },
         [&] { return DataLinkRefusal(kancelar + "guid.000", kancelar + "guid.000", ClerkB.Uid); }, ""},
        {"A's own link at a data name", &ClerkA,
         [&] {
             // A moves the payroll file into an office subfolder and leaves a relative link at its
             // old name. A link made by the clerk who opens is followed.
             fs::create_directory(kancelar + "archiv");
             Dej(kancelar + "archiv", 0, OfficeGroup, 02770);
             fs::rename(kancelar + "mzdy.cds", kancelar + "archiv/mzdy.cds");
             fs::create_symlink("archiv/mzdy.cds", kancelar + "mzdy.cds");
             ASSERT_EQ(::lchown((kancelar + "mzdy.cds").c_str(), ClerkA.Uid, ClerkA.Gid), 0);
         },
         [] { return std::string(); }, kancelar + "archiv/mzdy.cds"},
        {"A's hand-off file only A may write (made under umask 022)", &ClerkB,
         [&] { Dej(paramWin, ClerkA.Uid, OfficeGroup, 0644); },
         [&] {
             // B is in the office group, but mode 0644 gives the group no write, so the set-up
             // refuses before anything is sent.
             return "Soubor pro předání řízení " + paramWin +
                    " nelze otevřít pro zápis: Přístup odepřen (patří uživateli uid 61001, práva 0644). ";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        fs::remove_all(kancelar);
        fs::remove_all(soukroma);
        fs::create_directory(kancelar);
        // Setgid office folder of the office group, so files made inside take that group; only
        // owner and group may enter.
        Dej(kancelar, 0, OfficeGroup, 02770);
        fs::create_directory(soukroma);
        // Only A may enter.
        Dej(soukroma, ClerkA.Uid, ClerkA.Gid, 0700);
        Priprav("ParamWin=" + paramWin + "\r\n");
        for (const char* soubor : {"mzdy.cds", "deti.cds", "slevy.cds", "souhrn.cds"}) {
            fs::copy_file(FData.File(soubor), kancelar + soubor);
            Dej(kancelar + soubor, ClerkA.Uid, OfficeGroup, 0660);
            // Another firm's packet of the same name, as A keeps it: for A's eyes only.
            fs::copy_file(FData.File(soubor), soukroma + soubor);
            Dej(soukroma + soubor, ClerkA.Uid, ClerkA.Gid, 0600);
        }
        for (const std::string& slozka : {kancelar, soukroma}) {
            TParamWinStandIn(slozka + "paramwin.000").Create(1);
            // A list with one filler record in each folder, so any write to either would show.
            WriteFile(slozka + "guid.000", std::string("\x01\0\0\0\x27\0", 6) + std::string(39, 'g'));
            for (const char* soubor : {"paramwin.000", "guid.000"})
                Dej(slozka + soubor, ClerkA.Uid, slozka == kancelar ? OfficeGroup : ClerkA.Gid,
                    slozka == kancelar ? 0660 : 0600);
        }
        std::string ini = ReadFile(FData.File("param.ini"));
        // Points every path in the parameter file to the office folder.
        for (std::size_t od; (od = ini.find(FData.Path())) != std::string::npos;)
            ini.replace(od, FData.Path().size(), kancelar);
        WriteFile(kancelar + "param.ini", ini);
        ::chmod((kancelar + "param.ini").c_str(), 0644);
        c.nechal();
        // Snapshots taken after the other clerk's change; a refusal must leave both folders
        // exactly like this.
        const auto kancelarPred = StavSlozky(kancelar);
        const auto soukromaPred = StavSlozky(soukroma);
        // A cache per clerk, by uid, so the attachment is written where the clerk running the
        // window can write.
        const std::string cache = koren.File("cache-" + std::to_string(c.urednik->Uid) + "/");
        fs::create_directories(cache);
        Dej(cache, c.urednik->Uid, c.urednik->Gid, 0700);

        RychlePredaniSPokusy();
        FDialogs->Exceptions.clear();
        FIdentifikatoru = 0;
        TFakeMailClient posta;
        posta.OpenToClerks();
        // The window runs in a process as the chosen clerk. Its result records "otevřeno" or
        // "odmítnuto", followed by every error message.
        TClerkProcess beh(*c.urednik, [&] {
            ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            auto okno = Okno(kancelar + "param.ini");
            std::string zaznam = okno->NastaveniUspelo() ? "otevřeno" : "odmítnuto";
            if (auto* sprava = dynamic_cast<TSpravaFormJMHZ*>(okno->SpravaForm()))
                sprava->SetLimitCekani(std::chrono::seconds(5));
            FDialogs->AskHandler = [](const std::string&) { return false; };
            // Pressed even where the window refused it: the click itself must reach nothing.
            okno->btnEMailClick();
            okno.reset();
            for (const auto& chyba : FDialogs->Exceptions)
                zaznam += "\n" + chyba.Message;
            return zaznam;
        });
        const std::string odmitnuti = c.odmitnuti();
        // A mail is expected only where no refusal is.
        const auto volani =
            posta.WaitForCall(odmitnuti.empty() ? std::chrono::seconds(20) : std::chrono::milliseconds(500));
        beh.Release();
        const std::string& zaznam = beh.Result();
        // The private folder of the other firm is never touched, nor even locked.
        EXPECT_EQ(StavSlozky(soukroma), soukromaPred);
        EXPECT_FALSE(fs::exists(soukroma + ".Kalvex26-JMHZ.lock"));
        if (!odmitnuti.empty()) {
            // Refused as the window is made, naming the file and who left it; nothing leaves, nothing
            // changes.
            EXPECT_EQ(zaznam.rfind("odmítnuto\n" + odmitnuti, 0), 0u) << zaznam;
            EXPECT_FALSE(volani.has_value()) << "nothing is mailed";
            EXPECT_EQ(StavSlozky(kancelar), kancelarPred);
            continue;
        }
        EXPECT_EQ(zaznam, "otevřeno");
        ASSERT_TRUE(volani.has_value());
        const std::string xml = ReadFile(volani->back());
        EXPECT_NE(xml.find(G3), std::string::npos);
        // The identifiers went where the name leads, whose rights are kept, and the link stays a link.
        EXPECT_EQ(Guidy(c.zmeneneMzdy), (std::vector<std::string>{G2, Puvodni, G3}));
        struct stat st
        {
        };
        ASSERT_EQ(::lstat(c.zmeneneMzdy.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // The rewrite keeps the file's mode and office group, not those of the clerk who wrote it.
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_gid, OfficeGroup);
        // In the archive case the office name is still the same relative link.
        if (c.zmeneneMzdy != kancelar + "mzdy.cds") {
            EXPECT_TRUE(fs::is_symlink(kancelar + "mzdy.cds"));
            EXPECT_EQ(fs::read_symlink(kancelar + "mzdy.cds"), "archiv/mzdy.cds");
        }
        // The close records the report as sent.
        EXPECT_EQ(TParamWinStandIn(paramWin).Bytes(), Hlavicka(1) + std::string("\x01\x01", 2));
    }
}
