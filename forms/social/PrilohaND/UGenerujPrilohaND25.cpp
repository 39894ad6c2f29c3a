/*
 * Builds the NEMPRI attachment document, one "datovaVeta" per row of FDataSetPrilohaND, with each
 * builder reading the data set's current row. PrectiDruh picks the row's benefit kind from a
 * static table. That kind decides the document's code and decision number, the name and content of
 * the benefit element, and which list of the shared confirmation elements ZapisPotvrzeni writes.
 * The decisive period either gives a probable income or lists the used months and writes income
 * and excluded-day totals checked against the schema's bounds. The payment block writes the chosen
 * ways first, then the detail block of each.
 */
#include "forms/social/PrilohaND/UGenerujPrilohaND25.h"

#include "forms/social/PrilohaND/UTiskoveSloupcePrilohaND.h"
#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

// The schema's bounds of the period's totals: "zapocitatelnyPrijemCelkem" and "vylouceneDnyCelkem".
constexpr std::int64_t NejvyssiPrijem = 9'999'999'999;
constexpr std::int64_t NejviceDnu = 999;

// How ZapisPotvrzeni turns a confirmation element's field into text; each value picks one branch
// of its switch.
enum class TPravidlo
{
    Priznak,            // "1"/"0"
    Castka,             // shortest decimal text with "."
    CeleCislo,          // decimal text
    Text,               // trimmed
    Datum,              // "yyyy-mm-dd", left out for no date
    // Unlike Datum, it checks the field with FindField first, so a data set without the field
    // writes nothing instead of raising the field-not-found error.
    DatumNepovinnePole, // as Datum; a packet without the field has no date
};

// One element of the employer's confirmation: written when Podminka is nullptr or its field is true.
struct TPrvekPotvrzeni
{
    // Nazev is both the XML element and the name given to Puvod; Pole is the field read; Podminka
    // names a Boolean field of the same row.
    const char* Nazev;
    const char* Pole;
    TPravidlo Pravidlo;
    const char* Podminka = nullptr;
};

constexpr TPrvekPotvrzeni Pracoval{"pracoval", "Pracoval", TPravidlo::Priznak};
// Hours and shift length follow Pracoval and are written only when it is true; Pracoval itself is
// always written, as "1" or "0".
constexpr TPrvekPotvrzeni Hodiny{"pocetOdpracovanychHodin", "Odpracoval", TPravidlo::Castka, "Pracoval"};
constexpr TPrvekPotvrzeni Doba{"pracovniDoba", "DelkaSmeny", TPravidlo::Castka, "Pracoval"};
// Read with AsInteger and written as a whole number, unlike the two amounts above.
constexpr TPrvekPotvrzeni MalyRozsah{"prijemMalyRozsah", "ZapPrijemMR", TPravidlo::CeleCislo};
constexpr TPrvekPotvrzeni Duchod{"pobiraDuchod", "IsDuchod", TPravidlo::Priznak};
constexpr TPrvekPotvrzeni DruhDuchodu{"druhDuchodu", "DruhDuchodu", TPravidlo::Text, "IsDuchod"};
constexpr TPrvekPotvrzeni Student{"jeStudentem", "IsStudent", TPravidlo::Priznak};
constexpr TPrvekPotvrzeni Prazdniny{"spadaDoPrazdnin", "IsPrazdniny", TPravidlo::Priznak};
constexpr TPrvekPotvrzeni Dovolena{"dobaVolnaPrvniZamestnani", "IsDovolena", TPravidlo::Priznak};
constexpr TPrvekPotvrzeni Volno{"volnoBezNahrady", "IsVolno", TPravidlo::Priznak};
// Written only under IsVolno, and even then left out when the field holds no date.
constexpr TPrvekPotvrzeni VolnoOd{"volnoBezNahradyOd", "VolnoObdobiOd", TPravidlo::Datum, "IsVolno"};
// The end of the leave comes only from a packet that has it: never the start again.
constexpr TPrvekPotvrzeni VolnoDo{"volnoBezNahradyDo", "VolnoObdobiDo", TPravidlo::DatumNepovinnePole,
                                  "IsVolno"};
constexpr TPrvekPotvrzeni NastupPPM{"nastupujePPM", "IsPPMDo4Let", TPravidlo::Priznak};
// The birth date is written only when IsPPMDo4Let is true.
constexpr TPrvekPotvrzeni Narozeni{"narozeniDitete", "DiteNarozeno", TPravidlo::Datum, "IsPPMDo4Let"};
constexpr TPrvekPotvrzeni Prevod{"prevedenaNaJinouPraci", "IsPrevodNaJinou", TPravidlo::Priznak};
constexpr TPrvekPotvrzeni DatumPrevodu{"datumNaJinouPraci", "DatumNaJinou", TPravidlo::Datum,
                                       "IsPrevodNaJinou"};
constexpr TPrvekPotvrzeni Exekuce{"exekuce", "IsExekuce", TPravidlo::Priznak};
constexpr TPrvekPotvrzeni Insolvence{"insolvence", "IsInsolvence", TPravidlo::Priznak};

// Reads the field of the data set's current row as a Boolean; a missing field, condition fields
// included, raises the field-not-found error.
bool JePravda(const TClientDataSet& Data, const char* Pole)
{
    return Data.FieldByName(Pole)->AsBoolean();
}

// Writes the Prvky in the order listed, so each caller's list fixes the element order of its
// confirmation; all elements share one TZapisPoliCSSZ on the node.
void ZapisPotvrzeni(TXmlNode Potvrzeni, const TClientDataSet& Data, const TFormatSettings& Nastaveni,
                    std::initializer_list<TPrvekPotvrzeni> Prvky)
{
    TZapisPoliCSSZ zapis(Potvrzeni, Data, Nastaveni);
    for (const TPrvekPotvrzeni& prvek : Prvky) {
        // Puvod is called for every element before its condition is checked, so a skipped element
        // is named too.
        zapis.Puvod(prvek.Nazev, prvek.Pole);
        // A false condition leaves the element out entirely, and the field behind it is then not
        // read.
        if (prvek.Podminka && !JePravda(Data, prvek.Podminka))
            continue;
        switch (prvek.Pravidlo) {
        case TPravidlo::Priznak:
            zapis.ZapisNodeText(prvek.Nazev, TFunkce::LogickaDleCSSZCislo(JePravda(Data, prvek.Pole)));
            break;
        case TPravidlo::Castka:
            zapis.ZapisNodeCislo(prvek.Nazev, Data.FieldByName(prvek.Pole)->AsCurrency());
            break;
        case TPravidlo::CeleCislo:
            zapis.ZapisNodeCeleCislo(prvek.Nazev, Data.FieldByName(prvek.Pole)->AsInteger());
            break;
        case TPravidlo::Text:
            zapis.NodeText(prvek.Nazev, prvek.Pole);
            break;
        case TPravidlo::DatumNepovinnePole:
            // FindField returns null for a missing field where FieldByName raises, so this case
            // ends without an element; with the field present it falls into the Datum case.
            if (!Data.FindField(prvek.Pole))
                break;
            [[fallthrough]];
        case TPravidlo::Datum:
            // DatumNepovinneCSSZ gives the row's date text, and ZapisNodeTextNepovinne leaves the
            // element out when there is none.
            zapis.ZapisNodeTextNepovinne(prvek.Nazev, DatumNepovinneCSSZ(Data, prvek.Pole));
            break;
        }
    }
}

// Two-digit month for the field names: 3 gives "03", so the third month reads "Mesic03",
// "Zaklad03" and "Vylouceno03".
std::string CisloMesice(int Mesic)
{
    return TFunkce::DoplnNulyZleva(Mesic, 2);
}

} // namespace

// Scans all six kinds for the current row and keeps the last one with a true flag: with "JeNemoc"
// and "JePPM" both true, the kind is PPM. The table is static, so the returned reference outlives
// the call; Radek serves only the message for a row with no flag set.
const TGenerujPrilohaND25::TDruh& TGenerujPrilohaND25::PrectiDruh(int Radek) const
{
    using T = TGenerujPrilohaND25;
    // Examined in this order; a later true flag overrides an earlier one.
    static const TDruh Druhy[] = {
        {"JeNemoc", "NEM", "CisloDPN", &T::SlozNodePotvrzeniZamestnavateleNEM, nullptr, false, false},
        {"JeOCR", "OSE", "CisloOCR", &T::SlozNodePotvrzeniZamestnavateleOCR, "ose", true, false},
        {"JeDlOCR", "DLO", "CisloDlOCR", &T::SlozNodePotvrzeniZamestnavateleOCR, "dlo", true, false},
        {"JePPM", "PPM", "CisloPPM", &T::SlozNodePotvrzeniZamestnavatelePPM, nullptr, true, true},
        {"JeOtcovska", "OPP", "CisloOtcovska", &T::SlozNodePotvrzeniZamestnavateleOPP, nullptr, true, true},
        {"JePrispevek", "VPM", nullptr, &T::SlozNodePotvrzeniZamestnavateleVPM, nullptr, false, false},
    };
    const TDruh* druh = nullptr;
    for (const TDruh& d : Druhy)
        if (Priznak(d.Priznak))
            druh = &d;
    if (!druh)
        throw Exception("Žádný typ dávky nebyl nastaven (řádek " + std::to_string(Radek) + ")");
    return *druh;
}

std::string TGenerujPrilohaND25::PrectiDruhDavky(int Radek) const
{
    return PrectiDruh(Radek).Kod;
}

std::string TGenerujPrilohaND25::PrectiCisloRozhodnuti(int Radek) const
{
    const TDruh& druh = PrectiDruh(Radek);
    return druh.PoleCislaRozhodnuti ? TextPole(*FDataSetPrilohaND, druh.PoleCislaRozhodnuti) : "";
}

bool TGenerujPrilohaND25::Priznak(const char* Pole) const
{
    return JePravda(*FDataSetPrilohaND, Pole);
}

void TGenerujPrilohaND25::Generuj()
{
    TClientDataSet& data = PotrebnaDataSet(FDataSetPrilohaND, "PrilohaND");
    // The schema takes no attachment without a claim.
    PotrebneRadky(data);
    TXmlNode koren =
        ZalozDokument("NEMPRI", "/nem/NEMPRI25", {{"version", "1.0"}, {"partialAccept", "A"}}, "2025.01");
    // Each row becomes one "datovaVeta" whose children are added in this order, the order they
    // keep in the file; the builders read the data set's current row, and the row number only
    // names it in messages.
    PridejFormularZaKazdyRadek(koren, "datovaVeta", data, [this](TXmlNode veta, int radek) {
        SlozNodeDokument(veta.AddChild("dokument"), radek);
        SlozNodePojistenec(veta.AddChild("pojistenec"));
        SlozNodeZamestnani(veta.AddChild("zamestnani"), radek);
        SlozNodeRozhodneObdobi(veta.AddChild("rozhodneObdobi"), radek);
        SlozNodeDavka(veta.AddChild("davka"), radek);
        veta.AddChild("dalsiSdeleni");
        SlozNodeKontaktPracovnik(veta.AddChild("kontaktPracovnik"));
        SlozNodePlatebniSpojeni(veta.AddChild("platebniSpojeni"));
    });
}

void TGenerujPrilohaND25::SlozNodeDokument(TXmlNode Dokument, int Radek) const
{
    const TClientDataSet& data = *FDataSetPrilohaND;
    TZapisPoliCSSZ zapis(Dokument, data, FFormatSettings);
    zapis.NodeKod("kodOSSZ", "KodOSSZ");
    // PrectiDruh rescans the flags here and again inside PrectiDruhDavky and
    // PrectiCisloRozhodnuti; all of them read the same row, so they agree.
    const TDruh& druh = PrectiDruh(Radek);
    zapis.Puvod("druhDavky", druh.Priznak);
    if (druh.PoleCislaRozhodnuti)
        zapis.Puvod("cisloRozhodnuti", druh.PoleCislaRozhodnuti);
    zapis.Puvod("opravnePodani", "Opravne");
    zapis.Puvod("zahranicni", "JeZahranicni");
    zapis.ZapisNodeText("druhDavky", PrectiDruhDavky(Radek));
    zapis.ZapisNodeText("opravnePodani", TFunkce::LogickaDleCSSZCislo(Priznak("Opravne")));
    // Written through ZapisNodeText even when the number is empty, as for VPM.
    zapis.ZapisNodeText("cisloRozhodnuti", PrectiCisloRozhodnuti(Radek));
    zapis.ZapisNodeText("zahranicni", TFunkce::LogickaDleCSSZCislo(Priznak("JeZahranicni")));
}

void TGenerujPrilohaND25::SlozNodePojistenec(TXmlNode Pojistenec) const
{
    const TClientDataSet& data = *FDataSetPrilohaND;
    TZapisPoliCSSZ zapis(Pojistenec, data, FFormatSettings);
    zapis.NodeKod("jmeno", "Jmeno");
    zapis.NodeKod("prijmeni", "Prijmeni");
    zapis.NodeText("rodneCislo", "RodneCislo");
}

void TGenerujPrilohaND25::SlozNodeZamestnani(TXmlNode Zamestnani, int Radek) const
{
    const TClientDataSet& data = *FDataSetPrilohaND;
    TZapisPoliCSSZ zapis(Zamestnani, data, FFormatSettings);
    zapis.NodeKod("VSZamestnavatel", "VarSym");
    zapis.NodeTextNepovinny("ICZamestnavatel", "ICO");
    // A name is not a code: its leading digits stay.
    zapis.NodeText("nazevZamestnavatel", "Firma");
    zapis.Puvod("zamestnanOd", "Nastup");
    zapis.Puvod("zamestnanDo", "Vystup");
    // The start date is required: PovinneDatumCSSZ gets Radek for the message on a row without it,
    // while the end date is left out when absent.
    zapis.ZapisNodeDatumCSSZ("zamestnanOd", PovinneDatumCSSZ(data, "Nastup", Radek));
    zapis.ZapisNodeTextNepovinne("zamestnanDo", DatumNepovinneCSSZ(data, "Vystup"));
    zapis.NodeKod("druhCinnosti", "KodCinnosti");
}

void TGenerujPrilohaND25::SlozNodeRozhodneObdobi(TXmlNode RozhodneObdobi, int Radek) const
{
    const TClientDataSet& data = *FDataSetPrilohaND;
    TZapisPoliCSSZ zapis(RozhodneObdobi, data, FFormatSettings);
    zapis.Puvod("rozhodneObdobiOd", "ObdobiOd");
    zapis.Puvod("rozhodneObdobiDo", "ObdobiDo");
    zapis.Puvod("pravdepodobnaVysePrijmu", "PravPrijem");
    // Both bounds of the period are required and are written before either way of giving the
    // income.
    zapis.ZapisNodeDatumCSSZ("rozhodneObdobiOd", PovinneDatumCSSZ(data, "ObdobiOd", Radek));
    zapis.ZapisNodeDatumCSSZ("rozhodneObdobiDo", PovinneDatumCSSZ(data, "ObdobiDo", Radek));
    const int pravdepodobny = data.FieldByName("PravPrijem")->AsInteger();
    // A nonzero "PravPrijem" replaces the monthly list and totals: with 25000, only
    // "pravdepodobnaVysePrijmu" 25000 follows the two dates, and the month fields are not read.
    if (pravdepodobny != 0) {
        zapis.ZapisNodeCeleCislo("pravdepodobnaVysePrijmu", pravdepodobny);
        return;
    }
    // Every month counts in the totals, a month the period does not use as well. Summed in 64 bits and as an
    // amount, each checked: twelve months of the 32-bit day counts could wrap.
    Currency prijem;
    bool prijemPretekl = false;
    std::int64_t dny = 0;
    TXmlNode seznam;
    for (int mesic = 1; mesic <= 12; ++mesic) {
        const std::string pole = "Mesic" + CisloMesice(mesic);
        const std::string text = TextPole(data, pole);
        const Currency zaklad = data.FieldByName("Zaklad" + CisloMesice(mesic))->AsCurrency();
        const int vylouceno = data.FieldByName("Vylouceno" + CisloMesice(mesic))->AsInteger();
        try {
            // Currency addition raises EConvertError when the sum leaves its range; the flag
            // records it and the loop goes on, so later months still add and the days are still
            // summed.
            prijem += zaklad;
        } catch (const EConvertError&) {
            prijemPretekl = true;
        }
        // Twelve int values add in 64 bits without wrapping.
        dny += vylouceno;
        // The legacy application writes an unused month as "  /    ": only its first two characters count
        // (a shorter text is blank there too); the month is characters 1-2, the year 4-7, the rest is
        // padding.
        if ((text + "  ").compare(0, 2, "  ") == 0)
            continue;
        const std::string cislo = MesicObdobi(text);
        const std::string rok = RokObdobi(text);
        // True only for a nonempty text of ASCII digits. It is checked before std::stoi, so stoi
        // never sees a non-digit text. The year's size and digits are checked before it is
        // compared as text with "1900", which orders four-digit years correctly: "1899" is refused
        // and "1900" passes.
        const auto cislice = [](const std::string& t) {
            return !t.empty() && std::all_of(t.begin(), t.end(), [](char z) { return z >= '0' && z <= '9'; });
        };
        // What the schema refuses (month 1-12, year 1900-2999) is named here, with its row and field.
        if (!cislice(cislo) || std::stoi(cislo) < 1 || std::stoi(cislo) > 12 || rok.size() != 4 ||
            !cislice(rok) || rok < "1900")
            throw Exception("Řádek " + std::to_string(Radek) + ": pole \"" + pole +
                            "\" neobsahuje měsíc ve tvaru MM/RRRR");
        // The list is created at the first used month, so a period whose months are all blank gets
        // no "seznamObdobi".
        if (!seznam)
            seznam = RozhodneObdobi.AddChild("seznamObdobi");
        TZapisPoliCSSZ obdobi(seznam.AddChild("obdobi"), data, FFormatSettings);
        obdobi.Puvod("kalendarniMesic", pole);
        obdobi.Puvod("kalendarniRok", pole);
        obdobi.Puvod("zapocitatelnyPrijem", "Zaklad" + CisloMesice(mesic));
        obdobi.Puvod("vylouceneDny", "Vylouceno" + CisloMesice(mesic));
        obdobi.ZapisNodeText("kalendarniMesic", TFunkce::TextDleCSSZ(cislo));
        obdobi.ZapisNodeText("kalendarniRok", rok);
        obdobi.ZapisNodeCislo("zapocitatelnyPrijem", zaklad);
        obdobi.ZapisNodeCeleCislo("vylouceneDny", vylouceno);
    }
    // A total above what the schema takes (9 999 999 999 crowns, 999 days) is refused naming its fields, not
    // filed for the schema to refuse; a month below 0 is named by the schema's own finding.
    const auto nadMez = [Radek](const char* Pole, const std::string& Soucet, const char* Mez) {
        return Exception("Řádek " + std::to_string(Radek) + ": součet polí \"" + Pole + "01\" až \"" + Pole +
                         "12\" (" + Soucet + ") je větší, než úřad přijme (nejvýše " + Mez +
                         "). Zkontrolujte hodnoty těchto polí.");
    };
    // Twelve months of 1 000 000 000 sum to 12 000 000 000 and are refused with that sum; after an
    // overflow the exact sum is unknown, so the message gives the largest Currency amount as a
    // lower bound.
    if (prijemPretekl || prijem > Currency::FromInt(NejvyssiPrijem))
        throw nadMez("Zaklad",
                     prijemPretekl ? "více než " + CastkaVeZprave(Currency::FromUnits(INT64_MAX))
                                   : CastkaVeZprave(prijem),
                     "9\u2009999\u2009999\u2009999");
    // Twelve months of 100 excluded days give 1200, above 999, and are refused.
    if (dny > NejviceDnu)
        throw nadMez("Vylouceno", std::to_string(dny), "999");
    // The totals are written only after all months passed and both bounds held, following the list
    // in element order.
    zapis.ZapisNodeCislo("zapocitatelnyPrijemCelkem", prijem);
    zapis.ZapisNodeCeleCislo("vylouceneDnyCelkem", static_cast<int>(dny));
}

// The benefit element is named by the lowercase code, e.g. "nem" for NEM. OSE and DLO first write
// the three care flags under their prefix; then every kind writes its confirmation through the
// kind's member pointer.
void TGenerujPrilohaND25::SlozNodeDavka(TXmlNode Davka, int Radek) const
{
    const TDruh& druh = PrectiDruh(Radek);
    TXmlNode davka = Davka.AddChild(LowerCaseAscii(druh.Kod));
    if (druh.PredponaPece) {
        TZapisPoliCSSZ zapis(davka, *FDataSetPrilohaND, FFormatSettings);
        const std::string predpona = druh.PredponaPece;
        // OSE and DLO read the same "OCRVznik", "OCRTrvani" and "OCRUkonceni" fields; only the
        // element prefix differs, giving e.g. "oseVznik" or "dloVznik".
        for (const char* priznak : {"Vznik", "Trvani", "Ukonceni"})
            zapis.Puvod(predpona + priznak, std::string("OCR") + priznak);
        zapis.ZapisNodeBoolean(predpona + "Vznik", Priznak("OCRVznik"));
        zapis.ZapisNodeBoolean(predpona + "Trvani", Priznak("OCRTrvani"));
        zapis.ZapisNodeBoolean(predpona + "Ukonceni", Priznak("OCRUkonceni"));
    }
    (this->*druh.SlozNodePotvrzeni)(davka.AddChild("potvrzeniZamestnavatele"));
    // OSE, DLO, PPM and OPP get an empty "zadostODavku". PPM and OPP also carry ZadostChybi, so
    // every row of those two kinds raises here after its element is built.
    if (druh.Zadost)
        davka.AddChild("zadostODavku");
    // The data hold nothing of the insured's own request, and the schema refuses the claim without it:
    // refused here with one message rather than saved as a file the authority cannot take.
    if (druh.ZadostChybi)
        throw Exception("Řádek " + std::to_string(Radek) + ": dávka " + druh.Kod + " (číslo rozhodnutí \"" +
                        PrectiCisloRozhodnuti(Radek) +
                        "\") neobsahuje žádost pojištěnce (zadostODavku); podání bez ní úřad odmítne");
}

// Used for NEM; writes all eighteen shared elements, and every other kind's list takes a subset of
// them.
void TGenerujPrilohaND25::SlozNodePotvrzeniZamestnavateleNEM(TXmlNode Potvrzeni) const
{
    ZapisPotvrzeni(Potvrzeni, *FDataSetPrilohaND, FFormatSettings,
                   {Pracoval, Hodiny, Doba, MalyRozsah, Duchod, DruhDuchodu, Student, Prazdniny, Dovolena,
                    Volno, VolnoOd, VolnoDo, NastupPPM, Narozeni, Prevod, DatumPrevodu, Exekuce, Insolvence});
}

// Shared by OSE and DLO; here Prevod and DatumPrevodu come before the Volno elements, the reverse
// of the NEM order.
void TGenerujPrilohaND25::SlozNodePotvrzeniZamestnavateleOCR(TXmlNode Potvrzeni) const
{
    ZapisPotvrzeni(Potvrzeni, *FDataSetPrilohaND, FFormatSettings,
                   {Pracoval, Hodiny, Doba, MalyRozsah, Student, Prazdniny, Prevod, DatumPrevodu, Volno,
                    VolnoOd, VolnoDo});
}

void TGenerujPrilohaND25::SlozNodePotvrzeniZamestnavatelePPM(TXmlNode Potvrzeni) const
{
    ZapisPotvrzeni(Potvrzeni, *FDataSetPrilohaND, FFormatSettings,
                   {Pracoval, Hodiny, Doba, MalyRozsah, Duchod, DruhDuchodu, NastupPPM, Narozeni, Prevod,
                    DatumPrevodu, Exekuce, Insolvence});
}

void TGenerujPrilohaND25::SlozNodePotvrzeniZamestnavateleOPP(TXmlNode Potvrzeni) const
{
    // OPP confirms only Pracoval, Hodiny, Doba and MalyRozsah.
    ZapisPotvrzeni(Potvrzeni, *FDataSetPrilohaND, FFormatSettings, {Pracoval, Hodiny, Doba, MalyRozsah});
}

void TGenerujPrilohaND25::SlozNodePotvrzeniZamestnavateleVPM(TXmlNode Potvrzeni) const
{
    // The NEM list without Volno, VolnoOd and VolnoDo.
    ZapisPotvrzeni(Potvrzeni, *FDataSetPrilohaND, FFormatSettings,
                   {Pracoval, Hodiny, Doba, MalyRozsah, Duchod, DruhDuchodu, Student, Prazdniny, Dovolena,
                    NastupPPM, Narozeni, Prevod, DatumPrevodu, Exekuce, Insolvence});
}

void TGenerujPrilohaND25::SlozNodeKontaktPracovnik(TXmlNode Kontakt) const
{
    const TClientDataSet& data = *FDataSetPrilohaND;
    TZapisPoliCSSZ zapis(Kontakt, data, FFormatSettings);
    // All three contact elements are optional and read lowercase field names.
    zapis.NodeTextNepovinny("telefon", "telefon");
    zapis.NodeTextNepovinny("email", "email");
    zapis.NodeTextNepovinny("kontaktniPracovnik", "kontakt");
}

void TGenerujPrilohaND25::SlozNodePlatebniSpojeni(TXmlNode PlatebniSpojeni) const
{
    const TClientDataSet& data = *FDataSetPrilohaND;
    TZapisPoliCSSZ zapis(PlatebniSpojeni, data, FFormatSettings);
    // The three flags with detail blocks are read once and serve both loops below; "IsHotovost"
    // has no details and is read inline.
    const bool ucetCR = Priznak("IsUcetCR");
    const bool ucetCizi = Priznak("IsUcetCizi");
    const bool poukazka = Priznak("IsPoukazka");
    // Every way is named as a source, whether it is chosen or not.
    for (const auto& [prvek, pole] : {std::pair{"vyplatitUcetCR", "IsUcetCR"},
                                      {"vyplatitUcetCizina", "IsUcetCizi"},
                                      {"vyplatitAdresa", "IsPoukazka"},
                                      {"vyplatitHotovost", "IsHotovost"}})
        zapis.Puvod(prvek, pole);
    // The schema wants the chosen ways first, then their details in its own order.
    for (auto [zvoleno, nazev] :
         {std::pair{ucetCR, "vyplatitUcetCR"}, std::pair{ucetCizi, "vyplatitUcetCizina"},
          std::pair{poukazka, "vyplatitAdresa"}, std::pair{Priznak("IsHotovost"), "vyplatitHotovost"}})
        if (zvoleno)
            zapis.ZapisNodeText(nazev, TFunkce::LogickaDleCSSZCislo(true));
    // The address, Czech account and foreign account blocks follow in this fixed order; several
    // may appear when several ways are chosen.
    if (poukazka) {
        TZapisPoliCSSZ adresa(PlatebniSpojeni.AddChild("adresa"), data, FFormatSettings);
        adresa.NodeText("obec", "Obec");
        adresa.NodeTextNepovinny("ulice", "Ulice");
        adresa.NodeText("cisloPopis", "CisloPopisne");
        adresa.NodeTextNepovinny("cisloOrient", "CisloOrientacni");
        adresa.NodeText("psc", "PSC");
    }
    // Only the account number and bank code use NodeText here; the prefix and specific symbol are
    // optional.
    if (ucetCR) {
        TZapisPoliCSSZ ucet(PlatebniSpojeni.AddChild("ucetCZ"), data, FFormatSettings);
        ucet.NodeTextNepovinny("predcisli", "PredcisliUctu");
        ucet.NodeText("ucetCislo", "UcetBanky");
        ucet.NodeTextNepovinny("specSymbol", "SpecSymbol");
        ucet.NodeText("bankaKod", "KodBanky");
    }
    if (ucetCizi) {
        TZapisPoliCSSZ ucet(PlatebniSpojeni.AddChild("ucetZahranicni"), data, FFormatSettings);
        ucet.NodeText("stat", "KodStatuBanky");
        // Apart from the state, every detail of the foreign account is optional, IBAN included.
        for (auto [nazev, pole] : {std::pair{"IBAN", "IBAN"},
                                   {"ucetCislo", "UcetBankyCizi"},
                                   {"ucetNazev", "NazevUctuPrijemce"},
                                   {"bankaNazev", "NazevBanky"},
                                   {"bankaTypId", "TypIDBanky"},
                                   {"bankaKod", "IDKodBanky"},
                                   {"obec", "ObecBanky"},
                                   {"ulice", "UliceBanky"},
                                   {"cisloPopis", "CisloPopisneBanky"},
                                   {"cisloOrient", "CisloOrientacniBanky"},
                                   {"psc", "PSCBanky"}})
            ucet.NodeTextNepovinny(nazev, pole);
    }
}
