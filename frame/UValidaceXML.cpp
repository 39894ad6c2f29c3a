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
              const std::function<std::optional<TXmlValidationError>(const TXmlSchema&)>& Over)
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

} // namespace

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
    Dokument.SaveToFile(Soubor);
    std::string chyba;
    const bool platny = ZvalidujXML(Soubor, XsdSoubor, NamespaceURI, chyba);
    OznamNevalidni(platny, chyba, Zprava);
    return platny;
}
