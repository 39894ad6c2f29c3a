/*
 * Tests TImportCSV<TImportIDCSSZ> as a reader of delimited text. OpenZBajtu or Open reads and
 * checks the whole input at once, so damaged quoting, bad encoding and overlong lines throw at
 * open. The reader is then walked with First, Next and Eof, and TextBunek returns the current
 * line's cells. Veta maps those cells onto a TImportIDCSSZ row. CisloAktVety numbers data lines,
 * while CisloRadkuSouboru and every error message count physical lines of the file, starting at 1.
 */
#include "importers/identifiers/UImportCSV.h"

#include "importers/identifiers/UImportIDCSSZ.h"
#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TBunky = std::vector<std::vector<std::string>>;

// Walks the reader as the transfer does and collects the cells of every data line.
TBunky PrectiVse(TImportCSVRadky& csv)
{
    TBunky bunky;
    // Eof must be checked after First: for an empty or header-only input it is already true, and
    // no row is collected.
    csv.First();
    while (!csv.Eof()) {
        bunky.push_back(csv.TextBunek());
        csv.Next();
    }
    return bunky;
}

} // namespace

TEST(TImportCSV, SplitsLinesAndCellsAsTheAuthorityWritesThem)
{
    struct Case
    {
        const char* popis;
        std::string text;
        int prvniRadek;
        TBunky bunky;
        int count;
    };
    // Count is the number of lines after the header, not the number read. In "blank line ends the
    // data", reading stops at the blank line, but Count is still 3 (a;b, blank, c;d). A line break
    // inside quotes adds no line, so "quoted line break..." gives 2.
    const Case cases[] = {
        {"header skipped", "RC;Prijmeni\n1;Nov\n2;Dvo\n", 1, {{"1", "Nov"}, {"2", "Dvo"}}, 2},
        {"blank line ends the data", "h\na;b\n\nc;d\n", 1, {{"a", "b"}}, 3},
        {"line of blanks ends the data", "h\na\n \t \nc\n", 1, {{"a"}}, 3},
        {"quoted delimiter and doubled quotes",
         "h\n\"x;y\";\"say \"\"hi\"\"\";z\n",
         1,
         {{"x;y", "say \"hi\"", "z"}},
         1},
        {"stray quote inside an unquoted cell", "h\nab\"c;d\ne;f\n", 1, {{"ab\"c", "d"}, {"e", "f"}}, 2},
        {"stray quote does not swallow a later line break",
         "h\nx;5\" disk;y\nnext;line\n",
         1,
         {{"x", "5\" disk", "y"}, {"next", "line"}},
         2},
        {"quoted line break drops the rest up to the quote",
         "h\n\"first\nsecond\";x\ny;z\n",
         1,
         {{"first", "x"}, {"y", "z"}},
         2},
        {"quoted CRLF break", "h\r\n\"a\r\nb\";c\r\nd;e", 1, {{"a", "c"}, {"d", "e"}}, 2},
        {"trailing delimiter gives an empty last cell", "h\na;b;\n", 1, {{"a", "b", ""}}, 1},
        {"empty cells between delimiters", "h\n;;x\n", 1, {{"", "", "x"}}, 1},
        {"CR line ends", "h\ra;b\rc;d\r", 1, {{"a", "b"}, {"c", "d"}}, 2},
        {"CRLF line ends", "h\r\na;b\r\nc;d\r\n", 1, {{"a", "b"}, {"c", "d"}}, 2},
        {"no final line break", "h\na;b", 1, {{"a", "b"}}, 1},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "a;b\n",
         0,
         {{"a", "b"}},
         1},
        {"blanks around cells kept", "h\n a ; b \n", 1, {{" a ", " b "}}, 1},
        {"Czech letters stay UTF-8", "h\nŘehoř;Šťastná\n", 1, {{"Řehoř", "Šťastná"}}, 1},
        {"text after a closing quote stays in the cell", "h\n\"a\"b;c\n", 1, {{"ab", "c"}}, 1},
        {"header only", "h\n", 1, {}, 0},
        {"empty file", "", 1, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popis);
        // The second argument is the index of the first data line: 1 skips one header line, and 0
        // (as in the byte-order-mark case) reads from the first line. The file name is not read
        // here because OpenZBajtu takes the text itself.
        TImportCSV<TImportIDCSSZ> csv("identifikatory.csv", c.prvniRadek, TEncoding::UTF8, ';');
        csv.OpenZBajtu(c.text);
        EXPECT_EQ(PrectiVse(csv), c.bunky);
        EXPECT_EQ(csv.Count(), c.count);
    }
}

TEST(TImportCSV, DecodesWindows1250WhenAskedTo)
{
    TImportCSV<TImportIDCSSZ> csv("x.csv", 0, TEncoding::Windows1250, ';');
    csv.OpenZBajtu("\xD8"
                   "eho\xF8;\x8A\x9D"
                   "astn\xE1");
    EXPECT_EQ(PrectiVse(csv), (TBunky{{"Řehoř", "Šťastná"}}));
}

TEST(TImportCSV, NumbersTheCurrentLineFromZeroWithTheHeader)
{
    TImportCSV<TImportIDCSSZ> csv("x.csv", 1, TEncoding::UTF8, ';');
    csv.OpenZBajtu("h\na\nb\n");
    csv.First();
    EXPECT_EQ(csv.CisloAktVety(), 1);
    csv.Next();
    EXPECT_EQ(csv.CisloAktVety(), 2);
    csv.Next();
    EXPECT_TRUE(csv.Eof());
    // Past the last line, TextBunek returns no cells rather than throwing.
    EXPECT_TRUE(csv.TextBunek().empty());
}

TEST(TImportCSV, FillsTheRowFromTheCellsOfTheCurrentLine)
{
    TImportCSV<TImportIDCSSZ> csv("x.csv", 1, TEncoding::UTF8, ';');
    // The blanks around "Nováková " and " Jana" must survive into the row fields, because cells
    // are never trimmed.
    csv.OpenZBajtu("hlavicka\n8001011234;Nováková ; Jana;123;31.12.2025;1;Účetní;A;ID-77;OIC9\n");
    csv.First();
    const auto veta = csv.Veta();
    const auto& radek = dynamic_cast<const TImportIDCSSZ&>(*veta);
    EXPECT_EQ(radek.RodneCislo, "8001011234");
    EXPECT_EQ(radek.Prijmeni, "Nováková ");
    EXPECT_EQ(radek.Jmeno, " Jana");
    EXPECT_EQ(radek.VarSymbol, "123");
    EXPECT_EQ(radek.VztahDo, "31.12.2025");
    EXPECT_EQ(radek.DruhCinnosti, "1");
    EXPECT_EQ(radek.NazevCinnosti, "Účetní");
    EXPECT_EQ(radek.MalyRozsah, "A");
    EXPECT_EQ(radek.IDZamestnani, "ID-77");
    EXPECT_EQ(radek.OIC, "OIC9");
}

TEST(TImportCSV, RefusesALineWithFewerCellsThanTheRowNeeds)
{
    TImportCSV<TImportIDCSSZ> csv("x.csv", 1, TEncoding::UTF8, ';');
    csv.OpenZBajtu("h\n1;2;3;4;5;6;7;8;9;10\n1;2;3;4;5;6;7\n");
    csv.First();
    // Veta is checked only when called, not at open, so the short line after it does not stop the
    // valid one from being read.
    EXPECT_NO_THROW(csv.Veta());
    csv.Next();
    try {
        csv.Veta();
        FAIL() << "a short line was accepted";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Řádek 3: očekáváno 10 sloupců, nalezeno 7");
    }
}

TEST(TImportCSV, RefusesADamagedFileNamingTheFilesLine)
{
    struct Case
    {
        const char* popis;
        std::string text;
        TEncoding encoding;
        const char* zprava;
    };
    // One character over MaxDelkaRadku, the smallest length that must be refused. The last check
    // below shows that exactly MaxDelkaRadku is accepted.
    const std::string dlouhy(TImportCSVRadky::MaxDelkaRadku + 1, 'x');
    const Case cases[] = {
        {"quote never closed", "h\na;b\nc;\"d\ne;f\ng;h\n", TEncoding::UTF8, "Řádek 3: neukončené uvozovky"},
        {"quote never closed on the last line", "h\na;b\nc;\"d", TEncoding::UTF8,
         "Řádek 3: neukončené uvozovky"},
        {"quote never closed after a quoted line break", "h\n\"a\r\nb\";c\r\nd;\"e\r\n", TEncoding::UTF8,
         "Řádek 4: neukončené uvozovky"},
        {"windows-1250 read as UTF-8",
         "h\nPetr;x\n\xD8"
         "eho\xF8;y\n",
         TEncoding::UTF8,
         "Řádek 3: text není v kódování UTF-8. Uložte soubor CSV v kódování UTF-8 (v Excelu „CSV UTF-8“) a "
         "import spusťte znovu."},
        {"a byte that UTF-8 never uses, after CRLF lines", "h\r\na\r\nb\r\n\xFF\r\n", TEncoding::UTF8,
         "Řádek 4: text není v kódování UTF-8. Uložte soubor CSV v kódování UTF-8 (v Excelu „CSV UTF-8“) a "
         "import spusťte znovu."},
        {"UTF-8 cut in the middle of a letter", "h\n\xC5", TEncoding::UTF8,
         "Řádek 2: text není v kódování UTF-8. Uložte soubor CSV v kódování UTF-8 (v Excelu „CSV UTF-8“) a "
         "import spusťte znovu."},
        {"line over 64 kB", "h\na\n" + dlouhy + "\n", TEncoding::UTF8, "Řádek 3 je delší než 64 kB"},
        {"line over 64 kB in windows-1250", "h\r" + dlouhy, TEncoding::Windows1250,
         "Řádek 2 je delší než 64 kB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popis);
        TImportCSV<TImportIDCSSZ> csv("x.csv", 1, c.encoding, ';');
        try {
            // Every case must throw from OpenZBajtu itself, before First is ever called.
            csv.OpenZBajtu(c.text);
            FAIL() << "the file was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.zprava);
        }
    }
    // A line of exactly 64 kB is still read.
    TImportCSV<TImportIDCSSZ> csv("x.csv", 1, TEncoding::UTF8, ';');
    csv.OpenZBajtu("h\n" + std::string(TImportCSVRadky::MaxDelkaRadku, 'y') + "\n");
    EXPECT_EQ(PrectiVse(csv), (TBunky{{std::string(TImportCSVRadky::MaxDelkaRadku, 'y')}}));
}

TEST(TImportCSV, NamesTheFilesLineAfterQuotedLineBreaks)
{
    TImportCSV<TImportIDCSSZ> csv("x.csv", 1, TEncoding::UTF8, ';');
    csv.OpenZBajtu("h\n\"Nova\nkova\r\nml.\";2;3;4;5;6;7;8;9;10\r\n1;2;3\n");
    csv.First();
    EXPECT_EQ(csv.CisloRadkuSouboru(), 2);
    EXPECT_NO_THROW(csv.Veta());
    csv.Next();
    EXPECT_EQ(csv.CisloAktVety(), 2);
    EXPECT_EQ(csv.CisloRadkuSouboru(), 5);
    try {
        csv.Veta();
        FAIL() << "a short line was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Řádek 5: očekáváno 10 sloupců, nalezeno 3");
    }
}

TEST(TImportCSV, FailsToOpenAMissingFileOrAFolder)
{
    TTempFolder folder;
    // A missing file, a folder and an empty path must all make Open throw.
    for (const std::string& cesta : {folder.File("chybi.csv"), folder.Path(), std::string()}) {
        SCOPED_TRACE(cesta);
        TImportCSV<TImportIDCSSZ> csv(cesta, 1, TEncoding::UTF8, ';');
        EXPECT_THROW(csv.Open(), Exception);
    }
}

TEST(TImportCSV, OpensTheFileByItsPath)
{
    TTempFolder folder;
    // A byte-order mark and CRLF endings in a real file are handled the same as text given to
    // OpenZBajtu.
    WriteFile(folder.File("id.csv"), "\xEF\xBB\xBFh\r\na;b\r\n");
    TImportCSV<TImportIDCSSZ> csv(folder.File("id.csv"), 1, TEncoding::UTF8, ';');
    csv.Open();
    EXPECT_EQ(PrectiVse(csv), (TBunky{{"a", "b"}}));
}
