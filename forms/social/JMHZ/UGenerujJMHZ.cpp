/*
 * Builds the monthly employer report as one XML document from four payroll datasets: a summary
 * row, payroll rows, dependants and social-insurance discounts. Generuj checks the summary and
 * payroll data and reads the rows into owned records. It then groups them by employee through the
 * main record's number and writes the header, the tax summary, the premium block and one person
 * form per payroll row. While writing, FPuvod notes which dataset field each element came from, so
 * schema findings can be reported by the field the clerk knows. Uloz must follow Generuj; it
 * writes the document as plain XML or zipped and validates it against the schema.
 */
#include "forms/social/JMHZ/UGenerujJMHZ.h"

#include "forms/social/JMHZ/UKontrolaJMHZ.h"
#include "forms/social/JMHZ/UMapovaniCDSNaObjekt.h"
#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UValidaceXML.h"
#include "frame/UZapisDoXML.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"
#include "platform/core/zip/TZipWriter.h"

#include <algorithm>
#include <unordered_map>

namespace {

// How many decimals the schema's number types take (formCommonTypes.xsd): days are digits only (see Dny),
// hours, funds and the average hourly earnings three decimals (cislo8_3Type, cislo7_3Type, cislo11_3Type),
// the weekly hours and the shorter working time two (cislo7_2Type, cislo4_2Type).
constexpr int MistaHodiny = 3;
constexpr int MistaTydenniDoba = 2;

// An amount rounded to the decimals its element takes, half away from zero: a fourth decimal the schema
// refuses would keep the whole month from being filed.
Currency NaMista(Currency Hodnota, int Mista)
{
    // krok is one step at the last decimal kept, counted in Currency units. With a Scale of 10000
    // and 3 places, krok is 10000 / 1000 = 10. Mista must not exceed the decimals Scale holds, or
    // krok reaches 0 and the division below fails.
    std::int64_t krok = Currency::Scale;
    for (int i = 0; i < Mista; ++i)
        krok /= 10;
    const std::int64_t jednotky = Hodnota.Units();
    // Rounding works on the magnitude so that halves go away from zero. Half a step is added and
    // the result truncated to whole steps. With krok 10, 12345 units (1.2345) give 12345 + 5 =
    // 12350, which is 1.235. For -1.2345 the magnitude is rounded the same way and the sign is put
    // back, giving -1.235.
    const std::int64_t velikost = (jednotky < 0 ? -jednotky : jednotky) + krok / 2;
    const std::int64_t zaokrouhleno = velikost / krok * krok;
    return Currency::FromUnits(jednotky < 0 ? -zaokrouhleno : zaokrouhleno);
}

// Hours, days and working-time funds are Doubles: first the four decimals of an amount, then the element's.
Currency Castka(double Hodnota, int Mista)
{
    // The double first becomes a Currency at the type's own precision, and only that value is
    // rounded to the element's decimals.
    return NaMista(Currency::FromDouble(Hodnota), Mista);
}

// A day count is filed whole: a fraction is refused naming the employee and the field, since rounding it
// (0.5 to 1) would report a day that was not.
Currency Dny(const TMzda& Mzda, double Hodnota, const char* Pole)
{
    const Currency dny = Currency::FromDouble(Hodnota);
    // Any units left below a whole Scale mean a fraction. 2.5 days is 25000 units with a Scale of
    // 10000, which leaves 5000 and throws. The check uses C++ remainder, whose sign follows the
    // dividend, so a negative fraction is caught too.
    if (dny.Units() % Currency::Scale != 0)
        throw Exception("Zaměstnanec číslo " + std::to_string(Mzda.CisPrac) + ", pole „" + Pole +
                        "“: počet dnů " + CisloVeZprave(Hodnota) +
                        " není celé číslo; úřad přijme jen celé dny.");
    return dny;
}

// Reads the named field of the dataset's current row; the summary dataset has one row, so no
// positioning is done here.
int CeleCislo(const TClientDataSet& DataSet, const char* Pole)
{
    return DataSet.FieldByName(Pole)->AsInteger();
}

// Returns the named field of the current row as a Currency amount, used for all money figures of
// the summary.
Currency Penize(const TClientDataSet& DataSet, const char* Pole)
{
    return DataSet.FieldByName(Pole)->AsCurrency();
}

// The payroll fields behind the person form's elements, for telling a schema finding by the field the clerk
// knows; elements filled from sums or from more than one field are left out.
const std::vector<std::pair<std::string, std::string>>& PoleFormulareOsoby()
{
    // Keys are element names and values dataset field names. The table is built once on first use
    // and the same reference is handed to FPuvod for every person form.
    static const std::vector<std::pair<std::string, std::string>> pole = {
        {"idFormulare", "Guid"},
        {"typFormulare", "TypPodani"},
        {"ikMpsv", "OIC"},
        {"idPpv", "IDZamestnani"},
        {"kod", "KodELDP"},
        {"platnostOd", "PlatnostKodOd"},
        {"platnostDo", "PlatnostKodDo"},
        {"pocetDnu", "DnuELDP"},
        {"vymerovaciZaklad", "VymZaklELDP"},
        {"pojisteniOd", "PojisteniOd"},
        {"pojisteniDo", "PojisteniDo"},
        {"kodObce", "KodObce"},
        {"obec", "Obec"},
        {"castkaOdvodPojistneho", "ZakladSoc"},
        {"prijemNepojistenaCinnost", "VykPrijem"},
        {"mzdaZuctovana", "ZuctMzda"},
        {"tarif", "ZakladMzda"},
        {"vydelekPrumernyHod", "PrumVydelek"},
        {"stanovenyFond", "FondStanoveny"},
        {"sjednanyFond", "FondSjednany"},
        {"stanovenaTydenniDoba", "TydDobaStanov"},
        {"dnyEvidencniStav", "DnuVeStavu"},
        {"pismenoA", "ZakladSocA"},
        {"pismenoB", "ZakladSocB"},
        {"pismenoC", "ZakladSocC"},
    };
    return pole;
}

} // namespace

// FHodiny is the clock that gives the filling date, and the format settings are converted once for
// every writer made by Zapis. The empty document is replaced by Generuj.
TGenerujJMHZ::TGenerujJMHZ(THodiny Hodiny, const TFormatSettings& Nastaveni)
    : FHodiny(std::move(Hodiny)), FXMLDoc(std::make_unique<TXmlDocument>()),
      FFormatSettings(FormatSettingsCSSZ(Nastaveni))
{
}

TGenerujJMHZ::~TGenerujJMHZ() = default;

// Each block gets its own writer bound to its node, all sharing the converted format settings, so
// numbers and dates are formatted alike throughout the document.
TZapisDoXML TGenerujJMHZ::Zapis(TXmlNode Node) const
{
    return TZapisDoXML(Node, FFormatSettings);
}

// Only the first character decides the type. A digit counts only when it stands alone: "5" is
// BezPriznaku and "5A" is Neznamy. A letter may be followed by anything, so "K1" is CinnostKS.
// Lower-case letters, other characters and an empty code are Neznamy, which SlozNodeFormularOsoby
// refuses.
TTypMzdy TGenerujJMHZ::ZjistiTypMzdy(const std::string& DruhCin)
{
    if (DruhCin.empty())
        return TTypMzdy::Neznamy;
    const char prvni = DruhCin[0];
    if (prvni >= '1' && prvni <= '9')
        return DruhCin.size() == 1 ? TTypMzdy::BezPriznaku : TTypMzdy::Neznamy;
    switch (prvni) {
    case 'A':
    case 'J':
    case 'T':
    case 'U':
    case 'V':
    case 'W':
    case 'X':
    case 'Y':
    case 'Z':
        return TTypMzdy::BezPriznaku;
    case 'K':
    case 'N':
    case 'O':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return TTypMzdy::CinnostKS;
    default:
        return TTypMzdy::Neznamy;
    }
}

void TGenerujJMHZ::NactiRadky()
{
    // All three datasets are required before anything is cleared, so a missing one leaves the
    // earlier rows in place.
    TClientDataSet& mzdy = PotrebnaDataSet(FDataSetMzda, "HlMzda");
    TClientDataSet& deti = PotrebnaDataSet(FDataSetDeti, "HlDeti");
    TClientDataSet& slevy = PotrebnaDataSet(FDataSetSlevaSP, "HlSlevySP");
    // Clearing keeps a repeated Generuj from doubling the rows. It also frees the records that
    // FSeznamMezd and FMzdaDleCisPrac point into, so SlozZamestnance must rebuild them before any
    // form is written.
    FMzdy.clear();
    FDeti.clear();
    FSlevySP.clear();
    // RecordCount can be negative when a dataset does not know its size; it is clamped to 0 so the
    // cast to size_t cannot produce a huge reservation.
    FMzdy.reserve(static_cast<std::size_t>(std::max(mzdy.RecordCount(), 0)));
    // The reader is set up once per dataset with its field list and then builds one record from
    // each current row as the cursor moves, leaving the cursor at Eof.
    const TCteniRadku<TMzda> ctiMzdu(mzdy, PoleMzdy());
    for (mzdy.First(); !mzdy.Eof(); mzdy.Next())
        FMzdy.push_back(ctiMzdu.Vytvor());
    const TCteniRadku<TDeti> ctiDite(deti, PoleDeti());
    for (deti.First(); !deti.Eof(); deti.Next())
        FDeti.push_back(ctiDite.Vytvor());
    const TCteniRadku<TSlevaSP> ctiSlevu(slevy, PoleSlevySP());
    for (slevy.First(); !slevy.Eof(); slevy.Next())
        FSlevySP.push_back(ctiSlevu.Vytvor());
}

// Returns nullptr for a number with no main record; callers decide whether that is an error or
// simply skipped.
TKompletMzda* TGenerujJMHZ::KompletMzdaDleCisPrac(int CisPrac) const
{
    const auto it = FMzdaDleCisPrac.find(CisPrac);
    return it == FMzdaDleCisPrac.end() ? nullptr : it->second;
}

void TGenerujJMHZ::SlozZamestnance()
{
    FSeznamMezd.clear();
    // Every secondary record, dependant and discount finds its employee by number: a hash map keeps that
    // linear in the payroll's size. The first main record of a number wins, as in a scan of the list.
    FMzdaDleCisPrac.clear();
    // Main records (HlCisPrac 0) are taken first, so a secondary record finds its employee even
    // when it comes earlier in the payroll. A duplicate main number still gets its own employee in
    // FSeznamMezd, but only the first is reachable by number.
    for (const auto& mzda : FMzdy) {
        if (mzda->HlCisPrac != 0)
            continue;
        auto zamestnanec = std::make_unique<TKompletMzda>();
        zamestnanec->PridejMzdu(mzda.get());
        FMzdaDleCisPrac.emplace(zamestnanec->CisPrac(), zamestnanec.get());
        FSeznamMezd.push_back(std::move(zamestnanec));
    }
    // The map holds main records only, so a secondary record whose HlCisPrac names another
    // secondary record is also reported as missing.
    for (const auto& mzda : FMzdy) {
        if (mzda->HlCisPrac == 0)
            continue;
        TKompletMzda* zamestnanec = KompletMzdaDleCisPrac(mzda->HlCisPrac);
        if (!zamestnanec)
            throw Exception("Nenalezena hlavní mzda");
        zamestnanec->PridejMzdu(mzda.get());
    }
    // Dependants and discounts of no employee of the month are not reported.
    for (const auto& dite : FDeti)
        if (TKompletMzda* zamestnanec = KompletMzdaDleCisPrac(dite->CisPrac))
            zamestnanec->PridejDite(dite.get());
    for (const auto& sleva : FSlevySP)
        if (TKompletMzda* zamestnanec = KompletMzdaDleCisPrac(sleva->CisPrac))
            zamestnanec->SetSlevaSP(sleva.get());
}

// Order matters: the check runs on the datasets before they are read. NactiRadky must precede
// SlozZamestnance, and FKonecMesice and FPuvod must be set before the person forms are written.
void TGenerujJMHZ::Generuj()
{
    // The header and both summaries come from the summary's row: without it the report says nothing.
    PotrebneRadky(PotrebnaDataSet(FDataSetSouhrn, "HlSouhrn"));
    ZkontrolujDataJMHZ(*FDataSetSouhrn, PotrebnaDataSet(FDataSetMzda, "HlMzda"), FMaxCisPrac);
    // A fresh record of origins, so field notes from an earlier run cannot label findings in this
    // document.
    FPuvod = TZaznamPuvodu();
    NactiRadky();
    // The count is taken from the payroll dataset itself, including secondary records, since each
    // of those gets its own person form too.
    const int pocetMezd = FDataSetMzda->RecordCount();
    // The authority refuses a larger package whole; splitting it is the payroll office's decision.
    if (pocetMezd > FMaxFormularuOsob)
        throw Exception("Hlášení obsahuje " + std::to_string(pocetMezd) +
                        " formulářů osob, úřad přijme v jednom balíku nejvýše " +
                        std::to_string(MaxFormularuOsobVBaliku) + ".");
    SlozZamestnance();

    // Product name and version are literals written into the document's vendor element by
    // VytvorVendor.
    const TVendorInfo vendor{"Vortan", "2026.01"};

    const TClientDataSet& souhrn = PotrebnaDataSet(FDataSetSouhrn, "HlSouhrn");
    THlavickaJMHZ hlavicka;
    hlavicka.IdPodani = TextPole(souhrn, "Guid");
    hlavicka.TypPodani = TextPole(souhrn, "TypPodani");
    hlavicka.VariabilniSymbol = TextPole(souhrn, "VarSym");
    hlavicka.Mesic = CeleCislo(souhrn, "Mesic");
    hlavicka.Rok = CeleCislo(souhrn, "Rok");
    // An open-ended insurance is reported as lasting to the end of the reported month: the schema requires
    // its end.
    FKonecMesice = IsValidDate(hlavicka.Rok, hlavicka.Mesic, 1)
                       ? EncodeDate(hlavicka.Rok, hlavicka.Mesic, DaysInMonth(hlavicka.Rok, hlavicka.Mesic))
                       : 0;
    // DateOf drops the clock's time of day, so only the day of filling is kept.
    hlavicka.DatumVyplneni = DateOf(FHodiny());
    // The report always goes as a single package.
    hlavicka.BalikPoradi = 1;
    hlavicka.BalikyPocet = 1;
    // The summary and the premium block count as forms of the package, besides one per payroll row.
    hlavicka.FormularePocetVBaliku = pocetMezd + 2;
    hlavicka.FormularePocetCelkem = pocetMezd + 2;

    // A new document replaces the one from the constructor or an earlier run;
    // VytvorRootNodeAAtributy must set FRootNode before any child is added.
    FXMLDoc = std::make_unique<TXmlDocument>("1.0", "UTF-8");
    VytvorRootNodeAAtributy();
    // The report's own header comes from the summary's one row.
    FPuvod.Zaznamenej("jmhz", PopisRadku(souhrn),
                      {{"idPodani", "Guid"},
                       {"typPodani", "TypPodani"},
                       {"variabilniSymbol", "VarSym"},
                       {"mesic", "Mesic"},
                       {"rok", "Rok"}});
    VytvorVendor(vendor);
    // Children are appended in this order, so this is the order in which header, summary, premium
    // block and person forms appear in the document.
    SlozNodeHlavicka(FRootNode.AddChild("n1:hlavicka"), hlavicka);
    SlozNodeSouhrn(FRootNode.AddChild("so:souhrn"));
    SlozNodePVPOJ(FRootNode.AddChild("pvpoj:PVPOJ"));
    SlozNodeFormulareOsob(FRootNode.AddChild("n1:formulareOsob"));
}

// Returns what the chosen save and validation return; an empty or other format throws before
// anything is written.
bool TGenerujJMHZ::Uloz(const std::string& Soubor)
{
    // Letter case counts: "zip" is not a format this report knows.
    if (FFormatFile == "XML")
        return UlozXML(Soubor);
    if (FFormatFile == "ZIP")
        return UlozZIP(Soubor);
    throw Exception("Zadán neznámý formát, podporován jen XML a ZIP");
}

bool TGenerujJMHZ::UlozXML(const std::string& Soubor)
{
    // FPuvod goes along so that each schema finding can be traced back to a payroll field and row.
    return UlozAZvalidujXML(*FXMLDoc, Soubor, SchemaJMHZ, NamespaceCSSZ(CestaNamespaceJMHZ), FZobrazZpravu,
                            &FPuvod);
}

bool TGenerujJMHZ::UlozZIP(const std::string& Soubor)
{
    // The archive is checked like the plain file: what is zipped is what the schema sees, and a refused
    // document is kept, so the user can look at it.
    const std::string xml = FXMLDoc->SaveToString();
    TZipWriter zip;
    zip.AddEntry(ZaznamZIPJMHZ, xml);
    // The archive is written before validation, so the file exists whatever validation finds.
    zip.SaveToFile(Soubor);
    return ZvalidujXMLText(xml, SchemaJMHZ, NamespaceCSSZ(CestaNamespaceJMHZ), FZobrazZpravu, Soubor,
                           &FPuvod);
}

void TGenerujJMHZ::VytvorRootNodeAAtributy()
{
    // The root element binds the n1 prefix. The declarations below supply the bt, so, pvpoj, form
    // and xs prefixes that the child elements use.
    FRootNode = FXMLDoc->CreateDocumentElement("n1:jmhz", NamespaceCSSZ(CestaNamespaceJMHZ));
    // n1 is bound by the element itself; the others follow in the order the authority's examples use.
    FRootNode.DeclareNamespace("xs", "http://www.w3.org/2001/XMLSchema-instance");
    FRootNode.DeclareNamespace("bt", NamespaceCSSZ("/baseTypes/v2"));
    FRootNode.DeclareNamespace("so", NamespaceCSSZ("/JMHZ/souhrn/1.0"));
    FRootNode.DeclareNamespace("pvpoj", NamespaceCSSZ("/JMHZ/PVPOJ/1.0"));
    FRootNode.DeclareNamespace("form", NamespaceCSSZ("/JMHZ/form/1.0"));
}

void TGenerujJMHZ::VytvorVendor(const TVendorInfo& Info)
{
    // The vendor element goes straight under the root; Generuj calls this before the header, so it
    // comes first.
    PridejVendor(FRootNode, "n1:VENDOR", Info.ProductName, Info.ProductVersion);
}

void TGenerujJMHZ::SlozNodeHlavicka(TXmlNode Node, const THlavickaJMHZ& Hlavicka)
{
    // The three identifiers are always written. Month, year, date and package numbers appear only
    // when positive, while the form counts are written from 0 up.
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeText("n1:idPodani", Hlavicka.IdPodani);
    zapis.ZapisNodeText("n1:typPodani", Hlavicka.TypPodani);
    zapis.ZapisNodeText("n1:variabilniSymbol", Hlavicka.VariabilniSymbol);
    if (Hlavicka.Mesic > 0)
        zapis.ZapisNodeCeleCislo("n1:mesic", Hlavicka.Mesic);
    if (Hlavicka.Rok > 0)
        zapis.ZapisNodeCeleCislo("n1:rok", Hlavicka.Rok);
    if (Hlavicka.DatumVyplneni > 0) {
        // Midnight of the filling day in UTC form, as the authority's dateTime wants it.
        zapis.ZapisNodeText("n1:datumVyplneni", FormatDateTime("yyyy\"-\"mm\"-\"dd\"T\"hh:nn:ss\"Z\"",
                                                               Hlavicka.DatumVyplneni, FFormatSettings));
    }
    if (Hlavicka.BalikPoradi > 0)
        zapis.ZapisNodeCeleCislo("n1:balikPoradi", Hlavicka.BalikPoradi);
    if (Hlavicka.BalikyPocet > 0)
        zapis.ZapisNodeCeleCislo("n1:balikyPocet", Hlavicka.BalikyPocet);
    if (Hlavicka.FormularePocetVBaliku >= 0)
        zapis.ZapisNodeCeleCislo("n1:formularePocetVBaliku", Hlavicka.FormularePocetVBaliku);
    if (Hlavicka.FormularePocetCelkem >= 0)
        zapis.ZapisNodeCeleCislo("n1:formularePocetCelkem", Hlavicka.FormularePocetCelkem);
}

void TGenerujJMHZ::SlozNodeSouhrn(TXmlNode Node)
{
    // The summary block holds only the month's tax figures, read from the summary row.
    SlozNodeDanUdajeMesic(Node.AddChild("so:danUdajeMesic"));
}

void TGenerujJMHZ::SlozNodeDanUdajeMesic(TXmlNode Node)
{
    // Dereferenced without a check: Generuj has already required this dataset through
    // PotrebnaDataSet before any block is written.
    const TClientDataSet& souhrn = *FDataSetSouhrn;
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeCislo("so:danZalohaPoSleve", Penize(souhrn, "ZalohaPoSleve"));
    zapis.ZapisNodeCisloNepovinne("so:danBonus", Penize(souhrn, "DanBonus"));
}

void TGenerujJMHZ::SlozNodePVPOJ(TXmlNode Node)
{
    // All figures are read first; the writing below then follows the element order of the block.
    const TClientDataSet& souhrn = *FDataSetSouhrn;
    const Currency zakladA = Penize(souhrn, "ZakladSocA");
    const Currency zakladB = Penize(souhrn, "ZakladSocB");
    const Currency zakladC = Penize(souhrn, "ZakladSocC");
    const Currency pojistneA = Penize(souhrn, "SocPojPodA");
    const Currency pojistneB = Penize(souhrn, "SocPojPodB");
    const Currency pojistneC = Penize(souhrn, "SocPojPodC");
    const Currency pojistneZamestnavatele = Penize(souhrn, "SocPojPodCelk");
    const Currency pojistneZamestnance = Penize(souhrn, "SocPoj");
    const Currency pojistneCelkem = Penize(souhrn, "SocPojCelk");
    const int pocetSlevaFir = CeleCislo(souhrn, "PocetSlevaFir");
    const Currency zakladSlevaFir = Penize(souhrn, "ZaklSocSlevaFir");
    const Currency pojistneSlevaFir = Penize(souhrn, "SocPojSlevaFir");
    const int pocetSlevaZam = CeleCislo(souhrn, "PocetSlevaZam");
    const Currency zakladSlevaZam = Penize(souhrn, "ZaklSocSlevaZam");
    const Currency pojistneSlevaZam = Penize(souhrn, "SocPojSlevaZam");
    const Currency rozdil = Penize(souhrn, "RozdilPojist");

    {
        TZapisDoXML zapis = Zapis(Node.AddChild("pvpoj:pojistne"));
        zapis.ZapisNodeCislo("pvpoj:zakladZamestnavateleA", zakladA);
        zapis.ZapisNodeCislo("pvpoj:pojistneZamestnavateleA", pojistneA);
        zapis.ZapisNodeCislo("pvpoj:zakladZamestnavateleB", zakladB);
        zapis.ZapisNodeCislo("pvpoj:pojistneZamestnavateleB", pojistneB);
        zapis.ZapisNodeCislo("pvpoj:zakladZamestnavateleC", zakladC);
        zapis.ZapisNodeCislo("pvpoj:pojistneZamestnavateleC", pojistneC);
        zapis.ZapisNodeCislo("pvpoj:pojistneZamestnavateleCelkem", pojistneZamestnavatele);
        zapis.ZapisNodeCislo("pvpoj:pojistneZamestnance", pojistneZamestnance);
        zapis.ZapisNodeCislo("pvpoj:pojistneCelkem", pojistneCelkem);
    }
    // A count of 0 or less leaves the employer-discount block out entirely, amounts included.
    if (pocetSlevaFir > 0) {
        TZapisDoXML zapis = Zapis(Node.AddChild("pvpoj:slevaZamestnavatele"));
        zapis.ZapisNodeCislo("pocetZamestnancu", Currency::FromInt(pocetSlevaFir));
        zapis.ZapisNodeCislo("uhrnVymerovacichZakladu", zakladSlevaFir);
        zapis.ZapisNodeCislo("pojistneSleva", pojistneSlevaFir);
    }
    if (pocetSlevaZam > 0) {
        TZapisDoXML zapis = Zapis(Node.AddChild("pvpoj:slevyZamestnancu"));
        zapis.ZapisNodeCislo("pocetZamestnancu", Currency::FromInt(pocetSlevaZam));
        zapis.ZapisNodeCislo("uhrnVymerovacichZakladu", zakladSlevaZam);
        zapis.ZapisNodeCislo("pojistneSleva", pojistneSlevaZam);
    }
    // Appended after the optional blocks, so the amount to pay always comes last in the premium
    // block.
    Zapis(Node).ZapisNodeCislo("pvpoj:pojistneUhrada", rozdil);
}

// ---- Person forms ----

void TGenerujJMHZ::SlozNodeFormulareOsob(TXmlNode Node)
{
    // Employees come in the order of their main records, and each writes one form per payroll row
    // in its list. Every secondary row is attached to an employee or SlozZamestnance has thrown,
    // so no row is skipped.
    for (const auto& zamestnanec : FSeznamMezd)
        for (const TMzda* mzda : zamestnanec->SeznamMezd())
            SlozNodeFormularOsoby(Node.AddChild("n1:formularOsoby"), *zamestnanec, *mzda);
}

void TGenerujJMHZ::SlozNodeFormularOsoby(TXmlNode Node, const TKompletMzda& Zamestnanec, const TMzda& Mzda)
{
    // The XML comment carries the name uncut; only the label kept for findings passes through
    // HodnotaVeZprave.
    Node.AddComment("Mzda zaměstnance číslo " + std::to_string(Zamestnanec.CisPrac()) + ", " +
                    Zamestnanec.PriJmeno());
    // The name is a value in the row label: cut as every value in a message is.
    const std::string jmeno =
        Zamestnanec.PriJmeno().empty() ? "" : " (" + HodnotaVeZprave(Zamestnanec.PriJmeno()) + ")";
    // Every form records the same element-to-field table; the label, which uses the row's own
    // CisPrac, tells the forms apart in findings.
    FPuvod.Zaznamenej("formularOsoby", "Zaměstnanec číslo " + std::to_string(Mzda.CisPrac) + jmeno,
                      PoleFormulareOsoby());
    SlozNodeHlavickaOsoby(Node.AddChild("n1:hlavicka"), Mzda);
    // An unknown type throws after the form's header has been added, so Generuj fails with the
    // document unfinished.
    switch (ZjistiTypMzdy(Mzda.DruhCin)) {
    case TTypMzdy::BezPriznaku:
        SlozNodeOsobaBezPriznaku(Node.AddChild("form:bezPriznaku"), Zamestnanec, Mzda);
        break;
    case TTypMzdy::CinnostKS:
        SlozNodeOsobaCinnostKS(Node.AddChild("form:cinnostKS"), Zamestnanec, Mzda);
        break;
    case TTypMzdy::Neznamy:
        throw Exception("tento typ mzdy neumím zpracovat: zaměstnanec číslo " + std::to_string(Mzda.CisPrac) +
                        ", druh činnosti „" + Mzda.DruhCin + "“");
    }
}

void TGenerujJMHZ::SlozNodeHlavickaOsoby(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeText("n1:idFormulare", Mzda.Guid);
    zapis.ZapisNodeText("n1:typFormulare", Mzda.TypPodani);
    // Only the main record's form is marked primary; secondary records carry their main number in
    // HlCisPrac.
    zapis.ZapisNodeBoolean("n1:primarniPpv", Mzda.HlCisPrac == 0);
}

// The form without a mark has every part, including employment course and wage, and passes true so
// that pojisteni gets the paragraph 5 split and the employer discount.
void TGenerujJMHZ::SlozNodeOsobaBezPriznaku(TXmlNode Node, const TKompletMzda& Zamestnanec, const TMzda& Mzda)
{
    SlozNodeIdentifikace(Node.AddChild("form:identifikace"), Mzda);
    // The employee's summary stands once, in the form of the main record.
    if (Mzda.HlCisPrac == 0)
        SlozNodeSouhrnDataZec(Node.AddChild("form:souhrnDataZec"), Zamestnanec);
    SlozNodePojisteni(Node.AddChild("form:pojisteni"), Zamestnanec, Mzda, true);
    SlozNodeVykonavanaPozice(Node.AddChild("form:vykonavanaPozice"), Mzda);
    SlozNodePrubehZamestnani(Node.AddChild("form:prubehZamestnani"), Mzda);
    SlozNodePrijem(Node.AddChild("form:prijem"), Mzda);
    SlozNodeMzda(Node.AddChild("form:mzda"), Mzda);
}

// The KS form has no employment course and no wage block. It passes false, which drops the
// paragraph 5 split and the employer discount from pojisteni.
void TGenerujJMHZ::SlozNodeOsobaCinnostKS(TXmlNode Node, const TKompletMzda& Zamestnanec, const TMzda& Mzda)
{
    SlozNodeIdentifikace(Node.AddChild("form:identifikace"), Mzda);
    if (Mzda.HlCisPrac == 0)
        SlozNodeSouhrnDataZecKS(Node.AddChild("form:souhrnDataZec"), Zamestnanec);
    SlozNodePojisteni(Node.AddChild("form:pojisteni"), Zamestnanec, Mzda, false);
    SlozNodeVykonavanaPozice(Node.AddChild("form:vykonavanaPozice"), Mzda);
    SlozNodePrijem(Node.AddChild("form:prijem"), Mzda);
}

void TGenerujJMHZ::SlozNodeIdentifikace(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeText("form:ikMpsv", Mzda.OIC);
    zapis.ZapisNodeText("form:idPpv", Mzda.IDZamestnani);
}

// Tax block and declaration write into this node directly, with no wrapping element of their own,
// between incomes and net wage.
void TGenerujJMHZ::SlozNodeSouhrnDataZec(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    SlozNodePrijmy(Node.AddChild("form:prijmy"), Zamestnanec);
    SlozNodeDanovyBlok(Node, Zamestnanec);
    SlozNodeProhlaseniPoplatnikaDane(Node, Zamestnanec);
    SlozNodeMzdaCista(Node.AddChild("form:mzdaCista"), Zamestnanec);
    SlozNodeZdravPojZamestnavatel(Node.AddChild("zdravPojZamestnavatel"), Zamestnanec);
    SlozNodeZdravPojZamestnanec(Node.AddChild("zdravPojZamestnanec"), Zamestnanec);
}

// Same as SlozNodeSouhrnDataZec but without the net wage and the employer's health insurance.
void TGenerujJMHZ::SlozNodeSouhrnDataZecKS(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    SlozNodePrijmy(Node.AddChild("form:prijmy"), Zamestnanec);
    SlozNodeDanovyBlok(Node, Zamestnanec);
    SlozNodeProhlaseniPoplatnikaDane(Node, Zamestnanec);
    SlozNodeZdravPojZamestnanec(Node.AddChild("zdravPojZamestnanec"), Zamestnanec);
}

// Totals come from TKompletMzda, so they cover the whole employee and stand only in the main
// record's form.
void TGenerujJMHZ::SlozNodePrijmy(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeCislo("zuctovanoCelkem", Zamestnanec.UhrnPrijmu());
    zapis.ZapisNodeCisloNepovinne("osvobozenoCelkem", Zamestnanec.OsvobozPrijmy());
    zapis.ZapisNodeCisloNepovinne("odmenyNerezident", Zamestnanec.OdmenyNerezCel());
}

void TGenerujJMHZ::SlozNodeDanovyBlok(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    // Tax withheld at the special rate and advance tax exclude each other.
    if (Zamestnanec.Srazkova())
        SlozNodeZvlastniSazbaDane(Node.AddChild("zvlastniSazbaDane"), Zamestnanec);
    else
        SlozNodeZalohaNaDan(Node.AddChild("form:zalohaNaDan"), Zamestnanec);
}

// The special-rate block always carries its tax base, while in the advance block below every
// figure goes through the optional writer.
void TGenerujJMHZ::SlozNodeZvlastniSazbaDane(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeCislo("form:zakladDane", Zamestnanec.ZakladZalohy());
    zapis.ZapisNodeCisloNepovinne("form:srazenaDan", Zamestnanec.DanSrazkou());
    zapis.ZapisNodeCisloNepovinne("form:odmenaNerezident", Zamestnanec.OdmenyNerez());
    zapis.ZapisNodeCisloNepovinne("form:srazenaDanNerezident", Zamestnanec.DanSrazkouNerez());
}

void TGenerujJMHZ::SlozNodeZalohaNaDan(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeCisloNepovinne("zakladDane", Zamestnanec.ZakladZalohy());
    zapis.ZapisNodeCisloNepovinne("vypoctenaZaloha", Zamestnanec.DanPrijmu());
    zapis.ZapisNodeCisloNepovinne("danZalohaPoSleve", Zamestnanec.DanPoSleve());
    zapis.ZapisNodeCisloNepovinne("danBonus", Zamestnanec.DanBonus());
}

void TGenerujJMHZ::SlozNodeProhlaseniPoplatnikaDane(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    // The declaration flag is always written; the allowance and discount details follow only when
    // the declaration was signed.
    Zapis(Node).ZapisNodeBoolean("form:prohlaseniPoplatnika", Zamestnanec.Prohlaseni());
    if (!Zamestnanec.Prohlaseni())
        return;
    TXmlNode dane = Node.AddChild("form:prohlaseniPoplatnikaDane");
    TZapisDoXML zapis = Zapis(dane);
    zapis.ZapisNodeCisloNepovinne("zakladniSleva", Zamestnanec.SlevaPopl());
    zapis.ZapisNodeCisloNepovinne("zakladniSlevaInvalidita12", Zamestnanec.SlevaInval1());
    zapis.ZapisNodeCisloNepovinne("rozsirenaSlevaInvalidita3", Zamestnanec.SlevaInval3());
    zapis.ZapisNodeCisloNepovinne("slevaZTPP", Zamestnanec.SlevaZTPP());
    zapis.ZapisNodeCisloNepovinne("danoveZvyhodneniDetiMesic", Zamestnanec.ZvyhodDeti());
    // Appended between the two amounts, so the child list lands there in the document; with no
    // allowance it is left out.
    if (Zamestnanec.ZvyhodDeti() > Currency())
        SlozNodeZvyhodneniDetiMesic(dane.AddChild("zvyhodneniDetiMesic"), Zamestnanec);
    zapis.ZapisNodeCisloNepovinne("slevaDite", Zamestnanec.SlevaDeti());
}

void TGenerujJMHZ::SlozNodeZvyhodneniDetiMesic(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    // With no counted child the element that the caller added stays without children.
    if (Zamestnanec.PocetZvyhodDeti() == 0)
        return;
    // The flag is true when any dependant has Kod "J", and then every such person is listed under
    // jineOsoby.
    Zapis(Node).ZapisNodeBoolean("form:vyzivujeJinaOsoba", Zamestnanec.PocetJinaOsoba() > 0);
    if (Zamestnanec.PocetJinaOsoba() > 0) {
        TXmlNode jineOsoby = Node.AddChild("form:jineOsoby");
        for (const TDeti* osoba : Zamestnanec.SeznamDeti())
            if (osoba->Kod == "J")
                SlozNodeJinaOsoba(jineOsoby.AddChild("form:jinaOsoba"), *osoba);
    }
    // Every child with a code is listed, also one for whom the allowance is not claimed.
    TXmlNode deti = Node.AddChild("form:vyzivovaneDeti");
    for (const TDeti* dite : Zamestnanec.SeznamDeti())
        if (TKompletMzda::JeDiteKod(dite->Kod))
            SlozNodeVyzivovaneDite(deti.AddChild("form:vyzivovaneDite"), *dite);
}

void TGenerujJMHZ::SlozNodeJinaOsoba(TXmlNode Node, const TDeti& Osoba)
{
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeText("form:jmeno", Osoba.Jmeno);
    zapis.ZapisNodeText("form:prijmeni", Osoba.Prijmeni);
    zapis.ZapisNodeText("form:rodneCislo", Osoba.RodneCislo);
}

// Name, birth date and birth number are nested under dite; the ZTPP flag and the order code follow
// at this node's own level.
void TGenerujJMHZ::SlozNodeVyzivovaneDite(TXmlNode Node, const TDeti& Dite)
{
    {
        TZapisDoXML zapis = Zapis(Node.AddChild("form:dite"));
        zapis.ZapisNodeText("form:jmeno", Dite.Jmeno);
        zapis.ZapisNodeText("form:prijmeni", Dite.Prijmeni);
        ZapisDatumCSSZ(zapis, "form:datumNarozeni", Dite.DenNarozeni);
        zapis.ZapisNodeText("form:rodneCislo", Dite.RodneCislo);
    }
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeBoolean("form:prukazZtpp", Dite.ZTPP);
    // The dependant's Kod is written as the order as it stands.
    zapis.ZapisNodeText("form:poradi", Dite.Kod);
}

void TGenerujJMHZ::SlozNodeMzdaCista(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    TZapisDoXML zapis = Zapis(Node);
    // Net wage and the deduction flag are always written; the deduction amounts are written only
    // when deductions are recorded.
    zapis.ZapisNodeCislo("form:mzdaCista", Zamestnanec.CistyPrijem());
    zapis.ZapisNodeBoolean("form:srazkyZeMzdyEvidovany", Zamestnanec.Exekuce());
    if (!Zamestnanec.Exekuce())
        return;
    TZapisDoXML srazky = Zapis(Node.AddChild("form:srazky"));
    srazky.ZapisNodeCisloNepovinne("form:srazkaPlneniZel", Zamestnanec.SrazkaProFaKc());
    srazky.ZapisNodeCisloNepovinne("form:srazkaSkodaZec", Zamestnanec.SrazkaSkody());
    srazky.ZapisNodeCisloNepovinne("form:srazkaStrava", Zamestnanec.SrazkaStrava());
    srazky.ZapisNodeCisloNepovinne("form:srazkaZavazkyZec", Zamestnanec.ExekuceKc());
}

void TGenerujJMHZ::SlozNodeZdravPojZamestnavatel(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    // The employer's health insurance total of the employee, written only for forms without a
    // mark.
    Zapis(Node).ZapisNodeCislo("zdravotniPojisteni", Zamestnanec.ZdrPojPod());
}

void TGenerujJMHZ::SlozNodeZdravPojZamestnanec(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    // The employee's own health insurance total, written for both form types.
    Zapis(Node).ZapisNodeCislo("zdravotniPojisteni", Zamestnanec.ZdrPoj());
}

// Duration, assessment base, ELDP, both social-insurance shares and the employee discount are
// common to both types. The BezPriznaku flag adds the paragraph 5 split and the employer discount.
void TGenerujJMHZ::SlozNodePojisteni(TXmlNode Node, const TKompletMzda& Zamestnanec, const TMzda& Mzda,
                                     bool BezPriznaku)
{
    SlozNodeTrvani(Node.AddChild("form:trvani"), Mzda);
    SlozNodeVymerovaciZaklad(Node.AddChild("form:vymerovaciZaklad"), Mzda);
    if (BezPriznaku)
        SlozNodeVymerovaciZakladParagraf5(Node.AddChild("form:vymerovaciZakladParagraf5"), Mzda);
    // Each payroll row reports exactly one ELDP entry inside its list.
    SlozNodeEldp(Node.AddChild("form:eldpSeznam").AddChild("form:eldp"), Mzda);
    Zapis(Node.AddChild("form:pojisteniZamestnanec")).ZapisNodeCislo("form:socialniPojisteni", Mzda.SocPoj);
    Zapis(Node.AddChild("form:pojisteniZamestnavatel"))
        .ZapisNodeCislo("form:socialniPojisteni", Mzda.PojSocPod);
    SlozNodeSlevaZamestnance(Node.AddChild("form:slevaZamestnance"), Mzda);
    if (BezPriznaku)
        SlozNodeSlevaZamestnavatele(Node.AddChild("form:slevaZamestnavatele"), Zamestnanec);
}

void TGenerujJMHZ::SlozNodeTrvani(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    ZapisDatumCSSZ(zapis, "form:pojisteniOd", Mzda.PojisteniOd);
    // An open-ended insurance (day zero) gets the month's end set in Generuj.
    ZapisDatumCSSZ(zapis, "form:pojisteniDo", JeDenNula(Mzda.PojisteniDo) ? FKonecMesice : Mzda.PojisteniDo);
}

void TGenerujJMHZ::SlozNodeVymerovaciZaklad(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeCislo("form:castkaOdvodPojistneho", Mzda.ZakladSoc);
    // Both amounts are required and come straight from the row, unrounded.
    zapis.ZapisNodeCislo("form:prijemNepojistenaCinnost", Mzda.VykPrijem);
}

void TGenerujJMHZ::SlozNodeVymerovaciZakladParagraf5(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    // The split of the base by letter comes only from the row's three bases, with no check that
    // they add up to the total.
    zapis.ZapisNodeCisloNepovinne("form:pismenoA", Mzda.ZakladSocA);
    zapis.ZapisNodeCisloNepovinne("form:pismenoB", Mzda.ZakladSocB);
    zapis.ZapisNodeCisloNepovinne("form:pismenoC", Mzda.ZakladSocC);
}

void TGenerujJMHZ::SlozNodeEldp(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    // Code, validity and base are written only for a positive day count, while the day count
    // itself always is. 0 days give just pocetDnu 0.
    const bool maDny = Mzda.DnuELDP > 0;
    if (maDny) {
        zapis.ZapisNodeText("form:kod", Mzda.KodELDP);
        ZapisDatumCSSZ(zapis, "form:platnostOd", Mzda.PlatnostKodOd);
        ZapisDatumCSSZ(zapis, "form:platnostDo", Mzda.PlatnostKodDo);
    }
    // Dny throws on a fractional count here, naming the employee and the field.
    zapis.ZapisNodeCislo("form:pocetDnu", Dny(Mzda, Mzda.DnuELDP, "DnuELDP"));
    if (maDny)
        zapis.ZapisNodeCislo("form:vymerovaciZaklad", Mzda.VymZaklELDP);
    // Excluded and deducted days are reported only when the ELDP count is nonzero: 0 ELDP days
    // with 3 excluded days give no excluded block.
    if (Mzda.DnuELDP != 0 && Mzda.VyloucDoby > 0)
        SlozNodeVylouceneDny(Node.AddChild("form:vylouceneDny"), Mzda);
    if (Mzda.DnuELDP != 0 && Mzda.DnyOmluvene > 0)
        SlozNodeOdecitaneDny(Node.AddChild("form:odecitaneDny"), Mzda);
}

void TGenerujJMHZ::SlozNodeVylouceneDny(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    // Each count passes through Dny before the optional writer sees it, so a fractional value
    // throws even in a field that would be left out.
    zapis.ZapisNodeCislo("form:vylouceneDobyCelkem", Dny(Mzda, Mzda.VyloucDoby, "VyloucDoby"));
    zapis.ZapisNodeCisloNepovinne("form:docasNeschopnost", Dny(Mzda, Mzda.DnuNemoci, "DnuNemoci"));
    zapis.ZapisNodeCisloNepovinne("form:penezitaPomocMaterstvi", Dny(Mzda, Mzda.DnuPPM, "DnuPPM"));
    zapis.ZapisNodeCisloNepovinne("form:osetrovaniClenaRodiny", Dny(Mzda, Mzda.DnuOCR, "DnuOCR"));
    zapis.ZapisNodeCisloNepovinne("form:otcovska", Dny(Mzda, Mzda.DnuOtcovska, "DnuOtcovska"));
    zapis.ZapisNodeCisloNepovinne("form:vyloucenePar16", Dny(Mzda, Mzda.DnySoud, "DnySoud"));
    zapis.ZapisNodeCisloNepovinne("form:vyloucenePar18", Dny(Mzda, Mzda.VyloucDoby18, "VyloucDoby18"));
    zapis.ZapisNodeCisloNepovinne("form:omluvenaNepritomnost",
                                  Dny(Mzda, Mzda.DnyVylOmluvene, "DnyVylOmluvene"));
    zapis.ZapisNodeCisloNepovinne("form:pracovniNeschopnost", Dny(Mzda, Mzda.DnyNemoci14, "DnyNemoci14"));
    zapis.ZapisNodeCisloNepovinne("form:vyplaceniDavek", Dny(Mzda, Mzda.DnyCSSZ, "DnyCSSZ"));
}

void TGenerujJMHZ::SlozNodeOdecitaneDny(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    // As with the excluded days, every count is checked as whole before the optional writer
    // decides about it.
    zapis.ZapisNodeCislo("form:odecitaneDobyCelkem", Dny(Mzda, Mzda.DnyOmluvene, "DnyOmluvene"));
    zapis.ZapisNodeCisloNepovinne("form:pracovniNeschopnost", Dny(Mzda, Mzda.DnyOmlNemoc, "DnyOmlNemoc"));
    zapis.ZapisNodeCisloNepovinne("form:materstvi", Dny(Mzda, Mzda.DnyOmlPPM, "DnyOmlPPM"));
    zapis.ZapisNodeCisloNepovinne("form:osetrovaniSNarokem", Dny(Mzda, Mzda.DnyOmlOCR, "DnyOmlOCR"));
    zapis.ZapisNodeCisloNepovinne("form:osetrovaniBezNaroku", Dny(Mzda, Mzda.DnyOmlOCRBez, "DnyOmlOCRBez"));
    zapis.ZapisNodeCisloNepovinne("form:otcovska", Dny(Mzda, Mzda.DnyOmlOtcovska, "DnyOmlOtcovska"));
    zapis.ZapisNodeCisloNepovinne("form:neplaceneVolno", Dny(Mzda, Mzda.DnyOmlNeplacene, "DnyOmlNeplacene"));
    zapis.ZapisNodeCisloNepovinne("form:neomluveneAbsence", Dny(Mzda, Mzda.DnyOmlAbsence, "DnyOmlAbsence"));
}

void TGenerujJMHZ::SlozNodeSlevaZamestnance(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    // Flag and amount block alternate for each discount kind; the appends keep that order: flag,
    // block, flag, block.
    zapis.ZapisNodeBoolean("form:slevaZamestnanceEvidovana", Mzda.LSlevaSocZam);
    // The authority nests the amount under an element of the same name as the block.
    if (Mzda.LSlevaSocZam)
        Zapis(Node.AddChild("form:slevaZamestnance")).ZapisNodeCislo("form:vyseSlevy", Mzda.SlevaSocZam);
    zapis.ZapisNodeBoolean("form:slevaZamestnanceOvoZelEvidovana", Mzda.LSlevaSocZOvo);
    if (Mzda.LSlevaSocZOvo)
        Zapis(Node.AddChild("form:slevaZamestnanceOvoZel"))
            .ZapisNodeCislo("form:vyseSlevy", Mzda.SlevaSocZOvo);
}

void TGenerujJMHZ::SlozNodeSlevaZamestnavatele(TXmlNode Node, const TKompletMzda& Zamestnanec)
{
    // No discount row matched the employee, or one with a zero or negative premium, means not
    // recorded and no breakdown.
    const TSlevaSP* sleva = Zamestnanec.SlevaSP();
    const bool evidovana = sleva && sleva->PojSocSleva > Currency();
    Zapis(Node).ZapisNodeBoolean("form:slevaZamestnavateleEvidovana", evidovana);
    if (!evidovana)
        return;
    TZapisDoXML zapis = Zapis(Node.AddChild("form:slevaZamestnavateleRozpad"));
    // Rounded to two decimals: 20.125 hours is 201250 units with a Scale of 10000; adding 50 and
    // truncating to steps of 100 gives 20.13.
    zapis.ZapisNodeCislo("form:pracovniDobaKratsi", Castka(sleva->PracDoba, MistaTydenniDoba));
    zapis.ZapisNodeText("form:duvodUplatneni", sleva->DuvodSlevy);
}

void TGenerujJMHZ::SlozNodeVykonavanaPozice(TXmlNode Node, const TMzda& Mzda)
{
    {
        TZapisDoXML zapis = Zapis(Node.AddChild("form:mistoVykonuPrace"));
        zapis.ZapisNodeText("form:obec", Mzda.Obec);
        zapis.ZapisNodeText("form:kodObce", Mzda.KodObce);
        // The place of work is always reported with the country code CZ.
        zapis.ZapisNodeText("form:kodStatu", "CZ");
    }
    TZapisDoXML zapis = Zapis(Node);
    zapis.ZapisNodeBoolean("form:uplatnujiPrispevekApz", Mzda.PrispevekUP);
    // The tool code is written only for a positive value, as a number.
    if (Mzda.NastrojUP > 0)
        zapis.ZapisNodeCislo("form:nastrojApzKod", Currency::FromInt(Mzda.NastrojUP));
    // Benefits and temporary assignment are always reported as absent.
    zapis.ZapisNodeBoolean("form:funkcniPozitky", false);
    zapis.ZapisNodeBoolean("form:docasnePrideleniEvidovano", false);
    TZapisDoXML fond = Zapis(Node.AddChild("form:fondPracovniDoby"));
    // Funds take three decimals and the weekly time two, as the schema's types require.
    fond.ZapisNodeCislo("form:stanovenyFond", Castka(Mzda.FondStanoveny, MistaHodiny));
    fond.ZapisNodeCislo("form:sjednanyFond", Castka(Mzda.FondSjednany, MistaHodiny));
    fond.ZapisNodeCislo("form:stanovenaTydenniDoba", Castka(Mzda.TydDobaStanov, MistaTydenniDoba));
}

void TGenerujJMHZ::SlozNodePrubehZamestnani(TXmlNode Node, const TMzda& Mzda)
{
    Zapis(Node.AddChild("form:odpracovaneDny"))
        .ZapisNodeCislo("dnyEvidencniStav", Dny(Mzda, Mzda.DnuVeStavu, "DnuVeStavu"));
    Zapis(Node.AddChild("form:odpracovaneHodiny"))
        .ZapisNodeCislo("form:pocet", Castka(Mzda.HodOdpracovane, MistaHodiny));
    // The non-worked breakdown is written only when its total is positive, even if a part would be
    // nonzero.
    if (Mzda.HodNeodprac > 0) {
        TZapisDoXML zapis = Zapis(Node.AddChild("form:neodpracovaneHodiny"));
        zapis.ZapisNodeCisloNepovinne("form:hodinyNeodpracCelkem", Castka(Mzda.HodNeodprac, MistaHodiny));
        zapis.ZapisNodeCisloNepovinne("form:hodinyNeodpracNahrada", Castka(Mzda.HodNahradou, MistaHodiny));
        zapis.ZapisNodeCisloNepovinne("form:hodinyNeodpracBezNahrady",
                                      Castka(Mzda.HodNemociBezN, MistaHodiny));
        zapis.ZapisNodeCisloNepovinne("form:hodinyNeodpracNeschop", Castka(Mzda.HodNemociSNahr, MistaHodiny));
        zapis.ZapisNodeCisloNepovinne("form:hodinyNeodpracDovol", Castka(Mzda.HodDovolene, MistaHodiny));
        zapis.ZapisNodeCisloNepovinne("form:hodinyNeodpracOcr", Castka(Mzda.HodOCR, MistaHodiny));
    }
    // The obstacles block appears when either kind of hours is positive; each part still goes
    // through the optional writer.
    if (Mzda.HodParagraf > 0 || Mzda.HodPrekFirma > 0) {
        TZapisDoXML zapis = Zapis(Node.AddChild("form:prekazkyVPraci"));
        zapis.ZapisNodeCisloNepovinne("form:prekazkaZamestnanec", Castka(Mzda.HodParagraf, MistaHodiny));
        zapis.ZapisNodeCisloNepovinne("form:prekazkaZamestnavatel", Castka(Mzda.HodPrekFirma, MistaHodiny));
    }
}

void TGenerujJMHZ::SlozNodePrijem(TXmlNode Node, const TMzda& Mzda)
{
    // The form's tax base is the row's own total income, unlike the employee totals in the summary
    // part.
    Zapis(Node.AddChild("form:dan")).ZapisNodeCislo("form:zakladDane", Mzda.UhrnPrijmu);
}

void TGenerujJMHZ::SlozNodeMzda(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    // The charged wage is always written; its breakdown only when it is positive.
    zapis.ZapisNodeCislo("form:mzdaZuctovana", Mzda.ZuctMzda);
    if (Mzda.ZuctMzda > Currency())
        SlozNodeMzdaRozpad(Node.AddChild("form:mzdaRozpad"), Mzda);
    // Compensations and on-call pay each appear only for a positive amount.
    if (Mzda.NahradaKc > Currency())
        SlozNodeNahrady(Node.AddChild("form:nahrady"), Mzda);
    if (Mzda.PohotovostKc > Currency())
        Zapis(Node.AddChild("form:odmeny")).ZapisNodeCislo("form:pohotovost", Mzda.PohotovostKc);
    Zapis(Node.AddChild("form:vydelek"))
        .ZapisNodeCislo("form:vydelekPrumernyHod", NaMista(Mzda.PrumVydelek, MistaHodiny));
}

void TGenerujJMHZ::SlozNodeMzdaRozpad(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    // Tariff and both kinds of bonus are always written; the supplements only when their total is
    // positive.
    zapis.ZapisNodeCislo("form:tarif", Mzda.ZakladMzda);
    zapis.ZapisNodeCislo("form:odmenyPravidelne", Mzda.PremieOdmeny);
    zapis.ZapisNodeCislo("form:odmenyNepravidelne", Mzda.MimoOdmena);
    if (Mzda.Priplatky > Currency()) {
        TZapisDoXML priplatky = Zapis(Node.AddChild("form:priplatky"));
        priplatky.ZapisNodeCisloNepovinne("form:celkem", Mzda.Priplatky);
        priplatky.ZapisNodeCisloNepovinne("form:prescas", Mzda.PrescasKc);
        priplatky.ZapisNodeCisloNepovinne("form:nocni", Mzda.PriplNocKc);
        priplatky.ZapisNodeCisloNepovinne("form:sobotaNedele", Mzda.PriplVikendKc);
        priplatky.ZapisNodeCisloNepovinne("form:svatek", Mzda.PriplSvatekKc);
    }
}

void TGenerujJMHZ::SlozNodeNahrady(TXmlNode Node, const TMzda& Mzda)
{
    TZapisDoXML zapis = Zapis(Node);
    // Every compensation amount, total included, goes through the optional writer; SlozNodeMzda
    // has already required a positive total.
    zapis.ZapisNodeCisloNepovinne("form:mzdyZuctovane", Mzda.NahradaKc);
    zapis.ZapisNodeCisloNepovinne("form:dovolena", Mzda.DovolenaKc);
    zapis.ZapisNodeCisloNepovinne("form:svatky", Mzda.SvatekKc);
    zapis.ZapisNodeCisloNepovinne("form:prekazkyZamestnavatel", Mzda.PrekFirmaKc);
    zapis.ZapisNodeCisloNepovinne("form:prekazkyZamestnanec", Mzda.ParagrafKc);
    zapis.ZapisNodeCisloNepovinne("form:docasnaNeschopnost", Mzda.NemocKc);
}
