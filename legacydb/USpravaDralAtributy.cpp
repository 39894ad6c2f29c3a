/*
 * Walks a record object's property table in order and skips properties without a DralTyp
 * attribute. For each remaining property it hands the name to the caller's callback: with the
 * attribute to declare it, or with the read value to write it out. When reading, it takes the
 * callback's value and converts it to the property's kind before setting it.
 */
#include "legacydb/USpravaDralAtributy.h"

#include "platform/core/types/Exception.h"

const DralTyp* TSpravaDralAtributy::GetDralTyp(const TPropertyInfo& property)
{
    for (const auto& attribute : property.Attributes)
        if (const auto* typ = dynamic_cast<const DralTyp*>(attribute.get()))
            return typ;
    return nullptr;
}

void TSpravaDralAtributy::DeklaraceDleProperty(const TZapisDeklarace& zapisDeklarace)
{
    if (!FVeta)
        return;
    for (const auto& property : FVeta->Properties())
        if (const DralTyp* typ = GetDralTyp(property))
            zapisDeklarace(property.Name, *typ);
}

void TSpravaDralAtributy::ZapisDleProperty(const TZapisDralUdaje& zapisDralUdaje)
{
    if (!FVeta)
        return;
    for (const auto& property : FVeta->Properties())
        if (GetDralTyp(property))
            zapisDralUdaje(property.Name, property.Get(*FVeta));
}

void TSpravaDralAtributy::PrectiDleProperty(const TCteniDralUdaje& cteniDralUdaje)
{
    if (!FVeta)
        return;
    for (const auto& property : FVeta->Properties())
        if (GetDralTyp(property))
            SetHodnotaProperty(property, cteniDralUdaje(property.Name));
}

void TSpravaDralAtributy::SetHodnotaProperty(const TPropertyInfo& property, const Variant& hodnota)
{
    Variant converted;
    switch (property.Kind) {
    case TTypeKind::tkInteger:
        converted = Variant(hodnota.AsInteger());
        break;
    case TTypeKind::tkUString:
        converted = Variant(hodnota.AsString());
        break;
    case TTypeKind::tkInt64:
        converted = Variant(hodnota.AsInt64());
        break;
    case TTypeKind::tkFloat:
        converted = Variant(hodnota.AsFloat());
        break;
    case TTypeKind::tkEnumeration:
        // Booleans are the only enumeration: the value must already be a bool Variant, because no
        // conversion is attempted.
        if (!hodnota.Holds<bool>())
            throw Exception(std::string(TypeKindName(property.Kind)) + ": Typ neni podporovan");
        converted = hodnota;
        break;
    default:
        // tkVariant properties land here, so a Variant member cannot be set from a legacy record.
        throw Exception(std::string(TypeKindName(property.Kind)) + ": Typ neni podporovan");
    }
    // Set then only narrows the converted Variant to the member's type.
    property.Set(*FVeta, converted);
}
