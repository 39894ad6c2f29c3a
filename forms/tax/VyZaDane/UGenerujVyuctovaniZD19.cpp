/*
 * Builds the advance-tax settlement "DPZVD6" from three data sets the manager sets before Generuj.
 * The settlement's current record feeds the header, taxpayer, month sentences, refund requests and
 * totals. Each employee row becomes a "VetaC", and each establishment with a non-blank place
 * becomes a "VetaB". Month and total sentences share one amount table. Refund month names are
 * matched after a Czech-aware lower-casing.
 */
#include "forms/tax/VyZaDane/UGenerujVyuctovaniZD19.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaPVlastni.h"
#include "forms/tax/UZapisPole.h"
#include "forms/tax/UZapisPrimo.h"
#include "forms/tax/VySrDane/UVyuctovani.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <array>

namespace {

// Each month attribute is paired with its quantity. For example, "ByloSrazeno" gives field
// "ByloSrazeno05" for May's "kc_dpzi02" and "ByloSrazeno13" for "s_kc_dpzi02".
const std::vector<TCastkaObdobi>& CastkyMesice()
{
    static const std::vector<TCastkaObdobi> tabulka = {
        {"kc_dpzi01", "KcSrazeni"},     {"kc_dpzi02", "ByloSrazeno"},   {"kc_dpzi03a", "RozhodnutiKc"},
        {"kc_dpzi04", "Preplatky"},     {"kc_dpzi05", "VyplDanBonusy"}, {"kc_dpzi06", "JinePreplatky"},
        {"kc_dpzi07", "Nedoplatky"},    {"kc_dpzi08", "UpravaZalohy"},  {"kc_dpzi09", "MeloByt"},
        {"kc_dpzi10", "DodVyuctovani"}, {"kc_dpzi11", "Bylo"},
    };
    return tabulka;
}

// Lower case of the ASCII letters and of the upper-case letters of the Czech alphabet.
std::string MalaPismena(const std::string& Text)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 15> ceska = {{
        {"Á", "á"},
        {"Č", "č"},
        {"Ď", "ď"},
        {"É", "é"},
        {"Ě", "ě"},
        {"Í", "í"},
        {"Ň", "ň"},
        {"Ó", "ó"},
        {"Ř", "ř"},
        {"Š", "š"},
        {"Ť", "ť"},
        {"Ú", "ú"},
        {"Ů", "ů"},
        {"Ý", "ý"},
        {"Ž", "ž"},
    }};
    // The Czech capitals are replaced one pair at a time. Each search resumes at the replaced
    // spot, which now holds the lower-case form and so no longer matches. For example, "BŘEZEN"
    // becomes "bŘezen" after the ASCII step, then "březen".
    std::string vysledek = LowerCaseAscii(Text);
    for (const auto& [velke, male] : ceska)
        for (std::size_t i = vysledek.find(velke); i != std::string::npos; i = vysledek.find(velke, i))
            vysledek.replace(i, velke.size(), male);
    return vysledek;
}

} // namespace

TGenerujVyuctovaniZD19::TGenerujVyuctovaniZD19(const TFormatSettings& AFormatSettings)
    : TGenerujPisemnost(AFormatSettings)
{
}

void TGenerujVyuctovaniZD19::Generuj()
{
    const TClientDataSet& vyuctovani = PotrebnaDataSet(FDataSetVyucZalDane, "VyucZalDane");
    TClientDataSet& zamestnanci = PotrebnaDataSet(FDataSetZamestnanci, "Zamestnanci");
    TClientDataSet& provozovny = PotrebnaDataSet(FDataSetProvozovny, "TabPril");
    // An empty file has no type of settlement to be wrong: it is named for what it lacks.
    PotrebneRadky(vyuctovani, "VyucZalDane");
    // The type is converted before ZalozPisemnost, so a wrong type leaves no document started;
    // "R..." becomes "B".
    const std::string typ =
        UpravTypVyuctovani(TextPole(vyuctovani, "TypVyuctovani"), "Chybny typ vyuctovani zalohove dane");
    TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPZVD6");
    SlozVetaD(PridejVetu(formular, "VetaD"), vyuctovani, typ);
    SlozVetaPVlastni(PridejVetu(formular, "VetaP"), vyuctovani, VetaPVyuctovaniZD, FFormatSettings);
    PridejVetyMesicu(formular, vyuctovani, CastkyMesice(), FFormatSettings);
    // The callback reads zamestnanci's current record, so it relies on the helper stepping through
    // that data set row by row.
    PridejVetuZaKazdyRadek(formular, "VetaC", zamestnanci,
                           [&](TXmlNode veta) { SlozVetaC(veta, zamestnanci); });
    // Establishments whose place is blank after trimming get no "VetaB". The loop leaves
    // provozovny after its last row.
    for (provozovny.First(); !provozovny.Eof(); provozovny.Next())
        if (!TFunkce::Trim(TextPole(provozovny, "Misto")).empty())
            SlozVetaB(PridejVetu(formular, "VetaB"), provozovny);
    // A request is written only when its month name is not blank. Its number 1 to 3 selects the
    // suffixed fields that SlozVetaG reads.
    for (int zadost = 1; zadost <= 3; ++zadost)
        if (!TFunkce::Trim(TextPole(vyuctovani, "MesVracPr" + std::to_string(zadost))).empty())
            SlozVetaG(PridejVetu(formular, "VetaG"), vyuctovani, zadost);
    PridejVetuSouctu(formular, vyuctovani, CastkyMesice(), FFormatSettings);
}

// Compares the whole trimmed, lower-cased text. "  Září " gives 9, while "zari" without diacritics
// gives 0.
int TGenerujVyuctovaniZD19::ZjistiCisloMesice(const std::string& Nazev)
{
    static const char* const mesice[] = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                         "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    const std::string hledany = MalaPismena(TFunkce::Trim(Nazev));
    for (int i = 0; i < 12; ++i)
        if (hledany == mesice[i])
            return i + 1;
    return 0;
}

std::string TGenerujVyuctovaniZD19::TextZuctovano(bool Zuctovano)
{
    return Zuctovano ? "A" : "N";
}

void TGenerujVyuctovaniZD19::SlozVetaD(TXmlNode Veta, const TClientDataSet& Vyuctovani,
                                       const std::string& Typ) const
{
    // Each call reads a named field of the current settlement record under its attribute.
    // "dokument" and "k_uladis" are fixed texts.
    TZapisPole zapis(Veta, Vyuctovani, FFormatSettings);
    zapis.Text("c_ufo_cil", "CUFOCil");
    zapis.Datum("d_ins", "DatumVyuctovani");
    zapis.Datum("d_srazky", "DatumSrazky");
    zapis.Datum("d_zjist", "DuvodyZjisteny");
    zapis.Zapis().ZapisAtrNodeStr("dokument", "VD6");
    zapis.Text("k_rozl", "KodVyuctovani");
    zapis.Zapis().ZapisAtrNodeStr("k_uladis", "DPZ");
    zapis.Castka("kc_dpzii01", "KcZaloha");
    zapis.Castka("kc_dpzii02", "Preplatky");
    zapis.Castka("kc_dpzii03", "VracPrepl");
    zapis.Castka("kc_dpzii03a", "DanBonusy");
    zapis.Castka("kc_dpzii04a", "VracBonusy");
    zapis.Castka("kc_dpzii05", "JinePrepl");
    zapis.Castka("kc_dpzii06", "Nedoplatky");
    zapis.Castka("kc_dpzii08", "Povinnost");
    zapis.Castka("kc_dpzii09", "Odvedeno");
    zapis.Castka("kc_dpzii10", "Rozdil2");
    // The attribute has no padding but the field does; month 7 reads "Zam07" into "poc_zam7".
    for (int mesic = 1; mesic <= 12; ++mesic)
        zapis.CeleCislo("poc_zam" + std::to_string(mesic), PoleObdobi("Zam", mesic));
    zapis.Castka("uhrndopl", "UhrnDoplDB");
    zapis.Castka("uhrnprepl", "UhrnMinPrepl");
    // Ties "vdadpz_typ" to "TypVyuctovani", then writes the converted letter instead of the
    // field's raw text.
    zapis.Zaznamenej("vdadpz_typ", "TypVyuctovani");
    zapis.Zapis().ZapisAtrNodeStr("vdadpz_typ", Typ);
    zapis.Datum("zdobd_do", "ObdobiDo");
    zapis.Datum("zdobd_od", "ObdobiOd");
}

void TGenerujVyuctovaniZD19::SlozVetaC(TXmlNode Veta, const TClientDataSet& Zamestnanec) const
{
    // Every attribute is written, also empty. What the schema refuses is named with its row and field
    // instead: a missing birth date and an amount in haléře, which it takes in whole crowns only.
    TZapisPrimo zapis(Veta, Zamestnanec, FFormatSettings);
    const std::string radek = std::to_string(Zamestnanec.RecNo());
    const auto text = [&](const char* atribut, const char* pole) {
        zapis.Atr(atribut, TFunkce::Trim(TextPole(Zamestnanec, pole)), pole);
    };
    const auto castka = [&](const char* atribut, const char* pole) {
        const Currency hodnota = Zamestnanec.FieldByName(pole)->AsCurrency();
        // A whole crown is a multiple of the units of 1. Any remainder means haléře, so 1250.50 is
        // refused and 1250 passes.
        if (hodnota.Units() % Currency::FromInt(1).Units() != 0)
            throw Exception("Zaměstnanec na řádku " + radek + ": pole \"" + pole +
                            "\" neobsahuje celé koruny: " + CastkaVeZprave(hodnota));
        zapis.Atr(atribut, FloatToStr(hodnota.ToDouble(), FFormatSettings), pole);
    };
    // A null field and an empty text are both refused, with the row number in the message.
    const std::optional<std::string> narozeni = zapis.TextPole(*Zamestnanec.FieldByName("DenNarozeni"));
    if (!narozeni || narozeni->empty())
        throw Exception("Zaměstnanec na řádku " + radek + ": pole \"DenNarozeni\" neobsahuje datum");
    zapis.Atr("m_d_naroz", *narozeni, "DenNarozeni");
    text("m_jmeno", "Jmeno");
    text("m_k_stat", "KodStatu");
    castka("m_kc_pojistne", "KcPojistne");
    castka("m_kc_prijmy", "KcPrijmy");
    castka("m_kc_zakldane", "KcZaklDane");
    castka("m_kc_zalohy", "KcZalohy");
    for (int mesic = 1; mesic <= 12; ++mesic) {
        const std::string pole = PoleObdobi("MesZuct", mesic);
        // A true "MesZuct03" gives m_mes_zuct3 = "A", a false one "N".
        zapis.Atr("m_mes_zuct" + std::to_string(mesic),
                  TextZuctovano(Zamestnanec.FieldByName(pole)->AsBoolean()), pole);
    }
    text("m_naz_obce", "MistoPobytu");
    text("m_prijmeni", "Prijmeni");
    text("m_rod_c", "RodneCislo");
}

void TGenerujVyuctovaniZD19::SlozVetaB(TXmlNode Veta, const TClientDataSet& Provozovna) const
{
    TZapisPole zapis(Veta, Provozovna, FFormatSettings);
    zapis.Text("c_obce_zuj", "ZUJ");
    zapis.Text("naz_obce_zuj", "Obec");
    zapis.Text("naz_vykonu", "Misto");
    zapis.Text("naz_zko", "Okres");
    // The schema requires the count: an establishment without employees is filed with 0.
    zapis.Zaznamenej("poc_zam", "Pocet");
    // Set straight on the node, so every establishment carries the count; Zaznamenej only ties it
    // to "Pocet".
    Veta.SetAttribute("poc_zam", std::to_string(Provozovna.FieldByName("Pocet")->AsInteger()));
}

void TGenerujVyuctovaniZD19::SlozVetaG(TXmlNode Veta, const TClientDataSet& Vyuctovani, int Zadost) const
{
    const std::string cislo = std::to_string(Zadost);
    const std::string nazev = TFunkce::Trim(TextPole(Vyuctovani, "MesVracPr" + cislo));
    // A result of 0 means the text is no Czech month name. The build stops with the row, the field
    // and the value.
    const int mesic = ZjistiCisloMesice(nazev);
    if (mesic == 0)
        throw Exception(
            PopisRadku(Vyuctovani) + ", pole „MesVracPr" + cislo + "“: měsíc vrácení přeplatku „" +
            HodnotaVeZprave(nazev) +
            "“ není název měsíce (leden až prosinec, s diakritikou). Opravte jej v mzdové aplikaci "
            "a formulář vytvořte znovu.");
    TZapisPole zapis(Veta, Vyuctovani, FFormatSettings);
    zapis.Zaznamenej("mesic_06", "MesVracPr" + cislo);
    // The month number is written instead of the name, e.g. "Březen" gives mesic_06 = 3.
    zapis.Zapis().ZapisAtrNodeInteger("mesic_06", mesic);
    zapis.Castka("uhrnprepl_c", "KcVracPr" + cislo);
    zapis.Castka("uhrnprepl_z", "KcVracDleZ" + cislo);
    zapis.Datum("d_zadosti_06", "DenZadosti" + cislo);
}
