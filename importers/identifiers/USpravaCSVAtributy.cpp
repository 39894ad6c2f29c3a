/*
 * Binds CSV cells to a record's properties: a property takes part only when it carries a
 * SloupecCSV attribute, and that attribute's column index picks the cell. PocetSloupcu tells the
 * reader how many cells a line must have. PrectiDleProperty then gets each column's text through
 * the callback, converts it by the property's kind and stores it.
 */
#include "importers/identifiers/USpravaCSVAtributy.h"

#include "platform/core/types/Exception.h"
#include "platform/core/types/TFormatSettings.h"

#include <algorithm>

const SloupecCSV* TSpravaCSVAtributy::GetSloupecCSV(const TPropertyInfo& property)
{
    // Attributes are searched in order, so when a property has several SloupecCSV the first one
    // wins.
    for (const auto& attribute : property.Attributes)
        if (const auto* sloupec = dynamic_cast<const SloupecCSV*>(attribute.get()))
            return sloupec;
    return nullptr;
}

int TSpravaCSVAtributy::PocetSloupcu(const TVetaTransfer& veta)
{
    int pocet = 0;
    for (const auto& property : veta.Properties())
        if (const SloupecCSV* sloupec = GetSloupecCSV(property))
            pocet = std::max(pocet, sloupec->CisloSloupce + 1);
    return pocet;
}

void TSpravaCSVAtributy::PrectiDleProperty(const TCteniZBunkyCSV& cteniZBunkyCSV)
{
    if (!FVeta)
        return;
    // A cell that fails to convert throws at once, and the properties before it stay set.
    for (const auto& property : FVeta->Properties())
        if (const SloupecCSV* sloupec = GetSloupecCSV(property))
            SetHodnotaProperty(property, cteniZBunkyCSV(sloupec->CisloSloupce));
}

void TSpravaCSVAtributy::SetHodnotaProperty(const TPropertyInfo& property, const std::string& text)
{
    Variant converted;
    switch (property.Kind) {
    case TTypeKind::tkInteger: {
        int value = 0;
        if (!TryStrToInt(text, value))
            throw EConvertError("'" + text + "' není platné celé číslo");
        converted = Variant(static_cast<std::int32_t>(value));
        break;
    }
    case TTypeKind::tkInt64: {
        long long value = 0;
        if (!TryStrToInt64(text, value))
            throw EConvertError("'" + text + "' není platné celé číslo");
        converted = Variant(static_cast<std::int64_t>(value));
        break;
    }
    case TTypeKind::tkFloat: {
        double value = 0;
        if (!TryStrToFloat(text, value))
            throw EConvertError("'" + text + "' není platné číslo");
        converted = Variant(value);
        break;
    }
    case TTypeKind::tkUString:
        converted = Variant(text);
        break;
    default:
        throw Exception(std::string(TypeKindName(property.Kind)) + ": Typ neni podporovan");
    }
    property.Set(*FVeta, converted);
}
