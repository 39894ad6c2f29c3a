// Every social-security filing with a shipped schema, on its bundled example changed by one value near an
// edge the schema or the form draws: the save either gives a file the authority's schema accepts, or is
// refused before anything is written by a message naming the row and the field. Never an invalid file.
#include "forms/social/HlasVO25/UGenerujPrehledOSSZ25.h"
#include "forms/social/JMHZ/UGenerujJMHZ.h"
#include "forms/social/Prihl/UGenerujPrihl22.h"
#include "forms/social/PrilohaND/UGenerujPrilohaND25.h"
#include "forms/social/RegZec/UGenerujRegZec25.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/TestFiles.h"
#include "support/ZmenaPole.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TZmena = std::function<void(TClientDataSet&)>;

// The example's packet, as the manager opens it.
std::unique_ptr<TClientDataSet> Paket(const std::string& klic, const std::string& soubor)
{
    // Every call loads a fresh copy from the source tree's examples folder, so a change made for
    // one case never reaches the next.
    auto data = std::make_unique<TClientDataSet>();
    data->LoadFromFile(std::string(KALVEX_SOURCE_DIR) + "/examples/" + klic + "/" + soubor);
    return data;
}

// One value of one row (from 1) changed: a text, or nothing for an empty field.
TZmena Pole(int radek, const char* pole, const char* text)
{
    // Captures row, field and text by value, since the lambda outlives the call; a null text sets
    // the field to Null, so a nullptr case means an empty field rather than an empty string.
    return [=](TClientDataSet& data) { ZmenPole(data, radek, pole, text ? Variant(text) : Variant::Null()); };
}

// Several changes one after another.
TZmena Zmeny(std::vector<TZmena> zmeny)
{
    // Changes run in list order on the same data set, so a later change of the same field wins.
    return [zmeny = std::move(zmeny)](TClientDataSet& data) {
        for (const TZmena& zmena : zmeny)
            zmena(data);
    };
}

TZmena BezRadku()
{
    // Deletes from the first row until none is left, giving the empty packet that the generators
    // refuse with "neobsahuje žádný řádek".
    return [](TClientDataSet& data) {
        while (data.RecordCount() > 0) {
            data.First();
            data.Delete();
        }
    };
}

// The document built from the example changed by the change; empty when the save was refused, and the
// refusal's message in Chyba.
struct TFormular
{
    // File name handed to Schema() when a result is validated; Cesta goes to NamespaceCSSZ. Each
    // form's Uloz builds its own generator and packets on every call, so the cases share no state.
    const char* Schema;
    const char* Cesta; // the namespace's path
    std::function<std::string(const TZmena& Zmena, std::string& Chyba)> Uloz;
};

// The generator's document, taken by its own accessor (the monthly report names it XMLDoc).
template <class TGenerator>
std::string Postav(TGenerator& generator, std::string& chyba,
                   const TXmlDocument& (TGenerator::*dokument)() const = &TGenerator::Dokument)
{
    // Only the platform's Exception counts as a refusal; any other exception leaves this function
    // and fails the test. chyba is written only on refusal, so callers start with it empty.
    try {
        generator.Generuj();
    } catch (const Exception& e) {
        chyba = e.what();
        return "";
    }
    // The accessor is called through the member pointer, which defaults to Dokument; PostavJMHZ
    // passes XMLDoc instead.
    return (generator.*dokument)().SaveToString();
}

const TFormular Prihl{"ONZ2022_20230616.xsd", "/ONZ2022", [](const TZmena& zmena, std::string& chyba) {
                          auto data = Paket("Prihl", "Prihl.cds");
                          zmena(*data);
                          TGenerujPrihl22 generator;
                          generator.FDataSetPrihl = data.get();
                          return Postav(generator, chyba);
                      }};

const TFormular PrilohaND{"NEMPRI25.xsd", "/nem/NEMPRI25", [](const TZmena& zmena, std::string& chyba) {
                              auto data = Paket("PrilohaND", "PrilohaND.cds");
                              zmena(*data);
                              TGenerujPrilohaND25 generator;
                              generator.FDataSetPrilohaND = data.get();
                              return Postav(generator, chyba);
                          }};

// The premium statement from its example, the change made to the statement or to its discounts.
std::string PostavHlasVO25(const TZmena& zmenaPrehledu, const TZmena& zmenaSlev, std::string& chyba)
{
    // Both packets load from the example; only the one the form targets gets a real change, the
    // other a no-op, which is how HlasVO25 and HlasVO25Slevy below differ while sharing schema and
    // namespace.
    auto prehled = Paket("HlasVO25", "HlasVO.cds");
    auto slevy = Paket("HlasVO25", "SlevySP.cds");
    zmenaPrehledu(*prehled);
    zmenaSlev(*slevy);
    TGenerujPrehledOSSZ25 generator;
    generator.FDataSetOSSZ = prehled.get();
    generator.FDataSetSlevySP = slevy.get();
    return Postav(generator, chyba);
}

const TFormular HlasVO25Slevy{"PVPOJ25.xsd", "/POJ/PVPOJ2025", [](const TZmena& zmena, std::string& chyba) {
                                  return PostavHlasVO25([](TClientDataSet&) {}, zmena, chyba);
                              }};
const TFormular HlasVO25{"PVPOJ25.xsd", "/POJ/PVPOJ2025", [](const TZmena& zmena, std::string& chyba) {
                             return PostavHlasVO25(
                                 zmena, [](TClientDataSet&) {}, chyba);
                         }};

// The monthly report from its example, the change made to the payroll rows or to the summary.
std::string PostavJMHZ(const TZmena& zmenaMzdy, const TZmena& zmenaSouhrnu, std::string& chyba)
{
    auto mzdy = Paket("JMHZ", "HlMzda.cds");
    auto deti = Paket("JMHZ", "HlDeti.cds");
    auto slevy = Paket("JMHZ", "HlSlevySP.cds");
    auto souhrn = Paket("JMHZ", "HlSouhrn.cds");
    zmenaMzdy(*mzdy);
    zmenaSouhrnu(*souhrn);
    // The filling day comes from this fixed clock, so the document does not depend on the day the
    // test runs. The children and discount packets are never changed.
    TGenerujJMHZ generator([] { return EncodeDate(2026, 4, 8); });
    generator.SetDataSetMzda(mzdy.get());
    generator.SetDataSetDeti(deti.get());
    generator.SetDataSetSlevaSP(slevy.get());
    generator.SetDataSetSouhrn(souhrn.get());
    return Postav(generator, chyba, &TGenerujJMHZ::XMLDoc);
}

const TFormular JMHZMzdy{SchemaJMHZ, CestaNamespaceJMHZ, [](const TZmena& zmena, std::string& chyba) {
                             return PostavJMHZ(
                                 zmena, [](TClientDataSet&) {}, chyba);
                         }};
const TFormular JMHZSouhrn{SchemaJMHZ, CestaNamespaceJMHZ, [](const TZmena& zmena, std::string& chyba) {
                               return PostavJMHZ([](TClientDataSet&) {}, zmena, chyba);
                           }};

const TFormular RegZec{"REGZEC25_ver_1.4_0_4.xsd", "/REGZEC/2025",
                       [](const TZmena& zmena, std::string& chyba) {
                           auto data = Paket("RegZec", "RegZec.cds");
                           zmena(*data);
                           TGenerujRegZec25 generator;
                           generator.FDataSet = data.get();
                           return Postav(generator, chyba);
                       }};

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
    // Each row pairs a form with one change near an edge: month 12 passes while 0 and 13 are
    // refused, two decimals of hours pass while three are refused, whole crowns pass while a base
    // in haléře is refused, and the JMHZ five-decimal funds and hours pass. A null refusal means
    // the file must validate; otherwise only a fragment of the message naming row and field is
    // pinned.
    const Case cases[] = {
        {"ONZ example", Prihl, [](TClientDataSet&) {}, nullptr},
        {"ONZ without a filled-in date", Prihl, Pole(2, "Datum", nullptr), "Řádek 2: pole \"Datum\""},
        {"ONZ without a birth date", Prihl, Pole(1, "Narozen", nullptr), "Řádek 1: pole \"Narozen\""},
        {"ONZ pension without its start", Prihl, Pole(1, "DuchodOd", nullptr), "Řádek 1: pole \"DuchodOd\""},
        {"ONZ without a start of the job", Prihl, Pole(2, "DenVstupu", nullptr),
         "Řádek 2: pole \"DenVstupu\""},
        {"ONZ without rows", Prihl, BezRadku(), "neobsahuje žádný řádek"},
        {"NEMPRI unused month as the legacy application writes it", PrilohaND, Pole(1, "Mesic01", "  /    "),
         nullptr},
        {"NEMPRI month with a trailing blank", PrilohaND, Pole(1, "Mesic01", "07/2024 "), nullptr},
        {"NEMPRI month 13", PrilohaND, Pole(1, "Mesic01", "13/2024"), "Řádek 1: pole \"Mesic01\""},
        {"NEMPRI year before 1900", PrilohaND, Pole(1, "Mesic01", "07/1899"), "Řádek 1: pole \"Mesic01\""},
        {"NEMPRI without rows", PrilohaND, BezRadku(), "neobsahuje žádný řádek"},
        {"NEMPRI maternity claim without the insured's request", PrilohaND,
         [](TClientDataSet& data) { ZmenPole(data, 1, "JePPM", true); }, "Řádek 1: dávka PPM"},
        {"pvpoj hours with two decimals", HlasVO25Slevy, Pole(3, "PracDoba", "20.25"), nullptr},
        {"pvpoj hours with three decimals", HlasVO25Slevy, Pole(3, "PracDoba", "20.125"),
         "Řádek 3: pole \"PracDoba\""},
        {"pvpoj base in haléře", HlasVO25Slevy, Pole(3, "ZakladSoc", "100.5"), "Řádek 3: pole \"ZakladSoc\""},
        {"pvpoj month 12", HlasVO25, Pole(1, "Mesic", "12"), nullptr},
        {"pvpoj month 13", HlasVO25, Pole(1, "Mesic", "13"), "Řádek 1: pole \"Mesic\""},
        {"pvpoj month 0", HlasVO25, Pole(1, "Mesic", "0"), "Řádek 1: pole \"Mesic\""},
        {"JMHZ example", JMHZMzdy, [](TClientDataSet&) {}, nullptr},
        {"JMHZ funds with five decimals", JMHZMzdy,
         Zmeny({Pole(1, "FondStanoveny", "168.33333"), Pole(1, "FondSjednany", "168.33335"),
                Pole(1, "TydDobaStanov", "37.55555")}),
         nullptr},
        {"JMHZ hours with five decimals", JMHZMzdy, Pole(1, "HodOdpracovane", "151.12345"), nullptr},
        {"JMHZ days with a fraction", JMHZMzdy, Pole(1, "DnuVeStavu", "30.5"),
         "Zaměstnanec číslo 101, pole „DnuVeStavu“: počet dnů 30,5 není celé číslo"},
        {"JMHZ without a summary row", JMHZSouhrn, BezRadku(), "neobsahuje žádný řádek"},
        {"REGZEC example", RegZec, [](TClientDataSet&) {}, nullptr},
        {"REGZEC action not a number", RegZec, Pole(2, "Akce", "x"), "v poli Akce na řádku 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        std::string chyba;
        const std::string xml = c.formular.Uloz(c.zmena, chyba);
        // A refusal must leave no document at all, and the message only has to contain the
        // fragment, so the wording around the row and field may change.
        if (c.odmitnuti) {
            EXPECT_TRUE(xml.empty());
            EXPECT_NE(chyba.find(c.odmitnuti), std::string::npos) << chyba;
            continue;
        }
        // ASSERT stops the case, so an unexpected refusal is not then validated as an empty
        // document.
        ASSERT_EQ(chyba, "");
        // The schema is built per case because the forms use different schema files and namespace
        // paths.
        const TXmlSchema schema(Schema(c.formular.Schema), NamespaceCSSZ(c.formular.Cesta));
        const auto nevalidni = schema.Validate(xml);
        // Validate returns an empty optional for a valid document, or the failing line and reason.
        EXPECT_FALSE(nevalidni.has_value()) << "line " << nevalidni->Line << ": " << nevalidni->Reason;
    }
}
