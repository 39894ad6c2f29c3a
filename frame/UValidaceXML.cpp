#include "frame/UValidaceXML.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/xml/TXmlDocument.h"
#include "platform/core/xml/TXmlSchema.h"

#include <exception>

bool ZvalidujXML(const std::string& XmlSoubor, const std::string& XsdSoubor, const std::string& NamespaceURI,
                 std::string& ChybovyText)
{
    ChybovyText.clear();
    try {
        // Callers pass bare schema names; the schemas are installed beside the program, and the
        // current directory must not decide which schema a filing is checked against.
        const std::string xsd = HasFolderPart(XsdSoubor) ? XsdSoubor : ProgramFolder() + XsdSoubor;
        const TXmlSchema schema(xsd, NamespaceURI);
        const auto chyba = schema.ValidateFile(XmlSoubor);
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

bool UlozAZvalidujXML(const TXmlDocument& Dokument, const std::string& Soubor, const std::string& XsdSoubor,
                      const std::string& NamespaceURI, const std::function<void(const std::string&)>& Zprava)
{
    Dokument.SaveToFile(Soubor);
    std::string chyba;
    const bool platny = ZvalidujXML(Soubor, XsdSoubor, NamespaceURI, chyba);
    if (!platny && Zprava)
        Zprava("XML je NEVALIDNÍ! " + chyba);
    return platny;
}
