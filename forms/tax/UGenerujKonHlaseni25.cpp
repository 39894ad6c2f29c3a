/*
 * Writes the VAT control statement "DPHKH1" from the header, the company and the rows data set.
 * Generuj first checks every row's section code, zeroes the totals, then writes VetaD and VetaP,
 * walks all rows once per section in the table order of Oddily, and ends with VetaC. SlozOddil
 * adds each row's bases into the member totals its section points to, and SlozVetaC reads them, so
 * VetaC must come after every section. Each row-per-row section has its own writer; A5 and B3 have
 * none and become one sentence of sums.
 */
#include "forms/tax/UGenerujKonHlaseni25.h"

#include "forms/tax/UGenerujDPH25.h"
#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaP.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"

namespace {

std::string Text(const TClientDataSet& Radek, const char* Pole)
{
    return TextPole(Radek, Pole);
}

Currency Castka(const TClientDataSet& Radek, const char* Pole)
{
    return Radek.FieldByName(Pole)->AsCurrency();
}

TDate Datum(const TClientDataSet& Radek, const char* Pole)
{
    return Radek.FieldByName(Pole)->AsDateTime();
}

// "KodDPH" of A1 and B1 as the whole number the authority's code list holds; 0 when it is none.
int KodPredmetuPlneni(const TClientDataSet& Radek)
{
    // The trimmed text must parse and be positive: " 3" gives 3, while "abc", "0" or "-2" give 0,
    // which KontrolujRadky refuses for A1 and B1.
    int kod = 0;
    return TryStrToInt(TFunkce::Trim(Text(Radek, "KodDPH")), kod) && kod > 0 ? kod : 0;
}

// The second character of "KodDPH": the regime of an A4 supply ("01" gives 1).
std::string KodRezimuPlneni(const TClientDataSet& Radek)
{
    return ZnakyTextu(Text(Radek, "KodDPH"), 1, 1);
}

// Each sentence writer puts its attributes in alphabetical order of name; A1 writes only the first
// base.
void SlozVetaA1(TZapisDoXML& Zapis, const TClientDataSet& Radek)
{
    Zapis.ZapisAtrNodeStr("c_evid_dd", Text(Radek, "DokladKH"));
    Zapis.ZapisAtrNodeStr("dic_odb", UpravDIC(Text(Radek, "DIC")));
    Zapis.ZapisAtrNodeDate("duzp", Datum(Radek, "DatumKH"));
    Zapis.ZapisAtrNodeInteger("kod_pred_pl", KodPredmetuPlneni(Radek));
    Zapis.ZapisAtrNodeCurrency("zakl_dane1", Castka(Radek, "Zaklad1"));
}

void SlozVetaA2(TZapisDoXML& Zapis, const TClientDataSet& Radek)
{
    // Read once for both the country, its first two characters, and the VAT number passed through
    // UpravDIC.
    const std::string dic = Text(Radek, "DIC");
    Zapis.ZapisAtrNodeStr("c_evid_dd", Text(Radek, "DokladKH"));
    Zapis.ZapisAtrNodeCurrency("dan1", Castka(Radek, "DPH1"));
    Zapis.ZapisAtrNodeCurrency("dan2", Castka(Radek, "DPH2"));
    Zapis.ZapisAtrNodeDate("dppd", Datum(Radek, "DatumKH"));
    Zapis.ZapisAtrNodeStr("k_stat", TGenerujKonHlaseni25::StatDleDIC(dic));
    Zapis.ZapisAtrNodeStr("vatid_dod", UpravDIC(dic));
    Zapis.ZapisAtrNodeCurrency("zakl_dane1", Castka(Radek, "Zaklad1"));
    Zapis.ZapisAtrNodeCurrency("zakl_dane2", Castka(Radek, "Zaklad2"));
}

void SlozVetaA3(TZapisDoXML& Zapis, const TClientDataSet& Radek)
{
    const std::string dic = Text(Radek, "DIC");
    Zapis.ZapisAtrNodeStr("c_evid_dd", Text(Radek, "DokladKH"));
    Zapis.ZapisAtrNodeDate("d_narozeni", Datum(Radek, "DatumNarozeni"));
    Zapis.ZapisAtrNodeDate("dup", Datum(Radek, "DatumKH"));
    Zapis.ZapisAtrNodeStr("jm_prijm_obch", Text(Radek, "JmenoFirma"));
    Zapis.ZapisAtrNodeStr("k_stat", TGenerujKonHlaseni25::StatDleDIC(dic));
    Zapis.ZapisAtrNodeStr("m_pobytu_sidlo", Text(Radek, "MistoPobytu"));
    Zapis.ZapisAtrNodeCurrency("osv_plneni", Castka(Radek, "Zaklad1"));
    Zapis.ZapisAtrNodeStr("vatid_odb", UpravDIC(dic));
}

void SlozVetaA4(TZapisDoXML& Zapis, const TClientDataSet& Radek)
{
    Zapis.ZapisAtrNodeStr("c_evid_dd", Text(Radek, "DokladKH"));
    Zapis.ZapisAtrNodeCurrency("dan1", Castka(Radek, "DPH1"));
    Zapis.ZapisAtrNodeCurrency("dan2", Castka(Radek, "DPH2"));
    Zapis.ZapisAtrNodeStr("dic_odb", UpravDIC(Text(Radek, "DIC")));
    Zapis.ZapisAtrNodeDate("dppd", Datum(Radek, "DatumKH"));
    Zapis.ZapisAtrNodeStr("kod_rezim_pl", KodRezimuPlneni(Radek));
    Zapis.ZapisAtrNodeCurrency("zakl_dane1", Castka(Radek, "Zaklad1"));
    Zapis.ZapisAtrNodeCurrency("zakl_dane2", Castka(Radek, "Zaklad2"));
    Zapis.ZapisAtrNodeStr("zdph_44", Text(Radek, "Insolvence"));
}

void SlozVetaB1(TZapisDoXML& Zapis, const TClientDataSet& Radek)
{
    Zapis.ZapisAtrNodeStr("c_evid_dd", Text(Radek, "DokladKH"));
    Zapis.ZapisAtrNodeCurrency("dan1", Castka(Radek, "DPH1"));
    Zapis.ZapisAtrNodeCurrency("dan2", Castka(Radek, "DPH2"));
    Zapis.ZapisAtrNodeStr("dic_dod", UpravDIC(Text(Radek, "DIC")));
    Zapis.ZapisAtrNodeDate("duzp", Datum(Radek, "DatumKH"));
    Zapis.ZapisAtrNodeInteger("kod_pred_pl", KodPredmetuPlneni(Radek));
    Zapis.ZapisAtrNodeCurrency("zakl_dane1", Castka(Radek, "Zaklad1"));
    Zapis.ZapisAtrNodeCurrency("zakl_dane2", Castka(Radek, "Zaklad2"));
}

void SlozVetaB2(TZapisDoXML& Zapis, const TClientDataSet& Radek)
{
    Zapis.ZapisAtrNodeStr("c_evid_dd", Text(Radek, "DokladKH"));
    Zapis.ZapisAtrNodeCurrency("dan1", Castka(Radek, "DPH1"));
    Zapis.ZapisAtrNodeCurrency("dan2", Castka(Radek, "DPH2"));
    Zapis.ZapisAtrNodeStr("dic_dod", UpravDIC(Text(Radek, "DIC")));
    Zapis.ZapisAtrNodeDate("dppd", Datum(Radek, "DatumKH"));
    Zapis.ZapisAtrNodeStr("pomer", Radek.FieldByName("IsKraceny")->AsBoolean() ? "A" : "N");
    Zapis.ZapisAtrNodeCurrency("zakl_dane1", Castka(Radek, "Zaklad1"));
    Zapis.ZapisAtrNodeCurrency("zakl_dane2", Castka(Radek, "Zaklad2"));
    Zapis.ZapisAtrNodeStr("zdph_44", Text(Radek, "Insolvence"));
}

// The trimmed document number, quoted in KontrolujRadky's error messages.
std::string PopisDokladu(const TClientDataSet& Radek)
{
    return TFunkce::Trim(Text(Radek, "DokladKH"));
}

} // namespace

TGenerujKonHlaseni25::TGenerujKonHlaseni25(const TFormatSettings& AFormatSettings)
    : FFormatSettings(AFormatSettings)
{
}

// One entry per section: its code, its sentence name, its row writer (null for the sums sentences
// A5 and B3) and the totals that receive Zaklad1 and Zaklad2 of its rows. A2 sends both bases to
// FCelkemA2, A3 feeds no total, and A4 with A5 and B2 with B3 share their totals. The order here
// is the order of the sections in the document.
const std::vector<TGenerujKonHlaseni25::TOddil>& TGenerujKonHlaseni25::Oddily()
{
    using T = TGenerujKonHlaseni25;
    static const std::vector<TOddil> oddily = {
        {"A1", "VetaA1", &SlozVetaA1, &T::FCelkem25, nullptr},
        {"A2", "VetaA2", &SlozVetaA2, &T::FCelkemA2, &T::FCelkemA2},
        {"A3", "VetaA3", &SlozVetaA3, nullptr, nullptr},
        {"A4", "VetaA4", &SlozVetaA4, &T::FCelkem1, &T::FCelkem2},
        {"A5", "VetaA5", nullptr, &T::FCelkem1, &T::FCelkem2},
        {"B1", "VetaB1", &SlozVetaB1, &T::FCelkem10, &T::FCelkem11},
        {"B2", "VetaB2", &SlozVetaB2, &T::FCelkem40, &T::FCelkem41},
        {"B3", "VetaB3", nullptr, &T::FCelkem40, &T::FCelkem41},
    };
    return oddily;
}

void TGenerujKonHlaseni25::Generuj()
{
    TClientDataSet& radky = PotrebnaDataSet(FDataSetRadkyHlaseni, "RadkyKHl");
    // Checks every row before any sentence is added, so a bad code ends Generuj without a
    // half-built statement.
    KontrolujRadky(radky);
    // Reset on every call; otherwise a second Generuj would add its sums to those of the first.
    FCelkem1 = FCelkem2 = FCelkem40 = FCelkem41 = FCelkem25 = FCelkem10 = FCelkem11 = FCelkemA2 = Currency();
    TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPHKH1", "2019.09.30");
    SlozVetaD(PridejVetu(formular, "VetaD"));
    SlozVetaP(PridejVetu(formular, "VetaP"));
    // Each section is one full pass over the rows, eight passes in all, each leaving the cursor at
    // the end.
    for (const TOddil& oddil : Oddily())
        SlozOddil(formular, oddil, radky);
    // Last, because it reports totals that only the sections fill.
    SlozVetaC(PridejVetu(formular, "VetaC"));
}

void TGenerujKonHlaseni25::Uloz(const std::string& Soubor) const
{
    UlozPisemnost(FXMLDoc, Soubor);
}

std::string TGenerujKonHlaseni25::StatDleDIC(const std::string& DIC)
{
    // The first two characters of the VAT number, "DE123" giving "DE".
    return ZnakyTextu(DIC, 0, 2);
}

std::string TGenerujKonHlaseni25::KodOddilu(const TClientDataSet& Radky)
{
    // Trimmed and upper-cased, so " a1 " matches the table's "A1".
    return UpperCaseAscii(TFunkce::Trim(Text(Radky, "OddilDPH")));
}

void TGenerujKonHlaseni25::KontrolujRadky(TClientDataSet& Radky) const
{
    for (Radky.First(); !Radky.Eof(); Radky.Next()) {
        const std::string kod = KodOddilu(Radky);
        // A row with no section belongs to none, and SlozOddil passes over it too.
        if (kod.empty())
            continue;
        bool znamy = false;
        for (const TOddil& oddil : Oddily())
            znamy = znamy || kod == oddil.Kod;
        if (!znamy)
            throw Exception("Neznámý oddíl kontrolního hlášení \"" + Text(Radky, "OddilDPH") +
                            "\" na řádku " + std::to_string(Radky.RecNo()) + " (doklad " +
                            PopisDokladu(Radky) + ")");
        // A1 and B1 write kod_pred_pl as a whole number, so a code that KodPredmetuPlneni turns
        // into 0 is refused here instead of being written.
        if ((kod == "A1" || kod == "B1") && KodPredmetuPlneni(Radky) == 0)
            throw Exception("Neplatný kód předmětu plnění \"" + Text(Radky, "KodDPH") + "\" na řádku " +
                            std::to_string(Radky.RecNo()) + " (oddíl " + kod + ", doklad " +
                            PopisDokladu(Radky) + ")");
    }
}

void TGenerujKonHlaseni25::SlozVetaD(TXmlNode Veta)
{
    const TClientDataSet& hlava = PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH");
    TZapisDoXML zapis(Veta, FFormatSettings);
    const auto cislo = [&hlava](const char* pole) { return hlava.FieldByName(pole)->AsInteger(); };
    zapis.ZapisAtrNodeStr("c_jed_vyzvy", Text(hlava, "VyzvaFU"));
    zapis.ZapisAtrNodeInteger("ctvrt", cislo("Ctvrt"));
    zapis.ZapisAtrNodeDate("d_poddp", Datum(hlava, "Datum"));
    zapis.ZapisAtrNodeDate("d_zjist", Datum(hlava, "DenZjisteni"));
    // dokument and k_uladis are fixed; khdph_forma goes through TGenerujDPH25::UpravTypDPH.
    zapis.ZapisAtrNodeStr("dokument", "KH1");
    zapis.ZapisAtrNodeStr("k_uladis", "DPH");
    zapis.ZapisAtrNodeStr("khdph_forma", TGenerujDPH25::UpravTypDPH(Text(hlava, "TypKHl")));
    zapis.ZapisAtrNodeInteger("mesic", cislo("Mesic"));
    zapis.ZapisAtrNodeInteger("rok", cislo("Rok"));
    zapis.ZapisAtrNodeDate("zdobd_do", Datum(hlava, "DatumDo"));
    zapis.ZapisAtrNodeDate("zdobd_od", Datum(hlava, "DatumOd"));
}

void TGenerujKonHlaseni25::SlozVetaP(TXmlNode Veta)
{
    SlozVetaPTypova(Veta, PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy"), FFormatSettings);
}

// Writes one section: rows with another code are skipped, and each matching row's bases go to the
// local sums and to the totals named in Oddil.
void TGenerujKonHlaseni25::SlozOddil(TXmlNode Formular, const TOddil& Oddil, TClientDataSet& Radky)
{
    // A5 and B3 are one sentence of sums; every other section is one sentence per row.
    Currency dan1, dan2, zaklad1, zaklad2;
    for (Radky.First(); !Radky.Eof(); Radky.Next()) {
        if (KodOddilu(Radky) != Oddil.Kod)
            continue;
        // A row-per-row section writes its sentence at once; a sums section only adds the taxes,
        // written after the loop.
        if (Oddil.SlozVetu) {
            TZapisDoXML zapis(PridejVetu(Formular, Oddil.Veta), FFormatSettings);
            Oddil.SlozVetu(zapis, Radky);
        } else {
            dan1 += Castka(Radky, "DPH1");
            dan2 += Castka(Radky, "DPH2");
        }
        const Currency z1 = Castka(Radky, "Zaklad1");
        const Currency z2 = Castka(Radky, "Zaklad2");
        zaklad1 += z1;
        zaklad2 += z2;
        // Member pointers into this object: for A2 both point at FCelkemA2, so a row with Zaklad1
        // 1000 and Zaklad2 200 adds 1200 to celk_zd_a2.
        if (Oddil.Zaklad1)
            this->*Oddil.Zaklad1 += z1;
        if (Oddil.Zaklad2)
            this->*Oddil.Zaklad2 += z2;
    }
    // Written even when no row matched, so A5 and B3 always appear, then with zero sums; two B3
    // rows with Zaklad1 100 and 50 give zakl_dane1 150 and add 150 to FCelkem40.
    if (!Oddil.SlozVetu) {
        TZapisDoXML zapis(PridejVetu(Formular, Oddil.Veta), FFormatSettings);
        zapis.ZapisAtrNodeCurrency("dan1", dan1);
        zapis.ZapisAtrNodeCurrency("dan2", dan2);
        zapis.ZapisAtrNodeCurrency("zakl_dane1", zaklad1);
        zapis.ZapisAtrNodeCurrency("zakl_dane2", zaklad2);
    }
}

// FCelkem1 and FCelkem2 sum the A4 and A5 bases, FCelkem40 and FCelkem41 those of B2 and B3,
// FCelkem10 and FCelkem11 those of B1, and FCelkem25 only the first base of A1.
void TGenerujKonHlaseni25::SlozVetaC(TXmlNode Veta)
{
    TZapisDoXML zapis(Veta, FFormatSettings);
    zapis.ZapisAtrNodeCurrency("celk_zd_a2", FCelkemA2);
    zapis.ZapisAtrNodeCurrency("obrat23", FCelkem1);
    zapis.ZapisAtrNodeCurrency("obrat5", FCelkem2);
    zapis.ZapisAtrNodeCurrency("pln23", FCelkem40);
    zapis.ZapisAtrNodeCurrency("pln5", FCelkem41);
    zapis.ZapisAtrNodeCurrency("pln_rez_pren", FCelkem25);
    zapis.ZapisAtrNodeCurrency("rez_pren23", FCelkem10);
    zapis.ZapisAtrNodeCurrency("rez_pren5", FCelkem11);
}
