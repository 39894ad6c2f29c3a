#pragma once
// Record objects and their property tables, the walker callbacks, and the interfaces of the transfer
// between record objects and legacy files.
//
// A record class derives from TVetaTransfer and lists its fields once, in declaration order, in a static
// property table:
//
//     class TExportGuid : public TVetaTransfer
//     {
//     public:
//         std::int64_t CisPrac = 0;
//         std::string Guid;
//         const TPropertyTable& Properties() const override
//         {
//             static const TPropertyTable table = {
//                 Property("CisPrac", &TExportGuid::CisPrac, DralTypN(4)),
//                 Property("Guid", &TExportGuid::Guid, DralTypA(36, sifraNe)),
//             };
//             return table;
//         }
//     };
//
// DateProperty marks a TDateTime member as a date; Property also takes a getter and a setter instead of a
// member. A property may carry several attributes; the walkers use the first DralTyp among them.
#include "legacydb/UTransferAtributy.h"
#include "platform/core/types/Currency.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// The kind of a property's value, named as the run-time type information of the original platform names it
// (the names appear in messages).
enum class TTypeKind
{
    tkInteger,
    tkInt64,
    tkFloat,
    tkUString,
    tkEnumeration,
    tkVariant,
};

/// "tkInteger", "tkEnumeration"...
const char* TypeKindName(TTypeKind kind);

class TVetaTransfer;

// One property of a record class: its name, its attributes in order, and how to read and write it.
struct TPropertyInfo
{
    std::string Name;
    TTypeKind Kind = TTypeKind::tkUString;
    std::vector<std::shared_ptr<const TCustomAttribute>> Attributes;
    /// The current value as a Variant of the property's own kind (a date member gives a date Variant).
    std::function<Variant(const TVetaTransfer&)> Get;
    /// Assigns a Variant already converted to the property's kind.
    std::function<void(TVetaTransfer&, const Variant&)> Set;
};

using TPropertyTable = std::vector<TPropertyInfo>;

// The base of every record class. It must be default-constructible: declarations are built from a
// temporary object.
class TVetaTransfer
{
public:
    virtual ~TVetaTransfer() = default;
    /// The class's properties in declaration order; a class without properties has an empty table.
    virtual const TPropertyTable& Properties() const;
};

namespace PropertyDetail {

template <class M> constexpr TTypeKind KindOf()
{
    if constexpr (std::is_same_v<M, bool>)
        return TTypeKind::tkEnumeration;
    else if constexpr (std::is_integral_v<M> && sizeof(M) < 4)
        return TTypeKind::tkInteger;
    else if constexpr (std::is_integral_v<M> && sizeof(M) == 4 && std::is_signed_v<M>)
        return TTypeKind::tkInteger;
    else if constexpr (std::is_integral_v<M>)
        return TTypeKind::tkInt64;
    else if constexpr (std::is_floating_point_v<M> || std::is_same_v<M, Currency>)
        return TTypeKind::tkFloat;
    else if constexpr (std::is_same_v<M, std::string>)
        return TTypeKind::tkUString;
    else if constexpr (std::is_same_v<M, Variant>)
        return TTypeKind::tkVariant;
    else
        static_assert(sizeof(M) == 0,
                      "a record property is a Boolean, integer, floating, Currency, string or Variant");
}

template <class M> Variant ToVariant(const M& value)
{
    if constexpr (std::is_same_v<M, bool>)
        return Variant(value);
    else if constexpr (KindOf<M>() == TTypeKind::tkInteger)
        return Variant(static_cast<std::int32_t>(value));
    else if constexpr (KindOf<M>() == TTypeKind::tkInt64)
        return Variant(static_cast<std::int64_t>(value));
    else if constexpr (std::is_floating_point_v<M>)
        return Variant(static_cast<double>(value));
    else
        return Variant(value);
}

// The Variant has been converted to the property's kind by the walker; this only narrows it to the member.
template <class M> M FromVariant(const Variant& value)
{
    if constexpr (std::is_same_v<M, bool>)
        return value.AsBoolean();
    else if constexpr (std::is_integral_v<M>)
        return static_cast<M>(value.AsInt64());
    else if constexpr (std::is_floating_point_v<M>)
        return static_cast<M>(value.AsFloat());
    else if constexpr (std::is_same_v<M, Currency>)
        return value.AsCurrency();
    else if constexpr (std::is_same_v<M, std::string>)
        return value.AsString();
    else
        return value;
}

template <class... A> std::vector<std::shared_ptr<const TCustomAttribute>> Attributes(const A&... attributes)
{
    static_assert((std::is_base_of_v<TCustomAttribute, A> && ...), "attributes derive from TCustomAttribute");
    return {std::make_shared<const A>(attributes)...};
}

} // namespace PropertyDetail

/// A property backed by a public member.
template <class C, class M, class... A>
TPropertyInfo Property(const std::string& name, M C::*member, const A&... attributes)
{
    TPropertyInfo info;
    info.Name = name;
    info.Kind = PropertyDetail::KindOf<M>();
    info.Attributes = PropertyDetail::Attributes(attributes...);
    info.Get = [member](const TVetaTransfer& veta) {
        return PropertyDetail::ToVariant(static_cast<const C&>(veta).*member);
    };
    info.Set = [member](TVetaTransfer& veta, const Variant& value) {
        static_cast<C&>(veta).*member = PropertyDetail::FromVariant<M>(value);
    };
    return info;
}

/// A property backed by a getter and a setter.
template <class C, class R, class S, class... A>
TPropertyInfo Property(const std::string& name, R (C::*getter)() const, void (C::*setter)(S),
                       const A&... attributes)
{
    using M = std::remove_cvref_t<R>;
    TPropertyInfo info;
    info.Name = name;
    info.Kind = PropertyDetail::KindOf<M>();
    info.Attributes = PropertyDetail::Attributes(attributes...);
    info.Get = [getter](const TVetaTransfer& veta) {
        return PropertyDetail::ToVariant<M>((static_cast<const C&>(veta).*getter)());
    };
    info.Set = [setter](TVetaTransfer& veta, const Variant& value) {
        (static_cast<C&>(veta).*setter)(PropertyDetail::FromVariant<M>(value));
    };
    return info;
}

/// A date property: a TDateTime member whose value travels as a date Variant.
template <class C, class... A>
TPropertyInfo DateProperty(const std::string& name, TDateTime C::*member, const A&... attributes)
{
    TPropertyInfo info = Property(name, member, attributes...);
    info.Get = [member](const TVetaTransfer& veta) {
        return Variant::FromDate(static_cast<const C&>(veta).*member);
    };
    return info;
}

// Walker callbacks: a property's name with its field attribute; the value of a legacy field by name; a
// value to store into a legacy field by name.
using TZapisDeklarace = std::function<void(const std::string& nazev, const DralTyp& typ)>;
using TCteniDralUdaje = std::function<Variant(const std::string& udaj)>;
using TZapisDralUdaje = std::function<void(const std::string& udaj, const Variant& hodnota)>;

// Writes record objects into a legacy data file.
class IVystupTransfer
{
public:
    virtual ~IVystupTransfer() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    /// Writes the object's properties as record cisloVety; 0 (or a number past the end) appends.
    virtual void ZapisVetu(TVetaTransfer& veta, int cisloVety) = 0;
    virtual void SmazVetu(int cisloVety) = 0;
};

// Walks the attributed properties of one record object in declaration order.
class ISpravaDralAtributy
{
public:
    virtual ~ISpravaDralAtributy() = default;
    virtual void DeklaraceDleProperty(const TZapisDeklarace& zapisDeklarace) = 0;
    virtual void PrectiDleProperty(const TCteniDralUdaje& cteniDralUdaje) = 0;
    virtual void ZapisDleProperty(const TZapisDralUdaje& zapisDralUdaje) = 0;
};

// The in-memory declaration of a record class's legacy record.
class IDralDeklaraceDleAtributu
{
public:
    virtual ~IDralDeklaraceDleAtributu() = default;
    /// A new stream, positioned at 0, holding the declaration document; the caller owns it.
    virtual std::unique_ptr<std::stringstream> CreateStreamDeklarace() = 0;
};
