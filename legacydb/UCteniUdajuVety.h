#pragma once
// TCteniUdajuVety: declares the fields of a record buffer from a declaration document.
#include "legacydb/UTypyInterface.h"
#include "platform/core/xml/TXmlDocument.h"

#include <istream>
#include <optional>
#include <string>

// The six type elements, in the order the legacy layer names them.
enum class TOznaceniTypuDral
{
    TypF,
    TypA,
    TypN,
    TypD,
    TypB,
    TypT
};

class TCteniUdajuVety
{
public:
    /// dbVeta is the buffer to fill; referenced, not owned.
    explicit TCteniUdajuVety(IDBVeta& dbVeta) : FDBVeta(dbVeta) {}
    /// Reads the document from the stream's current position and declares one field per "Udaj".
    void PrectiXML(std::istream& stream);

private:
    /// The type named by an element name, ASCII letters compared without case; nullopt for other names.
    static std::optional<TOznaceniTypuDral> TypDralDleNazvu(const std::string& nazev);
    void ZpracujUdaj(const TXmlNode& udaj);
    void ZpracujTypF(const std::string& nazev, const TXmlNode& typ);
    void ZpracujTypA(const std::string& nazev, const TXmlNode& typ);
    void ZpracujTypN(const std::string& nazev, const TXmlNode& typ);
    void ZpracujTypD(const std::string& nazev);
    void ZpracujTypB(const std::string& nazev);
    void ZpracujTypT(const std::string& nazev, const TXmlNode& typ);

    IDBVeta& FDBVeta;
};
