/*
 * Shared helpers that build the "Pisemnost" frame of a filing, in a document or through a stream
 * writer, and that append sentence elements to it. ZalozPisemnost returns the form element that
 * PridejVetu and PridejVetuZaKazdyRadek append to, so it must be called before them. ZnakyTextu
 * and the DIC helpers count characters by skipping UTF-8 continuation bytes. RadkyTextu splits
 * text on any kind of line break.
 */
#include "forms/tax/UPisemnost.h"

#include "frame/UPoleDat.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Exception.h"

#include <algorithm>

namespace {

// Byte offset of the character with the given 0-based index, or the text's size when it has fewer.
std::size_t OffsetOfCharacter(const std::string& text, std::size_t index)
{
    // Each step moves past one lead byte and then past every continuation byte (10xxxxxx), so the
    // offset lands on the start of the next character. Example: in "čx", where "č" takes 2 bytes,
    // index 1 gives offset 2.
    std::size_t offset = 0;
    for (std::size_t seen = 0; offset < text.size() && seen < index; ++seen) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
            ++offset;
    }
    return offset;
}

} // namespace

TXmlNode ZalozPisemnost(TXmlDocument& FXMLDoc, const std::string& KodFormulare, const std::string& VerzeSW)
{
    // Assigning a fresh document discards anything built before, so a second call leaves only the
    // second frame.
    FXMLDoc = TXmlDocument("1.0", "utf-8");
    TXmlNode root = FXMLDoc.CreateDocumentElement("Pisemnost");
    root.SetAttribute("nazevSW", PisemnostNazevSW);
    if (!VerzeSW.empty())
        root.SetAttribute("verzeSW", VerzeSW);
    return root.AddChild(KodFormulare);
}

void ZalozPisemnost(TXmlStreamWriter& Xml, const std::string& KodFormulare, const std::string& VerzeSW)
{
    Xml.StartElement("Pisemnost");
    Xml.Attribute("nazevSW", PisemnostNazevSW);
    if (!VerzeSW.empty())
        Xml.Attribute("verzeSW", VerzeSW);
    Xml.StartElement(KodFormulare);
}

TXmlNode PridejVetu(TXmlNode Formular, const std::string& NazevVety)
{
    return Formular.AddChild(NazevVety);
}

void PridejVetuZaKazdyRadek(TXmlNode Formular, const std::string& NazevVety, TClientDataSet& Radky,
                            const std::function<void(TXmlNode Veta)>& SlozVetu)
{
    // Rows are visited from First until Eof; an empty data set appends no sentence.
    for (Radky.First(); !Radky.Eof(); Radky.Next())
        SlozVetu(PridejVetu(Formular, NazevVety));
}

TGenerujPisemnost::TGenerujPisemnost(const TFormatSettings& AFormatSettings)
    : FXMLDoc("1.0", "utf-8"), FFormatSettings(AFormatSettings)
{
}

bool TGenerujPisemnost::Uloz(const std::string& Soubor) const
{
    // The result is true on every return; a failure can only leave through SaveToFile.
    FXMLDoc.SaveToFile(Soubor);
    return true;
}

std::string ZnakyTextu(const std::string& Text, int Od, int Pocet)
{
    // A negative Od counts as 0. An Od past the end clamps to the text's size, so substr yields an
    // empty string instead of throwing. Example: ZnakyTextu("CZ1234", 2, 3) takes "1234" and then
    // its first 3 characters, "123".
    const std::string odZnaku =
        Text.substr(OffsetOfCharacter(Text, static_cast<std::size_t>(std::max(Od, 0))));
    if (Pocet < 0)
        return odZnaku;
    return odZnaku.substr(0, OffsetOfCharacter(odZnaku, static_cast<std::size_t>(Pocet)));
}

std::string UpravDIC(const std::string& DIC)
{
    return ZnakyTextu(DIC, 2);
}

std::string UpravDIC(const std::string& DIC, int MaxZnaku)
{
    return ZnakyTextu(DIC, 2, std::max(MaxZnaku, 0));
}

std::string DICSKodemStatu(const TClientDataSet& DataSet, const std::string& Pole)
{
    const std::string dic = TextPole(DataSet, Pole);
    const auto pismeno = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // An empty ID passes unchecked; a non-empty one needs two ASCII letters first, so "1234" or
    // "C1" raises. Only A–Z and a–z count, so a letter with a diacritic fails too.
    if (!dic.empty() && (dic.size() < 2 || !pismeno(dic[0]) || !pismeno(dic[1])))
        throw Exception(PopisRadku(DataSet) + ", pole „" + Pole + "“: DIČ „" + HodnotaVeZprave(dic) +
                        "“ nezačíná kódem státu (například CZ12345678).");
    return dic;
}

std::string UpravTypDPH(const std::string& Typ)
{
    // Only the exact text "R" is mapped; "r" or "R " come back unchanged.
    return Typ == "R" ? "B" : Typ;
}

std::vector<std::string> RadkyTextu(const std::string& Text)
{
    std::vector<std::string> radky;
    std::size_t zacatek = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // Example: "a\r\nb\n\nc" yields "a", "b", "", "c". The LF after a CR is skipped so that CR
        // LF ends a single line, and the second LF after "b" yields the empty line.
        if (Text[i] != '\r' && Text[i] != '\n')
            continue;
        radky.push_back(Text.substr(zacatek, i - zacatek));
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
            ++i;
        zacatek = i + 1;
    }
    // A text ending in a break has nothing left here, so there is no empty trailing line; an empty
    // text gives an empty vector.
    if (zacatek < Text.size())
        radky.push_back(Text.substr(zacatek));
    return radky;
}
