/*
 * Describes the statements' two kinds of packet, the company record and the lines, and supplies
 * the two examples as TPriklad values. Radek builds each line from its number, text and four
 * amounts, with the amounts converted through Kc. A TPriklad holds the key, the single company row
 * and the lines of the profit and loss account, assets and liabilities in that field order, so the
 * examples' aggregate initialisers list them in the same order.
 */
#pragma once
// The data sets of the financial statements as the legacy application exports them: the company record and
// the lines of the assets, liabilities and profit and loss account, and the two examples that
// examples/Vykazy/ (decree 500) and examples/VykazyNe/ (decree 504) hold.
#include "support/TDataSetBuilder.h"

#include <string>
#include <vector>

namespace testvykazy {

inline std::vector<TPoleDef> PoleUdFirmy()
{
    using enum TFieldType;
    // CUFO and CPracUFO are texts here, and the two scope fields are one character each.
    return {{"CUFO", ftString, 6},
            {"CPracUFO", ftString, 4},
            {"RozsahRozvahy", ftString, 1},
            {"RozsahVysledovky", ftString, 1},
            {"FirmaPO", ftString, 100},
            {"NazUlice", ftString, 38},
            {"CP", ftString, 6},
            {"COr", ftString, 4},
            {"Misto", ftString, 48},
            {"PSC", ftString, 10},
            {"DIC", ftString, 14},
            {"OpravJmeno", ftString, 20},
            {"OpravPrijmeni", ftString, 36},
            {"Postaveni", ftString, 40},
            {"DatumOd", ftDate},
            {"DatumDo", ftDate}};
}

inline std::vector<TPoleDef> PoleRadky()
{
    using enum TFieldType;
    // Every line has the same six fields, whichever statement it belongs to.
    return {{"CisloRadku", ftInteger}, {"Oznaceni", ftString, 100}, {"Brutto", ftCurrency},
            {"Korekce", ftCurrency},   {"Netto", ftCurrency},       {"Minule", ftCurrency}};
}

// A line with its four amounts (thousands of crowns).
inline THodnotyRadku Radek(int cislo, const char* oznaceni, const char* brutto, const char* korekce,
                           const char* netto, const char* minule)
{
    // The line number stays an int, while the four amount texts become currency values through Kc.
    return {{"CisloRadku", cislo},    {"Oznaceni", oznaceni}, {"Brutto", Kc(brutto)},
            {"Korekce", Kc(korekce)}, {"Netto", Kc(netto)},   {"Minule", Kc(minule)}};
}

struct TPriklad
{
    const char* Klic; // the form-type key and the example's folder
    THodnotyRadku UdFirmy;
    std::vector<THodnotyRadku> Vysledovka, Aktiva, Pasiva;
};

// Decree 500: a machine works for the calendar year 2025 with a loss, and a line of zeros.
inline TPriklad Priklad500()
{
    return {"Vykazy",
            {{"CUFO", "461"},
             {"CPracUFO", "2603"},
             {"RozsahRozvahy", "Z"},
             {"RozsahVysledovky", "Z"},
             {"FirmaPO", "Strojírna Jizera a.s."},
             {"NazUlice", "Tovární"},
             {"CP", "1180"},
             {"COr", "4"},
             {"Misto", "Liberec"},
             {"PSC", "46001"},
             {"DIC", "CZ25412345"},
             {"OpravJmeno", "Pavel"},
             {"OpravPrijmeni", "Beneš"},
             {"Postaveni", "předseda představenstva"},
             {"DatumOd", Datum(2025, 1, 1)},
             {"DatumDo", Datum(2025, 12, 31)}},
            {Radek(1, "Tržby z prodeje výrobků a služeb", "48200", "0", "0", "51300"),
             Radek(3, "Výkonová spotřeba", "31450", "0", "0", "30120"),
             Radek(9, "Osobní náklady", "17880", "0", "0", "16940"),
             Radek(55, "Výsledek hospodaření za účetní období (+/-)", "-1845", "0", "0", "2110")},
            {Radek(1, "AKTIVA CELKEM", "52410", "12380", "40030", "37215"),
             Radek(2, "Pohledávky za upsaný základní kapitál", "0", "0", "0", "0"),
             Radek(3, "Stálá aktiva", "33120", "12380", "20740", "19830"),
             Radek(37, "Oběžná aktiva", "19290", "0", "19290", "17385")},
            {Radek(1, "PASIVA CELKEM", "0", "0", "40030", "37215"),
             Radek(2, "Vlastní kapitál", "0", "0", "26415", "28260"),
             Radek(23, "Výsledek hospodaření běžného účetního období (+/-)", "0", "0", "-1845", "2110"),
             Radek(25, "Cizí zdroje", "0", "0", "13615", "8955")}};
}

// Decree 504: an association whose fiscal year runs from July to June.
inline TPriklad Priklad504()
{
    // Here the profit-and-loss lines use all three columns, with Brutto + Korekce = Netto: 1240 +
    // 85 = 1325, and 1414 − 1325 = 89 is the result. Assets and liabilities both total 1275, or
    // 1212 for the last period. COr is empty.
    return {"VykazyNe",
            {{"CUFO", "451"},
             {"CPracUFO", "2004"},
             {"RozsahRozvahy", "Z"},
             {"RozsahVysledovky", "Z"},
             {"FirmaPO", "Spolek přátel Vltavy, z. s."},
             {"NazUlice", "Nábřežní"},
             {"CP", "312"},
             {"COr", ""},
             {"Misto", "Praha 5"},
             {"PSC", "15000"},
             {"DIC", "CZ26612345"},
             {"OpravJmeno", "Marie"},
             {"OpravPrijmeni", "Vondrová"},
             {"Postaveni", "předsedkyně"},
             {"DatumOd", Datum(2024, 7, 1)},
             {"DatumDo", Datum(2025, 6, 30)}},
            {Radek(1, "Náklady celkem", "1240", "85", "1325", "0"),
             Radek(2, "Výnosy celkem", "1310", "104", "1414", "0"),
             Radek(3, "Výsledek hospodaření po zdanění", "70", "19", "89", "0")},
            {Radek(1, "Dlouhodobý majetek celkem", "860", "0", "0", "910"),
             Radek(2, "Krátkodobý majetek celkem", "415", "0", "0", "302"),
             Radek(3, "AKTIVA CELKEM", "1275", "0", "0", "1212")},
            {Radek(1, "Vlastní zdroje celkem", "1098", "0", "0", "1009"),
             Radek(2, "Cizí zdroje celkem", "177", "0", "0", "203"),
             Radek(3, "PASIVA CELKEM", "1275", "0", "0", "1212")}};
}

} // namespace testvykazy
