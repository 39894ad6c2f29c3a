/*
 * Declares the legacy transfer record for one employee's personal, tax-relief and employment data,
 * a TVetaTransfer that exposes its members through the Properties table. Its members largely
 * mirror TDotaznikJMHZ's answers, but typed: TDateTime for dates, bool for yes-or-no answers,
 * std::int64_t for codes, text for the rest.
 */
#pragma once
// TDralExportUdajeZam: one employee's record of the legacy file "Brasenol.000": 108 fields in the order the
// legacy application reads them, 2496 bytes with the deleted-flag byte of the indexed file. No text field is
// scrambled.
#include "legacydb/UTransferInterface.h"

#include <cstdint>
#include <string>

class TDralExportUdajeZam : public TVetaTransfer
{
public:
    // A 64-bit integer here, while TDTO_Zamestnanec keeps the employee number as int.
    std::int64_t CisPrac = 0;
    std::string Titul;
    std::string Jmeno;
    std::string Prijmeni;
    std::string RodnePrijmeni;
    std::string OstatniPrijmeni;
    TDateTime DatumNarozeni = 0;
    std::string Pohlavi;
    std::string MistoNarozeni;
    std::string StatNarozeni;
    std::string RodneCislo;
    std::string StatniObcanstvi;
    std::string TypPrukazu;
    std::string CisloPrukazu;
    // The permanent address goes by Adr and the contact address by Kon, where the questionnaire
    // has Bydliste and Kontakt; here the street comes before the house numbers.
    std::string AdrUlice;
    std::string AdrCP;
    std::string AdrCO;
    std::string AdrObec;
    std::string AdrPSC;
    std::string KonUlice;
    std::string KonCP;
    std::string KonCO;
    std::string KonObec;
    std::string KonPSC;
    std::string Telefon;
    std::string Email;
    std::string Heslo;
    std::string BankovniUcet;
    std::string Vzdelani;
    std::string ZdravotniPojistovna;
    // Yes-or-no answers are bools here, while the questionnaire carries each one as free text.
    bool Prohlaseni = false;
    bool ZakladniSleva = false;
    bool SlevaManzel = false;
    bool SlevaInvalida = false;
    std::string Dite1Jmeno;
    std::string Dite1Prijmeni;
    TDateTime Dite1Narozeni = 0;
    std::string Dite1Rodne;
    bool Dite1Zvyhodneni = false;
    bool Dite1Studium = false;
    bool Dite1Manzel = false;
    std::string Dite2Jmeno;
    std::string Dite2Prijmeni;
    TDateTime Dite2Narozeni = 0;
    std::string Dite2Rodne;
    bool Dite2Zvyhodneni = false;
    bool Dite2Studium = false;
    bool Dite2Manzel = false;
    std::string Dite3Jmeno;
    std::string Dite3Prijmeni;
    TDateTime Dite3Narozeni = 0;
    std::string Dite3Rodne;
    bool Dite3Zvyhodneni = false;
    bool Dite3Studium = false;
    bool Dite3Manzel = false;
    std::string Dite4Jmeno;
    std::string Dite4Prijmeni;
    TDateTime Dite4Narozeni = 0;
    std::string Dite4Rodne;
    bool Dite4Zvyhodneni = false;
    bool Dite4Studium = false;
    bool Dite4Manzel = false;
    std::string ManzelJmeno;
    std::string ManzelPrijmeni;
    TDateTime ManzelNarozeni = 0;
    std::string ManzelRodne;
    bool ManzelZvyhodneni = false;
    bool ManzelJeSleva = false;
    bool ManzelPrijmy = false;
    std::string JinaJmeno;
    std::string JinaPrijmeni;
    TDateTime JinaNarozeni = 0;
    std::string JinaRodne;
    bool VyzivujeDalsi = false;
    std::string PracovniPozice;
    // The position and workplace codes are numbers here, unlike the questionnaire's text answers
    // of the same names.
    std::int64_t KodPracPozice = 0;
    TDateTime NastupZamestnani = 0;
    std::string PracovniDoba;
    std::string MistoPrace;
    std::int64_t KodMistaPrace = 0;
    bool Vedouci = false;
    std::string SoubeznyPomer;
    std::string DruhVztahu;
    bool JeExekuce = false;
    bool PrukazZTPP = false;
    // One number, where the questionnaire has separate answers for each degree of limitation and
    // for OZZ status.
    std::int64_t Omezeni = 0;
    TDateTime OmezeniOd = 0;
    TDateTime OmezeniDo = 0;
    bool PotvrzeniInvalida = false;
    // A single text for the pension, where the questionnaire has separate answers for old-age,
    // invalidity and foreign pensions.
    std::string KodDuchodu;
    TDateTime DuchodOd = 0;
    TDateTime DuchodDo = 0;
    bool PredcasnyDuchod = false;
    bool DuchodSnizenyVek = false;
    bool PotvrzeniDuchod = false;
    std::string PasCislo;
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
    bool CiziSocPojisteni = false;
    std::string KodStatCiziSP;

    // Overrides the TVetaTransfer hook and returns a reference, so the table must outlive every
    // use of it.
    const TPropertyTable& Properties() const override;
};
