/*
 * Builds the taxpayer sentence "VetaP" from the current record of UdFirmy in one of two ways. The
 * first is a table of (attribute, field, guard) rows that TZapisPrimo writes as each field's
 * rendered text when its guard lets it through. The second writes numbers, a date and texts
 * through TZapisDoXML. Both call DICSKodemStatu on "DIC" before writing anything. The origin
 * record of the typed path is built from the same table, so the table and the typed writer's field
 * list must name the same fields.
 */
#include "forms/tax/UVetaP.h"

#include "forms/tax/UPisemnost.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

// Gives the table a plain one-argument function of the shape TAtributPole::Uprava holds,
// forwarding to UpravDIC.
std::string BezPredponyStatu(const std::string& DIC)
{
    return UpravDIC(DIC);
}

} // namespace

const std::vector<TAtributPole>& VetaPSpolecnaAtributy()
{
    // Built once on the first call as a function-local static, so the returned reference stays
    // valid for the whole run. The "dic" text passes through BezPredponyStatu before its guard
    // looks at it. Unlike the typed path, the value written is the text as read: a ZastIC of "
    // 0012345678" is written with its blank and zeros, and only a blank value or one that trims to
    // exactly "0000000000" is left out.
    static const std::vector<TAtributPole> tabulka = {
        {"c_orient", "COr", TStraz::OrezanyText},
        {"c_pop", "CP", TStraz::OrezanyText},
        {"c_pracufo", "CPracUFO", TStraz::OrezanyText},
        {"c_telef", "TelFirmy", TStraz::OrezanyText},
        {"c_ufo", "CUFO", TStraz::OrezanyText},
        {"dic", "DIC", TStraz::OrezanyText, &BezPredponyStatu},
        {"email", "EMail", TStraz::OrezanyText},
        {"jmeno", "JmenoFO", TStraz::OrezanyText},
        {"naz_obce", "Misto", TStraz::OrezanyText},
        {"opr_jmeno", "OpravJmeno", TStraz::OrezanyText},
        {"opr_postaveni", "Postaveni", TStraz::OrezanyText},
        {"opr_prijmeni", "OpravPrijmeni", TStraz::OrezanyText},
        {"prijmeni", "PrijmeniFO", TStraz::OrezanyText},
        {"psc", "PSC", TStraz::OrezanyText},
        {"sest_jmeno", "SestJmeno", TStraz::OrezanyText},
        {"sest_prijmeni", "SestPrijmeni", TStraz::OrezanyText},
        {"sest_telef", "Telefon", TStraz::OrezanyText},
        {"stat", "Stat", TStraz::OrezanyText},
        {"titul", "TitulFO", TStraz::OrezanyText},
        {"typ_ds", "Forma", TStraz::OrezanyText},
        {"ulice", "NazUlice", TStraz::OrezanyText},
        {"zast_dat_nar", "ZastDatNar", TStraz::OrezanyText},
        {"zast_ev_cislo", "ZastEvCislo", TStraz::OrezanyText},
        {"zast_ic", "ZastIC", TStraz::OrezanyNeDesetNul},
        {"zast_jmeno", "ZastJmeno", TStraz::OrezanyText},
        {"zast_kod", "KodZastupce", TStraz::OrezanyText},
        {"zast_nazev", "ZastNazev", TStraz::OrezanyText},
        {"zast_prijmeni", "ZastPrijmeni", TStraz::OrezanyText},
        {"zast_typ", "ZastTyp", TStraz::OrezanyText},
        {"zkrobchjm", "FirmaPO", TStraz::OrezanyText},
    };
    return tabulka;
}

void SlozVetaPSpolecna(TXmlNode Veta, const TClientDataSet& UdFirmy, const TFormatSettings& AFormatSettings)
{
    SlozVetaPZTabulky(Veta, UdFirmy, VetaPSpolecnaAtributy(), AFormatSettings);
}

// DICSKodemStatu runs first, and its result is discarded here, so a refused tax ID raises before
// any attribute exists. The temporary writer built with UdFirmy records the bare sentence with
// that row in its constructor, then writes the table's rows in their order.
void SlozVetaPZTabulky(TXmlNode Veta, const TClientDataSet& UdFirmy, const std::vector<TAtributPole>& Tabulka,
                       const TFormatSettings& AFormatSettings)
{
    DICSKodemStatu(UdFirmy, "DIC");
    TZapisPrimo(Veta, UdFirmy, AFormatSettings).Atributy(UdFirmy, Tabulka);
}

// The origin is recorded only after every attribute is written, so if the date check or a field
// lookup throws, no record of this sentence is made; the node's Raw() serves as the record's
// token.
void SlozVetaPTypova(TXmlNode Veta, const TClientDataSet& UdFirmy, const TFormatSettings& AFormatSettings)
{
    DICSKodemStatu(UdFirmy, "DIC");
    TZapisDoXML zapis(Veta, AFormatSettings);
    SlozVetaPTypova(zapis, UdFirmy);
    ZaznamenejPuvodVetyP(Veta.NodeName(), UdFirmy, Veta.Raw());
}

void SlozVetaPTypova(TZapisDoXML& zapis, const TClientDataSet& UdFirmy)
{
    // Reads each field's text untouched; any trimming or leaving out is up to the writer's
    // methods.
    const auto text = [&UdFirmy](const char* pole) { return UdFirmy.FieldByName(pole)->AsString(); };
    zapis.ZapisAtrNodeStr("c_orient", text("COr"));
    // "CP" is trimmed and parsed with 0 as the fallback: " 12 " gives 12, while a non-numeric text
    // gives 0.
    zapis.ZapisAtrNodeInteger("c_pop", StrToIntDef(TFunkce::Trim(text("CP")), 0));
    zapis.ZapisAtrNodeInteger("c_pracufo", UdFirmy.FieldByName("CPracUFO")->AsInteger());
    zapis.ZapisAtrNodeStr("c_telef", text("TelFirmy"));
    zapis.ZapisAtrNodeInteger("c_ufo", UdFirmy.FieldByName("CUFO")->AsInteger());
    zapis.ZapisAtrNodeStr("dic", UpravDIC(text("DIC")));
    zapis.ZapisAtrNodeStr("email", text("EMail"));
    zapis.ZapisAtrNodeStr("jmeno", text("JmenoFO"));
    zapis.ZapisAtrNodeStr("naz_obce", text("Misto"));
    zapis.ZapisAtrNodeStr("opr_jmeno", text("OpravJmeno"));
    zapis.ZapisAtrNodeStr("opr_postaveni", text("Postaveni"));
    zapis.ZapisAtrNodeStr("opr_prijmeni", text("OpravPrijmeni"));
    zapis.ZapisAtrNodeStr("prijmeni", text("PrijmeniFO"));
    zapis.ZapisAtrNodeStr("psc", text("PSC"));
    zapis.ZapisAtrNodeStr("sest_jmeno", text("SestJmeno"));
    zapis.ZapisAtrNodeStr("sest_prijmeni", text("SestPrijmeni"));
    zapis.ZapisAtrNodeStr("sest_telef", text("Telefon"));
    zapis.ZapisAtrNodeStr("stat", text("Stat"));
    zapis.ZapisAtrNodeStr("titul", text("TitulFO"));
    zapis.ZapisAtrNodeStr("typ_ds", text("Forma"));
    zapis.ZapisAtrNodeStr("ulice", text("NazUlice"));
    // The date field is checked by OverDatum before its value is read as a date.
    OverDatum(*UdFirmy.FieldByName("ZastDatNar"));
    zapis.ZapisAtrNodeDate("zast_dat_nar", UdFirmy.FieldByName("ZastDatNar")->AsDateTime());
    zapis.ZapisAtrNodeStr("zast_ev_cislo", text("ZastEvCislo"));
    // Passes ZastIC to LeftTrimZnak with the character '0'. The table path instead keeps the text
    // as read and drops only a blank or ten-zero value.
    zapis.ZapisAtrNodeStr("zast_ic", TFunkce::LeftTrimZnak(U'0', text("ZastIC")));
    zapis.ZapisAtrNodeStr("zast_jmeno", text("ZastJmeno"));
    zapis.ZapisAtrNodeStr("zast_kod", text("KodZastupce"));
    zapis.ZapisAtrNodeStr("zast_nazev", text("ZastNazev"));
    zapis.ZapisAtrNodeStr("zast_prijmeni", text("ZastPrijmeni"));
    zapis.ZapisAtrNodeStr("zast_typ", text("ZastTyp"));
    zapis.ZapisAtrNodeStr("zkrobchjm", text("FirmaPO"));
}

// Makes one origin record holding every (attribute, field) pair of the common table, in table
// order. The typed path is therefore credited with exactly the table's fields, and Token is passed
// through unchanged.
void ZaznamenejPuvodVetyP(const std::string& Prvek, const TClientDataSet& UdFirmy, const void* Token)
{
    std::vector<std::pair<std::string, std::string>> puvod;
    for (const TAtributPole& atribut : VetaPSpolecnaAtributy())
        puvod.emplace_back(atribut.Atribut, atribut.Pole);
    ZaznamenejPuvod(Prvek, PopisRadku(UdFirmy), puvod, Token);
}
