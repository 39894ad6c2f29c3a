#pragma once
// Reading a generated "Pisemnost" back in the tests of the tax filings: the sentences under the form
// element, one sentence's attributes in document order, one attribute's value.
#include "platform/core/xml/TXmlDocument.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testdph {

using TAtributy = std::vector<std::pair<std::string, std::string>>;

inline TXmlNode Formular(const TXmlDocument& dokument, const std::string& kod)
{
    return dokument.DocumentElement().FindChild(kod);
}

/// The names of the sentences under the form element, in document order.
inline std::vector<std::string> Vety(const TXmlDocument& dokument, const std::string& kod)
{
    std::vector<std::string> nazvy;
    for (const TXmlNode& veta : Formular(dokument, kod).ChildElements())
        nazvy.push_back(veta.NodeName());
    return nazvy;
}

/// The attributes of every sentence of that name, in document order.
inline std::vector<TAtributy> VetyNazvem(const TXmlDocument& dokument, const std::string& kod,
                                         const std::string& nazev)
{
    std::vector<TAtributy> vety;
    for (const TXmlNode& veta : Formular(dokument, kod).ChildElements())
        if (veta.NodeName() == nazev)
            vety.push_back(veta.Attributes());
    return vety;
}

inline std::optional<std::string> Hodnota(const TAtributy& atributy, const std::string& nazev)
{
    for (const auto& [n, v] : atributy)
        if (n == nazev)
            return v;
    return std::nullopt;
}

} // namespace testdph
