/*
 * Checks how a questionnaire read from JSON becomes an employee record. Each case builds a
 * TDotaznikJMHZ from a JSON object and wraps it, with an employee number, in a TUdajeZamestnance.
 * It then reads one field back by its property name. The first test covers the per-field rules:
 * trimming, first letter, flags, first of several choices, zero-padded codes and dates. The others
 * cover a record built from the place-of-work code alone, the exception messages for numbers that
 * do not convert or fit, and that the source questionnaire stays reachable.
 */
#include "importers/questionnaire/UUdajeZamestnance.h"

#include "platform/core/types/Exception.h"
#include "platform/core/types/TDateTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every questionnaire needs a place-of-work code; the cases add their members after it.
std::unique_ptr<TUdajeZamestnance> Udaje(const std::string& clenove, int cisPrac = 7)
{
    auto dotaznik = std::make_unique<TDotaznikJMHZ>();
    // The case's members are spliced into the object after the required code, so an empty string
    // gives just {"KodMistaPrace": "1"}.
    NactiDotaznikZJSON(*dotaznik,
                       "{\"KodMistaPrace\": \"1\"" + (clenove.empty() ? "" : ", " + clenove) + "}");
    // The record takes ownership of the questionnaire, so the helper hands back one object that
    // holds both. The default number 7 is what the CisPrac case expects back.
    return std::make_unique<TUdajeZamestnance>(cisPrac, std::move(dotaznik));
}

// Finds the field through the record's property list rather than an accessor, so a table row can
// name any field as a plain string.
Variant Hodnota(const TUdajeZamestnance& udaje, const std::string& pole)
{
    for (const TPropertyInfo& property : udaje.Properties()) {
        if (property.Name == pole)
            return property.Get(udaje);
    }
    // An unknown field name records a non-fatal failure, and the remaining cases still run.
    ADD_FAILURE() << "the record has no field " << pole;
    return Variant();
}

// Builds a record only for its side effect. Returns the message of the platform Exception thrown
// while building it, or the marker "(no error)" when construction succeeds. Exceptions of any
// other type are not caught here and fail the test.
std::string ChybaPro(const std::string& clenove, int cisPrac = 7)
{
    try {
        Udaje(clenove, cisPrac);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(TUdajeZamestnance, MapsEveryRuleKind)
{
    struct Case
    {
        const char* clenove;
        const char* pole;
        Variant ocekavano;
    };
    // The Variant's type is part of each expectation: codes compare against std::int64_t, flags
    // against bool, dates against Variant::FromDate. Worked rows: " 2411 " is trimmed to "2411"
    // and then padded to "24110". " žena" gives "Ž", so the letter is taken after trimming and
    // upper-cased beyond ASCII, while Vzdelani keeps "ú" lower-case. "007" gives 7 and " +42 "
    // gives 42, so leading zeros and a plus sign pass. "29.02.1989" is no valid date and gives
    // FromDate(0), the same as empty or unparseable text.
    const Case cases[] = {
        // trimmed: blanks and control characters at both ends, inner blanks kept
        {R"("Jmeno": " \t Jan Petr\r\n")", "Jmeno", std::string("Jan Petr")},
        {R"("BydlisteUlice": " Dlouhá ")", "AdrUlice", std::string("Dlouhá")},
        {R"("PasCisloTyp": "X1 ")", "PasCislo", std::string("X1")},
        // first character only, upper-cased for the sex
        {R"("Pohlavi": " žena")", "Pohlavi", std::string("Ž")},
        {R"("Pohlavi": "muz")", "Pohlavi", std::string("M")},
        {R"("Pohlavi": "  ")", "Pohlavi", std::string()},
        {R"("Vzdelani": "Kvalifikace")", "Vzdelani", std::string("K")},
        {R"("Vzdelani": "ústřední")", "Vzdelani", std::string("ú")},
        {R"("PracovniDoba": " Plná ")", "PracovniDoba", std::string("Plná")},
        // slash and blank removal, each for its own field only
        {R"("RodneCislo": " 850101/1234 ")", "RodneCislo", std::string("8501011234")},
        {R"("BydlistePSC": "110 00")", "AdrPSC", std::string("11000")},
        {R"("KontaktPSC": "110 00")", "KonPSC", std::string("110 00")},
        // "Volba1" and "On" flags: exact text, letter case included, no trimming except JeExekuce
        {R"("Prohlaseni": "Volba1")", "Prohlaseni", true},
        {R"("Prohlaseni": "volba1")", "Prohlaseni", false},
        {R"("Prohlaseni": " Volba1")", "Prohlaseni", false},
        {R"("ZakladniSleva": "On")", "ZakladniSleva", true},
        {R"("ZakladniSleva": "Volba1")", "ZakladniSleva", false},
        {R"("SlevaInvalida": "on")", "SlevaInvalida", false},
        {R"("JeExekuce": " Volba1 ")", "JeExekuce", true},
        {R"("Vedouci": " Volba1 ")", "Vedouci", false},
        {R"("CiziSocPojisteni": "Volba1")", "CiziSocPojisteni", true},
        // Omezeni: the first "On" of five decides
        {"", "Omezeni", std::int64_t(0)},
        {R"("Omezeni3Stupen": "On", "Omezeni1Stupen": "On")", "Omezeni", std::int64_t(1)},
        {R"("Omezeni2Stupen": "On", "OmezeniStatutOZZ": "On")", "Omezeni", std::int64_t(3)},
        {R"("OmezeniStatutOZZ": "On")", "Omezeni", std::int64_t(5)},
        {R"("Omezeni1Stupen": "Volba1")", "Omezeni", std::int64_t(0)},
        // KodDuchodu: the first "On" of six decides
        {"", "KodDuchodu", std::string()},
        {R"("StarobniDuchod": "On", "Invalida1Stupen": "On")", "KodDuchodu", std::string("1")},
        {R"("Invalida1Stupen": "On")", "KodDuchodu", std::string("8")},
        {R"("CiziInvalida1Stupen": "On")", "KodDuchodu", std::string("C")},
        // KodPracPozice: zeros appended to five characters
        {R"("KodPracPozice": " 2411 ")", "KodPracPozice", std::int64_t(24110)},
        {R"("KodPracPozice": "7")", "KodPracPozice", std::int64_t(70000)},
        {R"("KodPracPozice": "")", "KodPracPozice", std::int64_t(0)},
        {R"("KodPracPozice": "99999")", "KodPracPozice", std::int64_t(99999)},
        {R"("KodMistaPrace": "999999")", "KodMistaPrace", std::int64_t(999999)},
        {R"("KodMistaPrace": " +42 ")", "KodMistaPrace", std::int64_t(42)},
        {R"("KodMistaPrace": "007")", "KodMistaPrace", std::int64_t(7)},
        // dates in the short date format, one- or two-digit day and month; anything else is no date
        {R"("NastupZamestnani": " 1.2.2024 ")", "NastupZamestnani",
         Variant::FromDate(EncodeDate(2024, 2, 1))},
        {R"("Dite1Narozeni": "31.01.2024")", "Dite1Narozeni", Variant::FromDate(EncodeDate(2024, 1, 31))},
        {R"("DatumNarozeni": "29.02.1988")", "DatumNarozeni", Variant::FromDate(EncodeDate(1988, 2, 29))},
        {R"("DatumNarozeni": "29.02.1989")", "DatumNarozeni", Variant::FromDate(0)},
        {R"("OmezeniOd": "2024-01-31x")", "OmezeniOd", Variant::FromDate(0)},
        {R"("DuchodDo": "")", "DuchodDo", Variant::FromDate(0)},
        {R"("ManzelNarozeni": "leden")", "ManzelNarozeni", Variant::FromDate(0)},
        // the employee number comes from the list, not from the questionnaire
        {R"("CisPrac": "55")", "CisPrac", std::int64_t(7)},
    };
    for (const auto& c : cases) {
        // The JSON members label a failing row, since many rows read the same field.
        SCOPED_TRACE(c.clenove);
        // A fresh record per row, so members of one row never reach another.
        EXPECT_EQ(Hodnota(*Udaje(c.clenove), c.pole), c.ocekavano);
    }
}

TEST(TUdajeZamestnance, AnswerOnlyForPlaceOfWorkGivesEmptyRecord)
{
    const auto udaje = Udaje(R"("KodMistaPrace": "123456")", 12);
    // Walks every property, so a field added later is checked by its kind without a new case.
    // Strings must be empty, enumeration flags false, Int64 fields zero, and anything else the
    // zero date.
    for (const TPropertyInfo& property : udaje->Properties()) {
        SCOPED_TRACE(property.Name);
        const Variant hodnota = property.Get(*udaje);
        // CisPrac and KodMistaPrace are the only fields given values: the number from the
        // argument, the code from the JSON.
        if (property.Name == "CisPrac")
            EXPECT_EQ(hodnota, Variant(std::int64_t(12)));
        else if (property.Name == "KodMistaPrace")
            EXPECT_EQ(hodnota, Variant(std::int64_t(123456)));
        else if (property.Kind == TTypeKind::tkUString)
            EXPECT_EQ(hodnota, Variant(std::string()));
        else if (property.Kind == TTypeKind::tkEnumeration)
            EXPECT_EQ(hodnota, Variant(false));
        else if (property.Kind == TTypeKind::tkInt64)
            EXPECT_EQ(hodnota, Variant(std::int64_t(0)));
        else
            EXPECT_EQ(hodnota, Variant::FromDate(0));
    }
}

TEST(TUdajeZamestnance, NumbersThatDoNotConvertOrFitFailTheQuestionnaire)
{
    struct Case
    {
        const char* clenove;
        int cisPrac;
        const char* zprava;
    };
    // Worked rows: "24a1" is padded before conversion, so the message quotes '24a10'. "-1" becomes
    // -1000, which converts but does not fit. "241101" has six characters and fails the length
    // check before any conversion. 999999 fit KodMistaPrace in the first test, while 1234567 and
    // -5 do not. CisPrac rejects 10000 and -1.
    const Case cases[] = {
        {R"("KodPracPozice": "241101")", 7, "Cislo je delsi nez je pozadovano"},
        {R"("KodPracPozice": "24a1")", 7, "'24a10' není platné celé číslo"},
        {R"("KodPracPozice": "-1")", 7, "Číslo -1000 se nevejde do pole KodPracPozice"},
        {R"("KodMistaPrace": "")", 7, "'' není platné celé číslo"},
        {R"("KodMistaPrace": " 12.5 ")", 7, "'12.5' není platné celé číslo"},
        {R"("KodMistaPrace": "1234567")", 7, "Číslo 1234567 se nevejde do pole KodMistaPrace"},
        {R"("KodMistaPrace": "-5")", 7, "Číslo -5 se nevejde do pole KodMistaPrace"},
        // decimal digits only: no hexadecimal, no blanks inside, no lone sign
        {R"("KodMistaPrace": "0x10")", 7, "'0x10' není platné celé číslo"},
        {R"("KodMistaPrace": "$10")", 7, "'$10' není platné celé číslo"},
        {R"("KodMistaPrace": "-0X1F")", 7, "'-0X1F' není platné celé číslo"},
        {R"("KodMistaPrace": "1 2")", 7, "'1 2' není platné celé číslo"},
        {R"("KodMistaPrace": "+")", 7, "'+' není platné celé číslo"},
        {R"("KodPracPozice": "$1")", 7, "'$1000' není platné celé číslo"},
        {"", 10000, "Číslo 10000 se nevejde do pole CisPrac"},
        {"", -1, "Číslo -1 se nevejde do pole CisPrac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clenove);
        // Each row is compared with the exact message text, including its quoting of the converted
        // string.
        EXPECT_EQ(ChybaPro(c.clenove, c.cisPrac), c.zprava);
    }
    // Together with the rows above, these two fix the accepted employee numbers at 0 to 9999.
    EXPECT_EQ(ChybaPro("", 9999), "(no error)");
    EXPECT_EQ(ChybaPro("", 0), "(no error)");
}

TEST(TUdajeZamestnance, KeepsTheQuestionnaireItWasMadeFrom)
{
    // Zamestnavatel and Datum are not record fields; the test shows they stay readable as the
    // original text through Dotaznik().
    const auto udaje = Udaje(R"("Zamestnavatel": "Firma s.r.o.", "Datum": "1.1.2024")");
    EXPECT_EQ(udaje->Dotaznik().Zamestnavatel, "Firma s.r.o.");
    EXPECT_EQ(udaje->Dotaznik().Datum, "1.1.2024");
}
