#pragma once
// TDotaznikJMHZ: the answers of one filled employee questionnaire, one text per form field, as the PDF
// reader writes them into its JSON object (member names match the field names without regard to case).
#include <cstddef>
#include <string>
#include <vector>

class TDotaznikJMHZ
{
public:
    std::string Titul;
    std::string Jmeno;
    std::string Prijmeni;
    std::string RodnePrijmeni;
    std::string OstatniPrijmeni;
    std::string DatumNarozeni;
    std::string Pohlavi;
    std::string MistoNarozeni;
    std::string StatNarozeni;
    std::string RodneCislo;
    std::string StatniObcanstvi;
    std::string TypPrukazu;
    std::string CisloPrukazu;
    std::string BydlisteCP;
    std::string BydlisteCO;
    std::string BydlisteUlice;
    std::string BydlisteObec;
    std::string BydlistePSC;
    std::string KontaktUlice;
    std::string KontaktCP;
    std::string KontaktPSC;
    std::string KontaktObec;
    std::string KontaktCO;
    std::string Telefon;
    std::string Email;
    std::string Heslo;
    std::string BankovniUcet;
    std::string Dite1Jmeno;
    std::string Dite1Prijmeni;
    std::string Dite1Rodne;
    std::string Dite1Narozeni;
    std::string Dite2Jmeno;
    std::string Dite2Prijmeni;
    std::string Dite2Narozeni;
    std::string Dite2Rodne;
    std::string Dite3Prijmeni;
    std::string Dite3Narozeni;
    std::string Dite3Rodne;
    std::string Dite3Jmeno;
    std::string Dite4Jmeno;
    std::string Dite4Prijmeni;
    std::string Dite4Narozeni;
    std::string Dite4Rodne;
    std::string ManzelJmeno;
    std::string ManzelPrijmeni;
    std::string ManzelNarozeni;
    std::string ManzelRodne;
    std::string JinaJmeno;
    std::string JinaNarozeni;
    std::string JinaPrijmeni;
    std::string JinaRodne;
    std::string PracovniPozice;
    std::string PracovniDoba;
    std::string Zamestnavatel;
    std::string DruhVztahu;
    std::string Omezeni3Stupen;
    std::string Omezeni3StupenMimo;
    std::string Omezeni2Stupen;
    std::string Omezeni1Stupen;
    std::string OmezeniStatutOZZ;
    std::string OmezeniOd;
    std::string OmezeniDo;
    std::string StarobniDuchod;
    std::string Invalida3Stupen;
    std::string Invalida1Stupen;
    std::string CiziStarobni;
    std::string CiziInvalida3Stupen;
    std::string CiziInvalida1Stupen;
    std::string DuchodOd;
    std::string DuchodDo;
    std::string PasCisloTyp;
    std::string PasOrgan;
    std::string PasStat;
    std::string PobytCRAdresa;
    std::string StatRezidence;
    std::string DanIdentifikator;
    std::string TypDanIdentifikace;
    std::string TypPracOpravneni;
    std::string CisloPracOpravneni;
    std::string CisloPojisteniZP;
    std::string CisloPojisteniSP;
    std::string KodStatCiziSP;
    std::string ZakladniSleva;
    std::string SlevaManzel;
    std::string SlevaInvalida;
    std::string Prohlaseni;
    std::string Dite1Zvyhodneni;
    std::string Dite1Studium;
    std::string Dite1Manzel;
    std::string Dite2Zvyhodneni;
    std::string Dite2Studium;
    std::string Dite2Manzel;
    std::string Dite3Zvyhodneni;
    std::string Dite3Studium;
    std::string Dite3Manzel;
    std::string Dite4Zvyhodneni;
    std::string Dite4Studium;
    std::string Dite4Manzel;
    std::string ManzelZvyhodneni;
    std::string ManzelJeSleva;
    std::string ManzelPrijmy;
    std::string VyzivujeDalsi;
    std::string Vedouci;
    std::string SoubeznyPomer;
    std::string JeExekuce;
    std::string PrukazZTPP;
    std::string PotvrzeniInvalida;
    std::string PredcasnyDuchod;
    std::string DuchodSnizenyVek;
    std::string PotvrzeniDuchod;
    std::string CiziSocPojisteni;
    std::string Vzdelani;
    std::string ZdravotniPojistovna;
    std::string MistoPrace;
    std::string NastupZamestnani;
    std::string KodPracPozice;
    std::string KodMistaPrace;
    std::string Datum;

    /// The answer with the name, letter case ignored; nullptr for a name the questionnaire does not have.
    std::string* Polozka(const std::string& nazev);
    /// The questionnaire's field names in declaration order.
    static const std::vector<std::string>& NazvyPolozek();
};

/// The most keys a questionnaire's JSON may hold, nested objects' keys counted too: the form has about 120
/// fields, and a text of millions of keys is refused before it costs more than a glance.
inline constexpr std::size_t MaxPolozekJSON = 10'000;

/// Fills the questionnaire from the reader's JSON text (UTF-8, a byte-order mark skipped), in time linear in
/// the text. Members without a field are ignored and missing ones leave their field empty; numbers give
/// their shortest decimal text, true and false "true" and "false", null an empty text. Text that is not one
/// JSON object, one of more than MaxPolozekJSON keys (the message names soubor, the file it came from), or
/// a member holding an array or an object, raises Exception.
void NactiDotaznikZJSON(TDotaznikJMHZ& dotaznik, const std::string& text, const std::string& soubor = {});
