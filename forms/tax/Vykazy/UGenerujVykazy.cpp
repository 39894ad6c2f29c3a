/*
 * Writes the financial statements "DPPDP9" for one decree table in two passes. First, the
 * company's first record and every row of each block are checked, so a fault names its row and
 * field before any XML exists. Then the header sentences come from the company record, an empty
 * "VetaO" follows, and each block appends one sentence per row. Every written attribute is
 * recorded with its source field.
 */
#include "forms/tax/Vykazy/UGenerujVykazy.h"

#include "forms/tax/UPisemnost.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZapisDoXML.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/CisloVeZprave.h"
#include "platform/core/types/Exception.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// The schema's amounts: whole numbers of at most 14 digits.
constexpr std::int64_t NejvetsiCastka = 99'999'999'999'999;

bool JsouCislice(const std::string& text)
{
    // An empty text passes, so callers must test emptiness first, as ZkontrolujFirmu does.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The date of the field, or 0 for a null field and the day zero.
TDate DatumPole(const TClientDataSet& DataSet, const char* Pole)
{
    // The global qualifier reaches the library DatumPole on the field; unqualified, the name would
    // find this overload again.
    return ::DatumPole(*DataSet.FieldByName(Pole));
}

} // namespace

TGenerujVykazy::TGenerujVykazy(const TVyhlaskaVykazu& Vyhlaska, const TFormatSettings& AFormatSettings)
    : TGenerujPisemnost(AFormatSettings), FVyhlaska(Vyhlaska)
{
}

TClientDataSet& TGenerujVykazy::DataSet(const std::string& Nazev) const
{
    // Maps a block's data set name to its pointer. Any name not listed, not only "Pasiva", gets
    // FDataSetPasiva.
    if (Nazev == "UdFirmy")
        return PotrebnaDataSet(FDataSetUdFirmy, Nazev);
    if (Nazev == "Vysledovka")
        return PotrebnaDataSet(FDataSetVysledovka, Nazev);
    if (Nazev == "Aktiva")
        return PotrebnaDataSet(FDataSetAktiva, Nazev);
    return PotrebnaDataSet(FDataSetPasiva, Nazev);
}

void TGenerujVykazy::Generuj()
{
    TClientDataSet& firma = DataSet("UdFirmy");
    // The company is the file's first row: an empty file is named as such, not as a wrong tax office.
    PotrebneRadky(firma, "UdFirmy");
    // Both the check and SlozVetaD/SlozVetaP read the company from this first record.
    firma.First();
    ZkontrolujFirmu(firma);
    // All blocks are checked before ZalozPisemnost, so a bad amount in the last block still leaves
    // no document started.
    for (const TBlokVykazu& blok : FVyhlaska.Bloky)
        ZkontrolujRadky(blok);

    TXmlNode formular = ZalozPisemnost(FXMLDoc, "DPPDP9");
    SlozVetaD(PridejVetu(formular, "VetaD"), firma);
    SlozVetaP(PridejVetu(formular, "VetaP"), firma);
    PridejVetu(formular, "VetaO");
    for (const TBlokVykazu& blok : FVyhlaska.Bloky) {
        TClientDataSet& radky = DataSet(blok.DataSet);
        // The callback reads the block's current row, the one the helper has positioned radky on.
        PridejVetuZaKazdyRadek(formular, blok.Veta, radky,
                               [&](TXmlNode veta) { SlozVetuRadku(veta, blok, radky); });
    }
}

void TGenerujVykazy::ZkontrolujFirmu(TClientDataSet& UdFirmy) const
{
    const std::string cufo = TextPole(UdFirmy, "CUFO");
    // The trimmed text is checked and the raw one quoted: " 12 " passes, while "12345" and "1a"
    // fail.
    const std::string kod = TFunkce::Trim(cufo);
    if (kod.empty() || kod.size() > 4 || !JsouCislice(kod))
        throw Exception("Číslo finančního úřadu (pole CUFO v sadě UdFirmy) musí mít 1 až 4 číslice: '" +
                        cufo + "'");
    const TDate od = DatumPole(UdFirmy, "DatumOd");
    const TDate doDne = DatumPole(UdFirmy, "DatumDo");
    // DatumPole gives 0 for null, so a missing date and day zero are reported alike. Equal dates
    // pass the order check.
    if (od == 0)
        throw Exception("Chybí datum začátku období (pole DatumOd v sadě UdFirmy)");
    if (doDne == 0)
        throw Exception("Chybí datum konce období (pole DatumDo v sadě UdFirmy)");
    if (doDne < od)
        throw Exception("Konec období (pole DatumDo) předchází jeho začátku (pole DatumOd)");
}

void TGenerujVykazy::ZkontrolujRadky(const TBlokVykazu& Blok) const
{
    TClientDataSet& radky = DataSet(Blok.DataSet);
    for (radky.First(); !radky.Eof(); radky.Next()) {
        // The row as the clerk finds it in the data file, the numbers as a clerk writes them.
        const std::string misto = PopisRadku(radky) + ", pole „";
        const int cislo = radky.FieldByName("CisloRadku")->AsInteger();
        // The line number is checked before the amounts, so a bad one is reported first.
        if (cislo < 1 || cislo > 999)
            throw Exception(misto + "CisloRadku“: číslo řádku výkazu " + std::to_string(cislo) +
                            " není od 1 do 999.");
        for (const TCastkaVykazu& castka : Blok.Castky) {
            const TField& pole = *radky.FieldByName(castka.Pole);
            Currency hodnota;
            try {
                hodnota = pole.AsCurrency();
            } catch (const EConvertError&) {
                // A number beyond what an amount holds, or a text that is none, is named with its file as
                // any other amount here.
                std::string text = "„" + HodnotaVeZprave(pole.AsString()) + "“";
                // A text that parses as a number is shown through CisloVeZprave; any other text
                // stays quoted as read.
                if (double cislo = 0; TryStrToFloat(pole.AsString(), cislo))
                    text = CisloVeZprave(cislo);
                throw Exception(misto + castka.Pole + "“: částka " + text +
                                " není celé číslo o nejvýše 14 číslicích.");
            }
            // RoundTo(0) differs from the value only when haléře are present, so 12.5 fails and 12
            // passes. The bounds are ±99,999,999,999,999, so 100,000,000,000,000 fails.
            if (hodnota.RoundTo(0).Units() != hodnota.Units() || hodnota.Trunc() > NejvetsiCastka ||
                hodnota.Trunc() < -NejvetsiCastka)
                throw Exception(misto + castka.Pole + "“: částka " + CastkaVeZprave(hodnota) +
                                " není celé číslo o nejvýše 14 číslicích.");
        }
    }
}

void TGenerujVykazy::SlozVetaD(TXmlNode Veta, const TClientDataSet& UdFirmy) const
{
    TZapisDoXML zapis(Veta, FFormatSettings);
    zapis.ZapisAtrNodeStr("dokument", "DP9");
    zapis.ZapisAtrNodeStr("k_uladis", "DPP");
    zapis.ZapisAtrNodeStr("c_ufo_cil", TextPole(UdFirmy, "CUFO"));
    zapis.ZapisAtrNodeStr("uv_rozsah_rozv", TextPole(UdFirmy, "RozsahRozvahy"));
    zapis.ZapisAtrNodeStr("uv_rozsah_vzz", TextPole(UdFirmy, "RozsahVysledovky"));
    zapis.ZapisAtrNodeDate("zdobd_od", DatumPole(UdFirmy, "DatumOd"));
    zapis.ZapisAtrNodeDate("zdobd_do", DatumPole(UdFirmy, "DatumDo"));
    // The decree number comes from the table, e.g. 500 for Vyhlaska500.
    zapis.ZapisAtrNodeInteger("uv_vyhl", FVyhlaska.Vyhlaska);
    zapis.ZapisAtrNodeStr("dapdpp_forma", "B");
    zapis.ZapisAtrNodeStr("typ_dapdpp", "A");
    zapis.ZapisAtrNodeInteger("typ_popldpp", 1);
    // Required by the schema; no field carries it.
    Veta.SetAttribute("typ_zo", "");
    ZaznamenejPuvod("VetaD", PopisRadku(UdFirmy),
                    {{"c_ufo_cil", "CUFO"},
                     {"uv_rozsah_rozv", "RozsahRozvahy"},
                     {"uv_rozsah_vzz", "RozsahVysledovky"},
                     {"zdobd_od", "DatumOd"},
                     {"zdobd_do", "DatumDo"}});
}

void TGenerujVykazy::SlozVetaP(TXmlNode Veta, const TClientDataSet& UdFirmy) const
{
    TZapisDoXML zapis(Veta, FFormatSettings);
    zapis.ZapisAtrNodeStr("c_orient", TextPole(UdFirmy, "COr"));
    zapis.ZapisAtrNodeStr("c_pop", TextPole(UdFirmy, "CP"));
    zapis.ZapisAtrNodeStr("c_pracufo", TextPole(UdFirmy, "CPracUFO"));
    // The tax ID passes through DICSKodemStatu and UpravDIC, yet its origin still names the single
    // field "DIC".
    zapis.ZapisAtrNodeStr("dic", UpravDIC(DICSKodemStatu(UdFirmy, "DIC")));
    zapis.ZapisAtrNodeStr("naz_obce", TextPole(UdFirmy, "Misto"));
    zapis.ZapisAtrNodeStr("opr_jmeno", TextPole(UdFirmy, "OpravJmeno"));
    zapis.ZapisAtrNodeStr("opr_postaveni", TextPole(UdFirmy, "Postaveni"));
    zapis.ZapisAtrNodeStr("opr_prijmeni", TextPole(UdFirmy, "OpravPrijmeni"));
    zapis.ZapisAtrNodeStr("psc", TextPole(UdFirmy, "PSC"));
    zapis.ZapisAtrNodeStr("ulice", TextPole(UdFirmy, "NazUlice"));
    zapis.ZapisAtrNodeStr("zkrobchjm", TextPole(UdFirmy, "FirmaPO"));
    ZaznamenejPuvod("VetaP", PopisRadku(UdFirmy),
                    {{"c_orient", "COr"},
                     {"c_pop", "CP"},
                     {"c_pracufo", "CPracUFO"},
                     {"dic", "DIC"},
                     {"naz_obce", "Misto"},
                     {"opr_jmeno", "OpravJmeno"},
                     {"opr_postaveni", "Postaveni"},
                     {"opr_prijmeni", "OpravPrijmeni"},
                     {"psc", "PSC"},
                     {"ulice", "NazUlice"},
                     {"zkrobchjm", "FirmaPO"}});
}

void TGenerujVykazy::SlozVetuRadku(TXmlNode Veta, const TBlokVykazu& Blok, const TClientDataSet& Radky) const
{
    TZapisDoXML zapis(Veta, FFormatSettings);
    // ZkontrolujRadky has already held this number to 1 to 999.
    zapis.ZapisAtrNodeInteger("c_radku", Radky.FieldByName("CisloRadku")->AsInteger());
    std::vector<std::pair<std::string, std::string>> puvod{{"c_radku", "CisloRadku"}};
    for (const TCastkaVykazu& castka : Blok.Castky) {
        zapis.ZapisAtrNodeCurrencyNula(castka.Atribut, Radky.FieldByName(castka.Pole)->AsCurrency());
        puvod.emplace_back(castka.Atribut, castka.Pole);
    }
    // One origin entry per sentence, under the block's sentence name, listing "c_radku" and each
    // amount in table order.
    ZaznamenejPuvod(Blok.Veta, PopisRadku(Radky), puvod);
}
