/*
 * Builds one employee's data from a read questionnaire. Each answer is trimmed, dates are read
 * with the platform's format settings, ticked boxes become flags, groups of boxes become one code,
 * and numeric codes are checked to fit their packed fields. The helpers in the anonymous namespace
 * carry those rules. The constructor applies them field by field, raises on the first value it
 * cannot convert, and only after that takes the questionnaire over.
 */
#include "importers/questionnaire/UUdajeZamestnance.h"

#include "frame/UFunkce.h"
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/types/Exception.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

std::string Orezany(const std::string& text)
{
    return TFunkce::Trim(text);
}

// The first character, which in UTF-8 may be several bytes.
std::string PrvniZnak(const std::string& text)
{
    return Utf8Left(text, 1);
}

std::string BezZnaku(std::string text, char znak)
{
    // Every occurrence is removed, inside the text as well as at its ends.
    std::erase(text, znak);
    return text;
}

// Upper case of the letters a questionnaire can hold: ASCII, Latin-1 and Latin Extended-A (every Czech
// and Slovak letter); other characters stay as they are.
char32_t VelkePismeno(char32_t c)
{
    // ASCII a..z lie 0x20 above A..Z.
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // Latin-1 à..þ also lie 0x20 above their capitals. 0xF7 is the division sign, which has no
    // capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    // ÿ has its capital in Extended-A, at 0x178.
    if (c == 0xFF)
        return 0x178;
    // Extended-A pairs an upper-case letter with the lower-case one after it; in two runs the pairs start
    // on an odd code point.
    const bool lichePary = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // For example, ž (0x17E, even) gives 0x17D, Ž, and ĺ (0x13A) gives 0x139.
    if (lichePary)
        return (c % 2 == 0) ? c - 1 : c;
    // Here the capital is the even code point: č (0x10D) gives 0x10C, Č. Code points between the
    // runs (0x138, 0x149) and those beyond 0x17E are left alone.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 1) ? c - 1 : c;
    return c;
}

std::string VelkymPismenem(const std::string& znak)
{
    if (znak.empty())
        return znak;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(znak[i]); };
    char32_t c;
    // Only a one-byte character, or a whole string that is exactly one two-byte sequence, is
    // decoded. Anything longer, such as a three-byte character, comes back unchanged.
    if (b(0) < 0x80)
        c = b(0);
    else if ((b(0) & 0xE0) == 0xC0 && znak.size() == 2)
        c = (char32_t(b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    else
        return znak;
    // Every capital VelkePismeno returns stays below 0x800, so one or two bytes are enough to
    // encode it again: ž (C5 BE) becomes Ž (C5 BD).
    c = VelkePismeno(c);
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// A text that is not a date gives no date (0).
TDateTime Datum(const std::string& text)
{
    TDateTime datum = 0;
    // On failure the result is 0, whatever TryStrToDate wrote into datum.
    if (!TryStrToDate(text, datum, FormatSettings()))
        return 0;
    return datum;
}

// Decimal digits with an optional sign only: the platform's conversion would also read "0x10" or "$10"
// as 16, a code no one meant.
bool JeDesitkoveCislo(const std::string& text)
{
    // A leading sign is skipped, and the rest must be non-empty and all digits. So "" and "+"
    // fail, while "-5" passes here and is refused later by VPoli.
    const std::size_t zacatek = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return text.size() > zacatek && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(zacatek),
                                                text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t CeleCislo(const std::string& text)
{
    long long cislo = 0;
    // An empty answer raises too, so a questionnaire without the code is not filed.
    if (!JeDesitkoveCislo(text) || !TryStrToInt64(text, cislo))
        throw EConvertError("'" + text + "' není platné celé číslo");
    return cislo;
}

// The packed decimal field would keep only the last digits of a longer number, filing a wrong code
// without a word: such a number fails the questionnaire instead.
std::int64_t VPoli(std::int64_t cislo, std::int64_t nejvyssi, const char* pole)
{
    // For example, a position code of 123456 against 99999 raises; negative numbers raise as well.
    if (cislo < 0 || cislo > nejvyssi)
        throw Exception("Číslo " + std::to_string(cislo) + " se nevejde do pole " + pole);
    return cislo;
}

} // namespace

TUdajeZamestnance::TUdajeZamestnance(int cisPrac, std::unique_ptr<TDotaznikJMHZ> dotaznik)
{
    const TDotaznikJMHZ& d = *dotaznik;
    // An employee number outside 0..9999 raises before any answer is read.
    CisPrac = VPoli(cisPrac, 9999, "CisPrac");
    Titul = Orezany(d.Titul);
    Jmeno = Orezany(d.Jmeno);
    Prijmeni = Orezany(d.Prijmeni);
    RodnePrijmeni = Orezany(d.RodnePrijmeni);
    OstatniPrijmeni = Orezany(d.OstatniPrijmeni);
    DatumNarozeni = Datum(d.DatumNarozeni);
    // Only the first character is kept, upper-cased: "muž" gives "M".
    Pohlavi = VelkymPismenem(PrvniZnak(Orezany(d.Pohlavi)));
    MistoNarozeni = Orezany(d.MistoNarozeni);
    StatNarozeni = Orezany(d.StatNarozeni);
    // The slash goes: "850101/1234" gives "8501011234".
    RodneCislo = BezZnaku(Orezany(d.RodneCislo), '/');
    StatniObcanstvi = Orezany(d.StatniObcanstvi);
    TypPrukazu = Orezany(d.TypPrukazu);
    CisloPrukazu = Orezany(d.CisloPrukazu);
    AdrUlice = Orezany(d.BydlisteUlice);
    AdrCP = Orezany(d.BydlisteCP);
    AdrCO = Orezany(d.BydlisteCO);
    AdrObec = Orezany(d.BydlisteObec);
    // Blanks inside the postcode go too: "110 00" gives "11000".
    AdrPSC = BezZnaku(Orezany(d.BydlistePSC), ' ');
    KonUlice = Orezany(d.KontaktUlice);
    KonCP = Orezany(d.KontaktCP);
    KonCO = Orezany(d.KontaktCO);
    KonObec = Orezany(d.KontaktObec);
    KonPSC = Orezany(d.KontaktPSC);
    Telefon = Orezany(d.Telefon);
    Email = Orezany(d.Email);
    Heslo = Orezany(d.Heslo);
    BankovniUcet = Orezany(d.BankovniUcet);
    // Vzdelani keeps its first character as written, without upper-casing.
    Vzdelani = PrvniZnak(Orezany(d.Vzdelani));
    ZdravotniPojistovna = Orezany(d.ZdravotniPojistovna);
    // A flag is set only by the exact answer "Volba1" or "On"; any other text, an empty one
    // included, leaves it false.
    Prohlaseni = d.Prohlaseni == "Volba1";
    ZakladniSleva = d.ZakladniSleva == "On";
    SlevaManzel = d.SlevaManzel == "On";
    SlevaInvalida = d.SlevaInvalida == "On";
    Dite1Jmeno = Orezany(d.Dite1Jmeno);
    Dite1Prijmeni = Orezany(d.Dite1Prijmeni);
    Dite1Narozeni = Datum(Orezany(d.Dite1Narozeni));
    Dite1Rodne = Orezany(d.Dite1Rodne);
    Dite1Zvyhodneni = d.Dite1Zvyhodneni == "Volba1";
    Dite1Studium = d.Dite1Studium == "Volba1";
    Dite1Manzel = d.Dite1Manzel == "Volba1";
    Dite2Jmeno = Orezany(d.Dite2Jmeno);
    Dite2Prijmeni = Orezany(d.Dite2Prijmeni);
    Dite2Narozeni = Datum(Orezany(d.Dite2Narozeni));
    Dite2Rodne = Orezany(d.Dite2Rodne);
    Dite2Zvyhodneni = d.Dite2Zvyhodneni == "Volba1";
    Dite2Studium = d.Dite2Studium == "Volba1";
    Dite2Manzel = d.Dite2Manzel == "Volba1";
    Dite3Jmeno = Orezany(d.Dite3Jmeno);
    Dite3Prijmeni = Orezany(d.Dite3Prijmeni);
    Dite3Narozeni = Datum(Orezany(d.Dite3Narozeni));
    Dite3Rodne = Orezany(d.Dite3Rodne);
    Dite3Zvyhodneni = d.Dite3Zvyhodneni == "Volba1";
    Dite3Studium = d.Dite3Studium == "Volba1";
    Dite3Manzel = d.Dite3Manzel == "Volba1";
    Dite4Jmeno = Orezany(d.Dite4Jmeno);
    Dite4Prijmeni = Orezany(d.Dite4Prijmeni);
    Dite4Narozeni = Datum(Orezany(d.Dite4Narozeni));
    Dite4Rodne = Orezany(d.Dite4Rodne);
    Dite4Zvyhodneni = d.Dite4Zvyhodneni == "Volba1";
    Dite4Studium = d.Dite4Studium == "Volba1";
    Dite4Manzel = d.Dite4Manzel == "Volba1";
    ManzelJmeno = Orezany(d.ManzelJmeno);
    ManzelPrijmeni = Orezany(d.ManzelPrijmeni);
    ManzelNarozeni = Datum(Orezany(d.ManzelNarozeni));
    ManzelRodne = Orezany(d.ManzelRodne);
    ManzelZvyhodneni = d.ManzelZvyhodneni == "Volba1";
    ManzelJeSleva = d.ManzelJeSleva == "Volba1";
    ManzelPrijmy = d.ManzelPrijmy == "Volba1";
    JinaJmeno = Orezany(d.JinaJmeno);
    JinaPrijmeni = Orezany(d.JinaPrijmeni);
    JinaNarozeni = Datum(Orezany(d.JinaNarozeni));
    JinaRodne = Orezany(d.JinaRodne);
    VyzivujeDalsi = d.VyzivujeDalsi == "Volba1";
    PracovniPozice = Orezany(d.PracovniPozice);
    // After TFunkce::DoplnNulyZprava with 5, the code must be a decimal number no larger than
    // 99999, or the questionnaire fails.
    KodPracPozice =
        VPoli(CeleCislo(TFunkce::DoplnNulyZprava(Orezany(d.KodPracPozice), 5)), 99999, "KodPracPozice");
    NastupZamestnani = Datum(Orezany(d.NastupZamestnani));
    PracovniDoba = Orezany(d.PracovniDoba);
    MistoPrace = Orezany(d.MistoPrace);
    // The place-of-work code allows up to six digits; an empty answer fails here as well.
    KodMistaPrace = VPoli(CeleCislo(Orezany(d.KodMistaPrace)), 999999, "KodMistaPrace");
    Vedouci = d.Vedouci == "Volba1";
    SoubeznyPomer = Orezany(d.SoubeznyPomer);
    DruhVztahu = Orezany(d.DruhVztahu);
    JeExekuce = Orezany(d.JeExekuce) == "Volba1";
    PrukazZTPP = d.PrukazZTPP == "Volba1";
    Omezeni = ZjistiOmezeni(d);
    OmezeniOd = Datum(Orezany(d.OmezeniOd));
    OmezeniDo = Datum(Orezany(d.OmezeniDo));
    PotvrzeniInvalida = d.PotvrzeniInvalida == "Volba1";
    KodDuchodu = ZjistiKodDuchodu(d);
    DuchodOd = Datum(Orezany(d.DuchodOd));
    DuchodDo = Datum(Orezany(d.DuchodDo));
    PredcasnyDuchod = d.PredcasnyDuchod == "Volba1";
    DuchodSnizenyVek = d.DuchodSnizenyVek == "Volba1";
    PotvrzeniDuchod = d.PotvrzeniDuchod == "Volba1";
    PasCislo = Orezany(d.PasCisloTyp);
    PasOrgan = Orezany(d.PasOrgan);
    PasStat = Orezany(d.PasStat);
    PobytCRAdresa = Orezany(d.PobytCRAdresa);
    StatRezidence = Orezany(d.StatRezidence);
    DanIdentifikator = Orezany(d.DanIdentifikator);
    TypDanIdentifikace = Orezany(d.TypDanIdentifikace);
    TypPracOpravneni = Orezany(d.TypPracOpravneni);
    CisloPracOpravneni = Orezany(d.CisloPracOpravneni);
    CisloPojisteniZP = Orezany(d.CisloPojisteniZP);
    CisloPojisteniSP = Orezany(d.CisloPojisteniSP);
    CiziSocPojisteni = d.CiziSocPojisteni == "Volba1";
    KodStatCiziSP = Orezany(d.KodStatCiziSP);
    // Taken last: if any rule above raises, the parameter still owns the questionnaire and frees
    // it during unwinding.
    FDotaznik = std::move(dotaznik);
}

std::int64_t TUdajeZamestnance::ZjistiOmezeni(const TDotaznikJMHZ& d)
{
    // Checked in table order, and the first ticked box wins. With both Omezeni2Stupen and
    // Omezeni1Stupen on, the code is 3; with none ticked, it is 0.
    const std::pair<const std::string*, std::int64_t> volby[] = {
        {&d.Omezeni3Stupen, 1}, {&d.Omezeni3StupenMimo, 2}, {&d.Omezeni2Stupen, 3},
        {&d.Omezeni1Stupen, 4}, {&d.OmezeniStatutOZZ, 5},
    };
    for (const auto& [polozka, kod] : volby) {
        if (*polozka == "On")
            return kod;
    }
    return 0;
}

std::string TUdajeZamestnance::ZjistiKodDuchodu(const TDotaznikJMHZ& d)
{
    // The same first-ticked rule; no ticked box gives an empty code rather than a digit.
    const std::pair<const std::string*, const char*> volby[] = {
        {&d.StarobniDuchod, "1"}, {&d.Invalida3Stupen, "2"},     {&d.Invalida1Stupen, "8"},
        {&d.CiziStarobni, "A"},   {&d.CiziInvalida3Stupen, "B"}, {&d.CiziInvalida1Stupen, "C"},
    };
    for (const auto& [polozka, kod] : volby) {
        if (*polozka == "On")
            return kod;
    }
    return std::string();
}
