/*
 * Implements the guards and the direct writer, which sets an attribute to the field's rendered
 * text with no conversion. Row constructors record the bare sentence first, fixing its row. Each
 * Atr or AtrPole records the attribute before its guard decides, so blocked attributes still
 * appear in the records. ZapisPole runs TextPole (a day-zero date gives nothing), then the
 * optional Uprava, then the guard, and only then calls SetAttribute.
 */
#include "forms/tax/UZapisPrimo.h"

#include "forms/tax/UPisemnost.h"
#include "frame/UFunkce.h"
#include "frame/UPoleDat.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"

bool StrazPropousti(TStraz Straz, const std::string& Text)
{
    // The month and quarter guards compare untrimmed: "00" is blocked, but " 00" passes. The
    // Orezany guards trim first, so " 0 " is blocked by OrezanyNeNula.
    switch (Straz) {
    case TStraz::Zadna:
        return true;
    case TStraz::TextPritomen:
        return !Text.empty();
    case TStraz::OrezanyText:
        return !TFunkce::Trim(Text).empty();
    // The schemas take these attributes as optional numbers: an empty value would make the filing
    // invalid, where leaving it out says the same.
    case TStraz::NenulovyMesic:
        return !Text.empty() && Text != "00";
    case TStraz::NenulovyCtvrt:
        return !Text.empty() && Text != "0";
    case TStraz::OrezanyNeNula: {
        const std::string orezany = TFunkce::Trim(Text);
        return !orezany.empty() && orezany != "0";
    }
    case TStraz::OrezanyNeDesetNul: {
        const std::string orezany = TFunkce::Trim(Text);
        return !orezany.empty() && orezany != "0000000000";
    }
    }
    // Reached only for a value outside the listed enumerators, which is then written.
    return true;
}

// No row description is kept and nothing is recorded at construction.
TZapisPrimo::TZapisPrimo(TXmlNode Veta, const TFormatSettings& AFormatSettings)
    : FVeta(Veta), FFormatSettings(AFormatSettings)
{
}

TZapisPrimo::TZapisPrimo(TXmlNode Veta, const TClientDataSet& Radek, const TFormatSettings& AFormatSettings)
    : TZapisPrimo(Veta, PopisRadku(Radek), AFormatSettings)
{
}

TZapisPrimo::TZapisPrimo(TXmlNode Veta, const std::string& PopisRadkuVety,
                         const TFormatSettings& AFormatSettings)
    : FVeta(Veta), FFormatSettings(AFormatSettings), FPopisRadku(PopisRadkuVety)
{
    // The first record of a sentence gives its row: this one, before any attribute from another data set.
    Zaznamenej("", "", FPopisRadku);
}

// An empty attribute or field gives a record with no pairs, which is how Atr without a field marks
// only the sentence.
void TZapisPrimo::Zaznamenej(const std::string& Atribut, const std::string& Pole,
                             const std::string& Radek) const
{
    // Every sentence this writer touches is recorded, those without a field too, so that the records
    // stand one for one with the document's sentences of that name.
    if (Atribut.empty() || Pole.empty())
        ZaznamenejPuvod(FVeta.NodeName(), Radek, {}, FVeta.Raw());
    else
        ZaznamenejPuvod(FVeta.NodeName(), Radek, {{Atribut, Pole}}, FVeta.Raw());
}

// OverDatum runs before the day-zero test. Rendering uses the writer's own format settings, so
// dates and numbers follow those rather than the data set's defaults.
std::optional<std::string> TZapisPrimo::TextPole(const TField& Pole) const
{
    // The day zero would render as 30.12.1899, which no filing may carry; a null date renders empty.
    OverDatum(Pole);
    if (JeDenNula(Pole))
        return std::nullopt;
    return Pole.AsString(FFormatSettings);
}

void TZapisPrimo::Atr(const std::string& Atribut, const std::string& Text, TStraz Straz)
{
    Atr(Atribut, Text, std::string(), Straz);
}

void TZapisPrimo::Atr(const std::string& Atribut, const std::string& Text, const std::string& Pole,
                      TStraz Straz)
{
    // Records under the sentence's row even when Pole is empty; FPopisRadku is empty for the
    // one-argument constructor.
    Zaznamenej(Atribut, Pole, FPopisRadku);
    if (StrazPropousti(Straz, Text))
        FVeta.SetAttribute(Atribut, Text);
}

void TZapisPrimo::AtrPole(const std::string& Atribut, const TField& Pole, TStraz Straz,
                          std::string (*Uprava)(const std::string&))
{
    Zaznamenej(Atribut, Pole.FieldName(), FPopisRadku);
    ZapisPole(Atribut, Pole, Straz, Uprava);
}

void TZapisPrimo::AtrPole(const std::string& Atribut, const TClientDataSet& DataSet, const std::string& Pole,
                          TStraz Straz, std::string (*Uprava)(const std::string&))
{
    // Records under the given data set's row, which may differ from the sentence's row fixed by
    // the constructor's first record.
    Zaznamenej(Atribut, Pole, PopisRadku(DataSet));
    ZapisPole(Atribut, *DataSet.FieldByName(Pole), Straz, Uprava);
}

void TZapisPrimo::ZapisPole(const std::string& Atribut, const TField& Pole, TStraz Straz,
                            std::string (*Uprava)(const std::string&))
{
    const std::optional<std::string> text = TextPole(Pole);
    if (!text)
        return;
    // The guard sees the changed text, so an Uprava result that is blank is left out under a
    // trimming guard.
    const std::string hodnota = Uprava ? Uprava(*text) : *text;
    if (StrazPropousti(Straz, hodnota))
        FVeta.SetAttribute(Atribut, hodnota);
}

void TZapisPrimo::Atributy(const TClientDataSet& DataSet, const std::vector<TAtributPole>& Tabulka)
{
    for (const TAtributPole& atribut : Tabulka)
        AtrPole(atribut.Atribut, DataSet, atribut.Pole, atribut.Straz, atribut.Uprava);
}

TXmlNode TZapisPrimo::PridejVetu(TXmlNode Formular, const std::string& NazevVety,
                                 const TClientDataSet& DataSet, const std::vector<TAtributPole>& Tabulka,
                                 const TFormatSettings& AFormatSettings)
{
    // The global qualifier is needed because inside the class the unqualified name would find this
    // static member.
    TXmlNode veta = ::PridejVetu(Formular, NazevVety);
    TZapisPrimo(veta, DataSet, AFormatSettings).Atributy(DataSet, Tabulka);
    return veta;
}

void SlozVetaDVypisuDPH(TXmlNode Veta, const TClientDataSet& Hlava, const std::string& Dokument,
                        TStraz StrazDatumu, const std::string& AtributTypu, const std::string& PoleTypu,
                        const TFormatSettings& AFormatSettings)
{
    // Hlava's current row becomes the sentence's row. "dokument" and "k_uladis" come from no field
    // and are recorded without a pair.
    TZapisPrimo zapis(Veta, Hlava, AFormatSettings);
    zapis.AtrPole("ctvrt", Hlava, "Ctvrt", TStraz::NenulovyCtvrt);
    zapis.AtrPole("d_poddp", Hlava, "Datum", StrazDatumu);
    zapis.Atr("dokument", Dokument);
    zapis.Atr("k_uladis", "DPH");
    zapis.AtrPole("mesic", Hlava, "Mesic", TStraz::NenulovyMesic);
    zapis.AtrPole("rok", Hlava, "Rok", TStraz::Zadna);
    zapis.AtrPole(AtributTypu, Hlava, PoleTypu, TStraz::Zadna);
}
