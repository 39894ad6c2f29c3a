// Kalvex26 as a user starts it: the built program run as a process on copies of the bundled example.
#include "ProgramRun.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Currency.h"
#include "platform/core/types/TDateTime.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// The example in a folder of its own, so that the copy it writes stays out of the repository.
void CopyExample(const TTempFolder& folder, const std::string& editovat)
{
    // The macro is a string literal, so it joins with the path text at compile time; the ini and
    // the data packet are both read from this one example folder.
    const std::string example = KALVEX_SOURCE_DIR "/examples/Ostatni/";
    WriteFile(folder.File("Zamestnanci.cds"), ReadFile(example + "Zamestnanci.cds"));
    std::string ini = ReadFile(example + "Ostatni.ini");
    // The example's ini must hold the text "Editovat=0"; otherwise find gives npos and the replace
    // below throws std::out_of_range.
    const auto pos = ini.find("Editovat=0");
    // Ten is the length of "Editovat=0", so only that setting changes: with editovat "1" the line
    // becomes "Editovat=1", and the rest of the ini stays as it was.
    ini.replace(pos, 10, "Editovat=" + editovat);
    WriteFile(folder.File("Ostatni.ini"), ini);
}

// Opens the packet at path and collects Prijmeni from every record in cursor order, from First
// until Eof, so two packets can be compared by their order.
std::vector<std::string> Surnames(const std::string& path)
{
    TClientDataSet data;
    data.SetFileName(path);
    data.Open();
    std::vector<std::string> values;
    for (data.First(); !data.Eof(); data.Next())
        values.push_back(data.FieldByName("Prijmeni")->AsString());
    return values;
}

// Nastup holds year, month and day for EncodeDate. Mzda is text given to Currency::Parse, so
// "41600.50" is compared as an exact decimal and not as a double.
struct TEmployee
{
    const char* Prijmeni;
    const char* Jmeno;
    int OsobniCislo;
    int Nastup[3];
    const char* Mzda;
};
// Both the rewrite and the check walk these six rows in this order, so the records in the packet
// must keep it.
const TEmployee Employees[] = {
    {"Novák", "Jan", 101, {2015, 3, 1}, "38250.00"},
    {"Dvořáková", "Eva", 102, {2018, 9, 17}, "41600.50"},
    {"Černý", "Petr", 117, {2020, 1, 6}, "29900.00"},
    {"Šťastná", "Zuzana", 125, {2021, 11, 1}, "45120.00"},
    {"Procházka", "Lukáš", 131, {2023, 4, 3}, "33480.75"},
    {"Kučerová", "Marie", 140, {2024, 7, 15}, "27300.00"},
};

} // namespace

// The example's data packet is written by our own data sets; KALVEX_EXAMPLES_UPDATE=1 rewrites it.
TEST(Kalvex26, TheExampleDataPacketOpensWithItsEmployees)
{
    const std::string path = KALVEX_SOURCE_DIR "/examples/Ostatni/Zamestnanci.cds";
    // getenv only checks that the variable is set, so any value, even "0", rewrites the checked-in
    // file before it is read back.
    if (std::getenv("KALVEX_EXAMPLES_UPDATE")) {
        TClientDataSet data;
        data.FieldDefs().Add("OsobniCislo", TFieldType::ftInteger);
        data.FieldDefs().Add("Prijmeni", TFieldType::ftString, 30);
        data.FieldDefs().Add("Jmeno", TFieldType::ftString, 20);
        data.FieldDefs().Add("Nastup", TFieldType::ftDate);
        data.FieldDefs().Add("Mzda", TFieldType::ftCurrency);
        // The field definitions above must be complete before CreateDataSet, and the data set must
        // be created before Append is called.
        data.CreateDataSet();
        for (const auto& e : Employees) {
            data.Append();
            data.FieldByName("OsobniCislo")->SetAsInteger(e.OsobniCislo);
            data.FieldByName("Prijmeni")->SetAsString(e.Prijmeni);
            data.FieldByName("Jmeno")->SetAsString(e.Jmeno);
            data.FieldByName("Nastup")->SetAsDateTime(EncodeDate(e.Nastup[0], e.Nastup[1], e.Nastup[2]));
            data.FieldByName("Mzda")->SetAsCurrency(Currency::Parse(e.Mzda));
            data.Post();
        }
        data.SaveToFile(path);
    }
    TClientDataSet data;
    data.SetFileName(path);
    data.Open();
    // ASSERT stops the test here on a wrong count, so the loop below never steps past the last
    // record.
    ASSERT_EQ(data.RecordCount(), static_cast<int>(std::size(Employees)));
    data.First();
    for (const auto& e : Employees) {
        SCOPED_TRACE(e.Prijmeni);
        EXPECT_EQ(data.FieldByName("Prijmeni")->AsString(), e.Prijmeni);
        EXPECT_EQ(data.FieldByName("Jmeno")->AsString(), e.Jmeno);
        EXPECT_EQ(data.FieldByName("OsobniCislo")->AsInteger(), e.OsobniCislo);
        EXPECT_EQ(data.FieldByName("Nastup")->AsDateTime(),
                  EncodeDate(e.Nastup[0], e.Nastup[1], e.Nastup[2]));
        EXPECT_EQ(data.FieldByName("Mzda")->AsCurrency(), Currency::Parse(e.Mzda));
        data.Next();
    }
    // After six Next calls the cursor must stand at Eof, which shows the packet has no record
    // beyond the table.
    EXPECT_TRUE(data.Eof());
}

TEST(Kalvex26, RefusesAWrongArgumentCountWithoutAWindow)
{
    // The program is run with no arguments and with two. Display "" leaves it without a platform,
    // so the error can only go to standard error.
    const QStringList cases[] = {{}, {"a.ini", "b.ini"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun run = RunProgram(Program, args, "");
        ASSERT_TRUE(run.Finished);
        EXPECT_NE(run.ExitCode, 0);
        EXPECT_NE(run.StdErr.find("Program vyžaduje 1 parametr"), std::string::npos) << run.StdErr;
    }
}

// With the offscreen platform the program shows the message box and saves its image to the
// KALVEX26_SCREENSHOT path. The exit code must be exactly 1.
TEST(Kalvex26, ShowsTheArgumentErrorInAMessageBoxWhereADisplayExists)
{
    TTempFolder folder;
    const TRun run = RunProgram(Program, {}, "offscreen",
                                {{"KALVEX26_SCREENSHOT", QString::fromStdString(folder.File("chyba.png"))}});
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.StdErr.find("Program vyžaduje 1 parametr"), std::string::npos);
    const QImage box(QString::fromStdString(folder.File("chyba.png")));
    EXPECT_FALSE(box.isNull()) << "no message box was shown";
}

TEST(Kalvex26, CopiesTheExampleDataWhenEditovatIsSet)
{
    TTempFolder folder;
    CopyExample(folder, "1");
    // KALVEX26_CLICK presses btnKopie. The working directory is the temporary folder, so the copy
    // KopieZamestnanci.cds is written next to the original.
    const TRun run = RunProgram(Program, {QString::fromStdString(folder.File("Ostatni.ini"))}, "offscreen",
                                {{"KALVEX26_SCREENSHOT", QString::fromStdString(folder.File("okno.png"))},
                                 {"KALVEX26_CLICK", "btnKopie"}},
                                folder.Path());
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr;
    const QImage window(QString::fromStdString(folder.File("okno.png")));
    EXPECT_EQ(window.size(), QSize(385, 280));
    // The picture of the first dialog, the HOTOVO box, is expected beside the window's, named with
    // "-dialog1" added.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder.File("okno-dialog1.png"))))
        << "no HOTOVO box";
    auto original = Surnames(folder.File("Zamestnanci.cds"));
    // The copy holds the records in reverse order: Novák is first in the original and last in the
    // copy.
    std::reverse(original.begin(), original.end());
    EXPECT_EQ(Surnames(folder.File("KopieZamestnanci.cds")), original);
}

TEST(Kalvex26, RunsTheExampleInARealWindowUnderXvfb)
{
    const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
    if (xvfbRun.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    TTempFolder folder;
    CopyExample(folder, "1");
    const TRun run =
        RunProgram(xvfbRun, {"-a", Program, QString::fromStdString(folder.File("Ostatni.ini"))}, "",
                   {{"KALVEX26_SCREENSHOT", QString::fromStdString(folder.File("okno.png"))},
                    {"KALVEX26_CLICK", "btnKopie"}},
                   folder.Path());
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr;
    EXPECT_FALSE(QImage(QString::fromStdString(folder.File("okno.png"))).isNull());
    EXPECT_EQ(Surnames(folder.File("KopieZamestnanci.cds")).size(),
              Surnames(folder.File("Zamestnanci.cds")).size());
}

TEST(Kalvex26, AnUnattendedRunEndsWithItsErrorsOnStandardErrorAndFails)
{
    TTempFolder folder;
    CopyExample(folder, "1");
    // Without its data file the clicked copy fails. The run must still end on its own, name the
    // file on standard error and leave its screenshot.
    std::remove(folder.File("Zamestnanci.cds").c_str());
    const TRun run = RunProgram(Program, {QString::fromStdString(folder.File("Ostatni.ini"))}, "offscreen",
                                {{"KALVEX26_SCREENSHOT", QString::fromStdString(folder.File("okno.png"))},
                                 {"KALVEX26_CLICK", "btnKopie"}},
                                folder.Path());
    ASSERT_TRUE(run.Finished);
    EXPECT_NE(run.ExitCode, 0) << run.StdErr;
    EXPECT_NE(run.StdErr.find("Zamestnanci.cds"), std::string::npos) << run.StdErr;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder.File("okno.png"))));
}

TEST(Kalvex26, AFifoOrADeviceAtADataFilesNameIsNamedAtOnce)
{
    for (const char* kind : {"fifo", "link to /dev/zero"}) {
        SCOPED_TRACE(kind);
        TTempFolder folder;
        CopyExample(folder, "0");
        const std::string data = folder.File("Zamestnanci.cds");
        // The name is freed first, because mkfifo and symlink both fail when a file of that name
        // already exists.
        std::remove(data.c_str());
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(data.c_str(), 0600), 0);
        } else {
            ASSERT_EQ(::symlink("/dev/zero", data.c_str()), 0);
        }
        const TRun run = RunProgram(
            Program, {QString::fromStdString(folder.File("Ostatni.ini"))}, "offscreen",
            {{"KALVEX26_SCREENSHOT", QString::fromStdString(folder.File("okno.png"))}}, folder.Path());
        ASSERT_TRUE(run.Finished);
        EXPECT_NE(run.ExitCode, 0) << run.StdErr;
        // Named before anything waits on it: a FIFO once kept the start waiting for a writer for ever.
        EXPECT_NE(run.StdErr.find(data + " (klíč SouborXML) nelze otevřít"), std::string::npos) << run.StdErr;
    }
}
