/*
 * Writes the declaration elements that TCteniUdajuVety reads back: each per-type writer adds a
 * "Udaj" element named after the field, holding one type element that carries its attributes. The
 * registry maps an attribute's exact class to its writer. FactoryDeklaraceDleTypu fills the
 * registry once with the six types, and VytvorNode dispatches through it.
 */
#include "legacydb/UDeklaraceDleTypu.h"

#include "platform/core/types/Exception.h"

namespace {

TXmlNode PridejUdaj(TXmlNode node, const std::string& nazev, const char* typ)
{
    TXmlNode udaj = node.AddChild("Udaj");
    udaj.SetAttribute("Nazev", nazev);
    // Returns the type element rather than the "Udaj", so callers set the type attributes on it.
    return udaj.AddChild(typ);
}

const char* Sifrovani(TSifrovano sifra)
{
    // Only sifraAno gives "1", the one value the reader treats as encrypted; every other value
    // writes "0".
    return sifra == sifraAno ? "1" : "0";
}

} // namespace

void TNodeDleDralTypuF::VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ)
{
    // The static_cast relies on the registry having chosen this writer by typeid, so typ is
    // exactly DralTypF.
    const auto& f = static_cast<const DralTypF&>(typ);
    TXmlNode element = PridejUdaj(node, nazev, "TypF");
    element.SetAttribute("CislicPredCarkou", std::to_string(f.CislicPredCarkou));
    element.SetAttribute("CislicZaCarkou", std::to_string(f.CislicZaCarkou));
}

void TNodeDleDralTypuA::VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ)
{
    const auto& a = static_cast<const DralTypA&>(typ);
    TXmlNode element = PridejUdaj(node, nazev, "TypA");
    element.SetAttribute("Delka", std::to_string(a.Delka));
    element.SetAttribute("Sifrovani", Sifrovani(a.Sifra));
}

void TNodeDleDralTypuN::VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ)
{
    const auto& n = static_cast<const DralTypN&>(typ);
    PridejUdaj(node, nazev, "TypN").SetAttribute("Delka", std::to_string(n.Delka));
}

void TNodeDleDralTypuD::VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp&)
{
    PridejUdaj(node, nazev, "TypD");
}

void TNodeDleDralTypuT::VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ)
{
    const auto& t = static_cast<const DralTypT&>(typ);
    PridejUdaj(node, nazev, "TypT").SetAttribute("Sifrovani", Sifrovani(t.Sifra));
}

void TNodeDleDralTypuB::VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp&)
{
    PridejUdaj(node, nazev, "TypB");
}

void TFactoryDeklaraceDleTypu::PridejDralTyp(DralTypClass tridaDralTyp, TNodeDleDralTypuClass tridaNode)
{
    // Registering a class a second time replaces its writer instead of adding another.
    FSlovnik.insert_or_assign(tridaDralTyp, tridaNode);
}

void TFactoryDeklaraceDleTypu::VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ) const
{
    const auto found = FSlovnik.find(typeid(typ));
    if (found == FSlovnik.end())
        throw Exception("Nenalezen typ");
    found->second(node, nazev, typ);
}

TFactoryDeklaraceDleTypu& FactoryDeklaraceDleTypu()
{
    // The lambda runs once, on the first call, and C++ makes that static initialisation
    // thread-safe.
    static TFactoryDeklaraceDleTypu factory = [] {
        TFactoryDeklaraceDleTypu f;
        f.PridejDralTyp<DralTypF, TNodeDleDralTypuF>();
        f.PridejDralTyp<DralTypA, TNodeDleDralTypuA>();
        f.PridejDralTyp<DralTypN, TNodeDleDralTypuN>();
        f.PridejDralTyp<DralTypD, TNodeDleDralTypuD>();
        f.PridejDralTyp<DralTypT, TNodeDleDralTypuT>();
        f.PridejDralTyp<DralTypB, TNodeDleDralTypuB>();
        return f;
    }();
    return factory;
}
