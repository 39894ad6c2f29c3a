/*
 * Names type kinds for messages and gives record classes an empty default property table.
 */
#include "legacydb/UTransferInterface.h"

const char* TypeKindName(TTypeKind kind)
{
    switch (kind) {
    case TTypeKind::tkInteger:
        return "tkInteger";
    case TTypeKind::tkInt64:
        return "tkInt64";
    case TTypeKind::tkFloat:
        return "tkFloat";
    case TTypeKind::tkUString:
        return "tkUString";
    case TTypeKind::tkEnumeration:
        return "tkEnumeration";
    case TTypeKind::tkVariant:
        return "tkVariant";
    }
    // Reached only for a value outside the enum's listed members.
    return "tkUnknown";
}

const TPropertyTable& TVetaTransfer::Properties() const
{
    // One shared empty table, so the returned reference stays valid.
    static const TPropertyTable none;
    return none;
}
