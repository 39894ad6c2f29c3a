/*
 * Builds the four data sets of the monthly employer report in memory and fills them with test
 * months. The row tables take their fields from the field lists of the mapping header through
 * DefinujPole, while the summary gets a fixed set from DefinujSouhrn; the constructor creates all
 * four empty. PridejMzdu adds a payroll row of default values overlaid with a test's changes.
 * NastavSouhrn appends the summary row, and both fill functions call it after all the other rows.
 */
#pragma once
// TJmhzDataSets: the four data sets of the monthly employer report (payroll rows, dependants, employer's
// premium discounts, summary of the month) built in memory with every field the report reads, and a
// plausible month of a small employer. Fields not given stay null and read as 0, "" or false.
#include "TDataSetBuilder.h" // beside this header: the benchmarks include it by another path
#include "forms/social/JMHZ/UMapovaniCDSNaObjekt.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/Variant.h"

#include <string>
#include <utility>
#include <vector>

/// Field definitions for a row table; the field named by vynech is left out.
template <typename T>
void DefinujPole(TClientDataSet& dataSet, const std::vector<TPoleRadku<T>>& pole,
                 const std::string& vynech = "")
{
    // Each read kind maps to one field type: texts get 60 characters, and both Float and
    // CastkaNaDouble become ftFloat, so an amount read as a double is stored in a float field.
    for (const auto& p : pole) {
        if (p.Nazev == vynech)
            continue;
        switch (p.Cteni) {
        case TCteniPole::Integer:
            dataSet.FieldDefs().Add(p.Nazev, TFieldType::ftInteger);
            break;
        case TCteniPole::Text:
            dataSet.FieldDefs().Add(p.Nazev, TFieldType::ftString, 60);
            break;
        case TCteniPole::Boolean:
            dataSet.FieldDefs().Add(p.Nazev, TFieldType::ftBoolean);
            break;
        case TCteniPole::Float:
        case TCteniPole::CastkaNaDouble:
            dataSet.FieldDefs().Add(p.Nazev, TFieldType::ftFloat);
            break;
        case TCteniPole::Datum:
            dataSet.FieldDefs().Add(p.Nazev, TFieldType::ftDateTime);
            break;
        case TCteniPole::Castka:
            dataSet.FieldDefs().Add(p.Nazev, TFieldType::ftCurrency);
            break;
        }
    }
}

// The summary's fields are listed here instead of coming from a mapping list: three texts of 40
// characters, four integers and sixteen currency amounts.
inline void DefinujSouhrn(TClientDataSet& dataSet)
{
    for (const char* nazev : {"Guid", "TypPodani", "VarSym"})
        dataSet.FieldDefs().Add(nazev, TFieldType::ftString, 40);
    for (const char* nazev : {"Mesic", "Rok", "PocetSlevaFir", "PocetSlevaZam"})
        dataSet.FieldDefs().Add(nazev, TFieldType::ftInteger);
    for (const char* nazev :
         {"ZalohaPoSleve", "DanBonus", "ZakladSocA", "ZakladSocB", "ZakladSocC", "SocPojPodA", "SocPojPodB",
          "SocPojPodC", "SocPojPodCelk", "SocPoj", "SocPojCelk", "ZaklSocSlevaFir", "SocPojSlevaFir",
          "ZaklSocSlevaZam", "SocPojSlevaZam", "RozdilPojist"})
        dataSet.FieldDefs().Add(nazev, TFieldType::ftCurrency);
}

struct TJmhzDataSets
{
    // HlCisPrac is 0 on a main record and holds the main record's CisPrac on a secondary one, as
    // 1101 holds 101.
    TClientDataSet Mzdy;
    // Dependant rows, tied to a payroll row by CisPrac.
    TClientDataSet Deti;
    // Discount rows, also tied to a payroll row by CisPrac.
    TClientDataSet SlevySP;
    // Gets its row only through NastavSouhrn.
    TClientDataSet Souhrn;

    /// Empty data sets; the summary is empty too until NastavSouhrn.
    TJmhzDataSets()
    {
        // Every field must be defined before CreateDataSet, so all four tables are defined first
        // and created after.
        DefinujPole(Mzdy, PoleMzdy());
        DefinujPole(Deti, PoleDeti());
        DefinujPole(SlevySP, PoleSlevySP());
        DefinujSouhrn(Souhrn);
        Mzdy.CreateDataSet();
        Deti.CreateDataSet();
        SlevySP.CreateDataSet();
        Souhrn.CreateDataSet();
    }

    /// A payroll row of a full-time employee for March 2026 with the given overrides.
    void PridejMzdu(int cisPrac, int hlCisPrac, const std::string& druhCin, const THodnotyRadku& zmeny = {})
    {
        // The defaults describe a full month: all 176 hours of the fund worked, DnuVeStavu and
        // DnuELDP 31, and insurance and code valid from 1 to 31 March 2026. ZuctMzda 42000 is
        // ZakladMzda 40000 plus PremieOdmeny 2000. IDZamestnani ends in cisPrac % 100 without
        // padding, so 105 ends in 5 and 1101 ends in 1.
        THodnotyRadku hodnoty = {
            {"CisPrac", cisPrac},
            {"HlCisPrac", hlCisPrac},
            {"TypPodani", "R"},
            {"Guid", GuidFormulare(cisPrac)},
            {"OIC", "1940991976"},
            {"IDZamestnani", "40027947851" + std::to_string(cisPrac % 100)},
            {"Obec", "Bykoš"},
            {"KodObce", "534145"},
            {"DruhCin", druhCin},
            {"FondStanoveny", 176.0},
            {"FondSjednany", 176.0},
            {"TydDobaStanov", 40.0},
            {"DnuVeStavu", 31.0},
            {"HodOdpracovane", 176.0},
            {"ZuctMzda", Kc("42000")},
            {"ZakladMzda", Kc("40000")},
            {"PremieOdmeny", Kc("2000")},
            {"PrumVydelek", Kc("245.5")},
            {"PojisteniOd", Datum(2026, 3, 1)},
            {"PojisteniDo", Datum(2026, 3, 31)},
            {"KodELDP", "1++"},
            {"PlatnostKodOd", Datum(2026, 3, 1)},
            {"PlatnostKodDo", Datum(2026, 3, 31)},
            {"DnuELDP", 31.0},
            {"VymZaklELDP", Kc("42000")},
            {"ZakladSoc", Kc("42000")},
            {"ZakladSocA", Kc("42000")},
            {"PojSocPod", Kc("10416")},
            {"SocPoj", Kc("2982")},
            {"Prijmeni", "Zaměstnanec"},
            {"Jmeno", "Číslo" + std::to_string(cisPrac)},
            {"UhrnPrijmu", Kc("42000")},
            {"CistyPrijem", Kc("33517")},
            {"ZakladZalohy", Kc("42000")},
            {"DanPrijmu", Kc("6300")},
            {"DanPoSleve", Kc("3730")},
            {"SlevaPopl", Kc("2570")},
            {"Prohlaseni", true},
            {"ZdrPojPod", Kc("3780")},
            {"ZdrPoj", Kc("1890")},
        };
        // Changes go after the defaults, and PridejRadek sets values in order, so a field given in
        // both ends up with the test's value; fields given in neither stay null.
        hodnoty.insert(hodnoty.end(), zmeny.begin(), zmeny.end());
        PridejRadek(Mzdy, hodnoty);
    }

    // The summary row gets a fixed identity and the period March 2026, matching the payroll
    // defaults, plus the test's amounts; amounts that are not given stay null.
    void NastavSouhrn(const THodnotyRadku& zmeny = {})
    {
        THodnotyRadku hodnoty = {
            {"Guid", "6F1C2A3B-9D4E-4F50-8A61-B7C8D9E0F123"},
            {"TypPodani", "R"},
            {"VarSym", "2260105339"},
            {"Mesic", 3},
            {"Rok", 2026},
        };
        hodnoty.insert(hodnoty.end(), zmeny.begin(), zmeny.end());
        PridejRadek(Souhrn, hodnoty);
    }

    // Pads the number with zeros to twelve digits after a fixed prefix: 101 gives 000000000101, so
    // distinct employee numbers give distinct Guids.
    static std::string GuidFormulare(int cisPrac)
    {
        std::string cislo = std::to_string(cisPrac);
        return "0A1B2C3D-4E5F-4A6B-8C7D-" + std::string(12 - cislo.size(), '0') + cislo;
    }
};

/// March 2026 of a small employer: five employees of both kinds of work, two with secondary records,
/// children and another maintaining person, tax at the special rate, an employer's and an employee's
/// premium discount, sickness, an attachment of earnings and an employment that ends in the month.
inline void NaplnRealnyMesic(TJmhzDataSets& d)
{
    // Employee 101 is a main record whose ZvyhodDeti 3084 and DanPoSleve 646 replace the defaults;
    // his dependants follow in Deti.
    d.PridejMzdu(101, 0, "1",
                 {{"Prijmeni", "Novák"},
                  {"Jmeno", "Jan"},
                  {"UhrnPrijmu", Kc("42000")},
                  {"ZvyhodDeti", Kc("3084")},
                  {"DanPoSleve", Kc("646")}});
    // 1101 is the secondary record of 101: 40 hours at 8000, and its UhrnPrijmu 50000 is the 42000
    // of 101 plus these 8000.
    d.PridejMzdu(1101, 101, "A",
                 {{"Prijmeni", "Novák"},
                  {"Jmeno", "Jan"},
                  {"FondSjednany", 40.0},
                  {"TydDobaStanov", 40.0},
                  {"HodOdpracovane", 40.0},
                  {"ZuctMzda", Kc("8000")},
                  {"ZakladMzda", Kc("8000")},
                  {"PremieOdmeny", Kc("0")},
                  {"VymZaklELDP", Kc("8000")},
                  {"ZakladSoc", Kc("8000")},
                  {"ZakladSocA", Kc("8000")},
                  {"PojSocPod", Kc("1984")},
                  {"SocPoj", Kc("568")},
                  {"UhrnPrijmu", Kc("50000")},
                  {"CistyPrijem", Kc("40123")},
                  {"ZdrPojPod", Kc("720")},
                  {"ZdrPoj", Kc("360")}});
    // 102 has DruhCin K, with the income and all the bases at 15000, DanPrijmu 2250 and DanPoSleve
    // 0.
    d.PridejMzdu(102, 0, "K",
                 {{"Prijmeni", "Svobodová"},
                  {"Jmeno", "Marie"},
                  {"UhrnPrijmu", Kc("15000")},
                  {"ZakladZalohy", Kc("15000")},
                  {"DanPrijmu", Kc("2250")},
                  {"DanPoSleve", Kc("0")},
                  {"VymZaklELDP", Kc("15000")},
                  {"ZakladSoc", Kc("15000")},
                  {"ZakladSocA", Kc("15000")},
                  {"PojSocPod", Kc("3720")},
                  {"SocPoj", Kc("1065")},
                  {"ZdrPojPod", Kc("1350")},
                  {"ZdrPoj", Kc("675")}});
    // 103 works half-time (20 of 40 hours a week, 88 of the 176-hour fund) with Srazkova set.
    // DanSrazkou 1350 is 15 % of the 9000, Prohlaseni is false, and the employee's discount
    // SlevaSocZam 650 reappears in the summary.
    d.PridejMzdu(103, 0, "1",
                 {{"Prijmeni", "Dvořák"},     {"Jmeno", "Petr"},           {"Srazkova", true},
                  {"Prohlaseni", false},      {"FondSjednany", 88.0},      {"TydDobaStanov", 20.0},
                  {"HodOdpracovane", 88.0},   {"ZuctMzda", Kc("9000")},    {"ZakladMzda", Kc("9000")},
                  {"PremieOdmeny", Kc("0")},  {"UhrnPrijmu", Kc("9000")},  {"ZakladZalohy", Kc("9000")},
                  {"DanSrazkou", Kc("1350")}, {"DanPrijmu", Kc("0")},      {"DanPoSleve", Kc("0")},
                  {"SlevaPopl", Kc("0")},     {"VymZaklELDP", Kc("9000")}, {"ZakladSoc", Kc("9000")},
                  {"ZakladSocA", Kc("9000")}, {"PojSocPod", Kc("2232")},   {"SocPoj", Kc("639")},
                  {"LSlevaSocZam", true},     {"SlevaSocZam", Kc("650")},  {"CistyPrijem", Kc("7011")},
                  {"ZdrPojPod", Kc("810")},   {"ZdrPoj", Kc("405")}});
    // 104 keeps the 176-hour fund but works 152 of it, the other 24 being HodNemociSNahr with 1500
    // of NahradaKc. DnuELDP 26 is 31 less the 5 DnuNemoci, and Exekuce takes 3200.
    d.PridejMzdu(104, 0, "1",
                 {{"Prijmeni", "Černá"},
                  {"Jmeno", "Eva"},
                  {"HodOdpracovane", 152.0},
                  {"HodNeodprac", 24.0},
                  {"HodNemociSNahr", 24.0},
                  {"NahradaKc", Kc("1500")},
                  {"NemocKc", Kc("1500")},
                  {"VyloucDoby", 5.0},
                  {"DnuNemoci", 5.0},
                  {"DnyOmluvene", 2.0},
                  {"DnyOmlNemoc", 2.0},
                  {"DnuELDP", 26.0},
                  {"Exekuce", true},
                  {"ExekuceKc", Kc("3200")}});
    // 1104 is a secondary record of kind S under 104 and adds 4500; its UhrnPrijmu 46500 is the
    // 42000 of 104 plus that 4500.
    d.PridejMzdu(1104, 104, "S",
                 {{"Prijmeni", "Černá"},
                  {"Jmeno", "Eva"},
                  {"UhrnPrijmu", Kc("46500")},
                  {"VymZaklELDP", Kc("4500")},
                  {"ZakladSoc", Kc("4500")},
                  {"ZakladSocA", Kc("4500")},
                  {"PojSocPod", Kc("1116")},
                  {"SocPoj", Kc("320")},
                  {"ExekuceKc", Kc("400")},
                  {"CistyPrijem", Kc("34870")}});
    // The employment of 105 ends on 20 March, so PojisteniDo, PlatnostKodDo, DnuELDP and
    // DnuVeStavu all stop at the 20th. The fund is 168 hours, and PrescasKc 1800 plus PriplNocKc
    // 1200 equal Priplatky 3000.
    d.PridejMzdu(105, 0, "1",
                 {{"Prijmeni", "Procházka"},
                  {"Jmeno", "Tomáš"},
                  {"PojisteniDo", Datum(2026, 3, 20)},
                  {"PlatnostKodDo", Datum(2026, 3, 20)},
                  {"DnuELDP", 20.0},
                  {"DnuVeStavu", 20.0},
                  {"PrispevekUP", true},
                  {"NastrojUP", 2},
                  {"HodOdpracovane", 112.0},
                  {"HodParagraf", 8.0},
                  {"Priplatky", Kc("3000")},
                  {"PrescasKc", Kc("1800")},
                  {"PriplNocKc", Kc("1200")},
                  {"PohotovostKc", Kc("800")},
                  {"FondStanoveny", 168.0}});

    // Dependants of 101 carry his CisPrac; the two with Kod 1 and 2 have UplatSniz, and the second
    // also has ZTPP.
    PridejRadek(d.Deti, {{"CisPrac", 101},
                         {"Kod", "1"},
                         {"Jmeno", "David"},
                         {"Prijmeni", "Novák"},
                         {"DenNarozeni", Datum(2015, 5, 22)},
                         {"RodneCislo", "1505227405"},
                         {"UplatSniz", true}});
    PridejRadek(d.Deti, {{"CisPrac", 101},
                         {"Kod", "2"},
                         {"Jmeno", "Eliška"},
                         {"Prijmeni", "Nováková"},
                         {"DenNarozeni", Datum(2019, 10, 3)},
                         {"RodneCislo", "1960030017"},
                         {"ZTPP", true},
                         {"UplatSniz", true}});
    // Kod J is the other maintaining person: no birth date and no UplatSniz are given, so both
    // fields stay null.
    PridejRadek(d.Deti, {{"CisPrac", 101},
                         {"Kod", "J"},
                         {"Jmeno", "Kamila"},
                         {"Prijmeni", "Nováková"},
                         {"RodneCislo", "8655014390"}});

    // One discount row, for 103: ZakladSoc 9000 and PojSocSleva 450, the same figures the summary
    // gives as ZaklSocSlevaFir and SocPojSlevaFir.
    PridejRadek(d.SlevySP, {{"CisPrac", 103},
                            {"Jmeno", "Petr"},
                            {"Prijmeni", "Dvořák"},
                            {"ZakladSoc", Kc("9000")},
                            {"PojSocSleva", Kc("450")},
                            {"DuvodSlevy", "1"},
                            {"PracDoba", 20.0},
                            {"Mesic2", "03"},
                            {"Rok", 2026}});

    // The summary's own totals agree with each other: SocPojCelk 36684 is SocPojPodCelk 28520 plus
    // SocPoj 8164, and RozdilPojist 35584 is that total less the 450 and 650 discounts.
    d.NastavSouhrn({{"ZalohaPoSleve", Kc("4376")},
                    {"ZakladSocA", Kc("115000")},
                    {"SocPojPodA", Kc("28520")},
                    {"SocPojPodCelk", Kc("28520")},
                    {"SocPoj", Kc("8164")},
                    {"SocPojCelk", Kc("36684")},
                    {"PocetSlevaFir", 1},
                    {"ZaklSocSlevaFir", Kc("9000")},
                    {"SocPojSlevaFir", Kc("450")},
                    {"PocetSlevaZam", 1},
                    {"ZaklSocSlevaZam", Kc("9000")},
                    {"SocPojSlevaZam", Kc("650")},
                    {"RozdilPojist", Kc("35584")}});
}

/// Person forms one package of the monthly employer report may hold (maxOccurs of formularOsoby).
constexpr int MaxFormularuOsob = 1500;

/// A large regular filing in one package: zamestnancu employees (a tenth of them with a secondary record,
/// every seventh on a work agreement, every third with two dependants), whole-crown amounts throughout.
/// Employees and secondary records together give one person form each.
inline void NaplnVelkePodani(TJmhzDataSets& d, int zamestnancu)
{
    // Employee numbers run from 1 to zamestnancu, and secondary records take zamestnancu + i so
    // the two ranges never clash: with 1364 employees, the secondary record of employee 10 is
    // 1374.
    for (int i = 1; i <= zamestnancu; ++i) {
        // Every seventh i gets DruhCin K and the rest get 1. ZvyhodDeti 3084 goes only to
        // multiples of 3, the same employees that get two dependants below.
        d.PridejMzdu(i, 0, i % 7 == 0 ? "K" : "1",
                     {{"Prijmeni", "Zaměstnanec"},
                      {"Jmeno", "Číslo " + std::to_string(i)},
                      {"ZvyhodDeti", Kc(i % 3 == 0 ? "3084" : "0")},
                      {"HodNeodprac", 8.0},
                      {"HodDovolene", 8.0},
                      {"Priplatky", Kc("1200")},
                      {"PrescasKc", Kc("1201")}});
        // Every tenth employee gets a secondary record, so 1364 employees give 136 of them.
        if (i % 10 == 0)
            d.PridejMzdu(zamestnancu + i, i, "A", {{"UhrnPrijmu", Kc("50000")}});
        if (i % 3 == 0) {
            PridejRadek(d.Deti, {{"CisPrac", i},
                                 {"Kod", "1"},
                                 {"Jmeno", "Dítě"},
                                 {"Prijmeni", "První"},
                                 {"DenNarozeni", Datum(2015, 5, 22)},
                                 {"RodneCislo", "1505227405"},
                                 {"UplatSniz", true}});
            PridejRadek(d.Deti, {{"CisPrac", i},
                                 {"Kod", "2"},
                                 {"Jmeno", "Dítě"},
                                 {"Prijmeni", "Druhé"},
                                 {"DenNarozeni", Datum(2019, 10, 3)},
                                 {"RodneCislo", "1960030017"},
                                 {"UplatSniz", true}});
        }
    }
    // With no overrides, the summary holds only its identity and period, and its amounts stay
    // null.
    d.NastavSouhrn();
}

/// Employees of NaplnVelkePodani whose person forms fill one package exactly.
constexpr int ZamestnancuPlnehoBaliku = MaxFormularuOsob * 10 / 11 + 1; // 1364 + 136 secondary = 1500
