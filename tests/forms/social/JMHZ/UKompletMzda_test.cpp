/*
 * Tests TKompletMzda, which gathers an employee's payroll records added by pointer with
 * PridejMzdu. The record with HlCisPrac 0 is the main one: it alone supplies the number, the name,
 * the flags and amounts such as ZvyhodDeti and DanPrijmu. Income fields such as UhrnPrijmu take
 * the value of the last record added. ZdrPoj, ZdrPojPod and ExekuceKc are summed over all records,
 * and the sum is checked for overflow when it is read. Dependants added with PridejDite are
 * counted as allowance children or as other persons.
 */
#include "forms/social/JMHZ/UKompletMzda.h"

#include "platform/core/types/Exception.h"

#include <gtest/gtest.h>

namespace {

// Builds a record whose four income fields all hold uhrn and whose ZdrPoj and ExekuceKc hold
// zdrPoj, with ZdrPojPod twice that. This lets sums and last values be told apart.
TMzda Mzda(int cisPrac, int hlCisPrac, const char* uhrn, const char* zdrPoj)
{
    TMzda m;
    m.CisPrac = cisPrac;
    m.HlCisPrac = hlCisPrac;
    m.Prijmeni = "Novák";
    m.Jmeno = "Jan";
    m.UhrnPrijmu = Currency::Parse(uhrn);
    m.OdmenyNerezCel = Currency::Parse(uhrn);
    m.OsvobozPrijmy = Currency::Parse(uhrn);
    m.CistyPrijem = Currency::Parse(uhrn);
    m.ZdrPoj = Currency::Parse(zdrPoj);
    m.ZdrPojPod = Currency::Parse(zdrPoj) * 2;
    m.ExekuceKc = Currency::Parse(zdrPoj);
    return m;
}

// A dependant with only the two fields the counting test varies: the code and the allowance flag.
TDeti Osoba(const char* kod, bool uplatSniz)
{
    TDeti d;
    d.Kod = kod;
    d.UplatSniz = uplatSniz;
    return d;
}

} // namespace

TEST(KompletMzda, MainRecordAloneGivesMainLastAndSum)
{
    // HlCisPrac 0 marks this as the main record.
    TMzda hlavni = Mzda(7, 0, "30000", "1350.5");
    hlavni.Prohlaseni = true;
    hlavni.DanPrijmu = Currency::FromInt(4500);
    TKompletMzda zamestnanec;
    zamestnanec.PridejMzdu(&hlavni);

    EXPECT_EQ(zamestnanec.CisPrac(), 7);
    EXPECT_EQ(zamestnanec.PriJmeno(), "Novák Jan");
    EXPECT_TRUE(zamestnanec.Prohlaseni());
    EXPECT_EQ(zamestnanec.DanPrijmu(), Currency::FromInt(4500));
    EXPECT_EQ(zamestnanec.UhrnPrijmu(), Currency::FromInt(30000));
    EXPECT_EQ(zamestnanec.ZdrPoj(), Currency::Parse("1350.5"));
    // The helper sets ZdrPojPod to twice ZdrPoj: 1350.5 × 2 = 2701.
    EXPECT_EQ(zamestnanec.ZdrPojPod(), Currency::Parse("2701"));
}

TEST(KompletMzda, SecondaryRecordsGiveLastValuesAndAddToSums)
{
    // Tiny amounts show that the sums keep the fourth decimal: 0.0001 + 0.0002 + 0.0003 = 0.0006,
    // and twice each gives 0.0012 for ZdrPojPod.
    TMzda hlavni = Mzda(7, 0, "30000", "0.0001");
    hlavni.ZvyhodDeti = Currency::FromInt(1267);
    hlavni.Srazkova = true;
    TMzda vedlejsi1 = Mzda(70, 7, "38000", "0.0002");
    vedlejsi1.ZvyhodDeti = Currency::FromInt(99);
    TMzda vedlejsi2 = Mzda(71, 7, "41000.25", "0.0003");
    vedlejsi2.Prijmeni = "Jiný";
    TKompletMzda zamestnanec;
    zamestnanec.PridejMzdu(&hlavni);
    zamestnanec.PridejMzdu(&vedlejsi1);
    zamestnanec.PridejMzdu(&vedlejsi2);

    const Currency posledni = Currency::Parse("41000.25");
    EXPECT_EQ(zamestnanec.UhrnPrijmu(), posledni);
    EXPECT_EQ(zamestnanec.OdmenyNerezCel(), posledni);
    EXPECT_EQ(zamestnanec.OsvobozPrijmy(), posledni);
    EXPECT_EQ(zamestnanec.CistyPrijem(), posledni);
    // Only the main record's ZvyhodDeti counts; the 99 on the first secondary record is not taken.
    EXPECT_EQ(zamestnanec.ZvyhodDeti(), Currency::FromInt(1267));
    EXPECT_TRUE(zamestnanec.Srazkova());
    // Sums are exact in four decimals.
    EXPECT_EQ(zamestnanec.ZdrPoj(), Currency::Parse("0.0006"));
    EXPECT_EQ(zamestnanec.ZdrPojPod(), Currency::Parse("0.0012"));
    EXPECT_EQ(zamestnanec.ExekuceKc(), Currency::Parse("0.0006"));
    // Secondary records change neither the number nor the name.
    EXPECT_EQ(zamestnanec.CisPrac(), 7);
    EXPECT_EQ(zamestnanec.PriJmeno(), "Novák Jan");
    EXPECT_EQ(zamestnanec.SeznamMezd().size(), 3u);
}

TEST(KompletMzda, ASumBeyondWhatAnAmountHoldsIsRefusedNamingTheEmployeeAndTheField)
{
    TMzda hlavni = Mzda(7, 0, "30000", "0");
    TMzda vedlejsi = Mzda(70, 7, "30000", "0");
    // Two amounts of 9×10^14 add to 1.8×10^15, above the largest amount the message names. Reading
    // the sum throws instead of returning a wrapped value.
    hlavni.ZdrPoj = vedlejsi.ZdrPoj = Currency::Parse("900000000000000");
    TKompletMzda zamestnanec;
    zamestnanec.PridejMzdu(&hlavni);
    zamestnanec.PridejMzdu(&vedlejsi);
    try {
        // Adding the records did not throw; the check happens only when the sum is read.
        zamestnanec.ZdrPoj();
        ADD_FAILURE() << "summed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Zaměstnanec číslo 7, pole „ZdrPoj“: součet za všechny mzdy zaměstnance přesahuje "
                  "největší částku 922\u2009337\u2009203\u2009685\u2009477,5807. Zkontrolujte částky "
                  "tohoto pole u mezd zaměstnance.");
    }
}

TEST(KompletMzda, OnlySecondaryRecordsLeaveMainValuesEmpty)
{
    TMzda vedlejsi = Mzda(70, 7, "38000", "100");
    vedlejsi.Prohlaseni = true;
    vedlejsi.Exekuce = true;
    vedlejsi.DanPoSleve = Currency::FromInt(5);
    TKompletMzda zamestnanec;
    zamestnanec.PridejMzdu(&vedlejsi);

    // Without a main record, a secondary record's flags and DanPoSleve are not taken, and number
    // and name stay empty. The last-value income fields still read it, giving 38000.
    EXPECT_FALSE(zamestnanec.Prohlaseni());
    EXPECT_FALSE(zamestnanec.Exekuce());
    EXPECT_EQ(zamestnanec.DanPoSleve(), Currency());
    EXPECT_EQ(zamestnanec.CisPrac(), 0);
    EXPECT_EQ(zamestnanec.PriJmeno(), "");
    EXPECT_EQ(zamestnanec.UhrnPrijmu(), Currency::FromInt(38000));
}

TEST(KompletMzda, EmptyEmployeeReadsZero)
{
    // With no records at all, amounts read zero, the discount pointer is null and the payment day
    // is 0.
    const TKompletMzda zamestnanec;
    EXPECT_EQ(zamestnanec.UhrnPrijmu(), Currency());
    EXPECT_EQ(zamestnanec.ZdrPoj(), Currency());
    EXPECT_EQ(zamestnanec.SlevaSP(), nullptr);
    EXPECT_EQ(zamestnanec.DenUhradyUP(), 0);
}

TEST(KompletMzda, NameIsSurnameBlankFirstNameAsRead)
{
    TMzda hlavni = Mzda(7, 0, "1", "1");
    hlavni.Prijmeni = "Nová ";
    hlavni.Jmeno = " Eva";
    TKompletMzda zamestnanec;
    zamestnanec.PridejMzdu(&hlavni);
    // The surname, one blank and the first name are joined as stored, with no trimming: "Nová " +
    // " " + " Eva" gives three blanks in the middle.
    EXPECT_EQ(zamestnanec.PriJmeno(), "Nová   Eva");
}

TEST(KompletMzda, CountsChildrenForTheAllowanceAndOtherPersons)
{
    struct Case
    {
        std::vector<TDeti> osoby;
        int deti;
        int jine;
    };
    // Each case lists dependants, then the expected child and other-person counts. Only the exact
    // code "J" counts as another person: "j", "JJ" and "" do not, while "J" counts whatever its
    // flag and each time it appears. "1" and "2" with the flag count as children, and of "1x", "4"
    // and "0" just one does.
    const Case cases[] = {
        {{Osoba("1", true), Osoba("2", true), Osoba("3", false)}, 2, 0},
        {{Osoba("1x", true), Osoba("4", true), Osoba("0", true)}, 1, 0},
        {{Osoba("J", true), Osoba("j", true), Osoba("JJ", true), Osoba("", true)}, 0, 1},
        {{Osoba("J", false), Osoba("J", false), Osoba("2", true)}, 1, 2},
    };
    for (const auto& c : cases) {
        TKompletMzda zamestnanec;
        for (const auto& osoba : c.osoby)
            zamestnanec.PridejDite(&osoba);
        EXPECT_EQ(zamestnanec.PocetZvyhodDeti(), c.deti);
        EXPECT_EQ(zamestnanec.PocetJinaOsoba(), c.jine);
    }
}
