/*
 * Builds the field lists and example values for the tax-bonus request and settlement packets, plus
 * helpers that reopen a packet with print columns and inspect a generated XML filing. Every field
 * list starts from the shared taxpayer fields and grows through Spoj. Names built from a quantity
 * and a month suffix are kept in the store behind Nazev, so the definitions can point at them. The
 * examples start from the taxpayer's values, add the form's own fields by merge or assignment, and
 * adjust some of them through Zmenene.
 */
#pragma once
// Data sets of the tax-bonus refund requests and of the yearly settlements of withholding and advance tax,
// with their fields as the legacy application exports them: the taxpayer under its own field names, the
// request or settlement, the employees and establishments, and the examples that examples/DBMes/,
// examples/DBRok/, examples/VySrDane/ and examples/VyZaDane/ hold.
#include "forms/tax/DPH/DataDPH.h"
#include "forms/tax/Priklady.h"

#include "frame/UTiskoveSloupce.h"
#include "frame/UValidaceXML.h"
#include "platform/core/xml/TXmlDocument.h"
#include "support/TestFiles.h"

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace testdan {

using testdph::THodnoty;

// The values with some of them changed.
inline THodnoty Zmenene(THodnoty hodnoty, const THodnoty& zmeny)
{
    // Keys already in hodnoty are overwritten and absent keys are added. hodnoty is taken by
    // value, so the caller's map is left as it was.
    for (const auto& [pole, hodnota] : zmeny)
        hodnoty[pole] = hodnota;
    return hodnoty;
}

// Field names made from a quantity and a suffix need a home that outlives the definitions.
inline const char* Nazev(const std::string& nazev)
{
    // A deque keeps its existing elements in place when one is appended, so every pointer returned
    // earlier stays valid. Each call stores a new copy, even for a name already stored, and the
    // store is never emptied.
    static std::deque<std::string> nazvy;
    return nazvy.emplace_back(nazev).c_str();
}

inline std::string Mesic(int m)
{
    // Pads to two digits, so 3 gives 03 while 10 to 13 stay as they are; this matches the suffixes
    // 01 to 13 of the monthly fields.
    return (m < 10 ? "0" : "") + std::to_string(m);
}

// The taxpayer under its own field names; "CPracUFO" a whole number in the requests, a text elsewhere.
inline std::vector<TPoleDef> PolePlatce(TFieldType typCPracUFO)
{
    using enum TFieldType;
    // The requests pass ftInteger for CPracUFO and the settlements pass ftString, with the size 4
    // given in both cases. ZastDatNar is the only date field in the list.
    return {{"Firma", ftString, 100},        {"JmenoFO", ftString, 20},        {"PrijmeniFO", ftString, 36},
            {"TitulFO", ftString, 10},       {"Ulice", ftString, 38},          {"CisloPop", ftString, 6},
            {"CisloOr", ftString, 4},        {"Misto", ftString, 48},          {"PSC", ftString, 10},
            {"DIC", ftString, 30},           {"CPracUFO", typCPracUFO, 4},     {"OpravJmeno", ftString, 20},
            {"OpravPrijmeni", ftString, 36}, {"OpravPostaveni", ftString, 40}, {"ZastJmeno", ftString, 20},
            {"ZastPrijmeni", ftString, 36},  {"ZastNazev", ftString, 100},     {"ZastTyp", ftString, 1},
            {"ZastKod", ftString, 2},        {"ZastEvCislo", ftString, 36},    {"ZastICO", ftString, 10},
            {"ZastDatNar", ftDate},          {"SestTitul", ftString, 10},      {"SestJmeno", ftString, 20},
            {"SestPrijmeni", ftString, 36},  {"SestTelefon", ftString, 14},    {"SestEmail", ftString, 60}};
}

// A bakery represented by a tax-advisory firm whose company ID has leading zeros.
inline THodnoty PrikladPlatce()
{
    // Only fields with a value are set; the natural-person name and title, the representative's
    // personal fields and the registration number stay absent. ZastICO is a text field, so its
    // leading zeros survive.
    return {{"Firma", "Pekárna Vltava s.r.o."},
            {"Ulice", "Na Pankráci"},
            {"CisloPop", "1543"},
            {"CisloOr", "12"},
            {"Misto", "Praha 4"},
            {"PSC", "14000"},
            {"DIC", "CZ27082440"},
            {"CPracUFO", "2001"},
            {"OpravJmeno", "Jana"},
            {"OpravPrijmeni", "Dvořáková"},
            {"OpravPostaveni", "jednatelka"},
            {"ZastNazev", "Daňová kancelář Novotná s.r.o."},
            {"ZastTyp", "P"},
            {"ZastKod", "4c"},
            {"ZastICO", "0025596641"},
            {"SestTitul", "Ing."},
            {"SestJmeno", "Petr"},
            {"SestPrijmeni", "Svoboda"},
            {"SestTelefon", "602111222"},
            {"SestEmail", "mzdy@pekarna-vltava.cz"}};
}

// The fields followed by more fields.
inline std::vector<TPoleDef> Spoj(std::vector<TPoleDef> pole, std::initializer_list<TPoleDef> dalsi)
{
    // The extra fields come after the given ones, so the packet's field order follows the order of
    // the calls.
    pole.insert(pole.end(), dalsi);
    return pole;
}

inline std::vector<TPoleDef> PoleBonus()
{
    using enum TFieldType;
    // The taxpayer fields come first, with CPracUFO as an integer, followed by the request's own
    // fields.
    return Spoj(PolePlatce(ftInteger), {{"TypZad", ftString, 1},
                                        {"Forma", ftString, 1},
                                        {"XBanka", ftString, 2},
                                        {"APredcisliUctu", ftString, 6},
                                        {"ACisloUctu", ftString, 10},
                                        {"AKodBanky", ftString, 4},
                                        {"ANazevBanky", ftString, 48},
                                        {"ASpecSym", ftString, 10},
                                        {"MesDB", ftInteger},
                                        {"Rok", ftInteger},
                                        {"CUFOCil", ftInteger},
                                        {"R4Den", ftDate},
                                        {"R1Kc", ftCurrency},
                                        {"R2Kc", ftCurrency},
                                        {"R3Kc", ftCurrency},
                                        {"DDilKc", ftCurrency},
                                        {"ADilKc", ftCurrency}});
}

// A regular request for March 2025: bonuses 4 830, advances 1 210, the difference refunded to the account.
inline THodnoty PrikladBonus()
{
    THodnoty hodnoty = PrikladPlatce();
    // merge only moves in keys the taxpayer map lacks; a key already present would keep the
    // taxpayer's value. None of these keys overlap, so all of them are added. R3Kc is R1Kc less
    // R2Kc, 4830 − 1210 = 3620, and all of it goes to ADilKc with DDilKc at zero.
    hodnoty.merge(THodnoty{{"TypZad", "B"},
                           {"Forma", "P"},
                           {"XBanka", "X"},
                           {"APredcisliUctu", "000019"},
                           {"ACisloUctu", "2000145399"},
                           {"AKodBanky", "0800"},
                           {"ANazevBanky", "Česká spořitelna, a.s."},
                           {"ASpecSym", "2503"},
                           {"MesDB", "3"},
                           {"Rok", "2025"},
                           {"CUFOCil", "451"},
                           {"R4Den", "14.04.2025"},
                           {"R1Kc", "4830"},
                           {"R2Kc", "1210"},
                           {"R3Kc", "3620"},
                           {"DDilKc", "0"},
                           {"ADilKc", "3620"}});
    return hodnoty;
}

// The annual request for 2024, filed in February 2025.
inline THodnoty PrikladBonusRok()
{
    // MesDB 0 stands for the annual request. Its amounts are twelve times the monthly ones: 4830 ×
    // 12 = 57960 and 1210 × 12 = 14520, leaving 43440. DDilKc and the bank fields are kept from
    // the monthly example.
    return Zmenene(PrikladBonus(), {{"MesDB", "0"},
                                    {"Rok", "2024"},
                                    {"R4Den", "12.02.2025"},
                                    {"ASpecSym", "2412"},
                                    {"R1Kc", "57960"},
                                    {"R2Kc", "14520"},
                                    {"R3Kc", "43440"},
                                    {"ADilKc", "43440"}});
}

// The monthly quantities of the settlement of withholding tax, each stored for the months and the year.
inline const std::vector<std::string>& VelicinySD()
{
    // Eight quantities with the 13 suffixes give 104 amount fields, where suffix 13 is the year
    // column.
    static const std::vector<std::string> veliciny = {"MeloBytSrazeno",    "ByloSrazeno",  "OdvedenoDleLhuty",
                                                      "DodatecProhlaseni", "RozhodnutiKc", "Vyuctovani",
                                                      "DodVyuctovani",     "ByloOdvedeno"};
    return veliciny;
}

// Each quantity with the suffixes "01" to "13" as amounts.
inline void PridejMesicniCastky(std::vector<TPoleDef>& pole, const std::vector<std::string>& veliciny)
{
    // For each quantity the suffixes 01 to 13 follow each other, so MeloBytSrazeno01 to
    // MeloBytSrazeno13 come before ByloSrazeno01. Nazev gives each composed name a C string that
    // lasts.
    for (const std::string& velicina : veliciny)
        for (int m = 1; m <= 13; ++m)
            pole.push_back({Nazev(velicina + Mesic(m)), TFieldType::ftCurrency});
}

// The taxpayer and the header fields both settlements hold, followed by the form's own.
inline std::vector<TPoleDef> PoleVyuctovani(std::initializer_list<TPoleDef> dalsi)
{
    using enum TFieldType;
    // Both settlements hold CUFOCil as three-character text, unlike the integer used in the
    // requests, ahead of the form's own fields.
    return Spoj(Spoj(PolePlatce(ftString), {{"CUFOCil", ftString, 3},
                                            {"KodVyuctovani", ftString, 1},
                                            {"TypVyuctovani", ftString, 10},
                                            {"DatumVyuctovani", ftDate},
                                            {"DuvodyZjisteny", ftDate},
                                            {"ObdobiOd", ftDate},
                                            {"ObdobiDo", ftDate}}),
                dalsi);
}

inline std::vector<TPoleDef> PoleVyucSrazDane()
{
    using enum TFieldType;
    // The four header amounts come first, then the 104 monthly amounts.
    std::vector<TPoleDef> pole = PoleVyuctovani({{"LhutaPodani", ftDate},
                                                 {"MeloBytSrazeno", ftCurrency},
                                                 {"Odvedeno", ftCurrency},
                                                 {"Rozdil", ftCurrency}});
    PridejMesicniCastky(pole, VelicinySD());
    return pole;
}

// The regular settlement for 2025: tax withheld from a non-resident's licence fees in March, June and
// November, all of it remitted in time. Months without payments hold zeros.
inline THodnoty PrikladVyucSrazDane()
{
    // Zeros are written for all 104 monthly keys first, so the later assignments only overwrite.
    THodnoty hodnoty = PrikladPlatce();
    for (const std::string& velicina : VelicinySD())
        for (int m = 1; m <= 13; ++m)
            hodnoty[velicina + Mesic(m)] = "0";
    // The year suffix 13 holds the sum of the three months, 4500 + 1200 + 15000 = 20700. Only the
    // four quantities listed get these amounts; the statements, decisions and settlements stay
    // zero.
    const std::pair<int, const char*> srazky[] = {{3, "4500"}, {6, "1200"}, {11, "15000"}, {13, "20700"}};
    for (const auto& [m, castka] : srazky)
        for (const char* velicina : {"MeloBytSrazeno", "ByloSrazeno", "OdvedenoDleLhuty", "ByloOdvedeno"})
            hodnoty[velicina + Mesic(m)] = castka;
    // The header totals match the year column: 20700 due and 20700 remitted, so Rozdil is zero.
    // KodVyuctovani, DatumVyuctovani, DuvodyZjisteny and LhutaPodani are left without values.
    return Zmenene(hodnoty, {{"CUFOCil", "451"},
                             {"TypVyuctovani", "R"},
                             {"ObdobiOd", "01.01.2025"},
                             {"ObdobiDo", "31.12.2025"},
                             {"MeloBytSrazeno", "20700"},
                             {"Odvedeno", "20700"},
                             {"Rozdil", "0"}});
}

// The monthly quantities of the settlement of advance tax.
inline const std::vector<std::string>& VelicinyZD()
{
    // Eleven quantities, giving 143 amount fields with the suffixes 01 to 13.
    static const std::vector<std::string> veliciny = {
        "KcSrazeni",  "ByloSrazeno",  "RozhodnutiKc", "Preplatky",     "VyplDanBonusy", "JinePreplatky",
        "Nedoplatky", "UpravaZalohy", "MeloByt",      "DodVyuctovani", "Bylo"};
    return veliciny;
}

inline std::vector<TPoleDef> PoleVyucZalDane()
{
    using enum TFieldType;
    // The field order is DatumSrazky, the twelve totals, the integer employee counts Zam01 to
    // Zam12, and the 143 monthly amounts. Three refund groups follow, each holding a month text,
    // two amounts and a request date with the suffix 1 to 3.
    std::vector<TPoleDef> pole = PoleVyuctovani({{"DatumSrazky", ftDate}});
    for (const char* castka :
         {"KcZaloha", "Preplatky", "VracPrepl", "DanBonusy", "VracBonusy", "JinePrepl", "Nedoplatky",
          "Povinnost", "Odvedeno", "Rozdil2", "UhrnDoplDB", "UhrnMinPrepl"})
        pole.push_back({castka, ftCurrency});
    for (int m = 1; m <= 12; ++m)
        pole.push_back({Nazev("Zam" + Mesic(m)), ftInteger});
    PridejMesicniCastky(pole, VelicinyZD());
    for (int n = 1; n <= 3; ++n) {
        const std::string c = std::to_string(n);
        pole.push_back({Nazev("MesVracPr" + c), ftString, 10});
        pole.push_back({Nazev("KcVracPr" + c), ftCurrency});
        pole.push_back({Nazev("KcVracDleZ" + c), ftCurrency});
        pole.push_back({Nazev("DenZadosti" + c), ftDate});
    }
    return pole;
}

// The regular settlement for 2025: 24 employees every month, the same advances each month, bonuses paid
// out, an overpayment from the yearly reconciliation refunded in March on request.
inline THodnoty PrikladVyucZalDane()
{
    THodnoty hodnoty = PrikladPlatce();
    for (const std::string& velicina : VelicinyZD())
        for (int m = 1; m <= 13; ++m)
            hodnoty[velicina + Mesic(m)] = "0";
    // Each month holds 45000 of advances in four quantities and 2000 of bonuses. The year column
    // below is twelve times that: 45000 × 12 = 540000 and 2000 × 12 = 24000. The overpayment of
    // 8200 appears only in March and in the year column.
    for (int m = 1; m <= 12; ++m) {
        hodnoty["Zam" + Mesic(m)] = "24";
        for (const char* velicina : {"KcSrazeni", "ByloSrazeno", "MeloByt", "Bylo"})
            hodnoty[velicina + Mesic(m)] = "45000";
        hodnoty["VyplDanBonusy" + Mesic(m)] = "2000";
    }
    for (const char* velicina : {"KcSrazeni", "ByloSrazeno", "MeloByt", "Bylo"})
        hodnoty[velicina + std::string("13")] = "540000";
    hodnoty["VyplDanBonusy13"] = "24000";
    hodnoty["Preplatky03"] = "8200";
    hodnoty["Preplatky13"] = "8200";
    // Only the two amounts of each refund group start at zero. The month texts and request dates
    // of groups 2 and 3 stay unset.
    for (int n = 1; n <= 3; ++n)
        for (const char* castka : {"KcVracPr", "KcVracDleZ"})
            hodnoty[castka + std::to_string(n)] = "0";
    // Povinnost is the advances less the refunded overpayment and the paid bonuses, 540000 − 8200
    // − 24000 = 507800. It is remitted in full, so Rozdil2 is zero. Group 1 records the March
    // refund of 8200.
    return Zmenene(hodnoty, {{"CUFOCil", "451"},         {"TypVyuctovani", "R"},
                             {"ObdobiOd", "01.01.2025"}, {"ObdobiDo", "31.12.2025"},
                             {"KcZaloha", "540000"},     {"Preplatky", "8200"},
                             {"VracPrepl", "8200"},      {"DanBonusy", "24000"},
                             {"VracBonusy", "0"},        {"JinePrepl", "0"},
                             {"Nedoplatky", "0"},        {"Povinnost", "507800"},
                             {"Odvedeno", "507800"},     {"Rozdil2", "0"},
                             {"UhrnDoplDB", "0"},        {"UhrnMinPrepl", "8200"},
                             {"MesVracPr1", "Březen"},   {"KcVracPr1", "8200"},
                             {"KcVracDleZ1", "8200"},    {"DenZadosti1", "14.03.2025"}});
}

inline std::vector<TPoleDef> PoleZamestnanci()
{
    using enum TFieldType;
    // Ten personal fields are followed by MesZuct01 to MesZuct12 as booleans, one per month.
    std::vector<TPoleDef> pole = {{"Jmeno", ftString, 20},       {"Prijmeni", ftString, 36},
                                  {"RodneCislo", ftString, 10},  {"KodStatu", ftString, 3},
                                  {"MistoPobytu", ftString, 48}, {"DenNarozeni", ftDate},
                                  {"KcPrijmy", ftCurrency},      {"KcPojistne", ftCurrency},
                                  {"KcZaklDane", ftCurrency},    {"KcZalohy", ftCurrency}};
    for (int m = 1; m <= 12; ++m)
        pole.push_back({Nazev("MesZuct" + Mesic(m)), ftBoolean});
    return pole;
}

// An employee without tax residence here; settled in the months first to last.
inline THodnoty Zamestnanec(const char* jmeno, const char* prijmeni, const char* stat, const char* misto,
                            const char* narozeni, const char* prijmy, const char* zalohy, int prvni,
                            int posledni)
{
    // RodneCislo stays empty and KcPojistne is zero, so the tax base KcZaklDane equals the income.
    THodnoty hodnoty = {{"Jmeno", jmeno},     {"Prijmeni", prijmeni}, {"RodneCislo", ""},
                        {"KodStatu", stat},   {"MistoPobytu", misto}, {"DenNarozeni", narozeni},
                        {"KcPrijmy", prijmy}, {"KcPojistne", "0"},    {"KcZaklDane", prijmy},
                        {"KcZalohy", zalohy}};
    // The range is inclusive. First 1 and last 6 set MesZuct01 to MesZuct06 to True and MesZuct07
    // to MesZuct12 to False. A first month after the last leaves every month False.
    for (int m = 1; m <= 12; ++m)
        hodnoty["MesZuct" + Mesic(m)] = m >= prvni && m <= posledni ? "True" : "False";
    return hodnoty;
}

inline std::vector<THodnoty> PrikladZamestnanci()
{
    // The advances are 15 % of the income: 312000 × 0.15 = 46800 and 148500 × 0.15 = 22275. The
    // first employee is settled all year, the second from January to June.
    return {Zamestnanec("Oleksandr", "Kovalenko", "UA", "Lviv", "12.05.1990", "312000", "46800", 1, 12),
            Zamestnanec("Anna", "Nowak", "PL", "Wrocław", "03.11.1996", "148500", "22275", 1, 6)};
}

inline std::vector<TPoleDef> PoleProvozovny()
{
    using enum TFieldType;
    return {{"ZUJ", ftString, 6},
            {"Obec", ftString, 48},
            {"Misto", ftString, 48},
            {"Okres", ftString, 30},
            {"Pocet", ftInteger}};
}

// The seat, a branch and a row whose place was left blank.
inline std::vector<THodnoty> PrikladProvozovny()
{
    // The blank row has a single space in Misto but empty ZUJ, Obec and Okres, and a count of 0.
    return {
        {{"ZUJ", "500119"},
         {"Obec", "Praha"},
         {"Misto", "Na Pankráci 1543/12"},
         {"Okres", "Praha"},
         {"Pocet", "18"}},
        {{"ZUJ", "532053"}, {"Obec", "Kladno"}, {"Misto", "Huťská 12"}, {"Okres", "Kladno"}, {"Pocet", "6"}},
        {{"ZUJ", ""}, {"Obec", ""}, {"Misto", " "}, {"Okres", ""}, {"Pocet", "0"}}};
}

using ::OverPaketPrikladu; // support/PaketPrikladu.h
using testpriklady::SlozkaPrikladu;

// The data set saved as a packet and opened again with the print columns, as a manager opens it.
inline std::unique_ptr<TClientDataSet> OtevriSTiskovymiSloupci(const TTempFolder& folder,
                                                               const std::vector<TPoleDef>& pole,
                                                               const THodnoty& hodnoty,
                                                               const TTiskoveSloupce& sloupce)
{
    // Every call uses the same file name, data.cds, inside the given folder.
    const std::string soubor = folder.File("data.cds");
    testdph::VytvorDataSet(pole, {hodnoty})->SaveToFile(soubor);
    // The caller owns the returned data set.
    auto data = std::make_unique<TClientDataSet>();
    // The print columns are attached before the file name is set and the data set is opened, the
    // same order the DPH header test uses.
    NastavTiskoveSloupce(*data, sloupce);
    data->SetFileName(soubor);
    data->Open();
    return data;
}

using TAtributy = std::vector<std::pair<std::string, std::string>>;

// The form element of a generated filing.
inline TXmlNode Formular(const TXmlDocument& dokument, const std::string& kod)
{
    // Searches only the direct children of the root element for the form code.
    return dokument.DocumentElement().FindChild(kod);
}

inline std::vector<std::string> Vety(TXmlNode formular)
{
    // Gives the child element names in document order with duplicates kept, so a test can compare
    // the sequence of records.
    std::vector<std::string> nazvy;
    for (const TXmlNode& veta : formular.ChildElements())
        nazvy.push_back(veta.NodeName());
    return nazvy;
}

inline std::optional<std::string> Hodnota(const TAtributy& atributy, const std::string& nazev)
{
    // The first pair with that name wins. nullopt tells an absent attribute apart from one with an
    // empty value.
    for (const auto& [n, v] : atributy)
        if (n == nazev)
            return v;
    return std::nullopt;
}

// The document saved and checked against the authority's schema; empty when valid.
inline std::string ChybaSchematu(const TXmlDocument& dokument, const std::string& schema)
{
    // The document is saved into a fresh temporary folder and the validator reads it back from
    // that file. On failure the message the validator left in chyba is returned.
    TTempFolder folder;
    dokument.SaveToFile(folder.File("pisemnost.xml"));
    std::string chyba;
    return ZvalidujXML(folder.File("pisemnost.xml"), Schema(schema), "", chyba) ? "" : chyba;
}

} // namespace testdan
