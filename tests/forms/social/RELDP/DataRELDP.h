/*
 * Header-only builders of the pension record test data: field lists for the sheet table and the
 * line table, the values of one sheet, the values of one line, and the example rows of both. Lines
 * name their sheet only by Poradi, so the two example lists must agree on those numbers.
 */
#pragma once
// The pension record sheets of the tests and the example: two sheets given out of order, the lines of both
// interleaved.
#include "forms/social/DataCSSZ.h"

#include <string>
#include <vector>

namespace testreldp {

inline std::vector<TPoleDef> PoleListu()
{
    // PoleDleTypu takes the names in groups by type; here one integer (Poradi) and four dates,
    // with the last two groups empty.
    return testcssz::PoleDleTypu({"Rok", "TypELDP", "Okres", "NazevOkresu", "RodneCislo", "Prijmeni", "Jmeno",
                                  "Titul", "Ulice", "CP", "PSC", "Obec", "Posta", "Stat", "RPrijmeni",
                                  "MistoNar", "VarSym", "ICO", "Firma"},
                                 {"Poradi"}, {"DenOpravy", "DenNarozeni", "DenVCOd", "DenVyhotov"}, {}, {});
}

inline std::vector<TPoleDef> PoleRadku()
{
    return testcssz::PoleDleTypu(
        {"Kod", "M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12", "M13"},
        {"Poradi", "Dny", "VymZaklad", "VylDoby", "DobyOdect"}, {"Od", "Do"}, {"MalyRozsah"}, {});
}

// One sheet's values; RodneCislo keeps its surrounding blanks for the code that reads it to trim.
inline THodnotyRadku List(int poradi, const char* prijmeni)
{
    return {{"Poradi", Variant(poradi)},
            {"Rok", Variant("2025")},
            {"TypELDP", Variant("01")},
            {"Okres", Variant("0702")},
            {"NazevOkresu", Variant("Brno-město")},
            {"RodneCislo", Variant(" 0061011236 ")},
            {"Prijmeni", Variant(prijmeni)},
            {"Jmeno", Variant("Jana")},
            {"Ulice", Variant("Lidická")},
            {"CP", Variant("12")},
            {"PSC", Variant("01001")},
            {"Obec", Variant("Žilina")},
            {"Posta", Variant("Žilina")},
            {"Stat", Variant("SK")},
            {"DenNarozeni", Datum(2000, 11, 1)},
            {"RPrijmeni", Variant(prijmeni)},
            {"MistoNar", Variant("Brno")},
            {"VarSym", Variant("0012345678")},
            {"ICO", Variant("04718267")},
            {"Firma", Variant("Truhlářství Dub s.r.o.")},
            {"DenVCOd", Datum(2025, 1, 1)},
            {"DenVyhotov", Datum(2026, 1, 20)}};
}

// One line for the sheet numbered poradi, covering all of 2025. The monthly fields M01 to M12 are
// each "X", while M13 stays unset.
inline THodnotyRadku Radek(int poradi, const char* kod, int dny, int zaklad, int vylouceneDoby)
{
    THodnotyRadku radek{{"Poradi", Variant(poradi)},    {"Kod", Variant(kod)},
                        {"MalyRozsah", Variant(false)}, {"Od", Datum(2025, 1, 1)},
                        {"Do", Datum(2025, 12, 31)},    {"Dny", Variant(dny)},
                        {"VymZaklad", Variant(zaklad)}, {"VylDoby", Variant(vylouceneDoby)},
                        {"DobyOdect", Variant(0)}};
    for (int mesic = 1; mesic <= 12; ++mesic)
        radek.push_back({"M" + std::string(mesic < 10 ? "0" : "") + std::to_string(mesic), Variant("X")});
    return radek;
}

inline std::vector<THodnotyRadku> PrikladListy()
{
    return {List(2, "Novák"), List(1, "Černá")};
}

inline std::vector<THodnotyRadku> PrikladRadky()
{
    // Sheet 2 (Novák) gets the lines with codes "1", "B" and "1", and sheet 1 (Černá) gets "01"
    // and "P", mixed in the list.
    return {Radek(2, "1", 200, 300000, 0), Radek(1, "01", 365, 480000, 0), Radek(2, "B", 100, 150000, 0),
            Radek(1, "P", 0, 0, 0), Radek(2, "1", 65, 90000, 0)};
}

} // namespace testreldp
