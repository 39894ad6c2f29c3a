// Every financial-administration filing with a shipped schema, on its bundled example changed by one value
// near an edge the schema or the form draws: the save either gives a file the authority's schema accepts,
// or is refused before anything is written by a message naming the row or the field. Never an invalid file.
#include "forms/tax/DBMes/UGenerujMesicBonus.h"
#include "forms/tax/DBRok/UGenerujRocniBonus.h"
#include "forms/tax/DPH/UGenerujDPH25.h"
#include "forms/tax/KHlaseni/UGenerujKonHlaseni25.h"
#include "forms/tax/SHlaseni/UGenerujSHlaseni.h"
#include "forms/tax/VySrDane/UGenerujVyuctovaniSD.h"
#include "forms/tax/VyZaDane/UGenerujVyuctovaniZD19.h"
#include "forms/tax/Vykazy/UGenerujVykazy21.h"
#include "forms/tax/VykazyNe/UGenerujVykazyNe.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/TestFiles.h"
#include "support/ZmenaPole.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The example's packets by file name, one of them changed.
class TPakety
{
public:
    explicit TPakety(std::string Klic) : FKlic(std::move(Klic)) {}

    TClientDataSet* operator[](const std::string& soubor)
    {
        auto& data = FPakety[soubor];
        if (!data) {
            data = std::make_unique<TClientDataSet>();
            data->LoadFromFile(std::string(KALVEX_SOURCE_DIR) + "/examples/" + FKlic + "/" + soubor);
        }
        return data.get();
    }

private:
    std::string FKlic;
    std::map<std::string, std::unique_ptr<TClientDataSet>> FPakety;
};

using TZmena = std::function<void(TPakety&)>;

// One value of one row (from 1) of one packet changed: a text, or nothing for an empty field.
TZmena Pole(const char* soubor, int radek, const char* pole, const char* text)
{
    return [=](TPakety& pakety) {
        ZmenPole(*pakety[soubor], radek, pole, text ? Variant(text) : Variant::Null());
    };
}

void Beze(TPakety&) {}

// Several changes one after another.
TZmena Zmeny(std::vector<TZmena> zmeny)
{
    return [zmeny = std::move(zmeny)](TPakety& pakety) {
        for (const TZmena& zmena : zmeny)
            zmena(pakety);
    };
}

// A taxpayer who files alone: no representative of any kind.
TZmena BezZastupce()
{
    return Zmeny({Pole("UdFirmy.cds", 1, "ZastIC", nullptr), Pole("UdFirmy.cds", 1, "KodZastupce", nullptr),
                  Pole("UdFirmy.cds", 1, "ZastNazev", nullptr), Pole("UdFirmy.cds", 1, "ZastTyp", nullptr)});
}

// A representative who is a natural person: a name and a birth date, no company ID.
TZmena ZastupceFyzickaOsoba()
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

const TFormular DPHDP3{"DPH", "dphdp3_epo2.xsd",
                       [](TPakety& p) { return DPH<TGenerujDPH25>(p, "HlavaDPH.cds", "TabDPH.cds"); }};
const TFormular DPHKH1{"KHlaseni", "dphkh1_epo2.xsd", [](TPakety& p) {
                           return DPH<TGenerujKonHlaseni25>(p, "HlavaDPH.cds", "RadkyKHl.cds");
                       }};
const TFormular DPHSHV{"SHlaseni", "dphshv_epo2.xsd", [](TPakety& p) {
                           auto generator = std::make_unique<TGenerujSHlaseni>();
                           generator->FDataSetUdFirmy = p["UdFirmy.cds"];
                           generator->FDataSetHlavaSHl = p["HlavaSHl.cds"];
                           generator->FDataSetRadkySHl = p["RadkySHl.cds"];
                           return std::unique_ptr<TGenerujPisemnost>(std::move(generator));
                       }};
const TFormular DPSVD2{"VySrDane", "dpsvd2_epo2.xsd", [](TPakety& p) {
                           auto generator = std::make_unique<TGenerujVyuctovaniSD>();
                           generator->FDataSetVyucSrazDane = p["VyucSrazDane.cds"];
                           return std::unique_ptr<TGenerujPisemnost>(std::move(generator));
                       }};
const TFormular DPZVD6{"VyZaDane", "dpzvd6_epo2.xsd", [](TPakety& p) {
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
const TFormular DPZMB1{"DBMes", "dpzmb1_epo2.xsd", &Bonus<TGenerujMesicBonus>};
const TFormular DPZDB1{"DBRok", "dpzdb1_epo2.xsd", &Bonus<TGenerujRocniBonus>};
template <class TGenerator> std::unique_ptr<TGenerujPisemnost> Vykazy(TPakety& p)
{
    auto generator = std::make_unique<TGenerator>();
    generator->FDataSetUdFirmy = p["UdFirmy.cds"];
    generator->FDataSetVysledovka = p["Vysledovka.cds"];
    generator->FDataSetAktiva = p["Aktiva.cds"];
    generator->FDataSetPasiva = p["Pasiva.cds"];
    return generator;
}
const TFormular DPPDP9{"Vykazy", "dppdp9_epo2.xsd", &Vykazy<TGenerujVykazy21>};
const TFormular DPPDP9Ne{"VykazyNe", "dppdp9_epo2.xsd", &Vykazy<TGenerujVykazyNe>};

} // namespace

TEST(HraniceFormularu, ANearEdgeValueGivesAValidFileOrARefusalNamingRowAndField)
{
    struct Case
    {
        const char* nazev;
        const TFormular& formular;
        TZmena zmena;
        const char* odmitnuti; // nullptr: the file must be valid
    };
    const Case cases[] = {
        {"VAT return example", DPHDP3, Beze, nullptr},
        {"VAT return without a representative", DPHDP3, BezZastupce(), nullptr},
        {"VAT return, natural-person representative without IČ", DPHDP3, ZastupceFyzickaOsoba(), nullptr},
        {"control statement without a representative", DPHKH1, BezZastupce(), nullptr},
        {"control statement example", DPHKH1, Beze, nullptr},
        {"A4 row with a one-character code", DPHKH1, Pole("RadkyKHl.cds", 4, "KodDPH", "1"),
         "na řádku 4 (oddíl A4"},
        {"A4 row with a two-character code", DPHKH1, Pole("RadkyKHl.cds", 4, "KodDPH", "02"), nullptr},
        {"row with a base but no section", DPHKH1, Pole("RadkyKHl.cds", 2, "OddilDPH", ""),
         "Chybí oddíl kontrolního hlášení (pole \"OddilDPH\") na řádku 2"},
        {"row wholly empty, without a section", DPHKH1,
         Zmeny({Pole("RadkyKHl.cds", 2, "OddilDPH", ""), Pole("RadkyKHl.cds", 2, "Zaklad1", "0"),
                Pole("RadkyKHl.cds", 2, "Zaklad2", "0"), Pole("RadkyKHl.cds", 2, "DPH1", "0"),
                Pole("RadkyKHl.cds", 2, "DPH2", "0")}),
         nullptr},
        {"row dated in the year 1", DPHKH1, Pole("RadkyKHl.cds", 3, "DatumKH", "01.01.0001"),
         "Řádek 3: pole \"DatumKH\" obsahuje neplatné datum 01.01.0001"},
        {"EC sales list example", DPHSHV, Beze, nullptr},
        {"EC sales list without a representative", DPHSHV, BezZastupce(), nullptr},
        {"EC sales list, natural-person representative without IČ", DPHSHV, ZastupceFyzickaOsoba(), nullptr},
        {"monthly bonus example", DPZMB1, Beze, nullptr},
        {"annual bonus example", DPZDB1, Beze, nullptr},
        {"statements example", DPPDP9, Beze, nullptr},
        {"association's statements example", DPPDP9Ne, Beze, nullptr},
        {"withholding settlement example", DPSVD2, Beze, nullptr},
        {"withholding settlement, tax ID of ten digits", DPSVD2,
         Pole("VyucSrazDane.cds", 1, "DIC", "CZ1234567890"), nullptr},
        {"withholding settlement, tax ID of eleven digits", DPSVD2,
         Pole("VyucSrazDane.cds", 1, "DIC", "CZ12345678901"), "\"DIC\""},
        {"advance settlement example", DPZVD6, Beze, nullptr},
        {"advance settlement, tax ID of eleven digits", DPZVD6,
         Pole("VyucZalDane.cds", 1, "DIC", "CZ12345678901"), "\"DIC\""},
        {"employee without a birth date", DPZVD6, Pole("Zamestnanci.cds", 2, "DenNarozeni", nullptr),
         "řádku 2: pole \"DenNarozeni\""},
        {"employee's income in haléře", DPZVD6, Pole("Zamestnanci.cds", 1, "KcPrijmy", "312000.5"),
         "řádku 1: pole \"KcPrijmy\""},
        {"employee's negative advances", DPZVD6, Pole("Zamestnanci.cds", 1, "KcZalohy", "-100"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        TPakety pakety(c.formular.Klic);
        c.zmena(pakety);
        auto generator = c.formular.Generator(pakety);
        std::string chyba;
        try {
            generator->Generuj();
        } catch (const Exception& e) {
            chyba = e.what();
        }
        if (c.odmitnuti) {
            EXPECT_NE(chyba.find(c.odmitnuti), std::string::npos) << chyba;
            continue;
        }
        ASSERT_EQ(chyba, "");
        const TXmlSchema schema(Schema(c.formular.Schema), "");
        const auto nevalidni = schema.Validate(generator->Xml());
        EXPECT_FALSE(nevalidni.has_value()) << "line " << nevalidni->Line << ": " << nevalidni->Reason;
    }
}
