#include "frame/UValidaceXML.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/xml/TXmlDocument.h"
#include "platform/core/xml/TXmlSchema.h"

#include <exception>
#include <optional>

namespace {

// One validation, of a file or of a document's text: the schema looked up beside the program when named
// bare, the first error as one line, and a schema that cannot be used reported as such.
bool Zvaliduj(const std::string& XsdSoubor, const std::string& NamespaceURI, std::string& ChybovyText,
              const std::function<std::optional<TXmlValidationError>(const TXmlSchema&)>& Over,
              std::optional<TXmlValidationError>* Nalez = nullptr)
{
    ChybovyText.clear();
    try {
        // Callers pass bare schema names; the schemas are installed beside the program, and the
        // current directory must not decide which schema a filing is checked against.
        const std::string xsd = HasFolderPart(XsdSoubor) ? XsdSoubor : ProgramFolder() + XsdSoubor;
        const TXmlSchema schema(xsd, NamespaceURI);
        const auto chyba = Over(schema);
        if (!chyba)
            return true;
        if (Nalez)
            *Nalez = chyba;
        ChybovyText = "Chyba na řádku " + std::to_string(chyba->Line) + ", pozice " +
                      std::to_string(chyba->Column) + ": " + chyba->Reason;
        return false;
    } catch (const std::exception& e) {
        ChybovyText = std::string("Chyba COM objektu: ") + e.what();
    } catch (...) {
        ChybovyText = "Chyba COM objektu: neznámá chyba";
    }
    return false;
}

void OznamNevalidni(bool Platny, const std::string& Chyba,
                    const std::function<void(const std::string&)>& Zprava)
{
    if (!Platny && Zprava)
        Zprava("XML je NEVALIDNÍ! " + Chyba);
}

// The text between the first Od after Za and the next Do; empty when there is none.
std::string Mezi(const std::string& Text, const std::string& Od, const std::string& Do, std::size_t Za = 0)
{
    const std::size_t od = Text.find(Od, Za);
    if (od == std::string::npos)
        return {};
    const std::size_t zacatek = od + Od.size();
    const std::size_t konec = Text.find(Do, zacatek);
    return konec == std::string::npos ? std::string() : Text.substr(zacatek, konec - zacatek);
}

// An element's name without the namespace the validator puts in front of it.
std::string BezNamespace(const std::string& Nazev)
{
    const std::size_t konec = Nazev.rfind('}');
    return konec == std::string::npos ? Nazev : Nazev.substr(konec + 1);
}

// What the validator's reason means, in the words of a clerk fixing the data.
std::string DuvodCesky(const std::string& Reason)
{
    struct TDuvod
    {
        const char* Anglicky;
        const char* Cesky;
    };
    static const TDuvod Duvody[] = {
        {"is required but missing", "chybí povinný údaj"},
        {"Missing child element", "chybí povinná část"},
        {"This element is not expected", "tato část zde nemá být"},
        {"is not allowed", "tento údaj zde nemá být"},
        {"[facet 'minInclusive']", "hodnota je menší, než úřad připouští"},
        {"[facet 'maxInclusive']", "hodnota je větší, než úřad připouští"},
        {"[facet 'minExclusive']", "hodnota je menší, než úřad připouští"},
        {"[facet 'maxExclusive']", "hodnota je větší, než úřad připouští"},
        {"[facet 'enumeration']", "hodnota není mezi hodnotami, které úřad připouští"},
        {"[facet 'pattern']", "hodnota nemá tvar, který úřad připouští"},
        {"[facet 'length']", "hodnota nemá délku, kterou úřad připouští"},
        {"[facet 'minLength']", "hodnota je kratší, než úřad připouští"},
        {"[facet 'maxLength']", "hodnota je delší, než úřad připouští"},
        {"[facet 'totalDigits']", "hodnota má víc číslic, než úřad připouští"},
        {"[facet 'fractionDigits']", "hodnota má víc desetinných míst, než úřad připouští"},
        {"is not a valid value of", "hodnota nemá tvar, který úřad připouští"},
    };
    for (const TDuvod& duvod : Duvody)
        if (Reason.find(duvod.Anglicky) != std::string::npos)
            return duvod.Cesky;
    return {};
}

} // namespace

std::string PopisNalezu(const std::string& Reason)
{
    std::string popis;
    const std::string prvek = BezNamespace(Mezi(Reason, "Element '", "'"));
    if (!prvek.empty())
        popis = "prvek „" + prvek + "“";
    std::string atribut = Mezi(Reason, "attribute '", "'");
    if (atribut.empty())
        atribut = Mezi(Reason, "The attribute '", "'");
    if (!atribut.empty())
        popis += ", atribut „" + BezNamespace(atribut) + "“";
    std::string hodnota = Mezi(Reason, "The value '", "'");
    if (hodnota.empty() && Reason.find("': '") != std::string::npos)
        hodnota = Mezi(Reason, "': '", "'");
    if (!hodnota.empty() || Reason.find("': '' is not") != std::string::npos ||
        Reason.find("The value '' ") != std::string::npos)
        popis += ", hodnota „" + hodnota + "“";
    const std::string duvod = DuvodCesky(Reason);
    if (!duvod.empty())
        popis += (popis.empty() ? "" : ": ") + duvod;
    return popis;
}

bool ZvalidujXML(const std::string& XmlSoubor, const std::string& XsdSoubor, const std::string& NamespaceURI,
                 std::string& ChybovyText)
{
    return Zvaliduj(XsdSoubor, NamespaceURI, ChybovyText,
                    [&](const TXmlSchema& schema) { return schema.ValidateFile(XmlSoubor); });
}

bool ZvalidujXMLText(const std::string& Xml, const std::string& XsdSoubor, const std::string& NamespaceURI,
                     const std::function<void(const std::string&)>& Zprava)
{
    std::string chyba;
    const bool platny = Zvaliduj(XsdSoubor, NamespaceURI, chyba,
                                 [&](const TXmlSchema& schema) { return schema.Validate(Xml); });
    OznamNevalidni(platny, chyba, Zprava);
    return platny;
}

bool UlozAZvalidujXML(const TXmlDocument& Dokument, const std::string& Soubor, const std::string& XsdSoubor,
                      const std::string& NamespaceURI, const std::function<void(const std::string&)>& Zprava)
{
    return UlozAZvalidujXML([&Dokument](const std::string& soubor) { Dokument.SaveToFile(soubor); }, Soubor,
                            XsdSoubor, NamespaceURI, Zprava);
}

bool UlozAZvalidujXML(const std::function<void(const std::string&)>& UlozSoubor, const std::string& Soubor,
                      const std::string& XsdSoubor, const std::string& NamespaceURI,
                      const std::function<void(const std::string&)>& Zprava)
{
    UlozSoubor(Soubor);
    std::string chyba;
    std::optional<TXmlValidationError> nalez;
    const bool platny = Zvaliduj(
        XsdSoubor, NamespaceURI, chyba, [&](const TXmlSchema& schema) { return schema.ValidateFile(Soubor); },
        &nalez);
    if (platny || !Zprava)
        return platny;
    // The validator's own line first, then what a clerk can act on: the file, the place and the value.
    std::string zprava = "XML je NEVALIDNÍ! " + chyba + "\nSoubor " + Soubor + " neodpovídá schématu úřadu";
    if (nalez) {
        const std::string popis = PopisNalezu(nalez->Reason);
        zprava += popis.empty() ? "." : ": " + popis + ".";
        if (nalez->ErrorCount > 1)
            zprava += "\nDalších chyb v souboru: " + std::to_string(nalez->ErrorCount - 1) + ".";
    } else {
        zprava += " (schéma " + XsdSoubor + " nelze použít).";
    }
    Zprava(zprava);
    return platny;
}
