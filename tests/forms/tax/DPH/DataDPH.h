#pragma once
// Small data sets for the tax filings' tests: the three data sets of the VAT return with their fields as
// the legacy application exports them, filled from (field, text) rows, and the example return that
// examples/DPH/ holds.
#include "platform/core/dataset/TClientDataSet.h"
#include "support/TDataSetBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testdph {

using ::TPoleDef;

using THodnoty = std::map<std::string, std::string>;

// The rows as texts, through the one test data-set builder.
inline std::unique_ptr<TClientDataSet> VytvorDataSet(const std::vector<TPoleDef>& pole,
                                                     const std::vector<THodnoty>& radky)
{
    std::vector<THodnotyRadku> typove;
    for (const THodnoty& radek : radky) {
        THodnotyRadku hodnoty;
        for (const auto& [nazev, text] : radek)
            hodnoty.emplace_back(nazev, Variant(text));
        typove.push_back(std::move(hodnoty));
    }
    return ::VytvorDataSet(pole, typove);
}

inline std::vector<TPoleDef> PoleUdFirmy()
{
    using enum TFieldType;
    return {{"OKEC", ftString, 6},           {"COr", ftString, 4},           {"CP", ftString, 6},
            {"CPracUFO", ftString, 4},       {"TelFirmy", ftString, 14},     {"CUFO", ftString, 3},
            {"DIC", ftString, 14},           {"EMail", ftString, 60},        {"JmenoFO", ftString, 30},
            {"Misto", ftString, 48},         {"OpravJmeno", ftString, 20},   {"Postaveni", ftString, 40},
            {"OpravPrijmeni", ftString, 36}, {"PrijmeniFO", ftString, 36},   {"PSC", ftString, 10},
            {"SestJmeno", ftString, 20},     {"SestPrijmeni", ftString, 36}, {"Telefon", ftString, 14},
            {"Stat", ftString, 25},          {"TitulFO", ftString, 10},      {"Forma", ftString, 1},
            {"NazUlice", ftString, 38},      {"ZastDatNar", ftDate},         {"ZastEvCislo", ftString, 36},
            {"ZastIC", ftString, 10},        {"ZastJmeno", ftString, 20},    {"KodZastupce", ftString, 2},
            {"ZastNazev", ftString, 100},    {"ZastPrijmeni", ftString, 36}, {"ZastTyp", ftString, 1},
            {"FirmaPO", ftString, 100}};
}

inline std::vector<TPoleDef> PoleHlavaDPH()
{
    using enum TFieldType;
    return {
        {"Mesic", ftString, 2},  {"Ctvrt", ftString, 1}, {"Rok", ftString, 4},         {"Datum", ftDate},
        {"DenZjisteni", ftDate}, {"Typ", ftString, 1},   {"KodNaslRoku", ftString, 3}, {"DatumOd", ftDate},
        {"DatumDo", ftDate},     {"TextDuvodu", ftMemo}};
}

// The amount fields of the return's lines, in the order of the printed form.
inline const std::vector<std::string>& CastkyTabDPH()
{
    static const std::vector<std::string> pole = {
        "Z010", "D010", "Z020", "D020", "Z030", "D030", "Z040", "D040", "Z050", "D050",  "Z060",
        "D060", "Z070", "D070", "Z080", "D080", "Z090", "D090", "Z100", "D100", "Z110",  "D110",
        "Z120", "D120", "Z130", "D130", "Z200", "Z210", "Z220", "Z230", "Z240", "Z250",  "Z260",
        "Z300", "Z310", "Z320", "Z330", "Z340", "Z400", "D401", "D402", "Z410", "D411",  "D412",
        "Z420", "D421", "D422", "Z430", "D431", "D432", "Z440", "D441", "D442", "D451",  "D452",
        "D461", "D462", "Z470", "D471", "D472", "Z500", "Z511", "Z512", "D520", "Koef1", "Koef2",
        "D530", "D600", "D610", "D620", "D630", "D640", "D650", "D660"};
    return pole;
}

inline std::vector<TPoleDef> PoleTabDPH()
{
    std::vector<TPoleDef> pole = {{"R5", TFieldType::ftString, 1}};
    for (const std::string& nazev : CastkyTabDPH())
        pole.push_back({nazev.c_str(), TFieldType::ftFloat});
    return pole;
}

// A supplementary monthly return for March 2025 of a company that a tax-advisory firm represents.
inline THodnoty PrikladUdFirmy()
{
    return {{"OKEC", "620100"},
            {"COr", "12"},
            {"CP", "1543"},
            {"CPracUFO", "2001"},
            {"TelFirmy", "+420222333444"},
            {"CUFO", "451"},
            {"DIC", "CZ27082440"},
            {"EMail", "ucetni@pekarna-vltava.cz"},
            {"Misto", "Praha 4"},
            {"OpravJmeno", "Jana"},
            {"Postaveni", "jednatelka"},
            {"OpravPrijmeni", "Dvořáková"},
            {"PSC", "14000"},
            {"SestJmeno", "Petr"},
            {"SestPrijmeni", "Svoboda"},
            {"Telefon", "602111222"},
            {"Stat", "ČESKÁ REPUBLIKA"},
            {"Forma", "P"},
            {"NazUlice", "Na Pankráci"},
            {"ZastIC", "0025596641"},
            {"KodZastupce", "4c"},
            {"ZastNazev", "Daňová kancelář Novotná s.r.o."},
            {"ZastTyp", "P"},
            {"FirmaPO", "Pekárna Vltava s.r.o."}};
}

inline THodnoty PrikladHlavaDPH()
{
    return {{"Mesic", "03"},
            {"Ctvrt", "0"},
            {"Rok", "2025"},
            {"Datum", "22.05.2025"},
            {"DenZjisteni", "12.05.2025"},
            {"Typ", "D"},
            {"TextDuvodu", "Oprava základu daně z faktury 2025031 vystavené dne 14.03.2025,\r\n"
                           "dodatečně zjištěná při kontrole dokladů za březen.\r\n"}};
}

inline THodnoty PrikladTabDPH()
{
    THodnoty hodnoty;
    for (const std::string& nazev : CastkyTabDPH())
        hodnoty[nazev] = "0";
    hodnoty["R5"] = "";
    hodnoty["Z010"] = "1254300";
    hodnoty["D010"] = "263403";
    hodnoty["Z020"] = "86420";
    hodnoty["D020"] = "10370";
    hodnoty["Z040"] = "15200";
    hodnoty["D040"] = "1824";
    hodnoty["Z200"] = "42000";
    hodnoty["Z400"] = "612800";
    hodnoty["D401"] = "128688";
    hodnoty["Z410"] = "24300";
    hodnoty["D411"] = "2916";
    hodnoty["Z440"] = "15200";
    hodnoty["D441"] = "1824";
    hodnoty["D461"] = "133428";
    hodnoty["D620"] = "275597";
    hodnoty["D630"] = "133428";
    // A supplementary return states its difference against the last known tax on row 66, not 64.
    hodnoty["D660"] = "142169";
    return hodnoty;
}

} // namespace testdph

namespace testdph {

// The example's folder: a parameter file and the three packets that our TClientDataSet wrote.
inline std::string SlozkaPrikladu()
{
    return KALVEX_SOURCE_DIR "/examples/DPH/";
}

// Opens a packet file as a manager does (no hooks).
inline std::unique_ptr<TClientDataSet> OtevriPaket(const std::string& soubor)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetFileName(soubor);
    ds->Open();
    return ds;
}

} // namespace testdph
