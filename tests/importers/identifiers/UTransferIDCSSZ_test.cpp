/*
 * Tests TTransferIDCSSZ, which reads TImportIDCSSZ rows from a CSV input, maps each row onto a
 * TDralExportIDCSSZ with CreateVystupCSSZ and hands the records to an output. The first tests
 * drive it through input and output sides that only record calls. The later ones run it as the
 * window does, through TImportCSV and the TExportDral writer into "idcssz.000" of a temporary
 * program folder, and compare bytes: a 6-byte header, then 165-byte records in code page 852. A
 * failing or header-only CSV must leave the output unopened, so an earlier file survives byte for
 * byte.
 */
#include "importers/identifiers/UTransferIDCSSZ.h"

#include "importers/identifiers/UImportCSV.h"
#include "legacydb/UExportDral.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the transfer hands to the output side.
class TZaznamVystupu : public IVystupTransfer
{
public:
    void Open() override { Kroky.push_back("Open"); }
    void Close() override { Kroky.push_back("Close"); }
    void ZapisVetu(TVetaTransfer& veta, int cisloVety) override
    {
        Kroky.push_back("ZapisVetu " + std::to_string(cisloVety));
        // The reference dynamic_cast throws std::bad_cast for any other record type, and the
        // stored copy outlives the record the transfer passed in.
        Vety.push_back(dynamic_cast<const TDralExportIDCSSZ&>(veta));
    }
    void SmazVetu(int) override { Kroky.push_back("SmazVetu"); }

    std::vector<std::string> Kroky;
    std::vector<TDralExportIDCSSZ> Vety;
};

std::shared_ptr<TImportCSV<TImportIDCSSZ>> Csv(const std::string& text)
{
    // Parses the text as ';'-separated UTF-8 straight from memory through OpenZBajtu, so no file
    // is needed.
    auto csv = std::make_shared<TImportCSV<TImportIDCSSZ>>("id.csv", 1, TEncoding::UTF8, ';');
    csv->OpenZBajtu(text);
    return csv;
}

// Open is already done: the transfer's own Open would read a file that is not there.
class TCsvZTextu : public IVstupTransfer
{
public:
    explicit TCsvZTextu(const std::string& text) : FCsv(Csv(text)) {}
    void Open() override {}
    void Close() override {}
    void First() override { FCsv->First(); }
    void Next() override { FCsv->Next(); }
    bool Eof() const override { return FCsv->Eof(); }
    int Count() const override { return FCsv->Count(); }
    int CisloAktVety() const override { return FCsv->CisloAktVety(); }
    std::unique_ptr<TVetaTransfer> Veta() override { return FCsv->Veta(); }

private:
    std::shared_ptr<TImportCSV<TImportIDCSSZ>> FCsv;
};

// Ten header columns, matching the ten cells of every data line.
const char* const Hlavicka = "RC;Prijmeni;Jmeno;VS;Do;Druh;Nazev;Maly;ID;OIC\n";

} // namespace

TEST(TTransferIDCSSZ, WritesOneRecordPerLineInTheirOrderAfterReadingThemAll)
{
    auto vystup = std::make_shared<TZaznamVystupu>();
    // The blank line ends the records, so the fourth line after it is never written and Execute
    // returns 3.
    TTransferIDCSSZ transfer(std::make_shared<TCsvZTextu>(std::string(Hlavicka) +
                                                          "1;Prvni;A;1;;1;x;A;id1;o1\n"
                                                          "2;Druhy;B;2;;1;x;N;id2;o2\n"
                                                          "3;Treti;C;3;;1;x;;id3;o3\n"
                                                          "\n"
                                                          "4;Za;Mezerou;4;;1;x;A;id4;o4\n"),
                             vystup);
    EXPECT_EQ(transfer.Execute(), 3);
    // The transfer passes 0 as the record number to every ZapisVetu, and Open comes only after all
    // lines were read.
    EXPECT_EQ(vystup->Kroky,
              (std::vector<std::string>{"Open", "ZapisVetu 0", "ZapisVetu 0", "ZapisVetu 0", "Close"}));
    ASSERT_EQ(vystup->Vety.size(), 3u);
    EXPECT_EQ(vystup->Vety[0].Prijmeni, "Prvni");
    EXPECT_EQ(vystup->Vety[1].Prijmeni, "Druhy");
    EXPECT_EQ(vystup->Vety[2].Prijmeni, "Treti");
    EXPECT_EQ(vystup->Vety[2].OIC, "o3");
}

TEST(TTransferIDCSSZ, MapsTheCellsOntoTheRecord)
{
    TImportIDCSSZ radek;
    radek.RodneCislo = "8001011234";
    radek.Prijmeni = " Nováková ";
    radek.Jmeno = "Jana";
    radek.VarSymbol = "12345";
    radek.VztahDo = "31.12.2025";
    radek.DruhCinnosti = "1";
    radek.NazevCinnosti = "Účetní";
    radek.MalyRozsah = "A";
    // A 21-digit ID stays text, with no number conversion.
    radek.IDZamestnani = "123456789012345678901";
    radek.OIC = "OIC";
    const auto veta = TTransferIDCSSZ::CreateVystupCSSZ(radek);
    EXPECT_EQ(veta->RodneCislo, "8001011234");
    // Leading and trailing blanks and the diacritics are copied unchanged.
    EXPECT_EQ(veta->Prijmeni, " Nováková ");
    EXPECT_EQ(veta->Jmeno, "Jana");
    EXPECT_EQ(veta->VarSymbol, "12345");
    EXPECT_EQ(veta->VztahDo, "31.12.2025");
    EXPECT_EQ(veta->DruhCinnosti, "1");
    EXPECT_EQ(veta->NazevCinnosti, "Účetní");
    EXPECT_TRUE(veta->MalyRozsah);
    EXPECT_EQ(veta->IDZamestnani, "123456789012345678901");
    EXPECT_EQ(veta->OIC, "OIC");
}

TEST(TTransferIDCSSZ, TakesOnlyACapitalAAsSmallScope)
{
    struct Case
    {
        const char* bunka;
        bool malyRozsah;
    };
    // Only exactly "A" counts as small scope; lowercase, surrounding blanks, "N" and empty text
    // all give false.
    const Case cases[] = {{"A", true}, {"a", false}, {"A ", false}, {" A", false}, {"N", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bunka);
        TImportIDCSSZ radek;
        radek.MalyRozsah = c.bunka;
        EXPECT_EQ(TTransferIDCSSZ::CreateVystupCSSZ(radek)->MalyRozsah, c.malyRozsah);
    }
}

TEST(TTransferIDCSSZ, LeavesTheOutputUnopenedWhenALineIsShort)
{
    auto vystup = std::make_shared<TZaznamVystupu>();
    // The second data line has three cells instead of ten. The throw comes before Open, so the
    // output records no step at all.
    TTransferIDCSSZ transfer(
        std::make_shared<TCsvZTextu>(std::string(Hlavicka) + "1;a;b;c;d;e;f;A;g;h\n1;2;3\n"), vystup);
    EXPECT_THROW(transfer.Execute(), Exception);
    EXPECT_TRUE(vystup->Kroky.empty());
}

TEST(TTransferIDCSSZ, LeavesTheOutputUnopenedWhenTheFileCannotBeRead)
{
    auto vystup = std::make_shared<TZaznamVystupu>();
    // This input is the real TImportCSV, so the transfer's own Open tries the missing path and
    // throws before the output is touched.
    TTransferIDCSSZ transfer(
        std::make_shared<TImportCSV<TImportIDCSSZ>>("/nonexistent/id.csv", 1, TEncoding::UTF8, ';'), vystup);
    EXPECT_THROW(transfer.Execute(), Exception);
    EXPECT_TRUE(vystup->Kroky.empty());
}

TEST(TTransferIDCSSZ, LeavesTheOutputUnopenedForAHeaderOnly)
{
    auto vystup = std::make_shared<TZaznamVystupu>();
    EXPECT_EQ(TTransferIDCSSZ(std::make_shared<TCsvZTextu>(Hlavicka), vystup).Execute(), 0);
    // A header with no data line gives 0 written records and no Open, Close or write.
    EXPECT_TRUE(vystup->Kroky.empty()); // opening would empty the legacy file
}

// The import as the window runs it, through the real writer into "idcssz.000" of a program folder.
namespace {

// A field's bytes: code page 852 text padded with blanks to the width.
std::string Pole(std::string bajty, std::size_t sirka)
{
    // resize both pads a short field with blanks and cuts a longer one to the width.
    bajty.resize(sirka, ' ');
    return bajty;
}

// Runs the import as the window does, into the folder's "idcssz.000".
int Importuj(const std::string& csv)
{
    auto vstup = std::make_shared<TImportCSV<TImportIDCSSZ>>(csv, 1, TEncoding::UTF8, ';');
    auto vystup =
        std::make_shared<TExportDral<TDralExportIDCSSZ>>("idcssz.000", fsIndexNe, fsPrazdnyAno, false);
    return TTransferIDCSSZ(vstup, vystup).Execute();
}

class TTransferIDCSSZDoSouboru : public testing::Test
{
protected:
    // Each test's program folder is its temporary folder, so the writer's "idcssz.000" lands
    // there; the destructor resets the folder to "".
    TTransferIDCSSZDoSouboru() { SetProgramFolder(FSlozka.Path()); }
    ~TTransferIDCSSZDoSouboru() override { SetProgramFolder(""); }
    std::string Csv(const std::string& text)
    {
        WriteFile(FSlozka.File("id.csv"), text);
        return FSlozka.File("id.csv");
    }
    std::string Vystup() const { return FSlozka.File("idcssz.000"); }

    TTempFolder FSlozka;
};

const std::string HlavickaUrad = "Rodné číslo;Příjmení;Jméno;VS;Do;Druh;Název;Malý;ID;OIČ\r\n";

} // namespace

TEST_F(TTransferIDCSSZDoSouboru, WritesOneUnindexedRecordOf165BytesInCodePage852)
{
    // One data line with CRLF endings gives one written record.
    ASSERT_EQ(Importuj(Csv(HlavickaUrad + "7552305678;Dvořáček;Jiří;1234567890;31.12.2025;1;"
                                          "zaměstnanec v pracovním poměru;A;2025-000123-0002;4061\r\n")),
              1);
    // Field widths are 10 + 25 + 25 + 10 + 10 + 2 + 50 + 1 + 22 + 10 = 165. The small-scope flag
    // is the single byte at offset 132 (10 + 25 + 25 + 10 + 10 + 2 + 50).
    const std::string zaznam = "7552305678" +
                               Pole("Dvo\xFD\xA0\x9F"
                                    "ek",
                                    25) +
                               Pole("Ji\xFD\xA1", 25) + "1234567890" + "31.12.2025" + Pole("1", 2) +
                               Pole("zam\xD8stnanec v pracovn\xA1m pom\xD8ru", 50) + "\x01" +
                               Pole("2025-000123-0002", 22) + Pole("4061", 10);
    ASSERT_EQ(zaznam.size(), 165u);
    // The header holds the record count as four little-endian bytes, then the record length 165
    // (0xA5) in two.
    EXPECT_EQ(ReadFile(Vystup()), std::string("\x01\x00\x00\x00\xA5\x00", 6) + zaznam);
}

TEST_F(TTransferIDCSSZDoSouboru, WritesSmallScopeOnlyForACapitalA)
{
    struct Case
    {
        const char* bunka;
        char bajt;
    };
    const Case cases[] = {{"A", '\x01'}, {"a", '\x00'}, {"A ", '\x00'}, {"N", '\x00'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bunka);
        Importuj(Csv(HlavickaUrad + "1;P;J;V;D;1;N;" + c.bunka + ";I;O\n"));
        const std::string soubor = ReadFile(Vystup());
        ASSERT_EQ(soubor.size(), 6u + 165u);
        // 6 header bytes plus offset 132 is the small-scope byte of the only record.
        EXPECT_EQ(soubor[6 + 132], c.bajt);
    }
}

TEST_F(TTransferIDCSSZDoSouboru, CutsALongSurnameTo25BytesAndKeepsBlanks)
{
    Importuj(Csv(HlavickaUrad + "1; Příliš dlouhé příjmení pro pole;J;V;D;1;N;A;I;O\n"));
    const std::string soubor = ReadFile(Vystup());
    ASSERT_EQ(soubor.size(), 6u + 165u);
    // The surname starts at offset 10 of the record and keeps its leading blank. Its code page 852
    // bytes are cut at exactly 25, mid-word.
    EXPECT_EQ(soubor.substr(6 + 10, 25), " P\xFD\xA1li\xE7 dlouh\x82 p\xFD\xA1jmen\xA1 p");
    // The first name follows at offset 35, padded with blanks.
    EXPECT_EQ(soubor.substr(6 + 35, 25), Pole("J", 25));
}

TEST_F(TTransferIDCSSZDoSouboru, WritesThreeLinesInTheirOrderAndReplacesAnEarlierRun)
{
    Importuj(Csv(HlavickaUrad +
                 "1;A;a;1;;1;x;N;i;o\n2;B;b;2;;1;x;N;i;o\n3;C;c;3;;1;x;N;i;o\n4;D;d;4;;1;x;N;i;o\n"));
    // The second run stops at its blank line after three records and replaces the four records of
    // the first run entirely.
    Importuj(Csv(HlavickaUrad +
                 "5;E;e;5;;1;x;N;i;o\n6;F;f;6;;1;x;N;i;o\n7;G;g;7;;1;x;N;i;o\n\n8;H;h;8;;1;x;N;i;o\n"));
    const std::string soubor = ReadFile(Vystup());
    ASSERT_EQ(soubor.size(), 6u + 3u * 165u);
    EXPECT_EQ(soubor.substr(0, 6), std::string("\x03\x00\x00\x00\xA5\x00", 6));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(soubor[6 + i * 165], static_cast<char>('5' + i));
}

TEST_F(TTransferIDCSSZDoSouboru, LeavesAnEarlierFileAloneWhenTheCsvIsMissingOrShort)
{
    Importuj(Csv(HlavickaUrad + "1;A;a;1;;1;x;N;i;o\n"));
    const std::string puvodni = ReadFile(Vystup());
    // Both the missing file and the short third line throw, and the file of the earlier run stays
    // unchanged.
    EXPECT_THROW(Importuj(FSlozka.File("chybi.csv")), Exception);
    EXPECT_EQ(ReadFile(Vystup()), puvodni);
    EXPECT_THROW(Importuj(Csv(HlavickaUrad + "2;B;b;2;;1;x;N;i;o\n3;C;c\n")), Exception);
    EXPECT_EQ(ReadFile(Vystup()), puvodni);
}

TEST_F(TTransferIDCSSZDoSouboru, RefusesAnUnclosedQuoteOrForeignEncodingBeforeWriting)
{
    Importuj(Csv(HlavickaUrad + "1;A;a;1;;1;x;N;i;o\n"));
    const std::string puvodni = ReadFile(Vystup());
    struct Case
    {
        std::string radky;
        const char* zprava;
    };
    const Case cases[] = {
        {"2;B;b;2;;1;\"x;N;i;o\n3;C;c;3;;1;x;N;i;o\n", "Řádek 2: neukončené uvozovky"},
        {"2;B;b;2;;1;x;N;i;o\n3;Dvo\xF8\xE1k;c;3;;1;x;N;i;o\n",
         "Řádek 3: text není v kódování UTF-8. Uložte soubor CSV v kódování UTF-8 (v Excelu „CSV UTF-8“) a "
         "import spusťte znovu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zprava);
        try {
            Importuj(Csv(HlavickaUrad + c.radky));
            ADD_FAILURE() << "the file was imported";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.zprava);
        }
        // Neither failure may touch the file written before the loop.
        EXPECT_EQ(ReadFile(Vystup()), puvodni);
    }
}

TEST_F(TTransferIDCSSZDoSouboru, ImportsTheBundledExample)
{
    ASSERT_EQ(Importuj(KALVEX_SOURCE_DIR "/examples/Toraveln/identifikatory.csv"), 3);
    const std::string soubor = ReadFile(Vystup());
    ASSERT_EQ(soubor.size(), 6u + 3u * 165u);
    // The third record starts at 6 + 2 × 165; its fields are checked at offsets 0, 10, 35, 80
    // (type of activity, width 2) and 132.
    const std::string treti = soubor.substr(6 + 2 * 165, 165);
    EXPECT_EQ(treti.substr(0, 10), "0102034567");
    EXPECT_EQ(treti.substr(10, 25), Pole("\xE6\x9C"
                                         "astn\xEC",
                                         25));
    EXPECT_EQ(treti.substr(35, 25), Pole("\xFC"
                                         "eho\xFD",
                                         25));
    EXPECT_EQ(treti.substr(80, 2), "D ");
    EXPECT_EQ(treti[132], '\x00');
    // The second record's small-scope byte is set, the third's is not.
    EXPECT_EQ(soubor[6 + 165 + 132], '\x01');
}

TEST_F(TTransferIDCSSZDoSouboru, AHeaderOnlyLeavesTheFileByteForByte)
{
    // A file of 165 'S' bytes under a one-record header, which no import writes, proves that
    // nothing rewrote it.
    const std::string stary = std::string("\x01\x00\x00\x00\xA5\x00", 6) + std::string(165, 'S');
    WriteFile(Vystup(), stary);
    EXPECT_EQ(Importuj(Csv(HlavickaUrad)), 0);
    EXPECT_EQ(ReadFile(Vystup()), stary);
}
