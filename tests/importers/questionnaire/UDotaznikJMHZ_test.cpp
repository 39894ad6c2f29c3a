#include "importers/questionnaire/UDotaznikJMHZ.h"

#include "platform/core/types/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Chyba(const std::string& text)
{
    TDotaznikJMHZ dotaznik;
    try {
        NactiDotaznikZJSON(dotaznik, text);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(TDotaznikJMHZ, HasTheReadersFieldsInOrder)
{
    const auto& nazvy = TDotaznikJMHZ::NazvyPolozek();
    ASSERT_EQ(nazvy.size(), 118u);
    EXPECT_EQ(nazvy.front(), "Titul");
    EXPECT_EQ(nazvy[13], "BydlisteCP");
    EXPECT_EQ(nazvy.back(), "Datum");
}

TEST(TDotaznikJMHZ, ReadsMembersWhateverTheirLetterCase)
{
    TDotaznikJMHZ dotaznik;
    NactiDotaznikZJSON(dotaznik, "\xEF\xBB\xBF"
                                 R"({"JMENO": "Jan", "rodnecislo": "850101/1234",
        "PasCisloTyp": "P1", "Neznamy": [1, 2], "KodMistaPrace": "12"})");
    EXPECT_EQ(dotaznik.Jmeno, "Jan");
    EXPECT_EQ(dotaznik.RodneCislo, "850101/1234");
    EXPECT_EQ(dotaznik.PasCisloTyp, "P1");
    EXPECT_EQ(dotaznik.KodMistaPrace, "12");
    EXPECT_EQ(dotaznik.Prijmeni, "");
    ASSERT_NE(dotaznik.Polozka("kodmistaprace"), nullptr);
    EXPECT_EQ(*dotaznik.Polozka("kodmistaprace"), "12");
    EXPECT_EQ(dotaznik.Polozka("Neznamy"), nullptr);
}

TEST(TDotaznikJMHZ, MemberSpelledExactlyWinsOverOtherLetterCase)
{
    TDotaznikJMHZ dotaznik;
    NactiDotaznikZJSON(dotaznik,
                       R"({"jmeno": "spatne", "Jmeno": "Jan", "PRIJMENI": "Novak", "prijmeni": "x"})");
    EXPECT_EQ(dotaznik.Jmeno, "Jan");
    EXPECT_EQ(dotaznik.Prijmeni, "Novak");
}

TEST(TDotaznikJMHZ, MembersThatAreNotStringsKeepTheirJsonSpelling)
{
    TDotaznikJMHZ dotaznik;
    NactiDotaznikZJSON(dotaznik, R"({"KodMistaPrace": 123456, "KodPracPozice": 2411.5, "Telefon": -42,
        "Vedouci": true, "JeExekuce": false, "Titul": null, "Email": 1e3})");
    EXPECT_EQ(dotaznik.KodMistaPrace, "123456");
    EXPECT_EQ(dotaznik.KodPracPozice, "2411.5");
    EXPECT_EQ(dotaznik.Telefon, "-42");
    EXPECT_EQ(dotaznik.Vedouci, "true");
    EXPECT_EQ(dotaznik.JeExekuce, "false");
    EXPECT_EQ(dotaznik.Titul, "");
    EXPECT_EQ(dotaznik.Email, "1000");
}

TEST(TDotaznikJMHZ, RefusesTextThatIsNotOneObjectOfAnswers)
{
    struct Case
    {
        const char* text;
        const char* zprava;
    };
    const Case cases[] = {
        {R"({"Jmeno": ["Jan"]})", "Položka \"Jmeno\" dotazníku neobsahuje text ani číslo"},
        {R"({"jmeno": {"a": 1}})", "Položka \"jmeno\" dotazníku neobsahuje text ani číslo"},
        {R"(["Jan"])", "Text dotazníku není objekt JSON"},
        {R"("Jan")", "Text dotazníku není objekt JSON"},
        {R"({"Jmeno": "Jan")", "Text dotazníku není platný JSON (bajt 16)"},
        {"", "Text dotazníku není platný JSON (bajt 1)"},
        {"{\"Jmeno\": \"\xC3\"}", "Text dotazníku není platný JSON (bajt 13)"},
        {R"({"Jmeno": 1e999})", "Text dotazníku není platný JSON (číslo mimo rozsah)"},
        {R"({"Jmeno": -1E+400})", "Text dotazníku není platný JSON (číslo mimo rozsah)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Chyba(c.text), c.zprava);
    }
}
