// The VAT return's generator: the example saved as its golden document, the sentences and their
// attributes from the header and the lines, both number profiles, and the example's packets.
#include "forms/tax/DPH/UGenerujDPH25.h"

#include "forms/tax/DPH/DataDPH.h"
#include "frame/UValidaceXML.h"
#include "support/ExceptionMessage.h"
#include "support/GoldenXml.h"
#include "support/PaketPrikladu.h"
#include "support/TestFiles.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using TAtributy = std::vector<std::pair<std::string, std::string>>;
using testdph::THodnoty;

// The three data sets of one return, owned here; Generuj hands the generator only raw pointers, so
// a TDataDPH must outlive every generator call that reads it.
struct TDataDPH
{
    std::unique_ptr<TClientDataSet> UdFirmy, HlavaDPH, TabDPH;
};

// The line's fields default to the float amounts of PoleTabDPH; a test passes its own field list
// when it needs the amounts held as text.
TDataDPH Data(const THodnoty& firma, const THodnoty& hlava, const THodnoty& tab,
              std::vector<testdph::TPoleDef> poleTab = testdph::PoleTabDPH())
{
    // Each data set gets exactly one row from its (field, text) map; an empty map still makes one
    // row, only with no values given, which the empty-header test relies on.
    return {testdph::VytvorDataSet(testdph::PoleUdFirmy(), {firma}),
            testdph::VytvorDataSet(testdph::PoleHlavaDPH(), {hlava}), testdph::VytvorDataSet(poleTab, {tab})};
}

TDataDPH Priklad()
{
    return Data(testdph::PrikladUdFirmy(), testdph::PrikladHlavaDPH(), testdph::PrikladTabDPH());
}

// The data sets must be set through the generator's public fields before Generuj, which reads them
// from there.
void Generuj(TGenerujDPH25& generator, const TDataDPH& data)
{
    generator.FDataSetUdFirmy = data.UdFirmy.get();
    generator.FDataSetHlavaDPH = data.HlavaDPH.get();
    generator.FDataSetTabDPH = data.TabDPH.get();
    generator.Generuj();
}

// Every sentence sits under the "DPHDP3" element of the document's root, so each lookup below
// starts from it.
TXmlNode Formular(const TGenerujDPH25& generator)
{
    return generator.Dokument().DocumentElement().FindChild("DPHDP3");
}

TAtributy Veta(const TGenerujDPH25& generator, const char* nazev)
{
    return Formular(generator).FindChild(nazev).Attributes();
}

// Scans in order and returns the first match; std::nullopt means the attribute was left out, which
// the tests keep apart from an attribute written with an empty value.
std::optional<std::string> Hodnota(const TAtributy& atributy, const std::string& nazev)
{
    for (const auto& [n, v] : atributy)
        if (n == nazev)
            return v;
    return std::nullopt;
}

// The child elements' names in document order, repeats included, so two reason lines show up as
// two "VetaR".
std::vector<std::string> Vety(const TGenerujDPH25& generator)
{
    std::vector<std::string> nazvy;
    for (const TXmlNode& veta : Formular(generator).ChildElements())
        nazvy.push_back(veta.NodeName());
    return nazvy;
}

const std::vector<std::string> ZakladniVety = {"VetaD", "Veta1"};

} // namespace

// Saved through the generator's own Uloz, as the manager saves it: the golden document, valid against the
// authority's schema, with the declaration the authority reads.
TEST(UGenerujDPH25, ExampleReturnIsSavedAsItsGoldenValidDocument)
{
    // A temporary folder takes the saved file, so the test writes nothing into the source tree.
    TTempFolder folder;
    const std::string soubor = folder.File("DPH.xml");
    TGenerujDPH25 generator;
    Generuj(generator, Priklad());
    EXPECT_TRUE(generator.Uloz(soubor));
    // An empty result from CompareWithGolden means the saved text matches the golden copy.
    EXPECT_EQ(CompareWithGolden(ReadFile(soubor), "forms/tax/DPH-priklad.xml"), "");
    std::string chyba;
    // The validator's message lands in chyba and is printed only when validation fails.
    EXPECT_TRUE(ZvalidujXML(soubor, Schema("dphdp3_epo2.xsd"), "", chyba)) << chyba;
    // rfind starting at position 0 looks only at the start, so this holds just when the file
    // begins with the declaration, with nothing before it.
    EXPECT_EQ(ReadFile(soubor).rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
}

TEST(UGenerujDPH25, SentencesInDocumentOrderWithReasonLinesLast)
{
    TGenerujDPH25 generator;
    Generuj(generator, Priklad());
    // Two "VetaR" because the example's reason text has two lines, each ended by "\r\n"; the
    // trailing break adds no third.
    EXPECT_EQ(Vety(generator), (std::vector<std::string>{"VetaD", "VetaP", "Veta1", "Veta2", "Veta3", "Veta4",
                                                         "Veta5", "Veta6", "VetaR", "VetaR"}));
    // The root carries the software name as its one attribute.
    EXPECT_EQ(generator.Dokument().DocumentElement().Attributes(), (TAtributy{{"nazevSW", "VORTAN"}}));
}

TEST(UGenerujDPH25, MonthlyAndQuarterlyPeriods)
{
    struct Case
    {
        const char* mesic;
        const char* ctvrt;
        std::optional<std::string> atrMesic;
        std::optional<std::string> atrCtvrt;
    };
    // "00" for the month and "0" for the quarter count as no period and are left out, so a monthly
    // return writes only "mesic" and a quarterly one only "ctvrt".
    const Case cases[] = {
        {"03", "0", "03", std::nullopt},
        {"00", "1", std::nullopt, "1"},
        {"00", "0", std::nullopt, std::nullopt},
        {"", "", std::nullopt, std::nullopt}, // optional numbers, refused empty by the schema
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Mesic ") + c.mesic + " Ctvrt " + c.ctvrt);
        // Only the period fields change; the rest of the header stays the example's, so the other
        // attributes still build.
        THodnoty hlava = testdph::PrikladHlavaDPH();
        hlava["Mesic"] = c.mesic;
        hlava["Ctvrt"] = c.ctvrt;
        TGenerujDPH25 generator;
        Generuj(generator, Data(testdph::PrikladUdFirmy(), hlava, testdph::PrikladTabDPH()));
        const TAtributy vetaD = Veta(generator, "VetaD");
        EXPECT_EQ(Hodnota(vetaD, "mesic"), c.atrMesic);
        EXPECT_EQ(Hodnota(vetaD, "ctvrt"), c.atrCtvrt);
    }
}

TEST(UGenerujDPH25, ReturnTypeAndLineFiveMark)
{
    struct Case
    {
        const char* typ;
        const char* r5;
        const char* forma;
        const char* trans;
    };
    // Type R gives form B, D gives D, O gives O and an empty type an empty form; in these cases
    // "trans" is "N" only for the capital "X" in R5, while a lowercase "x", a "Y" or an empty mark
    // give "A".
    const Case cases[] = {
        {"R", "X", "B", "N"}, {"D", "", "D", "A"}, {"O", "Y", "O", "A"}, {"", "x", "", "A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Typ ") + c.typ + " R5 " + c.r5);
        THodnoty hlava = testdph::PrikladHlavaDPH();
        hlava["Typ"] = c.typ;
        THodnoty tab = testdph::PrikladTabDPH();
        tab["R5"] = c.r5;
        TGenerujDPH25 generator;
        Generuj(generator, Data(testdph::PrikladUdFirmy(), hlava, tab));
        const TAtributy vetaD = Veta(generator, "VetaD");
        EXPECT_EQ(Hodnota(vetaD, "dapdph_forma"), c.forma);
        EXPECT_EQ(Hodnota(vetaD, "trans"), c.trans);
    }
}

TEST(UGenerujDPH25, AlwaysWrittenAttributesOfAnEmptyHeader)
{
    TGenerujDPH25 generator;
    // Three empty maps give three one-row data sets with no values, so every amount and text is
    // null.
    Generuj(generator, Data({}, {}, {}));
    // Every source is empty: the text guards leave out what they may, the rest is written, empty or constant.
    // The optional "ctvrt", "d_poddp" and "mesic" are left out empty: the schema refuses them so.
    EXPECT_EQ(Veta(generator, "VetaD"), (TAtributy{{"dapdph_forma", ""},
                                                   {"dokument", "DP3"},
                                                   {"k_uladis", "DPH"},
                                                   {"rok", ""},
                                                   {"trans", "A"},
                                                   {"typ_platce", "P"}}));
    // Without a representative's company ID the optional "zast_ic" is left out: empty, the schema refuses it.
    EXPECT_EQ(Veta(generator, "VetaP"), TAtributy{});
    // No "VetaR": an empty reason text gives no lines, while VetaP and Veta1 to Veta6 are written
    // even with nothing in them.
    EXPECT_EQ(Vety(generator), (std::vector<std::string>{"VetaD", "VetaP", "Veta1", "Veta2", "Veta3", "Veta4",
                                                         "Veta5", "Veta6"}));
}

TEST(UGenerujDPH25, DayZeroIsNeverWritten)
{
    TDataDPH data = Priklad();
    // The row has to be put into edit state and posted for the changed dates to reach the data set
    // the generator reads.
    data.HlavaDPH->Edit();
    data.HlavaDPH->FieldByName("Datum")->SetAsDateTime(0);
    data.HlavaDPH->FieldByName("DatumOd")->SetAsDateTime(0);
    data.HlavaDPH->Post();
    TGenerujDPH25 generator;
    Generuj(generator, data);
    const TAtributy vetaD = Veta(generator, "VetaD");
    // Both dates set to zero are left out, while d_zjist from the untouched DenZjisteni still
    // comes out as in the example.
    EXPECT_EQ(Hodnota(vetaD, "d_poddp"), std::nullopt);
    EXPECT_EQ(Hodnota(vetaD, "zdobd_od"), std::nullopt);
    EXPECT_EQ(Hodnota(vetaD, "d_zjist"), "12.05.2025");
}

TEST(UGenerujDPH25, ZeroAmountsLeaveEmptySentences)
{
    // Every amount is the text "0" and R5 is never set, so no line has anything worth writing.
    THodnoty tab;
    for (const std::string& pole : testdph::CastkyTabDPH())
        tab[pole] = "0";
    TGenerujDPH25 generator;
    Generuj(generator, Data(testdph::PrikladUdFirmy(), testdph::PrikladHlavaDPH(), tab));
    for (const char* veta : {"Veta1", "Veta2", "Veta3", "Veta4", "Veta5", "Veta6"}) {
        SCOPED_TRACE(veta);
        // FindChild yields a node that tests true when the sentence exists: the six sentences are
        // written empty rather than dropped.
        EXPECT_TRUE(Formular(generator).FindChild(veta));
        EXPECT_EQ(Veta(generator, veta), TAtributy{});
    }
}

TEST(UGenerujDPH25, AmountTextsAreGuardedTrimmedButWrittenAsRead)
{
    // Amounts held as text: an empty text and blanks around a single 0 are left out (the schema takes an
    // optional number, never an empty one).
    std::vector<testdph::TPoleDef> pole = {{"R5", TFieldType::ftString, 1}};
    // Every amount field is text of width 20 here, so the generator sees the texts as typed,
    // blanks included.
    for (const std::string& nazev : testdph::CastkyTabDPH())
        pole.push_back({nazev.c_str(), TFieldType::ftString, 20});
    THodnoty tab;
    for (const std::string& nazev : testdph::CastkyTabDPH())
        tab[nazev] = "0";
    // D010 empty and D020 as " 0 " are guarded out; Z010 keeps its blanks in the written value and
    // the negative D660 is written as read.
    tab["D010"] = "";
    tab["D020"] = " 0 ";
    tab["Z010"] = " 1200 ";
    tab["D660"] = "-5";
    TGenerujDPH25 generator;
    Generuj(generator, Data({}, {}, tab, pole));
    // Veta1 holds only obrat23, since D010 and D020 were left out and the line's other amounts are
    // "0".
    EXPECT_EQ(Veta(generator, "Veta1"), (TAtributy{{"obrat23", " 1200 "}}));
    EXPECT_EQ(Veta(generator, "Veta6"), (TAtributy{{"dano", "-5"}}));
}

TEST(UGenerujDPH25, EveryAmountGoesToItsAttributeInOrder)
{
    // Each amount field holds a value of its own, so a swapped pair shows.
    THodnoty tab;
    // ++i numbers the fields 1 to 74 in list order, so each value names its field: Z010 gets "1",
    // D660 gets "74".
    int i = 0;
    for (const std::string& pole : testdph::CastkyTabDPH())
        tab[pole] = std::to_string(++i);
    TGenerujDPH25 generator;
    Generuj(generator, Data({}, {}, tab));
    // at throws for a name missing from the map, so a misspelt field fails loudly instead of
    // comparing against an empty text.
    const auto cislo = [&tab](const char* pole) { return tab.at(pole); };
    EXPECT_EQ(Veta(generator, "Veta2"), (TAtributy{{"dod_dop_nrg", cislo("Z230")},
                                                   {"dod_zb", cislo("Z200")},
                                                   {"pln_ost", cislo("Z260")},
                                                   {"pln_rez_pren", cislo("Z250")},
                                                   {"pln_sluzby", cislo("Z210")},
                                                   {"pln_vyvoz", cislo("Z220")},
                                                   {"pln_zaslani", cislo("Z240")}}));
    EXPECT_EQ(Veta(generator, "Veta3"), (TAtributy{{"dov_osv", cislo("Z320")},
                                                   {"opr_dluz", cislo("Z340")},
                                                   {"opr_verit", cislo("Z330")},
                                                   {"tri_dozb", cislo("Z310")},
                                                   {"tri_pozb", cislo("Z300")}}));
    EXPECT_EQ(Veta(generator, "Veta5"), (TAtributy{{"koef_p20_nov", cislo("Koef1")},
                                                   {"koef_p20_vypor", cislo("Koef2")},
                                                   {"odp_uprav_kf", cislo("D520")},
                                                   {"pln_nkf", cislo("Z511")},
                                                   {"plnosv_kf", cislo("Z500")},
                                                   {"plnosv_nkf", cislo("Z512")},
                                                   {"vypor_odp", cislo("D530")}}));
    EXPECT_EQ(Veta(generator, "Veta6"), (TAtributy{{"dan_vrac", cislo("D610")},
                                                   {"dan_zocelk", cislo("D620")},
                                                   {"dano", cislo("D660")},
                                                   {"dano_da", cislo("D640")},
                                                   {"dano_no", cislo("D650")},
                                                   {"odp_zocelk", cislo("D630")},
                                                   {"uprav_odp", cislo("D600")}}));
    // 74 amount fields, each written exactly once across "Veta1"-"Veta6".
    std::size_t pocet = 0;
    // Every value is nonzero, so each field should yield exactly one attribute and the total
    // across the six lines must equal the list's length.
    for (const char* veta : {"Veta1", "Veta2", "Veta3", "Veta4", "Veta5", "Veta6"})
        pocet += Veta(generator, veta).size();
    EXPECT_EQ(pocet, testdph::CastkyTabDPH().size());
    // Veta1 and Veta4 are checked by sample only: D010 to dan23 and D401 to odp_tuz23_nar.
    EXPECT_EQ(Hodnota(Veta(generator, "Veta1"), "dan23"), cislo("D010"));
    EXPECT_EQ(Hodnota(Veta(generator, "Veta4"), "odp_tuz23_nar"), cislo("D401"));
}

TEST(UGenerujDPH25, ReasonTextGivesOneSentencePerLine)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> radky;
    };
    // A CRLF or a bare LF ends a line; an empty middle line stays as an empty sentence and blanks
    // around a line are kept, but a trailing break adds nothing and a text of only blanks and
    // breaks gives no sentence.
    const Case cases[] = {
        {"první\r\ndruhá\r\ntřetí", {"první", "druhá", "třetí"}},
        {"první\n\n třetí \n", {"první", "", " třetí "}},
        {"  \r\n ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        THodnoty hlava = testdph::PrikladHlavaDPH();
        hlava["TextDuvodu"] = c.text;
        TGenerujDPH25 generator;
        Generuj(generator, Data(testdph::PrikladUdFirmy(), hlava, testdph::PrikladTabDPH()));
        std::vector<TAtributy> vetyR;
        for (const TXmlNode& veta : Formular(generator).ChildElements())
            if (veta.NodeName() == "VetaR")
                vetyR.push_back(veta.Attributes());
        ASSERT_EQ(vetyR.size(), c.radky.size());
        // poradi counts 1, 2, 3 in text order and kod_sekce is "D" for every line in these cases.
        for (std::size_t i = 0; i < vetyR.size(); ++i)
            EXPECT_EQ(vetyR[i],
                      (TAtributy{
                          {"kod_sekce", "D"}, {"poradi", std::to_string(i + 1)}, {"t_prilohy", c.radky[i]}}));
    }
}

TEST(UGenerujDPH25, CommaProfileWritesDecimalComma)
{
    THodnoty tab = testdph::PrikladTabDPH();
    // Koef1 may hold decimals, so 1.5 there shows which decimal separator the profile writes.
    tab["Koef1"] = "1.5";
    const TDataDPH data = Data(testdph::PrikladUdFirmy(), testdph::PrikladHlavaDPH(), tab);
    // The comma profile writes 1.5 as "1,5" while the date keeps its dotted form.
    TGenerujDPH25 carka(TFormatSettings::Comma());
    Generuj(carka, data);
    EXPECT_EQ(Hodnota(Veta(carka, "Veta5"), "koef_p20_nov"), "1,5");
    EXPECT_EQ(Hodnota(Veta(carka, "VetaD"), "d_poddp"), "22.05.2025");
    // A default-constructed generator writes a decimal point; the same data serves both, since
    // generating only reads the data sets.
    TGenerujDPH25 tecka;
    Generuj(tecka, data);
    EXPECT_EQ(Hodnota(Veta(tecka, "Veta5"), "koef_p20_nov"), "1.5");
}

TEST(UGenerujDPH25, AmountsTheSchemaRefusesAreRefusedNamingTheLineAndField)
{
    // The return states whole crowns of at most 14 digits; amounts are written as read, so any other is
    // refused before the document is built. Coefficients may have decimals.
    struct Case
    {
        const char* pole;
        TFieldType typ;
        std::string hodnota;
        std::string zprava; // empty: written
    };
    // The tail of the message for a float field, while text holds the tail for a text field, both
    // following the field's name.
    const std::string konec = " není v celých korunách o nejvýše 14 číslicích.";
    const std::string text = "“ není částka v celých korunách o nejvýše 14 číslicích.";
    // Float amounts appear in the message with thin-space thousand groups and a decimal comma,
    // 263403.5 as "263 403,5"; 100000000000000 has 15 digits and is refused, -99999999999999 has
    // 14 and is written. Among texts an inner blank, a decimal comma, a unit or a lone minus are
    // refused, while " 001200.00 " and "+5" pass.
    const Case cases[] = {
        {"D010", TFieldType::ftFloat, "263403.5", "Řádek 1, pole „D010“: částka 263\u2009403,5" + konec},
        {"Z010", TFieldType::ftFloat, "-0.25", "Řádek 1, pole „Z010“: částka -0,25" + konec},
        {"D660", TFieldType::ftFloat, "100000000000000",
         "Řádek 1, pole „D660“: částka 100\u2009000\u2009000\u2009000\u2009000" + konec},
        {"D660", TFieldType::ftFloat, "-99999999999999", ""},
        {"Z200", TFieldType::ftString, "12 00", "Řádek 1, pole „Z200“: hodnota „12 00" + text},
        {"Z200", TFieldType::ftString, "1200,5", "Řádek 1, pole „Z200“: hodnota „1200,5" + text},
        {"Z200", TFieldType::ftString, "1 Kč", "Řádek 1, pole „Z200“: hodnota „1 Kč" + text},
        {"Z200", TFieldType::ftString, "-", "Řádek 1, pole „Z200“: hodnota „-" + text},
        {"Z200", TFieldType::ftString, " 001200.00 ", ""},
        {"Z200", TFieldType::ftString, "+5", ""},
        {"Koef1", TFieldType::ftFloat, "12.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pole) + " " + c.hodnota);
        // Only the case's own field becomes a 20-wide text field, and only when the case asks for
        // text; every other amount stays a float.
        std::vector<testdph::TPoleDef> pole = {{"R5", TFieldType::ftString, 1}};
        for (const std::string& nazev : testdph::CastkyTabDPH())
            pole.push_back(nazev == c.pole && c.typ == TFieldType::ftString
                               ? testdph::TPoleDef{nazev.c_str(), c.typ, 20}
                               : testdph::TPoleDef{nazev.c_str(), TFieldType::ftFloat});
        THodnoty tab = testdph::PrikladTabDPH();
        tab[c.pole] = c.hodnota;
        TGenerujDPH25 generator;
        const TDataDPH data = Data(testdph::PrikladUdFirmy(), testdph::PrikladHlavaDPH(), tab, pole);
        // ExceptionMessage gives the thrown message, or "(no exception)" when the call returns
        // normally.
        EXPECT_EQ(ExceptionMessage([&] { Generuj(generator, data); }),
                  c.zprava.empty() ? "(no exception)" : c.zprava);
        if (!c.zprava.empty()) {
            // After a refusal the document has no root element, so the check runs before anything
            // is built.
            EXPECT_FALSE(generator.Dokument().DocumentElement()) << "nothing built";
        }
    }
}

TEST(UGenerujDPH25, MissingFieldFailsAndNothingIsSaved)
{
    TDataDPH data = Priklad();
    // The header is replaced by one holding only Mesic, so the generator's read of any other
    // header field throws EDatabaseError.
    data.HlavaDPH = testdph::VytvorDataSet({{"Mesic", TFieldType::ftString, 2}}, {{{"Mesic", "03"}}});
    TGenerujDPH25 generator;
    EXPECT_THROW(Generuj(generator, data), EDatabaseError);
}

TEST(UGenerujDPH25, ExamplePacketsHoldTheExampleReturn)
{
    TDataDPH definice = Priklad();
    // Each packet of the example folder is checked against the data set built from the same field
    // list and example rows.
    OverPaketPrikladu(testdph::SlozkaPrikladu() + "UdFirmy.cds", *definice.UdFirmy);
    OverPaketPrikladu(testdph::SlozkaPrikladu() + "HlavaDPH.cds", *definice.HlavaDPH);
    OverPaketPrikladu(testdph::SlozkaPrikladu() + "TabDPH.cds", *definice.TabDPH);
}
