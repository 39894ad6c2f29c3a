#pragma once
// TSpravaDralAtributy: walks a record object's properties that carry a field attribute, in declaration
// order: to declare the record, to copy the values out, or to set them from a legacy record.
#include "legacydb/UTransferInterface.h"

class TSpravaDralAtributy : public ISpravaDralAtributy
{
public:
    /// veta is referenced, not owned; with nullptr every walk does nothing.
    explicit TSpravaDralAtributy(TVetaTransfer* veta) : FVeta(veta) {}

    void DeklaraceDleProperty(const TZapisDeklarace& zapisDeklarace) override;
    void PrectiDleProperty(const TCteniDralUdaje& cteniDralUdaje) override;
    void ZapisDleProperty(const TZapisDralUdaje& zapisDralUdaje) override;

private:
    /// The property's first attribute that is a DralTyp; nullptr when it has none.
    static const DralTyp* GetDralTyp(const TPropertyInfo& property);
    void SetHodnotaProperty(const TPropertyInfo& property, const Variant& hodnota);

    TVetaTransfer* FVeta;
};
