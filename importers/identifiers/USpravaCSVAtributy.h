#pragma once
// TSpravaCSVAtributy: fills the properties of one record object that carry a SloupecCSV attribute, in
// declaration order, from the cells of the current CSV line.
#include "importers/identifiers/SloupecCSV.h"
#include "legacydb/UTransferInterface.h"

#include <functional>
#include <string>

// The text of a cell of the current line, by column index counted from 0.
using TCteniZBunkyCSV = std::function<std::string(int cisloSloupce)>;

class ISpravaCSVAtributy
{
public:
    virtual ~ISpravaCSVAtributy() = default;
    virtual void PrectiDleProperty(const TCteniZBunkyCSV& cteniZBunkyCSV) = 0;
};

class TSpravaCSVAtributy : public ISpravaCSVAtributy
{
public:
    /// veta is referenced, not owned; with nullptr the walk does nothing.
    explicit TSpravaCSVAtributy(TVetaTransfer* veta) : FVeta(veta) {}

    void PrectiDleProperty(const TCteniZBunkyCSV& cteniZBunkyCSV) override;

    /// The property's first attribute that is a SloupecCSV; nullptr when it has none.
    static const SloupecCSV* GetSloupecCSV(const TPropertyInfo& property);
    /// How many cells a line needs to fill every column property of the record's class.
    static int PocetSloupcu(const TVetaTransfer& veta);

private:
    void SetHodnotaProperty(const TPropertyInfo& property, const std::string& text);

    TVetaTransfer* FVeta;
};
