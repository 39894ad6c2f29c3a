// Every financial-administration filing with a shipped schema, on its bundled example changed by one value
// near an edge the schema or the form draws: the save either gives a file the authority's schema accepts,
// or is refused before anything is written by a message naming the row or the field. Never an invalid file.
#include "forms/tax/FormulareZPrikladu.h"
#include "platform/core/types/Exception.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/TestFiles.h"

#include <string>

#include <gtest/gtest.h>

using namespace testformulare;

// Each case opens fresh copies of its form's example packets, so one case's change never reaches
// the next. A case passes in one of two ways. When it names a refusal, that text only has to
// appear somewhere in the thrown message. Otherwise the save must throw nothing and its text must
// pass the form's schema.
TEST(HraniceFormularu, ANearEdgeValueGivesAValidFileOrARefusalNamingRowAndField)
{
    struct Case
    {
        const char* nazev;
        // A reference to one of the inline TFormular constants, which outlive the test. Klic picks
        // the example folder, Schema the file to validate against, and Generator wires the packets
        // into a fresh generator.
        const TFormular& formular;
        // Runs on the packets before the generator is built. Beze leaves the example as shipped,
        // and Zmeny applies its changes in order.
        TZmena zmena;
        const char* odmitnuti; // nullptr: the file must be valid
    };
    // The refusal texts are fragments naming the row and field. For example, KodDPH "1" on row 4
    // of an A4 row only has to produce "na řádku 4 (oddíl A4".
    const Case cases[] = {
        {"VAT return example", DPHDP3, Beze, nullptr},
        {"VAT return without a representative", DPHDP3, BezZastupce(), nullptr},
        {"VAT return, natural-person representative without IČ", DPHDP3, ZastupceFyzickaOsoba(), nullptr},
        {"control statement without a representative", DPHKH1, BezZastupce(), nullptr},
        {"control statement example", DPHKH1, Beze, nullptr},
        {"A4 row with a one-character code", DPHKH1, Pole("RadkyKHl.cds", 4, "KodDPH", "1"),
         "na řádku 4 (oddíl A4"},
        {"A4 row with a two-character code", DPHKH1, Pole("RadkyKHl.cds", 4, "KodDPH", "02"), nullptr},
        {"row with a base but no section", DPHKH1, Pole("RadkyKHl.cds", 2, "OddilDPH", ""),
         "Chybí oddíl kontrolního hlášení (pole \"OddilDPH\") na řádku 2"},
        {"row wholly empty, without a section", DPHKH1,
         Zmeny({Pole("RadkyKHl.cds", 2, "OddilDPH", ""), Pole("RadkyKHl.cds", 2, "DokladKH", ""),
                Pole("RadkyKHl.cds", 2, "DIC", ""), Pole("RadkyKHl.cds", 2, "DatumKH", nullptr),
                Pole("RadkyKHl.cds", 2, "Zaklad1", "0"), Pole("RadkyKHl.cds", 2, "Zaklad2", "0"),
                Pole("RadkyKHl.cds", 2, "DPH1", "0"), Pole("RadkyKHl.cds", 2, "DPH2", "0")}),
         nullptr},
        {"row with a document, a tax ID and a date but no section and no amount", DPHKH1,
         Zmeny({Pole("RadkyKHl.cds", 2, "OddilDPH", ""), Pole("RadkyKHl.cds", 2, "Zaklad1", "0"),
                Pole("RadkyKHl.cds", 2, "Zaklad2", "0"), Pole("RadkyKHl.cds", 2, "DPH1", "0"),
                Pole("RadkyKHl.cds", 2, "DPH2", "0")}),
         "Chybí oddíl kontrolního hlášení (pole \"OddilDPH\") na řádku 2"},
        {"row dated in the year 1", DPHKH1, Pole("RadkyKHl.cds", 3, "DatumKH", "01.01.0001"),
         "Řádek 3: pole \"DatumKH\" obsahuje neplatné datum 01.01.0001"},
        {"EC sales list example", DPHSHV, Beze, nullptr},
        {"EC sales list without a representative", DPHSHV, BezZastupce(), nullptr},
        {"EC sales list, natural-person representative without IČ", DPHSHV, ZastupceFyzickaOsoba(), nullptr},
        {"monthly bonus example", DPZMB1, Beze, nullptr},
        {"annual bonus example", DPZDB1, Beze, nullptr},
        {"statements example", DPPDP9, Beze, nullptr},
        {"association's statements example", DPPDP9Ne, Beze, nullptr},
        {"withholding settlement example", DPSVD2, Beze, nullptr},
        {"withholding settlement, tax ID of ten digits", DPSVD2,
         Pole("VyucSrazDane.cds", 1, "DIC", "CZ1234567890"), nullptr},
        {"withholding settlement, tax ID of eleven digits", DPSVD2,
         Pole("VyucSrazDane.cds", 1, "DIC", "CZ12345678901"), "Řádek 1 souboru VyucSrazDane.cds, pole „DIC“"},
        {"advance settlement example", DPZVD6, Beze, nullptr},
        {"advance settlement, tax ID of eleven digits", DPZVD6,
         Pole("VyucZalDane.cds", 1, "DIC", "CZ12345678901"), "Řádek 1 souboru VyucZalDane.cds, pole „DIC“"},
        {"employee without a birth date", DPZVD6, Pole("Zamestnanci.cds", 2, "DenNarozeni", nullptr),
         "řádku 2: pole \"DenNarozeni\""},
        {"employee's income in haléře", DPZVD6, Pole("Zamestnanci.cds", 1, "KcPrijmy", "312000.5"),
         "řádku 1: pole \"KcPrijmy\""},
        {"employee's negative advances", DPZVD6, Pole("Zamestnanci.cds", 1, "KcZalohy", "-100"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Each packet is copied from the example folder on first access into this object's own
        // temporary folder, so the shipped examples stay unchanged.
        TPakety pakety(c.formular.Klic);
        // The change must come before Generator. The generator reads the same TPakety, so it
        // receives the data sets already opened and changed.
        c.zmena(pakety);
        auto generator = c.formular.Generator(pakety);
        std::string chyba;
        try {
            // Only Exception is caught, so any other exception ends the test.
            generator->Generuj();
        } catch (const Exception& e) {
            chyba = e.what();
        }
        if (c.odmitnuti) {
            EXPECT_NE(chyba.find(c.odmitnuti), std::string::npos) << chyba;
            // A refused save has produced no document to validate.
            continue;
        }
        // ASSERT returns from the test, so the first unexpected refusal also skips every later
        // case.
        ASSERT_EQ(chyba, "");
        const TXmlSchema schema(Schema(c.formular.Schema), "");
        const auto nevalidni = schema.Validate(generator->Xml());
        // gtest evaluates the streamed message only when the check fails, so nevalidni is
        // dereferenced only when it actually holds a finding.
        EXPECT_FALSE(nevalidni.has_value()) << "line " << nevalidni->Line << ": " << nevalidni->Reason;
    }
}

// Each case sets one date field of the example to 01.01.1800 and expects the exact refusal text
// naming its row and field.
TEST(HraniceFormularu, EveryWriterOfADateRefusesADateBefore1900)
{
    // One row per writer that puts a date into a filing: each must ask the frame's rule itself, so that a
    // damaged date never reaches the authority as "01.01.1800".
    struct Case
    {
        const char* nazev;
        const TFormular& formular;
        const char* soubor;
        int radek;
        const char* pole;
    };
    const Case cases[] = {
        {"VAT return, header through the direct writer", DPHDP3, "HlavaDPH.cds", 1, "Datum"},
        {"control statement, its header", DPHKH1, "HlavaDPH.cds", 1, "Datum"},
        {"control statement, a row", DPHKH1, "RadkyKHl.cds", 2, "DatumKH"},
        {"control statement, the representative's birth date", DPHKH1, "UdFirmy.cds", 1, "ZastDatNar"},
        {"EC sales list, header", DPHSHV, "HlavaSHl.cds", 1, "Datum"},
        {"reverse-charge listing, a row", DPHEVD, "RadkyPr.cds", 2, "Datum"},
        {"monthly bonus request", DPZMB1, "Bonus.cds", 1, "R4Den"},
        {"annual bonus request", DPZDB1, "Bonus.cds", 1, "R4Den"},
        {"withholding settlement", DPSVD2, "VyucSrazDane.cds", 1, "DatumVyuctovani"},
        {"advance settlement, an employee's birth date", DPZVD6, "Zamestnanci.cds", 2, "DenNarozeni"},
        {"advance settlement, a refund request", DPZVD6, "VyucZalDane.cds", 1, "DenZadosti1"},
        {"statements", DPPDP9, "UdFirmy.cds", 1, "DatumOd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        TPakety pakety(c.formular.Klic);
        // Stops the test if the example's field is not a date. Otherwise the 1800 text would be
        // stored as plain text, and the case would not exercise any date writer.
        const TFieldType typ = (*pakety[c.soubor]).FieldByName(c.pole)->DataType();
        ASSERT_TRUE(typ == TFieldType::ftDate || typ == TFieldType::ftDateTime ||
                    typ == TFieldType::ftTimeStamp)
            << "the example's field is no date";
        // Builds the change and applies it to the packets at once.
        Pole(c.soubor, c.radek, c.pole, "01.01.1800")(pakety);
        auto generator = c.formular.Generator(pakety);
        std::string chyba;
        try {
            generator->Generuj();
            // Xml() sits inside the try as well, so a refusal raised while writing the text counts
            // the same as one raised by Generuj.
            generator->Xml();
        } catch (const Exception& e) {
            chyba = e.what();
        }
        // An exact match, so a save that succeeds (empty chyba) also fails. For the control
        // statement row, the expected text is "Řádek 2: pole "DatumKH" obsahuje neplatné datum
        // 01.01.1800".
        EXPECT_EQ(chyba, "Řádek " + std::to_string(c.radek) + ": pole \"" + c.pole +
                             "\" obsahuje neplatné datum 01.01.1800");
    }
}
