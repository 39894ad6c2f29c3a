/*
 * Builds the monthly premium statement from the first record of the statement data set and the
 * rows of the discount data set. Generuj checks both data sets, moves to the statement's first
 * record and appends the children of "prehled" in a fixed order. Elements written directly on
 * "prehled" are interleaved between the child builders so they land in that order. Every amount
 * passes CeleKoruny, which refuses fractions and, unless allowed, negatives, with a message naming
 * the row and field. Both PocetZamestnancuSleva and SlozSlevaZamestnanci walk the discount data
 * set from its first row, so after a completed Generuj its cursor is past the last row.
 */
#include "forms/social/HlasVO25/UGenerujPrehledOSSZ25.h"

#include "forms/social/UFunkceCSSZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "forms/social/UZapisPoliCSSZ.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <algorithm>
#include <utility>

namespace {

// The statement is one row; its messages name it as row 1.
constexpr int RadekPrehledu = 1;

// Only a strictly positive base counts: a row with a zero or negative "ZakladSoc" is left out of
// both the employee count and the employee list.
bool ZakladKladny(const TClientDataSet& SlevySP)
{
    return SlevySP.FieldByName("ZakladSoc")->AsCurrency() > Currency();
}

} // namespace

// Validates the amount and returns it unchanged. The check compares raw units with the units of
// one crown, so 1500 passes while 1500.50 or 0.01 raise. With Zaporne false, -100 raises the
// negative-amount message before the fraction test is reached.
Currency TGenerujPrehledOSSZ25::CeleKoruny(const TClientDataSet& Data, const std::string& Pole, int Radek,
                                           bool Zaporne)
{
    const Currency castka = Data.FieldByName(Pole)->AsCurrency();
    const std::string misto = "Řádek " + std::to_string(Radek) + ": pole \"" + Pole + "\" ";
    if (!Zaporne && castka < Currency())
        throw Exception(misto + "obsahuje zápornou částku: " + CastkaVeZprave(castka));
    if (castka.Units() % Currency::FromInt(1).Units() != 0)
        throw Exception(misto + "neobsahuje celé koruny: " + CastkaVeZprave(castka));
    return castka;
}

void TGenerujPrehledOSSZ25::Generuj()
{
    TClientDataSet& prehled = PotrebnaDataSet(FDataSetOSSZ, "HlasVO");
    PotrebnaDataSet(FDataSetSlevySP, "SlevySP");
    // The discount data set may be empty; it then gives a count of zero and no "slevaZamestnanci"
    // list.
    PotrebneRadky(prehled);
    // The statement is its first row, wherever a copy of the data left the cursor.
    prehled.First();

    TXmlNode koren = ZalozDokument("pvpoj", "/POJ/PVPOJ2025", {}, "");
    TXmlNode uzel = koren.AddChild("prehled");
    uzel.SetAttribute("typPrehledu", "N");
    uzel.SetAttribute("verze", "2025.0");
    SlozOkres(uzel.AddChild("okres"));
    SlozObdobi(uzel.AddChild("obdobi"));
    SlozZamestnavatel(uzel.AddChild("zamestnavatel"));
    SlozPojistne(uzel.AddChild("pojistne"));
    // The amount is validated even when it is zero. Zero omits the employer's discount block and
    // 3500 adds it; the employees' block below follows "SocPojSlevaZam" the same way.
    if (!CeleKoruny(prehled, "SocPojSlevaFir", RadekPrehledu).IsZero())
        SlozSlevaZamestnavatele(uzel.AddChild("slevaZamestnavatele"));
    if (!CeleKoruny(prehled, "SocPojSlevaZam", RadekPrehledu).IsZero())
        SlozSlevyZamestnancu(uzel.AddChild("slevyZamestnancu"));

    // This writer on "prehled" itself places "pojistneUhrada" after the premium and discount
    // blocks and "datumVyplneni" after "pracovnik", between the children added by the builders.
    TZapisPoliCSSZ zapis(uzel, *FDataSetOSSZ, FFormatSettings);
    zapis.Puvod("pojistneUhrada", "RozdilPojist");
    zapis.Puvod("datumVyplneni", "DenVyplneni");
    // The only amount allowed to be negative. It is still checked for whole crowns and written as
    // its whole number, so -1200 becomes "-1200".
    zapis.ZapisNodeText("pojistneUhrada",
                        std::to_string(CeleKoruny(prehled, "RozdilPojist", RadekPrehledu, true).Trunc()));
    const std::string kodBanky = TFunkce::Trim(TextPole(prehled, "KBanky"));
    // "0000" is the legacy application's "no account".
    if (!kodBanky.empty() && kodBanky != "0000")
        SlozPlatebniUdaje(uzel.AddChild("platebniUdaje"));
    SlozPracovnik(uzel.AddChild("pracovnik"));
    zapis.ZapisNodeDatumCSSZ("datumVyplneni", PovinneDatumCSSZ(prehled, "DenVyplneni", RadekPrehledu));
    // The schema needs at least one employee in the list.
    if (PocetZamestnancuSleva() > 0)
        SlozSlevaZamestnanci(uzel.AddChild("slevaZamestnanci"));
}

void TGenerujPrehledOSSZ25::SlozOkres(TXmlNode Okres) const
{
    TZapisPoliCSSZ zapis(Okres, *FDataSetOSSZ, FFormatSettings);
    zapis.NodeText("kodOSSZ", "KodOSSZ");
    zapis.NodeTextNepovinny("nazevOSSZ", "OSSZ");
}

void TGenerujPrehledOSSZ25::SlozObdobi(TXmlNode Obdobi) const
{
    TZapisPoliCSSZ zapis(Obdobi, *FDataSetOSSZ, FFormatSettings);
    // The schema takes any one or two digits; a month outside the year would be filed as it stands.
    const std::string mesic = TFunkce::Trim(TextPole(*FDataSetOSSZ, "Mesic"));
    const bool cislice = !mesic.empty() && mesic.size() <= 2 &&
                         std::all_of(mesic.begin(), mesic.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Only one or two ASCII digits are parsed. " 7 " trims to "7" and passes, and "07" passes and
    // is written as "07". "13" is out of range, while "0", "7a" or an empty month give 0; all
    // three reach the message.
    const int cislo = cislice ? std::stoi(mesic) : 0;
    if (cislo < 1 || cislo > 12)
        throw Exception("Řádek " + std::to_string(RadekPrehledu) +
                        ": pole \"Mesic\" neobsahuje měsíc 1 až 12: " + mesic);
    zapis.Puvod("mesic", "Mesic");
    zapis.ZapisNodeText("mesic", mesic);
    zapis.NodeText("rok", "Rok");
}

void TGenerujPrehledOSSZ25::SlozZamestnavatel(TXmlNode Zamestnavatel) const
{
    TZapisPoliCSSZ zapis(Zamestnavatel, *FDataSetOSSZ, FFormatSettings);
    zapis.NodeText("vs", "VarSym");
    zapis.NodeTextNepovinny("IC", "ICO");
    zapis.NodeText("nazev", "Firma");
    TZapisPoliCSSZ adresa(Zamestnavatel.AddChild("adresa"), *FDataSetOSSZ, FFormatSettings);
    adresa.NodeTextNepovinny("ulice", "Ulice");
    adresa.NodeTextNepovinny("cisloDomu", "CisDomu");
    adresa.NodeText("obec", "Obec");
    adresa.NodeText("PSC", "PSC");
    adresa.NodeText("stat", "Stat");
}

void TGenerujPrehledOSSZ25::SlozPojistne(TXmlNode Pojistne) const
{
    const TClientDataSet& data = *FDataSetOSSZ;
    TZapisPoliCSSZ zapis(Pojistne, *FDataSetOSSZ, FFormatSettings);
    // Required amounts go through ZapisNodeCislo and the B and C pairs through the optional
    // writer. Both kinds pass CeleKoruny first, so a fraction or a negative in any of them stops
    // the document.
    const auto castka = [&](const char* prvek, const char* pole) {
        zapis.Puvod(prvek, pole);
        zapis.ZapisNodeCislo(prvek, CeleKoruny(data, pole, RadekPrehledu));
    };
    const auto nepovinna = [&](const char* prvek, const char* pole) {
        zapis.Puvod(prvek, pole);
        zapis.ZapisNodeCisloNepovinne(prvek, CeleKoruny(data, pole, RadekPrehledu));
    };
    castka("zakladZamestnavateleA", "ZakladSocA");
    castka("pojistneZamestnavateleA", "SocPojPodA");
    nepovinna("zakladZamestnavateleB", "ZakladSocB");
    nepovinna("pojistneZamestnavateleB", "SocPojPodB");
    nepovinna("zakladZamestnavateleC", "ZakladSocC");
    nepovinna("pojistneZamestnavateleC", "SocPojPodC");
    castka("pojistneZamestnavateleCelkem", "SocPojPodCelk");
    castka("pojistneZamestnance", "SocPoj");
    castka("pojistneCelkem", "SocPojCelk");
}

void TGenerujPrehledOSSZ25::SlozSlevaZamestnavatele(TXmlNode Sleva) const
{
    TZapisPoliCSSZ zapis(Sleva, *FDataSetOSSZ, FFormatSettings);
    zapis.Puvod("uhrnVymerovacichZakladu", "ZaklSocSlevaFir");
    zapis.Puvod("pojistneSleva", "SocPojSlevaFir");
    // The count comes from the discount rows with a positive base, whereas the employees' block
    // takes "PocetSlevaZam" as entered; the two counts are never compared.
    zapis.ZapisNodeCeleCislo("pocetZamestnancu", PocetZamestnancuSleva());
    zapis.ZapisNodeCislo("uhrnVymerovacichZakladu",
                         CeleKoruny(*FDataSetOSSZ, "ZaklSocSlevaFir", RadekPrehledu));
    zapis.ZapisNodeCislo("pojistneSleva", CeleKoruny(*FDataSetOSSZ, "SocPojSlevaFir", RadekPrehledu));
}

void TGenerujPrehledOSSZ25::SlozSlevyZamestnancu(TXmlNode Slevy) const
{
    TZapisPoliCSSZ zapis(Slevy, *FDataSetOSSZ, FFormatSettings);
    zapis.Puvod("pocetZamestnancu", "PocetSlevaZam");
    zapis.Puvod("uhrnVymerovacichZakladu", "ZaklSocSlevaZam");
    zapis.Puvod("pojistneSleva", "SocPojSlevaZam");
    zapis.ZapisNodeCeleCislo("pocetZamestnancu", FDataSetOSSZ->FieldByName("PocetSlevaZam")->AsInteger());
    zapis.ZapisNodeCislo("uhrnVymerovacichZakladu",
                         CeleKoruny(*FDataSetOSSZ, "ZaklSocSlevaZam", RadekPrehledu));
    zapis.ZapisNodeCislo("pojistneSleva", CeleKoruny(*FDataSetOSSZ, "SocPojSlevaZam", RadekPrehledu));
}

void TGenerujPrehledOSSZ25::SlozPlatebniUdaje(TXmlNode PlatebniUdaje) const
{
    TZapisPoliCSSZ zapis(PlatebniUdaje, *FDataSetOSSZ, FFormatSettings);
    zapis.Puvod("bankaCisloUctu", "BankUcet");
    // Joins the trimmed account and bank code with a bare slash, so " 123456789 " and "0100" give
    // "123456789/0100". Generuj calls this only for a non-blank code other than "0000".
    zapis.ZapisNodeText("bankaCisloUctu", TFunkce::Trim(TextPole(*FDataSetOSSZ, "BankUcet")) + "/" +
                                              TFunkce::Trim(TextPole(*FDataSetOSSZ, "KBanky")));
}

void TGenerujPrehledOSSZ25::SlozPracovnik(TXmlNode Pracovnik) const
{
    TZapisPoliCSSZ zapis(Pracovnik, *FDataSetOSSZ, FFormatSettings);
    zapis.NodeTextNepovinny("jmeno", "SestJmeno");
    zapis.NodeTextNepovinny("prijmeni", "SestPrijmeni");
    zapis.NodeTextNepovinny("telefon", "SestTelefon");
    zapis.NodeTextNepovinny("email", "SestEmail");
}

// Walks every discount row from the first and leaves the cursor at the end. The method is const,
// but the data set is reached through a pointer, so its cursor still moves.
int TGenerujPrehledOSSZ25::PocetZamestnancuSleva() const
{
    int pocet = 0;
    for (FDataSetSlevySP->First(); !FDataSetSlevySP->Eof(); FDataSetSlevySP->Next())
        if (ZakladKladny(*FDataSetSlevySP))
            ++pocet;
    return pocet;
}

void TGenerujPrehledOSSZ25::SlozSlevaZamestnanci(TXmlNode SlevaZamestnanci) const
{
    // Counts every row, listed or not, so messages name the data set's own row. With bases 0,
    // 15000, 0 only the second row is written, and its errors say "Řádek 2".
    int radek = 0;
    for (FDataSetSlevySP->First(); !FDataSetSlevySP->Eof(); FDataSetSlevySP->Next()) {
        ++radek;
        if (ZakladKladny(*FDataSetSlevySP))
            SlozZamestnanec(SlevaZamestnanci.AddChild("zamestnanec"), radek);
    }
}

void TGenerujPrehledOSSZ25::SlozZamestnanec(TXmlNode Zamestnanec, int Radek) const
{
    const TClientDataSet& data = *FDataSetSlevySP;
    TZapisPoliCSSZ zapis(Zamestnanec, data, FFormatSettings);
    for (const auto& [prvek, pole] : {std::pair{"datumNarozeni", "DatumNarozeni"},
                                      {"vymerovaciZaklad", "ZakladSoc"},
                                      {"duvodSlevy", "DuvodSlevy"},
                                      {"kratsiPracovniDoba", "PracDoba"}})
        zapis.Puvod(prvek, pole);
    zapis.NodeText("jmeno", "Jmeno");
    zapis.NodeText("prijmeni", "Prijmeni");
    zapis.NodeText("rodneCislo", "RodneCislo");
    zapis.ZapisNodeDatumCSSZ("datumNarozeni", PovinneDatumCSSZ(data, "DatumNarozeni", Radek));
    zapis.ZapisNodeCislo("vymerovaciZaklad", CeleKoruny(data, "ZakladSoc", Radek));
    zapis.ZapisNodeText("duvodSlevy", Utf8UpperCase(TextPole(data, "DuvodSlevy")));
    // The schema takes the hours with at most two decimals; rounding them would change what is filed.
    const Currency doba = data.FieldByName("PracDoba")->AsCurrency();
    // With at most two decimals, 7.5 or 7.25 hours pass and are written unrounded, while 7.125
    // raises the message.
    if (doba.Units() % (Currency::Scale / 100) != 0)
        throw Exception("Řádek " + std::to_string(Radek) +
                        ": pole \"PracDoba\" má víc než dvě desetinná místa: " + CastkaVeZprave(doba));
    zapis.ZapisNodeCislo("kratsiPracovniDoba", doba);
}
