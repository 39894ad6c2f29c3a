/*
 * Tests the functions that turn the current row of a client data set into payroll, dependant and
 * discount objects. Field tables (PoleMzdy, PoleDeti, PoleSlevySP) give each field's name and how
 * it is read. Rows are built with the TJmhzDataSets helpers and checked per kind of field: text,
 * flags, integers, floats, amounts, dates, day counts. Further checks cover null fields, a field
 * missing from the data set, a value that does not convert, and the order and size of the tables.
 */
#include "forms/social/JMHZ/UMapovaniCDSNaObjekt.h"

#include "support/TJmhzDataSets.h"

#include <gtest/gtest.h>

TEST(MapovaniCDSNaObjekt, ReadsEveryKindOfPayrollFieldFromTheCurrentRow)
{
    TJmhzDataSets d;
    // Two rows, so reading the second one proves the function uses the current row and leaves the
    // cursor there.
    d.PridejMzdu(1, 0, "1");
    // One override of each kind: text with blanks, a flag, an integer, a float, an amount, a date
    // with a time part, day counts, a negative amount and the smallest amount step.
    d.PridejMzdu(2, 1, "K",
                 {{"TypPodani", "O"},
                  {"Obec", " Brno "},
                  {"PrispevekUP", true},
                  {"NastrojUP", 4},
                  {"FondStanoveny", 168.33333},
                  {"ZuctMzda", Kc("12345.6789")},
                  {"PojisteniOd", Variant::FromDate(EncodeDate(2026, 3, 2) + 0.25)},
                  {"DnuNemoci", 1.23456},
                  {"DnyOmlAbsence", 2.5},
                  {"SlevaSocZam", Kc("-1.5")},
                  {"ZdrPoj", Kc("0.0001")}});
    // Moves to the second row, the one under test.
    d.Mzdy.First();
    d.Mzdy.Next();

    const auto mzda = VytvorMzdazDataSetu(d.Mzdy);
    EXPECT_EQ(mzda->CisPrac, 2);
    EXPECT_EQ(mzda->HlCisPrac, 1);
    EXPECT_EQ(mzda->TypPodani, "O");
    EXPECT_EQ(mzda->Obec, " Brno "); // text as stored
    EXPECT_EQ(mzda->DruhCin, "K");
    EXPECT_TRUE(mzda->PrispevekUP);
    EXPECT_EQ(mzda->NastrojUP, 4);
    EXPECT_DOUBLE_EQ(mzda->FondStanoveny, 168.33333); // float fields keep every digit
    EXPECT_EQ(mzda->ZuctMzda, Currency::Parse("12345.6789"));
    EXPECT_DOUBLE_EQ(mzda->PojisteniOd, EncodeDate(2026, 3, 2) + 0.25); // time part kept
    EXPECT_DOUBLE_EQ(mzda->DnuNemoci, 1.2346);                          // day counts go through four decimals
    EXPECT_DOUBLE_EQ(mzda->DnyOmlAbsence, 2.5);
    EXPECT_EQ(mzda->SlevaSocZam, Currency::Parse("-1.5"));
    EXPECT_EQ(mzda->ZdrPoj, Currency::Parse("0.0001"));
    // Fields not overridden keep what PridejMzdu filled in, such as the surname and PojisteniDo.
    EXPECT_EQ(mzda->Prijmeni, "Zaměstnanec");
    EXPECT_EQ(mzda->PojisteniDo, EncodeDate(2026, 3, 31));
    EXPECT_EQ(d.Mzdy.RecNo(), 2); // the data set is not moved
}

TEST(MapovaniCDSNaObjekt, NullFieldsReadAsZeroEmptyAndFalse)
{
    TJmhzDataSets d;
    // A row with only CisPrac set; every other field is null.
    PridejRadek(d.Mzdy, {{"CisPrac", 5}});
    const auto mzda = VytvorMzdazDataSetu(d.Mzdy);
    EXPECT_EQ(mzda->CisPrac, 5);
    // Null fields read as empty text, false, a zero date and a zero amount, without throwing.
    EXPECT_EQ(mzda->Guid, "");
    EXPECT_FALSE(mzda->Exekuce);
    EXPECT_EQ(mzda->PojisteniDo, 0);
    EXPECT_EQ(mzda->ZdrPoj, Currency());
}

TEST(MapovaniCDSNaObjekt, ReadsDependantsAndDiscounts)
{
    TJmhzDataSets d;
    // Sets all nine fields of the dependants table, as counted at the end of this file.
    PridejRadek(d.Deti, {{"CisPrac", 101},
                         {"Kod", "2"},
                         {"Jmeno", "Eliška"},
                         {"Prijmeni", "Nováková"},
                         {"DenNarozeni", Datum(2019, 10, 3)},
                         {"RodneCislo", "1960030012"},
                         {"ZTPP", true},
                         {"Snizeni", Kc("1267.5")},
                         {"UplatSniz", true}});
    // Sets all eleven fields of the discounts table, including a float working time and a month
    // kept as text with its leading zero.
    PridejRadek(d.SlevySP, {{"CisPrac", 103},
                            {"Jmeno", "Petr"},
                            {"Prijmeni", "Dvořák"},
                            {"DenNarozeni", Datum(1980, 1, 2)},
                            {"RodneCislo", "8001020003"},
                            {"ZakladSoc", Kc("9000")},
                            {"PojSocSleva", Kc("450")},
                            {"DuvodSlevy", "1"},
                            {"PracDoba", 20.5},
                            {"Mesic2", "03"},
                            {"Rok", 2026}});
    // Each table's row is read into its own object and checked field by field, dates compared
    // against EncodeDate values.
    const auto dite = VytvorDetizDataSetu(d.Deti);
    EXPECT_EQ(dite->CisPrac, 101);
    EXPECT_EQ(dite->Kod, "2");
    EXPECT_EQ(dite->Jmeno, "Eliška");
    EXPECT_EQ(dite->Prijmeni, "Nováková");
    EXPECT_EQ(dite->DenNarozeni, EncodeDate(2019, 10, 3));
    EXPECT_EQ(dite->RodneCislo, "1960030012");
    EXPECT_TRUE(dite->ZTPP);
    EXPECT_EQ(dite->Snizeni, Currency::Parse("1267.5"));
    EXPECT_TRUE(dite->UplatSniz);

    const auto sleva = VytvorSlevaSPzDataSetu(d.SlevySP);
    EXPECT_EQ(sleva->CisPrac, 103);
    EXPECT_EQ(sleva->Jmeno, "Petr");
    EXPECT_EQ(sleva->Prijmeni, "Dvořák");
    EXPECT_EQ(sleva->DenNarozeni, EncodeDate(1980, 1, 2));
    EXPECT_EQ(sleva->RodneCislo, "8001020003");
    EXPECT_EQ(sleva->ZakladSoc, Currency::FromInt(9000));
    EXPECT_EQ(sleva->PojSocSleva, Currency::FromInt(450));
    EXPECT_EQ(sleva->DuvodSlevy, "1");
    EXPECT_DOUBLE_EQ(sleva->PracDoba, 20.5);
    EXPECT_EQ(sleva->Mesic2, "03");
    EXPECT_EQ(sleva->Rok, 2026);
}

TEST(MapovaniCDSNaObjekt, MissingFieldNamesTheField)
{
    // The field left out of the definition is, in turn, the table's first, one from its middle and
    // its last.
    for (const char* chybi : {"CisPrac", "VyloucDoby18", "ZdrPoj"}) {
        SCOPED_TRACE(chybi);
        TClientDataSet mzdy;
        DefinujPole(mzdy, PoleMzdy(), chybi);
        mzdy.CreateDataSet();
        PridejRadek(mzdy, {{"DruhCin", "1"}});
        try {
            VytvorMzdazDataSetu(mzdy);
            FAIL() << "no error";
        } catch (const EDatabaseError& e) {
            // The data set's error for the missing field must carry that field's name.
            EXPECT_NE(std::string(e.what()).find(chybi), std::string::npos) << e.what();
        }
    }
}

TEST(MapovaniCDSNaObjekt, ValueThatDoesNotConvertRaisesTheDataSetError)
{
    TClientDataSet deti;
    // Every dependants field is defined as text, so the numeric CisPrac can hold "abc".
    for (const auto& pole : PoleDeti())
        deti.FieldDefs().Add(pole.Nazev, TFieldType::ftString, 20);
    deti.CreateDataSet();
    PridejRadek(deti, {{"CisPrac", "abc"}});
    // A value that does not convert propagates as EConvertError rather than being read as zero,
    // unlike a null.
    EXPECT_THROW(VytvorDetizDataSetu(deti), EConvertError);
}

TEST(MapovaniCDSNaObjekt, TablesListTheFieldsInTheirOrder)
{
    // 122 payroll fields. Entry 67 reads an amount into a double and entry 68 keeps it as an
    // amount, so the boundary between the two kinds lies between 67 and 68.
    ASSERT_EQ(PoleMzdy().size(), 122u);
    EXPECT_STREQ(PoleMzdy().front().Nazev, "CisPrac");
    EXPECT_STREQ(PoleMzdy()[50].Nazev, "VyloucDoby");
    EXPECT_EQ(PoleMzdy()[50].Cteni, TCteniPole::CastkaNaDouble);
    EXPECT_EQ(PoleMzdy()[67].Cteni, TCteniPole::CastkaNaDouble);
    EXPECT_EQ(PoleMzdy()[68].Cteni, TCteniPole::Castka);
    EXPECT_STREQ(PoleMzdy().back().Nazev, "ZdrPoj");
    EXPECT_EQ(PoleDeti().size(), 9u);
    EXPECT_EQ(PoleSlevySP().size(), 11u);
}
