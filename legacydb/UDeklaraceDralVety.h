#pragma once
// TDeklaraceDralVety<T>: the declaration document of record class T, built from its field attributes. The
// document ("DBVeta" with one "Udaj" per field, windows-1250) lives only in memory, on its way to the data
// file's reader.
#include "legacydb/UDeklaraceDleTypu.h"
#include "legacydb/USpravaDralAtributy.h"
#include "legacydb/UTransferInterface.h"
#include "platform/core/xml/TXmlDocument.h"

#include <memory>
#include <sstream>
#include <type_traits>

template <class T> class TDeklaraceDralVety : public IDralDeklaraceDleAtributu
{
    static_assert(std::is_base_of_v<TVetaTransfer, T> && std::is_default_constructible_v<T>,
                  "a record class derives from TVetaTransfer and has a parameterless constructor");

public:
    std::unique_ptr<std::stringstream> CreateStreamDeklarace() override
    {
        FXMLDoc = std::make_unique<TXmlDocument>("1.0", "windows-1250");
        FXMLDoc->CreateDocumentElement("DBVeta");
        T veta;
        TSpravaDralAtributy(&veta).DeklaraceDleProperty(
            [this](const std::string& nazev, const DralTyp& typ) { UdajDleTypu(nazev, typ); });
        return std::make_unique<std::stringstream>(FXMLDoc->SaveToString(),
                                                   std::ios::in | std::ios::out | std::ios::binary);
    }

private:
    TXmlNode NodeKoren() const { return FXMLDoc->DocumentElement(); }
    void UdajDleTypu(const std::string& nazev, const DralTyp& typ)
    {
        FactoryDeklaraceDleTypu().VytvorNode(NodeKoren(), nazev, typ);
    }

    std::unique_ptr<TXmlDocument> FXMLDoc;
};
