#pragma once
// Small data sets for the EC sales list's tests: the company with its additional business name, the
// list's header and rows with their fields as the legacy application exports them, and the example that
// examples/SHlaseni/ holds.
#include "forms/tax/DPH/DataDPH.h"

namespace testdph {

inline std::vector<TPoleDef> PoleUdFirmySHl()
{
    std::vector<TPoleDef> pole = PoleUdFirmy();
    pole.push_back({"Dodatek", TFieldType::ftString, 11});
    return pole;
}

inline std::vector<TPoleDef> PoleHlavaSHl()
{
    using enum TFieldType;
    return {{"Mesic", ftString, 2},
            {"Ctvrt", ftString, 1},
            {"Rok", ftString, 4},
            {"Datum", ftDate},
            {"TypSHl", ftString, 1}};
}

inline std::vector<TPoleDef> PoleRadkySHl()
{
    using enum TFieldType;
    return {{"KStat", ftString, 2}, {"CVat", ftString, 14},  {"KPlnEU", ftString, 1},
            {"KStorno", ftBoolean}, {"PlnPocet", ftInteger}, {"PlnHodnota", ftInteger}};
}

// A follow-up list for April 2025 that cancels one row of the regular one and adds two.
inline THodnoty PrikladHlavaSHl()
{
    return {{"Mesic", "04"}, {"Ctvrt", "0"}, {"Rok", "2025"}, {"Datum", "12.05.2025"}, {"TypSHl", "N"}};
}

inline std::vector<THodnoty> PrikladRadkySHl()
{
    return {
        {{"KStat", "DE"},
         {"CVat", "811234567"},
         {"KPlnEU", "0"},
         {"KStorno", "False"},
         {"PlnPocet", "3"},
         {"PlnHodnota", "184500"}},
        {{"KStat", "SK"},
         {"CVat", "2020123456"},
         {"KPlnEU", "3"},
         {"KStorno", "True"},
         {"PlnPocet", "1"},
         {"PlnHodnota", "42000"}},
        {{"KStat", "AT"},
         {"CVat", "U12345678"},
         {"KPlnEU", "3"},
         {"KStorno", "False"},
         {"PlnPocet", "2"},
         {"PlnHodnota", "-1200"}},
    };
}

inline std::string SlozkaPrikladuSHlaseni()
{
    return KALVEX_SOURCE_DIR "/examples/SHlaseni/";
}

} // namespace testdph
