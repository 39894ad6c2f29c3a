/*
 * Builds the control statement DPHKH1 in two steps. Generuj checks the header, the taxpayer and
 * every statement row, sorts the row numbers into sections A1 to B3, and adds up the sums and
 * totals. Zapis then streams the document to a TXmlOutput, moving the data-set cursor back to each
 * stored row, and refuses to run before a completed Generuj. Uloz writes it atomically to a file,
 * and Xml writes it to a string. Oddily gives each section its index into FRadkyOddilu and
 * FSoucty, its attributes and the totals its bases add to.
 */
#include "forms/tax/KHlaseni/UGenerujKonHlaseni25.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaP.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/dataset/TFieldHandles.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <cerrno>

// How a row attribute of the statement is read from the row and written.
enum class TUdajKH
{
    Text,        // the field's text, trimmed
    DIC,         // the tax ID without its country prefix
    Stat,        // the country prefix of the tax ID
    Datum,       // a date, left out when 0
    Castka,      // an amount, left out when 0
    KodPredmetu, // "KodDPH" as a whole number
    KodRezimu,   // the second character of "KodDPH"
    Pomer,       // "A" for a reduced deduction ("IsKraceny"), else "N"
};

// One attribute of a row sentence: its name, how it is read and written, and its field.
struct TAtributRadkuKH
{
    const char* Atribut;
    TUdajKH Udaj;
    const char* Pole;
};

namespace {

// Returns the field's text as read; the callers that compare it trim it themselves.
std::string Text(const TClientDataSet& Radek, const char* Pole)
{
    return TextPole(Radek, Pole);
}

TDate Datum(const TClientDataSet& Radek, const char* Pole)
{
    // The field passes through OverDatum before its value is read.
    const TField& pole = *Radek.FieldByName(Pole);
    OverDatum(pole);
    return pole.AsDateTime();
}

// "KodDPH" of A1 and B1 as the whole number the authority's code list holds; 0 when it is none.
int KodPredmetu(const TField& KodDPH)
{
    int kod = 0;
    // The trimmed text must parse as a whole number above 0. " 12 " gives 12, while "-3", "0" and
    // "1A" give 0, which KontrolujRadky refuses for A1 and B1.
    return TryStrToInt(TFunkce::Trim(KodDPH.AsString()), kod) && kod > 0 ? kod : 0;
}

int KodPredmetuPlneni(const TClientDataSet& Radek)
{
    return KodPredmetu(*Radek.FieldByName("KodDPH"));
}

// The second character of "KodDPH": the regime code of an A4 row.
std::string KodRezimu(const TField& KodDPH)
{
    // Takes one character at index 1, so "12" gives "2" and a one-character code gives an empty
    // string.
    return ZnakyTextu(KodDPH.AsString(), 1, 1);
}

std::string KodRezimuPlneni(const TClientDataSet& Radek)
{
    return KodRezimu(*Radek.FieldByName("KodDPH"));
}

void ZapisUdaj(TZapisDoXML& Zapis, const TField& Pole, const TAtributRadkuKH& Atribut)
{
    // Each kind reads the field in its own type: Castka through AsCurrency, Datum through
    // AsDateTime, Pomer through AsBoolean, and the rest through AsString.
    switch (Atribut.Udaj) {
    case TUdajKH::Text:
        return Zapis.ZapisAtrNodeStr(Atribut.Atribut, Pole.AsString());
    case TUdajKH::DIC:
        return Zapis.ZapisAtrNodeStr(Atribut.Atribut, UpravDIC(Pole.AsString()));
    case TUdajKH::Stat:
        return Zapis.ZapisAtrNodeStr(Atribut.Atribut, TGenerujKonHlaseni25::StatDleDIC(Pole.AsString()));
    case TUdajKH::Datum:
        return Zapis.ZapisAtrNodeDate(Atribut.Atribut, Pole.AsDateTime());
    case TUdajKH::Castka:
        return Zapis.ZapisAtrNodeCurrency(Atribut.Atribut, Pole.AsCurrency());
    case TUdajKH::KodPredmetu:
        return Zapis.ZapisAtrNodeInteger(Atribut.Atribut, KodPredmetu(Pole));
    case TUdajKH::KodRezimu:
        return Zapis.ZapisAtrNodeStr(Atribut.Atribut, KodRezimu(Pole));
    case TUdajKH::Pomer:
        return Zapis.ZapisAtrNodeStr(Atribut.Atribut, Pole.AsBoolean() ? "A" : "N");
    }
}

// The fields of a row that hold something: a document, a tax ID, a date, a base or a tax other than 0.
std::vector<std::string> VyplnenaPole(const TClientDataSet& Radek)
{
    // The names come in a fixed order (DokladKH, DIC, DatumKH, then the amounts), and the refusal
    // in KontrolujRadky lists them in that order.
    std::vector<std::string> vyplnena;
    for (const char* pole : {"DokladKH", "DIC"})
        if (!TFunkce::Trim(Text(Radek, pole)).empty())
            vyplnena.emplace_back(pole);
    const TField& datum = *Radek.FieldByName("DatumKH");
    // A date counts only when it is set and is not day zero.
    if (!datum.IsNull() && !JeDenNula(datum.AsDateTime()))
        vyplnena.emplace_back("DatumKH");
    for (const char* pole : {"Zaklad1", "Zaklad2", "DPH1", "DPH2"})
        if (Radek.FieldByName(pole)->AsCurrency() != Currency())
            vyplnena.emplace_back(pole);
    return vyplnena;
}

// One sentence element of the stream, open for its attributes while the object lives.
class TVeta
{
public:
    // The element opens on construction and closes on destruction, also when a writer throws;
    // attributes written while the object lives belong to it.
    TVeta(TXmlStreamWriter& Xml, const char* Nazev) : FXml(Xml) { FXml.StartElement(Nazev); }
    ~TVeta() { FXml.EndElement(); }
    TVeta(const TVeta&) = delete;
    TVeta& operator=(const TVeta&) = delete;

private:
    TXmlStreamWriter& FXml;
};

// A document number as messages and row labels show it: cut as every value in a message is.
std::string PopisDokladu(const TClientDataSet& Radek)
{
    return HodnotaVeZprave(TFunkce::Trim(Text(Radek, "DokladKH")));
}

// The row of a section as the clerk finds it: its data file, section and document (a row of sums has none).
std::string MistoRadku(const TClientDataSet& Radky, const char* Oddil)
{
    const std::string doklad = PopisDokladu(Radky);
    // For example, the row label followed by " (oddíl A4, doklad 15)"; a row with no document ends
    // " (oddíl A5)".
    return PopisRadku(Radky) + " (oddíl " + Oddil + (doklad.empty() ? "" : ", doklad " + doklad) + ")";
}

} // namespace

TGenerujKonHlaseni25::TGenerujKonHlaseni25(const TFormatSettings& AFormatSettings)
    : TGenerujPisemnost(AFormatSettings)
{
}

// The table's order is the order of the sentences in the document, and its index is also the index
// into FRadkyOddilu and FSoucty. A section without attributes (A5, B3) is one sentence of sums.
// Zaklad1 and Zaklad2 name the TCelkem members its bases add to, so A4 and A5 both feed Celkem1
// and Celkem2.
const std::vector<TGenerujKonHlaseni25::TOddil>& TGenerujKonHlaseni25::Oddily()
{
    using enum TUdajKH;
    static const std::vector<TAtributRadkuKH> a1 = {{"c_evid_dd", Text, "DokladKH"},
                                                    {"dic_odb", DIC, "DIC"},
                                                    {"duzp", Datum, "DatumKH"},
                                                    {"kod_pred_pl", KodPredmetu, "KodDPH"},
                                                    {"zakl_dane1", Castka, "Zaklad1"}};
    static const std::vector<TAtributRadkuKH> a2 = {
        {"c_evid_dd", Text, "DokladKH"},   {"dan1", Castka, "DPH1"},         {"dan2", Castka, "DPH2"},
        {"dppd", Datum, "DatumKH"},        {"k_stat", Stat, "DIC"},          {"vatid_dod", DIC, "DIC"},
        {"zakl_dane1", Castka, "Zaklad1"}, {"zakl_dane2", Castka, "Zaklad2"}};
    static const std::vector<TAtributRadkuKH> a3 = {
        {"c_evid_dd", Text, "DokladKH"},   {"d_narozeni", Datum, "DatumNarozeni"},
        {"dup", Datum, "DatumKH"},         {"jm_prijm_obch", Text, "JmenoFirma"},
        {"k_stat", Stat, "DIC"},           {"m_pobytu_sidlo", Text, "MistoPobytu"},
        {"osv_plneni", Castka, "Zaklad1"}, {"vatid_odb", DIC, "DIC"}};
    static const std::vector<TAtributRadkuKH> a4 = {
        {"c_evid_dd", Text, "DokladKH"},   {"dan1", Castka, "DPH1"},
        {"dan2", Castka, "DPH2"},          {"dic_odb", DIC, "DIC"},
        {"dppd", Datum, "DatumKH"},        {"kod_rezim_pl", KodRezimu, "KodDPH"},
        {"zakl_dane1", Castka, "Zaklad1"}, {"zakl_dane2", Castka, "Zaklad2"},
        {"zdph_44", Text, "Insolvence"}};
    static const std::vector<TAtributRadkuKH> b1 = {
        {"c_evid_dd", Text, "DokladKH"},   {"dan1", Castka, "DPH1"},
        {"dan2", Castka, "DPH2"},          {"dic_dod", DIC, "DIC"},
        {"duzp", Datum, "DatumKH"},        {"kod_pred_pl", KodPredmetu, "KodDPH"},
        {"zakl_dane1", Castka, "Zaklad1"}, {"zakl_dane2", Castka, "Zaklad2"}};
    static const std::vector<TAtributRadkuKH> b2 = {
        {"c_evid_dd", Text, "DokladKH"},   {"dan1", Castka, "DPH1"},
        {"dan2", Castka, "DPH2"},          {"dic_dod", DIC, "DIC"},
        {"dppd", Datum, "DatumKH"},        {"pomer", Pomer, "IsKraceny"},
        {"zakl_dane1", Castka, "Zaklad1"}, {"zakl_dane2", Castka, "Zaklad2"},
        {"zdph_44", Text, "Insolvence"}};
    static const std::vector<TOddil> oddily = {
        {"A1", "VetaA1", &a1, &TCelkem::Celkem25, nullptr},
        {"A2", "VetaA2", &a2, &TCelkem::CelkemA2, &TCelkem::CelkemA2},
        {"A3", "VetaA3", &a3, nullptr, nullptr},
        {"A4", "VetaA4", &a4, &TCelkem::Celkem1, &TCelkem::Celkem2},
        {"A5", "VetaA5", nullptr, &TCelkem::Celkem1, &TCelkem::Celkem2},
        {"B1", "VetaB1", &b1, &TCelkem::Celkem10, &TCelkem::Celkem11},
        {"B2", "VetaB2", &b2, &TCelkem::Celkem40, &TCelkem::Celkem41},
        {"B3", "VetaB3", nullptr, &TCelkem::Celkem40, &TCelkem::Celkem41},
    };
    return oddily;
}

void TGenerujKonHlaseni25::Generuj()
{
    // The flag is cleared first, so a run that throws leaves Zapis refusing instead of writing
    // state from an earlier or partial run.
    FVygenerovano = false;
    TClientDataSet& radky = PotrebnaDataSet(FDataSetRadkyHlaseni, "RadkyKHl");
    // The taxpayer and the header are the first row of their files: an empty one is named as such.
    PotrebneRadky(PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH"), "HlavaDPH");
    PotrebneRadky(PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy"), "UdFirmy");
    // The taxpayer's DIC goes through the same country-code check as the tax IDs of the rows.
    DICSKodemStatu(*FDataSetUdFirmy, "DIC");
    // Every row is checked before any is sorted, so a refusal comes before any state is filled.
    KontrolujRadky(radky);
    // The rows sorted into their sections in one pass; each section then writes its own in data-set order.
    const std::vector<TOddil>& oddily = Oddily();
    FRadkyOddilu.assign(oddily.size(), {});
    for (radky.First(); !radky.Eof(); radky.Next()) {
        const std::string kod = KodOddilu(radky);
        // A row with an empty code matches no section and is left out; a row with an unknown code
        // never reaches here, because KontrolujRadky has refused it.
        for (std::size_t i = 0; i < oddily.size(); ++i)
            if (kod == oddily[i].Kod) {
                // The row is kept as its RecNo, which SectiOddily and SlozOddil pass to SetRecNo
                // to return to it.
                FRadkyOddilu[i].push_back(radky.RecNo());
                break;
            }
    }
    // The sums need the sorted rows, so this step comes last, and it can still refuse a value.
    SectiOddily(radky);
    FVygenerovano = true;
}

void TGenerujKonHlaseni25::Zapis(TXmlOutput& Vystup) const
{
    // Generuj must have completed since it last started.
    if (!FVygenerovano)
        throw Exception("Kontrolní hlášení nebylo vygenerováno");
    TClientDataSet& radky = *FDataSetRadkyHlaseni;
    TXmlStreamWriter xml(Vystup, "utf-8");
    ZalozPisemnost(xml, "DPHKH1", "2019.09.30");
    SlozVetaD(xml);
    SlozVetaP(xml);
    const std::vector<TOddil>& oddily = Oddily();
    // Index i matches Oddily, FRadkyOddilu and FSoucty alike, since all three are sized from the
    // same table.
    for (std::size_t i = 0; i < oddily.size(); ++i)
        SlozOddil(xml, oddily[i], radky, FRadkyOddilu[i], FSoucty[i]);
    radky.Last(); // where a pass over every row leaves the cursor
    // VetaC closes the document with the totals that SectiOddily added up.
    SlozVetaC(xml);
    xml.EndDocument();
}

bool TGenerujKonHlaseni25::Uloz(const std::string& Soubor) const
{
    // The callback reports through its result and errno. When the output holds an I/O error, an
    // exception from Zapis is dropped and that error number is returned instead; any other
    // exception leaves the callback.
    WriteFileAtomicallyThrough(Soubor, [this](int fd) {
        TXmlOutput vystup(fd);
        try {
            Zapis(vystup);
        } catch (const Exception&) {
            if (vystup.Errno() == 0)
                throw;
        }
        errno = vystup.Errno();
        return errno == 0;
    });
    return true;
}

std::string TGenerujKonHlaseni25::Xml() const
{
    std::string text;
    // This is the same stream as Uloz, written into memory, so a statement that was not generated
    // throws here too.
    TXmlOutput vystup(text);
    Zapis(vystup);
    return text;
}

std::string TGenerujKonHlaseni25::StatDleDIC(const std::string& DIC)
{
    // Takes the first two characters, upper-cased in ASCII, so "cz123" gives "CZ".
    return UpperCaseAscii(ZnakyTextu(DIC, 0, 2));
}

std::string TGenerujKonHlaseni25::KodOddilu(const TClientDataSet& Radky)
{
    // The code is trimmed and upper-cased, so " a4 " matches section "A4".
    return UpperCaseAscii(TFunkce::Trim(Text(Radky, "OddilDPH")));
}

void TGenerujKonHlaseni25::KontrolujRadky(TClientDataSet& Radky) const
{
    for (Radky.First(); !Radky.Eof(); Radky.Next()) {
        const std::string kod = KodOddilu(Radky);
        // A row without a section belongs to no sentence: skipped only when it holds nothing at all, refused
        // when a document, a tax ID, a date or an amount would vanish with it.
        if (kod.empty()) {
            const std::vector<std::string> vyplnena = VyplnenaPole(Radky);
            if (vyplnena.empty())
                continue;
            std::string pole;
            for (const std::string& nazev : vyplnena)
                pole += (pole.empty() ? "\"" : ", \"") + nazev + "\"";
            const std::string doklad = PopisDokladu(Radky);
            throw Exception("Chybí oddíl kontrolního hlášení (pole \"OddilDPH\") na řádku " +
                            std::to_string(Radky.RecNo()) +
                            (doklad.empty() ? "" : " (doklad " + doklad + ")") + ", řádek přitom má vyplněn" +
                            (vyplnena.size() == 1 ? "o pole " : "a pole ") + pole);
        }
        const TOddil* oddilRadku = nullptr;
        // Section codes are unique in Oddily, so at most one section matches.
        for (const TOddil& oddil : Oddily())
            if (kod == oddil.Kod)
                oddilRadku = &oddil;
        if (!oddilRadku)
            throw Exception("Neznámý oddíl kontrolního hlášení \"" +
                            HodnotaVeZprave(Text(Radky, "OddilDPH")) + "\" na řádku " +
                            std::to_string(Radky.RecNo()) + " (doklad " + PopisDokladu(Radky) + ")");
        // Sum sections have no attributes, so their rows get no date or tax-ID check here.
        if (oddilRadku->Atributy)
            for (const TAtributRadkuKH& atribut : *oddilRadku->Atributy) {
                // A date is checked with the row number for the message, and each DIC field is
                // checked for its country code.
                if (atribut.Udaj == TUdajKH::Datum)
                    OverDatum(*Radky.FieldByName(atribut.Pole), Radky.RecNo());
                if (atribut.Udaj == TUdajKH::DIC)
                    DICSKodemStatu(Radky, atribut.Pole);
            }
        // KodPredmetu gives 0 for anything other than a whole number above 0, so a blank code is
        // refused here as well.
        if ((kod == "A1" || kod == "B1") && KodPredmetuPlneni(Radky) == 0)
            throw Exception("Neplatný kód předmětu plnění \"" + HodnotaVeZprave(Text(Radky, "KodDPH")) +
                            "\" na řádku " + std::to_string(Radky.RecNo()) + " (oddíl " + kod + ", doklad " +
                            PopisDokladu(Radky) + ")");
        // The schema requires "kod_rezim_pl", which a one-character "KodDPH" does not hold.
        if (kod == "A4" && KodRezimuPlneni(Radky).empty())
            throw Exception("Chybí kód režimu plnění (druhý znak pole KodDPH \"" +
                            HodnotaVeZprave(Text(Radky, "KodDPH")) + "\") na řádku " +
                            std::to_string(Radky.RecNo()) + " (oddíl A4, doklad " + PopisDokladu(Radky) +
                            ")");
    }
}

void TGenerujKonHlaseni25::SlozVetaD(TXmlStreamWriter& Xml) const
{
    const TClientDataSet& hlava = *FDataSetHlavaDPH;
    TVeta veta(Xml, "VetaD");
    TZapisDoXML zapis(Xml, FFormatSettings);
    // Ctvrt, Mesic and Rok are read from the header row as integers.
    const auto cislo = [&hlava](const char* pole) { return hlava.FieldByName(pole)->AsInteger(); };
    zapis.ZapisAtrNodeStr("c_jed_vyzvy", Text(hlava, "VyzvaFU"));
    zapis.ZapisAtrNodeInteger("ctvrt", cislo("Ctvrt"));
    // The dates go through Datum, so each passes OverDatum before it is written.
    zapis.ZapisAtrNodeDate("d_poddp", Datum(hlava, "Datum"));
    zapis.ZapisAtrNodeDate("d_zjist", Datum(hlava, "DenZjisteni"));
    zapis.ZapisAtrNodeStr("dokument", "KH1");
    zapis.ZapisAtrNodeStr("k_uladis", "DPH");
    zapis.ZapisAtrNodeStr("khdph_forma", UpravTypDPH(Text(hlava, "TypKHl")));
    zapis.ZapisAtrNodeInteger("mesic", cislo("Mesic"));
    zapis.ZapisAtrNodeInteger("rok", cislo("Rok"));
    zapis.ZapisAtrNodeDate("zdobd_do", Datum(hlava, "DatumDo"));
    zapis.ZapisAtrNodeDate("zdobd_od", Datum(hlava, "DatumOd"));
    // The origins are recorded after the attributes, under the header's row label; dokument and
    // k_uladis are constants and name no field.
    ZaznamenejPuvod("VetaD", PopisRadku(hlava),
                    {{"c_jed_vyzvy", "VyzvaFU"},
                     {"ctvrt", "Ctvrt"},
                     {"d_poddp", "Datum"},
                     {"d_zjist", "DenZjisteni"},
                     {"khdph_forma", "TypKHl"},
                     {"mesic", "Mesic"},
                     {"rok", "Rok"},
                     {"zdobd_do", "DatumDo"},
                     {"zdobd_od", "DatumOd"}});
}

void TGenerujKonHlaseni25::SlozVetaP(TXmlStreamWriter& Xml) const
{
    TVeta veta(Xml, "VetaP");
    TZapisDoXML zapis(Xml, FFormatSettings);
    SlozVetaPTypova(zapis, *FDataSetUdFirmy);
    ZaznamenejPuvodVetyP("VetaP", *FDataSetUdFirmy);
}

void TGenerujKonHlaseni25::SectiOddily(TClientDataSet& Radky)
{
    // The totals and sums restart from zero on each run, so a second Generuj does not add onto the
    // first.
    FCelkem = TCelkem();
    FSoucty.assign(Oddily().size(), {});
    // The handle order fixes indices 0 to 3 as DPH1, DPH2, Zaklad1 and Zaklad2, and castky and
    // every pricti call use those indices.
    const TFieldHandles pole(Radky, {"DPH1", "DPH2", "Zaklad1", "Zaklad2"});
    // The largest Currency value, as messages print it, is the bound a refusal names.
    const std::string nejvic = CastkaVeZprave(Currency::FromUnits(INT64_MAX));
    // A total as a refusal names it, and the sections whose amounts it adds.
    struct TSoucet
    {
        std::string Nazev, Oddily;
    };
    // For example, for Celkem1 the name is that of obrat23, and since both A4 and A5 add to it,
    // the sections read "oddílech A4 a A5". For CelkemA2 only A2 matches, and only once, although
    // both of its bases add there.
    const auto celkem = [](Currency TCelkem::*Celkem) {
        TSoucet soucet;
        for (const auto& [atribut, clen] : AtributyVetyC())
            if (clen == Celkem)
                soucet.Nazev = std::string("celkový součet „") + atribut + "“ věty C";
        std::vector<std::string> kody;
        for (const TOddil& oddil : Oddily())
            if (oddil.Zaklad1 == Celkem || oddil.Zaklad2 == Celkem)
                kody.emplace_back(oddil.Kod);
        // Each total is fed by one or two sections in Oddily, which this wording covers.
        soucet.Oddily = kody.size() == 1 ? "oddílu " + kody[0] : "oddílech " + kody[0] + " a " + kody[1];
        return soucet;
    };
    for (std::size_t i = 0; i < Oddily().size(); ++i) {
        const TOddil& oddil = Oddily()[i];
        // Only the sum sections (A5, B3) keep a sentence sum; for the other sections FSoucty stays
        // zero and is not written.
        TSoucetOddilu* vetaSouctu = oddil.Atributy ? nullptr : &FSoucty[i];
        const TSoucet soucetOddilu{"součet oddílu " + std::string(oddil.Kod),
                                   "oddílu " + std::string(oddil.Kod)};
        const TSoucet celkem1 = oddil.Zaklad1 ? celkem(oddil.Zaklad1) : TSoucet{};
        const TSoucet celkem2 = oddil.Zaklad2 ? celkem(oddil.Zaklad2) : TSoucet{};
        // Rows are summed in data-set order, with the cursor moved to each one.
        for (const int cislo : FRadkyOddilu[i]) {
            Radky.SetRecNo(cislo);
            const auto misto = [&](std::size_t k) {
                return MistoRadku(Radky, oddil.Kod) + ", pole „" + pole[k].FieldName() + "“: ";
            };
            // Every amount of the row is read here, also one that no total takes, so that writing the
            // statement meets none it cannot convert.
            Currency castky[4];
            for (std::size_t k = 0; k < 4; ++k) {
                try {
                    castky[k] = pole[k].AsCurrency();
                } catch (const EConvertError&) {
                    throw Exception(misto(k) + "hodnota „" + HodnotaVeZprave(pole[k].AsString()) +
                                    "“ není částka, nejvýše " + nejvic + ". Opravte ji na tomto řádku.");
                }
            }
            const auto pricti = [&](Currency& Soucet, std::size_t k, const TSoucet& Popis) {
                try {
                    // The EConvertError of this addition becomes a refusal that names the row, the
                    // total and the sections whose field to check.
                    Soucet += castky[k];
                } catch (const EConvertError&) {
                    throw Exception(misto(k) + Popis.Nazev + " by s tímto řádkem přesáhl největší částku " +
                                    nejvic + ". Zkontrolujte částky pole „" + pole[k].FieldName() + "“ v " +
                                    Popis.Oddily + ".");
                }
            };
            if (vetaSouctu) {
                pricti(vetaSouctu->Dan1, 0, soucetOddilu);
                pricti(vetaSouctu->Dan2, 1, soucetOddilu);
                pricti(vetaSouctu->Zaklad1, 2, soucetOddilu);
                pricti(vetaSouctu->Zaklad2, 3, soucetOddilu);
            }
            // For example, an A4 row with Zaklad1 100 and an A5 row with Zaklad1 50 leave Celkem1
            // at 150, which VetaC writes as obrat23.
            if (oddil.Zaklad1)
                pricti(FCelkem.*oddil.Zaklad1, 2, celkem1);
            if (oddil.Zaklad2)
                pricti(FCelkem.*oddil.Zaklad2, 3, celkem2);
        }
    }
}

void TGenerujKonHlaseni25::SlozOddil(TXmlStreamWriter& Xml, const TOddil& Oddil, TClientDataSet& Radky,
                                     const std::vector<int>& CislaRadku, const TSoucetOddilu& Soucet) const
{
    // A5 and B3 are one sentence of sums; every other section is one sentence per row.
    if (!Oddil.Atributy) {
        // This sentence is written whether or not the section has any rows.
        TVeta veta(Xml, Oddil.Veta);
        TZapisDoXML zapis(Xml, FFormatSettings);
        zapis.ZapisAtrNodeCurrency("dan1", Soucet.Dan1);
        zapis.ZapisAtrNodeCurrency("dan2", Soucet.Dan2);
        zapis.ZapisAtrNodeCurrency("zakl_dane1", Soucet.Zaklad1);
        zapis.ZapisAtrNodeCurrency("zakl_dane2", Soucet.Zaklad2);
        return;
    }
    // A row section without rows writes no sentence at all.
    if (CislaRadku.empty())
        return;
    // The fields are looked up once per section, not once per row and attribute.
    std::vector<std::string_view> nazvy;
    // The names and origin pairs follow the attribute table, so handle i belongs to attribute i.
    std::vector<std::pair<std::string, std::string>> puvod;
    for (const TAtributRadkuKH& atribut : *Oddil.Atributy) {
        nazvy.emplace_back(atribut.Pole);
        puvod.emplace_back(atribut.Atribut, atribut.Pole);
    }
    const TFieldHandles pole(Radky, nazvy);
    for (const int cislo : CislaRadku) {
        Radky.SetRecNo(cislo);
        // The origin is recorded before the sentence opens, labelled with the row's section and
        // document.
        ZaznamenejPuvod(Oddil.Veta, MistoRadku(Radky, Oddil.Kod), puvod);
        SlozVetuRadku(Xml, Oddil, pole);
    }
}

void TGenerujKonHlaseni25::SlozVetuRadku(TXmlStreamWriter& Xml, const TOddil& Oddil,
                                         const TFieldHandles& Pole) const
{
    TVeta veta(Xml, Oddil.Veta);
    TZapisDoXML zapis(Xml, FFormatSettings);
    for (std::size_t i = 0; i < Oddil.Atributy->size(); ++i)
        ZapisUdaj(zapis, Pole[i], (*Oddil.Atributy)[i]);
}

const std::vector<std::pair<const char*, Currency TGenerujKonHlaseni25::TCelkem::*>>&
TGenerujKonHlaseni25::AtributyVetyC()
{
    // One table serves both the writing of VetaC and the naming of totals in the refusals of
    // SectiOddily.
    static const std::vector<std::pair<const char*, Currency TCelkem::*>> atributy = {
        {"celk_zd_a2", &TCelkem::CelkemA2}, {"obrat23", &TCelkem::Celkem1},
        {"obrat5", &TCelkem::Celkem2},      {"pln23", &TCelkem::Celkem40},
        {"pln5", &TCelkem::Celkem41},       {"pln_rez_pren", &TCelkem::Celkem25},
        {"rez_pren23", &TCelkem::Celkem10}, {"rez_pren5", &TCelkem::Celkem11}};
    return atributy;
}

void TGenerujKonHlaseni25::SlozVetaC(TXmlStreamWriter& Xml) const
{
    TVeta veta(Xml, "VetaC");
    TZapisDoXML zapis(Xml, FFormatSettings);
    // All eight totals are written, in table order.
    for (const auto& [atribut, celkem] : AtributyVetyC())
        zapis.ZapisAtrNodeCurrency(atribut, FCelkem.*celkem);
}
