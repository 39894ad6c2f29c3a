// The importer's window offscreen, with the program "installed" in a temporary folder: the CSV's path typed
// or chosen, "Start", the message, "idcssz.000" and the hand-off record in "paramwin.000".
#include "importers/identifiers/frmProgram.h"

#include "platform/core/files/FileSystem.h"
#include "support/TParamWinStandIn.h"
#include "support/TestFiles.h"
#include "support/qt/PressKey.h"
#include "support/qt/TFakeUserDialogs.h"
#include "support/qt/WaitForEvents.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Hlavicka = "Rodné číslo;Příjmení;Jméno;VS;Do;Druh;Název;Malý;ID;OIČ\n";
// Two data lines, one with small scope "N" and one with "A".
const std::string DvaRadky = Hlavicka + "8001011234;Nováková;Jana;1;;1;x;N;id1;o1\n"
                                        "7552305678;Dvořáček;Jiří;2;;1;y;A;id2;o2\n";

// The program folder with the legacy application's hand-off file (one record, 00 00) and the window.
class TformProgramTest : public testing::Test
{
protected:
    // The temporary folder acts as the program folder, where "paramwin.000" and "idcssz.000" are
    // looked for.
    TformProgramTest() { SetProgramFolder(FSlozka.Path()); }
    ~TformProgramTest() override { SetProgramFolder(""); }

    // isDosBox: whether the program was started with an argument (by the legacy application).
    std::unique_ptr<TformProgram> Okno(bool isDosBox)
    {
        TDosBoxOptions options;
        options.IsDosBox = isDosBox;
        options.IntervalMs = 20;
        // Errors of the hand-off go into FChybyPredani instead of a dialog, so a test can check
        // that none occurred.
        options.ShowError = [this](const std::exception& e) { FChybyPredani.push_back(e.what()); };
        auto okno = std::make_unique<TformProgram>(nullptr, options);
        okno->show();
        return okno;
    }

    std::string Csv(const std::string& text, const std::string& nazev = "identifikatory.csv")
    {
        WriteFile(FSlozka.File(nazev), text);
        return FSlozka.File(nazev);
    }

    std::string IdCssz() const { return ReadFile(FSlozka.File("idcssz.000")); }

    TTempFolder FSlozka;
    // Stands in for the legacy application's hand-off file at "paramwin.000" in the program
    // folder.
    TParamWinStandIn FParamWin{FSlozka.File("paramwin.000")};
    TInstalledDialogs FDialogy;
    std::vector<std::string> FChybyPredani;
};

// The three states differ only in the last two bytes: the untouched file ends 00 00, and a
// hand-off sets the first to 01, with the second telling whether an import happened.
const std::string ParamWinNeimportovano("\x01\x00\x00\x00\x02\x00\x01\x00", 8);
const std::string ParamWinImportovano("\x01\x00\x00\x00\x02\x00\x01\x01", 8);
const std::string ParamWinPuvodni("\x01\x00\x00\x00\x02\x00\x00\x00", 8);

} // namespace

TEST_F(TformProgramTest, ImportsTheTypedExampleThenHandsOffAndCloses)
{
    FParamWin.Create(1);
    // Hold keeps the file busy as if the legacy application still had it open, so the hand-off
    // cannot complete yet.
    FParamWin.Hold();
    auto okno = Okno(true);
    EXPECT_EQ(okno->CestaParamWin(), FSlozka.File("paramwin.000"));
    okno->edSouborCSV->setFocus();
    // insert into the focused field types the path as a person would.
    okno->edSouborCSV->insert(KALVEX_SOURCE_DIR "/examples/Toraveln/identifikatory.csv");
    okno->btnStart->click();

    EXPECT_TRUE(FDialogy->Exceptions.empty()) << FDialogy->Exceptions.front().Message;
    EXPECT_EQ(FDialogy->Messages, std::vector<std::string>{"Import ID ČSSZ - HOTOVO"});
    const std::string idcssz = IdCssz();
    ASSERT_EQ(idcssz.size(), 6u + 3u * 165u);
    EXPECT_EQ(idcssz.substr(0, 6), std::string("\x03\x00\x00\x00\xA5\x00", 6));
    // The second record's surname begins at 6 + 165 + 10 in code page 852.
    EXPECT_EQ(idcssz.substr(6 + 165 + 10, 8), "Dvo\xFD\xA0\x9F"
                                              "ek");
    EXPECT_FALSE(okno->btnStart->isEnabled()) << "no second import while the hand-off waits";

    // The legacy application still holds its file: the window waits for it.
    PumpEvents(100);
    EXPECT_TRUE(okno->isVisible());
    // Only after Release can the window write the hand-off record and close.
    FParamWin.Release();
    ASSERT_TRUE(WaitUntil([&] { return !okno->isVisible(); }));
    EXPECT_EQ(FParamWin.Bytes(), ParamWinImportovano);
    EXPECT_TRUE(FChybyPredani.empty());
}

TEST_F(TformProgramTest, StartedByHandClosesAtOnceAndLeavesTheHandOffFile)
{
    FParamWin.Create(1);
    {
        SCOPED_TRACE("after an import");
        auto okno = Okno(false);
        // Started without an argument, the window closes after the import without writing a
        // hand-off record.
        okno->edSouborCSV->setText(QString::fromStdString(Csv(DvaRadky)));
        okno->btnStart->click();
        EXPECT_EQ(FDialogy->Messages, std::vector<std::string>{"Import ID ČSSZ - HOTOVO"});
        EXPECT_EQ(IdCssz().size(), 6u + 2u * 165u);
        EXPECT_FALSE(okno->isVisible());
    }
    {
        SCOPED_TRACE("closed without an import");
        auto okno = Okno(false);
        okno->close();
        EXPECT_FALSE(okno->isVisible());
    }
    PumpEvents(100);
    // Neither the import nor the close changed the hand-off file.
    EXPECT_EQ(FParamWin.Bytes(), ParamWinPuvodni);
}

TEST_F(TformProgramTest, AFileThatCannotBeImportedChangesNothingAndTheCloseHandsOffWithoutImport)
{
    FParamWin.Create(1);
    const std::string stary = std::string("\x01\x00\x00\x00\xA5\x00", 6) + std::string(165, 'S');
    // An earlier file of 'S' records must survive every failed case below.
    WriteFile(FSlozka.File("idcssz.000"), stary);
    auto okno = Okno(true);

    struct Case
    {
        const char* popis;
        std::string cesta;
        const char* zprava;
    };
    const char* const BezRadku = "CSV neobsahuje žádný řádek s identifikátory; soubor idcssz.000 se nemění";
    const std::string roura = FSlozka.File("roura.csv");
    // A FIFO and a link to /dev/zero are refused as unopenable, like a missing file.
    ASSERT_EQ(::mkfifo(roura.c_str(), 0600), 0);
    const std::string nuly = FSlozka.File("nuly.csv");
    ASSERT_EQ(::symlink("/dev/zero", nuly.c_str()), 0);
    const Case cases[] = {
        {"missing file", FSlozka.File("chybi.csv"), "nelze otevřít"},
        {"a FIFO", roura, "nelze otevřít"},
        {"a link to a device", nuly, "nelze otevřít"},
        {"short line", Csv(DvaRadky + "3;Krátký;řádek\n", "kratky.csv"),
         "Řádek 4: očekáváno 10 sloupců, nalezeno 3"},
        {"header only", Csv(Hlavicka, "hlavicka.csv"), BezRadku},
        {"empty file", Csv("", "prazdny.csv"), BezRadku},
        {"blank line first", Csv(Hlavicka + "\n8001011234;Nováková;Jana;1;;1;x;N;id1;o1\n", "mezera.csv"),
         BezRadku},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popis);
        FDialogy->Exceptions.clear();
        FDialogy->Messages.clear();
        okno->edSouborCSV->setText(QString::fromStdString(c.cesta));
        okno->btnStart->click();
        // An error or a message that is not the confirmation: either reaches the clerk and fails a run
        // without one.
        std::vector<std::string> zpravy = FDialogy->Messages;
        for (const auto& chyba : FDialogy->Exceptions)
            zpravy.push_back(chyba.Message);
        // Exactly one message or error must reach the user for each case.
        ASSERT_EQ(zpravy.size(), 1u);
        EXPECT_NE(zpravy[0].find(c.zprava), std::string::npos) << zpravy[0];
        EXPECT_EQ(IdCssz(), stary);
        // After a failure Start is enabled again and the window stays open for another try.
        EXPECT_TRUE(okno->btnStart->isEnabled());
        EXPECT_TRUE(okno->isVisible());
    }
    PumpEvents(100);
    EXPECT_EQ(FParamWin.Bytes(), ParamWinPuvodni) << "no hand-off after a failed import";

    okno->close();
    ASSERT_TRUE(WaitUntil([&] { return !okno->isVisible(); }));
    // Closing after only failed imports hands off the "not imported" state.
    EXPECT_EQ(FParamWin.Bytes(), ParamWinNeimportovano);
}

TEST_F(TformProgramTest, AFailedHandOffReachesTheExceptionDialog)
{
    // A folder where the hand-off file belongs: every attempt fails, and the program's own dialogs say so
    // (standard error and a failed status in a run without a person).
    std::filesystem::create_directory(FSlozka.File("paramwin.000"));
    TDosBoxOptions options;
    options.IsDosBox = true;
    options.IntervalMs = 20;
    // No ShowError is set here, so the window's own exception dialog reports the failure.
    auto okno = std::make_unique<TformProgram>(nullptr, options);
    okno->show();
    okno->edSouborCSV->setText(QString::fromStdString(Csv(DvaRadky)));
    okno->btnStart->click();
    EXPECT_EQ(FDialogy->Messages, std::vector<std::string>{"Import ID ČSSZ - HOTOVO"});
    ASSERT_TRUE(WaitUntil([&] { return !FDialogy->Exceptions.empty(); }));
    // The failure is reported from UdalostTimer, where the window retries the hand-off.
    EXPECT_EQ(FDialogy->Exceptions[0].Operation, "UdalostTimer");
}

TEST_F(TformProgramTest, ACloseWhileTheHandOffWaitsKeepsTheWindowAndDisablesStart)
{
    FParamWin.Create(1);
    FParamWin.Hold();
    auto okno = Okno(true);
    // While the hand-off file is held, close leaves the window visible and disables Start.
    okno->close();
    EXPECT_TRUE(okno->isVisible());
    EXPECT_FALSE(okno->btnStart->isEnabled()) << "the legacy application is about to learn: nothing imported";
    FParamWin.Release();
    ASSERT_TRUE(WaitUntil([&] { return !okno->isVisible(); }));
    EXPECT_EQ(FParamWin.Bytes(), ParamWinNeimportovano);
    // No import ran, so no "idcssz.000" was created.
    EXPECT_FALSE(FileExists(FSlozka.File("idcssz.000")));
}

TEST_F(TformProgramTest, TheChosenFileGoesIntoThePathField)
{
    auto okno = Okno(false);
    okno->edSouborCSV->setText("predtim.csv");
    std::optional<QString> odpoved;
    // Replaces the file dialog. An empty optional stands for Cancel, and the window must pass
    // itself as the owner.
    okno->dlgVyberSoubor = [&](QWidget* vlastnik) {
        EXPECT_EQ(vlastnik, okno.get());
        return odpoved;
    };
    okno->btnVyberSoubor->click();
    EXPECT_EQ(okno->edSouborCSV->text(), "predtim.csv") << "cancelled";
    odpoved = QString("/data/Identifikátory.csv");
    okno->btnVyberSoubor->click();
    EXPECT_EQ(okno->edSouborCSV->text(), "/data/Identifikátory.csv");
}

TEST_F(TformProgramTest, AnEmptyPathAsksForTheFileInsteadOfFailing)
{
    FParamWin.Create(1);
    auto okno = Okno(false);
    std::optional<QString> odpoved;
    int dotazy = 0;
    okno->dlgVyberSoubor = [&](QWidget*) {
        ++dotazy;
        return odpoved;
    };
    // A path of blanks only counts as empty, so Start opens the file dialog instead of trying to
    // import.
    okno->edSouborCSV->setText("  ");
    okno->btnStart->click();
    EXPECT_EQ(dotazy, 1);
    EXPECT_TRUE(FDialogy->Exceptions.empty()) << FDialogy->Exceptions.front().Message;
    EXPECT_FALSE(FileExists(FSlozka.File("idcssz.000"))) << "cancelled: nothing imported";
    EXPECT_TRUE(okno->isVisible());

    // This time the dialog answers with a file, and the same click goes on to the import.
    odpoved = QString::fromStdString(Csv(DvaRadky));
    okno->btnStart->click();
    EXPECT_EQ(dotazy, 2);
    EXPECT_EQ(FDialogy->Messages, std::vector<std::string>{"Import ID ČSSZ - HOTOVO"});
    EXPECT_EQ(IdCssz().size(), 6u + 2u * 165u);
}

TEST_F(TformProgramTest, EnterStartsTheImport)
{
    struct Case
    {
        const char* popis;
        std::function<QWidget*(TformProgram&)> fokus;
    };
    const Case cases[] = {{"Start focused", [](TformProgram& o) -> QWidget* { return o.btnStart; }},
                          {"path field focused", [](TformProgram& o) -> QWidget* { return o.edSouborCSV; }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popis);
        FDialogy->Messages.clear();
        FParamWin.Create(1);
        auto okno = Okno(false);
        okno->edSouborCSV->setText(QString::fromStdString(Csv(DvaRadky)));
        // Return starts the import whether the button or the path field has the focus.
        PressKey(c.fokus(*okno), Qt::Key_Return);
        EXPECT_EQ(FDialogy->Messages, std::vector<std::string>{"Import ID ČSSZ - HOTOVO"});
    }
}

TEST_F(TformProgramTest, StartedByHandSaysWhereTheImportGoesAndWhoNormallyStartsIt)
{
    const auto rucne = Okno(false);
    // The label exists only when the window was started by hand.
    ASSERT_NE(rucne->labBezParametru, nullptr);
    EXPECT_TRUE(rucne->labBezParametru->isVisible());
    const std::string text = rucne->labBezParametru->text().toStdString();
    EXPECT_NE(text.find("obvykle spouští mzdová aplikace"), std::string::npos) << text;
    EXPECT_NE(text.find("idcssz.000 ve složce programu " + FSlozka.Path()), std::string::npos) << text;
    // The label stays clear of the path field and of "Start".
    EXPECT_GE(rucne->labBezParametru->geometry().top(), rucne->edSouborCSV->geometry().bottom());
    EXPECT_LT(rucne->labBezParametru->geometry().bottom(), rucne->btnStart->geometry().top());

    const auto odAplikace = Okno(true);
    // Started by the application, the window creates no such label at all.
    EXPECT_EQ(odAplikace->labBezParametru, nullptr);
}
