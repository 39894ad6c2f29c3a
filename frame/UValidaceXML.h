#pragma once
// ZvalidujXML: checks a saved XML file against the authority's XSD schema for one target namespace; the
// checks after a save tell a refusal in the clerk's words.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TXmlDocument;
class TZaznamPuvodu;
struct TXmlElementPlace;
struct TXmlValidationError;

/// True when the file is valid (ChybovyText empty). Otherwise false and one line of text: the first
/// error as "Chyba na řádku %d, pozice %d: %s", or "Chyba COM objektu: " and the reason when the
/// schema is missing or does not compile. A bare schema name is looked for in the program folder.
/// Never raises.
bool ZvalidujXML(const std::string& XmlSoubor, const std::string& XsdSoubor, const std::string& NamespaceURI,
                 std::string& ChybovyText);

/// Saves the document (a complete file or none; a failed write raises), then checks the saved file against
/// the schema. A file the schema refuses stays saved and is reported through Zprava (ZpravaNevalidniho, the
/// rows and fields from Puvod where the generator recorded them); a schema that is missing or cannot be used
/// is reported as such ("Schéma X v adresáři programu chybí; podání nelze ověřit"). Returns whether the file
/// is valid.
bool UlozAZvalidujXML(const TXmlDocument& Dokument, const std::string& Soubor, const std::string& XsdSoubor,
                      const std::string& NamespaceURI, const std::function<void(const std::string&)>& Zprava,
                      const TZaznamPuvodu* Puvod = nullptr);
/// The check of UlozAZvalidujXML alone, on a file already saved.
bool ZkontrolujUlozenyXML(const std::string& Soubor, const std::string& XsdSoubor,
                          const std::string& NamespaceURI,
                          const std::function<void(const std::string&)>& Zprava,
                          const TZaznamPuvodu* Puvod = nullptr);

/// Checks a document's text against the schema and reports as UlozAZvalidujXML does; Soubor names the file
/// that holds the text (an archive), empty for none. Returns whether the text is valid.
bool ZvalidujXMLText(const std::string& Xml, const std::string& XsdSoubor, const std::string& NamespaceURI,
                     const std::function<void(const std::string&)>& Zprava, const std::string& Soubor = "",
                     const TZaznamPuvodu* Puvod = nullptr);

/// The message of a refused document: a sentence per finding (up to ten, then how many more), each naming
/// the data row and field where Puvod knows them (a missing element by its own field), else the element and
/// attribute, and the value from the document itself (HodnotaVeZprave); then "Soubor X neodpovídá schématu
/// úřadu." and last the validator's own line "XML je NEVALIDNÍ! Chyba na řádku …", its quoted values
/// shortened alike. Najdi locates the findings' elements.
std::string ZpravaNevalidniho(
    const TXmlValidationError& Chyba, const std::string& Soubor,
    const std::function<std::vector<TXmlElementPlace>(const std::vector<std::pair<int, std::string>>&)>&
        Najdi,
    const TZaznamPuvodu* Puvod);
