/*
 * Checks TExportDral, which writes TVetaTransfer records into a legacy file through the field
 * attributes that each record's Properties table lists. Each test builds a writer for a path with
 * index and emptying flags, then calls Open, writes records with ZapisVetu and calls Close. It
 * then compares the raw file bytes or the record count. The small record types here cover one
 * property of each attribute kind. TNeznamyTyp carries an attribute kind the writer cannot handle.
 */
#include "legacydb/UExportDral.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/TZaznamGuid.h"
#include "support/TestFiles.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Record with a text field that is cut or padded to five characters, plus a date and a boolean;
// the ZAM test expects twelve bytes per record from these three attributes.
class TZamestnanec : public TVetaTransfer
{
public:
    std::string Jmeno;
    TDateTime Narozen = 0;
    bool Aktivni = false;
    const TPropertyTable& Properties() const override
    {
        // Function-local static, so the table is built once on first call and every instance
        // returns the same reference.
        static const TPropertyTable table = {
            Property("Jmeno", &TZamestnanec::Jmeno, DralTypA(5, sifraNe)),
            DateProperty("Narozen", &TZamestnanec::Narozen, DralTypD()),
            Property("Aktivni", &TZamestnanec::Aktivni, DralTypB()),
        };
        return table;
    }
};

class TSPoznamkou : public TVetaTransfer
{
public:
    std::string Poznamka;
    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {Property("Poznamka", &TSPoznamkou::Poznamka, DralTypT(sifraNe))};
        return table;
    }
};

// A DralTypA subclass of its own; TNeznamyTyp uses it so that Open meets an attribute type the
// writer does not recognise, as the failure test expects.
class DralTypAJiny : public DralTypA
{
public:
    DralTypAJiny() : DralTypA(4, sifraNe) {}
};

class TNeznamyTyp : public TVetaTransfer
{
public:
    std::string Text;
    const TPropertyTable& Properties() const override
    {
        static const TPropertyTable table = {Property("Text", &TNeznamyTyp::Text, DralTypAJiny())};
        return table;
    }
};

// Builds the expected bytes of one GUID record: a zero byte, then the number as four decimal
// digits packed two per byte, then the guid padded with spaces to 36 characters. For example,
// number 1234 gives the bytes 0x12 and 0x34, and number 3 gives 0x00 and 0x03.
std::string GuidRecord(int number, const std::string& guid)
{
    std::string record(1, '\0');
    record += static_cast<char>((number / 1000 % 10) << 4 | (number / 100 % 10));
    record += static_cast<char>((number / 10 % 10) << 4 | (number % 10));
    return record + guid + std::string(36 - guid.size(), ' ');
}

// Writes every record with number 0 between one Open and one Close; the first test shows that this
// adds the records in call order.
template <class T> void WriteAll(TExportDral<T>& writer, std::vector<T> records)
{
    writer.Open();
    for (auto& record : records)
        writer.ZapisVetu(record, 0);
    writer.Close();
}

} // namespace

TEST(TExportDral, ThreeObjectsGoIntoAnEmptiedIndexedFileInCallOrder)
{
    TTempFolder folder;
    // Existing content checks that fsPrazdnyAno empties the file rather than writing over its
    // start.
    WriteFile(folder.File("GUID.000"), "old content that is replaced");
    TExportDral<TZaznamGuid> writer(folder.File("GUID.000"), fsIndexAno, fsPrazdnyAno, false);
    WriteAll(writer, std::vector<TZaznamGuid>{{1, "A1"}, {2, "B2"}, {3, "C3"}});
    EXPECT_EQ(ReadFile(folder.File("GUID.000")), std::string("\xFD\xFF\xFF\xFF\x27\x00", 6) +
                                                     GuidRecord(1, "A1") + GuidRecord(2, "B2") +
                                                     GuidRecord(3, "C3"));
}

TEST(TExportDral, TextIsCutOrPaddedAndDateZeroIsNoDate)
{
    TTempFolder folder;
    TExportDral<TZamestnanec> writer(folder.File("ZAM.000"), fsIndexNe, fsPrazdnyAno, false);
    TZamestnanec dlouhe;
    // Nine characters against a width of five, so the stored name is cut; the shorter name below
    // is padded instead.
    dlouhe.Jmeno = "Dvořáková";
    dlouhe.Narozen = 45322;
    dlouhe.Aktivni = true;
    TZamestnanec kratke;
    kratke.Jmeno = "Ež";
    WriteAll(writer, std::vector<TZamestnanec>{dlouhe, kratke});
    const std::string bytes = ReadFile(folder.File("ZAM.000"));
    // A six-byte header followed by two records of twelve bytes each.
    ASSERT_EQ(bytes.size(), 6u + 2 * 12);
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x02\x00\x00\x00\x0C\x00", 6));
    EXPECT_EQ(bytes.substr(6, 12), std::string("Dvo\xFD\xA0\x94\x00\x00\x40\x66\x34\x01", 12));
    // The short name is filled out with spaces to the five-character width, and the zero date and
    // false flag leave the remaining seven bytes zero.
    EXPECT_EQ(bytes.substr(18, 12), std::string("E\xA7   ", 5) + std::string(7, '\0'));
}

TEST(TExportDral, NumberPastTheEndAppendsAndNumberInsideOverwrites)
{
    TTempFolder folder;
    const std::string path = folder.File("GUID.000");
    {
        // The first writer empties the file and leaves three records; its block ends before the
        // second writer opens the same path.
        TExportDral<TZaznamGuid> writer(path, fsIndexAno, fsPrazdnyAno, false);
        WriteAll(writer, std::vector<TZaznamGuid>{{1, "a"}, {2, "b"}, {3, "c"}});
    }
    // fsPrazdnyNe keeps the three existing records.
    TExportDral<TZaznamGuid> writer(path, fsIndexAno, fsPrazdnyNe, false);
    writer.Open();
    TZaznamGuid fourth(4, "d");
    // Number 5 lies past the last record, 3, so the record is appended as record 4 rather than
    // leaving a gap.
    writer.ZapisVetu(fourth, 5);
    EXPECT_EQ(writer.DralSoubor()->GetPocetVet(), 4);
    TZaznamGuid second(9, "x");
    // Number 2 is inside the file, so record 2 is replaced and the count stays 4.
    writer.ZapisVetu(second, 2);
    EXPECT_EQ(writer.DralSoubor()->GetPocetVet(), 4);
    writer.Close();
    EXPECT_EQ(ReadFile(path), std::string("\xFC\xFF\xFF\xFF\x27\x00", 6) + GuidRecord(1, "a") +
                                  GuidRecord(9, "x") + GuidRecord(3, "c") + GuidRecord(4, "d"));
}

TEST(TExportDral, BareNameLandsInTheProgramFolderWhateverTheCurrentFolder)
{
    TTempFolder program;
    TTempFolder elsewhere;
    const auto previous = std::filesystem::current_path();
    // The current folder and the program folder are process-wide, so both are restored before the
    // checks below and later tests see the previous state.
    std::filesystem::current_path(elsewhere.Path());
    SetProgramFolder(program.Path());
    {
        // A bare file name with no folder part.
        TExportDral<TZaznamGuid> writer("idcssz.000", fsIndexNe, fsPrazdnyAno, false);
        WriteAll(writer, std::vector<TZaznamGuid>{{1, "a"}});
    }
    SetProgramFolder("");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(program.File("idcssz.000")));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("idcssz.000")));

    // A path that includes its folder is used as given.
    TExportDral<TZaznamGuid> withFolder(elsewhere.File("GUID.000"), fsIndexNe, fsPrazdnyAno, false);
    WriteAll(withFolder, std::vector<TZaznamGuid>{{1, "a"}});
    EXPECT_TRUE(std::filesystem::exists(elsewhere.File("GUID.000")));
}

TEST(TExportDral, AttributeWithoutNodeWriterFailsAtOpenBeforeAnyFileIsTouched)
{
    TTempFolder folder;
    WriteFile(folder.File("X.000"), "keep");
    TExportDral<TNeznamyTyp> writer(folder.File("X.000"), fsIndexNe, fsPrazdnyAno, false);
    // Open rejects the unknown attribute type before touching the file, so the existing content
    // stays and a missing file is not created.
    EXPECT_EQ(ExceptionMessage([&] { writer.Open(); }), "Nenalezen typ");
    EXPECT_EQ(ReadFile(folder.File("X.000")), "keep");
    TExportDral<TNeznamyTyp> missing(folder.File("Y.000"), fsIndexNe, fsPrazdnyAno, false);
    EXPECT_THROW(missing.Open(), Exception);
    EXPECT_FALSE(std::filesystem::exists(folder.File("Y.000")));
}

TEST(TExportDral, LayerFailuresPassThrough)
{
    TTempFolder folder;
    // Writes a header and one GuidRecord without its first byte, a layout the indexed open refuses
    // and the plain open accepts.
    WriteFile(folder.File("GUID.000"),
              std::string("\x01\x00\x00\x00\x26\x00", 6) + GuidRecord(1, "a").substr(1));
    {
        // A failure after the handle was opened keeps it until the writer goes.
        TExportDral<TZaznamGuid> indexed(folder.File("GUID.000"), fsIndexAno, fsPrazdnyNe, false);
        EXPECT_EQ(ExceptionMessage([&] { indexed.Open(); }), "Soubor neni ulozen jako indexovany");
    }
    // The same file opens without error as a plain file, but marking a record deleted is refused
    // there.
    TExportDral<TZaznamGuid> plain(folder.File("GUID.000"), fsIndexNe, fsPrazdnyNe, false);
    plain.Open();
    EXPECT_EQ(ExceptionMessage([&] { plain.SmazVetu(1); }),
              "Nemuzu oznacit vetu jako smazanou pro neindexovany soubor");
}

TEST(TExportDral, OverwritingLeavesTheReplacedFreeTextBehind)
{
    TTempFolder folder;
    TExportDral<TSPoznamkou> writer(folder.File("P.000"), fsIndexNe, fsPrazdnyAno, false);
    writer.Open();
    TSPoznamkou first;
    first.Poznamka = "první text";
    writer.ZapisVetu(first, 0);
    TSPoznamkou second;
    second.Poznamka = "druhý";
    // Record 1 is written again with a shorter text.
    writer.ZapisVetu(second, 1);
    EXPECT_EQ(writer.DralSoubor()->PrectiVetu(1)->GetAsString("Poznamka"), "druhý");
    writer.Close();
    // P.T00 is the companion file that holds the text of the T attribute.
    const std::string texts = ReadFile(folder.File("P.T00"));
    // The first text is still found there after being overwritten.
    EXPECT_NE(texts.find("prvn"), std::string::npos) << "the buffer is reset, not read, before the copy";
}
