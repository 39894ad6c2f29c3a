#pragma once
// ZvalidujXML: checks a saved XML file against the authority's XSD schema for one target namespace.
#include <functional>
#include <string>

class TXmlDocument;

/// True when the file is valid (ChybovyText empty). Otherwise false and one line of text: the first
/// error as "Chyba na řádku %d, pozice %d: %s", or "Chyba COM objektu: " and the reason when the
/// schema is missing or does not compile. A bare schema name is looked for in the program folder.
/// Never raises.
bool ZvalidujXML(const std::string& XmlSoubor, const std::string& XsdSoubor, const std::string& NamespaceURI,
                 std::string& ChybovyText);

/// Saves the document (a complete file or none), then checks the saved file against the schema. A file the
/// schema refuses stays saved and is reported through Zprava as "XML je NEVALIDNÍ! " and the error text,
/// then, on the next lines, the file named with the finding in words (PopisNalezu) and how many more
/// errors the file holds. Returns whether the file is valid.
bool UlozAZvalidujXML(const TXmlDocument& Dokument, const std::string& Soubor, const std::string& XsdSoubor,
                      const std::string& NamespaceURI, const std::function<void(const std::string&)>& Zprava);

/// As above, with the file written by UlozSoubor (a generator that writes its file as it goes).
bool UlozAZvalidujXML(const std::function<void(const std::string& Soubor)>& UlozSoubor,
                      const std::string& Soubor, const std::string& XsdSoubor,
                      const std::string& NamespaceURI, const std::function<void(const std::string&)>& Zprava);

/// The validator's reason in a clerk's words: the element, the attribute and the value it names, and what
/// is wrong with them ("prvek „rok“, hodnota „2016“: hodnota je menší, než úřad připouští"); empty when
/// the reason names none of them.
std::string PopisNalezu(const std::string& Reason);

/// Checks a document's text against the schema, as ZvalidujXML checks a file; a refusal is reported through
/// Zprava as "XML je NEVALIDNÍ! " and the error text. Returns whether the text is valid.
bool ZvalidujXMLText(const std::string& Xml, const std::string& XsdSoubor, const std::string& NamespaceURI,
                     const std::function<void(const std::string&)>& Zprava);
