/*
 * Tests a store of fixed-length records that sits behind a 6-byte header: a 32-bit little-endian
 * record count, then a 16-bit record length. The tests check the exact bytes left on disk, and
 * some build the input bytes directly. Each test builds a file object from an XML field
 * declaration through MakeFile and opens it, either keeping or emptying the file. It fills the
 * single record buffer from GetDBVEta, then calls ZapisVetu, PrectiVetu or SmazVetu with a record
 * number starting at 1. Indexed files store the count negated and put a deletion flag byte before
 * each record; text fields go to a free-text file beside the data file. Other tests cover
 * replacement on Close, locks, letter case, file modes and failing writes.
 */
#include "legacydb/UDralSoubor.h"

#include "legacydb/ExclusiveFile.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/TClerkProcess.h"
#include "support/TestFiles.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Submission-identifier layout: N(4) and A(36), 38 bytes, 39 with the flag of an indexed file.
const char* const GuidFields = "<Udaj Nazev=\"CisPrac\"><TypN Delka=\"4\"/></Udaj>"
                               "<Udaj Nazev=\"Guid\"><TypA Delka=\"36\" Sifrovani=\"0\"/></Udaj>";
// Two one-byte boolean fields make a 2-byte record, so a file with one record of these fields
// holds 6 + 2 = 8 bytes.
const char* const HandOffFields =
    "<Udaj Nazev=\"Konec\"><TypB/></Udaj><Udaj Nazev=\"Importovano\"><TypB/></Udaj>";
// The text field's content is stored in a separate free-text file next to the data file, not in
// the data file itself.
const char* const NoteFields = "<Udaj Nazev=\"Cislo\"><TypN Delka=\"2\"/></Udaj>"
                               "<Udaj Nazev=\"Poznamka\"><TypT Sifrovani=\"0\"/></Udaj>";

// Wraps the field list in a DBVeta element under a windows-1250 XML declaration. isUloha chooses
// the free-text file's suffix, as FreeTextsLiveBesideTheDataFile checks: TTT when true, T00 when
// false.
std::shared_ptr<TDralSoubor> MakeFile(const std::string& path, const char* fields, TDralSouborIndex index,
                                      bool isUloha = false)
{
    std::istringstream declaration(std::string("<?xml version=\"1.0\" encoding=\"windows-1250\"?><DBVeta>") +
                                   fields + "</DBVeta>");
    return std::make_shared<TDralSoubor>(path, declaration, index, isUloha);
}

// Builds the expected bytes of one GuidFields record. The number is packed decimal with two digits
// per byte and only the last four digits kept: 1234 gives 0x12 0x34 and 7 gives 0x00 0x07. The
// guid is padded with spaces to 36 characters. An indexed record starts with a zero byte, which
// means not deleted.
std::string GuidRecord(bool indexed, int number, const std::string& guid)
{
    std::string record = indexed ? std::string(1, '\0') : std::string();
    record += static_cast<char>((number / 1000 % 10) << 4 | (number / 100 % 10));
    record += static_cast<char>((number / 10 % 10) << 4 | (number % 10));
    return record + guid + std::string(36 - guid.size(), ' ');
}

// Calling InicializaceVety first keeps values of the previous record out of the shared buffer.
// Nothing reaches the disk until ZapisVetu.
void SetGuid(IDralSoubor& file, int number, const std::string& guid)
{
    auto veta = file.GetDBVEta();
    veta->InicializaceVety();
    veta->SetAsInteger("CisPrac", number);
    veta->SetAsString("Guid", guid);
}

// The failure of the action while a file-size limit of 60 bytes makes writes fail as a full disk does.
std::string MessageWhenTheDiskIsFull(const std::function<void()>& action)
{
    // When a write passes RLIMIT_FSIZE, SIGXFSZ would end the test process. Ignoring the signal
    // makes the write fail with an error instead, and the file object reports that error as an
    // exception.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // 60 bytes allows the header plus one 38-byte record (44 bytes) but not a second one (82
    // bytes).
    small.rlim_cur = 60;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string message = ExceptionMessage(action);
    // The limit and the handler are restored before returning, so later writes in the same test
    // and later tests run without the limit.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    return message;
}

// Each test gets a fresh temporary folder, and Path() names a file in it, GUID.000 by default.
class TDralSouborTest : public ::testing::Test
{
protected:
    std::string Path(const std::string& name = "GUID.000") const { return FFolder.File(name); }
    TTempFolder FFolder;
};

} // namespace

// Opening a missing file creates it with 0 bytes; the header is first written with the first
// record.
TEST_F(TDralSouborTest, ThreeAppendsToAnEmptyIndexedFile)
{
    auto file = MakeFile(Path(), GuidFields, fsIndexAno);
    file->Open(false, fsPrazdnyNe);
    EXPECT_TRUE(file->IsOpen());
    EXPECT_EQ(ReadFile(Path()), "") << "the header comes with the first record";
    const char* guids[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        SetGuid(*file, i + 1, guids[i]);
        file->ZapisVetu(0);
    }
    EXPECT_EQ(file->GetPocetVet(), 3);
    file->Close();
    // The count -3 is stored as FD FF FF FF and the length as 0x27 = 39, which is 1 flag byte plus
    // 38 bytes of data; 6 + 3 * 39 = 123.
    const std::string expected = std::string("\xFD\xFF\xFF\xFF\x27\x00", 6) + GuidRecord(true, 1, "A") +
                                 GuidRecord(true, 2, "B") + GuidRecord(true, 3, "C");
    EXPECT_EQ(ReadFile(Path()).size(), 123u);
    EXPECT_EQ(ReadFile(Path()), expected);
}

TEST_F(TDralSouborTest, FirstRecordOfANewFileWritesTheHeader)
{
    struct Case
    {
        TDralSouborIndex index;
        std::string header;
        std::size_t length;
    };
    // The indexed case stores count -1 (FF FF FF FF) and length 39, giving 6 + 39 = 45 bytes. The
    // non-indexed case stores count 1 and length 38, giving 44 bytes.
    const Case cases[] = {{fsIndexAno, std::string("\xFF\xFF\xFF\xFF\x27\x00", 6), 45},
                          {fsIndexNe, std::string("\x01\x00\x00\x00\x26\x00", 6), 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TTempFolder folder;
        auto file = MakeFile(folder.File("NEW.000"), GuidFields, c.index);
        file->Open(false, fsPrazdnyNe);
        // The file exists as soon as Open returns, before any record is written.
        EXPECT_TRUE(std::filesystem::exists(folder.File("NEW.000")));
        EXPECT_EQ(file->GetPocetVet(), 0);
        SetGuid(*file, 7, "x");
        file->ZapisVetu(0);
        const std::string bytes = ReadFile(folder.File("NEW.000"));
        EXPECT_EQ(bytes.substr(0, 6), c.header);
        EXPECT_EQ(bytes.substr(6), GuidRecord(c.index == fsIndexAno, 7, "x"));
        EXPECT_EQ(bytes.size(), c.length);
    }
}

TEST_F(TDralSouborTest, OverwriteRewritesTheHeaderAndKeepsTheCount)
{
    {
        // This scope writes three records. The object is destroyed when the scope ends, which
        // releases the file for the second opening below.
        auto file = MakeFile(Path(), GuidFields, fsIndexAno);
        file->Open(false, fsPrazdnyNe);
        for (int i = 1; i <= 3; ++i) {
            SetGuid(*file, i, "old");
            file->ZapisVetu(0);
        }
    }
    // Spoil the stored header's length so that its rewrite shows.
    std::string before = ReadFile(Path());
    auto file = MakeFile(Path(), GuidFields, fsIndexAno);
    file->Open(false, fsPrazdnyNe);
    SetGuid(*file, 9, "new");
    // A nonzero record number rewrites that record in place, whereas 0 appends a new record.
    file->ZapisVetu(2);
    EXPECT_EQ(file->GetPocetVet(), 3);
    // Dropping the last reference closes the file, so ReadFile sees the final bytes.
    file.reset();
    std::string expected = before;
    // Record n starts at 6 + (n - 1) * 39, so record 2 spans bytes 45 to 83.
    expected.replace(6 + 39, 39, GuidRecord(true, 9, "new"));
    EXPECT_EQ(ReadFile(Path()), expected);
}

TEST_F(TDralSouborTest, ReadsRecordsIntoTheSameBuffer)
{
    auto writer = MakeFile(Path(), GuidFields, fsIndexNe);
    // The writer empties the file; its Close puts the two records in place for the reader.
    writer->Open(false, fsPrazdnyAno);
    SetGuid(*writer, 1, "first");
    writer->ZapisVetu(0);
    SetGuid(*writer, 2, "second");
    writer->ZapisVetu(0);
    writer->Close();

    auto file = MakeFile(Path(), GuidFields, fsIndexNe);
    // A read-only opening ignores the request to empty the file, as the size check at the end of
    // this test shows.
    file->Open(true, fsPrazdnyAno);
    ASSERT_EQ(file->GetPocetVet(), 2);
    auto first = file->PrectiVetu(1);
    EXPECT_EQ(first->GetAsString("Guid").substr(0, 5), "first");
    auto second = file->PrectiVetu(2);
    // PrectiVetu returns the same buffer every time, so the second read overwrites what first
    // points to, and CisPrac then reads 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetAsInteger("CisPrac"), 2);
    // 6 header bytes + 2 * 38 = 82.
    EXPECT_EQ(ReadFile(Path()).size(), 6u + 2 * 38) << "a read-only opening empties nothing";
}

TEST_F(TDralSouborTest, RecordNumbersOutsideTheFile)
{
    // The two stored records are 01 00 and 01 01, so record 2 has Importovano set. Record 3 is
    // counted but has no data.
    WriteFile(Path(),
              std::string("\x03\x00\x00\x00\x02\x00\x01\x00\x01\x01", 10)); // 3 records claimed, 2 held
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    file->Open(false, fsPrazdnyNe);
    // Record 0 gets its own message.
    EXPECT_EQ(ExceptionMessage([&] { file->PrectiVetu(0); }), "Pri cteni nemuze byt veta nulova");
    // Record 4 and record -1 lie outside the header's count.
    EXPECT_EQ(ExceptionMessage([&] { file->PrectiVetu(4); }), "Cislo vety je mimo rozsah");
    EXPECT_EQ(ExceptionMessage([&] { file->PrectiVetu(-1); }), "Cislo vety je mimo rozsah");
    // Record 3 lies within the count but past the end of the data, so the read itself fails.
    EXPECT_EQ(ExceptionMessage([&] { file->PrectiVetu(3); }), "chyba pri cteni ze souboru");
    EXPECT_TRUE(file->PrectiVetu(2)->GetAsBoolean("Importovano"));
}

TEST_F(TDralSouborTest, HeaderThatDisagreesWithTheDeclaration)
{
    struct Case
    {
        std::string bytes;
        TDralSouborIndex index;
        const char* message;
    };
    // Counts 0 and 2 are not negative, so a declared indexed file refuses them. Count -2 is
    // refused for a non-indexed declaration. The 1-byte and 4-byte files are too short to hold the
    // length.
    const Case cases[] = {
        {std::string("\x00\x00\x00\x00\x27\x00", 6), fsIndexAno, "Soubor neni ulozen jako indexovany"},
        {std::string("\x02\x00\x00\x00\x27\x00", 6), fsIndexAno, "Soubor neni ulozen jako indexovany"},
        {std::string("\xFE\xFF\xFF\xFF\x26\x00", 6), fsIndexNe, "Soubor je ulozen jako indexovany"},
        {std::string("\x01", 1), fsIndexNe, "Chyba pri cteni delky vety"},
        {std::string("\x01\x00\x00\x00", 4), fsIndexNe, "Chyba pri cteni delky vety"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TTempFolder folder;
        WriteFile(folder.File("X.000"), c.bytes);
        auto file = MakeFile(folder.File("X.000"), GuidFields, c.index);
        // A failed Open still leaves the object open with a count of 0, and the file's bytes stay
        // unchanged.
        EXPECT_EQ(ExceptionMessage([&] { file->Open(false, fsPrazdnyNe); }), c.message);
        EXPECT_TRUE(file->IsOpen());
        EXPECT_EQ(file->GetPocetVet(), 0);
        EXPECT_EQ(ReadFile(folder.File("X.000")), c.bytes);
    }
}

TEST_F(TDralSouborTest, FiveByteFileYieldsOnlyTheLowByteOfTheLength)
{
    // Only the low byte of the length is present, and it reads as a length of 2.
    WriteFile(Path(), std::string("\x01\x00\x00\x00\x02", 5));
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    file->Open(false, fsPrazdnyNe);
    EXPECT_EQ(file->GetPocetVet(), 1);
    EXPECT_EQ(file->GetDelkaVety(), 2);
}

TEST_F(TDralSouborTest, OtherRecordLengthIsRefusedAtEveryRecordAccess)
{
    // The stored length 3 differs from the declared length 2. Open accepts the file, but every
    // read and write refuses it and the file stays unchanged.
    const std::string bytes = std::string("\x01\x00\x00\x00\x03\x00", 6) + "abc";
    WriteFile(Path(), bytes);
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    file->Open(false, fsPrazdnyNe);
    EXPECT_EQ(ExceptionMessage([&] { file->PrectiVetu(1); }), "delka vety nesouhlasi");
    EXPECT_EQ(ExceptionMessage([&] { file->ZapisVetu(0); }), "delka vety nesouhlasi");
    EXPECT_EQ(ExceptionMessage([&] { file->ZapisVetu(1); }), "delka vety nesouhlasi");
    EXPECT_EQ(ReadFile(Path()), bytes);
}

TEST_F(TDralSouborTest, FileWithoutRecordsTakesTheDeclaredLength)
{
    // With no records, the declared length 2 replaces the stored 9. The first append writes count
    // 1 and length 2, then the record 01 00: Konec true, Importovano false.
    WriteFile(Path(), std::string("\x00\x00\x00\x00\x09\x00", 6));
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    file->Open(false, fsPrazdnyNe);
    file->GetDBVEta()->SetAsBoolean("Konec", true);
    file->ZapisVetu(0);
    EXPECT_EQ(ReadFile(Path()), std::string("\x01\x00\x00\x00\x02\x00\x01\x00", 8));
}

TEST_F(TDralSouborTest, AdoptedHandleReadsTheHeader)
{
    WriteFile(Path(), std::string("\x02\x00\x00\x00\x02\x00\x01\x00\x00\x00", 10));
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    // This overload adopts a handle from OpenExclusive and reads the header through it. Even with
    // fsPrazdnyAno it leaves the 10 bytes in place.
    file->Open(fsPrazdnyAno, OpenExclusive(Path(), false));
    EXPECT_EQ(file->GetPocetVet(), 2);
    EXPECT_EQ(file->GetDelkaVety(), 2);
    EXPECT_EQ(ReadFile(Path()).size(), 10u);

    auto missing = MakeFile(Path("NONE.000"), HandOffFields, fsIndexNe);
    // A handle of -1 is refused and the object stays closed.
    EXPECT_EQ(ExceptionMessage([&] { missing->Open(fsPrazdnyNe, -1); }), "Neexistujici soubor");
    EXPECT_FALSE(missing->IsOpen());
}

TEST_F(TDralSouborTest, DeletingMarksTheRecordAndKeepsItCounted)
{
    auto file = MakeFile(Path(), GuidFields, fsIndexAno);
    file->Open(false, fsPrazdnyNe);
    SetGuid(*file, 1, "a");
    file->ZapisVetu(0);
    SetGuid(*file, 2, "b");
    file->ZapisVetu(0);
    // Deleting record 1 sets its flag byte at offset 6 to 1. The data after the flag, the flag of
    // record 2 at offset 45 and the count of 2 all stay as they were.
    file->SmazVetu(1);
    EXPECT_EQ(file->GetPocetVet(), 2);
    EXPECT_TRUE(file->PrectiVetu(1)->IsSmazana());
    EXPECT_FALSE(file->PrectiVetu(2)->IsSmazana());
    const std::string bytes = ReadFile(Path());
    EXPECT_EQ(bytes[6], '\x01');
    EXPECT_EQ(bytes.substr(7, 38), GuidRecord(true, 1, "a").substr(1));
    EXPECT_EQ(bytes[6 + 39], '\x00');
}

TEST_F(TDralSouborTest, DeletingInAFileThatIsNotIndexedChangesNothing)
{
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    file->Open(false, fsPrazdnyNe);
    file->GetDBVEta()->SetAsBoolean("Konec", true);
    file->ZapisVetu(0);
    const std::string before = ReadFile(Path());
    // A non-indexed record has no flag byte, so the call throws before writing anything.
    EXPECT_EQ(ExceptionMessage([&] { file->SmazVetu(1); }),
              "Nemuzu oznacit vetu jako smazanou pro neindexovany soubor");
    EXPECT_EQ(ReadFile(Path()), before);
}

TEST_F(TDralSouborTest, FileHeldElsewhereCannotBeOpenedOrEmptied)
{
    WriteFile(Path(), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
    // The file is held exclusively here, as another program would hold it, until CloseExclusive.
    const int held = OpenExclusive(Path(), false);
    ASSERT_GE(held, 0);
    for (const TDralSouborPrazdny prazdny : {fsPrazdnyNe, fsPrazdnyAno}) {
        auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
        // Both modes fail with a message naming the path, and the object stays closed.
        EXPECT_EQ(ExceptionMessage([&] { file->Open(false, prazdny); }),
                  "Soubor " + Path() +
                      " používá jiný program. Zavřete program nebo okno, které jej má otevřený (může jít i o "
                      "jiného uživatele), a zkuste to znovu.");
        EXPECT_FALSE(file->IsOpen());
    }
    EXPECT_EQ(ReadFile(Path()).size(), 8u) << "a held file is not deleted";
    CloseExclusive(held);
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    // Once the file is released, the same opening succeeds and reads the count of 1.
    file->Open(false, fsPrazdnyNe);
    EXPECT_EQ(file->GetPocetVet(), 1);
}

TEST_F(TDralSouborTest, ReleasingTheLastReferenceClosesTheHandle)
{
    {
        // Open writes nothing here. The handle must still be released when the object is
        // destroyed, or the OpenExclusive below would fail, as it does while a file is held in
        // EmptiedFileReplacesTheOldOneOnlyWhenComplete.
        auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
        file->Open(false, fsPrazdnyNe);
    }
    const int again = OpenExclusive(Path(), false);
    EXPECT_GE(again, 0);
    CloseExclusive(again);
}

TEST_F(TDralSouborTest, ExistingFileIsFoundWhateverItsLetterCase)
{
    WriteFile(Path("IDCSSZ.000"), std::string("\x01\x00\x00\x00\x02\x00\x01\x01", 8));
    // The upper-case file is opened through the lower-case name, and no lower-case file appears.
    auto file = MakeFile(Path("idcssz.000"), HandOffFields, fsIndexNe);
    file->Open(false, fsPrazdnyNe);
    EXPECT_EQ(file->GetPocetVet(), 1);
    EXPECT_FALSE(std::filesystem::exists(Path("idcssz.000")));
}

TEST_F(TDralSouborTest, EmptyingRemovesEveryLetterCaseVariant)
{
    WriteFile(Path("IDCSSZ.000"), std::string("\x01\x00\x00\x00\x02\x00\x01\x01", 8));
    WriteFile(Path("Idcssz.000"), std::string("\x01\x00\x00\x00\x02\x00\x01\x01", 8));
    auto file = MakeFile(Path("idcssz.000"), HandOffFields, fsIndexNe);
    // Emptying removes both case variants and leaves only the requested name, with 0 bytes because
    // no record was written.
    file->Open(false, fsPrazdnyAno);
    EXPECT_EQ(file->GetPocetVet(), 0);
    file->Close();
    EXPECT_FALSE(std::filesystem::exists(Path("IDCSSZ.000")));
    EXPECT_FALSE(std::filesystem::exists(Path("Idcssz.000")));
    EXPECT_EQ(ReadFile(Path("idcssz.000")), "");
}

TEST_F(TDralSouborTest, EmptiedFileReplacesTheOldOneOnlyWhenComplete)
{
    const std::string old = std::string("\x01\x00\x00\x00\x26\x00", 6) + GuidRecord(false, 7, "old");
    // True when the folder holds exactly one case variant, the path itself, and no temporaries of
    // it.
    const auto onlyTheFile = [&] {
        return FindAllCaseVariants(Path()) == std::vector<std::string>{Path()} &&
               FindTemporariesOf(Path()).empty();
    };
    // Complete: the old bytes stay until Close, then the new file is in place and nothing else is left.
    WriteFile(Path(), old);
    // A leftover file named in the temporary pattern; onlyTheFile must still hold after Close.
    WriteFile(Path(".GUID.000.x1Y2z3"), "left by a killed run");
    {
        auto file = MakeFile(Path(), GuidFields, fsIndexNe);
        file->Open(false, fsPrazdnyAno);
        for (int i = 1; i <= 3; ++i) {
            SetGuid(*file, i, "new");
            file->ZapisVetu(0);
        }
        EXPECT_EQ(ReadFile(Path()), old);
        // The old file stays locked while the replacement is written, so the attempt to take it
        // returns a negative handle.
        EXPECT_LT(OpenExclusive(Path(), false), 0) << "the old file is held while the new one is written";
        file->Close();
    }
    // After Close the header reads count 3 and length 38.
    EXPECT_EQ(ReadFile(Path()), std::string("\x03\x00\x00\x00\x26\x00", 6) + GuidRecord(false, 1, "new") +
                                    GuidRecord(false, 2, "new") + GuidRecord(false, 3, "new"));
    EXPECT_TRUE(onlyTheFile());

    // A write that fails (a full disk) or an end without Close (a failure elsewhere) keeps the old file.
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "no Close");
        WriteFile(Path(), old);
        {
            auto file = MakeFile(Path(), GuidFields, fsIndexNe);
            file->Open(false, fsPrazdnyAno);
            SetGuid(*file, 1, "new");
            file->ZapisVetu(0);
            if (fullDisk) {
                // A replacement is written in large pieces: the full disk shows by the time it is finished.
                const std::string message = MessageWhenTheDiskIsFull([&] {
                    SetGuid(*file, 2, "new");
                    file->ZapisVetu(0);
                    file->Close();
                });
                EXPECT_EQ(message, "chyba pri zapisu do souboru " + Path() +
                                       ": Soubor by byl větší, než systém dovoluje");
            }
        }
        // In both cases the old bytes remain and no temporary is left.
        EXPECT_EQ(ReadFile(Path()), old);
        EXPECT_TRUE(onlyTheFile());
    }
}

TEST_F(TDralSouborTest, ReadOnlyOpeningOfAMissingFileCreatesNothing)
{
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    // A read-only opening of a missing file throws nothing and leaves the object closed.
    file->Open(true, fsPrazdnyAno);
    EXPECT_FALSE(file->IsOpen());
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(TDralSouborTest, FreeTextsLiveBesideTheDataFile)
{
    struct Case
    {
        bool isUloha;
        const char* freeTextName;
    };
    for (const Case c : {Case{false, "ZAM.T00"}, Case{true, "ZAM.TTT"}}) {
        SCOPED_TRACE(c.freeTextName);
        TTempFolder folder;
        {
            // Writes one record whose note goes to the free-text file, then closes.
            auto file = MakeFile(folder.File("ZAM.000"), NoteFields, fsIndexNe, c.isUloha);
            file->Open(false, fsPrazdnyAno);
            auto veta = file->GetDBVEta();
            veta->InicializaceVety();
            veta->SetAsInteger("Cislo", 1);
            veta->SetAsString("Poznamka", "Dlouhá poznámka");
            file->ZapisVetu(0);
            file->Close();
            // After one short note the free-text file is 1024 bytes.
            EXPECT_EQ(ReadFile(folder.File(c.freeTextName)).size(), 1024u);
        }
        {
            auto file = MakeFile(folder.File("ZAM.000"), NoteFields, fsIndexNe, c.isUloha);
            file->Open(false, fsPrazdnyNe);
            // A fresh opening reads the note back from the free-text file.
            EXPECT_EQ(file->PrectiVetu(1)->GetAsString("Poznamka"), "Dlouhá poznámka");
        }
        {
            auto file = MakeFile(folder.File("ZAM.000"), NoteFields, fsIndexNe, c.isUloha);
            // Emptying the data file also empties the free-text file. The free-text file is still
            // 1024 bytes afterwards, while the data file is 0 bytes because no record was written.
            file->Open(false, fsPrazdnyAno);
            file->Close();
            EXPECT_EQ(ReadFile(folder.File(c.freeTextName)).size(), 1024u) << "emptied with its data file";
            EXPECT_EQ(ReadFile(folder.File("ZAM.000")), "");
            EXPECT_TRUE(FindTemporariesOf(folder.File(c.freeTextName)).empty());
        }
    }
}

TEST_F(TDralSouborTest, FailedAppendIsReportedAndNotCounted)
{
    // The first append leaves the file at 44 bytes. The second would take it to 82, past the
    // 60-byte limit.
    auto file = MakeFile(Path(), GuidFields, fsIndexNe);
    file->Open(false, fsPrazdnyNe);
    SetGuid(*file, 1, "a");
    file->ZapisVetu(0);
    SetGuid(*file, 2, "b");
    const std::string message = MessageWhenTheDiskIsFull([&] { file->ZapisVetu(0); });
    EXPECT_EQ(message,
              "chyba pri zapisu do souboru " + Path() + ": Soubor by byl větší, než systém dovoluje");
    // The failed record is not counted, and the file holds only the header with count 1 plus one
    // record.
    EXPECT_EQ(file->GetPocetVet(), 1);
    file->Close();
    const std::string bytes = ReadFile(Path());
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x01\x00\x00\x00\x26\x00", 6));
    EXPECT_EQ(bytes.size(), 44u);
}

TEST_F(TDralSouborTest, NewFileIsReadableByItsOwnerOnlyAndAnEmptiedOneKeepsItsMode)
{
    // With umask 022 a file would usually get 0644. New files come out 0600 whether or not the
    // opening empties the file, and the old umask is restored at the end.
    const mode_t old = ::umask(022);
    for (const TDralSouborPrazdny prazdny : {fsPrazdnyNe, fsPrazdnyAno}) {
        SCOPED_TRACE(prazdny == fsPrazdnyAno ? "emptied" : "kept");
        std::filesystem::remove(Path());
        auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
        file->Open(false, prazdny);
        file->Close();
        EXPECT_EQ(std::filesystem::status(Path()).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // An emptied file keeps the 0640 mode of the file it replaces.
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    auto file = MakeFile(Path(), HandOffFields, fsIndexNe);
    file->Open(false, fsPrazdnyAno);
    file->Close();
    EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_write |
                                                                 std::filesystem::perms::group_read);
    // The free-text file beside a data file keeps its mode too.
    const auto emptied = [&] {
        auto notes = MakeFile(Path("ZAM.000"), NoteFields, fsIndexNe);
        notes->Open(false, fsPrazdnyAno);
        notes->Close();
    };
    emptied();
    EXPECT_EQ(std::filesystem::status(Path("ZAM.T00")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The free-text file keeps an existing 0604 mode through emptying, and its size stays 1024
    // bytes.
    ASSERT_EQ(::chmod(Path("ZAM.T00").c_str(), 0604), 0);
    emptied();
    EXPECT_EQ(std::filesystem::status(Path("ZAM.T00")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::others_read);
    EXPECT_EQ(ReadFile(Path("ZAM.T00")).size(), 1024u);
    ::umask(old);
}

TEST(TDralSoubor, AFileAndItsFreeTextFileKeepTheirModesAndAreTheGroupsToWriteInAFolderItShares)
{
    // This test needs clerk accounts and is skipped, with the reason, when WhyNoClerks reports
    // one.
    if (!WhyNoClerks().empty())
        GTEST_SKIP() << WhyNoClerks();
    enum TFolder
    {
        Own,    // 0700, clerk B's
        Shared, // 02770, the office's group
    };
    struct Case
    {
        const char* name;
        TFolder folder;
        TDralSouborPrazdny prazdny;
        const TClerk* owner; // whose files are there already (nullptr: none yet)
        mode_t mode;         // of the data file
        mode_t modeT00;      // of its free-text file
        mode_t expected;
        mode_t expectedT00;
    };
    // In the shared folder, results are group-writable 0660, except that A's 0664 file keeps 0664
    // and A's 0666 free-text file also ends at 0664. B's own 0600 and 0640 files there become
    // 0660. In B's own folder, new files are 0600 and existing 0640 and 0644 files keep their
    // modes.
    const Case cases[] = {
        {"new files written in place", Shared, fsPrazdnyNe, nullptr, 0, 0, 0660, 0660},
        {"new files written whole", Shared, fsPrazdnyAno, nullptr, 0, 0, 0660, 0660},
        {"A's files appended to", Shared, fsPrazdnyNe, &ClerkA, 0660, 0660, 0660, 0660},
        {"A's 0664 file and 0666 free-text file written whole", Shared, fsPrazdnyAno, &ClerkA, 0664, 0666,
         0664, 0664},
        {"B's own 0600 file and 0640 free-text file written whole", Shared, fsPrazdnyAno, &ClerkB, 0600, 0640,
         0660, 0660},
        {"new files written whole in B's own folder", Own, fsPrazdnyAno, nullptr, 0, 0, 0600, 0600},
        {"B's 0640 file and 0644 free-text file written whole in B's own folder", Own, fsPrazdnyAno, &ClerkB,
         0640, 0644, 0640, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder root;
        ::chmod(root.Path().c_str(), 0755);
        const std::string folder = root.File("kancelar/");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        // The shared folder belongs to uid 0 and the office group, with setgid so new files take
        // that group. B's own folder belongs to B alone.
        ASSERT_EQ(::chown(folder.c_str(), c.folder == Own ? ClerkB.Uid : 0,
                          c.folder == Own ? ClerkB.Gid : OfficeGroup),
                  0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folder == Own ? 0700 : 02770), 0);
        const std::string path = folder + "ZAM.000";
        const std::string pathT00 = folder + "ZAM.T00";
        const gid_t group = c.folder == Own ? ClerkB.Gid : OfficeGroup;
        int records = 0;
        // The existing files are first written with one record, then given the case's owner, modes
        // and the folder's group.
        if (c.owner) {
            auto file = MakeFile(path, NoteFields, fsIndexNe);
            file->Open(false, fsPrazdnyAno);
            auto veta = file->GetDBVEta();
            veta->InicializaceVety();
            veta->SetAsInteger("Cislo", 1);
            veta->SetAsString("Poznamka", "Poznámka A");
            file->ZapisVetu(0);
            file->Close();
            records = 1;
            for (const auto& [soubor, mode] : {std::pair{path, c.mode}, std::pair{pathT00, c.modeT00}}) {
                ASSERT_EQ(::chown(soubor.c_str(), c.owner->Uid, group), 0);
                ASSERT_EQ(::chmod(soubor.c_str(), mode), 0);
            }
        }
        // Emptying discards A's record, so B's note becomes record 1.
        if (c.prazdny == fsPrazdnyAno)
            records = 0;
        const auto writeByB = [&] {
            return ExceptionMessage([&] {
                auto file = MakeFile(path, NoteFields, fsIndexNe);
                file->Open(false, c.prazdny);
                auto veta = file->GetDBVEta();
                veta->InicializaceVety();
                veta->SetAsInteger("Cislo", 2);
                veta->SetAsString("Poznamka", "Poznámka B");
                file->ZapisVetu(0);
                file->Close();
            });
        };
        // Clerk B's umask lets nobody else read what B makes: the modes do not come from it.
        EXPECT_EQ(AsClerk(ClerkB, writeByB, 077), "(no exception)");
        for (const auto& [soubor, expected] :
             {std::pair{path, c.expected}, std::pair{pathT00, c.expectedT00}}) {
            SCOPED_TRACE(soubor);
            struct stat st
            {
            };
            ASSERT_EQ(::stat(soubor.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, expected) << std::oct << (st.st_mode & 07777);
            // Each file's group is the folder's group.
            EXPECT_EQ(st.st_gid, group);
        }
        // What B wrote reads back, the note from the free-text file.
        auto file = MakeFile(path, NoteFields, fsIndexNe);
        file->Open(true, fsPrazdnyNe);
        // Opening read-only, the count is A's record, if any was kept, plus B's.
        ASSERT_EQ(file->GetPocetVet(), records + 1);
        EXPECT_EQ(file->PrectiVetu(records + 1)->GetAsString("Poznamka"), "Poznámka B");
        if (records == 1) {
            EXPECT_EQ(file->PrectiVetu(1)->GetAsString("Poznamka"), "Poznámka A");
        }
        EXPECT_TRUE(FindTemporariesOf(pathT00).empty());
    }
}

TEST_F(TDralSouborTest, ReplacementLargerThanItsBufferHoldsEveryRecordWhereverItWasWritten)
{
    // 10,000 records of 38 bytes go out in several pieces; reads and rewrites in between see every record.
    constexpr int Records = 10000;
    // "old" is not a valid header; emptying never reads it, and it stays in place until Close.
    WriteFile(Path(), "old");
    {
        auto file = MakeFile(Path(), GuidFields, fsIndexNe);
        file->Open(false, fsPrazdnyAno);
        for (int i = 1; i <= Records; ++i) {
            SetGuid(*file, i, "g" + std::to_string(i));
            file->ZapisVetu(0);
            // Halfway through, a record from earlier in the replacement is read back and record 17
            // is rewritten. Both have to work wherever those records currently sit.
            if (i == 5000) {
                EXPECT_EQ(file->PrectiVetu(4999)->GetAsString("Guid").substr(0, 5), "g4999");
                SetGuid(*file, 17, "rewritten");
                file->ZapisVetu(17);
            }
        }
        EXPECT_EQ(ReadFile(Path()), "old");
        file->Close();
    }
    // 10000 is 0x2710, stored little-endian as 10 27; the length is 0x26 = 38, and the data totals
    // 380,000 bytes.
    std::string expected = std::string("\x10\x27\x00\x00\x26\x00", 6);
    for (int i = 1; i <= Records; ++i)
        expected +=
            i == 17 ? GuidRecord(false, 17, "rewritten") : GuidRecord(false, i, "g" + std::to_string(i));
    EXPECT_EQ(ReadFile(Path()), expected);
}
