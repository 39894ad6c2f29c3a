/*
 * Builds the VAT return DPHDP3 in memory from the current rows of three data sets. Generuj first
 * requires the data sets and their rows and refuses any amount the schema would not take. It then
 * adds the D and P sentences, the six amount sentences from fixed attribute-to-field tables, and
 * one R sentence per line of the reason text when there is one. Veta1 to Veta6 serve both the
 * amount check and the writing, so a field added to a table is checked as well as written.
 */
#include "forms/tax/DPH/UGenerujDPH25.h"

#include "forms/tax/UPisemnost.h"
#include "forms/tax/UVetaP.h"
#include "forms/tax/UZapisPrimo.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <cctype>
#include <vector>

namespace {

// The amounts of "Veta1"-"Veta6": attribute and "TabDPH" field, each left out when it is a trimmed "0".
std::vector<TAtributPole> Castky(std::initializer_list<std::pair<const char*, const char*>> dvojice)
{
    // Every amount of these tables shares the guard OrezanyNeNula; only the attribute and the
    // field differ.
    std::vector<TAtributPole> tabulka;
    for (const auto& [atribut, pole] : dvojice)
        tabulka.push_back({atribut, pole, TStraz::OrezanyNeNula});
    return tabulka;
}

const std::vector<TAtributPole>& Veta1()
{
    // The table is built once, on the first call, and returned by reference, so the check and the
    // writing read the very same entries.
    static const std::vector<TAtributPole> tabulka = Castky({
        {"dan23", "D010"},        {"dan5", "D020"},        {"dan_dzb23", "D070"},   {"dan_dzb5", "D080"},
        {"dan_pdop_nrg", "D090"}, {"dan_psl23_e", "D050"}, {"dan_psl23_z", "D120"}, {"dan_psl5_e", "D060"},
        {"dan_psl5_z", "D130"},   {"dan_pzb23", "D030"},   {"dan_pzb5", "D040"},    {"dan_rpren23", "D100"},
        {"dan_rpren5", "D110"},   {"dov_zb23", "Z070"},    {"dov_zb5", "Z080"},     {"obrat23", "Z010"},
        {"obrat5", "Z020"},       {"p_dop_nrg", "Z090"},   {"p_sl23_e", "Z050"},    {"p_sl23_z", "Z120"},
        {"p_sl5_e", "Z060"},      {"p_sl5_z", "Z130"},     {"p_zb23", "Z030"},      {"p_zb5", "Z040"},
        {"rez_pren23", "Z100"},   {"rez_pren5", "Z110"},
    });
    return tabulka;
}

const std::vector<TAtributPole>& Veta2()
{
    static const std::vector<TAtributPole> tabulka = Castky({
        {"dod_dop_nrg", "Z230"},
        {"dod_zb", "Z200"},
        {"pln_ost", "Z260"},
        {"pln_rez_pren", "Z250"},
        {"pln_sluzby", "Z210"},
        {"pln_vyvoz", "Z220"},
        {"pln_zaslani", "Z240"},
    });
    return tabulka;
}

const std::vector<TAtributPole>& Veta3()
{
    static const std::vector<TAtributPole> tabulka = Castky({
        {"dov_osv", "Z320"},
        {"opr_dluz", "Z340"},
        {"opr_verit", "Z330"},
        {"tri_dozb", "Z310"},
        {"tri_pozb", "Z300"},
    });
    return tabulka;
}

const std::vector<TAtributPole>& Veta4()
{
    static const std::vector<TAtributPole> tabulka = Castky({
        {"dov_cu", "Z420"},      {"nar_maj", "Z470"},       {"nar_zdp23", "Z430"},  {"nar_zdp5", "Z440"},
        {"od_maj", "D471"},      {"od_zdp23", "D431"},      {"od_zdp5", "D441"},    {"odkr_maj", "D472"},
        {"odkr_zdp23", "D432"},  {"odkr_zdp5", "D442"},     {"odp_cu", "D422"},     {"odp_cu_nar", "D421"},
        {"odp_rez_nar", "D451"}, {"odp_rezim", "D452"},     {"odp_sum_kr", "D462"}, {"odp_sum_nar", "D461"},
        {"odp_tuz23", "D402"},   {"odp_tuz23_nar", "D401"}, {"odp_tuz5", "D412"},   {"odp_tuz5_nar", "D411"},
        {"pln23", "Z400"},       {"pln5", "Z410"},
    });
    return tabulka;
}

const std::vector<TAtributPole>& Veta5()
{
    static const std::vector<TAtributPole> tabulka = Castky({
        {"koef_p20_nov", "Koef1"},
        {"koef_p20_vypor", "Koef2"},
        {"odp_uprav_kf", "D520"},
        {"pln_nkf", "Z511"},
        {"plnosv_kf", "Z500"},
        {"plnosv_nkf", "Z512"},
        {"vypor_odp", "D530"},
    });
    return tabulka;
}

const std::vector<TAtributPole>& Veta6()
{
    static const std::vector<TAtributPole> tabulka = Castky({
        {"dan_vrac", "D610"},
        {"dan_zocelk", "D620"},
        {"dano", "D660"},
        {"dano_da", "D640"},
        {"dano_no", "D650"},
        {"odp_zocelk", "D630"},
        {"uprav_odp", "D600"},
    });
    return tabulka;
}

// Whether the trimmed text is a decimal number the schema's amounts take: whole crowns (a fraction of zeros
// only) of at most 14 digits.
bool CelaCastka(const std::string& Text)
{
    // An optional leading sign is skipped, and leading zeros are not counted as digits, so
    // "-000123" counts 3.
    std::size_t i = !Text.empty() && (Text[0] == '+' || Text[0] == '-') ? 1 : 0;
    int cislic = 0;
    bool cislo = false;
    for (; i < Text.size() && std::isdigit(static_cast<unsigned char>(Text[i])); ++i) {
        cislo = true;
        if (cislic > 0 || Text[i] != '0')
            ++cislic;
    }
    bool zlomek = false;
    if (i < Text.size() && Text[i] == '.')
        for (++i; i < Text.size() && std::isdigit(static_cast<unsigned char>(Text[i])); ++i) {
            cislo = true;
            zlomek = zlomek || Text[i] != '0';
        }
    // To pass, the text needs at least one digit, nothing left after the number, and a fraction of
    // zeros only. "120.00" and "120." pass; "12.50", ".", "+", "1e5" and a 15-digit whole part
    // fail.
    return cislo && i == Text.size() && !zlomek && cislic <= 14;
}

// The amounts are written as read: one the schema refuses (haléře, more than 14 digits, a text) is refused
// before anything is written, naming the line and the field. The coefficients of "Veta5" are percentages.
void ZkontrolujCastky(const TClientDataSet& Radky, const TFormatSettings& AFormatSettings)
{
    // Fields starting with "Koef" are skipped, so Koef1 and Koef2 are never tested here; rfind at
    // position 0 is a prefix test.
    for (const auto* tabulka : {&Veta1(), &Veta2(), &Veta3(), &Veta4(), &Veta5(), &Veta6()})
        for (const TAtributPole& castka : *tabulka) {
            if (castka.Pole.rfind("Koef", 0) == 0)
                continue;
            const TField& pole = *Radky.FieldByName(castka.Pole);
            // The text is rendered with the generator's format settings and then trimmed.
            const std::string text = TFunkce::Trim(pole.AsString(AFormatSettings));
            // Only a value that the guard lets through is tested.
            if (!StrazPropousti(castka.Straz, text))
                continue;
            if (CelaCastka(text))
                continue;
            const std::string misto = PopisRadku(Radky) + ", pole „" + castka.Pole + "“: ";
            const TFieldType typ = pole.DataType();
            // A field of a number type is named in the message by its numeric value, and any other
            // type by its trimmed text.
            if (typ == TFieldType::ftFloat || typ == TFieldType::ftCurrency || typ == TFieldType::ftBCD ||
                typ == TFieldType::ftFMTBcd)
                throw Exception(misto + "částka " + CisloVeZprave(pole.AsFloat()) +
                                " není v celých korunách o nejvýše 14 číslicích.");
            throw Exception(misto + "hodnota „" + HodnotaVeZprave(text) +
                            "“ není částka v celých korunách o nejvýše 14 číslicích.");
        }
}

} // namespace

TGenerujDPH25::TGenerujDPH25(const TFormatSettings& AFormatSettings) : TGenerujPisemnost(AFormatSettings) {}

void TGenerujDPH25::Generuj()
{
    const TClientDataSet& radky = PotrebnaDataSet(FDataSetTabDPH, "TabDPH");
    // The taxpayer and the header are the first row of their files: an empty one is named as such.
    PotrebneRadky(PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy"), "UdFirmy");
    PotrebneRadky(PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH"), "HlavaDPH");
    // The amounts are tested before ZalozPisemnost, so a refused value leaves no partly built
    // document.
    ZkontrolujCastky(radky, FFormatSettings);
    TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPHDP3");
    SlozVetaD(PridejVetu(formular, "VetaD"));
    SlozVetaP(PridejVetu(formular, "VetaP"));
    // The sentences follow in a fixed order: D, P, Veta1 to Veta6, then the R sentences. Each
    // amount sentence is built from TabDPH's current row and its table.
    for (const auto& [nazev, tabulka] :
         {std::pair{"Veta1", &Veta1()}, std::pair{"Veta2", &Veta2()}, std::pair{"Veta3", &Veta3()},
          std::pair{"Veta4", &Veta4()}, std::pair{"Veta5", &Veta5()}, std::pair{"Veta6", &Veta6()}})
        TZapisPrimo::PridejVetu(formular, nazev, radky, *tabulka, FFormatSettings);
    // The attachment is added only when the reason text holds more than blanks.
    if (!TFunkce::Trim(TextPole(PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH"), "TextDuvodu")).empty())
        SlozPrilohu(formular);
}

std::string TGenerujDPH25::UpravTrans(const std::string& R5)
{
    // Only an exact "X" gives "N"; "", "x" and " X" all give "A".
    return R5 == "X" ? "N" : "A";
}

void TGenerujDPH25::SlozVetaD(TXmlNode Veta)
{
    const TClientDataSet& firma = PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy");
    const TClientDataSet& hlava = PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH");
    const TClientDataSet& radky = PotrebnaDataSet(FDataSetTabDPH, "TabDPH");
    // The writer is built on HlavaDPH, but each AtrPole names its own data set, so c_okec comes
    // from UdFirmy.
    TZapisPrimo zapis(Veta, hlava, FFormatSettings);
    // The comparisons of "VetaD" look at the text as read, untrimmed.
    const auto text = [&](const TClientDataSet& ds, const char* pole) {
        // A field that yields no text gives an empty string, so UpravTypDPH and UpravTrans always
        // receive a string.
        return zapis.TextPole(*ds.FieldByName(pole)).value_or(std::string());
    };
    // Each guard decides whether its attribute is left out; Ctvrt and Mesic have their own guards
    // for a zero period.
    zapis.AtrPole("c_okec", firma, "OKEC", TStraz::TextPritomen);
    zapis.AtrPole("ctvrt", hlava, "Ctvrt", TStraz::NenulovyCtvrt);
    // Optional in the schema, which refuses it empty: left out without a date.
    zapis.AtrPole("d_poddp", hlava, "Datum", TStraz::TextPritomen);
    zapis.AtrPole("d_zjist", hlava, "DenZjisteni", TStraz::TextPritomen);
    // The third argument names the field behind a derived value: dapdph_forma reports Typ, and
    // trans reports R5.
    zapis.Atr("dapdph_forma", UpravTypDPH(text(hlava, "Typ")), "Typ");
    // These are constants, with no field behind them.
    zapis.Atr("dokument", "DP3");
    zapis.Atr("k_uladis", "DPH");
    zapis.AtrPole("kod_zo", hlava, "KodNaslRoku", TStraz::TextPritomen);
    zapis.AtrPole("mesic", hlava, "Mesic", TStraz::NenulovyMesic);
    zapis.AtrPole("rok", hlava, "Rok", TStraz::Zadna);
    zapis.Atr("trans", UpravTrans(text(radky, "R5")), "R5");
    zapis.Atr("typ_platce", "P");
    zapis.AtrPole("zdobd_od", hlava, "DatumOd", TStraz::TextPritomen);
    zapis.AtrPole("zdobd_do", hlava, "DatumDo", TStraz::TextPritomen);
}

void TGenerujDPH25::SlozVetaP(TXmlNode Veta)
{
    SlozVetaPSpolecna(Veta, PotrebnaDataSet(FDataSetUdFirmy, "UdFirmy"), FFormatSettings);
}

void TGenerujDPH25::SlozPrilohu(TXmlNode Formular)
{
    const TClientDataSet& hlava = PotrebnaDataSet(FDataSetHlavaDPH, "HlavaDPH");
    const std::string text = TextPole(hlava, "TextDuvodu");
    // Lines are numbered from 1, so a reason of three lines gives three VetaR sentences with
    // poradi 1, 2 and 3.
    int poradi = 0;
    for (const std::string& radek : RadkyTextu(text)) {
        ++poradi;
        // Each line is a sentence of its own: the clerk finds it by its line in the field's text.
        TZapisPrimo zapis(PridejVetu(Formular, "VetaR"),
                          PopisRadku(hlava) + ", řádek textu " + std::to_string(poradi), FFormatSettings);
        zapis.Atr("kod_sekce", "D");
        zapis.Atr("poradi", std::to_string(poradi));
        // Each line is written as RadkyTextu gives it, with its field recorded as TextDuvodu.
        zapis.Atr("t_prilohy", radek, "TextDuvodu");
    }
}
