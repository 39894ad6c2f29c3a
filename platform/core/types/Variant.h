#pragma once
// Variant: a value of one of the kinds a data-set field or a record field can hold, or null.
#include "platform/core/types/Currency.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"

#include <cstdint>
#include <string>
#include <variant>

// A date-time carried in a Variant, kept apart from a plain double.
struct TVariantDate
{
    TDateTime Value = 0;
    bool operator==(const TVariantDate&) const = default;
};

class Variant
{
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, Currency,
                                 TVariantDate, std::string>;

    Variant() = default;
    Variant(bool v) : FValue(v) {}
    Variant(std::int32_t v) : FValue(v) {}
    Variant(std::int64_t v) : FValue(v) {}
    Variant(double v) : FValue(v) {}
    Variant(Currency v) : FValue(v) {}
    Variant(TVariantDate v) : FValue(v) {}
    Variant(std::string v) : FValue(std::move(v)) {}
    Variant(const char* v) : FValue(std::string(v)) {}
    static Variant Null() { return Variant(); }
    static Variant FromDate(TDateTime v) { return Variant(TVariantDate{v}); }

    bool IsNull() const { return std::holds_alternative<std::monostate>(FValue); }
    const Storage& Value() const { return FValue; }
    template <class T> bool Holds() const { return std::holds_alternative<T>(FValue); }

    /// Conversions: a null reads as "", 0, false or date 0; a text that is not a number raises
    /// EConvertError naming the text.
    std::string AsString(const TFormatSettings& settings = FormatSettings()) const;
    std::int64_t AsInt64() const;
    std::int32_t AsInteger() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;

    bool operator==(const Variant& other) const = default;

private:
    Storage FValue;
};
