#pragma once
// Small data sets for the reverse-charge listing's tests: its header and rows with their fields as the
// legacy application exports them, and the example listing that examples/PrilDPH/ holds (the company is the
// VAT return's example company).
#include "forms/tax/DPH/DataDPH.h"

namespace testdph {

inline std::vector<TPoleDef> PoleHlavaPrilDPH()
{
    using enum TFieldType;
    return {{"Mesic", ftString, 2},
            {"Ctvrt", ftString, 1},
            {"Rok", ftString, 4},
            {"Datum", ftDate},
            {"TypSHL", ftString, 1}};
}

inline std::vector<TPoleDef> PoleRadkyPrilDPH()
{
    using enum TFieldType;
    return {{"Datum", ftDate},       {"DIC", ftString, 14}, {"Kod", ftString, 2},
            {"Mnozstvi", ftInteger}, {"MJ", ftString, 10},  {"ZakladDPH", ftInteger}};
}

// The supplier's listing for the second quarter of 2025.
inline THodnoty PrikladHlavaPrilDPH()
{
    return {{"Mesic", "00"}, {"Ctvrt", "2"}, {"Rok", "2025"}, {"Datum", "24.07.2025"}, {"TypSHL", "D"}};
}

// Several codes, quantities with their units and a credit note.
inline std::vector<THodnoty> PrikladRadkyPrilDPH()
{
    return {
        {{"Datum", "04.04.2025"}, {"DIC", "CZ25596641"}, {"Kod", "4"}, {"ZakladDPH", "185000"}},
        {{"Datum", "20.06.2025"},
         {"DIC", "CZ45272956"},
         {"Kod", "11"},
         {"Mnozstvi", "12"},
         {"MJ", "ks"},
         {"ZakladDPH", "96000"}},
        {{"Datum", "28.06.2025"},
         {"DIC", "CZ45272956"},
         {"Kod", "5"},
         {"Mnozstvi", "1250"},
         {"MJ", "kg"},
         {"ZakladDPH", "8750"}},
        {{"Datum", "30.06.2025"}, {"DIC", "CZ25596641"}, {"Kod", "4"}, {"ZakladDPH", "-5000"}},
    };
}

inline std::string SlozkaPrikladuPrilDPH()
{
    return KALVEX_SOURCE_DIR "/examples/PrilDPH/";
}

} // namespace testdph
