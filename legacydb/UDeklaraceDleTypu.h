#pragma once
// The per-type writers of declaration elements and the registry that picks one by the attribute's exact
// class.
#include "legacydb/UTransferAtributy.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>
#include <typeindex>
#include <unordered_map>

// The family of node writers: each adds the "Udaj" element of one field with its type element.
class TNodeDleDralTypu
{
};

using TNodeDleDralTypuClass = void (*)(TXmlNode node, const std::string& nazev, const DralTyp& typ);

class TNodeDleDralTypuF : public TNodeDleDralTypu
{
public:
    static void VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ);
};

class TNodeDleDralTypuA : public TNodeDleDralTypu
{
public:
    static void VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ);
};

class TNodeDleDralTypuN : public TNodeDleDralTypu
{
public:
    static void VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ);
};

class TNodeDleDralTypuD : public TNodeDleDralTypu
{
public:
    static void VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ);
};

class TNodeDleDralTypuT : public TNodeDleDralTypu
{
public:
    static void VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ);
};

class TNodeDleDralTypuB : public TNodeDleDralTypu
{
public:
    static void VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ);
};

class TFactoryDeklaraceDleTypu
{
public:
    void PridejDralTyp(DralTypClass tridaDralTyp, TNodeDleDralTypuClass tridaNode);
    template <class TDral, class TNode> void PridejDralTyp()
    {
        PridejDralTyp(typeid(TDral), &TNode::VytvorNode);
    }
    /// Adds the field's element under node; an attribute class that is not registered itself (a derived
    /// class does not match) raises "Nenalezen typ".
    void VytvorNode(TXmlNode node, const std::string& nazev, const DralTyp& typ) const;

private:
    std::unordered_map<std::type_index, TNodeDleDralTypuClass> FSlovnik;
};

/// The one process-wide registry, made with the six field types on first use.
TFactoryDeklaraceDleTypu& FactoryDeklaraceDleTypu();
