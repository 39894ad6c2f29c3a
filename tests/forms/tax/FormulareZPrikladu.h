#pragma once
// The financial administration's filings built from their bundled examples (examples/<form>/), with values
// of the example's packets changed by the test first: one entry per filing with a shipped schema, and the
// reverse-charge listing, which has none.
#include "forms/tax/DBMes/UGenerujMesicBonus.h"
#include "forms/tax/DBRok/UGenerujRocniBonus.h"
#include "forms/tax/DPH/UGenerujDPH25.h"
#include "forms/tax/KHlaseni/UGenerujKonHlaseni25.h"
#include "forms/tax/PrilDPH/UGenerujPrilDPH.h"
#include "forms/tax/SHlaseni/UGenerujSHlaseni.h"
#include "forms/tax/VySrDane/UGenerujVyuctovaniSD.h"
#include "forms/tax/VyZaDane/UGenerujVyuctovaniZD19.h"
#include "forms/tax/Vykazy/UGenerujVykazy21.h"
#include "forms/tax/VykazyNe/UGenerujVykazyNe.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "support/TestFiles.h"
#include "support/ZmenaPole.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace testformulare {

// The example's packets by file name, one of them changed; each opened from a copy of its own, under its
// name, as the form opens it (the rows name their file), and written back only there.
class TPakety
{
public:
    explicit TPakety(std::string Klic) : FKlic(std::move(Klic)) {}

    TClientDataSet* operator[](const std::string& soubor)
    {
        auto& data = FPakety[soubor];
        if (!data) {
            std::filesystem::copy_file(std::string(KALVEX_SOURCE_DIR) + "/examples/" + FKlic + "/" + soubor,
                                       FKopie.File(soubor));
            data = std::make_unique<TClientDataSet>();
            data->SetFileName(FKopie.File(soubor));
            data->Open();
        }
        return data.get();
    }

private:
    std::string FKlic;
    TTempFolder FKopie; // outlives the data sets, which write back into it when they close
    std::map<std::string, std::unique_ptr<TClientDataSet>> FPakety;
};

using TZmena = std::function<void(TPakety&)>;

// One value of one row (from 1) of one packet changed: a text, or nothing for an empty field.
inline TZmena Pole(const char* soubor, int radek, const char* pole, const char* text)
{
    return [=](TPakety& pakety) {
        ZmenPole(*pakety[soubor], radek, pole, text ? Variant(text) : Variant::Null());
    };
}

inline void Beze(TPakety&) {}

// Several changes one after another.
inline TZmena Zmeny(std::vector<TZmena> zmeny)
{
    return [zmeny = std::move(zmeny)](TPakety& pakety) {
        for (const TZmena& zmena : zmeny)
            zmena(pakety);
    };
}

// A taxpayer who files alone: no representative of any kind.
inline TZmena BezZastupce()
{
    return Zmeny({Pole("UdFirmy.cds", 1, "ZastIC", nullptr), Pole("UdFirmy.cds", 1, "KodZastupce", nullptr),
                  Pole("UdFirmy.cds", 1, "ZastNazev", nullptr), Pole("UdFirmy.cds", 1, "ZastTyp", nullptr)});
}

// A representative who is a natural person: a name and a birth date, no company ID.
inline TZmena ZastupceFyzickaOsoba()
{
    return Zmeny({Pole("UdFirmy.cds", 1, "ZastIC", ""), Pole("UdFirmy.cds", 1, "ZastNazev", nullptr),
                  Pole("UdFirmy.cds", 1, "ZastTyp", "F"), Pole("UdFirmy.cds", 1, "ZastJmeno", "Eva"),
                  Pole("UdFirmy.cds", 1, "ZastPrijmeni", "Novotná"),
                  Pole("UdFirmy.cds", 1, "ZastDatNar", "03.04.1970")});
}

// The document of the form built from its changed example: its text, or empty and the refusal in Chyba.
struct TFormular
{
    const char* Klic;
    const char* Schema;
    std::function<std::unique_ptr<TGenerujPisemnost>(TPakety&)> Generator;
};

template <class TGenerator>
std::unique_ptr<TGenerujPisemnost> DPH(TPakety& p, const char* hlava, const char* radky)
{
    auto generator = std::make_unique<TGenerator>();
    generator->FDataSetUdFirmy = p["UdFirmy.cds"];
    generator->FDataSetHlavaDPH = p[hlava];
    if constexpr (std::is_same_v<TGenerator, TGenerujDPH25>)
        generator->FDataSetTabDPH = p[radky];
    else
        generator->FDataSetRadkyHlaseni = p[radky];
    return generator;
}

inline const TFormular DPHDP3{"DPH", "dphdp3_epo2.xsd",
                              [](TPakety& p) { return DPH<TGenerujDPH25>(p, "HlavaDPH.cds", "TabDPH.cds"); }};
inline const TFormular DPHKH1{"KHlaseni", "dphkh1_epo2.xsd", [](TPakety& p) {
                                  return DPH<TGenerujKonHlaseni25>(p, "HlavaDPH.cds", "RadkyKHl.cds");
                              }};
inline const TFormular DPHSHV{"SHlaseni", "dphshv_epo2.xsd", [](TPakety& p) {
                                  auto generator = std::make_unique<TGenerujSHlaseni>();
                                  generator->FDataSetUdFirmy = p["UdFirmy.cds"];
                                  generator->FDataSetHlavaSHl = p["HlavaSHl.cds"];
                                  generator->FDataSetRadkySHl = p["RadkySHl.cds"];
                                  return std::unique_ptr<TGenerujPisemnost>(std::move(generator));
                              }};
inline const TFormular DPSVD2{"VySrDane", "dpsvd2_epo2.xsd", [](TPakety& p) {
                                  auto generator = std::make_unique<TGenerujVyuctovaniSD>();
                                  generator->FDataSetVyucSrazDane = p["VyucSrazDane.cds"];
                                  return std::unique_ptr<TGenerujPisemnost>(std::move(generator));
                              }};
inline const TFormular DPZVD6{"VyZaDane", "dpzvd6_epo2.xsd", [](TPakety& p) {
                                  auto generator = std::make_unique<TGenerujVyuctovaniZD19>();
                                  generator->FDataSetVyucZalDane = p["VyucZalDane.cds"];
                                  generator->FDataSetZamestnanci = p["Zamestnanci.cds"];
                                  generator->FDataSetProvozovny = p["TabPril.cds"];
                                  return std::unique_ptr<TGenerujPisemnost>(std::move(generator));
                              }};
template <class TGenerator> std::unique_ptr<TGenerujPisemnost> Bonus(TPakety& p)
{
    auto generator = std::make_unique<TGenerator>();
    generator->FDataSetBonus = p["Bonus.cds"];
    return generator;
}
inline const TFormular DPZMB1{"DBMes", "dpzmb1_epo2.xsd", &Bonus<TGenerujMesicBonus>};
inline const TFormular DPZDB1{"DBRok", "dpzdb1_epo2.xsd", &Bonus<TGenerujRocniBonus>};
template <class TGenerator> std::unique_ptr<TGenerujPisemnost> Vykazy(TPakety& p)
{
    auto generator = std::make_unique<TGenerator>();
    generator->FDataSetUdFirmy = p["UdFirmy.cds"];
    generator->FDataSetVysledovka = p["Vysledovka.cds"];
    generator->FDataSetAktiva = p["Aktiva.cds"];
    generator->FDataSetPasiva = p["Pasiva.cds"];
    return generator;
}
inline const TFormular DPPDP9{"Vykazy", "dppdp9_epo2.xsd", &Vykazy<TGenerujVykazy21>};
inline const TFormular DPPDP9Ne{"VykazyNe", "dppdp9_epo2.xsd", &Vykazy<TGenerujVykazyNe>};
// No schema is shipped for the reverse-charge listing.
inline const TFormular DPHEVD{"PrilDPH", "", [](TPakety& p) {
                                  auto generator = std::make_unique<TGenerujPrilDPH>();
                                  generator->FDataSetUdFirmy = p["UdFirmy.cds"];
                                  generator->FDataSetHlavaDPH = p["HlavaDPH.cds"];
                                  generator->FDataSetPrilDPH = p["RadkyPr.cds"];
                                  return std::unique_ptr<TGenerujPisemnost>(std::move(generator));
                              }};

// Every filing above. The all-forms test (tests/apps/Formulare_test.cpp) fails, naming the form, for a
// registered form that files a "Pisemnost" and is not here.
inline const std::vector<const TFormular*>& Pisemnosti()
{
    static const std::vector<const TFormular*> pisemnosti = {&DPHDP3, &DPHKH1, &DPHSHV, &DPHEVD, &DPZMB1,
                                                             &DPZDB1, &DPSVD2, &DPZVD6, &DPPDP9, &DPPDP9Ne};
    return pisemnosti;
}

} // namespace testformulare
