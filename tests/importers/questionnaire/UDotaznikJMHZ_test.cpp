/*
 * Checks how NactiDotaznikZJSON fills a TDotaznikJMHZ from JSON text. It covers the fixed list of
 * field names, member names matched whatever their letter case with an exact spelling preferred,
 * and scalars stored as text. It also checks the messages thrown for malformed text, for answers
 * that are arrays or objects, and for texts holding more keys than MaxPolozekJSON.
 */
#include "importers/questionnaire/UDotaznikJMHZ.h"

#include "platform/core/types/Exception.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// Returns the thrown message, or "(no error)" when reading succeeds, so a table of cases can
// compare messages in one EXPECT_EQ.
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
    // The text starts with a UTF-8 byte order mark, which must be skipped. The unknown member
    // Neznamy is ignored although it holds an array, which a known member may not hold.
    NactiDotaznikZJSON(dotaznik, "\xEF\xBB\xBF"
                                 R"({"JMENO": "Jan", "rodnecislo": "850101/1234",
        "PasCisloTyp": "P1", "Neznamy": [1, 2], "KodMistaPrace": "12"})");
    EXPECT_EQ(dotaznik.Jmeno, "Jan");
    EXPECT_EQ(dotaznik.RodneCislo, "850101/1234");
    EXPECT_EQ(dotaznik.PasCisloTyp, "P1");
    EXPECT_EQ(dotaznik.KodMistaPrace, "12");
    EXPECT_EQ(dotaznik.Prijmeni, "");
    // Polozka finds a field by name whatever its letter case, and returns null for a name that is
    // not a field.
    ASSERT_NE(dotaznik.Polozka("kodmistaprace"), nullptr);
    EXPECT_EQ(*dotaznik.Polozka("kodmistaprace"), "12");
    EXPECT_EQ(dotaznik.Polozka("Neznamy"), nullptr);
}

TEST(TDotaznikJMHZ, MemberSpelledExactlyWinsOverOtherLetterCase)
{
    TDotaznikJMHZ dotaznik;
    // jmeno comes before Jmeno, yet Jmeno wins. Neither PRIJMENI nor prijmeni is spelled exactly,
    // so the first one in the text, Novak, is kept.
    NactiDotaznikZJSON(dotaznik,
                       R"({"jmeno": "spatne", "Jmeno": "Jan", "PRIJMENI": "Novak", "prijmeni": "x"})");
    EXPECT_EQ(dotaznik.Jmeno, "Jan");
    EXPECT_EQ(dotaznik.Prijmeni, "Novak");
}

TEST(TDotaznikJMHZ, MembersThatAreNotStringsKeepTheirJsonSpelling)
{
    TDotaznikJMHZ dotaznik;
    // Numbers keep their digits, except that 1e3 becomes 1000. null leaves the field empty, and
    // booleans become true or false.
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
    // Byte positions count from 1: the 15-byte unclosed object fails at byte 16, the empty text at
    // byte 1, and the lone lead byte \xC3 sits at byte 13. A refused member is named as spelled in
    // the text, so jmeno stays lower case.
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

namespace {

// A JSON object of `pocet` members "k0", "k1"... before the members given, each holding a number.
std::string MnohoClenu(std::size_t pocet, const std::string& dalsi = {})
{
    std::string text = "{";
    for (std::size_t i = 0; i < pocet; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + dalsi + "}";
}

} // namespace

TEST(TDotaznikJMHZ, RefusesMoreKeysThanTheCapNamingTheFile)
{
    struct Case
    {
        const char* popis;
        std::string text;
        const char* soubor;
        std::string zprava;
    };
    const std::string vice = "víc než " + std::to_string(MaxPolozekJSON) + " položek";
    // Keys count at every depth: the flat case holds MaxPolozekJSON + 1 keys and the nested one
    // MaxPolozekJSON + 2. The file is named when one is given; otherwise the message says Text
    // dotazníku.
    const Case cases[] = {
        {"flat", MnohoClenu(MaxPolozekJSON, "\"Jmeno\":\"Jan\""), "/data/dotaznik1.json",
         "Soubor JSON dotazníku /data/dotaznik1.json má " + vice},
        {"nested in a member", "{\"Jmeno\":\"Jan\",\"x\":[" + MnohoClenu(MaxPolozekJSON) + "]}",
         "/data/dotaznik2.json", "Soubor JSON dotazníku /data/dotaznik2.json má " + vice},
        {"no file named", MnohoClenu(MaxPolozekJSON + 1), "", "Text dotazníku má " + vice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popis);
        TDotaznikJMHZ dotaznik;
        std::string zprava = "(no error)";
        try {
            NactiDotaznikZJSON(dotaznik, c.text, c.soubor);
        } catch (const Exception& e) {
            zprava = e.Message();
        }
        EXPECT_EQ(zprava, c.zprava);
    }
}

TEST(TDotaznikJMHZ, ReadsTheLargestAllowedTextAsASmallOne)
{
    // As many keys as allowed, the answers among them spelled in several ways and repeated: an exact
    // spelling wins, otherwise the first spelling in the text, and a repeated member keeps its last value.
    const std::string answers = R"("PRIJMENI":"Novak","prijmeni":"x","jmeno":"spatne","Jmeno":"Petr",)"
                                R"("Jmeno":"Jan","Titul":"Ing.","Email":[1,{"a":1}])";
    // MaxPolozekJSON - 9 generated keys, plus seven answer members, the key a inside Email and
    // pole inserted below, make exactly MaxPolozekJSON keys, so the cap is reached but not passed.
    std::string text = MnohoClenu(MaxPolozekJSON - 9, answers);
    // A long array holds no keys: it is read but not counted.
    std::string nuly = "0";
    for (int i = 1; i < 1'000'000; ++i)
        nuly += ",0";
    text.insert(1, "\"pole\":[" + nuly + "],");
    TDotaznikJMHZ dotaznik;
    try {
        NactiDotaznikZJSON(dotaznik, text, "/data/dotaznik1.json");
        FAIL() << "an answer holding an array is refused";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Položka \"Email\" dotazníku neobsahuje text ani číslo");
    }
    // Replaces the 19 characters of Email and its array with a string, which also drops the nested
    // key a. The answers are then read as the comment at the top of the test says.
    text.replace(text.find(R"("Email":[1,{"a":1}])"), 19, R"("Email":"a@b.cz")");
    TDotaznikJMHZ prijaty;
    NactiDotaznikZJSON(prijaty, text, "/data/dotaznik1.json");
    EXPECT_EQ(prijaty.Prijmeni, "Novak");
    EXPECT_EQ(prijaty.Jmeno, "Jan");
    EXPECT_EQ(prijaty.Titul, "Ing.");
    EXPECT_EQ(prijaty.Email, "a@b.cz");
}
