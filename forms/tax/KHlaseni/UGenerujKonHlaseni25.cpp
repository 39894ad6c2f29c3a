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

std::string Text(const TClientDataSet& Radek, const char* Pole)
{
    return TextPole(Radek, Pole);
}

TDate Datum(const TClientDataSet& Radek, const char* Pole)
{
    const TField& pole = *Radek.FieldByName(Pole);
    OverDatum(pole);
    return pole.AsDateTime();
}

// "KodDPH" of A1 and B1 as the whole number the authority's code list holds; 0 when it is none.
int KodPredmetu(const TField& KodDPH)
{
    int kod = 0;
    return TryStrToInt(TFunkce::Trim(KodDPH.AsString()), kod) && kod > 0 ? kod : 0;
}

int KodPredmetuPlneni(const TClientDataSet& Radek)
{
    return KodPredmetu(*Radek.FieldByName("KodDPH"));
}

// The second character of "KodDPH": the regime code of an A4 row.
std::string KodRezimu(const TField& KodDPH)
{
    return ZnakyTextu(KodDPH.AsString(), 1, 1);
}

std::string KodRezimuPlneni(const TClientDataSet& Radek)
{
    return KodRezimu(*Radek.FieldByName("KodDPH"));
}

void ZapisUdaj(TZapisDoXML& Zapis, const TField& Pole, const TAtributRadkuKH& Atribut)
{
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
    std::vector<std::string> vyplnena;
    for (const char* pole : {"DokladKH", "DIC"})
        if (!TFunkce::Trim(Text(Radek, pole)).empty())
            vyplnena.emplace_back(pole);
    const TField& datum = *Radek.FieldByName("DatumKH");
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
    TVeta(TXmlStreamWriter& Xml, const char* Nazev) : FXml(Xml) { FXml.StartElement(Nazev); }
    ~TVeta() { FXml.EndElement(); }
    TVeta(const TVeta&) = delete;
    TVeta& operator=(const TVeta&) = delete;

private:
    TXmlStreamWriter& FXml;
};

std::string PopisDokladu(const TClientDataSet& Radek)
{
    return TFunkce::Trim(Text(Radek, "DokladKH"));
}

} // namespace

TGenerujKonHlaseni25::TGenerujKonHlaseni25(const TFormatSettings& AFormatSettings)
    : TGenerujPisemnost(AFormatSettings)
{
}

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
    TClientDataSet& radky = PotrebnaDataSet(FDataSetRadkyHlaseni, "RadkyKHl");
    PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH");
    DICSKodemStatu(PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy"), "DIC");
    KontrolujRadky(radky);
    // The rows sorted into their sections in one pass; each section then writes its own in data-set order.
    const std::vector<TOddil>& oddily = Oddily();
    FRadkyOddilu.assign(oddily.size(), {});
    for (radky.First(); !radky.Eof(); radky.Next()) {
        const std::string kod = KodOddilu(radky);
        for (std::size_t i = 0; i < oddily.size(); ++i)
            if (kod == oddily[i].Kod) {
                FRadkyOddilu[i].push_back(radky.RecNo());
                break;
            }
    }
    FVygenerovano = true;
}

void TGenerujKonHlaseni25::Zapis(TXmlOutput& Vystup) const
{
    if (!FVygenerovano)
        throw Exception("Kontrolní hlášení nebylo vygenerováno");
    TClientDataSet& radky = *FDataSetRadkyHlaseni;
    FCelkem = TCelkem();
    TXmlStreamWriter xml(Vystup, "utf-8");
    ZalozPisemnost(xml, "DPHKH1", "2019.09.30");
    SlozVetaD(xml);
    SlozVetaP(xml);
    const std::vector<TOddil>& oddily = Oddily();
    for (std::size_t i = 0; i < oddily.size(); ++i)
        SlozOddil(xml, oddily[i], radky, FRadkyOddilu[i]);
    radky.Last(); // where a pass over every row leaves the cursor
    SlozVetaC(xml);
    xml.EndDocument();
}

bool TGenerujKonHlaseni25::Uloz(const std::string& Soubor) const
{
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
    TXmlOutput vystup(text);
    Zapis(vystup);
    return text;
}

std::string TGenerujKonHlaseni25::StatDleDIC(const std::string& DIC)
{
    return ZnakyTextu(DIC, 0, 2);
}

std::string TGenerujKonHlaseni25::KodOddilu(const TClientDataSet& Radky)
{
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
        for (const TOddil& oddil : Oddily())
            if (kod == oddil.Kod)
                oddilRadku = &oddil;
        if (!oddilRadku)
            throw Exception("Neznámý oddíl kontrolního hlášení \"" + Text(Radky, "OddilDPH") +
                            "\" na řádku " + std::to_string(Radky.RecNo()) + " (doklad " +
                            PopisDokladu(Radky) + ")");
        if (oddilRadku->Atributy)
            for (const TAtributRadkuKH& atribut : *oddilRadku->Atributy) {
                if (atribut.Udaj == TUdajKH::Datum)
                    OverDatum(*Radky.FieldByName(atribut.Pole), Radky.RecNo());
                if (atribut.Udaj == TUdajKH::DIC)
                    DICSKodemStatu(Radky, atribut.Pole);
            }
        if ((kod == "A1" || kod == "B1") && KodPredmetuPlneni(Radky) == 0)
            throw Exception("Neplatný kód předmětu plnění \"" + Text(Radky, "KodDPH") + "\" na řádku " +
                            std::to_string(Radky.RecNo()) + " (oddíl " + kod + ", doklad " +
                            PopisDokladu(Radky) + ")");
        // The schema requires "kod_rezim_pl", which a one-character "KodDPH" does not hold.
        if (kod == "A4" && KodRezimuPlneni(Radky).empty())
            throw Exception("Chybí kód režimu plnění (druhý znak pole KodDPH \"" + Text(Radky, "KodDPH") +
                            "\") na řádku " + std::to_string(Radky.RecNo()) + " (oddíl A4, doklad " +
                            PopisDokladu(Radky) + ")");
    }
}

void TGenerujKonHlaseni25::SlozVetaD(TXmlStreamWriter& Xml) const
{
    const TClientDataSet& hlava = *FDataSetHlavaDPH;
    TVeta veta(Xml, "VetaD");
    TZapisDoXML zapis(Xml, FFormatSettings);
    const auto cislo = [&hlava](const char* pole) { return hlava.FieldByName(pole)->AsInteger(); };
    zapis.ZapisAtrNodeStr("c_jed_vyzvy", Text(hlava, "VyzvaFU"));
    zapis.ZapisAtrNodeInteger("ctvrt", cislo("Ctvrt"));
    zapis.ZapisAtrNodeDate("d_poddp", Datum(hlava, "Datum"));
    zapis.ZapisAtrNodeDate("d_zjist", Datum(hlava, "DenZjisteni"));
    zapis.ZapisAtrNodeStr("dokument", "KH1");
    zapis.ZapisAtrNodeStr("k_uladis", "DPH");
    zapis.ZapisAtrNodeStr("khdph_forma", UpravTypDPH(Text(hlava, "TypKHl")));
    zapis.ZapisAtrNodeInteger("mesic", cislo("Mesic"));
    zapis.ZapisAtrNodeInteger("rok", cislo("Rok"));
    zapis.ZapisAtrNodeDate("zdobd_do", Datum(hlava, "DatumDo"));
    zapis.ZapisAtrNodeDate("zdobd_od", Datum(hlava, "DatumOd"));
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

void TGenerujKonHlaseni25::SlozOddil(TXmlStreamWriter& Xml, const TOddil& Oddil, TClientDataSet& Radky,
                                     const std::vector<int>& CislaRadku) const
{
    if (CislaRadku.empty() && Oddil.Atributy)
        return;
    // The fields are looked up once per section, not once per row and attribute.
    std::vector<std::string_view> nazvy;
    if (Oddil.Atributy)
        for (const TAtributRadkuKH& atribut : *Oddil.Atributy)
            nazvy.emplace_back(atribut.Pole);
    const std::size_t castky = nazvy.size();
    for (const char* pole : {"DPH1", "DPH2", "Zaklad1", "Zaklad2"})
        nazvy.emplace_back(pole);
    const TFieldHandles pole(Radky, nazvy);
    std::vector<std::pair<std::string, std::string>> puvod;
    if (Oddil.Atributy)
        for (const TAtributRadkuKH& atribut : *Oddil.Atributy)
            puvod.emplace_back(atribut.Atribut, atribut.Pole);

    // A5 and B3 are one sentence of sums; every other section is one sentence per row.
    Currency dan1, dan2, zaklad1, zaklad2;
    for (const int cislo : CislaRadku) {
        Radky.SetRecNo(cislo);
        if (Oddil.Atributy) {
            ZaznamenejPuvod(
                Oddil.Veta,
                PopisRadku(Radky) + " (oddíl " + Oddil.Kod + ", doklad " + PopisDokladu(Radky) + ")", puvod);
            SlozVetuRadku(Xml, Oddil, pole);
        } else {
            dan1 += pole[castky].AsCurrency();
            dan2 += pole[castky + 1].AsCurrency();
        }
        const Currency z1 = pole[castky + 2].AsCurrency();
        const Currency z2 = pole[castky + 3].AsCurrency();
        zaklad1 += z1;
        zaklad2 += z2;
        if (Oddil.Zaklad1)
            FCelkem.*Oddil.Zaklad1 += z1;
        if (Oddil.Zaklad2)
            FCelkem.*Oddil.Zaklad2 += z2;
    }
    if (!Oddil.Atributy) {
        TVeta veta(Xml, Oddil.Veta);
        TZapisDoXML zapis(Xml, FFormatSettings);
        zapis.ZapisAtrNodeCurrency("dan1", dan1);
        zapis.ZapisAtrNodeCurrency("dan2", dan2);
        zapis.ZapisAtrNodeCurrency("zakl_dane1", zaklad1);
        zapis.ZapisAtrNodeCurrency("zakl_dane2", zaklad2);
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

void TGenerujKonHlaseni25::SlozVetaC(TXmlStreamWriter& Xml) const
{
    TVeta veta(Xml, "VetaC");
    TZapisDoXML zapis(Xml, FFormatSettings);
    zapis.ZapisAtrNodeCurrency("celk_zd_a2", FCelkem.CelkemA2);
    zapis.ZapisAtrNodeCurrency("obrat23", FCelkem.Celkem1);
    zapis.ZapisAtrNodeCurrency("obrat5", FCelkem.Celkem2);
    zapis.ZapisAtrNodeCurrency("pln23", FCelkem.Celkem40);
    zapis.ZapisAtrNodeCurrency("pln5", FCelkem.Celkem41);
    zapis.ZapisAtrNodeCurrency("pln_rez_pren", FCelkem.Celkem25);
    zapis.ZapisAtrNodeCurrency("rez_pren23", FCelkem.Celkem10);
    zapis.ZapisAtrNodeCurrency("rez_pren5", FCelkem.Celkem11);
}
