/*
 * Builds the field lists and rows for the print-only forms through the row builder, with the
 * values already typed as variants, dates and amounts. The confirmation's 36 period-month fields
 * come from one generator that both the field list and the row filler use, so their names always
 * agree. The VAT example comes from the shared VAT company example, with the representative
 * changed from a firm to a natural person.
 */
#pragma once
// The data sets of the four print-only tax forms as the legacy application exports them, and the examples
// that examples/PrDPH/, examples/PrilohaZD/, examples/PoSrDane/ and examples/Potvrzeni/ hold.
#include "forms/tax/DPH/DataDPH.h"
#include "support/TDataSetBuilder.h"

#include <string>
#include <vector>

namespace testtisk {

// The period month fields of the employee confirmation: G + "Od"/"Do" + n for the children, then "ZTP".
inline std::vector<std::string> PoleMesicuPotvrzeni()
{
    // Four child groups × four periods × two sides give 32 names, in the order DiteZTPOd1,
    // DiteZTPDo1, DiteZTPOd2 and so on. ZTPOd1 to ZTPDo2 follow, making 36 in all.
    std::vector<std::string> pole;
    for (const char* skupina : {"DiteZTP", "DitePrvni", "DiteDruhe", "DiteTreti"})
        for (int n = 1; n <= 4; ++n)
            for (const char* strana : {"Od", "Do"})
                pole.push_back(skupina + std::string(strana) + std::to_string(n));
    for (int n = 1; n <= 2; ++n)
        for (const char* strana : {"Od", "Do"})
            pole.push_back("ZTP" + std::string(strana) + std::to_string(n));
    return pole;
}

inline std::vector<TPoleDef> PolePotvrzeni24()
{
    using enum TFieldType;
    // The vector is static, so the strings behind each c_str() passed below outlive this call.
    static const std::vector<std::string> mesice = PoleMesicuPotvrzeni();
    std::vector<TPoleDef> pole = {
        {"Rok", ftString, 4},          {"Firma", ftString, 100},    {"DIC", ftString, 14},
        {"SidloFirmy", ftString, 100}, {"TitulPred", ftString, 20}, {"Jmeno", ftString, 30},
        {"Prijmeni", ftString, 40},    {"TitulZa", ftString, 20},   {"RodneCislo", ftString, 11},
        {"Adresa", ftString, 100},     {"Podepsal", ftBoolean},     {"Vyuctovano", ftBoolean},
        {"Prijem", ftCurrency},        {"Pojistne", ftCurrency},    {"Zalohy", ftCurrency},
        {"Bonusy", ftCurrency}};
    // Each month is a two-character text such as 05. SMesici writes 00 for a month that is not
    // given.
    for (const std::string& nazev : mesice)
        pole.push_back({nazev.c_str(), ftString, 2});
    return pole;
}

// Every month field "00", then the given ones.
inline THodnotyRadku SMesici(THodnotyRadku radek, const THodnotyRadku& mesice)
{
    // The defaults are appended first, and the given pairs are appended after them rather than
    // replacing them. Each given field therefore appears twice in the row, with the given value in
    // the later pair.
    for (const std::string& pole : PoleMesicuPotvrzeni())
        radek.emplace_back(pole, Variant("00"));
    radek.insert(radek.end(), mesice.begin(), mesice.end());
    return radek;
}

// Two employees of 2025: one with both titles, a child all year and another from May, who signed the
// declaration and whose tax was settled; one without titles, who did not sign.
inline std::vector<THodnotyRadku> PrikladPotvrzeni24()
{
    const THodnotyRadku firma = {{"Rok", "2025"},
                                 {"Firma", "Pekárna Vltava s.r.o."},
                                 {"DIC", "CZ27082440"},
                                 {"SidloFirmy", "Na Pankráci 1543/12, 140 00 Praha 4"}};
    // The company part is copied into both rows ahead of each person's fields.
    THodnotyRadku prvni = firma;
    prvni.insert(prvni.end(), {{"TitulPred", "Ing."},
                               {"Jmeno", "Martin"},
                               {"Prijmeni", "Horák"},
                               {"TitulZa", "Ph.D."},
                               {"RodneCislo", "800412/1235"},
                               {"Adresa", "Lipová 8, 140 00 Praha 4"},
                               {"Podepsal", true},
                               {"Vyuctovano", true},
                               {"Prijem", Kc("684000")},
                               {"Pojistne", Kc("0")},
                               {"Zalohy", Kc("84420")},
                               {"Bonusy", Kc("0")}});
    THodnotyRadku druhy = firma;
    druhy.insert(druhy.end(), {{"Jmeno", "Lucie"},
                               {"Prijmeni", "Marková"},
                               {"RodneCislo", "925611/2349"},
                               {"Adresa", "Sokolská 21, 120 00 Praha 2"},
                               {"Podepsal", false},
                               {"Vyuctovano", false},
                               {"Prijem", Kc("212500.5")},
                               {"Pojistne", Kc("0")},
                               {"Zalohy", Kc("31875")},
                               {"Bonusy", Kc("0")}});
    // In the first row the first child runs from 01 to 12 and the second from 05 to 12. The second
    // row has ZTP from 03 with the end month left at 00, and its income of 212500.5 has a
    // fractional part.
    return {
        SMesici(
            prvni,
            {{"DitePrvniOd1", "01"}, {"DitePrvniDo1", "12"}, {"DiteDruheOd1", "05"}, {"DiteDruheDo1", "12"}}),
        SMesici(druhy, {{"ZTPOd1", "03"}, {"ZTPDo1", "00"}})};
}

inline std::vector<TPoleDef> PolePotvrzeniSD()
{
    using enum TFieldType;
    return {{"Rok", ftString, 4},       {"Firma", ftString, 100},   {"DIC", ftString, 14},
            {"Jmeno", ftString, 30},    {"Prijmeni", ftString, 40}, {"DatumNarozeni", ftDate},
            {"Adresa", ftString, 100},  {"Stat", ftString, 40},     {"DruhPrijmu", ftString, 60},
            {"Prijem", ftCurrency},     {"SrazenaDan", ftCurrency}, {"IsRezidentCR", ftBoolean},
            {"IsRezidentEU", ftBoolean}};
}

// Two people paid under agreements in 2025: a resident of the Czech Republic and a resident of Slovakia.
inline std::vector<THodnotyRadku> PrikladPotvrzeniSD()
{
    const THodnotyRadku firma = {{"Rok", "2025"}, {"Firma", "Pekárna Vltava s.r.o."}, {"DIC", "CZ27082440"}};
    THodnotyRadku prvni = firma;
    // The withheld tax is 15 % of each income: 9500 × 0.15 = 1425 and 12000 × 0.15 = 1800. Each
    // row sets exactly one of the two residence flags.
    prvni.insert(prvni.end(), {{"Jmeno", "Tomáš"},
                               {"Prijmeni", "Kratochvíl"},
                               {"DatumNarozeni", Datum(1998, 7, 2)},
                               {"Adresa", "Jiráskova 5, 370 01 České Budějovice"},
                               {"Stat", "Česká republika"},
                               {"DruhPrijmu", "dohoda o provedení práce"},
                               {"Prijem", Kc("9500")},
                               {"SrazenaDan", Kc("1425")},
                               {"IsRezidentCR", true},
                               {"IsRezidentEU", false}});
    THodnotyRadku druhy = firma;
    druhy.insert(druhy.end(), {{"Jmeno", "Zuzana"},
                               {"Prijmeni", "Kováčová"},
                               {"DatumNarozeni", Datum(2001, 11, 23)},
                               {"Adresa", "Hlavná 14, 040 01 Košice"},
                               {"Stat", "Slovenská republika"},
                               {"DruhPrijmu", "dohoda o provedení práce"},
                               {"Prijem", Kc("12000")},
                               {"SrazenaDan", Kc("1800")},
                               {"IsRezidentCR", false},
                               {"IsRezidentEU", true}});
    return {prvni, druhy};
}

inline std::vector<TPoleDef> PoleParPril()
{
    using enum TFieldType;
    // The attachment's heading, which the example fills with a single row; the establishments
    // table is described by PoleTabPril.
    return {{"Rok", ftString, 4}, {"Firma", ftString, 100}, {"DIC", ftString, 14}};
}

inline std::vector<TPoleDef> PoleTabPril()
{
    using enum TFieldType;
    return {{"ZUJ", ftString, 6},
            {"Obec", ftString, 48},
            {"Misto", ftString, 100},
            {"Okres", ftString, 40},
            {"Pocet", ftInteger}};
}

inline std::vector<THodnotyRadku> PrikladParPril()
{
    return {{{"Rok", "2025"}, {"Firma", "Pekárna Vltava s.r.o."}, {"DIC", "CZ27082440"}}};
}

inline std::vector<THodnotyRadku> PrikladTabPril()
{
    // Pocet is given as an int, matching its ftInteger field, while the other values are texts.
    return {{{"ZUJ", "554782"},
             {"Obec", "Praha"},
             {"Misto", "Na Pankráci 1543/12"},
             {"Okres", "Hlavní město Praha"},
             {"Pocet", 14}},
            {{"ZUJ", "544256"},
             {"Obec", "České Budějovice"},
             {"Misto", "Lannova třída 41"},
             {"Okres", "České Budějovice"},
             {"Pocet", 6}}};
}

// A taxpayer whom a tax adviser, a natural person with a registration number, represents.
inline testdph::THodnoty PrikladPrazdneDPH()
{
    // Starts from the VAT company example. ZastIC and ZastNazev are removed, then ZastTyp F is set
    // along with a name, a birth date and a registration number.
    testdph::THodnoty firma = testdph::PrikladUdFirmy();
    firma.erase("ZastIC");
    firma.erase("ZastNazev");
    firma["ZastTyp"] = "F";
    firma["KodZastupce"] = "1";
    firma["ZastEvCislo"] = "KDP 1234";
    firma["ZastJmeno"] = "Alena";
    firma["ZastPrijmeni"] = "Novotná";
    firma["ZastDatNar"] = "17.09.1972";
    return firma;
}

} // namespace testtisk
