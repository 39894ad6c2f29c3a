/*
 * Field definitions and values for the VAT control statement's header and rows, from which tests
 * build data sets in memory, plus the path of the example folder. Each THodnoty is keyed by field
 * names from the matching field list. PrikladHlavaKHl pairs with PoleHlavaKHl, and PrikladRadkyKHl
 * pairs with PoleRadkyKHl. The company packet comes from the VAT return's data, which this header
 * includes.
 */
#pragma once
// Small data sets for the VAT control statement's tests: its header and rows with their fields as the
// legacy application exports them, and the example statement that examples/KHlaseni/ holds (the company
// is the VAT return's example company).
#include "forms/tax/DPH/DataDPH.h"

namespace testdph {

// String fields carry their length as a third value, and the other types take none.
inline std::vector<TPoleDef> PoleHlavaKHl()
{
    using enum TFieldType;
    return {{"VyzvaFU", ftString, 20}, {"Ctvrt", ftInteger},    {"Datum", ftDate},
            {"DenZjisteni", ftDate},   {"TypKHl", ftString, 1}, {"Mesic", ftInteger},
            {"Rok", ftInteger},        {"DatumDo", ftDate},     {"DatumOd", ftDate}};
}

inline std::vector<TPoleDef> PoleRadkyKHl()
{
    using enum TFieldType;
    // The amounts are ftCurrency, in two rate pairs: Zaklad1 with DPH1 and Zaklad2 with DPH2.
    // IsKraceny is boolean, and its values are written as "True" or "False".
    return {{"OddilDPH", ftString, 3},   {"DokladKH", ftString, 30},    {"DIC", ftString, 14},
            {"DatumKH", ftDate},         {"KodDPH", ftString, 3},       {"Zaklad1", ftCurrency},
            {"Zaklad2", ftCurrency},     {"DPH1", ftCurrency},          {"DPH2", ftCurrency},
            {"DatumNarozeni", ftDate},   {"JmenoFirma", ftString, 100}, {"MistoPobytu", ftString, 100},
            {"Insolvence", ftString, 1}, {"IsKraceny", ftBoolean}};
}

// A regular monthly statement for March 2025.
inline THodnoty PrikladHlavaKHl()
{
    // Mesic "3" together with Ctvrt "0" marks a monthly statement. VyzvaFU, DenZjisteni, DatumOd
    // and DatumDo are given no value.
    return {{"Ctvrt", "0"}, {"Datum", "24.04.2025"}, {"TypKHl", "R"}, {"Mesic", "3"}, {"Rok", "2025"}};
}

// Every section, both rates, a credit note in A4 and amounts with two decimals.
inline std::vector<THodnoty> PrikladRadkyKHl()
{
    // The A4 rows carry KodDPH "00", and the second one is the credit note with negative amounts.
    // The A5 and B3 rows name no document, tax ID or date.
    return {
        {{"OddilDPH", "A1"},
         {"DokladKH", "FV2025031"},
         {"DIC", "CZ12345678"},
         {"DatumKH", "05.03.2025"},
         {"KodDPH", "4"},
         {"Zaklad1", "150000"}},
        {{"OddilDPH", "A2"},
         {"DokladKH", "PF-25-117"},
         {"DIC", "DE811234567"},
         {"DatumKH", "10.03.2025"},
         {"Zaklad1", "42000"},
         {"DPH1", "8820"}},
        {{"OddilDPH", "A3"},
         {"DokladKH", "FV2025044"},
         {"DIC", "SK2020123456"},
         {"DatumKH", "12.03.2025"},
         {"JmenoFirma", "Tomáš Kováč"},
         {"MistoPobytu", "Bratislava, Hlavná 4"},
         {"Zaklad1", "18000"}},
        {{"OddilDPH", "A4"},
         {"DokladKH", "FV2025050"},
         {"DIC", "CZ25596641"},
         {"DatumKH", "14.03.2025"},
         {"KodDPH", "00"},
         {"Zaklad1", "25000"},
         {"DPH1", "5250"},
         {"Zaklad2", "12000"},
         {"DPH2", "1440"},
         {"Insolvence", "N"}},
        {{"OddilDPH", "A4"},
         {"DokladKH", "DV2025003"},
         {"DIC", "CZ25596641"},
         {"DatumKH", "20.03.2025"},
         {"KodDPH", "00"},
         {"Zaklad1", "-2500.5"},
         {"DPH1", "-525.11"},
         {"Insolvence", "N"}},
        {{"OddilDPH", "A5"}, {"Zaklad1", "8400"}, {"DPH1", "1764"}},
        {{"OddilDPH", "A5"}, {"Zaklad2", "1250.75"}, {"DPH2", "150.09"}},
        {{"OddilDPH", "B1"},
         {"DokladKH", "PF2025-77"},
         {"DIC", "CZ60193531"},
         {"DatumKH", "03.03.2025"},
         {"KodDPH", "4"},
         {"Zaklad1", "30000"},
         {"DPH1", "6300"}},
        {{"OddilDPH", "B2"},
         {"DokladKH", "PF2025-81"},
         {"DIC", "CZ45272956"},
         {"DatumKH", "18.03.2025"},
         {"Zaklad1", "64000"},
         {"DPH1", "13440"},
         {"Zaklad2", "5000"},
         {"DPH2", "600"},
         {"IsKraceny", "True"},
         {"Insolvence", "N"}},
        {{"OddilDPH", "B3"}, {"Zaklad1", "3200"}, {"DPH1", "672"}},
    };
}

inline std::string SlozkaPrikladuKHlaseni()
{
    // The adjacent string literals are joined at compile time, so KALVEX_SOURCE_DIR has to expand
    // to a string literal. The trailing slash lets a file name be appended directly.
    return KALVEX_SOURCE_DIR "/examples/KHlaseni/";
}

} // namespace testdph
