/*
 * Checks how TZapisPrimo writes one XML attribute at a time. A guard decides from the raw text
 * whether the attribute is written, and a text that passes is written exactly as read. Values can
 * also come from data set fields, rendered with the writer's format settings, or from a table
 * whose entries give the attribute, field, guard and an optional converter. With a
 * TAktivniZaznamPuvodu over a TZaznamPuvodu in scope, each sentence is recorded with its row and
 * each attribute with its field, even when a guard leaves the attribute out.
 */
#include "forms/tax/UZapisPrimo.h"

#include "forms/tax/DPH/DataDPH.h"
#include "frame/UZaznamPuvodu.h"

#include <gtest/gtest.h>

TEST(UZapisPrimo, GuardsLeaveOutExactlyTheirTexts)
{
    struct Case
    {
        TStraz straz;
        const char* text;
        bool zapsano;
    };
    // Each guard's texts to reject sit beside near misses. NenulovyMesic rejects only "00" and
    // empty, so " 00" passes because this guard does not trim. NenulovyCtvrt rejects "0" but not
    // "00". OrezanyNeNula compares the trimmed text, so "  0 " is rejected while "0.0" passes.
    // OrezanyNeDesetNul rejects ten trimmed zeros but lets nine through.
    const Case cases[] = {
        {TStraz::Zadna, "", true},
        {TStraz::Zadna, "0", true},
        {TStraz::TextPritomen, "", false},
        {TStraz::TextPritomen, " ", true},
        {TStraz::OrezanyText, "", false},
        {TStraz::OrezanyText, " \t\r\n ", false},
        {TStraz::OrezanyText, " a ", true},
        {TStraz::NenulovyMesic, "00", false},
        {TStraz::NenulovyMesic, "0", true},
        {TStraz::NenulovyMesic, " 00", true},
        {TStraz::NenulovyMesic, "03", true},
        {TStraz::NenulovyMesic, "", false},
        {TStraz::NenulovyCtvrt, "0", false},
        {TStraz::NenulovyCtvrt, "00", true},
        {TStraz::NenulovyCtvrt, "1", true},
        {TStraz::NenulovyCtvrt, "", false},
        {TStraz::OrezanyNeNula, "0", false},
        {TStraz::OrezanyNeNula, "  0 ", false},
        {TStraz::OrezanyNeNula, "", false},
        {TStraz::OrezanyNeNula, " \t ", false},
        {TStraz::OrezanyNeNula, "0.0", true},
        {TStraz::OrezanyNeNula, "10", true},
        {TStraz::OrezanyNeDesetNul, "0000000000", false},
        {TStraz::OrezanyNeDesetNul, " 0000000000 ", false},
        {TStraz::OrezanyNeDesetNul, "", false},
        {TStraz::OrezanyNeDesetNul, "  ", false},
        {TStraz::OrezanyNeDesetNul, "000000000", true},
        {TStraz::OrezanyNeDesetNul, "0001234567", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\" guard " +
                     std::to_string(static_cast<int>(c.straz)));
        // Both the bare predicate and the writer are checked, so the writer cannot apply a rule
        // that differs from StrazPropousti.
        EXPECT_EQ(StrazPropousti(c.straz, c.text), c.zapsano);
        // A fresh document for each case keeps an attribute written by an earlier case from
        // satisfying HasAttribute.
        TXmlDocument doc;
        TXmlNode veta = doc.CreateDocumentElement("Veta");
        TZapisPrimo(veta).Atr("a", c.text, c.straz);
        EXPECT_EQ(veta.HasAttribute("a"), c.zapsano);
        if (c.zapsano) {
            EXPECT_EQ(veta.Attribute("a"), c.text) << "the value is written as read, untrimmed";
        }
    }
}

TEST(UZapisPrimo, FieldTextIsWrittenAsTheDataSetRendersIt)
{
    // The single row gives values only to Text, Castka and Datum. Nula is set below and Prazdne
    // stays null.
    auto ds = testdph::VytvorDataSet({{"Text", TFieldType::ftString, 20},
                                      {"Castka", TFieldType::ftFloat},
                                      {"Datum", TFieldType::ftDate},
                                      {"Nula", TFieldType::ftDate},
                                      {"Prazdne", TFieldType::ftDate}},
                                     {{{"Text", "Praha 4  "}, {"Castka", "1.5"}, {"Datum", "01.03.2025"}}});
    // Nula gets the date-time value 0, the day zero, through Edit and Post, because the row above
    // is given only as text.
    ds->Edit();
    ds->FieldByName("Nula")->SetAsDateTime(0);
    ds->Post();

    struct Case
    {
        TFormatSettings settings;
        const char* castka;
    };
    // The same row is rendered with the default settings and with a comma separator, so Castka 1.5
    // must come out as "1.5" and "1,5".
    for (const Case& c : {Case{FormatSettings(), "1.5"}, Case{TFormatSettings::Comma(), "1,5"}}) {
        SCOPED_TRACE(c.castka);
        TXmlDocument doc;
        TXmlNode veta = doc.CreateDocumentElement("Veta");
        TZapisPrimo zapis(veta, c.settings);
        // OrezanyText trims only to decide; the written value keeps its trailing blanks.
        zapis.AtrPole("text", *ds, "Text", TStraz::OrezanyText);
        zapis.AtrPole("castka", *ds, "Castka", TStraz::OrezanyNeNula);
        zapis.AtrPole("datum", *ds, "Datum", TStraz::Zadna);
        zapis.AtrPole("nula", *ds, "Nula", TStraz::Zadna);
        zapis.AtrPole("prazdne", *ds, "Prazdne", TStraz::Zadna);
        // Five fields give four attributes: nula is missing although its guard is Zadna, and
        // prazdne is present as an empty text.
        EXPECT_EQ(veta.Attributes(),
                  (std::vector<std::pair<std::string, std::string>>{
                      {"text", "Praha 4  "}, {"castka", c.castka}, {"datum", "01.03.2025"}, {"prazdne", ""}}))
            << "the day zero is never written; a null date is an empty text";
    }
}

TEST(UZapisPrimo, TableWritesItsAttributesInOrderAndMissingFieldsFail)
{
    // The fields are declared as B then A, against the table order below, which is the order the
    // attributes must come out in.
    auto ds = testdph::VytvorDataSet({{"B", TFieldType::ftString, 5}, {"A", TFieldType::ftString, 5}},
                                     {{{"A", "CZ123"}, {"B", "x"}}});
    TXmlDocument doc;
    TXmlNode veta = doc.CreateDocumentElement("Veta");
    TZapisPrimo zapis(veta);
    // The lambda captures nothing, so it converts to a plain function pointer. It drops the first
    // two characters, turning "CZ123" into "123".
    std::string (*bezPredpony)(const std::string&) = [](const std::string& t) { return t.substr(2); };
    zapis.Atributy(*ds, {{"z", "A", TStraz::Zadna, bezPredpony}, {"a", "B", TStraz::Zadna}});
    EXPECT_EQ(veta.Attributes(),
              (std::vector<std::pair<std::string, std::string>>{{"z", "123"}, {"a", "x"}}));
    // A field the data set lacks throws EDatabaseError rather than quietly writing nothing.
    EXPECT_THROW(zapis.Atributy(*ds, {{"c", "Chybi", TStraz::Zadna}}), EDatabaseError);
}

TEST(UZapisPrimo, RecordsEverySentenceWithItsRowAndEachAttributeWithItsField)
{
    auto radky = testdph::VytvorDataSet({{"Kod", TFieldType::ftString, 5}, {"Nula", TFieldType::ftString, 5}},
                                        {{{"Kod", "A"}, {"Nula", "0"}}, {{"Kod", "B"}, {"Nula", "0"}}});
    auto hlava = testdph::VytvorDataSet({{"Rok", TFieldType::ftString, 4}}, {{{"Rok", "2025"}}});
    TZaznamPuvodu puvod;
    // The records read below come from puvod, which no writer is given directly; aktivni stays
    // alive across every write.
    const TAktivniZaznamPuvodu aktivni(puvod);
    TXmlDocument doc;
    TXmlNode formular = doc.CreateDocumentElement("F");
    for (radky->First(); !radky->Eof(); radky->Next()) {
        // Passing radky makes its current row the sentence's row, so the second pass records
        // "Řádek 2" although hlava is read too.
        TZapisPrimo zapis(formular.AddChild("Veta"), *radky);
        // No field name is given, so konst is recorded with an empty field.
        zapis.Atr("konst", "K");
        zapis.Atr("kod", "x" + radky->FieldByName("Kod")->AsString(), "Kod");
        zapis.AtrPole("nula", *radky, "Nula", TStraz::OrezanyNeNula); // left out, still recorded
        zapis.AtrPole("rok", *hlava, "Rok", TStraz::Zadna);
    }
    // A sentence built without a row still counts, so the index of each recorded sentence stays
    // equal to its place in the document.
    TZapisPrimo(formular.AddChild("Souhrn")).Atr("pocet", "2");
    // A text given in place of a data set is recorded verbatim as the row.
    TZapisPrimo(formular.AddChild("Text"), "Řádek 1, řádek textu 2").Atr("t", "abc", "Text");

    ASSERT_EQ(puvod.Pocet("Veta"), 2);
    // Najdi counts from zero, so index 1 is the second Veta.
    const TPuvodPrvku& druha = *puvod.Najdi("Veta", 1);
    EXPECT_EQ(druha.Radek, "Řádek 2") << "the sentence's own row, not that of another data set it reads";
    EXPECT_EQ(druha.PoleProPrvek("kod"), "Kod");
    EXPECT_EQ(druha.PoleProPrvek("nula"), "Nula");
    EXPECT_EQ(druha.PoleProPrvek("rok"), "Rok");
    EXPECT_EQ(druha.PoleProPrvek("konst"), "");
    EXPECT_EQ(puvod.Pocet("Souhrn"), 1) << "a sentence of no row is recorded too, so the places match";
    EXPECT_EQ(puvod.Najdi("Text", 0)->Radek, "Řádek 1, řádek textu 2");
    EXPECT_EQ(puvod.Najdi("Text", 0)->PoleProPrvek("t"), "Text");
}
