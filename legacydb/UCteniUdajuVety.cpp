/*
 * Reads a declaration document and declares one field in the IDBVeta buffer per "Udaj" element, in
 * document order. PrectiXML checks the root and that every child is a "Udaj" element. ZpracujUdaj
 * checks that each has exactly one child, maps that child's name without regard to case to one of
 * six types, and calls a per-type method that reads the integer or encryption attributes and the
 * matching Pridej method. Structural errors raise; an unknown type element is skipped.
 */
#include "legacydb/UCteniUdajuVety.h"

#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"
#include "platform/core/types/TFormatSettings.h"

#include <iterator>

namespace {

// Parses the attribute as a whole integer; a value such as "12a" raises EConvertError quoting it,
// which stops the whole declaration.
int CeleCislo(const TXmlNode& typ, const char* atribut)
{
    const std::string text = typ.Attribute(atribut);
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + text + "' není platné celé číslo");
    return value;
}

bool JeSifrovano(const TXmlNode& typ)
{
    // Only the exact text "1" means encrypted; any other value, such as "true" or " 1", gives
    // false.
    return typ.Attribute("Sifrovani") == "1";
}

} // namespace

std::optional<TOznaceniTypuDral> TCteniUdajuVety::TypDralDleNazvu(const std::string& nazev)
{
    static const std::pair<const char*, TOznaceniTypuDral> names[] = {
        {"TypF", TOznaceniTypuDral::TypF}, {"TypA", TOznaceniTypuDral::TypA},
        {"TypN", TOznaceniTypuDral::TypN}, {"TypD", TOznaceniTypuDral::TypD},
        {"TypB", TOznaceniTypuDral::TypB}, {"TypT", TOznaceniTypuDral::TypT},
    };
    for (const auto& [name, typ] : names)
        if (SameTextAscii(nazev, name))
            return typ;
    return std::nullopt;
}

void TCteniUdajuVety::PrectiXML(std::istream& stream)
{
    // Takes every byte from the stream's current position to its end, so the stream is left at its
    // end.
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    TXmlDocument document;
    document.LoadFromString(bytes, "DBVeta");
    const TXmlNode koren = document.DocumentElement();
    if (!koren || koren.NodeName() != "DBVeta")
        throw Exception("Chybny typ XML souboru");
    for (const TXmlNode& udaj : koren.ChildNodes()) {
        if (!udaj.IsElement() || udaj.NodeName() != "Udaj")
            throw Exception("Chybna struktura XML souboru");
        ZpracujUdaj(udaj);
    }
}

void TCteniUdajuVety::ZpracujUdaj(const TXmlNode& udaj)
{
    const auto deti = udaj.ChildNodes();
    // An empty "Udaj", or one with a second child, raises; a lone child that is not an element
    // gets past here and is skipped below.
    if (deti.size() != 1)
        throw Exception("Chybna struktura XML souboru");
    const std::string nazev = udaj.Attribute("Nazev");
    const TXmlNode& typ = deti.front();
    // A misspelt type element declares nothing: the legacy reader skips it the same way.
    const auto oznaceni = typ.IsElement() ? TypDralDleNazvu(typ.NodeName()) : std::nullopt;
    if (!oznaceni)
        return;
    switch (*oznaceni) {
    case TOznaceniTypuDral::TypF:
        ZpracujTypF(nazev, typ);
        break;
    case TOznaceniTypuDral::TypA:
        ZpracujTypA(nazev, typ);
        break;
    case TOznaceniTypuDral::TypN:
        ZpracujTypN(nazev, typ);
        break;
    case TOznaceniTypuDral::TypD:
        ZpracujTypD(nazev);
        break;
    case TOznaceniTypuDral::TypB:
        ZpracujTypB(nazev);
        break;
    case TOznaceniTypuDral::TypT:
        ZpracujTypT(nazev, typ);
        break;
    }
}

void TCteniUdajuVety::ZpracujTypF(const std::string& nazev, const TXmlNode& typ)
{
    // Read into a local so the two attributes are parsed in a fixed order, because argument
    // evaluation order is unspecified; a bad CislicPredCarkou is the one reported.
    const int pred = CeleCislo(typ, "CislicPredCarkou");
    FDBVeta.PridejTypF(nazev, pred, CeleCislo(typ, "CislicZaCarkou"));
}

void TCteniUdajuVety::ZpracujTypA(const std::string& nazev, const TXmlNode& typ)
{
    FDBVeta.PridejTypA(nazev, CeleCislo(typ, "Delka"), JeSifrovano(typ));
}

void TCteniUdajuVety::ZpracujTypN(const std::string& nazev, const TXmlNode& typ)
{
    FDBVeta.PridejTypN(nazev, CeleCislo(typ, "Delka"));
}

void TCteniUdajuVety::ZpracujTypD(const std::string& nazev)
{
    FDBVeta.PridejTypD(nazev);
}

void TCteniUdajuVety::ZpracujTypB(const std::string& nazev)
{
    FDBVeta.PridejTypB(nazev);
}

void TCteniUdajuVety::ZpracujTypT(const std::string& nazev, const TXmlNode& typ)
{
    FDBVeta.PridejTypT(nazev, JeSifrovano(typ));
}
