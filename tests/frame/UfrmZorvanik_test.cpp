/*
 * Tests TfrmZorvanik, a Qt form built from a parameter file whose Parametr key chooses a
 * registered manager. The form hands printing, saving, mailing and copying to that manager.
 * TSpravaZaznam logs every call in gLog and behaves by form type. "Chybny" throws during set-up,
 * "JenTisk" disables saving and mail, "Nevalidni" reports a schema refusal from Uloz, and any file
 * path containing "spatny" throws. The fixture registers the managers, seeds the clipboard and
 * installs fake dialogs that queue answers and record messages, exceptions and save dialogs. Okno
 * writes the ini and activates the window, which is when the manager is set up.
 */
#include "frame/TCzechUi.h"
#include "frame/UfrmZorvanik.h"

#include "platform/core/files/FileSystem.h"
#include "support/TFakeMailClient.h"
#include "support/TPrivateCache.h"
#include "support/TRegistrSpravScope.h"
#include "support/TestFiles.h"
#include "support/qt/PressKey.h"
#include "support/qt/TFakeUserDialogs.h"
#include "support/qt/WaitForEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Shared by the manager and the tests. It is cleared in SetUp, and gLog.back() is read to see the
// last call that reached the manager.
std::vector<std::string> gLog;

// A manager that writes down every call; its behaviour is set by the form type it was made for.
class TSpravaZaznam : public TSpravaFormAbstract
{
public:
    // Logs "Create <type>" from the constructor, so a test can tell that a manager was made, and
    // for which type.
    TSpravaZaznam(TfrmZorvanik* Form, const std::string& CestaINI) : TSpravaFormAbstract(Form, CestaINI)
    {
        gLog.push_back("Create " + Form->TypFormulare());
    }
    ~TSpravaZaznam() override { gLog.push_back("Destroy"); }
    void ZpracujINI() override
    {
        gLog.push_back("ZpracujINI");
        // Thrown during activation so the form's error path can be checked: one report, and
        // buttons left disabled.
        if (FForm->TypFormulare() == "Chybny")
            throw Exception("Není definován soubor se vstupními daty");
    }
    void NastavFormular() override
    {
        gLog.push_back("NastavFormular");
        // Disabled during set-up. DisabledButtonsNeverReachUloz relies on these buttons never
        // reaching Uloz.
        if (FForm->TypFormulare() == "JenTisk") {
            FForm->btnUlozit->setEnabled(false);
            FForm->btnEMail->setEnabled(false);
        }
        // The sample title is replaced only by a set-up that completes; after a failed one the
        // label stays empty.
        FForm->NastavNazevFormulare("Přiznání k DPH");
    }
    void Tisk() override { gLog.push_back("Tisk"); }
    void KopieDat() override { gLog.push_back("KopieDat"); }
    bool Uloz(const std::string& Soubor) override
    {
        gLog.push_back("Uloz " + Soubor);
        // Fails before anything is written, so no file appears at that path.
        if (Soubor.find("spatny") != std::string::npos)
            throw Exception("Soubor " + Soubor + " nelze zapsat");
        // Each firm's file says whose it is.
        WriteFile(Soubor, "<a>" + FCestaINI + "</a>");
        // A manager says false for a file that the authority's schema refuses.
        return FForm->TypFormulare() != "Nevalidni";
    }
    std::string SubjektMailu() override { return "Přiznání k DPH"; }
    std::string TeloMailu() override { return "V příloze \"DPH\""; }
};

// The file the last Uloz wrote.
std::string Ulozeno()
{
    // Returns the text after "Uloz " only when the last logged call was a save, otherwise an empty
    // string (for example after a cancelled dialog). substr(5) skips the five characters of "Uloz
    // ".
    return gLog.empty() || gLog.back().rfind("Uloz ", 0) != 0 ? std::string() : gLog.back().substr(5);
}

// Handed to a form through Vlastni. Its destructor logs "Komponenta", so its destruction can be
// ordered against the manager's "Destroy".
struct TKomponenta
{
    ~TKomponenta() { gLog.push_back("Komponenta"); }
};

class TfrmZorvanikTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLog.clear();
        // "Ostatni" is registered with an extra true flag. In the tests below, unregistered types
        // such as "dph" and "spatny" still get a TSpravaZaznam.
        FRegistr.Add("Ostatni", &VytvorSpravu<TSpravaZaznam>, true);
        FRegistr.Add("DPH", &VytvorSpravu<TSpravaZaznam>);
        FRegistr.Add("Nevalidni", &VytvorSpravu<TSpravaZaznam>);
        // A known starting text, so a test can tell whether an action replaced or cleared the
        // clipboard.
        QGuiApplication::clipboard()->setText("puvodni obsah");
    }
    // Writes param.ini in the given folder (FData by default), creates the form and activates it
    // once, so the manager is already set up when the window is returned. Two firms' windows
    // differ only in their data folder.
    std::unique_ptr<TfrmZorvanik> Okno(const std::string& parametr, const TTempFolder* data = nullptr)
    {
        const std::string ini = (data ? data : &FData)->File("param.ini");
        WriteFile(ini, "[Start]\nParametr=" + parametr + "\n");
        auto okno = std::make_unique<TfrmZorvanik>(ini);
        okno->FormActivate();
        return okno;
    }
    // What TSpravaZaznam::Uloz writes for a window made from FData's param.ini.
    std::string Obsah() const { return "<a>" + FData.File("param.ini") + "</a>"; }

    TPrivateCache FCache; // where a mail's attachment goes when no mail client stands in
    TTempFolder FProgram;
    // Built from FProgram's path, so it must be declared after FProgram, because members are
    // initialised in declaration order.
    TRegistrSpravScope FRegistr{FProgram.Path()};
    TTempFolder FData;
    TInstalledDialogs FDialogs;
};

} // namespace

TEST_F(TfrmZorvanikTest, IsBuiltAsTheFormResourceDescribesIt)
{
    WriteFile(FData.File("param.ini"), "[Start]\nParametr=DPH\n");
    TfrmZorvanik okno(FData.File("param.ini"));
    EXPECT_EQ(okno.windowTitle(), "Tiskový formulář");
    // The size and 11-pixel font the form resource gives.
    EXPECT_EQ(okno.size(), QSize(385, 280));
    EXPECT_EQ(okno.font().pixelSize(), 11);

    struct Case
    {
        const char* name;
        const char* text;
        QRect geometry;
    };
    // Each button's text and geometry, and that it starts enabled and visible.
    const Case buttons[] = {{"btnTisk", "Tisk formuláře", {64, 112, 97, 41}},
                            {"btnUlozit", "Uložit", {264, 81, 97, 41}},
                            {"btnEMail", "Email", {264, 128, 97, 41}},
                            {"btnKopie", "Kopie dat", {264, 175, 97, 41}}};
    for (const auto& c : buttons) {
        SCOPED_TRACE(c.name);
        auto* button = okno.findChild<QPushButton*>(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(button->geometry(), c.geometry);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(button->isHidden());
    }
    // Tab order runs Tisk, Uložit, Email, Kopie.
    EXPECT_EQ(okno.btnTisk->nextInFocusChain(), okno.btnUlozit);
    EXPECT_EQ(okno.btnUlozit->nextInFocusChain(), okno.btnEMail);
    EXPECT_EQ(okno.btnEMail->nextInFocusChain(), okno.btnKopie);

    struct Label
    {
        const char* name;
        const char* text;
        QPoint position;
        int pixelSize;
        bool bold;
    };
    const Label labels[] = {{"labNazevFormulare", "Zkouška názvu formuláře", {24, 24}, 16, false},
                            {"labPoznamka", "Poznámka:", {24, 192}, 16, true},
                            {"labTextPoznamky",
                             "Cesta k uloženému souboru se automaticky ukládá do schránky, ze které jí "
                             "můžete vložit do formuláře "
                             "pomocí CTRL+ V",
                             {24, 217},
                             13,
                             false}};
    for (const auto& c : labels) {
        SCOPED_TRACE(c.name);
        auto* label = okno.findChild<QLabel*>(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(label->pos(), c.position);
        EXPECT_EQ(label->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(label->font().bold(), c.bold);
        // The form's family stays among the families, after those that draw the accents whole.
        EXPECT_EQ(label->font().families(), CzechFontFamilies(TfrmZorvanik::FontFamily()));
        EXPECT_TRUE(label->font().families().contains(TfrmZorvanik::FontFamily()));
    }
    EXPECT_EQ(okno.labTextPoznamky->size(), QSize(317, 48));
    EXPECT_TRUE(okno.labTextPoznamky->wordWrap());

    // The filters are in "description|pattern" form.
    EXPECT_EQ(okno.dlgUlozXML.Filter, "Format XML (*.xml)|*.xml");
    EXPECT_EQ(okno.dlgUlozXML.DefaultExt, "xml");
    EXPECT_EQ(okno.dlgUlozZIP.Filter, "Format ZIP (*.zip)|*.zip");
    EXPECT_EQ(okno.dlgUlozZIP.DefaultExt, "zip");
    EXPECT_EQ(okno.dlgUlozZIP.Title, "Uložení formuláře ve formátu XML");
}

TEST_F(TfrmZorvanikTest, CreatesTheManagerOfTheKeyAndReadsNothingElseUntilActivated)
{
    WriteFile(FData.File("param.ini"), "[Start]\nParametr=DPH\n");
    TfrmZorvanik okno(FData.File("param.ini"));
    EXPECT_EQ(okno.CestaINI(), FData.File("param.ini"));
    EXPECT_EQ(okno.TypFormulare(), "DPH");
    // Only the constructor has run: the manager was made from the key, but neither ZpracujINI nor
    // NastavFormular has been called before activation.
    EXPECT_EQ(gLog, std::vector<std::string>{"Create DPH"});
    // The sample title is still shown.
    EXPECT_EQ(okno.labNazevFormulare->text(), "Zkouška názvu formuláře");
}

TEST_F(TfrmZorvanikTest, SetsTheManagerUpOnceOverSeveralActivations)
{
    WriteFile(FData.File("param.ini"), "[Start]\nParametr=DPH\n");
    TfrmZorvanik okno(FData.File("param.ini"));
    int oznameni = 0;
    // Counts emissions of the set-up signal.
    QObject::connect(&okno, &TfrmZorvanik::nastaveniDokonceno, [&oznameni] { ++oznameni; });
    // Showing and activating the real window goes through the event loop, the way a user's window
    // is activated.
    okno.show();
    okno.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(okno.NastaveniProbehlo()) << "showing the window did not activate it";
    // Three more activations must repeat neither the set-up calls nor the signal.
    for (int i = 0; i < 3; ++i)
        okno.FormActivate();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Create DPH", "ZpracujINI", "NastavFormular"}));
    EXPECT_EQ(oznameni, 1);
    EXPECT_EQ(okno.labNazevFormulare->text(), "Přiznání k DPH");
    // The label is widened to fit the title that NastavFormular set.
    EXPECT_GE(okno.labNazevFormulare->width(), okno.labNazevFormulare->sizeHint().width());
}

// A title keeps within the window above the buttons: one line, two wrapped, else cut with the whole title
// as the tooltip; a short title after a long one is one line again.
TEST_F(TfrmZorvanikTest, KeepsTheTitleWithinTheWindow)
{
    WriteFile(FData.File("param.ini"), "[Start]\nParametr=DPH\n");
    TfrmZorvanik okno(FData.File("param.ini"));
    struct Case
    {
        const char* title;
        bool wrapped, cut;
    };
    // A middle-length title, a very long one, then a short one. The last case shows that wrapping
    // and the tooltip are reset after a cut title.
    const Case cases[] = {
        {"Potvrzení o zdanitelných příjmech - srážková daň", true, false},
        {"Potvrzení o zdanitelných příjmech - srážková daň, vyúčtování, přílohy, opravy a dodatečná hlášení "
         "za všechny měsíce roku",
         false, true},
        {"Přiznání k DPH", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        okno.NastavNazevFormulare(c.title);
        const QLabel* titulek = okno.labNazevFormulare;
        EXPECT_EQ(titulek->wordWrap(), c.wrapped);
        EXPECT_EQ(titulek->toolTip(), c.cut ? QString::fromUtf8(c.title) : QString());
        EXPECT_EQ(titulek->text() == QString::fromUtf8(c.title), !c.cut);
        if (c.cut) {
            EXPECT_TRUE(titulek->text().endsWith(QChar(0x2026))) << titulek->text().toStdString();
        }
        // The right edge stays inside the window with a margin equal to the label's left offset.
        EXPECT_LE(titulek->geometry().right(), okno.width() - titulek->x());
        EXPECT_LT(titulek->geometry().bottom(), okno.btnUlozit->y());
        // When wrapped, the height needed at the label's width must fit its height. Otherwise the
        // one-line width must fit its width, so no text is clipped.
        EXPECT_LE(titulek->wordWrap() ? titulek->heightForWidth(titulek->width())
                                      : titulek->sizeHint().width(),
                  titulek->wordWrap() ? titulek->height() : titulek->width());
    }
}

TEST_F(TfrmZorvanikTest, AFailedSetUpIsShownOnceAndTheWindowGoesOn)
{
    auto okno = Okno("Chybny");
    // A second activation after the failure must neither retry the set-up nor show the error
    // again.
    okno->FormActivate();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
    EXPECT_EQ(FDialogs->Exceptions[0].Message, "Není definován soubor se vstupními daty");
    EXPECT_EQ(FDialogs->Exceptions[0].ClassName, "Exception");
    // The operation names the handler in which the exception was caught.
    EXPECT_EQ(FDialogs->Exceptions[0].Operation, "FormActivate");
    EXPECT_NE(FDialogs->Exceptions[0].Details().find("Exception"), std::string::npos);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Create Chybny", "ZpracujINI"}));
    // Set-up failed, so printing, saving and mail are unavailable. Kopie is not checked here.
    for (QPushButton* tlacitko : {okno->btnTisk, okno->btnUlozit, okno->btnEMail})
        EXPECT_FALSE(tlacitko->isEnabled()) << tlacitko->objectName().toStdString();
    EXPECT_EQ(okno->labNazevFormulare->text(), "") << "no sample title after a failed set-up";
}

// What "Uložit" leaves behind, by how the save ends: the word after it and the clipboard, which names a file
// only when it was filed (a clerk pastes it into the authority's portal), never a refused one, nor the
// earlier path it held before a refused save.
TEST_F(TfrmZorvanikTest, ASaveLeavesOnTheClipboardOnlyTheFileItFiled)
{
    const std::string predtim = FData.File("minuly-mesic/JMHZ.xml"); // an earlier filing's path
    struct Case
    {
        const char* nazev;
        const char* typ;
        bool zip;
        const char* soubor;     // the file chosen; nullptr: the dialog cancelled
        bool schranka;          // the chosen path on the clipboard; else what the case says below
        bool hotovo;            // "HOTOVO" after it
        const char* chyba = ""; // the exception shown, after the path
    };
    const Case cases[] = {
        {"cancelled", "DPH", false, nullptr, false, true},
        {"saved and checked", "DPH", false, "přiznání.xml", true, true},
        {"saved and checked as ZIP", "DPH", true, "jmhz.zip", true, true},
        {"refused by the schema's check", "Nevalidni", false, "nevalidni.xml", false, false},
        {"refused before writing", "DPH", false, "spatny.xml", false, false, " nelze zapsat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Each case starts with an earlier filing's path on the clipboard, so leaving it there is
        // detectable.
        QGuiApplication::clipboard()->setText(QString::fromStdString(predtim));
        FDialogs->Messages.clear();
        FDialogs->Exceptions.clear();
        FDialogs->SaveDialogs.clear();
        auto okno = Okno(c.typ);
        // Makes Uložit use the ZIP dialog instead of the XML one.
        if (c.zip)
            okno->PresmerujUlozitNaZIP();
        const std::string soubor = c.soubor ? FData.File(c.soubor) : std::string();
        // The dialog's queued answer: the chosen path, or nullopt to cancel.
        FDialogs->QueueSave(c.soubor ? std::optional<std::string>(soubor) : std::nullopt);
        okno->btnUlozit->click();

        ASSERT_EQ(FDialogs->SaveDialogs.size(), 1u);
        EXPECT_EQ(FDialogs->SaveDialogs[0].Name, c.zip ? "dlgUlozZIP" : "dlgUlozXML");
        EXPECT_EQ(FDialogs->SaveDialogs[0].DefaultExt, c.zip ? "zip" : "xml");
        // The dialog offers the form type plus its extension as the default name, for example
        // "DPH.xml".
        EXPECT_EQ(FDialogs->SaveDialogs[0].FileName, std::string(c.typ) + (c.zip ? ".zip" : ".xml"));
        EXPECT_EQ(FDialogs->Messages,
                  c.hotovo ? std::vector<std::string>{"HOTOVO"} : std::vector<std::string>{});
        const std::string schranka = QGuiApplication::clipboard()->text().toStdString();
        if (!c.soubor) {
            EXPECT_EQ(gLog.back(), "NastavFormular") << "nothing saved";
            EXPECT_EQ(schranka, predtim) << "a cancelled save leaves the clipboard as it was";
            continue;
        }
        EXPECT_EQ(gLog.back(), "Uloz " + soubor);
        // A filed save puts the chosen path on the clipboard. A refused or failed save empties it
        // rather than keeping the earlier path.
        EXPECT_EQ(schranka, c.schranka ? soubor : std::string());
        // c.chyba is only a suffix; the full message is "Soubor <path>" followed by it.
        if (*c.chyba) {
            ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
            EXPECT_EQ(FDialogs->Exceptions[0].Message, "Soubor " + soubor + c.chyba);
            EXPECT_EQ(FDialogs->Exceptions[0].Operation, "btnUlozitClick");
        } else {
            EXPECT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
            EXPECT_TRUE(FileExists(soubor));
        }
    }
}

TEST_F(TfrmZorvanikTest, EmailSavesUnderTheFormTypeInAFolderOfItsOwnAndHandsItToTheMailClient)
{
    TFakeMailClient client;
    auto okno = Okno("DPH");
    // A stale DPH.xml in the program folder, which the mail must neither send nor overwrite.
    WriteFile(FProgram.File("DPH.xml"), "stary obsah");
    okno->btnEMail->click();
    const std::string priloha = Ulozeno();
    EXPECT_TRUE(client.IsAttachment(priloha, "DPH.xml")) << priloha;
    EXPECT_EQ(ReadFile(priloha), Obsah());
    EXPECT_EQ(ReadFile(FProgram.File("DPH.xml")), "stary obsah")
        << "nothing is mailed from the program folder";
    // The client's arguments are waited for rather than read at once.
    const auto args = client.WaitForCall();
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(*args, (std::vector<std::string>{"--subject", "Přiznání k DPH", "--body", "V příloze \"DPH\"",
                                               "--attach", priloha}));
    EXPECT_TRUE(FDialogs->Messages.empty());
}

TEST_F(TfrmZorvanikTest, AnInvalidFileIsMailedOnlyWhenTheUserSaysYesAndStaysEitherWay)
{
    // Each answer gets a fresh window and fake client, and the question log is cleared between
    // them.
    for (const bool ano : {false, true}) {
        SCOPED_TRACE(ano ? "Ano" : "Ne");
        FDialogs->Questions.clear();
        FDialogs->QuestionDefaults.clear();
        TFakeMailClient client;
        auto okno = Okno("Nevalidni");
        FDialogs->QueueAnswer(ano);
        okno->btnEMail->click();
        const std::string priloha = Ulozeno();
        EXPECT_TRUE(client.IsAttachment(priloha, "Nevalidni.xml")) << priloha;
        ASSERT_EQ(FDialogs->Questions.size(), 1u);
        EXPECT_EQ(FDialogs->Questions[0],
                  "Soubor " + priloha +
                      " neprošel kontrolou podle schématu úřadu. Přesto jej odeslat e-mailem?");
        EXPECT_EQ(FDialogs->QuestionDefaults, std::vector<bool>{false}); // Enter answers no
        EXPECT_EQ(ReadFile(priloha), Obsah()) << "the file stays saved";
        // With "Ne" no call is expected, so a short 500 ms wait suffices. With "Ano" the client is
        // given up to 20 s.
        EXPECT_EQ(client.WaitForCall(std::chrono::milliseconds(ano ? 20000 : 500)).has_value(), ano);
        // Named on the clipboard once the mail client took it; after "Ne" no path is there.
        if (ano) {
            EXPECT_TRUE(
                WaitUntil([&] { return QGuiApplication::clipboard()->text().toStdString() == priloha; }));
        } else {
            // After "Ne" the clipboard is emptied, not left holding the earlier text.
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "");
        }
        EXPECT_TRUE(FDialogs->Exceptions.empty());
    }
    // A valid file goes without a question.
    TFakeMailClient client;
    FDialogs->Questions.clear();
    auto okno = Okno("DPH");
    okno->btnEMail->click();
    EXPECT_TRUE(client.WaitForCall().has_value());
    EXPECT_TRUE(FDialogs->Questions.empty());
}

// What "Email" leaves on the clipboard: the mailed file's path once the file passed its check, or once the
// mail client took a file the clerk sent all the same; after "Ne" or a save that failed no path at all, not
// the refused file's, nor the earlier one it held.
TEST_F(TfrmZorvanikTest, EmailLeavesOnTheClipboardOnlyAFileThatPassedItsCheckOrWasSent)
{
    const std::string predtim = FData.File("minuly-mesic/JMHZ.xml");
    struct Case
    {
        const char* nazev;
        const char* typ;
        bool odpoved;  // to "Přesto jej odeslat?", asked of an invalid file
        bool klient;   // a mail client that takes the mail
        bool schranka; // the attachment's path on the clipboard in the end; else no text
    };
    const Case cases[] = {
        {"valid", "DPH", false, true, true},
        {"valid, no mail client", "DPH", false, false, true},
        {"invalid, Ne", "Nevalidni", false, true, false},
        {"invalid, Ano", "Nevalidni", true, true, true},
        {"invalid, Ano, no mail client", "Nevalidni", true, false, false},
        {"refused before writing", "spatny", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        QGuiApplication::clipboard()->setText(QString::fromStdString(predtim));
        FDialogs->Messages.clear();
        FDialogs->Exceptions.clear();
        // Saved so it can be restored. Pointing PATH at an empty folder is how a case makes the
        // mail client impossible to find.
        const std::string staraPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::optional<TFakeMailClient> client;
        TTempFolder bezKlienta;
        // With a fake client the mail is taken. Without one, PATH is replaced so the send fails.
        if (c.klient)
            client.emplace();
        else
            ::setenv("PATH", bezKlienta.Path().c_str(), 1);
        const bool nevalidni = std::string(c.typ) == "Nevalidni";
        auto okno = Okno(c.typ);
        if (nevalidni)
            FDialogs->QueueAnswer(c.odpoved);
        okno->btnEMail->click();
        const std::string priloha = Ulozeno();
        // The outcome of the mail, when one is sent: the client's call, or its failure told to the clerk.
        const bool odeslano = std::string(c.typ) == "DPH" || (nevalidni && c.odpoved);
        if (odeslano && c.klient) {
            EXPECT_TRUE(client->WaitForCall().has_value());
        } else if (odeslano) {
            // Without a client, a sent mail ends in a message to the clerk, which is allowed up to
            // 20 s.
            EXPECT_TRUE(WaitUntil([&] { return !FDialogs->Messages.empty(); }, 20000));
        }
        // Restored before the checks below, so that an ASSERT returning early cannot leave PATH
        // changed for later cases.
        if (!c.klient)
            ::setenv("PATH", staraPath.c_str(), 1);
        // The client's acceptance reaches the window as a queued event.
        if (c.schranka) {
            EXPECT_TRUE(WaitUntil([&] {
                return QGuiApplication::clipboard()->text().toStdString() == priloha;
            })) << QGuiApplication::clipboard()->text().toStdString();
        } else {
            // Runs queued events for 100 ms, so a late clipboard write would show up before the
            // check that it is empty.
            PumpEvents(100);
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "");
        }
        // With "spatny" as the type the default name is spatny.xml, which makes Uloz throw.
        if (std::string(c.typ) == "spatny") {
            ASSERT_EQ(FDialogs->Exceptions.size(), 1u);
            EXPECT_EQ(FDialogs->Exceptions[0].Message, "Soubor " + priloha + " nelze zapsat");
        } else {
            EXPECT_TRUE(FDialogs->Exceptions.empty()) << FDialogs->Exceptions[0].Message;
            EXPECT_EQ(ReadFile(priloha), Obsah());
        }
    }
}

TEST_F(TfrmZorvanikTest, AMailClientThatCannotStartIsReportedAndTheFileKept)
{
    // Kept so PATH can be restored right after the wait and before the ASSERT, which would
    // otherwise return with PATH still changed.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    TTempFolder bezKlienta;
    ::setenv("PATH", bezKlienta.Path().c_str(), 1);
    auto okno = Okno("DPH");
    okno->btnEMail->click();
    const bool oznameno = WaitUntil([&] { return !FDialogs->Messages.empty(); }, 20000);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(oznameno);
    // Gives any second message time to arrive, so the count of one is meaningful.
    PumpEvents(100);
    ASSERT_EQ(FDialogs->Messages.size(), 1u);
    const std::string priloha = Ulozeno();
    // Without a client, the file is expected in the private cache under "posta" with the name
    // DPH.xml.
    EXPECT_TRUE(FCache.IsHandOver(priloha, "posta", "DPH.xml")) << priloha;
    EXPECT_EQ(FDialogs->Messages[0].rfind("Poštovního klienta nelze spustit: ", 0), 0u)
        << FDialogs->Messages[0];
    // The message tells the clerk where the file was kept.
    EXPECT_NE(FDialogs->Messages[0].find("; soubor je uložen v " + priloha), std::string::npos);
    EXPECT_EQ(ReadFile(priloha), Obsah());
}

TEST_F(TfrmZorvanikTest, AnUnknownTypeNamesTheAttachmentAsWritten)
{
    TFakeMailClient client;
    auto okno = Okno("dph");
    // "dph" differs in case from the registered "DPH", yet a manager is made and the type is kept
    // exactly as written.
    EXPECT_EQ(gLog.front(), "Create dph");
    okno->btnEMail->click();
    EXPECT_TRUE(client.IsAttachment(Ulozeno(), "dph.xml")) << Ulozeno();
    ASSERT_TRUE(client.WaitForCall().has_value());
}

TEST_F(TfrmZorvanikTest, TwoFirmsMailingTheSameFormEachMailTheirOwnFile)
{
    // The mail client reads an attachment only when the mail is sent, after the other firm's mail was made.
    TFakeMailClient client;
    TTempFolder druhaData;
    auto prvni = Okno("DPH");
    auto druhe = Okno("DPH", &druhaData);
    prvni->btnEMail->click();
    const std::string prvniPriloha = Ulozeno();
    // The first call is awaited before the second click, so the first firm's attachment must still
    // hold its own content when the second firm's is made.
    const auto prvniVolani = client.WaitForCall();
    druhe->btnEMail->click();
    const std::string druhaPriloha = Ulozeno();
    const auto druheVolani = client.WaitForCall();
    ASSERT_TRUE(prvniVolani && druheVolani);
    // Each firm gets a distinct attachment path, and each client call names its own firm's file
    // last.
    EXPECT_NE(prvniPriloha, druhaPriloha);
    EXPECT_EQ(prvniVolani->back(), prvniPriloha);
    EXPECT_EQ(druheVolani->back(), druhaPriloha);
    for (const std::string& priloha : {prvniPriloha, druhaPriloha})
        EXPECT_TRUE(client.IsAttachment(priloha, "DPH.xml")) << priloha;
    EXPECT_EQ(ReadFile(prvniPriloha), Obsah());
    EXPECT_EQ(ReadFile(druhaPriloha), "<a>" + druhaData.File("param.ini") + "</a>");
}

TEST_F(TfrmZorvanikTest, DisabledButtonsNeverReachUloz)
{
    auto okno = Okno("JenTisk");
    okno->btnUlozit->click();
    okno->btnEMail->click();
    // Clicks on disabled buttons reach nothing: no Uloz call and no save dialog.
    EXPECT_EQ(gLog.back(), "NastavFormular");
    EXPECT_TRUE(FDialogs->SaveDialogs.empty());
    okno->btnTisk->click();
    EXPECT_EQ(gLog.back(), "Tisk");
}

TEST_F(TfrmZorvanikTest, EnterPressesTheFocusedButton)
{
    auto okno = Okno("DPH");
    // Return and Enter both press the focused button.
    PressKey(okno->btnKopie, Qt::Key_Return);
    EXPECT_EQ(gLog.back(), "KopieDat");
    PressKey(okno->btnTisk, Qt::Key_Enter);
    EXPECT_EQ(gLog.back(), "Tisk");
}

TEST_F(TfrmZorvanikTest, CopySaysHotovo)
{
    auto okno = Okno("DPH");
    okno->btnKopie->click();
    EXPECT_EQ(gLog.back(), "KopieDat");
    EXPECT_EQ(FDialogs->Messages, std::vector<std::string>{"HOTOVO"});
}

TEST_F(TfrmZorvanikTest, FreesTheManagerBeforeTheDataSetsItOpened)
{
    {
        auto okno = Okno("DPH");
        // Hands the form an owned component; on destruction the manager is expected to go first.
        okno->Vlastni(std::make_unique<TKomponenta>());
        // Cleared so that only the destruction entries remain in the log.
        gLog.clear();
    }
    EXPECT_EQ(gLog, (std::vector<std::string>{"Destroy", "Komponenta"}));
}

TEST_F(TfrmZorvanikTest, AMissingParameterFileIsReportedWithItsPath)
{
    const std::string path = FData.File("neni.ini");
    TfrmZorvanik okno(path);
    okno.FormActivate();
    ASSERT_EQ(FDialogs->Exceptions.size(), 1u) << "the failed start is reported once";
    EXPECT_EQ(FDialogs->Exceptions[0].Message, "Soubor s parametry " + path + " nelze přečíst");
    // No manager is made when the parameter file cannot be read.
    EXPECT_TRUE(gLog.empty()) << "no manager is made from a file that could not be read";
}
